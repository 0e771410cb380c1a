#include "accounts/userdatabase.h"

#include "accounts/passwordhash.h"
#include "files/ownerfile.h"
#include "files/programpaths.h"

#include <QDebug>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <cerrno>
#include <iterator>
#include <sys/stat.h>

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

// The first-run accounts' user type and mode; the password of row i is the
// first-run password i.
const int firstRunAccounts[][2] = { { 2, 0 }, { 2, 1 }, { 1, 2 } };

// The stored password's columns, read without more of the text than a hash
// can hold: whether it is null, its length and its beginning. A text too
// long for a hash is told by its length, never read whole.
const char StoredPassword[] = "password is null, length(password), substr(password, 1, 128)";

// Runs a query whose column 0 is the account and columns 1 to 3 are
// StoredPassword, up to the row whose hash matches password, where it then
// stands. A row over the account limit, one that cannot be read, or a hash
// not to be run is a fault of the database.
enum class Match { Fault, None, Found };
Match findPassword(QSqlQuery &query, const QString &password, QByteArray *matched)
{
    if (!query.exec()) {
        qDebug() << "查数据:" << query.lastError();
        return Match::Fault;
    }
    int rows = 0;
    while (query.next()) {
        if (++rows > UserDatabase::MaxAccounts) {
            qDebug() << "查数据: more than" << UserDatabase::MaxAccounts << "accounts";
            return Match::Fault;
        }
        if (query.value(1).toInt() != 0)
            continue; // an account without a password cannot log in
        const QByteArray hash = query.value(3).toString().toUtf8();
        if (query.value(2).toLongLong() > PasswordHash::MaxLength
            || PasswordHash::classify(hash) != PasswordHash::Kind::Hash) {
            // Not converted (a read-only file, say), or made by hand.
            qDebug() << "查数据: account" << query.value(0).toInt() << "holds no usable hash";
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

} // namespace

// Runs one statement that takes no values; a failure goes to the debug
// output after tag, and its cause is kept for the start.
bool UserDatabase::run(const QString &statement, const char *tag)
{
    QSqlQuery query(connection);
    if (query.exec(statement))
        return true;
    qDebug() << tag << query.lastError();
    noteFault(query.lastError());
    return false;
}

// create: the start's, which may create database.db. Every other open
// finds it there or fails: a database.db deleted while the console runs is
// told as gone, not made again empty.
bool UserDatabase::openFile(bool create)
{
    lastFault = Fault();
    if (!connection.isValid()) {
        connection = QSqlDatabase::contains(QLatin1String(ConnectionName))
            ? QSqlDatabase::database(QLatin1String(ConnectionName), false)
            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(ConnectionName));
        // A fault of the database after the wait, never a success. A URI
        // name: its mode says whether SQLite may create the file.
        connection.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(BusyTimeout));
    }
    if (connection.isOpen())
        return true;
    // It follows databaseFilePath(), which a test may move.
    const QString path = databaseFilePath();
    connection.setDatabaseName(LegacyConversion::uriOf(path, create));
    if (create)
        createOwnerOnlyFile(path);
    // SQLite opens a named pipe or a terminal, then fails a read as an I/O
    // error of the system's: it is no database, as a directory is none.
    const QByteArray name = QFile::encodeName(path);
    struct stat file;
    const bool there = ::stat(name.constData(), &file) == 0;
    const bool gone = !there && errno == ENOENT;
    if (there && !S_ISREG(file.st_mode)) {
        qDebug() << "查数据: no plain file";
        noteFault(LegacyConversion::Halt::NoPlainFile);
        return false;
    }
    if (!connection.open()) {
        qDebug() << "查数据:" << connection.lastError().text();
        if (gone && !create)
            noteFault(LegacyConversion::Halt::Missing);
        else
            noteFault(connection.lastError());
        return false;
    }
    // A database the console did not make may hold triggers, views and
    // foreign keys: an update that inserts a row or undoes itself, a
    // removal that deletes rows of another table. With them off, a
    // statement does only what it says; defensive mode refuses what could
    // corrupt the file (writable_schema).
    sqlite3 *handle = LegacyConversion::handleOf(connection);
    const auto set = [handle](int option, int on) {
        int now = -1;
        return sqlite3_db_config(handle, option, on, &now) == SQLITE_OK && now == on;
    };
    if (handle)
        sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, MaxStoredBytes);
    if (handle && sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, -1) == MaxStoredBytes
        && set(SQLITE_DBCONFIG_ENABLE_TRIGGER, 0) && set(SQLITE_DBCONFIG_ENABLE_VIEW, 0)
        && set(SQLITE_DBCONFIG_ENABLE_FKEY, 0) && set(SQLITE_DBCONFIG_DEFENSIVE, 1))
        return true;
    qDebug() << "查数据: SQLite does not take the user database's limits";
    noteFault(LegacyConversion::Halt::Failed);
    connection.close();
    return false;
}

