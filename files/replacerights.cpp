#include "files/replacerights.h"

#include "files/settingscause.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Whether a sticky folder keeps this user from replacing the file at
// target: only the file's owner, the folder's and root may, whoever may
// write the file.
bool stickyFolderRefuses(const QString &target, const struct stat &info)
{
    const uid_t user = ::geteuid();
    struct stat folder;
    return user != 0 && info.st_uid != user
        && ::stat(QFile::encodeName(QFileInfo(target).path()).constData(), &folder) == 0
        && (folder.st_mode & S_ISVTX) && folder.st_uid != user;
}

} // namespace

bool ReplaceRights::mayReplace(const QString &target, const struct stat &info, int *cause)
{
    if (stickyFolderRefuses(target, info)) {
        *cause = SettingsCause::OthersFile;
        return false;
    }
    // The kernel's answer for the effective user; only a refused right is
    // a refusal here (a read-only filesystem fails the write itself).
    if (::faccessat(AT_FDCWD, QFile::encodeName(target).constData(), W_OK, AT_EACCESS) == 0
        || errno != EACCES)
        return true;
    *cause = info.st_uid == ::geteuid() ? SettingsCause::ReadOnly : SettingsCause::OthersFile;
    return false;
}

ReplaceRights::Ownership ReplaceRights::ownershipOf(const struct stat &info)
{
    return { mode_t(info.st_mode & 07777), info.st_uid, info.st_gid };
}

bool ReplaceRights::setOwnership(int fd, const Ownership &ownership)
{
    if (::fchown(fd, ownership.owner, ownership.group) != 0)
        ::fchown(fd, uid_t(-1), ownership.group);
    return ::fchmod(fd, ownership.mode) == 0;
}
