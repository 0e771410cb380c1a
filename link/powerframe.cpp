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

// Reads as read() does; *joined tells whether a power frame among those
// read holds bytes of unfinished.
Reading readJoined(const QByteArray &unfinished, const QByteArray &bytes, bool *joined)
{
    const QByteArray stream = unfinished + bytes;
    const auto *data = reinterpret_cast<const quint8 *>(stream.constData());
    const int end = stream.size();
    Reading reading;
    *joined = false;
    int at = 0;
    while (at + SpliceFrame::size <= end) {
        if (data[at] == SpliceFrame::head
            && data[at + SpliceFrame::size - 1] == SpliceFrame::tail) {
            const bool power = isPowerFrame(data + at);
            reading.power = reading.power || power;
            *joined = *joined || (power && at < unfinished.size());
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

} // namespace

Reading read(const QByteArray &unfinished, const QByteArray &bytes)
{
    bool joined;
    return readJoined(unfinished, bytes, &joined);
}

bool carriesPower(const QByteArray &bytes)
{
    return read(QByteArray(), bytes).power;
}

// Typed bytes are read whole. A batch's command goes on the device's stream
// like any bytes once a typed start waits: a power frame it finishes is the
// typed power command, later than the batch's own, and what it leaves
// unfinished waits in turn. With nothing waiting it is left to its own
// judgement and leaves nothing waiting: a splice frame is whole, and a
// matrix command's bytes are not read as frames.
Reading follow(const QByteArray &unfinished, const QByteArray &bytes, Source source)
{
    if (source == Source::Typed)
        return read(unfinished, bytes);
    if (unfinished.isEmpty())
        return {};
    bool joined;
    Reading reading = readJoined(unfinished, bytes, &joined);
    reading.power = joined;
    return reading;
}

} // namespace PowerFrame