bool UserDatabase::createTables()
{
    using Halt = LegacyConversion::Halt;
    firstRunOutcome = FirstRun();
    conversionOutcome = LegacyConversion::Outcome();
    // A database.db this start created and could not fill is left as it
    // is, empty: another console may be filling it at this moment, and an
    // empty file is an empty database to the next start.
    if (!openFile(true)) {
        conversionOutcome.halt = lastFault.halt;
        conversionOutcome.systemError = lastFault.systemError;
        return false;
    }
    FirstRun &outcome = firstRunOutcome;
    outcome.file = FirstRunFile::read();
    if (outcome.file.fault != FirstRunFile::Fault::None)
        qDebug() << "firstrun.txt cannot be used, line" << outcome.file.line;
    bool hadAccounts = false;
    const bool begun = run(QStringLiteral("BEGIN"));
    const Created created = begun ? createMissing(&hadAccounts) : Created::Failed;
    // Too many accounts to use is no reason to leave passwords in the
    // clear: the conversion removes them, and its writes are kept.
    if (created == Created::Ready)
        conversionOutcome = LegacyConversion(connection, MaxAccounts).run();
    bool done = created == Created::Ready && conversionOutcome.halt == Halt::None;
    // A file that found the accounts there was not used, unless they were
    // made from it (and its deletion failed at that start).
    outcome.unused = done && !conversionOutcome.tooMany && hadAccounts && outcome.file.present
        && !firstRunApplied(outcome.file);
    // In the database now, or of no use: not kept for the rest of the run.
    outcome.file.passwords.clear();
    // QSqlDatabase::commit would drop SQLite's error code, which tells a
    // lock from other faults.
    done = done && run(QStringLiteral("COMMIT"));
    if (!done && begun)
        connection.rollback(); // a failed COMMIT leaves the transaction open
    connection.close();
    outcome.refused = created == Created::Refused;
    if (!done) {
        // Nothing of it happened; a later createTables tries again.
        conversionOutcome.lost.clear();
        if (!outcome.refused && conversionOutcome.halt == Halt::None) {
            conversionOutcome.halt = lastFault.halt != Halt::None ? lastFault.halt : Halt::Failed;
            conversionOutcome.systemError = lastFault.systemError;
            conversionOutcome.table = lastFault.table;
        }
        return false;
    }
    if (conversionOutcome.tooMany)
        return false;
    // In the database now, or of no use: the passwords of firstrun.txt do
    // not stay in the clear beside it.
    if (outcome.file.present) {
        outcome.removal = FirstRunFile::remove(outcome.file);
        if (outcome.removal != FirstRunFile::Removal::Gone)
            qDebug() << "firstrun.txt was not deleted";
    }
    return true;
}

// Which of usertype and userinfo are there. False when either name is a
// view or a virtual table, or the database did not answer: a view could
// make rows without end, and a virtual table (full-text, say) writes tables
// of its own beside it, where an update keeps the old text. SQLite's table
// list tells a virtual table from a plain one whatever text created it.
bool UserDatabase::findTables(QStringList *there)
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    QString notTable;
    if (query.exec(QStringLiteral("select lower(name), type from pragma_table_list"
                                  " where schema = 'main' and lower(name) in"
                                  " ('usertype','userinfo')"))) {
        while (query.next()) {
            *there << query.value(0).toString();
            // "view", or "virtual" or "shadow" (a virtual table's own)
            const QString type = query.value(1).toString();
            if (notTable.isEmpty() && type != QLatin1String("table")) {
                notTable = there->last();
                noteFault(type == QLatin1String("view") ? LegacyConversion::Halt::View
                                                        : LegacyConversion::Halt::VirtualTable);
                lastFault.table = notTable;
            }
        }
    }
    if (query.lastError().isValid()) {
        qDebug() << "查数据:" << query.lastError();
        noteFault(query.lastError());
        return false;
    }
    return notTable.isEmpty();
}

// Creates the tables that are missing, inside the start's transaction; only
// a new table gets rows. hadAccounts: userinfo was there. A first run whose
// firstrun.txt is refused creates nothing.
UserDatabase::Created UserDatabase::createMissing(bool *hadAccounts)
{
    QStringList there;
    if (!findTables(&there))
        return Created::Failed;
    *hadAccounts = there.contains(QLatin1String("userinfo"));
    if (!*hadAccounts && firstRunOutcome.file.fault != FirstRunFile::Fault::None) {
        qDebug() << "no accounts created: the first passwords cannot be used";
        return Created::Refused;
    }
    if (!there.contains(QLatin1String("usertype"))) {
        if (!execSql(QLatin1String(CreateUserType)))
            return Created::Failed;
        qDebug() << "创建成功,插入初始数据";
        if (!execSql(QString::fromUtf8("insert into usertype values(null,'用户')"))
            || !execSql(QString::fromUtf8("insert into usertype values(null,'管理员')")))
            return Created::Failed;
    }
    if (*hadAccounts)
        return Created::Ready;
    if (!execSql(QLatin1String(CreateUserInfo)))
        return Created::Failed; // another program's lock, say: noteFault told
    qDebug() << "创建成功,插入初始数据";
    return insertFirstAccounts() ? Created::Ready : Created::Failed;
}

