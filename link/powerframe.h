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

// True when a whole power frame stands anywhere in bytes, at any offset and
// among any other bytes (a typed debug line). Matrix commands are never
// asked: their bytes may look like a frame.
bool carriesPower(const QByteArray &bytes);

} // namespace PowerFrame

#endif // POWERFRAME_H
