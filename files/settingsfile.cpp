#include "files/settingsfile.h"

#include "files/closescope.h"
#include "files/inicodec.h"
#include "files/judgedfile.h"
#include "files/memorysettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSettings>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The console's own causes beside the kernel's errno, which is positive.
enum Cause {
    NotPlain = -1, // a directory, a pipe, a device or a socket
    TooLarge = -2, // over MaxBytes
    NotWhole = -3, // read back, the new file did not hold what was written
    LockHeld = -4, // config.ini.lock is another program's, or another computer's
    ReadOnly = -5, // config.ini is this user's, without the right to write it
    OthersFile = -6, // config.ini is another user's, who alone may write it
    OwnMeans = -7, // a call of the console's own failed, not the file
};

// The file is read whole into memory: no config.ini of the console's comes
// near this, and a larger one is no file of settings.
const qint64 MaxBytes = 64 * 1024 * 1024;

// An errno by its number and the system's text.
QString errorText(int error)
{
    return SettingsFile::tr("error %1: %2").arg(error).arg(qt_error_string(error));
}

QString causeText(int cause)
{
    static const struct
    {
        int cause;
        const char *text;
    } Texts[] = {
        { ENOSPC, QT_TR_NOOP("the disk is full") },
        { EDQUOT, QT_TR_NOOP("the disk is full") },
        // The largest file the filesystem or the process may write.
        { EFBIG, QT_TR_NOOP("the disk is full") },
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
    for (const auto &row : Texts) {
        if (row.cause == cause)
            return SettingsFile::tr(row.text);
    }
    return errorText(cause);
}

// What this run knows of each config.ini, by its path: the first cause it
// could not be read for (the windows then hold their defaults, which must
// not be written over the operator's file), and why its last write failed.
struct Record
{
    std::optional<int> unread;
    MemorySettings::Failure means; // where unread is OwnMeans
    int lastWrite = 0;
};
QMutex recordsLock;
QHash<QString, Record> records;

Record recordOf(const QString &path)
{
    QMutexLocker locker(&recordsLock);
    return records.value(path);
}

void noteUnread(const QString &path, int cause, MemorySettings::Failure means = {})
{
    // The process's want of descriptors or memory is no fault of the file.
    if (cause == EMFILE || cause == ENFILE || cause == ENOMEM) {
        means = { "open", cause };
        cause = OwnMeans;
    }
    QMutexLocker locker(&recordsLock);
    Record &record = records[path];
    if (!record.unread) {
        record.unread = cause;
        record.means = means;
    }
}

void noteWrite(const QString &path, int cause)
{
    QMutexLocker locker(&recordsLock);
    records[path].lastWrite = cause;
}

// The whole of the plain file opened, every read() checked: QSettings
// would take a failed read for the end of the file. False, with the cause.
bool readWhole(JudgedFile &file, QByteArray *bytes, int *cause)
{
    if (file.kind() != JudgedFile::Kind::Plain) {
        *cause = file.kind() == JudgedFile::Kind::Unreadable ? file.error() : NotPlain;
        return false;
    }
    QByteArray block;
    for (;;) {
        const qint64 got = file.read(&block, 64 * 1024);
        if (got <= 0) {
            *cause = file.error();
            return got == 0;
        }
        if (bytes->size() + got > MaxBytes) {
            *cause = TooLarge;
            return false;
        }
        bytes->append(block);
    }
}

// The file a write of path replaces: path, or where its symbolic links
// lead, also a link to nothing, whose target is created. A relative target
// is taken from the link's folder as the kernel reaches it (QFileInfo
// would drop a ".." with the name before it, another folder where that
// name is a link).
QString writtenName(const QString &path)
{
    QString name = path;
    for (int hop = 0; hop < 40; ++hop) { // as many as the kernel follows
        char target[PATH_MAX];
        const ssize_t size = ::readlink(QFile::encodeName(name).constData(), target, sizeof target);
        if (size <= 0 || size == ssize_t(sizeof target))
            return name;
        QString next = QFile::decodeName(QByteArray(target, int(size)));
        if (!next.startsWith(QLatin1Char('/')))
            next.prepend(name.left(name.lastIndexOf(QLatin1Char('/')) + 1));
        const int slash = next.lastIndexOf(QLatin1Char('/'));
        char *folder = ::realpath(QFile::encodeName(next.left(slash)).constData(), nullptr);
        name = folder ? QFile::decodeName(folder) + next.mid(slash) : next;
        ::free(folder);
    }
    return name;
}

// Whether this user may replace the file at target, whose status is info,
// as a write in place would: rename() asks only the folder's right. A
// sticky folder (/tmp) lets only the file's owner, its own and root.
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
    // Only a refused right is a refusal here: a read-only filesystem fails
    // the write itself.
    if (::faccessat(AT_FDCWD, QFile::encodeName(target).constData(), W_OK, AT_EACCESS) == 0
        || errno != EACCES)
        return true;
    *cause = info.st_uid == user ? ReadOnly : OthersFile;
    return false;
}

