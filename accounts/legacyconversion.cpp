#include "accounts/legacyconversion.h"

#include "accounts/passwordhash.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <sys/statvfs.h>

namespace {

// The longest password an earlier version may have kept in the clear: the
// longest the password fields take. A longer one is not converted.
const int MaxClearLength = PasswordHash::MaxPasswordLength;

// What a row of userinfo holds as password, for the conversion.
enum class Held { None, Unusable, TooLong, Clear, Hash, Costly };

// The stored password of one account, read on its own: a value over
// SQLite's read limit fails this statement alone, and the account becomes
// one without a password like any other whose stored value is of no use.
// False when the database did not answer, with its error.
bool heldPassword(const QSqlDatabase &database, qint64 account, Held *held, QString *clear,
                  QSqlError *fault)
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
        *fault = error;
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

// Whether the filesystem of path's folder can make no file more (every
// inode taken). One that counts no inodes (btrfs) reports none at all.
bool noFileLeft(const QString &path)
{
    struct statvfs disk;
    return ::statvfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &disk) == 0
        && disk.f_files > 0 && disk.f_ffree == 0;
}

QList<qint64> accountsLost(const LegacyConversion::Outcome &outcome,
                           std::initializer_list<LegacyConversion::Loss> losses)
{
    QList<qint64> accounts;
    for (const auto &lost : outcome.lost) {
        if (std::find(losses.begin(), losses.end(), lost.second) != losses.end())
            accounts << lost.first;
    }
    return accounts;
}

} // namespace

sqlite3 *LegacyConversion::handleOf(const QSqlDatabase &database)
{
    if (!database.isOpen())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

LegacyConversion::Halt LegacyConversion::haltOf(const QSqlError &error,
                                                const QSqlDatabase &database, int *systemError)
{
    *systemError = 0;
    bool number = false;
    const int code = error.nativeErrorCode().toInt(&number);
    if (!number)
        return Halt::Failed;
    // An extended result code carries the primary one in its low byte.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Halt::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Halt::Unwritable;
    case SQLITE_CANTOPEN:
        // The file or the journal beside it, in a folder that cannot be
        // written, or on a disk without a file left to make. SQLite's errno
        // is no help: it retries the open for reading, or has closed the
        // connection.
        return noFileLeft(database.databaseName()) ? Halt::DiskFull : Halt::Unwritable;
    case SQLITE_FULL:
        return Halt::DiskFull;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Halt::NotDatabase;
    case SQLITE_IOERR:
        break;
    default:
        return Halt::Failed;
    }
    // SQLite keeps the errno of a failed system call for an I/O error
    // alone: the write a size limit stops (EFBIG) is no SQLITE_FULL. Qt's
    // driver hands on the primary result code only.
    sqlite3 *connection = handleOf(database);
    const int cause = connection ? sqlite3_system_errno(connection) : 0;
    switch (cause) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return Halt::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return Halt::Unwritable;
    case ENOLCK:
        return Halt::NoLocks;
    default:
        *systemError = cause;
        return Halt::IoFault;
    }
}

LegacyConversion::LegacyConversion(const QSqlDatabase &database, int maxAccounts)
    : database(database)
    , maxAccounts(maxAccounts)
{ }

// Converts each account in account order. An account without a password
// (null) stays without one. So does one whose stored password is empty, a
// broken hash string, holds a NUL (SQLite's text functions end it there),
// is no text, is too long to be read, or is one an earlier account has, in
// the clear or as a hash (the login would never reach it). Each account
// that loses its password goes to the outcome, for the operator.
LegacyConversion::Outcome LegacyConversion::run()
{
    outcome = Outcome();
    earlierClear.clear();
    earlierHashes.clear();
    converted = 0;
    metClear = false;
    if (!countAccounts(&outcome.tooMany))
        return outcome;
    if (outcome.tooMany)
        qDebug() << "查数据:"
                 << "more than" << maxAccounts << "accounts";
    // The rows there now, and no others: a row that turned up during the
    // walk is not the walk's to meet.
    QVector<qint64> accounts;
    if (!accountsThere(&accounts))
        return outcome;
    bool unnumberedClear = false;
    if (!dropUnnumbered(&unnumberedClear)) {
        if (outcome.tooMany)
            outcome.clearKept = unnumberedClear || clearAmong(accounts);
        return outcome;
    }
    for (int next = 0; next < accounts.size(); ++next) {
        if (convert(accounts.at(next)))
            continue;
        // Undone with the rest: every password met in the clear is there
        // again, and so is any the walk did not reach.
        if (outcome.tooMany)
            outcome.clearKept = metClear || clearAmong(accounts.mid(next));
        return outcome;
    }
    if (converted > 0)
        qDebug() << "accounts with a password in the clear converted:" << converted;
    const QList<qint64> withoutPassword = accountsLost(
        outcome, { Loss::Unusable, Loss::TooLong, Loss::Duplicate, Loss::HashOfClear });
    if (!withoutPassword.isEmpty())
        qDebug() << "accounts left without a password, the stored one being empty, malformed, "
                    "no text, too long to read or an earlier account's:"
                 << withoutPassword;
    const QList<qint64> cleared = accountsLost(outcome, { Loss::Cleared });
    if (!cleared.isEmpty())
        qDebug() << "accounts left without their password kept in the clear, being too many "
                    "to use:"
                 << cleared;
    const QList<qint64> removed = accountsLost(outcome, { Loss::Removed });
    if (!removed.isEmpty())
        qDebug() << "accounts removed, their row being over the read limit:" << removed;
    const QList<qint64> refused = accountsLost(outcome, { Loss::Refused });
    if (!refused.isEmpty())
        qDebug() << "accounts removed, a constraint refusing their row a hash or no password:"
                 << refused;
    return outcome;
}

