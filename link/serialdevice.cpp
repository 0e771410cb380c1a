/*
 * Identifies serial ports by the device that stat reaches after following symlinks, so two names
 * for one port compare equal.
 */
#include "link/serialdevice.h"

#include <QFile>

#include <sys/stat.h>

namespace SerialDevice {

namespace {

QString key(const struct stat &info)
{
    // A character device is keyed by its device number alone; any other file is keyed by its
    // device and inode.
    if (S_ISCHR(info.st_mode))
        return QStringLiteral("c%1").arg(quint64(info.st_rdev));
    return QStringLiteral("f%1:%2").arg(quint64(info.st_dev)).arg(quint64(info.st_ino));
}

} // namespace

QString ofName(const QString &portName)
{
    const bool path = portName.startsWith(QLatin1Char('/'))
        || portName.startsWith(QLatin1String("./")) || portName.startsWith(QLatin1String("../"));
    const QByteArray name = QFile::encodeName(path ? portName : QLatin1String("/dev/") + portName);
    struct stat info;
    // An empty name is refused; otherwise "/dev/" itself would be stat'ed and succeed.
    if (portName.isEmpty() || ::stat(name.constData(), &info) != 0)
        return QString();
    return key(info);
}

QString ofDescriptor(int fd)
{
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0)
        return QString();
    return key(info);
}

bool same(const QString &a, const QString &b)
{
    const QString deviceA = ofName(a);
    const QString deviceB = ofName(b);
    // When either name leads nowhere, the plain text comparison decides, so two identical missing
    // names still count as one device.
    if (deviceA.isEmpty() || deviceB.isEmpty())
        return a == b;
    return deviceA == deviceB;
}

} // namespace SerialDevice
