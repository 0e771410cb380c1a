#include "files/settingsfile.h"

#include "files/judgedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSettings>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// --- Causes -------------------------------------------------------------------------

// Causes of a failed read or write beside the kernel's errno values, which
// are all positive.
const int NotPlain = -1; // a directory, a pipe, a device or a socket
const int TooLarge = -2; // over MaxBytes
const int NotWhole = -3; // read back, the file did not hold what was written
const int LockHeld = -4; // config.ini.lock is another program's, or another computer's
const int LockNotFile = -5; // anything but a plain file at a name of the lock
const int InTheWay = -6; // a directory at the new file's name or at its lock's

// The file is read whole into memory: no config.ini of the console's comes
// near this, and a larger one is no file of settings.
const qint64 MaxBytes = 64 * 1024 * 1024;
const qint64 BlockBytes = 64 * 1024;

// How the operator is told a cause; an errno not here is told by its number
// and the system's text.
const struct
{
    int error;
    const char *text;
} CauseTexts[] = {
    { ENOSPC, QT_TRANSLATE_NOOP("SettingsFile", "the disk is full") },
    { EDQUOT, QT_TRANSLATE_NOOP("SettingsFile", "the disk is full") },
    // The largest file the filesystem or the process may write.
    { EFBIG, QT_TRANSLATE_NOOP("SettingsFile", "the disk is full") },
    { EIO, QT_TRANSLATE_NOOP("SettingsFile", "an I/O error") },
    { EACCES, QT_TRANSLATE_NOOP("SettingsFile", "permission denied") },
    { EPERM, QT_TRANSLATE_NOOP("SettingsFile", "permission denied") },
    { EROFS, QT_TRANSLATE_NOOP("SettingsFile", "the filesystem is read-only") },
    { NotPlain, QT_TRANSLATE_NOOP("SettingsFile", "it is no plain file") },
    { TooLarge, QT_TRANSLATE_NOOP("SettingsFile", "it is larger than 64 MiB") },
    { NotWhole, QT_TRANSLATE_NOOP("SettingsFile", "what was written did not read back whole") },
};

QString causeText(int cause)
{
    for (const auto &row : CauseTexts) {
        if (row.error == cause)
            return SettingsFile::tr(row.text);
    }
    return SettingsFile::tr("error %1: %2").arg(cause).arg(qt_error_string(cause));
}

// --- Reading the file that was judged -------------------------------------------

// The whole of the plain file opened, every read() checked: false, with the
// cause, when one failed (QSettings took a failed read for the end of the
// file) or the file is larger than MaxBytes.
bool readWhole(JudgedFile &file, QByteArray *bytes, int *cause)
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
            *cause = TooLarge;
            return false;
        }
        bytes->append(block);
    }
}

// Writes all of bytes to fd, every write() checked; false, with the cause,
// when the kernel took fewer.
bool writeAll(int fd, const QByteArray &bytes, int *cause)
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

