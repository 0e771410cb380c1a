#include "accounts/userdatabase.h"

#include "accounts/passwordhash.h"
#include "frame/globals.h"

#include <QDebug>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <utility>

const char *const UserDatabase::ConnectionName = "my_sqlite";

namespace {

// Kept byte for byte: files of earlier versions carry these very texts.
const char CreateUserType[] = "create table usertype(t_id integer primary key autoincrement,"
                              "                    type varchar(10))";
const char CreateUserInfo[] = "create table userinfo(u_id integer primary key autoincrement,"
                              "                    t_id integer not null,"
                              "                    mode integer not null,"
                              "                    username varchar(10),"
                              "                    password varchar(10),"
                              "                    foreign key(t_id) references usertype(t_id))";

// The first-run accounts: user type and mode; the password of row i is the
// first-run password i.
struct FirstRunAccount
{
    int typeId;
    int mode;
};
const FirstRunAccount firstRunAccounts[] = { { 2, 0 }, { 2, 1 }, { 1, 2 } };

// The longest password an earlier version may have kept in the clear: the
// longest the password fields take. A longer one is not converted.
const int MaxClearLength = PasswordHash::MaxPasswordLength;

// The stored password's columns, read without more of the text than a hash
// can hold: whether it is null, its length and its beginning. A text too
// long for a hash is told by its length, never read whole.
const char StoredPassword[] = "password is null, length(password), substr(password, 1, 128)";

// What a row holds as password, from the three columns of StoredPassword
// starting at column.
enum class Stored { None, Usable, Fault };
Stored storedHash(const QSqlQuery &query, int column, QByteArray *hash)
{
    if (query.value(column).toInt() != 0)
        return Stored::None; // an account without a password cannot log in
    if (query.value(column + 1).toLongLong() > PasswordHash::MaxLength)
        return Stored::Fault;
    *hash = query.value(column + 2).toString().toUtf8();
    return PasswordHash::classify(*hash) == PasswordHash::Kind::Hash ? Stored::Usable
                                                                     : Stored::Fault;
}

void reportFault(const QSqlQuery &query, int column)
{
    const QByteArray stored = query.value(column + 2).toString().toUtf8();
    const bool costly = query.value(column + 1).toLongLong() <= PasswordHash::MaxLength
        && PasswordHash::classify(stored) == PasswordHash::Kind::Costly;
    // Not converted (a read-only file, say), or made by hand: not to be run.
    qDebug() << "查数据:"
             << "account" << query.value(0).toInt()
             << (costly ? "holds a password hash beyond the console's limits"
                        : "holds no password hash");
}

// Walks the rows of a query whose column 0 is the account and whose columns
// from 1 on are StoredPassword, up to the row whose hash matches password;
// the query then stands on that row. A row over the account limit, with a
// hash not to be run or that cannot be read ends the walk as a database
// fault.
enum class Match { Fault, None, Found };
Match findPassword(QSqlQuery &query, const QString &password, QByteArray *matched)
{
    int rows = 0;
    while (query.next()) {
        if (++rows > UserDatabase::MaxAccounts) {
            qDebug() << "查数据:"
                     << "more than" << UserDatabase::MaxAccounts << "accounts";
            return Match::Fault;
        }
        QByteArray hash;
        const Stored stored = storedHash(query, 1, &hash);
        if (stored == Stored::None)
            continue;
        if (stored == Stored::Fault) {
            reportFault(query, 1);
            return Match::Fault;
        }
        if (PasswordHash::verify(hash, password)) {
            *matched = hash;
            return Match::Found;
        }
    }
    // QSqlQuery::next() is false also at a row it could not read (one over
    // SQLite's read limit, say): the accounts after it were never tried, so
    // this is no wrong password but a fault of the database.
    if (query.lastError().isValid()) {
        qDebug() << "查数据:" << query.lastError();
        return Match::Fault;
    }
    return Match::None;
}

// The longest text or row SQLite reads from the user database: far over
// anything the console stores (a clear password of an earlier version at
// most 32767 characters), far under what a hand-made file could make it
// allocate. A longer one fails its statement: at a login the database is
// at fault, and the conversion takes it for a stored password of no use.
const int MaxStoredBytes = 1024 * 1024;

// Whether the open connection got its length limit.
bool boundLengths(const QSqlDatabase &database)
{
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection)
        return false;
    sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, MaxStoredBytes);
    return sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, -1) == MaxStoredBytes;
}

