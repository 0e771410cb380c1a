#include "accounts/guardedconnection.h"

#include "accounts/legacyconversion.h"
#include "files/ownerfile.h"
#include "files/programpaths.h"

#include <QDebug>
#include <QFile>
#include <QSqlError>

#include <sqlite3.h>

#include <sys/stat.h>

namespace {

// Sets one of SQLite's switches of a connection; whether it holds.
bool setSwitch(sqlite3 *connection, int option, int on)
{
    int now = -1;
    return sqlite3_db_config(connection, option, on, &now) == SQLITE_OK && now == on;
}

} // namespace

bool GuardedConnection::open()
{
    if (!connection.isValid()) {
        connection = QSqlDatabase::contains(QLatin1String(Name))
            ? QSqlDatabase::database(QLatin1String(Name), false)
            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(Name));
        // A fault of the database after the wait, never a success.
        connection.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeout));
    }
    if (connection.isOpen())
        return true;
    // The connection follows databaseFilePath(), which a test may move; the
    // program's own path never changes.
    connection.setDatabaseName(databaseFilePath());
    return openWithGuards();
}

void GuardedConnection::close()
{
    connection.close();
}

// Every connection the console opens is opened here.
bool GuardedConnection::openWithGuards()
{
    createOwnerOnlyFile(connection.databaseName());
    // SQLite opens a named pipe or a terminal, then fails a read as an I/O
    // error of the system's: it is no database, as a directory is none.
    struct stat file;
    plain = ::stat(QFile::encodeName(connection.databaseName()).constData(), &file) != 0
        || S_ISREG(file.st_mode);
    if (!plain) {
        qDebug() << "查数据:"
                 << "database.db is no plain file";
        return false;
    }
    if (!connection.open()) {
        qDebug() << connection.lastError();
        return false;
    }
    if (!setGuards()) {
        qDebug() << "查数据:"
                 << "SQLite does not take the user database's limits";
        connection.close();
        return false;
    }
    return true;
}

// A database the console did not make may hold triggers, views and foreign
// keys: an update that inserts a row or undoes itself, a removal that
// deletes rows of another table. With them off, a statement does only what
// it says; defensive mode refuses what could corrupt the file
// (writable_schema). Whether every guard holds.
bool GuardedConnection::setGuards()
{
    sqlite3 *handle = LegacyConversion::handleOf(connection);
    if (!handle)
        return false;
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, MaxStoredBytes);
    return sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, -1) == MaxStoredBytes
        && setSwitch(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0)
        && setSwitch(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0)
        && setSwitch(handle, SQLITE_DBCONFIG_ENABLE_FKEY, 0)
        && setSwitch(handle, SQLITE_DBCONFIG_DEFENSIVE, 1);
}
