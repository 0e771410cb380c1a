#include "files/memorysettings.h"

#include "files/inicodec.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whole seconds counted up from the epoch's first: one number under
// /proc/self/fd then serves every read.
std::atomic<qint64> lastSeconds { 0 };

} // namespace

bool writeAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put == 0)
                errno = EIO;
            return false;
        }
        done += put;
    }
    return true;
}

bool giveUnseenTime(int fd)
{
    const struct timespec times[2] = { { 0, UTIME_OMIT }, { time_t(++lastSeconds), 0 } };
    return ::futimens(fd, times) == 0;
}

MemorySettings::MemorySettings(const QString &name, int fd)
    : QSettings(name, QSettings::IniFormat)
    , fd(fd)
{
    setIniCodec(IniCodec::instance());
}

MemorySettings::~MemorySettings()
{
    ::close(fd);
}

std::unique_ptr<QSettings> MemorySettings::parse(const QByteArray &bytes, Failure *failed)
{
    const int fd = ::memfd_create("config.ini", MFD_CLOEXEC);
    if (fd < 0) {
        *failed = { "memfd_create", errno };
        return nullptr;
    }
    // Past the process's file-size limit the write fails with EFBIG: the
    // console sets SIGXFSZ aside at start.
    const char *call = !writeAll(fd, bytes) ? "write" : !giveUnseenTime(fd) ? "futimens" : nullptr;
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(fd);
    // Without /proc there, QSettings would read nothing and take that for
    // an empty file.
    struct stat info;
    struct stat named;
    if (!call && (::fstat(fd, &info) != 0 || ::stat(QFile::encodeName(name).constData(), &named) != 0))
        call = "/proc/self/fd";
    else if (!call && (named.st_dev != info.st_dev || named.st_ino != info.st_ino)) {
        call = "/proc/self/fd";
        errno = ENOENT; // another /proc, or none of this process
    }
    if (call) {
        *failed = { call, errno };
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<QSettings> settings(new MemorySettings(name, fd));
    // Read whole now, while the descriptor is surely this one.
    settings->allKeys();
    if (settings->status() == QSettings::AccessError) {
        // QSettings does not tell why it could not open the name: an opening
        // of its own does (every descriptor in use).
        const int again = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
        *failed = { "QSettings", again < 0 ? errno : EIO };
        if (again >= 0)
            ::close(again);
        settings.reset();
    }
    return settings;
}