// A stored mode only counts when it is a whole number.
int storedMode(const QVariant &value)
{
    bool ok = false;
    const int mode = value.toString().toInt(&ok);
    return ok ? mode : -1;
}

} // namespace

bool UserDatabase::connectDatabase()
{
    if (QSqlDatabase::contains(QLatin1String(ConnectionName))) {
        database = QSqlDatabase::database(QLatin1String(ConnectionName), false);
        return open();
    }
    database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(ConnectionName));
    // Another console's write is waited for this long, then the statement
    // fails: a fault of the database, never a success.
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeout));
    database.setDatabaseName(databaseFilePath());
    createOwnerOnlyFile(databaseFilePath());
    if (!database.open()) {
        qDebug() << database.lastError();
        return false;
    }
    if (!boundLengths(database))
        qDebug() << "查数据:"
                 << "no length limit on the user database";
    return true;
}

bool UserDatabase::execSql(const QString &statement)
{
    QSqlQuery query(database);
    if (query.exec(statement))
        return true;
    qDebug() << "创建表:" << query.lastError();
    return false;
}

bool UserDatabase::createTables()
{
    firstRunOutcome = FirstRun();
    conversionOutcome = Conversion();
    conversionWrites = false;
    conversionTooMany = false;
    if (!connectDatabase()) {
        qDebug() << database.lastError();
        return false;
    }
    // Holds while this connection stays open; outside a transaction, or
    // SQLite ignores it.
    QSqlQuery(database).exec(QStringLiteral("PRAGMA foreign_keys = ON"));

    FirstRun &outcome = firstRunOutcome;
    outcome.file = FirstRunFile::read();
    outcome.oldGroup = FirstRunFile::oldGroup(configFilePath());
    if (outcome.file.fault != FirstRunFile::Fault::None)
        qDebug() << "firstrun.txt cannot be used, line" << outcome.file.line;
    if (outcome.oldGroup == FirstRunFile::OldGroup::Present)
        qDebug() << "config.ini holds a FirstRun group, which is not read";
    else if (outcome.oldGroup == FirstRunFile::OldGroup::Unreadable)
        qDebug() << "config.ini cannot be read: a FirstRun group in it cannot be ruled out";
    // An operator who wrote the first passwords where the console does not
    // take them would get the published defaults: no accounts instead.
    const bool refuse = outcome.file.fault != FirstRunFile::Fault::None
        || outcome.oldGroup != FirstRunFile::OldGroup::None;

    Created created = Created::Failed;
    bool hadAccounts = false;
    bool usable = database.transaction();
    if (!usable) {
        qDebug() << database.lastError();
    } else {
        created = createMissing(outcome.file, refuse, &hadAccounts);
        usable = created == Created::Ready && convertClearPasswords();
    }
    // A file that found the accounts there was not used, unless they were
    // made from it (and its deletion failed at that start).
    const bool unused
        = usable && hadAccounts && outcome.file.present && !firstRunApplied(outcome.file);
    // In the database now, or of no use: not kept for the rest of the run.
    outcome.file.passwords.clear();
    if (usable)
        usable = database.commit();
    else if (database.isOpen())
        database.rollback();
    // Too many accounts to use is no reason to leave passwords in the clear.
    const bool tooManyCleared = conversionTooMany && dropClearPasswords();
    close();
    outcome.refused = created == Created::FirstRunRefused;
    if (!usable) {
        // Undone with the rest; a conversion that had something to write
        // did not finish.
        outcome.modesNotCreated.clear();
        conversionOutcome.lost.clear();
        conversionOutcome.unfinished = conversionWrites || (conversionTooMany && !tooManyCleared);
        conversionOutcome.tooMany = conversionTooMany;
        return false;
    }
    // In the database now, or of no use: the passwords do not stay in the
    // clear beside it.
    if (outcome.file.present) {
        outcome.unused = unused;
        if (unused)
            qDebug()
                << "firstrun.txt: the accounts were there already; its passwords were not used";
        outcome.removal = FirstRunFile::remove(outcome.file);
        if (outcome.removal == FirstRunFile::Removal::Left)
            qDebug() << "firstrun.txt could not be deleted";
        else if (outcome.removal == FirstRunFile::Removal::Replaced)
            qDebug() << "firstrun.txt was replaced after it was read; the new file is left";
    }
    return true;
}

// Whether each password the file names opens the account of its mode.
bool UserDatabase::firstRunApplied(const FirstRunFile::Reading &file)
{
    if (file.fault != FirstRunFile::Fault::None)
        return false;
    for (int mode = 0; mode < file.named.size(); ++mode) {
        if (!file.named.at(mode))
            continue;
        Account account;
        if (!login(file.passwords.at(mode), &account) || account.id == 0 || account.mode != mode)
            return false;
    }
    return true;
}

