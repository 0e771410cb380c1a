#include "files/settingsfile.h"

#include "files/closescope.h"
#include "files/inicodec.h"
#include "files/judgedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

enum Cause { // beside the kernel's errno, which is positive
    NotPlain = -1, // a directory, a pipe, a device or a socket
    TooLarge = -2, // over 64 MiB: no file of settings, and read whole into memory
    NotWhole = -3, // read back, the new file did not hold what was written
    LockHeld = -4, // config.ini.lock is another program's, or another computer's
    ReadOnly = -5, // config.ini is this user's, without the right to write it
    OthersFile = -6, // config.ini is another user's, who alone may write it
    OwnMeans = -7, // a call of the console's own failed, not the file
};

QString errorText(int error) // an errno by its number and the system's text
{
    return SettingsFile::tr("error %1: %2").arg(error).arg(qt_error_string(error));
}

QString causeText(int cause)
{
    static const std::pair<int, const char *> Texts[] = {
        { ENOSPC, QT_TR_NOOP("the disk is full") },
        { EDQUOT, QT_TR_NOOP("the disk is full") },
        // The process's limit: a filesystem takes far larger files.
        { EFBIG, QT_TR_NOOP("the file is larger than the console's file-size limit (ulimit -f)") },
        { EIO, QT_TR_NOOP("an I/O error") },
        { EACCES, QT_TR_NOOP("permission denied") },
        { EPERM, QT_TR_NOOP("permission denied") },
        { EROFS, QT_TR_NOOP("the filesystem is read-only") },
        { NotPlain, QT_TR_NOOP("it is no plain file") },
        { TooLarge, QT_TR_NOOP("it is larger than 64 MiB") },
        { NotWhole, QT_TR_NOOP("what was written did not read back whole") },
        { ReadOnly, QT_TR_NOOP("the file is read-only") },
        { OthersFile, QT_TR_NOOP("the file is another user's, and this user may not write it") },
    };
    const auto row = std::find_if(std::begin(Texts), std::end(Texts),
                                  [cause](const auto &text) { return text.first == cause; });
    return row == std::end(Texts) ? errorText(cause) : SettingsFile::tr(row->second);
}

// The call of the console's own that failed, and its errno.
struct Failure
{
    const char *call = nullptr;
    int error = 0;
};

// Of each config.ini, the first cause it could not be read for (the windows
// then hold their defaults), and why its last write failed.
struct Record
{
    std::optional<int> unread;
    Failure means; // where unread is OwnMeans
    int lastWrite = 0;
};
QMutex recordsLock;
QHash<QString, Record> records;

Record recordOf(const QString &path)
{
    QMutexLocker locker(&recordsLock);
    return records.value(path);
}

void noteUnread(const QString &path, int cause, Failure means = {})
{
    // The process's want of descriptors or memory is no fault of the file.
    if (cause == EMFILE || cause == ENFILE || cause == ENOMEM)
        means = { "open", std::exchange(cause, int(OwnMeans)) };
    QMutexLocker locker(&recordsLock);
    Record &record = records[path];
    if (!record.unread)
        record = { cause, means, record.lastWrite };
}

void noteWrite(const QString &path, int cause)
{
    QMutexLocker locker(&recordsLock);
    records[path].lastWrite = cause;
}

// Writes all of bytes to fd, every write() checked; false, with errno.
bool writeAll(int fd, const QByteArray &bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (put == 0)
            errno = EIO;
        if (put <= 0 && errno != EINTR)
            return false;
        done += qMax<ssize_t>(put, 0);
    }
    return true;
}

// A time no file had: QSettings takes a file of a name, size and time it
// read for that one, and one number under /proc/self/fd serves every read.
bool giveUnseenTime(int fd)
{
    static std::atomic<qint64> lastSeconds { 0 };
    const struct timespec times[2] = { { 0, UTIME_OMIT }, { time_t(++lastSeconds), 0 } };
    return ::futimens(fd, times) == 0;
}

// The most config.ini may hold: no file of settings is larger, and it is
// read whole into memory.
constexpr qint64 MostBytes = 64 * 1024 * 1024;