// bytes in a file of memory (memfd_create), which has no folder and no disk;
// -1, with the cause, when it could not be had.
int memoryFile(const QByteArray &bytes, int *cause)
{
    const int fd = ::memfd_create("config.ini", MFD_CLOEXEC);
    if (fd < 0) {
        *cause = errno;
        return -1;
    }
    if (!writeAll(fd, bytes, cause)) {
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

bool mistakable(const LastRead &last, const struct stat &info)
{
    const bool sameFile = last.device == info.st_dev && last.inode == info.st_ino
        && last.changed.tv_sec == info.st_ctim.tv_sec
        && last.changed.tv_nsec == info.st_ctim.tv_nsec;
    return !sameFile && last.size == info.st_size && last.seconds == info.st_mtime;
}

// The number under which QSettings reads fd: fd itself, or a duplicate of
// it in extra (closed by the caller) when fd's number could be mistaken.
// -1 when no duplicate could be had.
int readingNumber(int fd, const struct stat &info, int *extra)
{
    QMutexLocker locker(&lastReadLock);
    *extra = -1;
    int number = fd;
    for (;;) {
        const auto last = lastRead.constFind(number);
        if (last == lastRead.cend() || !mistakable(*last, info))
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

// What bytes hold, as QSettings reads them: from a file of memory, through
// /proc/self/fd, so that QSettings reads exactly the bytes that were read
// and checked, and nothing needs a temporary folder or room on any disk.
// Read whole at once: QSettings keeps what it read until another object
// reads the same name. Null, with the cause, when it could not be had.
std::unique_ptr<QSettings> settingsOf(const QByteArray &bytes, int *cause)
{
    const int fd = memoryFile(bytes, cause);
    if (fd < 0)
        return nullptr;
    std::unique_ptr<QSettings> settings;
    struct stat info;
    int extra = -1;
    const int number = ::fstat(fd, &info) == 0 ? readingNumber(fd, info, &extra) : -1;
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

// The files this run found there and could not read, with the cause: their
// windows hold their defaults, which must not be written over what the
// operator wrote.
QMutex unreadLock;
QHash<QString, int> unread;

void noteUnread(const QString &path, int cause)
{
    QMutexLocker locker(&unreadLock);
    if (!unread.contains(path))
        unread.insert(path, cause);
}

bool wasUnread(const QString &path, int *cause)
{
    QMutexLocker locker(&unreadLock);
    const auto found = unread.constFind(path);
    if (found == unread.cend())
        return false;
    *cause = *found;
    return true;
}

// Why the last write of each file was not done; 0 while it was, or when no
// cause is told.
QMutex failureLock;
QHash<QString, int> failures;

void noteFailure(const QString &path, int cause)
{
    QMutexLocker locker(&failureLock);
    failures.insert(path, cause);
}

// The name that stood in the way of the last write refused for a lock file
// that is none, or for a directory where the new file is written.
QHash<QString, QString> refusedNames;

void noteRefusedName(const QString &path, const QString &name)
{
    QMutexLocker locker(&failureLock);
    refusedNames.insert(path, name);
}

QString refusedName(const QString &path)
{
    QMutexLocker locker(&failureLock);
    return refusedNames.value(path);
}

SettingsFile::Guard guard;

// What a reader or a writer of config.ini makes of what stands at its name.
enum class Stance {
    Nothing, // nothing of the operator's to keep: written anew
    Plain, // a plain file, read and written
    Refused, // neither read nor written
    Unread, // there, but it could not be opened: noted, never written over
};

Stance stanceOf(JudgedFile::Kind kind)
{
    switch (kind) {
    case JudgedFile::Kind::Missing:
    case JudgedFile::Kind::Dangling: // its target is created
        return Stance::Nothing;
    case JudgedFile::Kind::Plain:
        return Stance::Plain;
    case JudgedFile::Kind::Link:
    case JudgedFile::Kind::Other: // a pipe or a device would hold the console for good
        return Stance::Refused;
    case JudgedFile::Kind::Unreadable:
        break;
    }
    return Stance::Unread;
}

// --- The check after a write ------------------------------------------------------

// Whether a value held and one read back from the file are the same text
// there: read back, a number is text and a list of one is its element.
bool sameStored(const QVariant &held, const QVariant &read)
{
    if (held.type() == QVariant::StringList || held.type() == QVariant::List)
        return held.toStringList() == read.toStringList();
    return held.toString() == read.toString();
}

// A key as QSettings names it to whoever asks for it: without empty
// sections. A header with no name ("[") gives the keys under it a leading
// '/' while QSettings holds them; it writes them under [General], and read
// back they have none.
QString askedKey(const QString &key)
{
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

QStringList askedKeys(const QStringList &keys)
{
    QStringList asked;
    for (const QString &key : keys)
        asked << askedKey(key);
    asked.removeDuplicates();
    asked.sort();
    return asked;
}

// Whether read holds exactly the keys and values of held.
bool sameKeys(const QSettings &held, const QSettings &read)
{
    const QStringList keys = held.allKeys();
    if (askedKeys(read.allKeys()) != askedKeys(keys))
        return false;
    for (const QString &key : keys) {
        // QSettings answers no value for a key it holds under another name
        // than it is asked by: such a key is only found in the file.
        if (askedKey(key) != key)
            continue;
        if (!sameStored(held.value(key), read.value(key)))
            return false;
    }
    return true;
}

// --- Writing --------------------------------------------------------------------------

// The file a write of path replaces: path, or where its symbolic links lead,
// also a link to nothing, whose target is created. The links themselves stay.
QString writtenName(const QString &path)
{
    QString name = path;
    // As many links as the kernel follows (ELOOP).
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(name);
        if (!info.isSymLink())
            return name;
        name = info.symLinkTarget();
    }
    return name;
}

// Deletes what stands at name, whatever it is but a directory; false, with
// the cause, when something is still there: InTheWay for a directory, which
// is then noted as the name in path's way.
bool removeName(const QString &path, const QString &name, int *cause)
{
    if (::unlink(QFile::encodeName(name).constData()) == 0 || errno == ENOENT)
        return true;
    *cause = errno;
    if (*cause == EISDIR) {
        *cause = InTheWay;
        noteRefusedName(path, name);
    }
    return false;
}

// What the disk says when asked for more room at the end of a file written
// short: the errno of the first append or of fdatasync that fails (a full
// disk, a file-size limit), NotWhole when the disk takes a mebibyte more.
int shortfallCause(const QString &name)
{
    const int fd
        = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const QByteArray zeros(int(BlockBytes), '\0');
    int cause = NotWhole;
    for (int block = 0; block < 16 && cause == NotWhole; ++block) {
        ssize_t put;
        do
            put = ::write(fd, zeros.constData(), size_t(zeros.size()));
        while (put < 0 && errno == EINTR);
        if (put < 0)
            cause = errno;
    }
    if (cause == NotWhole && ::fdatasync(fd) != 0)
        cause = errno;
    ::close(fd);
    return cause;
}

// Creates the file at name with bytes, every write() checked: only its
// owner may read and write it, from its first moment.
bool writeWhole(const QString &name, const QByteArray &bytes, int *cause)
{
    const int fd = ::open(QFile::encodeName(name).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        *cause = errno;
        return false;
    }
    const bool written = writeAll(fd, bytes, cause);
    ::close(fd);
    return written;
}

// Whether the file at name, read back with every read() checked, holds
// exactly what written holds; then it is synced to the disk and given mode.
bool holdsWhole(const QString &name, const QSettings &written, mode_t mode, int *cause)
{
    JudgedFile back(name, JudgedFile::Links::Refuse);
    if (back.kind() != JudgedFile::Kind::Plain) {
        *cause = back.kind() == JudgedFile::Kind::Unreadable ? back.error() : NotPlain;
        return false;
    }
    QByteArray bytes;
    if (!readWhole(back, &bytes, cause))
        return false;
    const auto read = settingsOf(bytes, cause);
    if (!read)
        return false;
    // A file cut short may still read, with a line of no '=' at its end.
    if (read->status() != QSettings::NoError || !sameKeys(written, *read)) {
        *cause = shortfallCause(name);
        return false;
    }
    if (::fdatasync(back.descriptor()) != 0 || ::fchmod(back.descriptor(), mode) != 0) {
        *cause = errno;
        return false;
    }
    return true;
}

// QSettings reads and writes the file it is given by name, takes a failed
// read for the end of the file, and renames its temporary file over the
// target even when the last write to it failed (a full disk), reporting no
// error. So it never touches the target: it is given a new file beside it,
// <target>.writing, that holds the bytes of the target as they were read and
// checked; it reads them (compared with original, what those bytes hold),
// takes fill's changes and writes the file, which is read back and compared
// again. Only a file that holds all of it replaces the target, in one
// rename(); anything else leaves the target as it was, and the new file is
// deleted. false, with the cause, when the target was not replaced; a
// directory in the way is noted as path's.
bool replace(const QString &path, const QString &target, const QByteArray &bytes,
             const QSettings &original, mode_t mode, const std::function<void(QSettings &)> &fill,
             int *cause)
{
    const QString writing = target + QStringLiteral(".writing");
    // Whatever a console that stopped half-way left at either name, and
    // QSettings' lock of the new file: no other console writes them while
    // this one holds config.ini.lock.
    if (!removeName(path, writing, cause)
        || !removeName(path, writing + QStringLiteral(".lock"), cause))
        return false;
    bool whole = writeWhole(writing, bytes, cause);
    if (whole) {
        const auto written = SettingsFile::open(writing);
        if (!sameKeys(original, *written)) {
            *cause = EIO; // QSettings did not read the new file whole
            whole = false;
        } else {
            fill(*written);
            written->sync();
            whole = holdsWhole(writing, *written, mode, cause);
        }
    }
    const QByteArray writingName = QFile::encodeName(writing);
    if (whole && ::rename(writingName.constData(), QFile::encodeName(target).constData()) != 0) {
        *cause = errno;
        whole = false;
    }
    if (!whole)
        ::unlink(writingName.constData());
    return whole;
}

// Why QLockFile could not create the lock file at name, which it does not
// tell: the errno of creating and writing such a file there (the folder
// cannot be written, the disk is full), deleted again; 0 when that could be
// done after all, and the cause is not known.
int lockCause(const QString &name)
{
    const QByteArray file = QFile::encodeName(name);
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    // As much as QLockFile writes: its process, program, host and machine.
    const QByteArray content(256, '0');
    const ssize_t put = ::write(fd, content.constData(), size_t(content.size()));
    // A short write without an error is the disk's last room.
    const int cause = put < 0 ? errno : put < content.size() ? ENOSPC : 0;
    ::close(fd);
    ::unlink(file.constData());
    return cause;
}

// The lock of every write is config.ini.lock, the one QSettings takes and
// earlier versions of the console with it. QLockFile waits for it with no
// limit when asked to, reads whatever stands there as a lock (a pipe would
// hold the close for good), and while it removes a stale one it holds
// config.ini.lock.rmlock, a lock of the same kind: a stale one there is
// removed under config.ini.lock.rmlock.rmlock, and so on, each read the same
// way (a pipe holds it for good; a directory is waited on for ever). So only
// a plain file is taken for any of them, judged before QLockFile opens them;
// config.ini.lock is waited for within LockWait, QLockFile's own rules
// telling a stale one, which it removes, and it is held for the whole of a
// write.
QString lockName(const QString &path)
{
    return path + QStringLiteral(".lock");
}

// The most a lock file holds: QLockFile writes a few lines (its process,
// program, host, machine and boot), and reads a lock's lines without bound
// at every try, so a file of gigabytes would hold the close for minutes and
// take as much memory.
const qint64 LockBytes = 64 * 1024;

// The first name of that chain where anything but a plain file of at most
// LockBytes stands; empty when there is none. Every name is looked at, also past one with
// nothing at it, which another console may create meanwhile; the walk ends
// where the kernel refuses the name as too long.
QString refusedLockName(const QString &path)
{
    for (QString name = lockName(path);; name += QStringLiteral(".rmlock")) {
        struct stat info;
        if (::lstat(QFile::encodeName(name).constData(), &info) != 0) {
            if (errno == ENAMETOOLONG)
                return QString();
        } else if (!S_ISREG(info.st_mode) || info.st_size > LockBytes) {
            return name;
        }
    }
}

// While a SettingsFile::OneLockWait lives: whether a wait for the lock has
// failed, so that the other writes do not wait again.
QMutex waitLock;
int waitHolders = 0;
bool waitFailed = false;

bool takeLock(const QString &path, QLockFile *lock, int *cause)
{
    const QString refused = refusedLockName(path);
    if (!refused.isEmpty()) {
        noteRefusedName(path, refused);
        *cause = LockNotFile;
        return false;
    }
    int wait = SettingsFile::LockWait;
    {
        QMutexLocker locker(&waitLock);
        if (waitFailed)
            wait = 0; // tried once, without waiting
    }
    if (lock->tryLock(wait))
        return true;
    if (lock->error() != QLockFile::LockFailedError) {
        *cause = lockCause(lockName(path));
        return false;
    }
    *cause = LockHeld;
    QMutexLocker locker(&waitLock);
    if (waitHolders > 0)
        waitFailed = true;
    return false;
}

// --- The search for a group -------------------------------------------------------

// Blanks before a line's first character: QSettings skips spaces and tabs;
// form feeds and vertical tabs are taken as well, so that nothing is missed.
bool leadingBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

// The most of a header's name or a key that is kept, after the blanks that
// open it: a group name of 8 characters takes 48 bytes written in %U-escapes
// alone, and a line of megabytes is never held whole.
const int KeptNameBytes = 256;

// A group name or key as QSettings decodes one: "%XX" and "%UXXXX" are the
// character of that hexadecimal code (read as QByteArray::toInt reads it; an
// escape it cannot read stays as written), and '\' is '/', which parts a
// group from its subgroup or key.
QString decodedName(const QByteArray &name)
{
    QString decoded;
    int at = 0;
    while (at < name.size()) {
        const char c = name.at(at);
        if (c == '\\') {
            decoded += QLatin1Char('/');
            ++at;
            continue;
        }
        if (c != '%' || at == name.size() - 1) {
            decoded += QLatin1Char(c);
            ++at;
            continue;
        }
        const bool wide = name.at(at + 1) == 'U';
        const int digits = wide ? 4 : 2;
        const int first = at + (wide ? 2 : 1);
        bool ok = false;
        const int code = first + digits <= name.size() ? name.mid(first, digits).toInt(&ok, 16) : 0;
        if (!ok) {
            decoded += QLatin1Char('%');
            ++at;
            continue;
        }
        decoded += QChar(code);
        at = first + digits;
    }
    return decoded;
}

// Whether the first of name's sections is group, in any case, when name has
// at least sections of them.
bool startsWithGroup(const QByteArray &name, const QString &group, int sections)
{
    const QStringList parts
        = decodedName(name.trimmed()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.size() >= sections
        && parts.first().trimmed().compare(group, Qt::CaseInsensitive) == 0;
}

// Whether the text of a header, from after its '[', names group or a
// subgroup of it: also "[ FirstRun ]", "[FirstRun] ; note", a header without
// its ']', "[FirstRun;x]", which QSettings reads as FirstRun, "[First%52un]"
// and "[FirstRun\Old]".
bool namesGroup(QByteArray name, const QString &group)
{
    for (const char end : { ']', ';' }) {
        const int at = name.indexOf(end);
        if (at >= 0)
            name.truncate(at);
    }
    return startsWithGroup(name, group, 1);
}

// The scan over the file itself, whatever QSettings makes of its lines: they
// end at LF or CR, as QSettings ends them; a header is a line whose first
// character after any number of blanks is '[', a key is what stands before
// the '=' of any other line.
bool scanLines(QByteArray block, const QString &group)
{
    enum class At { LineStart, NameStart, Name, Key, Rest };
    At at = At::LineStart;
    QByteArray name;
    const auto lineNames
        = [&]() { return (at == At::NameStart || at == At::Name) && namesGroup(name, group); };
    // A run of separators is one to QSettings ("FirstRun///A" is
    // "FirstRun/A"), so it is kept as one: no run of them pushes a name's
    // sections out of what is kept.
    const auto separator = [](char c) { return c == '/' || c == '\\'; };
    const auto keep = [&](char c) {
        if (name.size() >= KeptNameBytes
            || (separator(c) && !name.isEmpty() && separator(name.back())))
            return;
        name.append(c);
    };
    // A byte-order mark counts only at the start of the file.
    if (block.startsWith("\xef\xbb\xbf"))
        block.remove(0, 3);
    for (const char c : qAsConst(block)) {
        if (c == '\n' || c == '\r') {
            if (lineNames())
                return true;
            at = At::LineStart; // a line without '=' is no key
            continue;
        }
        switch (at) {
        case At::LineStart:
            if (leadingBlank(c))
                break;
            name.clear();
            at = c == '[' ? At::NameStart : At::Key;
            if (at == At::Key)
                name.append(c);
            break;
        case At::NameStart:
            // The blanks inside the brackets are trimmed as well.
            if (leadingBlank(c))
                break;
            at = At::Name;
            Q_FALLTHROUGH();
        case At::Name:
            keep(c);
            break;
        case At::Key:
            if (c == '=') {
                // "FirstRun/Mode0Password=" under any header, or none.
                if (startsWithGroup(name, group, 2))
                    return true;
                at = At::Rest;
            } else {
                keep(c);
            }
            break;
        case At::Rest:
            break;
        }
    }
    return lineNames();
}

// Whether QSettings reads a key with group among its groups: "FirstRun/A"
// under [General], or "Paths/FirstRun/A" from a "FirstRun/A" under [Paths].
bool keysInGroup(const QSettings &settings, const QString &group)
{
    for (const QString &key : settings.allKeys()) {
        const QStringList sections = key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (int at = 0; at + 1 < sections.size(); ++at) {
            if (sections.at(at).compare(group, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<QSettings> SettingsFile::open(const QString &path)
{
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    settings->setIniCodec("UTF-8");
    return settings;
}

std::unique_ptr<QSettings> SettingsFile::read(const QString &path)
{
    JudgedFile file(path, JudgedFile::Links::Follow);
    switch (stanceOf(file.kind())) {
    case Stance::Nothing:
        return nullptr;
    case Stance::Plain:
        break;
    case Stance::Refused:
        // The windows hold their defaults.
        noteUnread(path, NotPlain);
        return nullptr;
    case Stance::Unread:
        noteUnread(path, file.error());
        return nullptr;
    }
    QByteArray bytes;
    int cause = 0;
    std::unique_ptr<QSettings> settings;
    if (readWhole(file, &bytes, &cause))
        settings = settingsOf(bytes, &cause);
    if (!settings)
        noteUnread(path, cause);
    return settings;
}

bool SettingsFile::write(const QString &path, const std::function<void(QSettings &)> &fill)
{
    noteFailure(path, 0);
    if (!withheld(path).isEmpty())
        return false;
    QLockFile lock(lockName(path));
    int cause = 0;
    if (!takeLock(path, &lock, &cause)) {
        noteFailure(path, cause);
        return false;
    }
    JudgedFile file(path, JudgedFile::Links::Follow);
    QByteArray bytes;
    switch (stanceOf(file.kind())) {
    case Stance::Nothing:
        break;
    case Stance::Plain:
        // A read that fails here is one like any other: the file is never
        // written over in this run.
        if (!readWhole(file, &bytes, &cause)) {
            noteUnread(path, cause);
            return false;
        }
        break;
    case Stance::Refused:
        return false;
    case Stance::Unread:
        noteUnread(path, file.error());
        return false;
    }
    const auto original = settingsOf(bytes, &cause);
    // The mode the operator gave the file; a new one is its owner's alone.
    const mode_t mode
        = file.kind() == JudgedFile::Kind::Plain ? file.status().st_mode & 07777 : 0600;
    if (!original || !replace(path, writtenName(path), bytes, *original, mode, fill, &cause)) {
        noteFailure(path, cause);
        return false;
    }
    return true;
}

QString SettingsFile::withheld(const QString &path, Others others)
{
    if (guard) {
        const QString why = guard(path);
        if (!why.isEmpty())
            return why;
    }
    int cause = 0;
    if (wasUnread(path, &cause) && others == Others::Saved)
        return tr("%1 could not be read (%2), so the console writes it no more. Make it a "
                  "readable file and start the console again.")
            .arg(QDir::toNativeSeparators(path), causeText(cause));
    if (wasUnread(path, &cause))
        return tr("%1 could not be read (%2), so the console does not write it: the settings were "
                  "not saved, and the file is as it was. Make it a readable file and start the "
                  "console again.")
            .arg(QDir::toNativeSeparators(path), causeText(cause));
    return QString();
}

QString SettingsFile::failure(const QString &path, Others others)
{
    int cause = 0;
    {
        QMutexLocker locker(&failureLock);
        cause = failures.value(path);
    }
    const QString file = QDir::toNativeSeparators(path);
    switch (cause) {
    case 0:
        return QString();
    case LockHeld:
        return tr("The settings could not be saved to %1: its lock file %2 is held by another "
                  "program, or was copied from another computer. If no other console runs, "
                  "delete %2, and the console saves its settings again.")
            .arg(file, QDir::toNativeSeparators(lockName(path)));
    case LockNotFile:
        return tr("The settings could not be saved to %1: %2 is no lock file. If no other "
                  "console runs, delete %2, and the console saves its settings again.")
            .arg(file, QDir::toNativeSeparators(refusedName(path)));
    case InTheWay:
        return tr("The settings could not be saved to %1: the directory %2 stands where its new "
                  "file is written. Delete it, and the console saves its settings again.")
            .arg(file, QDir::toNativeSeparators(refusedName(path)));
    default:
        break;
    }
    if (others == Others::Saved)
        return tr("The settings could not be saved to %1: %2.").arg(file, causeText(cause));
    return tr("The settings could not be saved to %1: %2. The file is as it was.")
        .arg(file, causeText(cause));
}

SettingsFile::OneLockWait::OneLockWait()
{
    QMutexLocker locker(&waitLock);
    ++waitHolders;
}

SettingsFile::OneLockWait::~OneLockWait()
{
    QMutexLocker locker(&waitLock);
    if (--waitHolders == 0)
        waitFailed = false;
}

void SettingsFile::setGuard(Guard rule)
{
    guard = std::move(rule);
}

SettingsFile::Found SettingsFile::findGroup(const QString &path, const QString &group)
{
    // A link to nothing holds no group: its target is created anew, as
    // reading and writing take it.
    // A plain file the search could not open or read is noted as read()
    // notes it: the search is the guard of every write, and a group it could
    // not rule out must not be written over by the write that reads the file
    // next. What is no plain file no write touches.
    JudgedFile file(path, JudgedFile::Links::Follow);
    switch (stanceOf(file.kind())) {
    case Stance::Nothing:
        return Found::None;
    case Stance::Plain:
        break;
    case Stance::Refused:
        return Found::Unreadable;
    case Stance::Unread:
        noteUnread(path, file.error());
        return Found::Unreadable;
    }
    QByteArray bytes;
    int cause = 0;
    if (!readWhole(file, &bytes, &cause)) {
        noteUnread(path, cause);
        return Found::Unreadable;
    }
    if (scanLines(bytes, group))
        return Found::Present;
    // What QSettings makes of the same bytes; a file in memory that could
    // not be had is no failed read of config.ini.
    const auto settings = settingsOf(bytes, &cause);
    if (!settings)
        return Found::Unreadable;
    return keysInGroup(*settings, group) ? Found::Present : Found::None;
}