// Which of the two tables are there; false when either name is taken by
// something else (a view could make rows without end).
bool UserDatabase::tableKinds(bool *userType, bool *userInfo)
{
    *userType = false;
    *userInfo = false;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select lower(name), type from sqlite_master"
                                   " where lower(name) in ('usertype','userinfo')"))) {
        qDebug() << "查数据:" << query.lastError();
        return false;
    }
    while (query.next()) {
        const QString name = query.value(0).toString();
        if (query.value(1).toString() != QLatin1String("table")) {
            qDebug() << "查数据:" << name << "is no table";
            return false;
        }
        *(name == QLatin1String("usertype") ? userType : userInfo) = true;
    }
    if (query.lastError().isValid()) {
        qDebug() << "查数据:" << query.lastError();
        return false;
    }
    return true;
}

// Whether both tables are there as tables, before rows are read from them.
bool UserDatabase::accountsReadable()
{
    bool userType = false;
    bool userInfo = false;
    if (!tableKinds(&userType, &userInfo))
        return false;
    if (!userType || !userInfo)
        qDebug() << "查数据:"
                 << "the account tables are missing";
    return userType && userInfo;
}

// A table is new when it was missing; only a new table gets rows. Whether
// every first-run row that had to be written could be built.
UserDatabase::Created UserDatabase::createMissing(const FirstRunFile::Reading &file, bool refuse,
                                                  bool *hadAccounts)
{
    bool hasUserType = false;
    bool hasUserInfo = false;
    if (!tableKinds(&hasUserType, &hasUserInfo))
        return Created::Failed;
    *hadAccounts = hasUserInfo;
    if (!hasUserInfo && refuse) {
        qDebug() << "no accounts created: the first passwords cannot be used";
        return Created::FirstRunRefused;
    }
    if (!hasUserType && execSql(QLatin1String(CreateUserType))) {
        qDebug() << "创建成功,插入初始数据";
        QSqlQuery(database).exec(QString::fromUtf8("insert into usertype values(null,'用户')"));
        QSqlQuery(database).exec(QString::fromUtf8("insert into usertype values(null,'管理员')"));
    }
    if (hasUserInfo || !execSql(QLatin1String(CreateUserInfo)))
        return Created::Ready;
    qDebug() << "创建成功,插入初始数据";
    // One hash at a time: each takes its 19 MiB on purpose, and three side
    // by side would triple the first start's peak memory.
    for (int row = 0; row < int(std::size(firstRunAccounts)); ++row) {
        const QByteArray hash = PasswordHash::hash(file.passwords.at(row));
        if (hash.isEmpty()) {
            qDebug() << "创建表:"
                     << "a first-run password could not be hashed";
            return Created::Failed;
        }
        // A row the foreign key refuses (a file without its user type) is
        // left out, and the operator learns which.
        QSqlQuery insert(database);
        insert.prepare(QStringLiteral(
            "insert into userinfo(u_id,t_id,mode,username,password) values(null,?,?,?,?)"));
        insert.addBindValue(firstRunAccounts[row].typeId);
        insert.addBindValue(firstRunAccounts[row].mode);
        insert.addBindValue(QStringLiteral("admin"));
        insert.addBindValue(QString::fromLatin1(hash));
        if (!insert.exec()) {
            qDebug() << "创建表:" << insert.lastError();
            firstRunOutcome.modesNotCreated << firstRunAccounts[row].mode;
        }
    }
    return Created::Ready;
}

