#include "accounts/userdatabase.h"

#include "accounts/passwordhash.h"
#include "files/ownerfile.h"
#include "files/programpaths.h"
#include "frame/globals.h"

#include <QDebug>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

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

// Sets one of SQLite's switches of a connection; whether it holds.
bool setSwitch(sqlite3 *connection, int option, int on)
{
    int now = -1;
    return sqlite3_db_config(connection, option, on, &now) == SQLITE_OK && now == on;
}

// Whether the filesystem of the file at path takes record locks, asked
// through a descriptor this process already holds on the file (SQLite's
// own): closing a descriptor of the file would drop every record lock the
// process holds on it, SQLite's among them. F_GETLK takes no lock. Only a
// filesystem that answers that it takes none (NFS without its lock
// manager: ENOLCK) counts as one; no descriptor, or any other answer, is
// left to SQLite.
bool takesLocks(const QString &path)
{
    struct stat file;
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return true;
    DIR *descriptors = ::opendir("/proc/self/fd");
    if (!descriptors)
        return true;
    bool takes = true;
    while (const struct dirent *entry = ::readdir(descriptors)) {
        const QByteArray name(entry->d_name);
        if (name.isEmpty() || name.size() > 9
            || !std::all_of(name.cbegin(), name.cend(),
                            [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const int fd = name.toInt();
        struct stat held;
        if (fd == ::dirfd(descriptors) || ::fstat(fd, &held) != 0 || held.st_dev != file.st_dev
            || held.st_ino != file.st_ino)
            continue;
        struct flock probe = {};
        probe.l_type = F_RDLCK;
        probe.l_whence = SEEK_SET;
        if (::fcntl(fd, F_GETLK, &probe) != 0)
            takes = errno != ENOLCK && errno != ENOSYS && errno != EOPNOTSUPP;
        break;
    }
    ::closedir(descriptors);
    return takes;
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
    return openGuarded();
}

// The cause of a statement of createTables that failed, kept while the
// connection is open.
void UserDatabase::noteFault(const QSqlError &error)
{
    lastFault = LegacyConversion::haltOf(error, database, &lastSystemError);
}

UserDatabase::FileId UserDatabase::fileId(const QString &path)
{
    FileId id;
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return id;
    id.exists = true;
    id.plain = S_ISREG(info.st_mode);
    id.device = quint64(info.st_dev);
    id.inode = quint64(info.st_ino);
    id.size = qint64(info.st_size);
    return id;
}

// Deletes database.db when it is still the plain file this start created
// (created), and empty: nothing of it was written. SQLite undoes a failed
// first write by cutting the file back to nothing.
void UserDatabase::removeIfCreatedEmpty(const FileId &created)
{
    const QString path = databaseFilePath();
    const FileId now = fileId(path);
    if (!created.exists || !created.plain || !now.plain || now.size != 0
        || created.device != now.device || created.inode != now.inode)
        return;
    if (::unlink(QFile::encodeName(path).constData()) != 0)
        qDebug() << "创建表:"
                 << "the empty database.db could not be deleted";
}

bool UserDatabase::execSql(const QString &statement)
{
    QSqlQuery query(database);
    if (query.exec(statement))
        return true;
    qDebug() << "创建表:" << query.lastError();
    noteFault(query.lastError());
    return false;
}

// Commits createTables' transaction, and undoes it when that fails (a
// failed COMMIT leaves it open). QSqlDatabase::commit would drop SQLite's
// error code, which tells a lock from other faults.
bool UserDatabase::commit()
{
    QSqlQuery end(database);
    if (end.exec(QStringLiteral("COMMIT")))
        return true;
    qDebug() << "修改数据:" << end.lastError();
    noteFault(end.lastError());
    database.rollback();
    return false;
}

bool UserDatabase::createTables()
{
    firstRunOutcome = FirstRun();
    conversionOutcome = LegacyConversion::Outcome();
    lastFault = LegacyConversion::Halt::None;
    lastSystemError = 0;
    // A database.db this start creates and cannot fill is not left behind
    // empty, for the next start to take for one with its accounts.
    const FileId before = fileId(databaseFilePath());
    if (!connectDatabase()) {
        qDebug() << database.lastError();
        if (plainFile)
            conversionOutcome.halt = LegacyConversion::haltOf(database.lastError(), database,
                                                              &conversionOutcome.systemError);
        else
            conversionOutcome.halt = LegacyConversion::Halt::Failed;
        if (!before.exists)
            removeIfCreatedEmpty(fileId(databaseFilePath()));
        return false;
    }
    const FileId made = before.exists ? FileId() : fileId(databaseFilePath());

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
    const bool begun = database.transaction();
    if (!begun) {
        qDebug() << database.lastError();
        noteFault(database.lastError());
    } else {
        created = createMissing(outcome.file, refuse, &hadAccounts);
        // Too many accounts to use is no reason to leave passwords in the
        // clear: the conversion removes them, and its writes are kept.
        if (created == Created::Ready)
            conversionOutcome = LegacyConversion(database, MaxAccounts).run();
    }
    bool done = created == Created::Ready && conversionOutcome.halt == LegacyConversion::Halt::None;
    bool usable = done && !conversionOutcome.tooMany;
    // A file that found the accounts there was not used, unless they were
    // made from it (and its deletion failed at that start).
    const bool unused
        = usable && hadAccounts && outcome.file.present && !firstRunApplied(outcome.file);
    // In the database now, or of no use: not kept for the rest of the run.
    outcome.file.passwords.clear();
    if (done) {
        done = commit();
        usable = usable && done;
    } else if (begun) {
        database.rollback();
    }
    close();
    outcome.refused = created == Created::FirstRunRefused;
    if (!done) {
        // Undone with the rest: nothing of it happened.
        outcome.modesNotCreated.clear();
        conversionOutcome.lost.clear();
        conversionOutcome.unnumbered = 0;
        // Stopped by a fault before the conversion, or at the commit: its
        // cause, for the operator; a later call tries again.
        if (!outcome.refused && conversionOutcome.halt == LegacyConversion::Halt::None) {
            conversionOutcome.halt = lastFault != LegacyConversion::Halt::None
                ? lastFault
                : LegacyConversion::Halt::Failed;
            conversionOutcome.systemError = lastSystemError;
        }
        // SQLite tells a lock the filesystem cannot take as one another
        // program holds ("busy"), or as an I/O error (ENOSYS).
        if (!locksTaken
            && (conversionOutcome.halt == LegacyConversion::Halt::Locked
                || conversionOutcome.halt == LegacyConversion::Halt::IoFault))
            conversionOutcome.halt = LegacyConversion::Halt::NoLocks;
        removeIfCreatedEmpty(made);
    }
    if (!usable)
        return false;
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
// something else: a view could make rows without end, and a virtual table
// (full-text, say) writes tables of its own beside it, where an update
// keeps the old text. SQLite's table list tells a virtual table from a
// plain one whatever text created it.
bool UserDatabase::tableKinds(bool *userType, bool *userInfo)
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
        if (query.value(1).toString() != QLatin1String("table")) {
            qDebug() << "查数据:" << name << "is no table";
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
    if (hasUserInfo)
        return Created::Ready;
    if (!execSql(QLatin1String(CreateUserInfo)))
        return Created::Failed; // another program's lock, say: lastFault tells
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
            firstRunOutcome.modesNotCreated << firstRunAccounts[row].mode;
        }
    }
    return Created::Ready;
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
    return openGuarded();
}

// Every connection the console opens is opened here. SQLite reads no text
// or row over MaxStoredBytes; no trigger or view of the file runs, and no
// foreign key acts, so that a statement does only what it says (a database
// the console did not make may hold them: an update that inserts a row, or
// undoes itself, a removal that deletes rows of another table); and
// defensive mode refuses what could corrupt the file (writable_schema).
// A connection without all of these is not used. On a filesystem that
// takes no locks there is no lock to wait for.
bool UserDatabase::openGuarded()
{
    createOwnerOnlyFile(database.databaseName());
    // SQLite opens a named pipe or a terminal, then fails a read as an I/O
    // error of the system's: it is no database, as a directory is none.
    struct stat file;
    plainFile = ::stat(QFile::encodeName(database.databaseName()).constData(), &file) != 0
        || S_ISREG(file.st_mode);
    if (!plainFile) {
        qDebug() << "查数据:"
                 << "database.db is no plain file";
        return false;
    }
    if (!database.open()) {
        qDebug() << database.lastError();
        return false;
    }
    sqlite3 *connection = LegacyConversion::handleOf(database);
    bool guarded = connection != nullptr;
    if (guarded) {
        sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, MaxStoredBytes);
        guarded = sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, -1) == MaxStoredBytes
            && setSwitch(connection, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0)
            && setSwitch(connection, SQLITE_DBCONFIG_ENABLE_VIEW, 0)
            && setSwitch(connection, SQLITE_DBCONFIG_ENABLE_FKEY, 0)
            && setSwitch(connection, SQLITE_DBCONFIG_DEFENSIVE, 1);
    }
    if (!guarded) {
        qDebug() << "查数据:"
                 << "SQLite does not take the user database's limits";
        database.close();
        return false;
    }
    locksTaken = takesLocks(database.databaseName());
    if (!locksTaken) {
        qDebug() << "查数据:"
                 << "the filesystem of the user database takes no locks";
        sqlite3_busy_timeout(connection, 0);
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
