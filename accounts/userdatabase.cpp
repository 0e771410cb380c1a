#include "accounts/userdatabase.h"

#include "accounts/passwordhash.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "frame/windowframe.h"

#include <QDebug>
#include <QFile>
#include <QSettings>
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

const char *const DefaultPasswords[] = { "6482", "60918", "790862" };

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

// A settings file this large is no console's: its FirstRun group is not
// read line by line.
const qint64 MaxConfigBytes = qint64(16) * 1024 * 1024;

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

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A group's or key's name as the settings library reads it: %XX and %UXXXX
// stand for a character, and a '\' is a '/'.
QString iniName(const QByteArray &raw)
{
    const auto hexAt = [&raw](int at, int digits) {
        if (at + digits > raw.size())
            return false;
        for (int i = at; i < at + digits; ++i) {
            if (!isHexDigit(raw.at(i)))
                return false;
        }
        return true;
    };
    QString name;
    for (int at = 0; at < raw.size(); ++at) {
        const char c = raw.at(at);
        if (c == '%' && at + 1 < raw.size() && raw.at(at + 1) == 'U' && hexAt(at + 2, 4)) {
            name += QChar(ushort(raw.mid(at + 2, 4).toUInt(nullptr, 16)));
            at += 5;
        } else if (c == '%' && hexAt(at + 1, 2)) {
            name += QChar(ushort(raw.mid(at + 1, 2).toUInt(nullptr, 16)));
            at += 2;
        } else {
            name += c == '\\' ? QLatin1Char('/') : QLatin1Char(c);
        }
    }
    return name;
}

// What the settings library makes of a value other than the operator wrote
// it: an unquoted ';' ends it (a comment), a '\' starts an escape, and a '"'
// inside it opens or closes a quoted part; the last two are dropped. Only
// "\\" and "\"" stand for the character itself.
FirstRunFault::Kind rawValueFault(const QByteArray &value)
{
    bool quoted = false;
    bool closed = false;
    for (int at = 0; at < value.size(); ++at) {
        const char c = value.at(at);
        if (c == '\\') {
            const char next = at + 1 < value.size() ? value.at(at + 1) : '\0';
            if (next != '\\' && next != '"')
                return FirstRunFault::Kind::Unescaped;
            ++at;
        } else if (c == '"' && at == 0) {
            quoted = true;
        } else if (c == '"' && quoted && !closed) {
            closed = true;
        } else if (c == ';' && (!quoted || closed)) {
            return FirstRunFault::Kind::Cut;
        } else if (c == '"' || closed) {
            return FirstRunFault::Kind::Unescaped;
        }
    }
    return quoted && !closed ? FirstRunFault::Kind::Unescaped : FirstRunFault::Kind::None;
}

// The lines of config.ini, trimmed, as the settings library splits them:
// also at a CR, and behind a byte-order mark (as some editors save UTF-8).
QList<QByteArray> iniLines(QByteArray ini)
{
    if (ini.startsWith("\xef\xbb\xbf"))
        ini.remove(0, 3);
    ini.replace('\r', '\n');
    QList<QByteArray> lines = ini.split('\n');
    for (QByteArray &line : lines)
        line = line.trimmed();
    return lines;
}

// If line opens a group, its name as the settings library prefixes the
// group's keys with: "FirstRun/" also for "[ FirstRun ]" and
// "[FirstRun] ; comment", nothing for [General].
bool iniSection(const QByteArray &line, QString *section)
{
    if (!line.startsWith('['))
        return false;
    const int end = line.indexOf(']');
    const QByteArray name = (end < 0 ? line.mid(1) : line.mid(1, end - 1)).trimmed();
    if (qstricmp(name.constData(), "general") == 0)
        section->clear();
    else if (qstricmp(name.constData(), "%general") == 0)
        *section = QStringLiteral("General/");
    else
        *section = iniName(name) + QLatin1Char('/');
    return true;
}

bool isFirstRunSection(const QString &section)
{
    return section.compare(QLatin1String("FirstRun/"), Qt::CaseInsensitive) == 0;
}

