#include "link/spliceframe.h"

#include "link/communication.h"
#include "link/linkstate.h"

namespace {

struct FixedTarget
{
    int type;
    const char *start;
    const char *end;
};

static const FixedTarget fixedTargets[] = {
    { 1, "11", "FF" }, // scene save and recall, timed power, matrix repair
    { 2, "00", "FF" }, // power on of the 4K option and of the remote
    { 3, "FF", "22" }, // address query
    { 4, "FF", "24" }, // address look-up
    { 5, "FF", "20" }, // row address
    { 6, "FF", "21" }, // column address
    { 7, "FF", "23" }, // 16-bit screen number
};

// A code fills one byte of the frame: exactly two hexadecimal digits.
bool isByteCode(const QString &code)
{
    return code.size() == 2 && Communication::hexDigitValue(code.at(0)) >= 0
        && Communication::hexDigitValue(code.at(1)) >= 0;
}

} // namespace

QString SpliceFrame::text() const
{
    return QLatin1String("C6") + startAddress + endAddress + commandCode + dataCode
        + QLatin1String("BB");
}

bool SpliceFrame::fixedTarget(int targetType, QString *startAddress, QString *endAddress)
{
    for (const FixedTarget &target : fixedTargets) {
        if (target.type == targetType) {
            *startAddress = QLatin1String(target.start);
            *endAddress = QLatin1String(target.end);
            return true;
        }
    }
    return false;
}

QList<QByteArray> Communication::getSpliceInstruction(const QString &commandCode,
                                                      const QString &dataCode, bool perScreen,
                                                      int targetType)
{
    spliceComList.clear();
    if (!isByteCode(commandCode) || !isByteCode(dataCode))
        return {};
    SpliceFrame frame { QString(), QString(), commandCode, dataCode };
    if (SpliceFrame::fixedTarget(targetType, &frame.startAddress, &frame.endAddress)) {
        spliceComList.append(frame.text());
    } else if (perScreen) {
        for (const QString &screen : qAsConst(selectedScreens)) {
            frame.startAddress = frame.endAddress = screen;
            spliceComList.append(frame.text());
        }
    } else if (!selectedScreens.isEmpty()) {
        // First and last in selection order, not the smallest and largest.
        frame.startAddress = selectedScreens.first();
        frame.endAddress = selectedScreens.last();
        spliceComList.append(frame.text());
    }
    return hexListToBytes(spliceComList);
}
