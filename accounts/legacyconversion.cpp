#include "accounts/legacyconversion.h"

#include "accounts/passwordhash.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <QVector>

#include <sqlite3.h>

#include <cerrno>
#include <sys/statvfs.h>

namespace {

// The longest password an earlier version may have kept in the clear is
// the longest the password fields take: a longer one is not converted.
const int MaxClearLength = PasswordHash::MaxPasswordLength;

bool tooBig(const QSqlError &error)
{
    return error.nativeErrorCode() == QString::number(SQLITE_TOOBIG);
}

// Whether the filesystem of path's folder can make no file more (every
// inode taken). One that counts no inodes (btrfs) reports none at all.
bool noFileLeft(const QString &path)
{
    struct statvfs disk;
    return ::statvfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &disk) == 0
        && disk.f_files > 0 && disk.f_ffree == 0;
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

QString LegacyConversion::uriOf(const QString &path, bool create)
{
    // SQLite takes %HH in the path; '?' and '#' would end it.
    return QStringLiteral("file:%1?mode=%2")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(path, "/")),
             create ? QStringLiteral("rwc") : QStringLiteral("rw"));
}

QString LegacyConversion::fileOf(const QSqlDatabase &database)
{
    const QString name = database.databaseName();
    if (!name.startsWith(QLatin1String("file:")))
        return name;
    return QUrl::fromPercentEncoding(name.mid(5).section(QLatin1Char('?'), 0, 0).toLatin1());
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
        // The file or its journal, in a folder that cannot be written or on
        // a disk without a file left to make; SQLite's errno is no help.
        return noFileLeft(fileOf(database)) ? Halt::DiskFull : Halt::Unwritable;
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
    default:
        *systemError = cause;
        return Halt::IoFault;
    }
}

LegacyConversion::LegacyConversion(const QSqlDatabase &database, int maxAccounts)
    : database(database)
    , maxAccounts(maxAccounts)
{ }

// Each row in account order, addressed by its rowid (the u_id of the
// console's own table), read whole before the first write so that no
// statement is left open across the writes.
LegacyConversion::Outcome LegacyConversion::run()
{
    outcome = Outcome();
    earlierClear.clear();
    QSqlQuery query(database);
    query.setForwardOnly(true);
    QVector<qint64> rows;
    if (query.exec(QStringLiteral("select rowid from userinfo order by u_id, rowid"))) {
        while (query.next())
            rows << query.value(0).toLongLong();
    }
    if (query.lastError().isValid()) {
        halt(query.lastError());
        return outcome;
    }
    query.finish();
    outcome.tooMany = rows.size() > maxAccounts;
    for (qint64 row : qAsConst(rows)) {
        if (!convert(row))
            return outcome; // undone with the rest
    }
    QList<qint64> lost;
    for (const auto &account : qAsConst(outcome.lost))
        lost << account.first;
    if (!lost.isEmpty())
        qDebug() << "accounts left without a password, or removed:" << lost;
    return outcome;
}

// One row, its stored password read on its own: a value over SQLite's read
// limit fails this statement alone. Login takes the first account whose
// password matches, so a later account's copy of an earlier one's would
// never open it.
bool LegacyConversion::convert(qint64 row)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select password is null, length(password),"
                                 " substr(password, 1, %1),"
                                 " typeof(password) <> 'text' or instr(password, char(0)) > 0"
                                 " from userinfo where rowid = ?")
                      .arg(MaxClearLength + 1));
    query.addBindValue(row);
    // Qt's SQLite driver reads the first row within exec.
    if (!query.exec() || !query.next()) {
        if (tooBig(query.lastError()))
            return write(row, QByteArray(), Loss::TooLong);
        return !query.lastError().isValid() || halt(query.lastError());
    }
    const bool none = query.value(0).toInt() != 0;
    const qint64 length = query.value(1).toLongLong();
    const QString stored = query.value(2).toString();
    const bool noText = query.value(3).toInt() != 0; // SQLite's text functions end at a NUL
    query.finish();
    const PasswordHash::Kind kind = PasswordHash::classify(stored.toUtf8());
    if (none)
        return true;
    if (noText || stored.isEmpty())
        return write(row, QByteArray(), Loss::Unusable);
    if (length > MaxClearLength)
        return write(row, QByteArray(), Loss::TooLong);
    if (kind == PasswordHash::Kind::Malformed)
        return write(row, QByteArray(), Loss::Unusable);
    if (kind != PasswordHash::Kind::Clear)
        return true; // a hash; one over the limits is a fault at the login, not here
    if (outcome.tooMany)
        return write(row, QByteArray(), Loss::Cleared);
    if (earlierClear.contains(stored))
        return write(row, QByteArray(), Loss::Duplicate);
    earlierClear << stored;
    const QByteArray hash = PasswordHash::hash(stored);
    if (hash.isEmpty()) {
        qDebug() << "修改数据: the password could not be hashed";
        return halt(QSqlError());
    }
    return write(row, hash, Loss::Removed);
}

// Gives row the stored password hash, or none for loss. An update writes
// the whole row again, and fails on a text over SQLite's read limit (a name
// of megabytes): that row is removed, or its password would stay in the
// clear.
bool LegacyConversion::write(qint64 row, const QByteArray &hash, Loss loss)
{
    outcome.writes = true;
    QSqlQuery update(database);
    update.prepare(QStringLiteral("update userinfo set password = ? where rowid = ?"));
    update.addBindValue(hash.isEmpty() ? QVariant(QVariant::String)
                                       : QVariant(QString::fromLatin1(hash)));
    update.addBindValue(row);
    if (update.exec()) {
        if (hash.isEmpty())
            outcome.lost.append({ row, loss });
        return true;
    }
    if (!tooBig(update.lastError()))
        return halt(update.lastError());
    QSqlQuery remove(database);
    remove.prepare(QStringLiteral("delete from userinfo where rowid = ?"));
    remove.addBindValue(row);
    if (!remove.exec())
        return halt(remove.lastError());
    outcome.lost.append({ row, Loss::Removed });
    return true;
}

// Ends the walk with the cause of error (none: a fault of no statement);
// false, for the caller to return.
bool LegacyConversion::halt(const QSqlError &error)
{
    if (error.isValid())
        qDebug() << "查数据:" << error;
    outcome.halt = error.isValid() ? haltOf(error, database, &outcome.systemError) : Halt::Failed;
    return false;
}
