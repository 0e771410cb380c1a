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

// What the device makes of bytes it receives. It reads all it is sent as
// one stream, frame by frame, whoever wrote the bytes: a frame starts at a
// C6 that no earlier whole frame holds, and is whole when its sixth byte is
// BB; a C6 that starts no whole frame is passed over. Bytes that end inside
// a frame leave that frame's start waiting for the next bytes.
struct Reading
{
    bool power = false; // a whole power frame among the frames read
    // The at most five bytes from the last unfinished frame start to the
    // end, which the next bytes the device receives continue.
    QByteArray unfinished;
};

// Reads bytes as the device does after the unfinished start that the bytes
// before them left (empty when nothing waits).
Reading read(const QByteArray &unfinished, const QByteArray &bytes);

} // namespace PowerFrame

#endif // POWERFRAME_H
