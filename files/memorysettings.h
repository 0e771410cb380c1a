#ifndef MEMORYSETTINGS_H
#define MEMORYSETTINGS_H

#include <QByteArray>
#include <QSettings>

#include <memory>

// What QSettings reads from bytes already read and checked, through a copy
// in a file of memory (memfd_create) that it opens by /proc/self/fd: it
// reads only by name, and takes a failed read for the end of a file. No
// temporary folder and no room on any disk is needed. For reading only: a
// write would go through QSaveFile, which follows the link out of /proc.
class MemorySettings : public QSettings
{
public:
    // The call of the console's own that failed, and its errno.
    struct Failure
    {
        const char *call = nullptr;
        int error = 0;
    };

    // Null, with what failed, when the copy could not be made or read.
    static std::unique_ptr<QSettings> parse(const QByteArray &bytes, Failure *failed);

    ~MemorySettings() override;

private:
    MemorySettings(const QString &name, int fd);
    const int fd;
};

// Writes all of bytes to fd, every write() checked; false, with errno, when
// the kernel took fewer (EIO for a write that took none without a cause).
bool writeAll(int fd, const QByteArray &bytes);

// Gives the file open at fd a modification time no file given one had, long
// past. QSettings knows a file it has read by its name, size and time, and
// takes one of the same three for it: so it reads this one anew. False,
// with errno, when it could not.
bool giveUnseenTime(int fd);

#endif // MEMORYSETTINGS_H
