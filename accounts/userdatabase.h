#ifndef USERDATABASE_H
#define USERDATABASE_H

#include <QList>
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

// Why a FirstRun group of config.ini cannot be used.
struct FirstRunFault
{
    enum class Kind {
        None,
        GroupCase, // a group named FirstRun in another case
        UnknownKey, // a key other than the three passwords
        NoValue, // a line without '=', which the settings library passes over
        NotOneText, // an unquoted ',' made a list of it, or it is no text
        Cut, // an unquoted ';' ended it
        Unescaped, // a '\' or a '"' inside it, which the settings library drops
        TooLong,
        ControlCharacter, // nobody could type it in the password field
        Shared, // two modes would share a password
        Unreadable, // config.ini too large or not readable
    };
    Kind kind = Kind::None;
    QString name; // the group or key at fault, cut to a few dozen characters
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
    // passwords an earlier version kept in the clear into hashes, and
    // closes. All of it or nothing: a database that fails half-way is left
    // as it was. Whether the database is usable.
    //
    // The accounts are only created from a usable FirstRun group: with one
    // that is there but unusable nothing is created (and false returned)
    // until config.ini is mended. Once the accounts are in the database the
    // group is taken out of config.ini, also one (in any case) that found
    // the accounts already there and so was not used.
    bool createTables();

    // What the last createTables found, for the operator.
    bool firstRunRefused() const { return refusedFirstRun.kind != FirstRunFault::Kind::None; }
    FirstRunFault firstRunFault() const { return refusedFirstRun; }
    bool firstRunNotRemoved() const { return firstRunLeft; }
    // The accounts were there before the group: its passwords were not
    // used. The group has been removed unless firstRunNotRemoved.
    bool firstRunUnused() const { return unusedFirstRun; }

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

    // The passwords the first run gives modes 0, 1 and 2: "6482", "60918"
    // and "790862", unless the group FirstRun of config.ini names others
    // (Mode0Password, Mode1Password, Mode2Password; an empty or missing key
    // keeps its built-in password). Empty when the group is there but
    // cannot be used, fault saying why: a group of that name in another
    // case, another key, a line without '=', a value that is no single
    // text (an unquoted ',' makes a list of it, an unquoted ';' cuts it),
    // too long, holds a control character, a '\' or '"' not written as
    // "\\" or "\"", or two modes would share a password.
    static QStringList firstRunPasswords(FirstRunFault *fault = nullptr);

    // Most accounts a database may hold: each wrong login tries them all.
    static const int MaxAccounts = 32;

private:
    // The FirstRun group as config.ini has it.
    struct FirstRunGroup
    {
        bool present = false; // in any case
        QStringList passwords; // by mode; the built-in ones where none is named
        QList<bool> named; // by mode: whether the group names its password
        FirstRunFault fault;
    };
    static FirstRunGroup readFirstRun();

    enum class Created { Ready, Failed, FirstRunRefused };
    Created createMissing(const FirstRunGroup &group, bool *hadAccounts);
    bool firstRunApplied(const FirstRunGroup &group);
    bool convertClearPasswords();
    bool tableKinds(bool *userType, bool *userInfo);
    bool accountsReadable();
    void removeFirstRun();
    void followPath();
    void rehash(int account, const QByteArray &matched, const QString &password);

    QSqlDatabase database;
    FirstRunFault refusedFirstRun;
    bool firstRunLeft = false;
    bool unusedFirstRun = false;
};

#endif // USERDATABASE_H
