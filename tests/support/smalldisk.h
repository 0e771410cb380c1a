#ifndef SMALLDISK_H
#define SMALLDISK_H

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// A tmpfs of a few pages mounted over a folder, for the lifetime of the
// object: a disk that really fills, whose writes fail with ENOSPC, and
// with inodes given, whose files run out (their creation fails with
// ENOSPC). Only root may mount one; a test skips where the mount is
// refused.
class SmallDisk
{
public:
    SmallDisk(const QString &folder, int bytes, int inodes = 0)
        : m_folder(QFile::encodeName(folder))
    {
        QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        if (inodes > 0)
            options += ",nr_inodes=" + QByteArray::number(inodes);
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            options.constData())
            == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }

    // Fills the room left with the file at path, then frees bytes of it
    // again; whether the disk was full.
    static bool fill(const QString &path, qint64 freed = 0)
    {
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray page(4096, 'x');
        qint64 size = 0;
        ssize_t written = 0;
        do {
            written = ::write(fd, page.constData(), size_t(page.size()));
            size += qMax<ssize_t>(written, 0);
        } while (written > 0);
        const bool full = written < 0 && errno == ENOSPC
            && (freed == 0 || ::ftruncate(fd, qMax<qint64>(0, size - freed)) == 0);
        ::close(fd);
        return full;
    }

    // Takes every inode left with empty files in a new folder at path;
    // whether no file more can be made.
    static bool fillInodes(const QString &path)
    {
        const QByteArray folder = QFile::encodeName(path);
        if (::mkdir(folder.constData(), 0700) != 0)
            return false;
        for (int file = 0;; ++file) {
            const QByteArray name = folder + '/' + QByteArray::number(file);
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0)
                return errno == ENOSPC;
            ::close(fd);
        }
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

#endif // SMALLDISK_H
