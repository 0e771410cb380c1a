#ifndef USERDATABASE_H
#define USERDATABASE_H

#include "accounts/firstrunfile.h"
#include "accounts/legacyconversion.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

// An account as a login finds it.
struct Account
{
    int id = 0; // u_id; 0: no account matched
    int mode = -1; // as stored; -1 when the stored value is no whole number
    QString type; // the user-type text as stored
};

// The operator accounts in database.db, connection "my_sqlite". Login is by
// password alone and every password is kept as a salted argon2id hash, so
// a lookup tries the typed text against each account's hash in turn.
//
// Every lookup and change returns false when the database did not answer
// (not open, not a database, read-only, no hash where one belongs); its
// findings come through the pointer. The caller tells the operator; the
// debug output carries the SQL error and never a password.
//
// Calling order: createTables once at start (it closes again), then
// open ... close around every lookup or change.
class UserDatabase
{
public:
    static const char *const ConnectionName;

    // The handle on "my_sqlite", adding the connection on first use, and
    // opens it. Whether it is open.
    bool connectDatabase();

    // Runs one statement that takes no values.
    bool execSql(const QString &statement);

    // Connects, creates what is missing with its first-run rows, turns
    // passwords an earlier version kept in the clear into hashes (a stored
    // password that cannot be kept is dropped, see LegacyConversion), and
    // closes. All of it or nothing: a database that fails half-way is left
    // as it was, and a later call tries again. Whether the database is
    // usable.
    //
    // The first-run accounts get the passwords of firstrun.txt (see
    // FirstRunFile), or the defaults where it names none. A file that
    // cannot be used, or a FirstRun group in config.ini (or a config.ini
    // that cannot be read), creates no accounts, and false is returned,
    // until it is mended. Once the accounts are in the database,
    // firstrun.txt is deleted, also one that found them already there and
    // so was not used, but only while it is still the file that was read; a
    // refused one is left as it is. The passwords read from it are not kept.
    bool createTables();

    // What the last createTables did with the first passwords, for the
    // operator.
    struct FirstRun
    {
        // firstrun.txt as read, without its passwords; present false: there
        // was none
        FirstRunFile::Reading file;
        FirstRunFile::OldGroup oldGroup = FirstRunFile::OldGroup::None;
        bool refused = false; // a first run that created no accounts for either of them
        bool unused = false; // the accounts were there, and the file's passwords are not theirs
        // What became of a firstrun.txt that was taken into account.
        FirstRunFile::Removal removal = FirstRunFile::Removal::Gone;
        QList<int> modesNotCreated; // first-run accounts without their type in usertype
    };
    const FirstRun &firstRun() const { return firstRunOutcome; }

    // What the last createTables did with the passwords an earlier version
    // kept in the clear, for the operator: the accounts whose stored
    // password could not be kept (no clear password stays in the file), and
    // what kept it from its end, if anything did (then the database is as
    // it was, and no login can use it until a later createTables gets
    // through).
    const LegacyConversion::Outcome &conversion() const { return conversionOutcome; }

    bool open();
    void close();

    // The first account, in account order, whose password is password.
    bool login(const QString &password, Account *account);

    // Whether password is the one of account.
    bool checkPassword(int account, const QString &password, bool *matches);

    // Whether an account other than exceptAccount has password. An empty
    // text is nobody's.
    bool passwordExists(const QString &password, int exceptAccount, bool *exists);

    // A password change of another console must not come between the
    // check that a password is free and its use: the checks and the change
    // run inside beginChange ... endChange, which holds the database's
    // write lock from the start. A database another console holds is
    // waited for BusyTimeout milliseconds, then beginChange fails.
    // endChange(true) commits (false when that fails), endChange(false)
    // undoes everything since beginChange.
    bool beginChange();
    bool endChange(bool commit);
    static const int BusyTimeout = 5000;

    // Gives account newPassword (hashed). False also when there is no such
    // account.
    bool updatePassword(int account, const QString &newPassword);

    // Most accounts a database may hold: each wrong login tries them all.
    static const int MaxAccounts = 32;

private:
    enum class Created { Ready, Failed, FirstRunRefused };
    Created createMissing(const FirstRunFile::Reading &file, bool refuse, bool *hadAccounts);
    bool firstRunApplied(const FirstRunFile::Reading &file);
    bool commit();
    bool tableKinds(bool *userType, bool *userInfo);
    bool accountsReadable();
    void followPath();
    bool openGuarded();
    void noteFault(const QSqlError &error);
    void rehash(int account, const QByteArray &matched, const QString &password);

    QSqlDatabase database;
    FirstRun firstRunOutcome;
    LegacyConversion::Outcome conversionOutcome;
    // The cause of the last statement of createTables that failed, with the
    // errno the system gave for it.
    LegacyConversion::Halt lastFault = LegacyConversion::Halt::None;
    int lastSystemError = 0;
    QString lastTable; // the table of a View or a VirtualTable fault
    // Whether the filesystem of the open connection's file takes record
    // locks.
    bool locksTaken = true;
    // Whether the last open found a plain file at database.db's path (or
    // nothing); SQLite is not given anything else.
    bool plainFile = true;
};

#endif // USERDATABASE_H