namespace {

// What a row of userinfo holds as password, for the conversion.
enum class Held { None, Unusable, TooLong, Clear, Hash, Costly };

// The stored password of one account, read on its own: a value over
// SQLite's read limit fails this statement alone, and the account becomes
// one without a password like any other whose stored value is of no use.
// False when the database did not answer.
bool heldPassword(const QSqlDatabase &database, int account, Held *held, QString *clear)
{
    *held = Held::Unusable;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select password is null, length(password),"
                                 " substr(password, 1, %1),"
                                 " typeof(password) <> 'text' or instr(password, char(0)) > 0"
                                 " from userinfo where u_id = ?")
                      .arg(MaxClearLength + 1));
    query.addBindValue(account);
    // Qt's SQLite driver reads the first row within exec.
    if (!query.exec() || !query.next()) {
        const QSqlError error = query.lastError();
        if (error.nativeErrorCode() == QString::number(SQLITE_TOOBIG)) {
            *held = Held::TooLong;
            return true;
        }
        if (!error.isValid()) {
            *held = Held::None; // gone meanwhile: nothing to convert
            return true;
        }
        qDebug() << "查数据:" << error;
        return false;
    }
    if (query.value(0).toInt() != 0) {
        *held = Held::None;
        return true;
    }
    const QString stored = query.value(2).toString();
    if (query.value(3).toInt() != 0 || stored.isEmpty())
        return true;
    if (query.value(1).toLongLong() > MaxClearLength) {
        *held = Held::TooLong;
        return true;
    }
    switch (PasswordHash::classify(stored.toUtf8())) {
    case PasswordHash::Kind::Clear:
        *held = Held::Clear;
        *clear = stored;
        break;
    case PasswordHash::Kind::Malformed:
        break;
    case PasswordHash::Kind::Hash:
        *held = Held::Hash;
        *clear = stored;
        break;
    case PasswordHash::Kind::Costly: // a fault at login, not here
        *held = Held::Costly;
        break;
    }
    return true;
}

} // namespace

// With more accounts than the console takes, no account is converted or
// used; the passwords kept in the clear go all the same, and nothing is
// hashed. Each goes as in the conversion (writePassword): a row SQLite
// cannot write again is removed.
bool UserDatabase::dropClearPasswords()
{
    if (!database.isOpen() || !database.transaction())
        return false;
    QList<int> accounts;
    {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        bool read = query.exec(QStringLiteral(
            "select u_id from userinfo where typeof(password) in ('text', 'blob') "
            "and substr(password, 1, 7) is not '$argon2'"));
        while (read && query.next())
            accounts << query.value(0).toInt();
        if (!read || query.lastError().isValid()) {
            qDebug() << "查数据:" << query.lastError();
            database.rollback();
            return false;
        }
    }
    for (int account : qAsConst(accounts)) {
        if (writePassword(account, QByteArray()) == Written::Failed) {
            database.rollback();
            return false;
        }
    }
    return database.commit();
}

// Earlier versions kept the passwords in the clear; each account keeps its
// password and mode, now as a hash. An account without a password (null)
// stays without one, and so does one whose stored password is empty, a
// broken hash string, holds a NUL (SQLite's text functions end it there),
// is no text at all, is too long to be read, or is one an account before
// it already has, in the clear or as a hash (the login would never reach
// it): none of them may ever log in. A row that cannot be written again is
// removed (writePassword). Each account that loses its password this way
// goes to conversionOutcome, for the operator.
bool UserDatabase::convertClearPasswords()
{
    // The accounts by number first: u_id is the row id, read without any
    // stored password.
    QList<int> accounts;
    {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("select u_id from userinfo order by u_id limit %1")
                            .arg(MaxAccounts + 1))) {
            qDebug() << "查数据:" << query.lastError();
            return false;
        }
        while (query.next())
            accounts << query.value(0).toInt();
        if (query.lastError().isValid()) {
            qDebug() << "查数据:" << query.lastError();
            return false;
        }
    }
    if (accounts.size() > MaxAccounts) {
        qDebug() << "查数据:"
                 << "more than" << MaxAccounts << "accounts";
        conversionTooMany = true;
        return false;
    }
    QList<std::pair<int, QString>> clear;
    QList<QByteArray> earlierHashes;
    QList<QPair<int, Loss>> lost;
    for (int account : qAsConst(accounts)) {
        Held held = Held::None;
        QString stored;
        if (!heldPassword(database, account, &held, &stored))
            return false;
        switch (held) {
        case Held::None:
        case Held::Costly:
            break;
        case Held::Unusable:
            lost.append({ account, Loss::Unusable });
            break;
        case Held::TooLong:
            lost.append({ account, Loss::TooLong });
            break;
        case Held::Clear: {
            const bool taken = std::any_of(clear.cbegin(), clear.cend(),
                                           [&stored](const std::pair<int, QString> &earlier) {
                                               return earlier.second == stored;
                                           })
                || std::any_of(earlierHashes.cbegin(), earlierHashes.cend(),
                               [&stored](const QByteArray &hash) {
                                   return PasswordHash::verify(hash, stored);
                               });
            if (taken)
                lost.append({ account, Loss::Duplicate });
            else
                clear.append({ account, stored });
            break;
        }
        case Held::Hash: {
            // The other way round: a hash of an earlier account's clear
            // password.
            const QByteArray hash = stored.toUtf8();
            const bool taken = std::any_of(clear.cbegin(), clear.cend(),
                                           [&hash](const std::pair<int, QString> &earlier) {
                                               return PasswordHash::verify(hash, earlier.second);
                                           });
            if (taken)
                lost.append({ account, Loss::HashOfClear });
            else
                earlierHashes.append(hash);
            break;
        }
        }
    }
    conversionWrites = !clear.isEmpty() || !lost.isEmpty();
    QList<int> withoutPassword;
    QList<int> removed;
    for (QPair<int, Loss> &account : lost) {
        const Written written = writePassword(account.first, QByteArray());
        if (written == Written::Failed)
            return false;
        if (written == Written::Removed) {
            account.second = Loss::Removed;
            removed << account.first;
        } else {
            withoutPassword << account.first;
        }
    }
    int converted = 0;
    for (const auto &account : qAsConst(clear)) {
        const QByteArray hash = PasswordHash::hash(account.second);
        if (hash.isEmpty()) {
            qDebug() << "修改数据:"
                     << "the password could not be hashed";
            return false;
        }
        const Written written = writePassword(account.first, hash);
        if (written == Written::Failed)
            return false;
        if (written == Written::Removed) {
            lost.append({ account.first, Loss::Removed });
            removed << account.first;
        } else {
            ++converted;
        }
    }
    std::sort(lost.begin(), lost.end(), [](const QPair<int, Loss> &a, const QPair<int, Loss> &b) {
        return a.first < b.first;
    });
    std::sort(removed.begin(), removed.end());
    conversionOutcome.lost = lost;
    if (converted > 0)
        qDebug() << "accounts with a password in the clear converted:" << converted;
    if (!withoutPassword.isEmpty())
        qDebug() << "accounts left without a password, the stored one being empty, malformed, "
                    "no text, too long to read or an earlier account's:"
                 << withoutPassword;
    if (!removed.isEmpty())
        qDebug() << "accounts removed, their row being over the read limit:" << removed;
    return true;
}

