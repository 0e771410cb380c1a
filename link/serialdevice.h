#ifndef SERIALDEVICE_H
#define SERIALDEVICE_H

#include <QString>

// A serial port as the device it opens, not as its name: a symbolic link,
// /dev/ttyUSB0 and its link under /dev/serial/by-id all open one device.
namespace SerialDevice {

// The device a port name opens, named as QSerialPort names it (a name
// without a path is under /dev): "c" and the device number for a
// character device, "f" and the filesystem's device and inode for any
// other file. Empty when the name leads to nothing; nothing is opened.
QString ofName(const QString &portName);
// The same for what the descriptor is open on.
QString ofDescriptor(int fd);
// Whether the two names open one device; names that lead to nothing are
// compared as names.
bool same(const QString &a, const QString &b);

} // namespace SerialDevice

#endif // SERIALDEVICE_H
