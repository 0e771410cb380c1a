#include "accounts/userdatabase.h"

#include "accounts/passwordhash.h"
#include "console/globalobject.h"
#include "console/globals.h"

#include <QDebug>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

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
    database.setDatabaseName(databaseFilePath());
    if (!database.open()) {
        qDebug() << database.lastError();
        return false;
    }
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
    if (!connectDatabase()) {
        qDebug() << database.lastError();
        return false;
    }
    // Holds while this connection stays open; outside a transaction, or
    // SQLite ignores it.
    QSqlQuery(database).exec(QStringLiteral("PRAGMA foreign_keys = ON"));

    bool usable = database.transaction();
    if (!usable)
        qDebug() << database.lastError();
    else
        usable = createMissing() && convertClearPasswords();
    if (usable)
        usable = database.commit();
    else if (database.isOpen())
        database.rollback();
    close();
    return usable;
}

// A table is new when its CREATE succeeds; only a new table gets rows.
// Whether every first-run row that had to be written could be built.
bool UserDatabase::createMissing()
{
    if (execSql(QLatin1String(CreateUserType))) {
        qDebug() << "创建成功,插入初始数据";
        QSqlQuery(database).exec(QString::fromUtf8("insert into usertype values(null,'用户')"));
        QSqlQuery(database).exec(QString::fromUtf8("insert into usertype values(null,'管理员')"));
    }
    if (!execSql(QLatin1String(CreateUserInfo)))
        return true;
    qDebug() << "创建成功,插入初始数据";
    const QStringList passwords = firstRunPasswords();
    // One hash at a time: each takes its 19 MiB on purpose, and three side
    // by side would triple the first start's peak memory.
    for (int row = 0; row < int(std::size(firstRunAccounts)); ++row) {
        const QByteArray hash = PasswordHash::hash(passwords.at(row));
        if (hash.isEmpty()) {
            qDebug() << "创建表:"
                     << "a first-run password could not be hashed";
            return false;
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
    return true;
}

// Earlier versions kept the passwords in the clear; each account keeps its
// password and mode, now as a hash. An account without a password (null)
// stays without one.
bool UserDatabase::convertClearPasswords()
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("select u_id,password from userinfo"))) {
        qDebug() << "查数据:" << query.lastError();
        return false;
    }
    QList<std::pair<int, QString>> clear;
    while (query.next()) {
        const QVariant stored = query.value(1);
        if (!stored.isNull() && !PasswordHash::isHash(stored.toString().toUtf8()))
            clear.append({ query.value(0).toInt(), stored.toString() });
    }
    query.finish();
    for (const auto &account : qAsConst(clear)) {
        if (!updatePassword(account.first, account.second))
            return false;
    }
    if (!clear.isEmpty())
        qDebug() << "accounts with a password in the clear converted:" << clear.size();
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
    if (!database.open()) {
        qDebug() << database.lastError();
        return false;
    }
    return true;
}

void UserDatabase::close()
{
    database.close();
}

bool UserDatabase::login(const QString &password, Account *account)
{
    *account = Account();
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("select u_id,mode,password,type from"
                                   "                  userinfo,usertype where"
                                   "                  userinfo.t_id = usertype.t_id"
                                   " order by u_id"))) {
        qDebug() << "查数据:" << query.lastError();
        return false;
    }
    while (query.next()) {
        const QVariant stored = query.value(QStringLiteral("password"));
        if (stored.isNull())
            continue; // an account without a password cannot log in
        const QByteArray hash = stored.toString().toUtf8();
        if (!PasswordHash::isHash(hash)) {
            // Not converted (a read-only file, say): not to be compared.
            qDebug() << "查数据:"
                     << "account" << query.value(0).toInt() << "holds no password hash";
            return false;
        }
        if (!PasswordHash::verify(hash, password))
            continue;
        account->id = query.value(0).toInt();
        account->mode = storedMode(query.value(QStringLiteral("mode")));
        account->type = query.value(QStringLiteral("type")).toString();
        return true;
    }
    return true;
}

bool UserDatabase::checkPassword(int account, const QString &password, bool *matches)
{
    *matches = false;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("select password from userinfo where u_id = ?"));
    query.addBindValue(account);
    if (!query.exec()) {
        qDebug() << "查数据:" << query.lastError();
        return false;
    }
    if (!query.next() || query.value(0).isNull())
        return true;
    const QByteArray hash = query.value(0).toString().toUtf8();
    if (!PasswordHash::isHash(hash)) {
        qDebug() << "查数据:"
                 << "account" << account << "holds no password hash";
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
    QSqlQuery query(database);
    query.prepare(QStringLiteral("select u_id,password from userinfo where u_id <> ?"));
    query.addBindValue(exceptAccount);
    if (!query.exec()) {
        qDebug() << "查数据:" << query.lastError();
        return false;
    }
    while (query.next()) {
        const QVariant stored = query.value(1);
        if (stored.isNull())
            continue;
        const QByteArray hash = stored.toString().toUtf8();
        if (!PasswordHash::isHash(hash)) {
            qDebug() << "查数据:"
                     << "account" << query.value(0).toInt() << "holds no password hash";
            return false;
        }
        if (PasswordHash::verify(hash, password)) {
            *exists = true;
            return true;
        }
    }
    return true;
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

QStringList UserDatabase::firstRunPasswords()
{
    QStringList passwords;
    for (const char *password : DefaultPasswords)
        passwords << QLatin1String(password);
    const QString path = configFilePath();
    if (!fileExists(path))
        return passwords;
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8"); // as a text editor writes the file
    if (!settings.childGroups().contains(QStringLiteral("FirstRun"), Qt::CaseSensitive))
        return passwords;

    QStringList named = passwords;
    settings.beginGroup(QStringLiteral("FirstRun"));
    for (int mode = 0; mode < named.size(); ++mode) {
        const QVariant value = settings.value(QStringLiteral("Mode%1Password").arg(mode));
        // An unquoted comma makes a list of the value; it is one password.
        const QString text = value.type() == QVariant::StringList
            ? value.toStringList().join(QLatin1Char(','))
            : value.toString();
        if (!text.isEmpty())
            named[mode] = text;
    }
    settings.endGroup();
    // Login is by password alone: two accounts must never share one.
    QStringList distinct = named;
    if (distinct.removeDuplicates() > 0) {
        qDebug() << "FirstRun: two modes name the same password; the built-in ones stay";
        return passwords;
    }
    return named;
}