// Why QLockFile could not create the lock file at name, which it does not
// tell: the errno of creating and writing as much there, deleted again.
int lockCause(const QString &name)
{
    const QByteArray file = QFile::encodeName(name);
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    const bool written = writeAll(fd, QByteArray(256, '0')); // a lock's lines
    const int cause = written ? EIO : errno;
    ::close(fd);
    ::unlink(file.constData());
    return cause;
}

// What the disk says when asked for 1 MiB more at the end of the new file:
// QSettings tells no cause when its write fails (a full disk, a file-size
// limit). NotWhole when the disk takes it. Asked once a close: later writes
// take that answer.
CloseScope::Kept<std::optional<int>> diskAnswer;
int shortfallCause(const QString &name)
{
    return diskAnswer.with([&name](std::optional<int> &answer) {
        const int fd = answer ? -1
                              : ::open(QFile::encodeName(name).constData(),
                                       O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
        if (!answer && fd < 0)
            answer = errno;
        if (!answer) {
            const bool taken = writeAll(fd, QByteArray(1024 * 1024, '\0')) && ::fdatasync(fd) == 0;
            answer = taken ? int(NotWhole) : errno;
            ::close(fd);
        }
        return *answer;
    });
}

// A text as UTF-8 holds it: without a half of a character beyond U+FFFF
// that stands without its other half.
QString inUtf8(QString text)
{
    for (int at = 0; at < text.size(); ++at) {
        const bool paired = text.at(at).isHighSurrogate() && at + 1 < text.size()
            && text.at(at + 1).isLowSurrogate();
        if (paired)
            ++at;
        else if (text.at(at).isSurrogate())
            text.remove(at--, 1);
    }
    return text;
}

// Whether a value set and one read back are the same text in the file:
// read back, a number is text and a list of one is its element.
bool sameStored(const QVariant &set, const QVariant &read)
{
    if (set.type() != QVariant::StringList && set.type() != QVariant::List)
        return inUtf8(set.toString()) == inUtf8(read.toString());
    QStringList setList = set.toStringList();
    QStringList readList = read.toStringList();
    for (QString &text : setList)
        text = inUtf8(text);
    for (QString &text : readList)
        text = inUtf8(text);
    return setList == readList;
}

// Whether back holds what the close wrote: every key written holds that
// original (null: no file) did not, with its value. The rest is as QSettings
// rewrites it, also a hand-typed key it cannot write back ("a/=1").
bool holdsWhatWasWritten(const QSettings *original, const QSettings &written,
                         const QSettings &back)
{
    for (const QString &key : written.allKeys()) {
        const QVariant value = written.value(key);
        if ((!original || original->value(key) != value) && !sameStored(value, back.value(key)))
            return false;
    }
    return true;
}

// Writes the new file at writing from the bytes of original and what fill
// sets, reads it back whole against it, syncs it and gives it the mode,
// group and owner of old (null: this user's alone). False, with the cause.
bool writeNewFile(const QString &writing, const QByteArray &bytes, const QSettings *original,
                  const struct stat *old, const std::function<void(QSettings &)> &fill, int *cause)
{
    const QByteArray name = QFile::encodeName(writing);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool copied = fd >= 0 && writeAll(fd, bytes) && giveUnseenTime(fd);
    *cause = errno;
    if (fd >= 0)
        ::close(fd);
    if (!copied)
        return false;
    const auto written = SettingsFile::open(writing);
    // Its own lock and save file beside the new file: where the disk has no
    // room for them, it writes in place, and the read-back judges.
    written->setAtomicSyncRequired(false);
    // QSettings reads the copy by name, and takes a failed read for its end.
    *cause = EIO;
    if (written->allKeys() != (original ? original->allKeys() : QStringList()))
        return false;
    fill(*written);
    written->sync();
    JudgedFile back(writing, JudgedFile::Links::Refuse);
    QByteArray backBytes;
    if (!readWhole(back, &backBytes, cause))
        return false;
    MemorySettings::Failure failed;
    const auto read = MemorySettings::parse(backBytes, &failed);
    *cause = failed.error;
    if (!read)
        return false;
    // QSettings ends every line it writes: a file empty or with a last line
    // without an end was cut, for want of room perhaps (QSaveFile commits
    // what it could write), as one it says it could not save.
    if (written->status() == QSettings::AccessError
        || (backBytes.isEmpty() ? !written->allKeys().isEmpty() : !backBytes.endsWith('\n'))) {
        *cause = shortfallCause(writing);
        return false;
    }
    *cause = NotWhole;
    if (!holdsWhatWasWritten(original, *written, *read))
        return false;
    // The time of the write, which QSettings gives only a file it changed.
    // The owner before the mode, which a change of owner may clear.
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

// Whether a wait for the lock failed in the close in progress: its other
// writes then try it without waiting.
CloseScope::Kept<bool> waitFailed;

// The write of path under its lock; the cause of a failure is noted.
bool writeLocked(const QString &path, const std::function<void(QSettings &)> &fill)
{
    const QString lockName = path + QStringLiteral(".lock");
    QLockFile lock(lockName);
    const bool failedBefore = waitFailed.with([](bool &failed) { return failed; });
    if (!lock.tryLock(failedBefore ? 0 : SettingsFile::LockWaitMs)) {
        const bool held = lock.error() == QLockFile::LockFailedError;
        if (held)
            waitFailed.with([](bool &failed) { failed = true; });
        noteWrite(path, held ? int(LockHeld) : lockCause(lockName));
        return false;
    }
    JudgedFile file(path, JudgedFile::Links::Follow);
    if (file.kind() == JudgedFile::Kind::Other)
        return false; // a directory, a pipe or a device: told as a write not done
    const bool plain = file.kind() == JudgedFile::Kind::Plain;
    QByteArray bytes;
    int cause = 0;
    if (file.kind() == JudgedFile::Kind::Unreadable || (plain && !readWhole(file, &bytes, &cause))) {
        noteUnread(path, plain ? cause : file.error());
        return false;
    }
    MemorySettings::Failure failed;
    const auto original = plain ? MemorySettings::parse(bytes, &failed) : nullptr;
    // Past the file-size limit the copy fails as the write would.
    if (plain && !original && failed.error == EFBIG)
        noteWrite(path, EFBIG);
    else if (plain && !original)
        noteUnread(path, OwnMeans, failed);
    if (plain && !original)
        return false;
    const QString target = writtenName(path);
    if (plain && !mayReplace(target, file.status(), &cause)) {
        noteWrite(path, cause);
        return false;
    }
    // QSettings renames over its file even after a failed write: it writes
    // <target>.writing, which replaces target only once it reads back as
    // written. What a console that stopped half-way left at that name, and
    // at QSettings' lock of it, goes first.
    const QString writing = target + QStringLiteral(".writing");
    const QByteArray writingName = QFile::encodeName(writing);
    const QByteArray qsettingsLock = QFile::encodeName(writing + QStringLiteral(".lock"));
    bool done = (::unlink(writingName.constData()) == 0 || errno == ENOENT)
        && (::unlink(qsettingsLock.constData()) == 0 || errno == ENOENT);
    cause = errno;
    done = done && writeNewFile(writing, bytes, original.get(), plain ? &file.status() : nullptr,
                             fill, &cause);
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
    QByteArray bytes;
    {
        // Closed before QSettings opens the copy: one descriptor serves both.
        JudgedFile file(path, JudgedFile::Links::Follow);
        if (file.kind() == JudgedFile::Kind::Missing || file.kind() == JudgedFile::Kind::Dangling)
            return nullptr;
        int cause = 0;
        if (!readWhole(file, &bytes, &cause)) {
            noteUnread(path, cause);
            return nullptr;
        }
    }
    MemorySettings::Failure failed;
    auto settings = MemorySettings::parse(bytes, &failed);
    if (!settings)
        noteUnread(path, OwnMeans, failed);
    return settings;
}

bool SettingsFile::write(const QString &path, const std::function<void(QSettings &)> &fill)
{
    noteWrite(path, 0);
    return withheld(path).isEmpty() && writeLocked(path, fill);
}

QString SettingsFile::ownMeansFailure(const QString &path)
{
    const Record record = recordOf(path);
    if (record.unread != OwnMeans)
        return QString();
    return tr("%1 failed (%2)").arg(QLatin1String(record.means.call), errorText(record.means.error));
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
