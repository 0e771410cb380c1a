#ifndef IMMUTABLEFILE_H
#define IMMUTABLEFILE_H

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Makes a file one that cannot be deleted, for the lifetime of the object.
// Tests run as root, whom file modes do not stop; the file system's
// immutable flag holds for root as well (setting it needs the capability
// CAP_LINUX_IMMUTABLE and a file system that keeps the flag, such as ext4:
// isSet tells).
class ImmutableFile
{
public:
    explicit ImmutableFile(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        m_set = change(true);
    }
    ~ImmutableFile() { release(); }
    ImmutableFile(const ImmutableFile &) = delete;
    ImmutableFile &operator=(const ImmutableFile &) = delete;

    bool isSet() const { return m_set; }

    // The file can be deleted again.
    void release()
    {
        if (m_set)
            m_set = !change(false);
    }

private:
    bool change(bool immutable)
    {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QByteArray m_path;
    bool m_set = false;
};

#endif // IMMUTABLEFILE_H
