#ifndef SETTINGSFILE_H
#define SETTINGSFILE_H

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>

class QSettings;

// config.ini as every part of the console reads and writes it: opened once
// (JudgedFile), every read checked, QSettings parsing the bytes read
// (MemorySettings), and a write that never leaves the file cut.
class SettingsFile
{
    Q_DECLARE_TR_FUNCTIONS(SettingsFile)

public:
    // How long a write waits for config.ini.lock, in milliseconds: another
    // console holds it for the moment of its own write. Once a close.
    static const int LockWaitMs = 5000;

    // config.ini at path as QSettings reads and writes it: UTF-8, as a text
    // editor writes it, characters beyond U+FFFF too (IniCodec). Earlier
    // versions wrote every character beyond ASCII as an escape ("\x4e2d"),
    // which reads the same.
    static std::unique_ptr<QSettings> open(const QString &path);

    // config.ini at path, read whole from the plain file opened (a pipe
    // would hold the reader for good) and parsed by QSettings from those
    // very bytes. Null when nothing is there; a file that is there and could
    // not be read is noted with its cause, and never written over in this
    // run. For reading only.
    static std::unique_ptr<QSettings> read(const QString &path);

    // Every write of config.ini, under config.ini.lock from the read to the
    // rename. The file is read as read() reads it, copied to a new file
    // beside the file a link at path leads to, and QSettings writes there
    // what fill sets. Read back, synced and given the old file's mode,
    // group and owner (a new one is this user's alone), it replaces the
    // file in one rename(). False, with nothing written: after a failed
    // read, where no plain file stands, when the lock cannot be had, when
    // this user may not replace the file, and when the new file does not
    // read back as written (failure tells why).
    static bool write(const QString &path, const std::function<void(QSettings &)> &fill);

    // What this close has done to the file before: a text for a failure
    // after other groups were saved does not say the file is as it was.
    enum class ThisClose { SavedNothing, SavedOtherGroups };

    // Why the last write of path was not done, for the operator; empty when
    // it was done, or when it was withheld.
    static QString failure(const QString &path, ThisClose close = ThisClose::SavedNothing);

    // Why the console does not write config.ini at path in this run, for
    // the operator: it could not be read, so the windows hold their
    // defaults. Empty while it may be written.
    static QString withheld(const QString &path, ThisClose close = ThisClose::SavedNothing);

    // The call of the console's own that failed when path was not read,
    // with its error ("memfd_create failed (error 38: ...)"); empty when it
    // was read, or when the fault was the file's.
    static QString ownMeansFailure(const QString &path);
};

#endif // SETTINGSFILE_H
