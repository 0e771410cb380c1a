#include "files/settingsfile.h"

#include "files/inicodec.h"
#include "files/inikeys.h"
#include "files/judgedfile.h"
#include "files/readback.h"
#include "files/replacerights.h"
#include "files/savefileleftovers.h"
#include "files/settingsbytes.h"
#include "files/settingscause.h"
#include "files/settingslock.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSettings>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file this run found there and could not read, with the cause: its
// windows hold their defaults, which must not be written over what the
// operator wrote. means is what of the console's own failed where the cause
// is SettingsCause::OwnMeans.
struct Unread
{
    int cause;
    SettingsBytes::Failure means;
};

// Why the last write of a file was not done: 0 while it was, or when no
// cause is told. For a lock refused, or for what stands where the new file
// is written, the name in the way, with the errno of a file there that could
// not be deleted.
struct WriteFailure
{
    int cause = 0;
    QString nameInTheWay;
    int nameError = 0;
};

// What this run knows of each config.ini, by its path.
struct PathRecord
{
    std::optional<Unread> unread; // the first cause noted stays
    WriteFailure lastWrite;
};
QMutex recordsLock;
QHash<QString, PathRecord> records;

PathRecord recordOf(const QString &path)
{
    QMutexLocker locker(&recordsLock);
    return records.value(path);
}

void noteUnread(const QString &path, int cause, SettingsBytes::Failure means = {})
{
    QMutexLocker locker(&recordsLock);
    PathRecord &record = records[path];
    if (!record.unread)
        record.unread = Unread { cause, means };
}

// A failed opening or read of the file, with its errno or cause; a want of
// descriptors or memory is noted as the console's own means that failed.
void noteUnreadFile(const QString &path, int cause)
{
    if (SettingsBytes::wantOfDescriptors(cause))
        noteUnread(path, SettingsCause::OwnMeans, { SettingsBytes::Means::Descriptor, cause });
    else
        noteUnread(path, cause);
}

void forgetLastWrite(const QString &path)
{
    QMutexLocker locker(&recordsLock);
    records[path].lastWrite = WriteFailure();
}

void noteWriteFailure(const QString &path, int cause)
{
    QMutexLocker locker(&recordsLock);
    records[path].lastWrite.cause = cause;
}

void noteNameInTheWay(const QString &path, const QString &name, int error = 0)
{
    QMutexLocker locker(&recordsLock);
    WriteFailure &failure = records[path].lastWrite;
    failure.nameInTheWay = name;
    failure.nameError = error;
}

// What of the console's own failed when path was not read, and its error,
// for the operator; false when it was read, or when the fault was the file's.
bool ownMeansFailed(const QString &path, QString *failed, QString *error)
{
    const std::optional<Unread> unread = recordOf(path).unread;
    if (!unread || unread->cause != SettingsCause::OwnMeans)
        return false;
    *failed = SettingsBytes::meansText(unread->means.means);
    *error = SettingsCause::errorText(unread->means.error);
    return true;
}

SettingsFile::Guard guard;

// How a reader or a writer of config.ini treats what stands at its name.
enum class Treatment {
    CreatedByWrite, // nothing of the operator's to keep: the write creates it
    ReadAndWrite, // a plain file, read and written
    LeftAlone, // neither read nor written
    OpeningFailed, // there, but it could not be opened: noted, never written over
};

Treatment treatmentOf(JudgedFile::Kind kind)
{
    switch (kind) {
    case JudgedFile::Kind::Missing:
    case JudgedFile::Kind::Dangling: // its target is created
        return Treatment::CreatedByWrite;
    case JudgedFile::Kind::Plain:
        return Treatment::ReadAndWrite;
    case JudgedFile::Kind::Link:
    case JudgedFile::Kind::Other: // a pipe or a device would hold the console for good
        return Treatment::LeftAlone;
    case JudgedFile::Kind::Unreadable:
        break;
    }
    return Treatment::OpeningFailed;
}

