#include "files/settingsbytes.h"

#include "files/inicodec.h"
#include "files/judgedfile.h"
#include "files/settingscause.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QSettings>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// QSettings keeps each file it has read by its name, and reads that name
// again only when the file's size or modification time has changed. Each
// file it is to read gets a time no earlier one had, whole seconds counted
// up from the epoch's first: one number under /proc/self/fd serves every
// read.
std::atomic<qint64> lastSeconds { 0 };

// bytes in a file of memory (memfd_create), which has no folder and no disk;
// -1, with what failed, when it could not be had.
int memoryFile(const QByteArray &bytes, SettingsBytes::Failure *failed)
{
    // The process's file-size limit holds for a file of memory as well, and
    // a write at it raises SIGXFSZ, which ends a process that has not set
    // the signal aside as the console does at start.
    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && rlim_t(bytes.size()) > limit.rlim_cur) {
        *failed = { SettingsBytes::Means::SizeLimit, EFBIG };
        return -1;
    }
    const int fd = ::memfd_create("config.ini", MFD_CLOEXEC);
    if (fd < 0) {
        *failed = { SettingsBytes::Means::MemoryFile, errno };
        return -1;
    }
    int error = 0;
    if (!SettingsBytes::writeAll(fd, bytes, &error)) {
        ::close(fd);
        *failed = { SettingsBytes::Means::Copy, error };
        return -1;
    }
    if (!SettingsBytes::giveUnseenTime(fd)) {
        *failed = { SettingsBytes::Means::MemoryFile, errno };
        ::close(fd);
        return -1;
    }
    return fd;
}

// Why QSettings could not open the file at name, which it does not tell:
// the error of an opening of the same name (too many open files), EIO when
// that one succeeds.
int openingError(const QString &name)
{
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return EIO;
}

// What QSettings read from a file of memory, which is open while it lives:
// no later read takes its number.
class MemorySettings : public QSettings
{
public:
    MemorySettings(const QString &name, int fd)
        : QSettings(name, QSettings::IniFormat)
        , fd(fd)
    {
        setIniCodec(IniCodec::instance());
    }
    ~MemorySettings() override { ::close(fd); }

private:
    const int fd;
};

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

bool SettingsBytes::giveUnseenTime(int fd)
{
    const struct timespec times[2] = { { 0, UTIME_OMIT }, { time_t(++lastSeconds), 0 } };
    return ::futimens(fd, times) == 0;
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
// temporary folder or room on any disk. Read whole at once.
std::unique_ptr<QSettings> SettingsBytes::parse(const QByteArray &bytes, Failure *failed)
{
    const int fd = memoryFile(bytes, failed);
    if (fd < 0)
        return nullptr;
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(fd);
    // Without /proc there, QSettings would read nothing and take that for
    // an empty file.
    struct stat info;
    struct stat named;
    int error = 0;
    if (::fstat(fd, &info) != 0 || ::stat(QFile::encodeName(name).constData(), &named) != 0)
        error = errno;
    else if (named.st_dev != info.st_dev || named.st_ino != info.st_ino)
        error = ENOENT; // another /proc, or none of this process
    if (error != 0) {
        *failed = { Means::ProcFd, error };
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<QSettings> settings = std::make_unique<MemorySettings>(name, fd);
    settings->childGroups();
    settings->allKeys();
    if (settings->status() == QSettings::AccessError) {
        *failed = { Means::QSettingsRead, openingError(name) };
        settings.reset();
    }
    return settings;
}

QString SettingsBytes::meansText(Means means)
{
    static const struct
    {
        Means means;
        const char *text;
    } MeansTexts[] = {
        { Means::Descriptor, QT_TRANSLATE_NOOP("SettingsFile", "opening it") },
        { Means::MemoryFile,
          QT_TRANSLATE_NOOP("SettingsFile", "making its copy in memory (memfd_create)") },
        { Means::SizeLimit,
          QT_TRANSLATE_NOOP("SettingsFile",
                            "copying it into memory, past the process's file-size limit,") },
        { Means::Copy, QT_TRANSLATE_NOOP("SettingsFile", "copying it into memory") },
        { Means::ProcFd,
          QT_TRANSLATE_NOOP("SettingsFile", "opening its copy in memory through /proc/self/fd") },
        { Means::QSettingsRead,
          QT_TRANSLATE_NOOP("SettingsFile", "QSettings' reading of its copy in memory") },
    };
    for (const auto &row : MeansTexts) {
        if (row.means == means)
            return QCoreApplication::translate("SettingsFile", row.text);
    }
    return QString();
}

int SettingsBytes::Failure::cause() const
{
    return means == Means::SizeLimit ? EFBIG : SettingsCause::OwnMeans;
}

bool SettingsBytes::wantOfDescriptors(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOMEM;
}
