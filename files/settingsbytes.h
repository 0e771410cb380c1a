#ifndef SETTINGSBYTES_H
#define SETTINGSBYTES_H

#include <QByteArray>
#include <QString>

#include <memory>

class JudgedFile;
class QSettings;

// The bytes of config.ini: read whole from the file that was judged, written
// whole to a descriptor, and handed to QSettings as they were read.
class SettingsBytes
{
public:
    // The file is read whole into memory: no config.ini of the console's
    // comes near this, and a larger one is no file of settings.
    static const qint64 MaxBytes = 64 * 1024 * 1024;
    static const qint64 BlockBytes = 64 * 1024;

    // The whole of the plain file opened, every read() checked. False, with
    // the cause, when a read failed (QSettings takes a failed read for the
    // end of the file) or the file is over MaxBytes.
    static bool readWhole(JudgedFile &file, QByteArray *bytes, int *cause);

    // Writes all of bytes to fd, every write() checked. False, with the
    // cause, when the kernel took fewer.
    static bool writeAll(int fd, const QByteArray &bytes, int *cause);

    // Gives the file open at fd a modification time no file given one
    // had, long past: QSettings, which knows a file it has read by its name,
    // size and time, reads it anew. False, with errno, when it could not.
    static bool giveUnseenTime(int fd);

    // The console's own means of reading the bytes.
    enum class Means {
        Descriptor, // a descriptor for config.ini itself: none was free
        MemoryFile, // memfd_create, and the time of the file it makes
        SizeLimit, // the process's file-size limit is below the bytes' size
        Copy, // the write of the bytes into that file
        ProcFd, // /proc/self/fd, through which QSettings opens it
        QSettingsRead, // QSettings' read of it
    };
    // One of them that failed, with its errno.
    struct Failure
    {
        Means means;
        int error; // errno

        // The cause it stands for: EFBIG past the file-size limit, a write
        // that fails as one into a file on disk would; SettingsCause::OwnMeans
        // for any other.
        int cause() const;
    };

    // What bytes hold, as QSettings reads them from a copy in a file of
    // memory, read whole at once. Null, with what failed, when one of the
    // console's own means of reading failed.
    static std::unique_ptr<QSettings> parse(const QByteArray &bytes, Failure *failed);

    // Whether error, from opening or reading config.ini, is the process's or
    // the system's want of descriptors or memory: no fault of the file, but
    // a failure of the means Descriptor.
    static bool wantOfDescriptors(int error);

    // The failed means as the operator is told it ("making its copy in
    // memory (memfd_create)"), to go before "failed".
    static QString meansText(Means means);
};

#endif // SETTINGSBYTES_H