// The whole plain file opened, every read() checked (QSettings takes a
// failed read for the end of the file). False, with the cause.
bool readWhole(JudgedFile &file, QByteArray *bytes, int *cause)
{
    if (file.kind() == JudgedFile::Kind::Unreadable) {
        *cause = file.error();
        return false;
    }
    if (file.kind() != JudgedFile::Kind::Plain) {
        *cause = NotPlain;
        return false;
    }
    QByteArray block;
    for (;;) {
        const qint64 got = file.read(&block, 64 * 1024);
        if (got < 0) {
            *cause = file.error();
            return false;
        }
        if (got == 0) {
            *cause = 0;
            return true;
        }
        if (bytes->size() + got > MostBytes) {
            *cause = TooLarge;
            return false;
        }
        bytes->append(block);
    }
}

// QSettings of the file open at fd, by name through /proc/self/fd, for
// reading only (QSaveFile would follow the link out of /proc). It owns fd,
// and closes it when it goes: no later file takes its number while it
// lives. Null, with what failed, when it could not read it.
std::unique_ptr<QSettings> settingsOf(int fd, Failure *failed)
{
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(fd);
    const QByteArray native = QFile::encodeName(name);
    // Without /proc, QSettings would take nothing for an empty file.
    if (::access(native.constData(), R_OK) != 0) {
        *failed = { "/proc/self/fd", errno };
        ::close(fd);
        return nullptr;
    }
    auto settings = SettingsFile::open(name);
    QObject::connect(settings.get(), &QObject::destroyed, [fd] { ::close(fd); });
    settings->allKeys(); // read whole now
    if (settings->status() != QSettings::AccessError)
        return settings;
    // Why QSettings could not open it, which it does not tell.
    const int again = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    int error = EIO;
    if (again < 0)
        error = errno;
    else
        ::close(again);
    *failed = { "QSettings", error };
    return nullptr;
}

// QSettings of bytes read and checked, from a copy in memory (memfd_create):
// what QSettings parses is what was read. Null, with what failed, when it
// could not. The copy is a write under the file-size limit: bytes must be
// within it (withinSizeLimit).
std::unique_ptr<QSettings> parse(const QByteArray &bytes, Failure *failed)
{
    const int fd = ::memfd_create("config.ini", MFD_CLOEXEC);
    if (fd < 0) {
        *failed = { "memfd_create", errno };
        return nullptr;
    }
    if (!writeAll(fd, bytes)) {
        *failed = { "write", errno };
        ::close(fd);
        return nullptr;
    }
    if (!giveUnseenTime(fd)) {
        *failed = { "futimens", errno };
        ::close(fd);
        return nullptr;
    }
    return settingsOf(fd, failed);
}

// Whether the process's file-size limit (ulimit -f, RLIMIT_FSIZE) lets it
// write size bytes into a file of its own.
bool withinSizeLimit(qint64 size)
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return true;
    return rlim_t(size) <= limit.rlim_cur;
}

