#ifndef POWERFRAME_H
#define POWERFRAME_H

#include <QByteArray>

// The power commands among the splicing processor's frames: the power
// command itself (command code 10, from the main window, the timed power,
// the remote's ON) and the remote control's power key (EB with key 0E, the
// remote's OFF). The operator's last power command is what the wall ends
// in, so the link ends a batch of earlier power frames before any of these
// goes out.
namespace PowerFrame {

// bytes are whole six-byte splice frames (C6 .. BB), at least one of them
// a power command. Anything else, matrix commands included, is none.
bool carriesPower(const QByteArray &bytes);

} // namespace PowerFrame

#endif // POWERFRAME_H
