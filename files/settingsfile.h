#ifndef SETTINGSFILE_H
#define SETTINGSFILE_H

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>

class QSettings;

// config.ini as every part of the console opens, reads and writes it: one
// opening (JudgedFile), QSettings reading the very file that was judged,
// one checked write, and the search for a group in every form QSettings
// reads. It knows no group of its own; a rule of another part that forbids
// a write reaches it as a guard installed at start.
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
    // file, by QSettings from that very file, whole. Null when there is
    // nothing to read there; one that is there but could not be read (no
    // plain file, no right to read it, an I/O error) is noted, and from then
    // on the file is never written over (withheld). For reading only: what
    // is set on it is written nowhere. Read it and let it go: QSettings
    // shares what it read among the objects of one name, and a later read
    // may give this object's name to another file.
    static std::unique_ptr<QSettings> read(const QString &path);

    // Writes what settings holds to its file and tells whether the file now
    // holds it. A line QSettings cannot read (one without '=', a group
    // header without ']') leaves it reporting a format error after every
    // later write of that object, one that succeeded as well as one that
    // failed: then the file itself is read again. Called outside any group.
    static bool sync(QSettings &settings);

    // Every write of config.ini goes through here: fill sets on settings
    // (outside any group) what is to be written, then the file is written
    // and checked (sync). Nothing is written, and false returned, while the
    // write is withheld, where a pipe or a device stands at path (QSettings
    // opens the file by name, to read it and then to write it), or when
    // QSettings' lock file cannot be had within LockWait.
    static bool write(const QString &path, const std::function<void(QSettings &)> &fill);

    // Why the console must not write config.ini at path, for the operator;
    // empty while it may. Asks the guard, then whether this run could not
    // read the file: the windows then hold their defaults, not the
    // operator's values.
    static QString withheld(const QString &path);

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
    // groups. Unreadable: the file is there but could not be read (also a
    // link that points nowhere, and anything but a plain file), so such a
    // group cannot be ruled out.
    enum class Found { None, Present, Unreadable };
    static Found findGroup(const QString &path, const QString &group);

    // How long a write waits for QSettings' lock file, in milliseconds:
    // another console holds it for the moment of its own write.
    static const int LockWait = 5000;
};

#endif // SETTINGSFILE_H
