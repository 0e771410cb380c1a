#ifndef FIRSTRUNFILE_H
#define FIRSTRUNFILE_H

#include "files/judgedfile.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// The first passwords of the three accounts, from firstrun.txt beside
// database.db. The operator writes the file and the console only reads it
// and, once the accounts exist, deletes it; never through QSettings, which
// would read a secret by its INI rules.
//
// UTF-8 (a leading byte-order mark dropped) with LF or CRLF line ends.
// Empty lines, lines of blanks and lines starting with '#' are skipped;
// every other line is Mode0Password=, Mode1Password= or Mode2Password= and
// the password: the rest of the line exactly as written. A key left out
// keeps its default.
class FirstRunFile
{
    Q_DECLARE_TR_FUNCTIONS(FirstRunFile)

public:
    // Why a file cannot be used; each is told with the file and, from
    // NotUtf8 on, the line.
    enum class Fault {
        None,
        Unreadable, // no plain file, or reading it failed
        Link, // a symbolic link, never followed
        HardLink, // a plain file with another name as well
        TooLarge, // over MaxBytes
        CrAlone, // the lines end in CR alone (an old Mac's), so the file is one line to LF
        NotUtf8,
        NoEquals, // a line without '='
        UnknownKey, // none of the three keys, or one of them in another case
        Repeated, // a key given a second time
        Empty, // "Mode0Password=" with nothing after it
        EdgeSpace, // the password starts or ends with white space
        ControlCharacter, // nobody could type it in the password field
        Untypable, // a format character, a line or paragraph separator, a non-character or an
                   // unassigned code point: nor could anybody type one of these
        TooLong, // longer than the password field takes
        Shared, // another role's password, also the default of a role left out
    };

    struct Reading
    {
        bool present = false; // there is a firstrun.txt
        QStringList passwords; // by mode: the file's, or the default where it names none
        QList<bool> named; // by mode: whether the file names its password
        Fault fault = Fault::None;
        int line = 0; // where the fault is, from 1; 0 for the whole file
        JudgedFile::Kind kind = JudgedFile::Kind::Missing; // what stood at the name
        // The plain file that was read, by device and inode; false for
        // anything else (also a file with another name as well).
        bool regular = false;
        quint64 device = 0;
        quint64 inode = 0;
    };

    // A larger file is no list of three passwords.
    static const int MaxBytes = 64 * 1024;

    // firstrun.txt in the folder of database.db.
    static QString path();

    // What path() holds; the defaults ("6482", "60918" and "790862" by
    // mode), and present false, when there is no such file. The folder may
    // be one others can write to: the name is opened once (JudgedFile), a
    // link not followed and a pipe not waited on, and only a plain file with
    // no other name is read.
    static Reading read();

    // The rules above over the bytes of a file.
    static Reading parse(QByteArray bytes);

    // Deletes path() if it is still the plain file reading read (the same
    // device and inode). Gone: deleted, or no longer there. Left: it could
    // not be deleted, or was never read. Replaced: another file is there
    // now, which was not read, and is left as it is.
    enum class Removal { Gone, Left, Replaced };
    static Removal remove(const Reading &reading);

    // The fault of a reading for the operator, in the interface language:
    // the file, the line and the cause. Never a password.
    static QString faultText(const Reading &reading);
};

#endif // FIRSTRUNFILE_H