// Gives account the stored password hash, or none when hash is empty. An
// update writes the whole row again, so a row with a text over SQLite's
// read limit (a name or a mode of megabytes) fails it, whatever the
// password: such a row is removed instead, or its password would stay in
// the clear.
UserDatabase::Written UserDatabase::writePassword(int account, const QByteArray &hash)
{
    QSqlQuery update(database);
    if (hash.isEmpty()) {
        update.prepare(QStringLiteral("update userinfo set password = null where u_id = ?"));
    } else {
        update.prepare(QStringLiteral("update userinfo set password = ? where u_id = ?"));
        update.addBindValue(QString::fromLatin1(hash));
    }
    update.addBindValue(account);
    if (update.exec()) {
        if (update.numRowsAffected() == 1)
            return Written::Done;
        qDebug() << "修改数据:"
                 << "no account" << account;
        return Written::Failed;
    }
    if (update.lastError().nativeErrorCode() != QString::number(SQLITE_TOOBIG)) {
        qDebug() << "修改数据:" << update.lastError();
        return Written::Failed;
    }
    QSqlQuery remove(database);
    remove.prepare(QStringLiteral("delete from userinfo where u_id = ?"));
    remove.addBindValue(account);
    if (!remove.exec() || remove.numRowsAffected() != 1) {
        qDebug() << "修改数据:" << remove.lastError();
        return Written::Failed;
    }
    return Written::Removed;
}

// The connection follows databaseFilePath(), which a test may move; the
// program's own path never changes.
void UserDatabase::followPath()
{
    if (database.isValid() && !database.isOpen() && database.databaseName() != databaseFilePath())
        database.setDatabaseName(databaseFilePath());
}

bool UserDatabase::open()
{
    if (!database.isValid())
        return connectDatabase();
    followPath();
    if (database.isOpen())
        return true;
    createOwnerOnlyFile(database.databaseName());
    if (!database.open()) {
        qDebug() << database.lastError();
        return false;
    }
    if (!boundLengths(database))
        qDebug() << "查数据:"
                 << "no length limit on the user database";
    return true;
}

void UserDatabase::close()
{
    database.close();
}