// Whether a FirstRun value in the file itself is other than what the
// settings library reads, found as that library finds the group: also
// "[ FirstRun ]", "[FirstRun] ; comment", the key under [General] as
// FirstRun/..., names written with %-escapes.
FirstRunFault::Kind firstRunValueFault(const QByteArray &ini, const QString &key)
{
    const QString wanted = QStringLiteral("FirstRun/") + key;
    QString section;
    for (const QByteArray &line : iniLines(ini)) {
        if (line.isEmpty() || line.startsWith(';') || iniSection(line, &section))
            continue;
        const int equals = line.indexOf('=');
        if (equals < 0 || section + iniName(line.left(equals).trimmed()) != wanted)
            continue;
        const FirstRunFault::Kind fault = rawValueFault(line.mid(equals + 1).trimmed());
        if (fault != FirstRunFault::Kind::None)
            return fault;
    }
    return FirstRunFault::Kind::None;
}

// The lines of the FirstRun groups (in any case), blank lines and comments
// left out. A bare header holds none: the settings library passes it over.
QList<QByteArray> firstRunLines(const QByteArray &ini)
{
    QList<QByteArray> lines;
    QString section;
    for (const QByteArray &line : iniLines(ini)) {
        if (line.isEmpty() || line.startsWith(';') || iniSection(line, &section))
            continue;
        if (isFirstRunSection(section))
            lines << line;
    }
    return lines;
}

// Whether a FirstRun group holds a line without '=', which the settings
// library passes over: "Mode0Password: x" would leave its mode the built-in
// password, and the group is none to that library when it has no other
// line.
bool firstRunLineWithoutValue(const QByteArray &ini)
{
    const QList<QByteArray> lines = firstRunLines(ini);
    return std::any_of(lines.cbegin(), lines.cend(),
                       [](const QByteArray &line) { return !line.contains('='); });
}

const char FirstRunGroupName[] = "FirstRun";

// A group or key name of config.ini as the operator is told it.
QString shownName(const QString &name)
{
    const int most = 40;
    return name.size() > most ? name.left(most) + QStringLiteral("...") : name;
}

// The groups that are FirstRun to a reader who does not mind the case.
QStringList firstRunGroups(QSettings &settings)
{
    QStringList groups;
    for (const QString &group : settings.childGroups()) {
        if (group.compare(QLatin1String(FirstRunGroupName), Qt::CaseInsensitive) == 0)
            groups << group;
    }
    return groups;
}

bool holdsControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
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
    refusedFirstRun = FirstRunFault();
    firstRunLeft = false;
    unusedFirstRun = false;
    if (!connectDatabase()) {
        qDebug() << database.lastError();
        return false;
    }
    // Holds while this connection stays open; outside a transaction, or
    // SQLite ignores it.
    QSqlQuery(database).exec(QStringLiteral("PRAGMA foreign_keys = ON"));

    const FirstRunGroup group = readFirstRun();
    Created created = Created::Failed;
    bool hadAccounts = false;
    bool usable = database.transaction();
    if (!usable) {
        qDebug() << database.lastError();
    } else {
        created = createMissing(group, &hadAccounts);
        usable = created == Created::Ready && convertClearPasswords();
    }
    // A group that found the accounts there was not used, unless they were
    // made from it (and its removal failed at that start).
    const bool unused = usable && hadAccounts && group.present && !firstRunApplied(group);
    if (usable)
        usable = database.commit();
    else if (database.isOpen())
        database.rollback();
    close();
    if (created == Created::FirstRunRefused)
        refusedFirstRun = group.fault;
    if (usable) {
        removeFirstRun();
        unusedFirstRun = unused;
        if (unused)
            qDebug() << "FirstRun: the accounts were there already; the group was not used";
    }
    return usable;
}

