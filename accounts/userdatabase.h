#ifndef USERDATABASE_H
#define USERDATABASE_H

#include "accounts/firstrunfile.h"
#include "accounts/legacyconversion.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// An account as a login finds it.
struct Account
{
    int id = 0; // u_id; 0: no account matched
    int mode = -1; // as stored; -1 when the stored value is no whole number
    QString type; // the user-type text as stored
};

// The operator accounts in database.db, tables usertype and userinfo. Login
// is by password alone, and every password is kept as a salted argon2id
// hash. A lookup or a change returns false when the database did not
// answer; its findings come through the pointer. The debug output never
// carries a password.
//
// Every handle is on the one connection "my_sqlite", opened only on a plain
// file and only with SQLite's guards on: a read limit of MaxStoredBytes,
// triggers, views and foreign keys off, defensive mode on.
//
// createTables once at start (it closes again), then open ... close
// around every lookup or change. Only createTables creates database.db:
// open never does.
class UserDatabase
{
public:
    static constexpr const char *ConnectionName = "my_sqlite";

    // The longest text or row SQLite reads from the user database, far over
    // what the console stores: a longer one fails its statement.
    static const int MaxStoredBytes = 1024 * 1024;

    // As open; and runs one statement that takes no values.
    bool connectDatabase() { return open(); }
    bool execSql(const QString &statement) { return run(statement, "创建表:"); }

    // Creates what is missing, with the first-run accounts, and converts
    // the passwords an earlier version kept in the clear (LegacyConversion).
    // All of it or nothing: a start that fails is undone, and a later call
    // tries again. Whether the database is usable. The first-run accounts
    // get the passwords of firstrun.txt (FirstRunFile), or the defaults; a
    // file that cannot be used creates none. A used firstrun.txt is
    // deleted, and its passwords are not kept.
    bool createTables();

    // What the last createTables did with the first passwords, for the
    // operator.
    struct FirstRun
    {
        FirstRunFile::Reading file; // as read, without its passwords
        bool refused = false; // a first run that created no accounts for it
        bool unused = false; // the accounts were there, and the file's passwords are not theirs
        // What became of a firstrun.txt that was taken into account.
        FirstRunFile::Removal removal = FirstRunFile::Removal::Gone;
    };
    const FirstRun &firstRun() const { return firstRunOutcome; }

    // What the last createTables did with the stored passwords, and what
    // stopped it, if anything did: a stopped start left the database as it
    // was.
    const LegacyConversion::Outcome &conversion() const { return conversionOutcome; }

    // The handle on "my_sqlite", adding the connection on first use, and
    // opens database.db, which must be there. Whether it is open.
    bool open() { return openFile(false); }
    void close() { connection.close(); }

    // Why the last open, lookup or change failed, as the operator can mend
    // it: the first fault since the open (a rollback after it does not
    // hide it). Halt::None or Halt::Failed: no cause known.
    struct Fault
    {
        LegacyConversion::Halt halt = LegacyConversion::Halt::None;
        int systemError = 0; // the errno of an IoFault; 0 when unknown
        QString table; // the table a View or VirtualTable halt names
    };
    const Fault &fault() const { return lastFault; }

    // The first account, in account order, whose password is password.
    bool login(const QString &password, Account *account);

    // Whether password is the one of account.
    bool checkPassword(int account, const QString &password, bool *matches);

    // Whether an account other than exceptAccount has password. An empty
    // text is nobody's.
    bool passwordExists(const QString &password, int exceptAccount, bool *exists);

    // Another console's change must not come between the check that a
    // password is free and its use: checks and change run between
    // beginChange, which takes the write lock (waiting BusyTimeout
    // milliseconds for another console's), and endChange, which commits
    // (false when that fails) or undoes them.
    bool beginChange();
    bool endChange(bool commit);
    static const int BusyTimeout = 5000;

    // Gives account newPassword (hashed). False also when there is no such
    // account.
    bool updatePassword(int account, const QString &newPassword);

    // Most accounts a database may hold: each wrong login tries them all.
    static const int MaxAccounts = 32;

private:
    bool openFile(bool create);
    bool run(const QString &statement, const char *tag = "修改数据:");
    bool accountHas(const QString &condition, int account, const QString &password, bool *found);
    enum class Created { Ready, Failed, Refused };
    Created createMissing(bool *hadAccounts);
    bool findTables(QStringList *there);
    // Whether both tables are there as tables, before rows are read from them.
    bool bothThere()
    {
        QStringList there;
        return findTables(&there) && there.size() == 2;
    }
    bool insertFirstAccounts();
    // Keeps the cause of error, of a statement that failed, unless an
    // earlier fault since the open is kept.
    void noteFault(const QSqlError &error)
    {
        if (lastFault.halt == LegacyConversion::Halt::None)
            lastFault.halt = LegacyConversion::haltOf(error, connection, &lastFault.systemError);
    }
    void noteFault(LegacyConversion::Halt halt)
    {
        if (lastFault.halt == LegacyConversion::Halt::None)
            lastFault.halt = halt;
    }
    bool firstRunApplied(const FirstRunFile::Reading &file);
    void rehash(int account, const QByteArray &matched, const QString &password);

    QSqlDatabase connection;
    FirstRun firstRunOutcome;
    LegacyConversion::Outcome conversionOutcome;
    Fault lastFault;
};

#endif // USERDATABASE_H
