#include "files/settingslock.h"

#include "files/closescope.h"
#include "files/settingscause.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// QLockFile waits for a lock with no limit when asked to, reads whatever
// stands there as a lock (a pipe would hold the close for good), and while
// it removes a stale one it holds <lock>.rmlock, a lock of the same kind: a
// stale one there is removed under <lock>.rmlock.rmlock, and so on, each
// read the same way (a pipe holds it for good; a directory is waited on for
// ever). So only a plain file is taken for any of them, judged before
// QLockFile opens them; QLockFile's own rules tell a stale lock, which it
// removes.

namespace {

// The most a lock file holds: QLockFile writes a few lines (its process,
// program, host, machine and boot), and reads a lock's lines without bound
// at every try, so a file of gigabytes would hold the close for minutes and
// take as much memory.
const qint64 LockBytes = 64 * 1024;

// The first name of the chain of path's lock where anything but a plain file
// of at most LockBytes stands; empty when there is none. Every name is
// looked at, also past one with nothing at it, which another console may
// create meanwhile; the walk ends where the kernel refuses the name as too
// long.
QString refusedLockName(const QString &path)
{
    for (QString name = SettingsLock::name(path);; name += QStringLiteral(".rmlock")) {
        struct stat info;
        if (::lstat(QFile::encodeName(name).constData(), &info) != 0) {
            if (errno == ENAMETOOLONG)
                return QString();
        } else if (!S_ISREG(info.st_mode) || info.st_size > LockBytes) {
            return name;
        }
    }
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

// Whether the lock at name is an empty plain file: QLockFile creates it,
// then writes it, and takes an empty one for stale only at 30 s old.
bool emptyLock(const QString &name)
{
    struct stat info;
    return ::lstat(QFile::encodeName(name).constData(), &info) == 0 && S_ISREG(info.st_mode)
        && info.st_size == 0;
}

// Whether a wait for a lock has failed in the close in progress, so that
// its other writes do not wait again.
CloseScope::Kept<bool> waitFailed;

} // namespace

QString SettingsLock::name(const QString &path)
{
    return path + QStringLiteral(".lock");
}

SettingsLock::SettingsLock(const QString &path, const QString &target)
    : path(path)
    , target(target)
    , pathLock(name(path))
{
    if (target != path)
        targetLock = std::make_unique<QLockFile>(name(target));
}

bool SettingsLock::take(int *cause)
{
    return takeOne(path, &pathLock, cause)
        && (!targetLock || takeOne(target, targetLock.get(), cause));
}

bool SettingsLock::takeOne(const QString &file, QLockFile *lock, int *cause)
{
    refused = refusedLockName(file);
    if (!refused.isEmpty()) {
        *cause = SettingsCause::LockNotFile;
        return false;
    }
    refused = name(file);
    // After a failed wait, tried once without waiting.
    const int wait = waitFailed.with([](bool &failed) { return failed; }) ? 0 : WaitMs;
    if (lock->tryLock(wait)) {
        refused.clear();
        return true;
    }
    if (lock->error() != QLockFile::LockFailedError) {
        *cause = lockCause(refused);
        return false;
    }
    *cause = emptyLock(refused) ? SettingsCause::LockEmpty : SettingsCause::LockHeld;
    waitFailed.with([](bool &failed) { failed = true; });
    return false;
}
