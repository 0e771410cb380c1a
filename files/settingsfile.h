#ifndef SETTINGSFILE_H
#define SETTINGSFILE_H

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>

class QSettings;

// config.ini as every part of the console opens, reads and writes it: one
// opening (JudgedFile), every read checked and QSettings parsing the bytes
// read, one write that never leaves the file cut, and the search for a
// group in every form QSettings reads. It knows no group of its own; a rule of another part that
// forbids a write reaches it as a guard installed at start.
class SettingsFile
{
    Q_DECLARE_TR_FUNCTIONS(SettingsFile)

public:
    // config.ini at path as QSettings reads and writes it: UTF-8, as a text
    // editor writes the file. Without a codec QSettings wrote every
    // character beyond ASCII as an escape ("\x4e2d"), and those escapes read
    // the same through the codec.
    static std::unique_ptr<QSettings> open(const QString &path);

    // config.ini at path, read: opened once without waiting (a pipe put
    // there would hold the reader for good), read only when it is a plain
    // file, whole, every read() checked, and parsed by QSettings from those
    // very bytes. Null when there is nothing to read there; one that is there
    // but could not be read (no plain file, no right to read it, an I/O
    // error at any read, over 64 MiB) is noted with its cause, and from then
    // on the file is never written over (withheld). For reading only:
    // nothing may be set on it. Read it and let it go: QSettings shares what
    // it read among the objects of one name, and a later read may give this
    // object's name to other bytes.
    static std::unique_ptr<QSettings> read(const QString &path);

    // Every write of config.ini goes through here, under the console's hold
    // of config.ini.lock: the file is read as read() reads it, fill sets on
    // settings (outside any group) what is to be written, and a new file
    // beside the one written (config.ini, or where its symbolic links lead)
    // takes it all; read back and found whole, synced to the disk and given
    // the file's mode (its owner's alone for a new one), it replaces the file
    // in one rename(). Nothing is written, and false returned, while the
    // write is withheld, where anything but a plain file stands at path,
    // when a read fails (noted as read() notes it), when config.ini.lock
    // cannot be had within LockWait (or anything but a plain file of at most
    // 64 KiB stands at it or at a removal lock QLockFile would open,
    // config.ini.lock.rmlock and the .rmlock of each stale one, which
    // QLockFile would wait on for good), and when the new file could not be
    // written whole (failure tells why): the file is then as it was.
    static bool write(const QString &path, const std::function<void(QSettings &)> &fill);

    // Why the last write of path was not done, for the operator, with its
    // cause (the disk is full, another program's lock file, a directory
    // where the new file is written, which it names with what the operator
    // can do); empty when it was done, and when no
    // cause is told (withheld, no plain file at path). Where the same
    // close has saved other groups to the file (Others::Saved), the text
    // does not say that the file is as it was.
    enum class Others { NoneSaved, Saved };
    static QString failure(const QString &path, Others others = Others::NoneSaved);

    // Why the console must not write config.ini at path, for the operator;
    // empty while it may. Asks the guard, then whether this run could not
    // read the file: the windows then hold their defaults, not the
    // operator's values. Others as for failure.
    static QString withheld(const QString &path, Others others = Others::NoneSaved);

    // A rule of another part: the text of why path must not be written now,
    // empty while it may. One at a time; a later one takes its place.
    using Guard = std::function<QString(const QString &path)>;
    static void setGuard(Guard guard);

    // Whether config.ini at path holds the group named group in any case,
    // in any form QSettings reads or a line of the file itself shows: a
    // header line (also one QSettings reads as part of a value, after a line
    // that ends in '\' or opens a '"'), after any number of blanks and with
    // its name written in escapes as QSettings decodes one ("[First%52un]"),
    // a subgroup of it; a key whose first group it is ("group/key" under any
    // header), and a key QSettings reads under any group with it among its
    // groups. None also where nothing is there, a link that points nowhere
    // too. Unreadable: the file is there but could not be read (anything but
    // a plain file, an I/O error at any read), so such a group cannot be
    // ruled out; a plain file that could not be opened or read is noted as
    // read() notes it, and never written over.
    enum class Found { None, Present, Unreadable };
    static Found findGroup(const QString &path, const QString &group);

    // How long a write waits for config.ini.lock, in milliseconds: another
    // console holds it for the moment of its own write.
    static const int LockWait = 5000;

    // While one lives, the writes wait for config.ini.lock until one wait
    // has failed; after it, each tries the lock once without waiting. A
    // close of the console writes for every window it closes, and another
    // program's lock is waited out once, not once for each window.
    class OneLockWait
    {
    public:
        OneLockWait();
        ~OneLockWait();
        OneLockWait(const OneLockWait &) = delete;
        OneLockWait &operator=(const OneLockWait &) = delete;
    };
};

#endif // SETTINGSFILE_H
