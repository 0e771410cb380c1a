#ifndef ACCOUNTSFIXTURE_H
#define ACCOUNTSFIXTURE_H

// What the tests of the operator accounts share: the prompt texts, a look
// into database.db through a connection of the test's own, who logs in with
// which password, and a test object with a fresh settings directory per test
// and a first-run database made once per program.
#include "accounts/accountsession.h"
#include "accounts/loginwindows.h"
#include "accounts/passwordhash.h"
#include "accounts/userdatabase.h"
#include "console/resources.h"
#include "filebytes.h"
#include "files/programpaths.h"
#include "firstrundatabase.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "tempconfig.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>
#include <sodium.h>
#include <sys/stat.h>

inline const QString WrongPassword
    = QStringLiteral("The password is wrong, please confirm and re-enter!");
inline const QString CannotOpen = QStringLiteral("The user database cannot be opened!");
inline const QString OldWrong
    = QStringLiteral("Please confirm that the original password is entered correctly!");
inline const QString NewEmpty
    = QStringLiteral("Please confirm that the new password is not empty!");
inline const QString NewDiffers = QStringLiteral("The new password is incomplete!");
inline const QString NewTaken = QStringLiteral("The password is already used by another account!");
inline const QString Changed = QStringLiteral("Successfully modified!");
inline const QString RefusedTail
    = QStringLiteral("No accounts have been created: mend the file and start the console again.");
inline const QString TablesThere
    = QStringLiteral("select count(*) from sqlite_master where name in ('usertype','userinfo')");

// Every line the code writes to the debug output, to be searched for
// passwords.
inline QStringList logLines;
inline QtMessageHandler previousHandler = nullptr;

inline void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    logLines << message;
    if (previousHandler)
        previousHandler(type, context, message);
}

// Runs statements on database.db through a connection of the test's own.
inline QList<QStringList> query(const QString &sql, const QVariantList &values = {})
{
    QList<QStringList> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "inspect");
        db.setDatabaseName(databaseFilePath());
        if (!db.open())
            qFatal("inspect: cannot open %s", qPrintable(databaseFilePath()));
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant &value : values)
            q.addBindValue(value);
        if (!q.exec())
            qFatal("inspect: %s fails", qPrintable(sql));
        while (q.next()) {
            QStringList row;
            for (int column = 0; column < q.record().count(); ++column)
                row << (q.value(column).isNull() ? QStringLiteral("NULL")
                                                 : q.value(column).toString());
            rows << row;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("inspect");
    return rows;
}

// "password -> mode type" for each password that logs in, "password ->
// none" for one that does not, as the database answers.
inline QStringList whoLogsIn(const QStringList &passwords)
{
    QStringList answers;
    UserDatabase database;
    if (!database.open())
        return { "database not open" };
    for (const QString &password : passwords) {
        Account account;
        if (!database.login(password, &account))
            answers << password + " -> failed";
        else if (account.id == 0)
            answers << password + " -> none";
        else
            answers
                << QStringLiteral("%1 -> %2 %3").arg(password).arg(account.mode).arg(account.type);
    }
    database.close();
    return answers;
}

template<typename T>
T *child(QWidget *window, const char *name)
{
    T *widget = window->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s in %s", name, qPrintable(window->objectName()));
    return widget;
}

inline QString shown(const QVariant &value)
{
    if (value.type() == QVariant::Size)
        return QStringLiteral("%1x%2").arg(value.toSize().width()).arg(value.toSize().height());
    if (QMetaType::typeFlags(value.userType()) & QMetaType::IsEnumeration)
        return QString::number(value.toInt());
    if (value.type() == QVariant::Bool)
        return value.toBool() ? "true" : "false";
    return value.toString();
}

// The permission bits of a file.
inline int fileMode(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// A hash string of password made with the given algorithm and limits.
inline QByteArray madeHash(const QString &password, int algorithm, unsigned long long passes,
                           size_t memory)
{
    char out[crypto_pwhash_STRBYTES];
    const QByteArray text = password.toUtf8();
    if (sodium_init() < 0
        || crypto_pwhash_str_alg(out, text.constData(), (unsigned long long)text.size(), passes,
                                 memory, algorithm)
            != 0)
        qFatal("cannot make a test hash");
    return QByteArray(out);
}

inline const QString CreateUserType = QStringLiteral(
    "CREATE TABLE usertype(t_id integer primary key autoincrement,                    type "
    "varchar(10))");

// The two user types of every database the console made: 1 the plain
// user's, 2 the administrator's.
inline void addUserTypes()
{
    query(QString::fromUtf8("insert into usertype values(null,'用户')"));
    query(QString::fromUtf8("insert into usertype values(null,'管理员')"));
}

// A database of an earlier version: the console's own tables.
inline const QString CreateLegacyUserInfo = QStringLiteral(
    "create table userinfo(u_id integer primary key autoincrement,                    t_id "
    "integer not null,                    mode integer not null,                    "
    "username varchar(10),                    password varchar(10),                    "
    "foreign key(t_id) references usertype(t_id))");

// "account kind" for each account in order: "hash", "clear" or "no password".
inline QStringList storedKinds()
{
    QStringList kinds;
    for (const QStringList &row : query("select u_id, password from userinfo order by u_id"))
        kinds << row.at(0) + " "
                + (row.at(1) == "NULL" ? "no password"
                       : PasswordHash::classify(row.at(1).toUtf8()) == PasswordHash::Kind::Hash
                       ? "hash"
                       : "clear");
    return kinds;
}

// The test object of an accounts program. QtTest finds its slots
// initTestCase, init, cleanup and cleanupTestCase in this base class.
class AccountsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { startCase(); }
    void init() { startTest(); }
    void cleanup() { endTest(); }
    void cleanupTestCase() { endCase(); }

protected:
    void startCase()
    {
        initResources();
        previousHandler = qInstallMessageHandler(recordMessage);
        templateDatabase = FirstRunDatabase::bytes();
        QVERIFY(!templateDatabase.isEmpty());
    }

    void startTest()
    {
        config = std::make_unique<TempConfig>();
        AccountSession::logOut();
    }

    void endTest()
    {
        if (QCoreApplication::translate("LoginWindows", "Login") != QLatin1String("Login"))
            GlobalObject::removeTranslators();
        config.reset();
        AccountSession::logOut();
    }

    // No password of any test ever reached the debug output.
    void endCase()
    {
        const QStringList passwords
            = { "6482",    "60918",     "790862",   "' OR '1'='1", "abc'd", "Alpha-0",
                "Bravo-1", "Charlie-2", "Secret-0", "Secret1",     "ab;cd" };
        for (const QString &line : qAsConst(logLines)) {
            for (const QString &password : passwords)
                QVERIFY2(!line.contains(password), qPrintable(line));
        }
    }

    // The first-run database without three hashes each time.
    void useTemplate() { writeFile(databaseFilePath(), templateDatabase); }

    QString firstRunPath() const { return config->path() + "/firstrun.txt"; }

    void typeAndLogin(LoginWindows &window, const QString &password)
    {
        child<QLineEdit>(&window, "password_ld")->setText(password);
        child<QPushButton>(&window, "login_btn")->click();
    }

    QByteArray templateDatabase; // a fresh first-run database.db
    std::unique_ptr<TempConfig> config;
};

#endif // ACCOUNTSFIXTURE_H
