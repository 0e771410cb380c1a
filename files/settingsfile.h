#ifndef SETTINGSFILE_H
#define SETTINGSFILE_H

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>

class QSettings;

// config.ini as every part of the console opens, reads and writes it: one
// opening (JudgedFile), every read checked, QSettings parsing the bytes
// read, and a write that never leaves the file cut. It knows no group of its
// own; a rule of another part that forbids a write is a guard installed at
// start.
class SettingsFile
{
    Q_DECLARE_TR_FUNCTIONS(SettingsFile)

public:
    // config.ini at path as QSettings reads and writes it: UTF-8, as a text
    // editor writes it, characters beyond U+FFFF too (IniCodec). Without a
    // codec QSettings wrote every character beyond ASCII as an escape
    // ("\x4e2d"), which reads the same through it.
    static std::unique_ptr<QSettings> open(const QString &path);

    // The bytes of config.ini at path: opened once without waiting (a pipe
    // would hold the reader for good), and read whole only when it is a
    // plain file of at most 64 MiB. Unread: it is there but could not be
    // read; it is noted with its cause, and never written over in this run.
    enum class Bytes { Nothing, Read, NotPlain, Unread };
    static Bytes readBytes(const QString &path, QByteArray *bytes);

    // config.ini at path, read as readBytes reads it and parsed by QSettings
    // from those very bytes. Null when there is nothing to read; one that
    // could not be read (no plain file too, or the console's own means of
    // parsing it failed) is noted, and never written over. For reading only;
    // it holds a descriptor while it lives.
    static std::unique_ptr<QSettings> read(const QString &path);

    // QSettings' reading of bytes read from config.ini at path. Null where
    // the console's own means of parsing fail, which is noted as read()
    // notes it, or where the copy meets the file-size limit.
    static std::unique_ptr<QSettings> parse(const QString &path, const QByteArray &bytes);

    // Every write of config.ini, under the locks of SettingsLock. The file
    // is read as read() reads it, and fill sets what is to be written. A new
    // file beside the file written (config.ini, or where its links lead once
    // the locks are held) takes it all. Read back whole, synced and given
    // the old file's mode, group and owner (ReplaceRights; a new one is this
    // user's alone), it replaces the file in one rename(). False, with
    // nothing written: while the write is withheld, where no plain file
    // stands, when a read fails, when the lock cannot be had, when this user
    // may not replace the file, and when the new file could not be written
    // whole (failure tells why).
    static bool write(const QString &path, const std::function<void(QSettings &)> &fill);

    // What this close has done to the file before: a text for a failure
    // after other groups were saved does not say the file is as it was.
    enum class ThisClose { SavedNothing, SavedOtherGroups };

    // Why the last write of path was not done, for the operator, with its
    // cause and what the operator can do; empty when it was done, and when
    // no cause is told (withheld, no plain file at path).
    static QString failure(const QString &path, ThisClose close = ThisClose::SavedNothing);

    // Why the console must not write config.ini at path, for the operator;
    // empty while it may. Asks the guard, then whether this run could not
    // read the file: the windows then hold their defaults. A failure of the
    // console's own means of reading is told as what failed, not as the
    // file's.
    static QString withheld(const QString &path, ThisClose close = ThisClose::SavedNothing);

    // What of the console's own failed when config.ini at path was not read
    // ("making its copy in memory (memfd_create)"), with the error, for the
    // operator; empty when it was read, or when the fault was the file's.
    static QString ownMeansFailure(const QString &path);

    // A rule of another part: the text of why path must not be written now,
    // empty while it may. One at a time; a later one takes its place. It
    // serves no events: a close asks it for its prompt while it is noting.
    using Guard = std::function<QString(const QString &path)>;
    static void setGuard(Guard guard);
};

#endif // SETTINGSFILE_H
