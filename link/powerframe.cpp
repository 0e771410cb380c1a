#include "link/powerframe.h"

#include "link/commandtable.h"
#include "link/spliceframe.h"
#include "link/textencoding.h"

namespace PowerFrame {

namespace {

// A two-digit code of the command table as the byte the frames carry, read
// as they are read for the wire; -1 for a name the table lacks, which no
// byte matches.
int codeByte(const char *name)
{
    const QByteArray byte = TextEncoding::hexStringToBytes(commandCode(QLatin1String(name)));
    return byte.size() == 1 ? quint8(byte.at(0)) : -1;
}

bool isPowerFrame(const quint8 *frame)
{
    if (frame[0] != SpliceFrame::head || frame[SpliceFrame::size - 1] != SpliceFrame::tail)
        return false;
    const int command = frame[SpliceFrame::commandAt];
    const int data = frame[SpliceFrame::dataAt];
    return command == codeByte("on_off")
        || (command == codeByte("vir_control") && data == codeByte("vpower"));
}

} // namespace

bool carriesPower(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const quint8 *>(bytes.constData());
    for (int i = 0; i + SpliceFrame::size <= bytes.size(); ++i) {
        if (isPowerFrame(data + i))
            return true;
    }
    return false;
}

} // namespace PowerFrame