// Whether each password the group names opens the account of its mode.
bool UserDatabase::firstRunApplied(const FirstRunGroup &group)
{
    if (group.fault.kind != FirstRunFault::Kind::None)
        return false;
    for (int mode = 0; mode < group.named.size(); ++mode) {
        if (!group.named.at(mode))
            continue;
        Account account;
        if (!login(group.passwords.at(mode), &account) || account.id == 0 || account.mode != mode)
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
UserDatabase::Created UserDatabase::createMissing(const FirstRunGroup &group, bool *hadAccounts)
{
    bool hasUserType = false;
    bool hasUserInfo = false;
    if (!tableKinds(&hasUserType, &hasUserInfo))
        return Created::Failed;
    *hadAccounts = hasUserInfo;
    const QStringList &passwords = group.passwords;
    if (!hasUserInfo && group.fault.kind != FirstRunFault::Kind::None) {
        qDebug() << "FirstRun: the passwords in config.ini cannot be used; no accounts created";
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
        const QByteArray hash = PasswordHash::hash(passwords.at(row));
        if (hash.isEmpty()) {
            qDebug() << "创建表:"
                     << "a first-run password could not be hashed";
            return Created::Failed;
        }
        // A row the foreign key refuses (a file without its user type) is
        // left out, as any refused first-run row.
        QSqlQuery insert(database);
        insert.prepare(QStringLiteral(
            "insert into userinfo(u_id,t_id,mode,username,password) values(null,?,?,?,?)"));
        insert.addBindValue(firstRunAccounts[row].typeId);
        insert.addBindValue(firstRunAccounts[row].mode);
        insert.addBindValue(QStringLiteral("admin"));
        insert.addBindValue(QString::fromLatin1(hash));
        insert.exec();
    }
    return Created::Ready;
}

// The first-run passwords are in the database: they do not stay in the
// clear in config.ini. Written as every settings save writes the file.
void UserDatabase::removeFirstRun()
{
    const QString path = configFilePath();
    if (!fileExists(path))
        return;
    const auto settings = WindowFrame::openSettings(path);
    // In any case: whatever its spelling, it holds passwords in the clear.
    const QStringList groups = firstRunGroups(*settings);
    for (const QString &group : groups)
        settings->remove(group);
    const bool written = groups.isEmpty() || WindowFrame::syncSettings(*settings);
    // The file itself tells: the settings library cannot remove a group it
    // does not see (one of lines without '=' alone).
    QFile file(path);
    const bool read = file.size() <= MaxConfigBytes && file.open(QIODevice::ReadOnly);
    const bool left = read ? !firstRunLines(file.readAll()).isEmpty() : !written;
    if (left || settings->status() == QSettings::AccessError) {
        qDebug() << "FirstRun: config.ini could not be written; the group is still there";
        firstRunLeft = true;
    }
}

namespace {

// What a row of userinfo holds as password, for the conversion.
enum class Held { None, Unusable, Clear, Hash, Costly };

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
        if (error.nativeErrorCode() == QString::number(SQLITE_TOOBIG))
            return true;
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
    if (query.value(3).toInt() != 0 || query.value(1).toLongLong() > MaxClearLength
        || stored.isEmpty())
        return true;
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

// Earlier versions kept the passwords in the clear; each account keeps its
// password and mode, now as a hash. An account without a password (null)
// stays without one, and so does one whose stored password is empty, a
// broken hash string, holds a NUL (SQLite's text functions end it there),
// is no text at all, is too long to be read, or is one an account before
// it already has, in the clear or as a hash (the login would never reach
// it): none of them may ever log in.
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
        return false;
    }
    QList<std::pair<int, QString>> clear;
    QList<QByteArray> earlierHashes;
    QList<int> unusable;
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
            unusable.append(account);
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
                unusable.append(account);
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
                unusable.append(account);
            else
                earlierHashes.append(hash);
            break;
        }
        }
    }
    for (const auto &account : qAsConst(clear)) {
        if (!updatePassword(account.first, account.second))
            return false;
    }
    for (int account : qAsConst(unusable)) {
        QSqlQuery update(database);
        update.prepare(QStringLiteral("update userinfo set password = null where u_id = ?"));
        update.addBindValue(account);
        if (!update.exec()) {
            qDebug() << "修改数据:" << update.lastError();
            return false;
        }
    }
    if (!clear.isEmpty())
        qDebug() << "accounts with a password in the clear converted:" << clear.size();
    if (!unusable.isEmpty())
        qDebug() << "accounts left without a password, the stored one being empty, malformed, "
                    "no text, too long to read or an earlier account's:"
                 << unusable;
    return true;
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