// The rows the walk cannot address, all at once: a u_id that is no whole
// number, or one that more than one row holds (a table without its primary
// key), whose update would write every row of it. clear: one of them held
// a password in the clear, as far as they could be read (a text over
// SQLite's read limit ends the reading, and is too long to be one).
bool LegacyConversion::dropUnnumbered(bool *clear)
{
    *clear = false;
    const QString rows
        = QStringLiteral(" where (typeof(u_id) <> 'integer' or u_id in (select u_id from userinfo"
                         " group by u_id having count(*) > 1)) and password is not null");
    QSqlQuery held(database);
    held.setForwardOnly(true);
    // Qt's SQLite driver reads the first row within exec.
    if (held.exec(QStringLiteral("select typeof(password) = 'text' and length(password)"
                                 " between 1 and %1 and instr(password, char(0)) = 0,"
                                 " substr(password, 1, 7) from userinfo")
                      .arg(MaxClearLength)
                  + rows)) {
        while (held.next()) {
            if (held.value(0).toInt() != 0
                && PasswordHash::classify(held.value(1).toString().toUtf8())
                    == PasswordHash::Kind::Clear)
                *clear = true;
        }
    }
    if (held.lastError().isValid()
        && held.lastError().nativeErrorCode() != QString::number(SQLITE_TOOBIG)) {
        qDebug() << "查数据:" << held.lastError();
        return halt(held.lastError());
    }
    held.finish();
    QSqlQuery count(database);
    count.setForwardOnly(true);
    if (!count.exec(QStringLiteral("select count(*) from userinfo") + rows) || !count.next()) {
        qDebug() << "查数据:" << count.lastError();
        return halt(count.lastError());
    }
    const int found = count.value(0).toInt();
    count.finish();
    if (found == 0)
        return true;
    outcome.writes = true;
    // An update writes the whole row again: a row with a text over the
    // read limit, or one a constraint keeps from having no password, is
    // removed instead, as an account's would be.
    QSqlQuery drop(database);
    if (!drop.exec(QStringLiteral("update userinfo set password = null") + rows)
        && ((drop.lastError().nativeErrorCode() != QString::number(SQLITE_TOOBIG)
             && drop.lastError().nativeErrorCode() != QString::number(SQLITE_CONSTRAINT))
            || !drop.exec(QStringLiteral("delete from userinfo") + rows))) {
        qDebug() << "修改数据:" << drop.lastError();
        return halt(drop.lastError());
    }
    outcome.unnumbered = found;
    qDebug() << "rows of userinfo whose u_id is no whole number or another row's left without a "
                "password:"
             << found;
    return true;
}

// Whether there are more accounts than the console takes, read without any
// stored text.
bool LegacyConversion::countAccounts(bool *tooMany)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select count(*) from (select 1 from userinfo limit ?)"));
    query.addBindValue(maxAccounts + 1);
    if (!query.exec() || !query.next()) {
        qDebug() << "查数据:" << query.lastError();
        return halt(query.lastError());
    }
    *tooMany = query.value(0).toInt() > maxAccounts;
    return true;
}

// The accounts in account order. u_id is the row id, read without any
// stored password; a u_id that is no whole number (a table made by hand)
// is no account a login can find. Read whole before the first write, so
// that no statement is left open across the writes.
bool LegacyConversion::accountsThere(QVector<qint64> *accounts)
{
    accounts->clear();
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "select u_id from userinfo where typeof(u_id) = 'integer' order by u_id"))) {
        qDebug() << "查数据:" << query.lastError();
        return halt(query.lastError());
    }
    while (query.next())
        *accounts << query.value(0).toLongLong();
    if (query.lastError().isValid()) {
        qDebug() << "查数据:" << query.lastError();
        return halt(query.lastError());
    }
    return true;
}

