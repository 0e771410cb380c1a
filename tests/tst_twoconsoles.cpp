// Two consoles on one user database: each runs in a process of its own
// (this program started again with --change), as two operators at two
// desks would. Login is by password alone, so two accounts must never end
// up with one password, whatever the order the two changes arrive in.
#include "accounts/accountsession.h"
#include "accounts/loginwindows.h"
#include "accounts/modifypwdwindows.h"
#include "accounts/userdatabase.h"
#include "console/resources.h"
#include "files/programpaths.h"
#include "frame/globals.h"
#include "support/consolefixture.h"
#include "support/promptcloser.h"
#include "support/tempconfig.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <cstdio>
#include <cstring>

namespace {

const char ChangeArgument[] = "--change";
const char ReadyLine[] = "ready";

const QString Changed = QStringLiteral("Successfully modified!");
const QString NewTaken = QStringLiteral("The password is already used by another account!");

// How a console's run ended: the step of runChange it stopped at.
enum class ChangeExit { Done = 0, Arguments = 2, Login = 3, ChangeWindow = 4 };

QString exitMeaning(int code)
{
    switch (ChangeExit(code)) {
    case ChangeExit::Done:
        return QStringLiteral("the change made");
    case ChangeExit::Arguments:
        return QStringLiteral("not given its four arguments");
    case ChangeExit::Login:
        return QStringLiteral("the login failed or prompted");
    case ChangeExit::ChangeWindow:
        return QStringLiteral("the change window did not open");
    }
    return QStringLiteral("a code runChange does not return");
}

// Why a console did not do what the test waited for: the step it was at,
// how its process stands, and what it printed (read, what the test has
// read of it already, then the rest).
QByteArray whyNot(int index, QProcess &console, const char *step, const QByteArray &read = {})
{
    QString state;
    switch (console.state()) {
    case QProcess::NotRunning:
        if (console.exitStatus() == QProcess::CrashExit)
            state = QStringLiteral("it crashed (%1)").arg(console.errorString());
        else
            state = QStringLiteral("it ended with exit code %1: %2")
                        .arg(console.exitCode())
                        .arg(exitMeaning(console.exitCode()));
        break;
    case QProcess::Starting:
        state = QStringLiteral("it was still starting");
        break;
    case QProcess::Running:
        state = QStringLiteral("it was still running");
        break;
    }
    const QString out = QString::fromUtf8(read + console.readAllStandardOutput());
    const QString err = QString::fromUtf8(console.readAllStandardError());
    return QStringLiteral("console %1 at %2: %3; it printed \"%4\" and on stderr \"%5\"")
        .arg(index + 1)
        .arg(QLatin1String(step), state, out, err)
        .toUtf8();
}

QPushButton *button(QWidget *window, const char *name)
{
    auto *found = window->findChild<QPushButton *>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

QLineEdit *field(QWidget *window, const char *name)
{
    auto *found = window->findChild<QLineEdit *>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

void printPrompts(const PromptCloser &closer)
{
    for (const QString &text : closer.texts)
        std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

// One console: logs in with old in the database of directory, changes the
// password to fresh in the change window and prints the prompts it got,
// one a line (those of a login that failed too). "ready" goes out just
// before the change.
int runChange(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 5)
        return int(ChangeExit::Arguments);
    initResources();
    const QString directory = QString::fromLocal8Bit(argv[2]);
    setConfigDirectory(directory);
    setDatabaseDirectory(directory);
    const QString old = QString::fromUtf8(argv[3]);
    const QString fresh = QString::fromUtf8(argv[4]);

    LoginWindows login;
    PromptCloser closer;
    login.showWindow();
    field(&login, "password_ld")->setText(old);
    button(&login, "login_btn")->click();
    if (!AccountSession::isAdministrator() || !closer.texts.isEmpty()) {
        printPrompts(closer);
        return int(ChangeExit::Login);
    }
    button(&login, "changepwd_btn")->click();
    auto *change = topLevel<ModifyPwdWindows>();
    if (!change)
        return int(ChangeExit::ChangeWindow);
    field(change, "opwd_le")->setText(old);
    field(change, "npwd_le")->setText(fresh);
    field(change, "npwd2_le")->setText(fresh);
    std::printf("%s\n", ReadyLine);
    std::fflush(stdout);
    button(change, "modify_btn")->click();
    printPrompts(closer);
    return int(ChangeExit::Done);
}

} // namespace

class TestTwoConsoles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void samePasswordForTwoAccounts_data();
    void samePasswordForTwoAccounts();
};

void TestTwoConsoles::initTestCase()
{
    initResources();
}

void TestTwoConsoles::samePasswordForTwoAccounts_data()
{
    QTest::addColumn<QString>("first"); // old password of the first console's account
    QTest::addColumn<QString>("second");
    QTest::newRow("mode 0 and mode 1") << "6482"
                                       << "60918";
    QTest::newRow("mode 1 and mode 0") << "60918"
                                       << "6482";
}

// Both changes are held back by a third connection's write lock until both
// consoles have sent theirs, so they meet: the one that gets the database
// first changes, the other finds the password taken.
void TestTwoConsoles::samePasswordForTwoAccounts()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    const QString fresh = QStringLiteral("Same-new-1");
    TempConfig config;
    {
        UserDatabase database;
        QVERIFY(database.createTables());
    }

    QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "holder");
    holder.setDatabaseName(databaseFilePath());
    QVERIFY(holder.open());
    QVERIFY(QSqlQuery(holder).exec("begin immediate"));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess consoles[2];
    const QString olds[2] = { first, second };
    for (int i = 0; i < 2; ++i) {
        consoles[i].setProcessEnvironment(environment);
        consoles[i].start(QCoreApplication::applicationFilePath(),
                          { ChangeArgument, config.path(), olds[i], fresh });
        if (!consoles[i].waitForStarted(30000))
            QFAIL(whyNot(i, consoles[i], "starting (waited 30 s)").constData());
    }
    // whyNot reads what the console printed: only once it has failed.
    const char *const comingUp
        = "logging in and opening the change window (waited 60 s for \"ready\")";
    for (int i = 0; i < 2; ++i) {
        while (!consoles[i].canReadLine()) {
            if (!consoles[i].waitForReadyRead(60000))
                QFAIL(whyNot(i, consoles[i], comingUp).constData());
        }
        const QByteArray line = consoles[i].readLine();
        if (line.trimmed() != ReadyLine) {
            consoles[i].waitForFinished(5000); // for the exit code that says why
            QFAIL(whyNot(i, consoles[i], comingUp, line).constData());
        }
    }
    // Time for both to reach the database; the outcome does not depend on
    // it, only how likely the two are to meet.
    QTest::qWait(1000);
    QVERIFY(QSqlQuery(holder).exec("rollback"));
    holder.close();
    holder = QSqlDatabase();
    QSqlDatabase::removeDatabase("holder");

    QStringList prompts;
    for (int i = 0; i < 2; ++i) {
        const bool finished = consoles[i].waitForFinished(60000);
        if (!finished || consoles[i].exitStatus() != QProcess::NormalExit
            || consoles[i].exitCode() != int(ChangeExit::Done))
            QFAIL(whyNot(i, consoles[i], "the change, after \"ready\" (waited 60 s for its end)")
                      .constData());
        prompts << QString::fromUtf8(consoles[i].readAllStandardOutput()).trimmed();
    }
    QStringList sorted = prompts;
    sorted.sort();
    QCOMPARE(sorted, QStringList({ Changed, NewTaken }));

    // The new password opens the account that changed; the other keeps its
    // own.
    const int winner = prompts.at(0) == Changed ? 0 : 1;
    UserDatabase database;
    QVERIFY(database.open());
    Account account;
    QVERIFY(database.login(fresh, &account));
    QCOMPARE(account.mode, olds[winner] == "6482" ? 0 : 1);
    QVERIFY(database.login(olds[1 - winner], &account));
    QCOMPARE(account.mode, olds[1 - winner] == "6482" ? 0 : 1);
    QVERIFY(database.login(olds[winner], &account));
    QCOMPARE(account.id, 0);
    database.close();
}

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], ChangeArgument) == 0)
        return runChange(argc, argv);
    QApplication app(argc, argv);
    TestTwoConsoles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twoconsoles.moc"
