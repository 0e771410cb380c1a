#ifndef LEGACYCONVERSION_H
#define LEGACYCONVERSION_H

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

class QSqlError;
struct sqlite3;

// Earlier versions kept the passwords of userinfo in the clear; this turns
// each into an argon2id hash, the account keeping its password and mode. A
// stored password that cannot be kept (see Loss) is dropped, so that no
// account may ever log in with it; a row SQLite cannot write again is
// removed, or its password would stay in the clear.
//
// One walk over the accounts there at its start, row by row, whatever their
// number. With more than maxAccounts nothing is hashed and no account is
// used. The passwords kept in the clear and those of no use go all the
// same.
//
// A row whose u_id is no whole number, or another row's too (a table made
// by hand), is no account: its stored password goes too, whatever it is.
class LegacyConversion
{
public:
    // Why an account lost its stored password.
    enum class Loss {
        Unusable, // empty, a broken hash string, holding a NUL, or no text
        TooLong, // too long to be read, or longer than any password field takes
        Duplicate, // an earlier account's password, in the clear or as a hash
        HashOfClear, // a hash of an earlier account's password kept in the clear
        // The row could not be written again within SQLite's read limit (an
        // update writes the whole row, and a text in it is over the limit):
        // removed.
        Removed,
        // The row could be written neither a hash nor no password, a
        // constraint of the table refusing it (a password that must not be
        // null, a check): removed.
        Refused,
        // Kept in the clear in a database of too many accounts: removed,
        // not hashed.
        Cleared,
    };

    // What kept the walk (or the start around it) from its end: its writes
    // are undone with the rest.
    enum class Halt {
        None,
        Locked, // another program holds the database's lock
        // The folder's filesystem takes no record locks (NFS without its
        // lock manager): nobody holds the lock SQLite asks for.
        NoLocks,
        DiskFull, // no room left on the disk, or the file may grow no larger
        Unwritable, // a read-only file or folder
        // The system failed a write, a sync or a lock otherwise (the
        // outcome's systemError says how).
        IoFault,
        NoPlainFile, // database.db is a directory, a named pipe or a device
        NotDatabase, // no SQLite file, or a damaged one
        // usertype or userinfo (the outcome's table) is a view, or a
        // virtual table or part of one: neither read nor written.
        View,
        VirtualTable,
        Failed, // any other fault of the database
    };

    struct Outcome
    {
        QList<QPair<qint64, Loss>> lost; // by account, in account order
        // More accounts than maxAccounts: the database is not used.
        bool tooMany = false;
        // A stored password had to be written over (whether or not that
        // could be done).
        bool writes = false;
        // With tooMany and a halt: passwords kept in the clear are still in
        // the file (none is, as far as the walk could read, when false).
        bool clearKept = false;
        Halt halt = Halt::None;
        int systemError = 0; // the errno of an IoFault; 0 when unknown
        QString table; // the table of a View or a VirtualTable halt
        // Rows whose u_id is no whole number or another row's (no account)
        // that held a stored password: now without one, or removed.
        int unnumbered = 0;
    };

    // The SQLite handle under an open connection of Qt's driver; null when
    // there is none.
    static sqlite3 *handleOf(const QSqlDatabase &database);

    // The cause of a statement of database that failed with error, as the
    // operator can mend it; the errno the system gave, where SQLite kept
    // one, through systemError (0 otherwise). Called before the connection
    // closes.
    static Halt haltOf(const QSqlError &error, const QSqlDatabase &database, int *systemError);

    // On an open connection, inside a transaction of the caller's, who
    // commits it when the outcome's halt is None (also with tooMany: the
    // removals are to stay) and rolls it back otherwise.
    LegacyConversion(const QSqlDatabase &database, int maxAccounts);

    Outcome run();

private:
    enum class Written { Done, Removed, Refused, Failed };
    Written writePassword(qint64 account, const QByteArray &hash);
    bool countAccounts(bool *tooMany);
    bool accountsThere(QVector<qint64> *accounts);
    bool dropUnnumbered(bool *clear);
    bool convert(qint64 account);
    bool clearAmong(const QVector<qint64> &accounts);
    bool halt(const QSqlError &error);
    bool drop(qint64 account, Loss loss);

    QSqlDatabase database;
    int maxAccounts;
    Outcome outcome;
    // The clear passwords and the hashes met so far (only while converting,
    // never with too many accounts): no later account may share one.
    QList<QString> earlierClear;
    QList<QByteArray> earlierHashes;
    int converted = 0;
    bool metClear = false; // a password kept in the clear was met
};

#endif // LEGACYCONVERSION_H
