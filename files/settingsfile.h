#ifndef SETTINGSFILE_H
#define SETTINGSFILE_H

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>

class QSettings;

// config.ini as every part of the console reads and writes it.
class SettingsFile
{
    Q_DECLARE_TR_FUNCTIONS(SettingsFile)

public:
    // How long a write waits, once a close, for another console's lock.
    static const int LockWaitMs = 5000;

    // QSettings of path in UTF-8 as an editor writes it, characters beyond
    // U+FFFF too (IniCodec); earlier versions' escapes read the same.
    static std::unique_ptr<QSettings> open(const QString &path);

    // config.ini at path, opened once without waiting (JudgedFile), read
    // whole and parsed by QSettings from those bytes (from the file itself
    // where the file-size limit is below its size). Null when nothing is
    // there; one that could not be read is noted, never to be written over
    // in this run. For reading only: a value set in what it returns could
    // reach the file itself, past every check of write().
    static std::unique_ptr<QSettings> read(const QString &path);

    // Every write of config.ini, under config.ini.lock from the read to the
    // rename: the file, read as read() reads it, is copied beside the file
    // path leads to, and QSettings writes there what fill sets. Read back,
    // synced and given the old file's mode, group and owner (a new one is
    // this user's alone), it replaces the file in one rename(). False, with
    // nothing written, when a read failed now or before, where no plain file
    // stands, when the lock cannot be had, when this user may not replace
    // the file, and when the new file does not read back as written.
    static bool write(const QString &path, const std::function<void(QSettings &)> &fill);

    // A text for a failure after other groups were saved does not say that
    // the file is as it was.
    enum class ThisClose { SavedNothing, SavedOtherGroups };

    // Why the last write of path was not done, for the operator; empty when
    // it was done, or when it was withheld.
    static QString failure(const QString &path, ThisClose close = ThisClose::SavedNothing);

    // Why the console does not write path in this run, for the operator: it
    // could not be read, so the windows hold their defaults.
    static QString withheld(const QString &path, ThisClose close = ThisClose::SavedNothing);

    // The same, for the operator at the start, before anything is set: empty
    // when path was read, or when nothing stood there.
    static QString unread(const QString &path);
};

#endif // SETTINGSFILE_H
