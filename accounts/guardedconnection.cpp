#include "accounts/guardedconnection.h"

#include "accounts/legacyconversion.h"
#include "files/ownerfile.h"
#include "files/programpaths.h"

#include <QDebug>
#include <QFile>
#include <QSqlError>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
bool fileTakesLocks(const QString &path)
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

} // namespace

bool GuardedConnection::open()
{
    if (!connection.isValid())
        return connect();
    followPath();
    if (connection.isOpen())
        return true;
    return openWithGuards();
}

void GuardedConnection::close()
{
    connection.close();
}

bool GuardedConnection::connect()
{
    if (QSqlDatabase::contains(QLatin1String(Name))) {
        connection = QSqlDatabase::database(QLatin1String(Name), false);
        return open();
    }
    connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(Name));
    // A fault of the database after the wait, never a success.
    connection.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeout));
    connection.setDatabaseName(databaseFilePath());
    return openWithGuards();
}

// The connection follows databaseFilePath(), which a test may move; the
// program's own path never changes.
void GuardedConnection::followPath()
{
    if (connection.isValid() && !connection.isOpen()
        && connection.databaseName() != databaseFilePath())
        connection.setDatabaseName(databaseFilePath());
}

// Every connection the console opens is opened here. On a filesystem that
// takes no locks there is no lock to wait for.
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
    takesLocks = fileTakesLocks(connection.databaseName());
    if (!takesLocks) {
        qDebug() << "查数据:"
                 << "the filesystem of the user database takes no locks";
        sqlite3_busy_timeout(LegacyConversion::handleOf(connection), 0);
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