// QSettings of the plain file read, where no copy of its bytes can be
// written (the file-size limit is below its size): QSettings reads the file
// itself, through a descriptor of its own on what was judged and read.
// QSettings' read is not checked (a failed one would end it early), but it
// comes right after the checked one, from the pages that read brought in.
std::unique_ptr<QSettings> parseInPlace(const JudgedFile &file, Failure *failed)
{
    const int fd = ::fcntl(file.descriptor(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        *failed = { "fcntl", errno };
        return nullptr;
    }
    return settingsOf(fd, failed);
}

// What stood at path, and its bytes parsed by QSettings: none where nothing
// stood, or where it could not be read, noted as never to be written over.
struct Opened
{
    JudgedFile::Kind kind;
    struct stat status;
    QByteArray bytes;
    std::unique_ptr<QSettings> settings;
};
Opened readFile(const QString &path, bool forWrite)
{
    Opened opened;
    std::optional<JudgedFile> file(std::in_place, path, JudgedFile::Links::Follow);
    opened.kind = file->kind();
    opened.status = file->status();
    if (opened.kind == JudgedFile::Kind::Missing || opened.kind == JudgedFile::Kind::Dangling
        || (forWrite && opened.kind == JudgedFile::Kind::Other))
        return opened; // a write of a directory, a pipe or a device is told as not done
    int cause = 0;
    if (!readWhole(*file, &opened.bytes, &cause)) {
        noteUnread(path, cause);
        return opened;
    }
    Failure failed;
    if (withinSizeLimit(opened.bytes.size())) {
        file.reset(); // closed before QSettings opens the copy: one descriptor for both
        opened.settings = parse(opened.bytes, &failed);
    } else {
        // A limit meant for writing keeps nothing from being read; a write
        // then fails at the new file, and tells the limit.
        opened.settings = parseInPlace(*file, &failed);
    }
    if (!opened.settings)
        noteUnread(path, OwnMeans, failed);
    return opened;
}

// The file a write of path replaces: where the kernel's walk of its links
// leads, or the end of a chain of links to nothing, which is created.
QString writtenName(const QString &path)
{
    char *real = ::realpath(QFile::encodeName(path).constData(), nullptr);
    QString name = real ? QFile::decodeName(real) : path;
    for (int hop = 0; !real && hop < 40 && QFileInfo(name).isSymLink(); ++hop)
        name = QFileInfo(name).symLinkTarget(); // the kernel follows at most 40
    ::free(real);
    return name.isEmpty() ? path : name;
}

// Whether this user may replace target (status info) as a write in place:
// rename() asks the folder, a sticky one (/tmp) only the owners and root.
bool mayReplace(const QString &target, const struct stat &info, int *cause)
{
    const uid_t user = ::geteuid();
    struct stat folder;
    if (user != 0 && info.st_uid != user
        && ::stat(QFile::encodeName(QFileInfo(target).path()).constData(), &folder) == 0
        && (folder.st_mode & S_ISVTX) && folder.st_uid != user) {
        *cause = OthersFile;
        return false;
    }
    // A read-only filesystem fails the write itself.
    if (::faccessat(AT_FDCWD, QFile::encodeName(target).constData(), W_OK, AT_EACCESS) == 0
        || errno != EACCES)
        return true;
    *cause = info.st_uid == user ? ReadOnly : OthersFile;
    return false;
}

// What the disk says, once a close, when asked for 1 MiB more at the end of
// the new file: QSettings tells no cause when its write fails (a full disk,
// a file-size limit). NotWhole when the disk takes it.
CloseScope::Kept<std::optional<int>> diskAnswer;
int shortfallCause(const QString &name)
{
    return diskAnswer.with([&name](std::optional<int> &answer) {
        const int fd = answer ? -1
                              : ::open(QFile::encodeName(name).constData(),
                                       O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
        if (!answer)
            answer = fd >= 0 && writeAll(fd, QByteArray(1024 * 1024, '\0')) && ::fdatasync(fd) == 0
                ? int(NotWhole)
                : errno;
        if (fd >= 0)
            ::close(fd);
        return *answer;
    });
}

// A value as the file holds it: a number as text, a list of one as its item.
QString stored(const QVariant &value)
{
    const bool list = value.type() == QVariant::StringList || value.type() == QVariant::List;
    return list ? value.toStringList().join(QChar(0)) : value.toString();
}

// Whether back holds what the close wrote, the keys of written not so in
// original (null: no file): not a hand-typed key QSettings cannot write back.
bool holdsWhatWasWritten(const QSettings *original, const QSettings &written, const QSettings &back)
{
    for (const QString &key : written.allKeys()) {
        const QVariant value = written.value(key);
        if ((!original || original->value(key) != value)
            && stored(value) != stored(back.value(key)))
            return false;
    }
    return true;
}

// Whether the new file read back (bytes, parsed as read) was cut short of
// what QSettings held (written): QSaveFile commits what it could write (for
// want of room, say). Cut in a line, the file ends without a line end; cut
// at one, it has fewer keys and key lines than written (a key it cannot
// read keeps its line).
bool cutShort(const QSettings &written, const QByteArray &bytes, const QSettings &read)
{
    if (written.status() == QSettings::AccessError)
        return true;
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        return true;
    QStringList names = written.allKeys();
    for (QString &name : names)
        name.remove(QRegularExpression(QStringLiteral("^/+"))); // "[]" is no group
    names.removeDuplicates();
    int lines = 0;
    for (const QByteArray &line : bytes.split('\n')) {
        if (!line.isEmpty() && !line.startsWith('[')) // no header, no blank
            ++lines;
    }
    return lines < names.size() && read.allKeys().size() < names.size();
}

// Writes the new file from the bytes of original and what fill sets, reads
// it back, syncs it and gives it the mode, group and owner of old (null:
// this user's alone). False, with the cause.
bool writeNewFile(const QString &writing, const QByteArray &bytes, const QSettings *original,
                  const struct stat *old, const std::function<void(QSettings &)> &fill, int *cause)
{
    const QByteArray name = QFile::encodeName(writing);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        *cause = errno;
        return false;
    }
    if (!writeAll(fd, bytes) || !giveUnseenTime(fd)) {
        *cause = errno;
        ::close(fd);
        return false;
    }
    ::close(fd); // read back below, every byte
    const auto written = SettingsFile::open(writing);
    written->setAtomicSyncRequired(false); // also where its lock finds no room
    // QSettings reads the copy by name, and takes a failed read for its end.
    if (written->allKeys() != (original ? original->allKeys() : QStringList())) {
        *cause = EIO;
        return false;
    }
    fill(*written);
    written->sync();
    JudgedFile back(writing, JudgedFile::Links::Refuse);
    QByteArray backBytes;
    if (!readWhole(back, &backBytes, cause))
        return false;
    Failure failed;
    const auto read = parse(backBytes, &failed);
    if (!read) {
        *cause = failed.error;
        return false;
    }
    if (cutShort(*written, backBytes, *read)) {
        *cause = shortfallCause(writing);
        return false;
    }
    if (!holdsWhatWasWritten(original, *written, *read)) {
        *cause = NotWhole;
        return false;
    }
    // The time of the write, which QSettings gives only a file it changed;
    // the owner before the mode, which a change of owner may clear.
    const int at = back.descriptor();
    const struct timespec now[2] = { { 0, UTIME_OMIT }, { 0, UTIME_NOW } };
    if (old && ::fchown(at, old->st_uid, old->st_gid) != 0)
        ::fchown(at, uid_t(-1), old->st_gid); // another user's file keeps its group
    if (::futimens(at, now) != 0 || ::fdatasync(at) != 0
        || ::fchmod(at, old ? old->st_mode & 07777 : 0600) != 0) {
        *cause = errno;
        return false;
    }
    return true;
}

// Whether a wait for the lock failed in this close: later writes do not wait.
CloseScope::Kept<bool> waitFailed;

// The write of path under its lock; the cause of a failure is noted.
bool writeLocked(const QString &path, const std::function<void(QSettings &)> &fill)
{
    QLockFile lock(path + QStringLiteral(".lock"));
    const bool failedBefore = waitFailed.with([](bool &failed) { return failed; });
    if (!lock.tryLock(failedBefore ? 0 : SettingsFile::LockWaitMs)) {
        // QLockFile does not tell why it could not create its file: errno does.
        const int error = errno;
        const bool held = lock.error() == QLockFile::LockFailedError;
        if (held)
            waitFailed.with([](bool &failed) { failed = true; });
        noteWrite(path, held ? int(LockHeld) : error);
        return false;
    }
    const Opened old = readFile(path, true);
    const bool plain = old.kind == JudgedFile::Kind::Plain;
    if (!old.settings && old.kind != JudgedFile::Kind::Missing
        && old.kind != JudgedFile::Kind::Dangling)
        return false;
    int cause = 0;
    const QString target = writtenName(path);
    if (plain && !mayReplace(target, old.status, &cause)) {
        noteWrite(path, cause);
        return false;
    }
    // QSettings renames over its file even after a failed write: it writes
    // <target>.writing, which replaces target once it reads back as written.
    // What a console that stopped half-way left there goes first.
    const QString writing = target + QStringLiteral(".writing");
    const QByteArray writingName = QFile::encodeName(writing);
    const QByteArray qsettingsLock = QFile::encodeName(writing + QStringLiteral(".lock"));
    bool done = (::unlink(writingName.constData()) == 0 || errno == ENOENT)
        && (::unlink(qsettingsLock.constData()) == 0 || errno == ENOENT);
    cause = errno;
    done = done
        && writeNewFile(writing, old.bytes, old.settings.get(), plain ? &old.status : nullptr, fill,
                        &cause);
    if (done && ::rename(writingName.constData(), QFile::encodeName(target).constData()) != 0) {
        cause = errno;
        done = false;
    }
    if (!done) {
        ::unlink(writingName.constData());
        noteWrite(path, cause);
    }
    return done;
}

} // namespace