QStringList UserDatabase::firstRunPasswords(FirstRunFault *fault)
{
    const FirstRunGroup group = readFirstRun();
    if (fault)
        *fault = group.fault;
    return group.fault.kind == FirstRunFault::Kind::None ? group.passwords : QStringList();
}

UserDatabase::FirstRunGroup UserDatabase::readFirstRun()
{
    FirstRunGroup group;
    for (const char *password : DefaultPasswords) {
        group.passwords << QLatin1String(password);
        group.named << false;
    }
    const auto refuse = [&group](FirstRunFault::Kind kind, const QString &name) {
        group.fault.kind = kind;
        group.fault.name = shownName(name);
        return group;
    };
    const QString path = configFilePath();
    if (!fileExists(path))
        return group;
    const auto settings = WindowFrame::openSettings(path); // as a text editor writes the file
    const QStringList groups = firstRunGroups(*settings);
    QByteArray ini;
    bool read = false;
    QFile file(path);
    if (file.size() <= MaxConfigBytes && file.open(QIODevice::ReadOnly)) {
        ini = file.readAll();
        read = true;
    }
    // Looked for in the file itself: a group of such lines alone is none to
    // the settings library.
    if (read && firstRunLineWithoutValue(ini)) {
        group.present = true;
        qDebug() << "FirstRun: a line without '='";
        return refuse(FirstRunFault::Kind::NoValue, QString());
    }
    if (groups.isEmpty())
        return group;
    group.present = true;
    // Another spelling is no FirstRun group to the settings library: its
    // passwords would be passed over without a word.
    for (const QString &name : groups) {
        if (name != QLatin1String(FirstRunGroupName)) {
            qDebug() << "FirstRun: a group of that name in another case";
            return refuse(FirstRunFault::Kind::GroupCase, name);
        }
    }
    if (!read)
        return refuse(FirstRunFault::Kind::Unreadable, QString());

    settings->beginGroup(QLatin1String(FirstRunGroupName));
    QStringList keys;
    for (int mode = 0; mode < group.passwords.size(); ++mode)
        keys << QStringLiteral("Mode%1Password").arg(mode);
    // A misspelt key would leave its mode the built-in password.
    for (const QString &key : settings->allKeys()) {
        if (!keys.contains(key)) {
            qDebug() << "FirstRun: a key that is not known";
            return refuse(FirstRunFault::Kind::UnknownKey, key);
        }
    }
    for (int mode = 0; mode < keys.size(); ++mode) {
        const QString &key = keys.at(mode);
        if (!settings->contains(key))
            continue;
        const QVariant value = settings->value(key);
        // An unquoted ',' makes a list, an unquoted ';' ends the value:
        // either way not the password the operator wrote.
        if (value.type() != QVariant::String) {
            qDebug() << "FirstRun:" << key << "is no single quoted text";
            return refuse(FirstRunFault::Kind::NotOneText, key);
        }
        const QString password = value.toString();
        if (password.size() > MaxClearLength) {
            qDebug() << "FirstRun:" << key << "is too long";
            return refuse(FirstRunFault::Kind::TooLong, key);
        }
        // Before the escapes: "\n" is a line break, named as such.
        if (holdsControlCharacter(password)) {
            qDebug() << "FirstRun:" << key << "holds a control character";
            return refuse(FirstRunFault::Kind::ControlCharacter, key);
        }
        const FirstRunFault::Kind written = firstRunValueFault(ini, key);
        if (written != FirstRunFault::Kind::None) {
            qDebug() << "FirstRun:" << key << "is read otherwise than written";
            return refuse(written, key);
        }
        if (!password.isEmpty()) {
            group.passwords[mode] = password;
            group.named[mode] = true;
        }
    }
    settings->endGroup();
    // Login is by password alone: two accounts must never share one.
    QStringList distinct = group.passwords;
    if (distinct.removeDuplicates() > 0) {
        qDebug() << "FirstRun: two modes would share a password";
        return refuse(FirstRunFault::Kind::Shared, QString());
    }
    return group;
}