// Whether every first-run account was made. One hash at a time: each takes
// its 19 MiB on purpose, and three side by side would triple the first
// start's peak memory.
bool UserDatabase::insertFirstAccounts()
{
    for (int row = 0; row < int(std::size(firstRunAccounts)); ++row) {
        const QByteArray hash = PasswordHash::hash(firstRunOutcome.file.passwords.at(row));
        if (hash.isEmpty()) {
            qDebug() << "创建表: a first-run password could not be hashed";
            return false;
        }
        QSqlQuery insert(connection);
        insert.prepare(QStringLiteral(
            "insert into userinfo(u_id,t_id,mode,username,password) values(null,?,?,?,?)"));
        insert.addBindValue(firstRunAccounts[row][0]);
        insert.addBindValue(firstRunAccounts[row][1]);
        insert.addBindValue(QStringLiteral("admin"));
        insert.addBindValue(QString::fromLatin1(hash));
        if (!insert.exec()) {
            qDebug() << "创建表:" << insert.lastError();
            noteFault(insert.lastError());
            return false;
        }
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

bool UserDatabase::login(const QString &password, Account *account)
{
    *account = Account();
    if (!bothThere())
        return false;
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select u_id, %1, substr(mode, 1, 16), substr(type, 1, 64)"
                                 " from userinfo, usertype where userinfo.t_id = usertype.t_id"
                                 " order by u_id limit %2")
                      .arg(QLatin1String(StoredPassword))
                      .arg(MaxAccounts + 1));
    QByteArray matched;
    const Match match = findPassword(query, password, &matched);
    if (match == Match::Fault) {
        noteFault(query.lastError()); // none for a hash not to be run: no cause known
        return false;
    }
    if (match == Match::Found) {
        account->id = query.value(0).toInt();
        bool whole = false; // a stored mode only counts when it is a whole number
        account->mode = query.value(4).toString().toInt(&whole);
        account->mode = whole ? account->mode : -1;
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
    QSqlQuery query(connection);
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
    return accountHas(QStringLiteral("u_id = ?"), account, password, matches);
}

bool UserDatabase::passwordExists(const QString &password, int exceptAccount, bool *exists)
{
    *exists = false;
    return password.isEmpty()
        || accountHas(QStringLiteral("u_id <> ?"), exceptAccount, password, exists);
}

// Whether an account of userinfo where condition holds for account has
// password.
bool UserDatabase::accountHas(const QString &condition, int account, const QString &password,
                              bool *found)
{
    *found = false;
    if (!bothThere())
        return false;
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select u_id, %1 from userinfo where %2 limit %3")
                      .arg(QLatin1String(StoredPassword), condition)
                      .arg(MaxAccounts + 1));
    query.addBindValue(account);
    QByteArray matched;
    const Match match = findPassword(query, password, &matched);
    *found = match == Match::Found;
    if (match == Match::Fault)
        noteFault(query.lastError());
    return match != Match::Fault;
}

bool UserDatabase::beginChange()
{
    // IMMEDIATE: the write lock now, before the first check reads, not at
    // the update (a deferred transaction lets two consoles read the same
    // free password).
    return run(QStringLiteral("BEGIN IMMEDIATE"));
}

bool UserDatabase::endChange(bool commit)
{
    if (commit && run(QStringLiteral("COMMIT")))
        return true;
    run(QStringLiteral("ROLLBACK"));
    return false;
}

bool UserDatabase::updatePassword(int account, const QString &newPassword)
{
    const QByteArray hash = PasswordHash::hash(newPassword);
    if (hash.isEmpty()) {
        qDebug() << "修改数据: the password could not be hashed";
        noteFault(LegacyConversion::Halt::Failed);
        return false;
    }
    QSqlQuery query(connection);
    query.prepare(QStringLiteral("update userinfo set password = ? where u_id = ?"));
    query.addBindValue(QString::fromLatin1(hash));
    query.addBindValue(account);
    if (!query.exec()) {
        qDebug() << "修改数据:" << query.lastError();
        noteFault(query.lastError());
        return false;
    }
    if (query.numRowsAffected() != 1) {
        qDebug() << "修改数据: no account" << account;
        noteFault(LegacyConversion::Halt::Failed);
        return false;
    }
    return true;
}