std::unique_ptr<QSettings> SettingsFile::open(const QString &path)
{
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    settings->setIniCodec(IniCodec::instance());
    return settings;
}

std::unique_ptr<QSettings> SettingsFile::read(const QString &path)
{
    return readFile(path, false).settings;
}

bool SettingsFile::write(const QString &path, const std::function<void(QSettings &)> &fill)
{
    noteWrite(path, 0);
    return withheld(path).isEmpty() && writeLocked(path, fill);
}

QString SettingsFile::withheld(const QString &path, ThisClose close)
{
    const Record record = recordOf(path);
    const QString file = QDir::toNativeSeparators(path);
    const bool alone = close == ThisClose::SavedNothing;
    const QString call = QLatin1String(record.means.call);
    const QString error = errorText(record.means.error);
    if (record.unread == OwnMeans && alone)
        return tr("%1 was not read: %2 failed (%3). That is no fault of the file, but the console "
                  "does not write it in this run: the settings were not saved, and the file is as "
                  "it was.")
            .arg(file, call, error);
    if (record.unread == OwnMeans)
        return tr("%1 was not read: %2 failed (%3). That is no fault of the file, but the "
                  "console writes it no more in this run.")
            .arg(file, call, error);
    if (record.unread && alone)
        return tr("%1 could not be read (%2), so the console does not write it: the settings were "
                  "not saved, and the file is as it was. Make it a readable file and start the "
                  "console again.")
            .arg(file, causeText(*record.unread));
    if (record.unread)
        return tr("%1 could not be read (%2), so the console writes it no more. Make it a "
                  "readable file and start the console again.")
            .arg(file, causeText(*record.unread));
    return QString();
}

