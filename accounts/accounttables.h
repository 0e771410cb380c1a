#ifndef ACCOUNTTABLES_H
#define ACCOUNTTABLES_H

#include "accounts/legacyconversion.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlError;

// The two tables of the user database, usertype and userinfo: whether they
// are there as tables, and their creation with the first-run rows. Works on
// an open connection, inside the caller's transaction where it writes.
class AccountTables
{
public:
    // The cause of the last statement that failed, as the operator can
    // mend it.
    struct Fault
    {
        LegacyConversion::Halt halt = LegacyConversion::Halt::None;
        int systemError = 0; // the errno of an IoFault
        QString table; // the table of a View or a VirtualTable
    };

    explicit AccountTables(const QSqlDatabase &database);

    // Which of the two tables are there. False when either name is taken
    // by a view or a virtual table, or the database did not answer.
    bool find(bool *userType, bool *userInfo);

    // Whether both are there as tables, before rows are read from them.
    bool bothThere();

    enum class Created { Ready, Failed, FirstRunRefused };

    // Creates the tables that are missing; only a new table gets rows. The
    // three accounts get passwords, in mode order. With refuse, a missing
    // userinfo is not created. hadAccounts: userinfo was there. The modes
    // whose user type is missing are not created, and go to notCreated.
    Created createMissing(const QStringList &passwords, bool refuse, bool *hadAccounts,
                          QList<int> *notCreated);

    // Runs one statement that takes no values.
    bool exec(const QString &statement);

    // Keeps the cause of error, a statement's of this connection that
    // failed.
    void noteFault(const QSqlError &error);
    const Fault &fault() const { return lastFault; }

private:
    bool insertFirstAccounts(const QStringList &passwords, QList<int> *notCreated);

    QSqlDatabase database;
    Fault lastFault;
};

#endif // ACCOUNTTABLES_H
