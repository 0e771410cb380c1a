/*
 * Opens path once and judges what is there: from errno and an lstat() that does not follow links
 * when the open fails, or from fstat() of the descriptor when it succeeds. Only a plain file keeps
 * its descriptor, which the destructor closes and read() reads from.
 */
#include "files/judgedfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

JudgedFile::JudgedFile(const QString &path, Links links)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW: a link fails to open (ELOOP), also one to nothing.
    const int flags
        = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    int opened;
    do
        opened = ::open(name.constData(), flags);
    while (opened < 0 && errno == EINTR);
    // The open failed, so lstat() looks at the name itself to tell nothing, a link and another
    // kind apart.
    if (opened < 0) {
        const int error = errno;
        struct stat entry;
        const bool there = ::lstat(name.constData(), &entry) == 0;
        // Under Refuse any link that failed to open is a Link; under Follow, ENOENT at a link
        // means its target is absent.
        if (!there && error == ENOENT)
            judged = Kind::Missing;
        else if (there && S_ISLNK(entry.st_mode))
            judged = links == Links::Refuse ? Kind::Link
                                            : (error == ENOENT ? Kind::Dangling : Kind::Unreadable);
        else if (there && !S_ISREG(entry.st_mode))
            judged = Kind::Other; // a socket (ENXIO), a device without its driver
        else
            judged = Kind::Unreadable;
        failure = error;
        return;
    }
    if (::fstat(opened, &info) != 0) {
        failure = errno;
        ::close(opened);
        judged = Kind::Unreadable;
        return;
    }
    // A directory, pipe or device may open, but is closed again unread.
    if (!S_ISREG(info.st_mode)) {
        ::close(opened);
        judged = Kind::Other;
        return;
    }
    fd = opened;
    judged = Kind::Plain;
}

JudgedFile::~JudgedFile()
{
    if (fd >= 0)
        ::close(fd);
}

qint64 JudgedFile::read(QByteArray *block, qint64 most)
{
    if (fd < 0)
        return -1;
    // Sized to most for the read, then cut to what came; empty on failure and at the end.
    block->resize(int(most));
    ssize_t got;
    do
        got = ::read(fd, block->data(), size_t(most));
    while (got < 0 && errno == EINTR);
    if (got < 0)
        failure = errno;
    block->resize(got > 0 ? int(got) : 0);
    return qint64(got);
}