// Whether one of accounts keeps its password in the clear, as far as it
// can be read.
bool LegacyConversion::clearAmong(const QVector<qint64> &accounts)
{
    for (qint64 account : accounts) {
        Held held = Held::None;
        QString stored;
        QSqlError fault;
        if (!heldPassword(database, account, &held, &stored, &fault))
            return false;
        if (held == Held::Clear)
            return true;
    }
    return false;
}

// One account. With too many accounts nothing is hashed and no account is
// compared with another: a password kept in the clear goes as one of no
// use does.
bool LegacyConversion::convert(qint64 account)
{
    Held held = Held::None;
    QString stored;
    QSqlError fault;
    if (!heldPassword(database, account, &held, &stored, &fault))
        return halt(fault);
    switch (held) {
    case Held::None:
    case Held::Costly:
        return true;
    case Held::Unusable:
        return drop(account, Loss::Unusable);
    case Held::TooLong:
        return drop(account, Loss::TooLong);
    case Held::Clear: {
        metClear = true;
        if (outcome.tooMany)
            return drop(account, Loss::Cleared);
        const bool taken = earlierClear.contains(stored)
            || std::any_of(earlierHashes.cbegin(), earlierHashes.cend(),
                           [&stored](const QByteArray &hash) {
                               return PasswordHash::verify(hash, stored);
                           });
        if (taken)
            return drop(account, Loss::Duplicate);
        earlierClear << stored;
        outcome.writes = true;
        const QByteArray hash = PasswordHash::hash(stored);
        if (hash.isEmpty()) {
            qDebug() << "修改数据:"
                     << "the password could not be hashed";
            return halt(QSqlError());
        }
        const Written written = writePassword(account, hash);
        if (written == Written::Failed)
            return false;
        if (written == Written::Removed)
            outcome.lost.append({ account, Loss::Removed });
        else if (written == Written::Refused)
            outcome.lost.append({ account, Loss::Refused });
        else
            ++converted;
        return true;
    }
    case Held::Hash: {
        if (outcome.tooMany)
            return true;
        // The other way round: a hash of an earlier account's clear
        // password.
        const QByteArray hash = stored.toUtf8();
        const bool taken = std::any_of(
            earlierClear.cbegin(), earlierClear.cend(),
            [&hash](const QString &earlier) { return PasswordHash::verify(hash, earlier); });
        if (taken)
            return drop(account, Loss::HashOfClear);
        earlierHashes << hash;
        return true;
    }
    }
    return true;
}

// Leaves account without a password, for loss (or removes its row).
bool LegacyConversion::drop(qint64 account, Loss loss)
{
    outcome.writes = true;
    const Written written = writePassword(account, QByteArray());
    if (written == Written::Failed)
        return false;
    outcome.lost.append({ account,
                          written == Written::Removed       ? Loss::Removed
                              : written == Written::Refused ? Loss::Refused
                                                            : loss });
    return true;
}

// Ends the walk with the cause of error (none: a fault of no statement);
// false, for the caller to return.
bool LegacyConversion::halt(const QSqlError &error)
{
    outcome.halt = error.isValid() ? haltOf(error, database, &outcome.systemError) : Halt::Failed;
    return false;
}

// Gives account the stored password hash, or none when hash is empty. An
// update writes the whole row again: a row with a text over SQLite's read
// limit (a name or a mode of megabytes) fails it, whatever the password.
// So does a constraint of a table made by hand (a password that must not
// be null, a check). Such a row is removed instead, or its password would
// stay in the clear.
LegacyConversion::Written LegacyConversion::writePassword(qint64 account, const QByteArray &hash)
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
        halt(QSqlError());
        return Written::Failed;
    }
    const QString code = update.lastError().nativeErrorCode();
    const bool tooBig = code == QString::number(SQLITE_TOOBIG);
    if (!tooBig && code != QString::number(SQLITE_CONSTRAINT)) {
        qDebug() << "修改数据:" << update.lastError();
        halt(update.lastError());
        return Written::Failed;
    }
    QSqlQuery remove(database);
    remove.prepare(QStringLiteral("delete from userinfo where u_id = ?"));
    remove.addBindValue(account);
    if (!remove.exec() || remove.numRowsAffected() != 1) {
        qDebug() << "修改数据:" << remove.lastError();
        halt(remove.lastError());
        return Written::Failed;
    }
    return tooBig ? Written::Removed : Written::Refused;
}
