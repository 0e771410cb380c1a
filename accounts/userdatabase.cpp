#include "accounts/userdatabase.h"

#include "accounts/accounttables.h"
#include "accounts/passwordhash.h"
#include "files/programpaths.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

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
    return connection.open();
}

bool UserDatabase::execSql(const QString &statement)
{
    return AccountTables(connection.database()).exec(statement);
}

bool UserDatabase::open()
{
    return connection.open();
}

void UserDatabase::close()
{
    connection.close();
}

bool UserDatabase::createTables()
{
    firstRunOutcome = FirstRun();
    conversionOutcome = LegacyConversion::Outcome();
    // A database.db this start created and could not fill is left as it
    // is, empty: another console may be filling it at this moment, and an
    // empty file is an empty database to the next start.
    if (!connection.open()) {
        noteOpenFault();
        return false;
    }
    FirstRun &outcome = firstRunOutcome;
    const bool refuse = readFirstPasswords();
    AccountTables tables(connection.database());
    bool begun = false;
    bool hadAccounts = false;
    const AccountTables::Created created = fillTables(tables, refuse, &begun, &hadAccounts);
    bool done = created == AccountTables::Created::Ready
        && conversionOutcome.halt == LegacyConversion::Halt::None;
    bool usable = done && !conversionOutcome.tooMany;
    // A file that found the accounts there was not used, unless they were
    // made from it (and its deletion failed at that start).
    const bool unused
        = usable && hadAccounts && outcome.file.present && !firstRunApplied(outcome.file);
    // In the database now, or of no use: not kept for the rest of the run.
    outcome.file.passwords.clear();
    if (done) {
        done = commit(tables);
        usable = usable && done;
    } else if (begun) {
        connection.database().rollback();
    }
    connection.close();
    outcome.refused = created == AccountTables::Created::FirstRunRefused;
    if (!done)
        forgetUndone(tables.fault());
    if (!usable)
        return false;
    removeFirstRunFile(unused);
    return true;
}

// The cause of a failed open, for the operator.
void UserDatabase::noteOpenFault()
{
    QSqlDatabase &database = connection.database();
    qDebug() << database.lastError();
    if (connection.plainFile())
        conversionOutcome.halt = LegacyConversion::haltOf(database.lastError(), database,
                                                          &conversionOutcome.systemError);
    else
        conversionOutcome.halt = LegacyConversion::Halt::NoPlainFile;
}

// Reads firstrun.txt, and looks for a FirstRun group in config.ini.
// Whether the first passwords are refused: an operator who wrote them
// where the console does not take them would get the published defaults.
bool UserDatabase::readFirstPasswords()
{
    FirstRun &outcome = firstRunOutcome;
    outcome.file = FirstRunFile::read();
    outcome.oldGroup = FirstRunFile::oldGroup(configFilePath());
    if (outcome.file.fault != FirstRunFile::Fault::None)
        qDebug() << "firstrun.txt cannot be used, line" << outcome.file.line;
    if (outcome.oldGroup == FirstRunFile::OldGroup::Present)
        qDebug() << "config.ini holds a FirstRun group, which is not read";
    else if (outcome.oldGroup == FirstRunFile::OldGroup::Unreadable)
        qDebug() << "config.ini cannot be read: a FirstRun group in it cannot be ruled out";
    return outcome.file.fault != FirstRunFile::Fault::None
        || outcome.oldGroup != FirstRunFile::OldGroup::None;
}

// Begins the start's transaction (begun: it was), creates what is missing
// and converts the stored passwords. Too many accounts to use is no reason
// to leave passwords in the clear: the conversion removes them, and its
// writes are kept.
AccountTables::Created UserDatabase::fillTables(AccountTables &tables, bool refuse, bool *begun,
                                                bool *hadAccounts)
{
    QSqlDatabase &database = connection.database();
    *begun = database.transaction();
    if (!*begun) {
        qDebug() << database.lastError();
        tables.noteFault(database.lastError());
        return AccountTables::Created::Failed;
    }
    const AccountTables::Created created = tables.createMissing(
        firstRunOutcome.file.passwords, refuse, hadAccounts, &firstRunOutcome.modesNotCreated);
    if (created == AccountTables::Created::Ready)
        conversionOutcome = LegacyConversion(database, MaxAccounts).run();
    return created;
}

// Commits the start's transaction, and undoes it when that fails (a failed
// COMMIT leaves it open). QSqlDatabase::commit would drop SQLite's error
// code, which tells a lock from other faults.
bool UserDatabase::commit(AccountTables &tables)
{
    QSqlQuery end(connection.database());
    if (end.exec(QStringLiteral("COMMIT")))
        return true;
    qDebug() << "修改数据:" << end.lastError();
    tables.noteFault(end.lastError());
    connection.database().rollback();
    return false;
}

// A start that was undone: nothing of it happened. Stopped by a fault
// before the conversion, or at the commit, it takes fault as its cause;
// a later createTables tries again.
void UserDatabase::forgetUndone(const AccountTables::Fault &fault)
{
    firstRunOutcome.modesNotCreated.clear();
    conversionOutcome.lost.clear();
    conversionOutcome.unnumbered = 0;
    if (!firstRunOutcome.refused && conversionOutcome.halt == LegacyConversion::Halt::None) {
        conversionOutcome.halt = fault.halt != LegacyConversion::Halt::None
            ? fault.halt
            : LegacyConversion::Halt::Failed;
        conversionOutcome.systemError = fault.systemError;
        conversionOutcome.table = fault.table;
    }
    // SQLite tells a lock the filesystem cannot take as one another
    // program holds ("busy"), or as an I/O error (ENOSYS).
    if (!connection.locksTaken()
        && (conversionOutcome.halt == LegacyConversion::Halt::Locked
            || conversionOutcome.halt == LegacyConversion::Halt::IoFault))
        conversionOutcome.halt = LegacyConversion::Halt::NoLocks;
}

// In the database now, or of no use: the passwords of firstrun.txt do not
// stay in the clear beside it.
void UserDatabase::removeFirstRunFile(bool unused)
{
    FirstRun &outcome = firstRunOutcome;
    if (!outcome.file.present)
        return;
    outcome.unused = unused;
    if (unused)
        qDebug() << "firstrun.txt: the accounts were there already; its passwords were not used";
    outcome.removal = FirstRunFile::remove(outcome.file);
    if (outcome.removal == FirstRunFile::Removal::Left)
        qDebug() << "firstrun.txt could not be deleted";
    else if (outcome.removal == FirstRunFile::Removal::Replaced)
        qDebug() << "firstrun.txt was replaced after it was read; the new file is left";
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
    if (!AccountTables(connection.database()).bothThere())
        return false;
    QSqlQuery query(connection.database());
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
    QSqlQuery query(connection.database());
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
    if (!AccountTables(connection.database()).bothThere())
        return false;
    QSqlQuery query(connection.database());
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
    if (!AccountTables(connection.database()).bothThere())
        return false;
    QSqlQuery query(connection.database());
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
    QSqlQuery begin(connection.database());
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        qDebug() << "修改数据:" << begin.lastError();
        return false;
    }
    return true;
}

bool UserDatabase::endChange(bool commit)
{
    if (commit) {
        QSqlQuery end(connection.database());
        if (end.exec(QStringLiteral("COMMIT")))
            return true;
        qDebug() << "修改数据:" << end.lastError();
    }
    QSqlQuery undo(connection.database());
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
    QSqlQuery query(connection.database());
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
