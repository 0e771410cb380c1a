#ifndef POWERFRAME_H
#define POWERFRAME_H

#include <QByteArray>

// The power commands among the splicing processor's frames: the power
// command itself ("on_off", from the main window, the timed power, the
// remote's ON) and the remote control's power key ("vir_control" with
// "vpower", the remote's OFF). The operator's last power command is what the
// wall ends in, so the link ends a batch of earlier power frames before any
// of these goes out.
namespace PowerFrame {

// What the device makes of bytes it receives. It reads its bytes as one
// stream, frame by frame: a frame starts at a C6 that no earlier whole frame
// holds, and is whole when its sixth byte is BB; a C6 that starts no whole
// frame is passed over. A send that ends inside a frame leaves that frame's
// start waiting for the next bytes.
struct Reading
{
    bool power = false; // a whole power frame among the frames read
    // The at most five bytes from the last unfinished frame start to the
    // end, which the next bytes the device receives continue.
    QByteArray unfinished;
};

// Reads bytes as the device does after the unfinished start of an earlier
// send (empty when nothing waits).
Reading read(const QByteArray &unfinished, const QByteArray &bytes);

// Whether bytes sent on their own hold a whole power frame. Matrix commands
// are never asked: their bytes may look like a frame.
bool carriesPower(const QByteArray &bytes);

// Who writes bytes on the link: the debug window's typed bytes, or a
// command of a batch (a splice frame or a matrix command alike).
enum class Source { Typed, Batch };

// What the link counts of bytes from source that it writes after
// unfinished, the start its earlier bytes left (empty when nothing waits).
// power: a power command that a batch's own frames (carriesPower) do not
// already count; unfinished: what waits for the bytes after these.
Reading follow(const QByteArray &unfinished, const QByteArray &bytes, Source source);

} // namespace PowerFrame

#endif // POWERFRAME_H
