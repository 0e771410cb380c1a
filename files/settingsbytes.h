#ifndef SETTINGSBYTES_H
#define SETTINGSBYTES_H

#include <QByteArray>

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

    // What bytes hold, as QSettings reads them, read whole at once. Null,
    // with the cause, when it could not be had.
    static std::unique_ptr<QSettings> parse(const QByteArray &bytes, int *cause);
};

#endif // SETTINGSBYTES_H
