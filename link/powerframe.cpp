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

// frame points at the six bytes of a whole frame.
bool isPowerFrame(const quint8 *frame)
{
    const int command = frame[SpliceFrame::commandAt];
    const int data = frame[SpliceFrame::dataAt];
    return command == codeByte("on_off")
        || (command == codeByte("vir_control") && data == codeByte("vpower"));
}

} // namespace

Reading read(const QByteArray &unfinished, const QByteArray &bytes)
{
    const QByteArray stream = unfinished + bytes;
    const auto *data = reinterpret_cast<const quint8 *>(stream.constData());
    const int end = stream.size();
    Reading reading;
    int at = 0;
    while (at + SpliceFrame::size <= end) {
        if (data[at] == SpliceFrame::head
            && data[at + SpliceFrame::size - 1] == SpliceFrame::tail) {
            reading.power = reading.power || isPowerFrame(data + at);
            at += SpliceFrame::size;
        } else {
            ++at;
        }
    }
    // Fewer than six bytes are left: a frame start among them waits.
    while (at < end && data[at] != SpliceFrame::head)
        ++at;
    reading.unfinished = stream.mid(at);
    return reading;
}

} // namespace PowerFrame