// The bytes of the file opened, read as treatmentOf says; a read that fails
// is noted, and the file never written over in this run.
SettingsFile::Bytes readJudged(JudgedFile &file, const QString &path, QByteArray *bytes)
{
    bytes->clear();
    switch (treatmentOf(file.kind())) {
    case Treatment::CreatedByWrite:
        return SettingsFile::Bytes::Nothing;
    case Treatment::ReadAndWrite:
        break;
    case Treatment::LeftAlone:
        return SettingsFile::Bytes::NotPlain;
    case Treatment::OpeningFailed:
        noteUnreadFile(path, file.error());
        return SettingsFile::Bytes::Unread;
    }
    int cause = 0;
    if (!SettingsBytes::readWhole(file, bytes, &cause)) {
        noteUnreadFile(path, cause);
        return SettingsFile::Bytes::Unread;
    }
    return SettingsFile::Bytes::Read;
}

// --- Writing --------------------------------------------------------------------------

// The folder at name as the kernel reaches it, links and ".." resolved;
// name itself when it cannot be (nothing there yet).
QString resolvedFolder(const QString &name)
{
    char *resolved = ::realpath(QFile::encodeName(name).constData(), nullptr);
    if (!resolved)
        return name;
    const QString folder = QFile::decodeName(resolved);
    ::free(resolved);
    return folder;
}

// The file a write of path replaces: path, or where its symbolic links lead,
// also a link to nothing, whose target is created. The links themselves stay.
// A relative target is taken from the link's folder as the kernel reaches
// it: QFileInfo drops a ".." with the name before it, which is another
// folder where that name is a link.
QString writtenName(const QString &path)
{
    QString name = path;
    // As many links as the kernel follows (ELOOP).
    for (int hop = 0; hop < 40; ++hop) {
        char target[PATH_MAX];
        const ssize_t size = ::readlink(QFile::encodeName(name).constData(), target, sizeof target);
        if (size <= 0 || size == ssize_t(sizeof target))
            return name; // no link
        QString next = QFile::decodeName(QByteArray(target, int(size)));
        if (!next.startsWith(QLatin1Char('/')))
            next.prepend(name.left(name.lastIndexOf(QLatin1Char('/')) + 1));
        const int slash = next.lastIndexOf(QLatin1Char('/'));
        name = slash < 0 ? next : resolvedFolder(next.left(slash)) + next.mid(slash);
    }
    return name;
}

// Deletes what stands at name, whatever it is but a directory; false, with
// the cause, when it could not: SettingsCause::DirectoryInTheWay,
// SettingsCause::Undeletable for a file that stays (an immutable one), each
// noted as the name in path's way; the errno when nothing is there.
bool removeName(const QString &path, const QString &name, int *cause)
{
    const QByteArray file = QFile::encodeName(name);
    if (::unlink(file.constData()) == 0 || errno == ENOENT)
        return true;
    *cause = errno;
    struct stat info;
    if (*cause == EISDIR) {
        *cause = SettingsCause::DirectoryInTheWay;
        noteNameInTheWay(path, name);
    } else if (::lstat(file.constData(), &info) == 0) {
        noteNameInTheWay(path, name, *cause);
        *cause = SettingsCause::Undeletable;
    }
    return false;
}

// Creates the file at name with bytes, every write() checked: only its
// owner may read and write it, from its first moment. Its time is one that
// no file QSettings read had: the new file of an earlier write had this
// name, and on a filesystem of coarse times it may have had this size and
// time too.
bool writeWhole(const QString &name, const QByteArray &bytes, int *cause)
{
    const int fd = ::open(QFile::encodeName(name).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        *cause = errno;
        return false;
    }
    bool written = SettingsBytes::writeAll(fd, bytes, cause);
    if (written && !SettingsBytes::giveUnseenTime(fd)) {
        *cause = errno;
        written = false;
    }
    ::close(fd);
    return written;
}