QString SettingsFile::unread(const QString &path)
{
    const Record record = recordOf(path);
    const QString file = QDir::toNativeSeparators(path);
    if (!record.unread)
        return QString();
    if (*record.unread == OwnMeans)
        return tr("%1 was not read: %2 failed (%3). That is no fault of the file, but the windows "
                  "show their defaults, and the console does not write the file in this run: "
                  "nothing set now will be saved.")
            .arg(file, QLatin1String(record.means.call), errorText(record.means.error));
    return tr("%1 could not be read (%2), so the windows show their defaults, and the console "
              "does not write the file in this run: nothing set now will be saved. Make it a "
              "readable file and start the console again.")
        .arg(file, causeText(*record.unread));
}

QString SettingsFile::failure(const QString &path, ThisClose close)
{
    const int cause = recordOf(path).lastWrite;
    const QString file = QDir::toNativeSeparators(path);
    if (cause == 0)
        return QString();
    if (cause == LockHeld)
        return tr("The settings could not be saved to %1: its lock file %2 is held by another "
                  "program, or was copied from another computer. If no other console runs, "
                  "delete %2, and the console saves its settings again.")
            .arg(file, file + QStringLiteral(".lock"));
    if (close == ThisClose::SavedOtherGroups)
        return tr("The settings could not be saved to %1: %2.").arg(file, causeText(cause));
    return tr("The settings could not be saved to %1: %2. The file is as it was.")
        .arg(file, causeText(cause));
}
