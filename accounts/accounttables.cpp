#include "accounts/accounttables.h"

#include "accounts/passwordhash.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <iterator>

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

} // namespace

AccountTables::AccountTables(const QSqlDatabase &database)
    : database(database)
{ }

bool AccountTables::exec(const QString &statement)
{
    QSqlQuery query(database);
    if (query.exec(statement))
        return true;
    qDebug() << "创建表:" << query.lastError();
    noteFault(query.lastError());
    return false;
}

void AccountTables::noteFault(const QSqlError &error)
{
    lastFault = Fault();
    lastFault.halt = LegacyConversion::haltOf(error, database, &lastFault.systemError);
}

// A view could make rows without end, and a virtual table (full-text,
// say) writes tables of its own beside it, where an update keeps the old
// text. SQLite's table list tells a virtual table from a plain one
// whatever text created it.
bool AccountTables::find(bool *userType, bool *userInfo)
{
    *userType = false;
    *userInfo = false;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select lower(name), type from pragma_table_list"
                                   " where schema = 'main' and lower(name) in"
                                   " ('usertype','userinfo')"))) {
        qDebug() << "查数据:" << query.lastError();
        noteFault(query.lastError());
        return false;
    }
    while (query.next()) {
        const QString name = query.value(0).toString();
        const QString type = query.value(1).toString();
        if (type != QLatin1String("table")) {
            qDebug() << "查数据:" << name << "is no table";
            // "view", or "virtual" or "shadow" (a virtual table's own)
            lastFault = Fault();
            lastFault.halt = type == QLatin1String("view") ? LegacyConversion::Halt::View
                                                           : LegacyConversion::Halt::VirtualTable;
            lastFault.table = name;
            return false;
        }
        *(name == QLatin1String("usertype") ? userType : userInfo) = true;
    }
    if (query.lastError().isValid()) {
        qDebug() << "查数据:" << query.lastError();
        noteFault(query.lastError());
        return false;
    }
    return true;
}

bool AccountTables::bothThere()
{
    bool userType = false;
    bool userInfo = false;
    if (!find(&userType, &userInfo))
        return false;
    if (!userType || !userInfo)
        qDebug() << "查数据:"
                 << "the account tables are missing";
    return userType && userInfo;
}

AccountTables::Created AccountTables::createMissing(const QStringList &passwords, bool refuse,
                                                    bool *hadAccounts, QList<int> *notCreated)
{
    bool hasUserType = false;
    bool hasUserInfo = false;
    if (!find(&hasUserType, &hasUserInfo))
        return Created::Failed;
    *hadAccounts = hasUserInfo;
    if (!hasUserInfo && refuse) {
        qDebug() << "no accounts created: the first passwords cannot be used";
        return Created::FirstRunRefused;
    }
    if (!hasUserType && exec(QLatin1String(CreateUserType))) {
        qDebug() << "创建成功,插入初始数据";
        QSqlQuery(database).exec(QString::fromUtf8("insert into usertype values(null,'用户')"));
        QSqlQuery(database).exec(QString::fromUtf8("insert into usertype values(null,'管理员')"));
    }
    if (hasUserInfo)
        return Created::Ready;
    if (!exec(QLatin1String(CreateUserInfo)))
        return Created::Failed; // another program's lock, say: fault() tells
    qDebug() << "创建成功,插入初始数据";
    return insertFirstAccounts(passwords, notCreated) ? Created::Ready : Created::Failed;
}

// Whether every password could be hashed. One hash at a time: each takes
// its 19 MiB on purpose, and three side by side would triple the first
// start's peak memory.
bool AccountTables::insertFirstAccounts(const QStringList &passwords, QList<int> *notCreated)
{
    for (int row = 0; row < int(std::size(firstRunAccounts)); ++row) {
        const QByteArray hash = PasswordHash::hash(passwords.at(row));
        if (hash.isEmpty()) {
            qDebug() << "创建表:"
                     << "a first-run password could not be hashed";
            return false;
        }
        // A row whose user type the file lacks is left out, and the operator
        // learns which. Asked here, not by SQLite's foreign keys: with
        // those on, a table of the file that refers to userinfo would act
        // on the conversion's updates and removals (or fail them all, where
        // SQLite cannot follow its reference).
        QSqlQuery insert(database);
        insert.prepare(QStringLiteral("insert into userinfo(u_id,t_id,mode,username,password)"
                                      " select null,?,?,?,?"
                                      " where exists (select 1 from usertype where t_id = ?)"));
        insert.addBindValue(firstRunAccounts[row].typeId);
        insert.addBindValue(firstRunAccounts[row].mode);
        insert.addBindValue(QStringLiteral("admin"));
        insert.addBindValue(QString::fromLatin1(hash));
        insert.addBindValue(firstRunAccounts[row].typeId);
        if (!insert.exec() || insert.numRowsAffected() != 1) {
            qDebug() << "创建表:" << insert.lastError();
            *notCreated << firstRunAccounts[row].mode;
        }
    }
    return true;
}
