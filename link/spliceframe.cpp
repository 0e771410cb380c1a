#include "link/spliceframe.h"

#include "link/hexfield.h"
#include "link/textencoding.h"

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
    return code.size() == 2 && TextEncoding::hexDigitValue(code.at(0)) >= 0
        && TextEncoding::hexDigitValue(code.at(1)) >= 0;
}

} // namespace

QString SpliceFrame::text() const
{
    return hexField(head, 2) + startAddress + endAddress + commandCode + dataCode
        + hexField(tail, 2);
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

QStringList SpliceFrame::batchTexts(const QString &commandCode, const QString &dataCode,
                                    bool perScreen, int targetType, const QStringList &screens)
{
    QStringList texts;
    if (!isByteCode(commandCode) || !isByteCode(dataCode))
        return texts;
    SpliceFrame frame { QString(), QString(), commandCode, dataCode };
    if (fixedTarget(targetType, &frame.startAddress, &frame.endAddress)) {
        texts.append(frame.text());
    } else if (perScreen) {
        texts.reserve(screens.size());
        for (const QString &screen : screens) {
            frame.startAddress = frame.endAddress = screen;
            texts.append(frame.text());
        }
    } else if (!screens.isEmpty()) {
        // First and last in selection order, not the smallest and largest.
        frame.startAddress = screens.first();
        frame.endAddress = screens.last();
        texts.append(frame.text());
    }
    return texts;
}
