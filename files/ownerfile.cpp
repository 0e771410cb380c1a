#include "files/ownerfile.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

bool createOwnerOnlyFile(const QString &path)
{
    if (QFileInfo::exists(path))
        return true;
    // Created with its mode at once: no moment in which others may open it.
    // A dangling link is followed, as SQLite and QSettings would
    // follow it: its target is created the same way (O_EXCL would refuse
    // the link itself).
    const bool link = QFileInfo(path).isSymLink();
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | (link ? 0 : O_EXCL) | O_CLOEXEC, 0600);
    if (fd < 0)
        return QFileInfo::exists(path);
    ::close(fd);
    return true;
}
