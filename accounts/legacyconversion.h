#ifndef LEGACYCONVERSION_H
#define LEGACYCONVERSION_H

#include <QList>
#include <QPair>
#include <QSqlDatabase>

class QSqlError;
struct sqlite3;

// Earlier versions kept the passwords of userinfo in the clear; this turns
// each into an argon2id hash, the account keeping its password and mode. A
// stored password that cannot be kept (see Loss) is dropped; a row SQLite
// cannot write again is removed, or its password would stay in the clear.
// With more than maxAccounts nothing is hashed and no account is used, but
// the passwords kept in the clear go all the same.
class LegacyConversion
{
public:
    // Why an account lost its stored password.
    enum class Loss {
        Unusable, // empty, a broken hash string, holding a NUL, or no text
        TooLong, // too long to be read, or longer than any password field takes
        Duplicate, // an earlier account's password, both kept in the clear
        Removed, // the row could not be written again within SQLite's read limit

        Cleared, // kept in the clear in a database of too many accounts
    };

    // What kept the start from its end (its writes are undone with the
    // rest), or a later lookup or change (UserDatabase::fault).
    enum class Halt {
        None,
        Missing, // database.db is no longer there, which only a start creates
        Locked, // another program holds the database's lock
        DiskFull, // no room left on the disk, or the file may grow no larger
        Unwritable, // a read-only file or folder
        IoFault, // the system failed a write, a sync or a lock otherwise
        NoPlainFile, // database.db is a directory, a named pipe or a device
        NotDatabase, // no SQLite file, or a damaged one
        View, // usertype or userinfo is a view
        VirtualTable, // usertype or userinfo is a virtual table (full-text, say)
        Failed, // any other fault of the database
    };

    struct Outcome
    {
        QList<QPair<qint64, Loss>> lost; // by account, in account order
        bool tooMany = false; // more accounts than maxAccounts: none is used
        bool writes = false; // a stored password had to be written over
        Halt halt = Halt::None;
        int systemError = 0; // the errno of an IoFault; 0 when unknown
        QString table; // the table a View or VirtualTable halt names
    };

    // The SQLite handle under an open connection of Qt's driver; null when
    // there is none.
    static sqlite3 *handleOf(const QSqlDatabase &database);

    // The name of a connection to the file path, opened with
    // QSQLITE_OPEN_URI: an SQLite URI whose mode lets SQLite create the file
    // (create) or only open it. fileOf gives the path back.
    static QString uriOf(const QString &path, bool create);
    static QString fileOf(const QSqlDatabase &database);

    // The cause of a statement of database that failed with error, as the
    // operator can mend it, and the errno of an IoFault where SQLite kept
    // one. Called before the connection closes.
    static Halt haltOf(const QSqlError &error, const QSqlDatabase &database, int *systemError);

    // On an open connection, inside a transaction of the caller's, who
    // commits it when the outcome's halt is None (also with tooMany: the
    // removals are to stay) and rolls it back otherwise.
    LegacyConversion(const QSqlDatabase &database, int maxAccounts);

    Outcome run();

private:
    bool convert(qint64 row);
    bool write(qint64 row, const QByteArray &hash, Loss loss);
    bool halt(const QSqlError &error);

    QSqlDatabase database;
    int maxAccounts;
    Outcome outcome;
    QList<QString> earlierClear; // no later account may have one of these
};

#endif // LEGACYCONVERSION_H