// The whole of the new file that file opened, which follows no link. False,
// with the cause, when it is no plain file or a read failed.
bool readNewFile(JudgedFile &file, QByteArray *bytes, int *cause)
{
    if (file.kind() != JudgedFile::Kind::Plain) {
        *cause
            = file.kind() == JudgedFile::Kind::Unreadable ? file.error() : SettingsCause::NotPlain;
        return false;
    }
    return SettingsBytes::readWhole(file, bytes, cause);
}

// Mends, in the file at name, the keys and headers QSettings wrote there
// from written in a form it cannot read back (IniKeys). False, with the
// cause, when the file could not be read or written again; a file written
// short is found by the read-back.
bool mendKeys(const QString &name, const QSettings &written, int *cause)
{
    JudgedFile file(name, JudgedFile::Links::Refuse);
    QByteArray bytes;
    if (!readNewFile(file, &bytes, cause))
        return false;
    const QByteArray mended = IniKeys::mended(bytes, written.childGroups());
    if (mended == bytes)
        return true;
    const int fd
        = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *cause = errno;
        return false;
    }
    const bool whole = SettingsBytes::writeAll(fd, mended, cause);
    ::close(fd);
    return whole;
}

// Reads the file at name back, every read() checked, and when it holds
// exactly what written holds, syncs it to the disk and gives it ownership.
// False, with the cause, when it does not or a step failed; failed tells
// what where the console's own means of reading failed.
bool readBackSyncAndSetOwnership(const QString &name, const QSettings &written,
                                 const ReplaceRights::Ownership &ownership, int *cause,
                                 SettingsBytes::Failure *failed)
{
    JudgedFile back(name, JudgedFile::Links::Refuse);
    QByteArray bytes;
    if (!readNewFile(back, &bytes, cause))
        return false;
    const auto read = SettingsBytes::parse(bytes, failed);
    if (!read) {
        *cause = failed->cause();
        return false;
    }
    // A file cut short may still read, with a line of no '=' at its end.
    if (read->status() != QSettings::NoError || !ReadBack::sameKeys(written, *read)) {
        *cause = ReadBack::mismatch(name, bytes, written, *read);
        return false;
    }
    // The time of the write, which QSettings gives it only when it had a
    // change to write.
    const struct timespec now[2] = { { 0, UTIME_OMIT }, { 0, UTIME_NOW } };
    if (::futimens(back.descriptor(), now) != 0 || ::fdatasync(back.descriptor()) != 0
        || !ReplaceRights::setOwnership(back.descriptor(), ownership)) {
        *cause = errno;
        return false;
    }
    return true;
}