bool UserDatabase::login(const QString &password, Account *account)
{
    *account = Account();
    if (!accountsReadable())
        return false;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select u_id, %1, substr(mode, 1, 16), substr(type, 1, 64)"
                                   " from userinfo, usertype"
                                   " where userinfo.t_id = usertype.t_id"
                                   " order by u_id limit %2")
                        .arg(QLatin1String(StoredPassword))
                        .arg(MaxAccounts + 1))) {
        qDebug() << "查数据:" << query.lastError();
        return false;
    }
    QByteArray matched;
    const Match match = findPassword(query, password, &matched);
    if (match == Match::Fault)
        return false;
    if (match == Match::Found) {
        account->id = query.value(0).toInt();
        account->mode = storedMode(query.value(4));
        account->type = query.value(5).toString();
    }
    query.finish();
    if (account->id != 0 && PasswordHash::needsRehash(matched))
        rehash(account->id, matched, password);
    return true;
}

// A hash made otherwise than the console makes them now, made again from
// the password that just matched. A failure leaves the old one: it still
// verifies. Only while the account still has the hash that matched: the
// lookup and this write are apart, and another console's change in between
// must not be undone.
void UserDatabase::rehash(int account, const QByteArray &matched, const QString &password)
{
    const QByteArray hash = PasswordHash::hash(password);
    if (hash.isEmpty())
        return;
    QSqlQuery query(database);
    query.prepare(
        QStringLiteral("update userinfo set password = ? where u_id = ? and password = ?"));
    query.addBindValue(QString::fromLatin1(hash));
    query.addBindValue(account);
    query.addBindValue(QString::fromLatin1(matched));
    if (!query.exec())
        qDebug() << "修改数据:" << query.lastError();
    else if (query.numRowsAffected() == 1)
        qDebug() << "account" << account << "password hash renewed";
}

bool UserDatabase::checkPassword(int account, const QString &password, bool *matches)
{
    *matches = false;
    if (!accountsReadable())
        return false;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select u_id, %1 from userinfo where u_id = ?")
                      .arg(QLatin1String(StoredPassword)));
    query.addBindValue(account);
    if (!query.exec()) {
        qDebug() << "查数据:" << query.lastError();
        return false;
    }
    if (!query.next()) {
        if (!query.lastError().isValid())
            return true; // no such account
        qDebug() << "查数据:" << query.lastError();
        return false;
    }
    QByteArray hash;
    const Stored stored = storedHash(query, 1, &hash);
    if (stored == Stored::None)
        return true;
    if (stored == Stored::Fault) {
        reportFault(query, 1);
        return false;
    }
    *matches = PasswordHash::verify(hash, password);
    return true;
}

bool UserDatabase::passwordExists(const QString &password, int exceptAccount, bool *exists)
{
    *exists = false;
    if (password.isEmpty())
        return true;
    if (!accountsReadable())
        return false;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select u_id, %1 from userinfo where u_id <> ? limit %2")
                      .arg(QLatin1String(StoredPassword))
                      .arg(MaxAccounts + 1));
    query.addBindValue(exceptAccount);
    if (!query.exec()) {
        qDebug() << "查数据:" << query.lastError();
        return false;
    }
    QByteArray matched;
    const Match match = findPassword(query, password, &matched);
    *exists = match == Match::Found;
    return match != Match::Fault;
}

bool UserDatabase::beginChange()
{
    // IMMEDIATE: the write lock now, before the first check reads, not at
    // the update (a deferred transaction lets two consoles read the same
    // free password).
    QSqlQuery begin(database);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        qDebug() << "修改数据:" << begin.lastError();
        return false;
    }
    return true;
}

bool UserDatabase::endChange(bool commit)
{
    if (commit) {
        QSqlQuery end(database);
        if (end.exec(QStringLiteral("COMMIT")))
            return true;
        qDebug() << "修改数据:" << end.lastError();
    }
    QSqlQuery undo(database);
    if (!undo.exec(QStringLiteral("ROLLBACK")))
        qDebug() << "修改数据:" << undo.lastError();
    return false;
}

bool UserDatabase::updatePassword(int account, const QString &newPassword)
{
    const QByteArray hash = PasswordHash::hash(newPassword);
    if (hash.isEmpty()) {
        qDebug() << "修改数据:"
                 << "the password could not be hashed";
        return false;
    }
    QSqlQuery query(database);
    query.prepare(QStringLiteral("update userinfo set password = ? where u_id = ?"));
    query.addBindValue(QString::fromLatin1(hash));
    query.addBindValue(account);
    if (!query.exec()) {
        qDebug() << "修改数据:" << query.lastError();
        return false;
    }
    if (query.numRowsAffected() != 1) {
        qDebug() << "修改数据:"
                 << "no account" << account;
        return false;
    }
    return true;
}
