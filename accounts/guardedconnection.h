#ifndef GUARDEDCONNECTION_H
#define GUARDEDCONNECTION_H

#include <QSqlDatabase>

// The user database's connection, "my_sqlite", on databaseFilePath(). It
// opens only a plain file, and only with its guards on: a read limit of
// MaxStoredBytes, no triggers, views or foreign keys, defensive mode. A
// connection without all of them is closed again.
class GuardedConnection
{
public:
    static constexpr const char *Name = "my_sqlite";

    // Another console's write is waited for this long, in milliseconds,
    // then the statement fails.
    static const int BusyTimeout = 5000;

    // The longest text or row SQLite reads from the user database: far
    // over what the console stores, far under what a hand-made file could
    // make it allocate. A longer one fails its statement.
    static const int MaxStoredBytes = 1024 * 1024;

    // Adds the connection on first use, and opens it. Whether it is open.
    bool open();
    void close();

    QSqlDatabase &database() { return connection; }

    // Whether the last open found a plain file at the path, or nothing.
    bool plainFile() const { return plain; }

private:
    bool openWithGuards();
    bool setGuards();

    QSqlDatabase connection;
    bool plain = true;
};

#endif // GUARDEDCONNECTION_H