// QSettings renames over its target even after a failed write, so it is given
// <target>.writing, a new file of bytes, which replaces target in one rename()
// only once it reads back whole. False, with the cause, when it did not.
bool replace(const QString &path, const QString &target, const QByteArray &bytes,
             const QSettings &original, const ReplaceRights::Ownership &ownership,
             const std::function<void(QSettings &)> &fill, int *cause,
             SettingsBytes::Failure *failed)
{
    const QString writing = target + QStringLiteral(".writing");
    // Whatever a console that stopped half-way left at either name, and
    // QSettings' lock of the new file: no other console writes them while
    // this one holds the lock of the file written.
    if (!removeName(path, writing, cause)
        || !removeName(path, writing + QStringLiteral(".lock"), cause))
        return false;
    SaveFileLeftovers::remove(writing);
    bool whole = writeWhole(writing, bytes, cause);
    if (whole) {
        const auto written = SettingsFile::open(writing);
        if (!ReadBack::sameKeys(original, *written)) {
            *cause = EIO; // QSettings did not read the new file whole
            whole = false;
        } else {
            fill(*written);
            written->sync();
            whole = mendKeys(writing, *written, cause)
                && readBackSyncAndSetOwnership(writing, *written, ownership, cause, failed);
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

// What a write under the locks of one file came to.
enum class Outcome { Written, Failed, LinkMoved };

// The write of path, replacing target, the file path leads to as the write
// begins: read, checked and replaced under the locks of both. LinkMoved,
// with nothing done, when path leads elsewhere once the locks are held.
Outcome writeUnderLocks(const QString &path, const QString &target,
                        const std::function<void(QSettings &)> &fill)
{
    // The file written, and the new file beside it, are guarded by the lock
    // beside that file as well: consoles may reach it through other links.
    SettingsLock lock(path, target);
    int cause = 0;
    if (!lock.take(&cause)) {
        noteNameInTheWay(path, lock.refusedName());
        noteWriteFailure(path, cause);
        return Outcome::Failed;
    }
    JudgedFile file(path, JudgedFile::Links::Follow);
    // config.ini may have been linked to another file while the locks were
    // awaited: written here, that file's settings would replace these.
    if (file.kind() == JudgedFile::Kind::Plain ? !file.namedBy(target)
                                               : writtenName(path) != target)
        return Outcome::LinkMoved;
    QByteArray bytes;
    // A read that fails here is one like any other.
    const SettingsFile::Bytes read = readJudged(file, path, &bytes);
    if (read != SettingsFile::Bytes::Nothing && read != SettingsFile::Bytes::Read)
        return Outcome::Failed;
    if (file.kind() == JudgedFile::Kind::Plain
        && !ReplaceRights::mayReplace(target, file.status(), &cause)) {
        noteWriteFailure(path, cause);
        return Outcome::Failed;
    }
    SettingsBytes::Failure failed = {};
    const auto original = SettingsBytes::parse(bytes, &failed);
    // The mode, owner and group the operator gave the file; a new one is
    // this user's alone.
    const auto ownership = file.kind() == JudgedFile::Kind::Plain
        ? ReplaceRights::ownershipOf(file.status())
        : ReplaceRights::Ownership { 0600, uid_t(-1), gid_t(-1) };
    if (!original)
        cause = failed.cause();
    else if (replace(path, target, bytes, *original, ownership, fill, &cause, &failed))
        return Outcome::Written;
    // The console's own means of reading failed, not the file: it is not
    // written over in this run, as a file that could not be read.
    if (cause == SettingsCause::OwnMeans)
        noteUnread(path, cause, failed);
    else
        noteWriteFailure(path, cause);
    return Outcome::Failed;
}

} // namespace

std::unique_ptr<QSettings> SettingsFile::open(const QString &path)
{
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    settings->setIniCodec(IniCodec::instance());
    return settings;
}

SettingsFile::Bytes SettingsFile::readBytes(const QString &path, QByteArray *bytes)
{
    JudgedFile file(path, JudgedFile::Links::Follow);
    return readJudged(file, path, bytes);
}

std::unique_ptr<QSettings> SettingsFile::read(const QString &path)
{
    QByteArray bytes;
    switch (readBytes(path, &bytes)) {
    case Bytes::Nothing:
    case Bytes::Unread:
        return nullptr;
    case Bytes::NotPlain:
        // The windows hold their defaults.
        noteUnread(path, SettingsCause::NotPlain);
        return nullptr;
    case Bytes::Read:
        break;
    }
    SettingsBytes::Failure failed = {};
    auto settings = SettingsBytes::parse(bytes, &failed);
    // The windows hold their defaults, whatever failed.
    if (!settings)
        noteUnread(path, SettingsCause::OwnMeans, failed);
    return settings;
}

std::unique_ptr<QSettings> SettingsFile::parse(const QString &path, const QByteArray &bytes)
{
    SettingsBytes::Failure failed = {};
    auto settings = SettingsBytes::parse(bytes, &failed);
    if (!settings && failed.cause() == SettingsCause::OwnMeans)
        noteUnread(path, SettingsCause::OwnMeans, failed);
    return settings;
}

bool SettingsFile::write(const QString &path, const std::function<void(QSettings &)> &fill)
{
    forgetLastWrite(path);
    if (!withheld(path).isEmpty())
        return false;
    // The write goes where config.ini leads once the locks are held; after
    // a few moves of its link within one write, it is given up.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Outcome outcome = writeUnderLocks(path, writtenName(path), fill);
        if (outcome != Outcome::LinkMoved)
            return outcome == Outcome::Written;
    }
    noteWriteFailure(path, EAGAIN);
    return false;
}

QString SettingsFile::ownMeansFailure(const QString &path)
{
    QString failed;
    QString error;
    if (!ownMeansFailed(path, &failed, &error))
        return QString();
    return tr("%1 failed (%2)").arg(failed, error);
}

QString SettingsFile::withheld(const QString &path, ThisClose close)
{
    if (guard) {
        const QString why = guard(path);
        if (!why.isEmpty())
            return why;
    }
    QString failed;
    QString error;
    if (ownMeansFailed(path, &failed, &error)) {
        if (close == ThisClose::SavedOtherGroups)
            return tr("%1 was not read: %2 failed (%3). That is no fault of the file, but the "
                      "console writes it no more in this run.")
                .arg(QDir::toNativeSeparators(path), failed, error);
        return tr("%1 was not read: %2 failed (%3). That is no fault of the file, but the console "
                  "does not write it in this run: the settings were not saved, and the file is as "
                  "it was.")
            .arg(QDir::toNativeSeparators(path), failed, error);
    }
    const std::optional<Unread> unread = recordOf(path).unread;
    if (unread && close == ThisClose::SavedOtherGroups)
        return tr("%1 could not be read (%2), so the console writes it no more. Make it a "
                  "readable file and start the console again.")
            .arg(QDir::toNativeSeparators(path), SettingsCause::text(unread->cause));
    if (unread)
        return tr("%1 could not be read (%2), so the console does not write it: the settings were "
                  "not saved, and the file is as it was. Make it a readable file and start the "
                  "console again.")
            .arg(QDir::toNativeSeparators(path), SettingsCause::text(unread->cause));
    return QString();
}

QString SettingsFile::failure(const QString &path, ThisClose close)
{
    const WriteFailure last = recordOf(path).lastWrite;
    const QString file = QDir::toNativeSeparators(path);
    const QString inTheWay = QDir::toNativeSeparators(last.nameInTheWay);
    switch (last.cause) {
    case 0:
        return QString();
    case SettingsCause::LockHeld:
        return tr("The settings could not be saved to %1: its lock file %2 is held by another "
                  "program, or was copied from another computer. If no other console runs, "
                  "delete %2, and the console saves its settings again.")
            .arg(file, inTheWay);
    case SettingsCause::LockEmpty:
        return tr("The settings could not be saved to %1: its lock file %2 is empty. Another "
                  "program may be writing it, or a program that stopped while it took the lock "
                  "left it empty. If no other console runs, delete %2, and the console saves "
                  "its settings again.")
            .arg(file, inTheWay);
    case SettingsCause::LockNotFile:
        return tr("The settings could not be saved to %1: %2 is no lock file. If no other "
                  "console runs, delete %2, and the console saves its settings again.")
            .arg(file, inTheWay);
    case SettingsCause::Undeletable:
        return tr("The settings could not be saved to %1: %2 stands where its new file is "
                  "written, and the console cannot delete it (%3). Delete it, and the console "
                  "saves its settings again.")
            .arg(file, inTheWay, SettingsCause::text(last.nameError));
    case SettingsCause::DirectoryInTheWay:
        return tr("The settings could not be saved to %1: the directory %2 stands where its new "
                  "file is written. Delete it, and the console saves its settings again.")
            .arg(file, inTheWay);
    default:
        break;
    }
    if (close == ThisClose::SavedOtherGroups)
        return tr("The settings could not be saved to %1: %2.")
            .arg(file, SettingsCause::text(last.cause));
    return tr("The settings could not be saved to %1: %2. The file is as it was.")
        .arg(file, SettingsCause::text(last.cause));
}

void SettingsFile::setGuard(Guard rule)
{
    guard = std::move(rule);
}
