#include "files/settingsbytes.h"

#include "files/judgedfile.h"
#include "files/settingscause.h"
#include "files/settingsfile.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSettings>

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// bytes in a file of memory (memfd_create), which has no folder and no disk;
// -1, with the cause, when it could not be had.
int memoryFile(const QByteArray &bytes, int *cause)
{
    const int fd = ::memfd_create("config.ini", MFD_CLOEXEC);
    if (fd < 0) {
        *cause = errno;
        return -1;
    }
    if (!SettingsBytes::writeAll(fd, bytes, cause)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// QSettings keeps each file it has read by its name, and reads that name
// again only when the file's size or modification time has changed; under
// /proc/self/fd one name stands for another file at each read. A number is
// used again only for a file QSettings cannot take for the last one read
// under it: the very same file unchanged (its status change time too, which
// nobody can set back), or one of another size or modification time (to
// the second, coarser than QSettings looks).
struct LastRead
{
    dev_t device;
    ino_t inode;
    struct timespec changed;
    off_t size;
    time_t seconds;
};
QMutex lastReadLock;
QHash<int, LastRead> lastRead;

// Whether QSettings would take the file of info for the one last read under
// that number, and answer what it held.
bool mistakenForLastRead(const LastRead &last, const struct stat &info)
{
    const bool sameFile = last.device == info.st_dev && last.inode == info.st_ino
        && last.changed.tv_sec == info.st_ctim.tv_sec
        && last.changed.tv_nsec == info.st_ctim.tv_nsec;
    return !sameFile && last.size == info.st_size && last.seconds == info.st_mtime;
}

// The number under which QSettings reads fd: fd itself, or a duplicate of
// it in extra (closed by the caller) when fd's number could be mistaken.
// -1 when no duplicate could be had.
int unmistakableNumber(int fd, const struct stat &info, int *extra)
{
    QMutexLocker locker(&lastReadLock);
    *extra = -1;
    int number = fd;
    for (;;) {
        const auto last = lastRead.constFind(number);
        if (last == lastRead.cend() || !mistakenForLastRead(*last, info))
            break;
        const int next = ::fcntl(fd, F_DUPFD_CLOEXEC, number + 1);
        if (*extra >= 0)
            ::close(*extra);
        *extra = next;
        if (next < 0)
            return -1;
        number = next;
    }
    lastRead.insert(number,
                    { info.st_dev, info.st_ino, info.st_ctim, info.st_size, info.st_mtime });
    return number;
}

} // namespace

bool SettingsBytes::readWhole(JudgedFile &file, QByteArray *bytes, int *cause)
{
    bytes->clear();
    QByteArray block;
    for (;;) {
        const qint64 got = file.read(&block, BlockBytes);
        if (got < 0) {
            *cause = file.error();
            return false;
        }
        if (got == 0)
            return true;
        if (bytes->size() + got > MaxBytes) {
            *cause = SettingsCause::TooLarge;
            return false;
        }
        bytes->append(block);
    }
}

bool SettingsBytes::writeAll(int fd, const QByteArray &bytes, int *cause)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            *cause = put < 0 ? errno : EIO;
            return false;
        }
        done += put;
    }
    return true;
}

// From a file of memory, through /proc/self/fd, so that QSettings reads
// exactly the bytes that were read and checked, and nothing needs a
// temporary folder or room on any disk. Read whole at once: QSettings keeps
// what it read until another object reads the same name.
std::unique_ptr<QSettings> SettingsBytes::parse(const QByteArray &bytes, int *cause)
{
    const int fd = memoryFile(bytes, cause);
    if (fd < 0)
        return nullptr;
    std::unique_ptr<QSettings> settings;
    struct stat info;
    int extra = -1;
    const int number = ::fstat(fd, &info) == 0 ? unmistakableNumber(fd, info, &extra) : -1;
    if (number < 0)
        *cause = errno;
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(number);
    // Without /proc there, QSettings would read nothing and take that for
    // an empty file.
    struct stat named;
    if (number >= 0
        && (::stat(QFile::encodeName(name).constData(), &named) != 0 || named.st_dev != info.st_dev
            || named.st_ino != info.st_ino)) {
        *cause = ENOENT;
    } else if (number >= 0) {
        settings = SettingsFile::open(name);
        settings->childGroups();
        settings->allKeys();
        if (settings->status() == QSettings::AccessError) {
            settings.reset();
            *cause = EIO;
        }
    }
    if (extra >= 0)
        ::close(extra);
    ::close(fd);
    return settings;
}
