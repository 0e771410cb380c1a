#ifndef JUDGEDFILE_H
#define JUDGEDFILE_H

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// A file beside the program that someone else may have put anything at
// (config.ini, firstrun.txt), opened once and judged by what was opened:
// O_NONBLOCK, so that a pipe is not waited on, and O_NOCTTY, so that a
// terminal put there does not become the console's. Only a plain file stays
// open, to be read from this descriptor.
class JudgedFile
{
public:
    enum class Links {
        Follow, // as QSettings and SQLite follow them
        Refuse, // a link is not followed, whatever it points to
    };
    enum class Kind {
        Missing, // nothing at the name
        Dangling, // a link that points nowhere (Links::Follow)
        Plain, // a plain file, open for reading
        Link, // a symbolic link (Links::Refuse), not followed
        Other, // a directory, a pipe, a device or a socket: never read
        Unreadable, // there, but it could not be opened (no right to, an I/O error)
    };

    JudgedFile(const QString &path, Links links);
    ~JudgedFile();
    JudgedFile(const JudgedFile &) = delete;
    JudgedFile &operator=(const JudgedFile &) = delete;

    Kind kind() const { return judged; }
    // Open only for a plain file; -1 otherwise.
    int descriptor() const { return fd; }
    // What fstat said of the plain file opened.
    const struct stat &status() const { return info; }

    // Reads up to most bytes from where the last read ended; -1 when reading
    // failed, 0 at the end.
    qint64 read(QByteArray *block, qint64 most);

    // The errno of the opening that failed (Unreadable) or of the last read
    // that failed; 0 while none did.
    int error() const { return failure; }

private:
    int fd = -1;
    int failure = 0;
    Kind judged = Kind::Missing;
    struct stat info = {};
};

#endif // JUDGEDFILE_H
