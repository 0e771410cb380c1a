// The operator accounts: the login window with its Enter key, the user
// database a start creates, the databases that cannot be used, and what the
// main window makes of a login and a logout.
#include "accounts/accountsession.h"
#include "accounts/loginwindows.h"
#include "accounts/modifypwdwindows.h"
#include "accounts/passwordhash.h"
#include "accounts/userdatabase.h"
#include "adjust/picturecontrolwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "console/mainsettings.h"
#include "console/vexilo_windows.h"
#include "features/playsetwindows.h"
#include "features/remotecontrolwindows.h"
#include "files/programpaths.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "frame/windowframe.h"
#include "support/accountsfixture.h"
#include "support/consolefixture.h"
#include "support/immutablefile.h"
#include "support/promptcloser.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QtTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// The test slots of the account features, most in QtTest pairs: for a slot with a matching _data
// slot, QtTest runs the slot once per row that the data slot adds. Each row starts from what the
// fixture's per-test setup leaves, so a row that needs the ready-made user database asks for it
// with useTemplate() before any window is built.
class TestAccounts : public AccountsTest
{
    Q_OBJECT

private slots:
    void formSettings_data();
    void formSettings();
    void closeButtons_data();
    void closeButtons();
    void freshDatabase();
    void secondStartChangesNothing();
    void fileModes_data();
    void fileModes();
    void loginOutcomes_data();
    void loginOutcomes();
    void loginWindow_data();
    void loginWindow();
    void unknownModeRefused_data();
    void unknownModeRefused();
    void enterKey_data();
    void enterKey();
    void unusableDatabase_data();
    void unusableDatabase();
    void chinesePrompts_data();
    void chinesePrompts();
    void languageChange();
    void mainWindowFollowsLogin();
};

// One row per window, child and property. The row name joins the three names with single spaces,
// so an empty object leaves two: the first row is named "LoginWindows  size".
void TestAccounts::formSettings_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("object"); // empty: the window itself
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");

    // A plain table keeps each expectation on one line. Values are strings in the form that
    // shown() turns the property into, as the comparison needs: sizes as "WxH", booleans as
    // "true"/"false", enums as their integer value.
    const struct
    {
        const char *window, *object, *property, *value;
    } rows[] = {
        { "LoginWindows", "", "size", "285x193" },
        { "LoginWindows", "", "minimumSize", "251x189" },
        { "LoginWindows", "", "windowTitle", "Form" },
        { "LoginWindows", "", "CanMove", "true" },
        { "LoginWindows", "", "visible", "false" },
        { "LoginWindows", "label_title", "text", "Administrator" },
        { "LoginWindows", "title_ico", "text", "" },
        { "LoginWindows", "close_pbtn", "focusPolicy", "0" }, // no focus
        { "LoginWindows", "close_pbtn", "minimumSize", "30x28" },
        { "LoginWindows", "close_pbtn", "maximumSize", "30x28" },
        { "LoginWindows", "widget_title", "minimumSize", "251x28" },
        { "LoginWindows", "widget_main", "minimumSize", "251x161" },
        { "LoginWindows", "pwd_lb", "text", "Password" },
        { "LoginWindows", "pwd_lb", "minimumSize", "50x23" },
        { "LoginWindows", "password_ld", "echoMode", "2" }, // bullets
        { "LoginWindows", "password_ld", "placeholderText", "Please enter password" },
        { "LoginWindows", "password_ld", "focusPolicy", "11" }, // strong
        { "LoginWindows", "password_ld", "minimumSize", "140x23" },
        { "LoginWindows", "password_ld", "maxLength", "32767" },
        { "LoginWindows", "login_btn", "text", "Login" },
        { "LoginWindows", "login_btn", "enabled", "true" },
        { "LoginWindows", "logout_btn", "text", "logout" },
        { "LoginWindows", "logout_btn", "enabled", "false" },
        { "LoginWindows", "changepwd_btn", "text", "Modify" },
        { "LoginWindows", "changepwd_btn", "enabled", "false" },
        { "LoginWindows", "admin_close_btn", "text", "Close" },
        { "ModifyPwdWindows", "", "size", "261x258" },
        { "ModifyPwdWindows", "", "windowTitle", "Form" },
        { "ModifyPwdWindows", "", "CanMove", "true" },
        { "ModifyPwdWindows", "", "visible", "false" },
        { "ModifyPwdWindows", "label_title", "text", "Modify password" },
        { "ModifyPwdWindows", "widget_title", "minimumSize", "241x28" },
        { "ModifyPwdWindows", "label", "text", "Original password" },
        { "ModifyPwdWindows", "opwd_le", "echoMode", "2" },
        { "ModifyPwdWindows", "opwd_le", "placeholderText", "Enter the original password" },
        { "ModifyPwdWindows", "label_2", "text", "New password" },
        { "ModifyPwdWindows", "npwd_le", "echoMode", "2" },
        { "ModifyPwdWindows", "npwd_le", "placeholderText", "Enter a new password" },
        { "ModifyPwdWindows", "label_3", "text", "Confirm the new password" },
        { "ModifyPwdWindows", "npwd2_le", "echoMode", "2" },
        { "ModifyPwdWindows", "npwd2_le", "placeholderText", "Enter the new password again" },
        { "ModifyPwdWindows", "npwd2_le", "minimumSize", "0x23" },
        { "ModifyPwdWindows", "modify_btn", "text", "Modify" },
        { "ModifyPwdWindows", "close_btn", "text", "Close" },
    };
    // addRow formats the name printf-style, and each value goes into its column in the order the
    // columns were added.
    for (const auto &row : rows)
        QTest::addRow("%s %s %s", row.window, row.object, row.property)
            << row.window << row.object << row.property << row.value;
}

void TestAccounts::formSettings()
{
    QFETCH(QString, window);
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QString, value);
    // The template comes before the window, because building a LoginWindows opens the user
    // database; freshDatabase shows that a build with no database creates one.
    useTemplate();
    LoginWindows login;
    QWidget *target = &login;
    // The test never builds the change window. It is looked up among the top-level widgets, so
    // building the login window is what creates it.
    if (window == "ModifyPwdWindows")
        target = topLevel<ModifyPwdWindows>();
    // topLevel() may come back empty, and the lines below dereference target.
    QVERIFY(target);
    // The window column also holds the expected objectName, so a renamed form fails here before
    // any property is read.
    QCOMPARE(target->objectName(), window);
    // Every row checks again that the window is frameless and does not quit the application when
    // closed.
    QVERIFY(target->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!target->testAttribute(Qt::WA_QuitOnClose));
    // An empty object means the property is read from the window itself.
    if (!object.isEmpty())
        target = child<QWidget>(target, qPrintable(object));
    // QObject::property also reads dynamic properties, which is how a row can check "CanMove", a
    // name that no Qt class declares.
    QCOMPARE(shown(target->property(qPrintable(property))), value);
}

// Two windows times two close buttons, one for the title bar and one in the form, give four rows.
void TestAccounts::closeButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::newRow("login, title bar") << "LoginWindows"
                                      << "close_pbtn";
    QTest::newRow("login, Close") << "LoginWindows"
                                  << "admin_close_btn";
    QTest::newRow("change, title bar") << "ModifyPwdWindows"
                                       << "close_pbtn";
    QTest::newRow("change, Close") << "ModifyPwdWindows"
                                   << "close_btn";
}

// Closing only hides; the change window forgets what was typed, the login
// window keeps it (only a login or a language change empties it).
void TestAccounts::closeButtons()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    useTemplate();
    LoginWindows login;
    // static_cast gives both arms of the conditional the common type QWidget*; LoginWindows* and
    // ModifyPwdWindows* have none of their own.
    QWidget *target
        = window == "LoginWindows" ? static_cast<QWidget *>(&login) : topLevel<ModifyPwdWindows>();
    // The fields that the window being tested keeps: one in the login window, three in the change
    // window.
    QStringList fields = window == "LoginWindows"
        ? QStringList { "password_ld" }
        : QStringList { "opwd_le", "npwd_le", "npwd2_le" };
    // The window is shown first, so isHidden() after the click can only come from the button.
    target->show();
    for (const QString &field : fields)
        child<QLineEdit>(target, qPrintable(field))->setText("typed");
    child<QPushButton>(target, qPrintable(button))->click();
    // The close only hides the window and does not delete it, so the field lookups below still
    // find their widgets.
    QVERIFY(target->isHidden());
    QStringList left;
    for (const QString &field : fields)
        left << child<QLineEdit>(target, qPrintable(field))->text();
    // Three emptied fields join to ",,", and the one login field that keeps its text joins to
    // "typed".
    QCOMPARE(left.join(","),
             window == "LoginWindows" ? QStringLiteral("typed") : QStringLiteral(",,"));
}

// No useTemplate() here, so building the window meets no database and must create database.db.
// logLines is cleared first, so only messages from this build are counted.
void TestAccounts::freshDatabase()
{
    logLines.clear();
    LoginWindows window;
    QVERIFY(QFile::exists(config->path() + "/database.db"));
    // One build is expected to log the creation message exactly twice.
    QCOMPARE(logLines.count(QString::fromUtf8("创建成功,插入初始数据")), 2);

    // The tables as created, byte for byte (SQLite keeps the statement).
    const QList<QStringList> schema
        = query("select name, sql from sqlite_master where type = 'table' and name like 'user%' "
                "order by name");
    // The runs of 20 blanks copy the whitespace between the clauses of the console's CREATE
    // statements. Re-indenting those statements in the source changes the stored text and fails
    // this comparison.
    const QString blanks(20, QLatin1Char(' '));
    QCOMPARE(schema,
             QList<QStringList>({
                 { "userinfo",
                   "CREATE TABLE userinfo(u_id integer primary key autoincrement," + blanks
                       + "t_id integer not null," + blanks + "mode integer not null," + blanks
                       + "username varchar(10)," + blanks + "password varchar(10)," + blanks
                       + "foreign key(t_id) references usertype(t_id))" },
                 { "usertype",
                   "CREATE TABLE usertype(t_id integer primary key autoincrement," + blanks
                       + "type varchar(10))" },
             }));
    // The two user types, with their ids in creation order: 1 for 用户 and 2 for 管理员.
    QCOMPARE(query("select t_id, type from usertype order by t_id"),
             QList<QStringList>(
                 { { "1", QString::fromUtf8("用户") }, { "2", QString::fromUtf8("管理员") } }));
    // All three accounts are named admin and differ only in mode and type, so the password alone
    // has to tell them apart.
    QCOMPARE(query("select u_id, t_id, mode, username from userinfo order by u_id"),
             QList<QStringList>({ { "1", "2", "0", "admin" },
                                  { "2", "2", "1", "admin" },
                                  { "3", "1", "2", "admin" } }));

    // Salted hashes that verify, each only with its own password.
    const QList<QStringList> stored = query("select password from userinfo order by u_id");
    // The passwords line up with u_id order: 6482 belongs to row 1, 60918 to row 2, 790862 to row
    // 3.
    const QStringList passwords = { "6482", "60918", "790862" };
    QStringList checks;
    // Each stored hash is tried with all three passwords, so a hash that any second password opens
    // adds an extra entry to checks.
    for (int row = 0; row < stored.size(); ++row) {
        const QByteArray hash = stored.at(row).at(0).toUtf8();
        for (int other = 0; other < passwords.size(); ++other) {
            if (PasswordHash::verify(hash, passwords.at(other)))
                checks << QStringLiteral("%1 opens %2").arg(passwords.at(other)).arg(row + 1);
        }
        // An argon2id string that does not hold its own clear password. A failure prints the hash,
        // to show what was stored.
        QVERIFY2(hash.startsWith("$argon2id$") && !hash.contains(passwords.at(row).toUtf8()),
                 hash.constData());
        QVERIFY2(hash.contains("m=19456,t=2"), hash.constData()); // 19 MiB, 2 passes
    }
    // Exactly the three pairs on the diagonal; any other match or any missing one changes the
    // list.
    QCOMPARE(checks, QStringList({ "6482 opens 1", "60918 opens 2", "790862 opens 3" }));
}

void TestAccounts::secondStartChangesNothing()
{
    // With the template in place, the tables already exist before the window is built.
    useTemplate();
    logLines.clear();
    {
        // As the console starts: the login window with its change window.
        LoginWindows window;
    }
    // The tables are there: nothing to create, nothing to report.
    QCOMPARE(logLines, QStringList());
    // createTables() is run again directly, after the window is gone. On existing tables it must
    // succeed, log nothing, and leave the file the same.
    UserDatabase database;
    QVERIFY(database.createTables());
    QCOMPARE(logLines, QStringList());
    // Byte equality with the template shows that neither the window nor createTables() wrote to
    // the file.
    QCOMPARE(fileBytes(databaseFilePath()), templateDatabase);
}

void TestAccounts::fileModes_data()
{
    QTest::addColumn<int>("before"); // -1: the files are not there yet; -2: dangling links
    QTest::newRow("created") << -1;
    QTest::newRow("created where a dangling link points") << -2;
    // Octal literals carried in an int column. fileMode() is compared against them the same way.
    QTest::newRow("an existing 0644 stays") << 0644;
    QTest::newRow("an existing 0660 stays") << 0660;
}

// database.db and config.ini are the owner's alone when the console creates
// them; what the operator set on existing files stays.
void TestAccounts::fileModes()
{
    QFETCH(int, before);
    // With a umask of 022, a plain creation would give 0644, so an expected 0600 can only come
    // from the console. The old mask is put back at the end.
    const ::mode_t umaskBefore = ::umask(022);
    // The links point into targets/, where no files exist yet, so the console has to create
    // database.db through a dangling link.
    if (before == -2) {
        QVERIFY(QDir(config->path()).mkdir("targets"));
        for (const QString &name : { QStringLiteral("config.ini"), QStringLiteral("database.db") })
            QVERIFY(QFile::link(config->path() + "/targets/" + name, config->path() + "/" + name));
    }
    // Existing files: config.ini gets a Language entry, the database comes from the template, and
    // both are set to the row's mode before any window opens them.
    if (before >= 0) {
        writeFile(configFilePath(), "[MainSetting]\nLanguage=0\n");
        useTemplate();
        for (const QString &path : { configFilePath(), databaseFilePath() })
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), ::mode_t(before)), 0);
    }
    {
        // Building the window opens the database, and writeGroup() writes config.ini. The inner
        // block destroys the window before the modes are read.
        LoginWindows window;
        QVERIFY(WindowFrame::writeGroup("EdgeSetting", { { "Hpix", 1 } }));
    }
    // For example, 0660 before means 0660 expected, while -1 and -2 both mean 0600.
    const int expected = before >= 0 ? before : 0600;
    QCOMPARE(fileMode(databaseFilePath()), expected);
    QCOMPARE(fileMode(configFilePath()), expected);
    // The links stay links, and the database created at the link's target gets 0600.
    if (before == -2) {
        QVERIFY(QFileInfo(configFilePath()).isSymLink()
                && QFileInfo(databaseFilePath()).isSymLink());
        QCOMPARE(fileMode(config->path() + "/targets/database.db"), 0600);
    }

    // The main window's own settings write creates the file the same way.
    QVERIFY(QFile::remove(configFilePath()));
    // The file is removed first, so the write with default Values creates config.ini afresh under
    // the same 022 umask.
    QVERIFY(MainSettings::write(MainSettings::Values()));
    QCOMPARE(fileMode(configFilePath()), 0600);
    ::umask(umaskBefore);
}

// The answer is "password -> mode type", or "password -> none" when nobody logs in. Blanks are
// kept as typed: "6482 " gives "6482  -> none", with two spaces, which shows the password is never
// trimmed.
void TestAccounts::loginOutcomes_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("answer");

    QTest::newRow("mode 0") << "6482" << QString::fromUtf8("6482 -> 0 管理员");
    QTest::newRow("mode 1") << "60918" << QString::fromUtf8("60918 -> 1 管理员");
    QTest::newRow("mode 2") << "790862" << QString::fromUtf8("790862 -> 2 用户");
    QTest::newRow("empty") << ""
                           << " -> none";
    QTest::newRow("trailing blank") << "6482 "
                                    << "6482  -> none";
    QTest::newRow("leading blank") << " 6482"
                                   << " 6482 -> none";
    QTest::newRow("only blanks") << "   "
                                 << "    -> none";
    QTest::newRow("a prefix") << "648"
                              << "648 -> none";
    QTest::newRow("longer") << "64820"
                            << "64820 -> none";
    QTest::newRow("quote") << "'"
                           << "' -> none";
    // Text that would make a condition true in an SQL statement built from strings must still log
    // nobody in, as must quotes and a comment marker.
    QTest::newRow("always true in SQL") << "' OR '1'='1"
                                        << "' OR '1'='1 -> none";
    QTest::newRow("double quotes") << "\" OR \"\"=\""
                                   << "\" OR \"\"=\" -> none";
    QTest::newRow("statement end") << "6482'; --"
                                   << "6482'; -- -> none";
}

void TestAccounts::loginOutcomes()
{
    QFETCH(QString, password);
    QFETCH(QString, answer);
    useTemplate();
    // Each row passes a one-element list, so whoLogsIn() answers exactly once.
    QCOMPARE(whoLogsIn({ password }), QStringList({ answer }));
}

// buttons gives login, logout and modify as 1 for enabled and 0 for disabled: "011" after an
// administrator login. A mode-2 login leaves "100", the state before any login. field is the text
// left in the password field, and open is whether the window is still visible.
void TestAccounts::loginWindow_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("heardSignals");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("buttons"); // login, logout, modify enabled
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("open");

    QTest::newRow("mode 0") << "6482" << QString::fromUtf8("in 0 管理员") << ""
                            << "011"
                            << "" << false;
    QTest::newRow("mode 1") << "60918" << QString::fromUtf8("in 1 管理员") << ""
                            << "011"
                            << "" << false;
    // A plain user logs in, and the window closes and empties the field, yet no button changes.
    QTest::newRow("mode 2 leaves the buttons") << "790862" << QString::fromUtf8("in 2 用户") << ""
                                               << "100"
                                               << "" << false;
    // A refused password keeps the window open and the typed text in the field.
    QTest::newRow("wrong") << "0000"
                           << "" << WrongPassword << "100"
                           << "0000" << true;
    QTest::newRow("empty") << ""
                           << "" << WrongPassword << "100"
                           << "" << true;
    QTest::newRow("SQL in the field") << "' OR '1'='1"
                                      << "" << WrongPassword << "100"
                                      << "' OR '1'='1" << true;
}

void TestAccounts::loginWindow()
{
    QFETCH(QString, password);
    QFETCH(QString, heardSignals);
    QFETCH(QString, prompt);
    QFETCH(QString, buttons);
    QFETCH(QString, field);
    QFETCH(bool, open);
    useTemplate();
    LoginWindows window;
    QStringList heard;
    // Only signals are recorded here: one line per login with mode and type, and "out" per logout.
    connect(&window, &LoginWindows::userLogin, this, [&heard](int mode, const QString &type) {
        heard << QStringLiteral("in %1 %2").arg(mode).arg(type);
    });
    connect(&window, &LoginWindows::userLogout, this, [&heard] { heard << "out"; });
    // The closer is created before any click, so it catches the prompt a refused login opens. Its
    // titles are "Prompt" only when a text was shown.
    PromptCloser closer;
    window.showWindow();
    typeAndLogin(window, password);

    QCOMPARE(heard.join("; "), heardSignals);
    QCOMPARE(closer.texts.join("; "), prompt);
    QCOMPARE(closer.titles.join("; "), prompt.isEmpty() ? QString() : QStringLiteral("Prompt"));
    // QString::number gets the bool as an int, so each button adds "1" or "0".
    const QString state = QString::number(child<QPushButton>(&window, "login_btn")->isEnabled())
        + QString::number(child<QPushButton>(&window, "logout_btn")->isEnabled())
        + QString::number(child<QPushButton>(&window, "changepwd_btn")->isEnabled());
    QCOMPARE(state, buttons);
    QCOMPARE(child<QLineEdit>(&window, "password_ld")->text(), field);
    QCOMPARE(window.isVisible(), open);
}

void TestAccounts::unknownModeRefused_data()
{
    // Values a valid mode cannot take. SQLite keeps the type of each stored value, so "admin"
    // stays text and 1.5 stays real, even in an integer column.
    QTest::addColumn<QVariant>("mode");
    QTest::newRow("3") << QVariant(3);
    QTest::newRow("-1") << QVariant(-1);
    QTest::newRow("text") << QVariant("admin");
    QTest::newRow("not whole") << QVariant(1.5);
    QTest::newRow("empty text") << QVariant("");
}

void TestAccounts::unknownModeRefused()
{
    QFETCH(QVariant, mode);
    useTemplate();
    // Only account 1 is changed, the one that 6482 opens.
    query("update userinfo set mode = ? where u_id = 1", { mode });
    LoginWindows window;
    QSignalSpy logins(&window, &LoginWindows::userLogin);
    PromptCloser closer;
    window.showWindow();
    // An unknown mode looks like a wrong password: the same prompt, no signal, the login button
    // still enabled, and no mode in the session.
    typeAndLogin(window, "6482");
    QCOMPARE(logins.count(), 0);
    QCOMPARE(closer.texts, QStringList({ WrongPassword }));
    QVERIFY(child<QPushButton>(&window, "login_btn")->isEnabled());
    QCOMPARE(AccountSession::mode(), int(AccountSession::NoMode));
    // The other accounts are not affected.
    typeAndLogin(window, "60918");
    QCOMPARE(logins.count(), 1);
}

void TestAccounts::enterKey_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("heard");

    // Steps: "type X" fills the field, "enter"/"keypad" press Return or the
    // keypad's Enter in the field, "escape" another key, "show" reopens
    // the window, "login"/"logout" click the buttons.
    QTest::newRow("Enter logs in, next Enter logs out even with the field empty")
        << QStringList { "type 6482", "enter", "show", "enter" } << QStringList { "in 0", "out" };
    // The keypad's Enter is its own key code, Key_Enter, with KeypadModifier, so it needs its own
    // row.
    QTest::newRow("the keypad's Enter too")
        << QStringList { "type 60918", "keypad", "show", "keypad" }
        << QStringList { "in 1", "out" };
    QTest::newRow("plain user: the next Enter logs in again")
        << QStringList { "type 790862", "enter", "show", "type 790862", "enter" }
        << QStringList { "in 2", "in 2" };
    QTest::newRow("plain user, then an administrator by Enter")
        << QStringList { "type 790862", "enter", "show", "type 6482", "enter", "show", "enter" }
        << QStringList { "in 2", "in 0", "out" };
    // After a login by the button, Enter with another password in the field logs out and does not
    // log in a second time.
    QTest::newRow("login by the button: Enter logs out, never in over it")
        << QStringList { "type 6482", "login", "show", "type 60918", "enter" }
        << QStringList { "in 0", "out" };
    QTest::newRow("logout by the button: the next Enter logs in")
        << QStringList { "type 6482", "enter", "show", "logout", "type 60918", "enter" }
        << QStringList { "in 0", "out", "in 1" };
    // A refused password changes nothing, so the next Enter with a valid password logs in.
    QTest::newRow("wrong password: the state stays")
        << QStringList { "type 0000", "enter", "type 6482", "enter" }
        << QStringList { "prompt " + WrongPassword, "in 0" };
    QTest::newRow("empty field with nobody logged in tries a login")
        << QStringList { "enter" } << QStringList { "prompt " + WrongPassword };
    QTest::newRow("other keys do nothing")
        << QStringList { "type 6482", "escape" } << QStringList {};
}

void TestAccounts::enterKey()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, heard);
    useTemplate();
    LoginWindows window;
    QStringList events;
    // The lambda takes only the mode, and Qt lets a slot take fewer arguments than its signal
    // carries.
    connect(&window, &LoginWindows::userLogin, this,
            [&events](int mode) { events << QStringLiteral("in %1").arg(mode); });
    connect(&window, &LoginWindows::userLogout, this, [&events] { events << "out"; });
    PromptCloser closer;
    auto *field = child<QLineEdit>(&window, "password_ld");
    window.showWindow();
    for (const QString &step : steps) {
        // The prompt count is taken before each step, so only the prompts a step opened are added,
        // after that step's signals. That is why "prompt ..." comes before "in 0" in the
        // wrong-password row.
        const int prompts = closer.texts.size();
        // mid(5) removes the "type " prefix.
        if (step.startsWith("type "))
            field->setText(step.mid(5));
        else if (step == "enter")
            QTest::keyClick(field, Qt::Key_Return);
        else if (step == "keypad")
            QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        else if (step == "escape")
            QTest::keyClick(field, Qt::Key_Escape);
        else if (step == "show")
            window.showWindow();
        else if (step == "login")
            child<QPushButton>(&window, "login_btn")->click();
        else if (step == "logout")
            child<QPushButton>(&window, "logout_btn")->click();
        for (const QString &text : closer.texts.mid(prompts))
            events << "prompt " + text;
    }
    QCOMPARE(events, heard);
}

void TestAccounts::unusableDatabase_data()
{
    QTest::addColumn<QString>("kind");
    // %1 stands for the path that the test fills in with native separators.
    QTest::addColumn<QString>("told"); // at start and at a login, %1 the whole path of database.db
    // By the change window, to a session the test makes (a real one needs a
    // start that got through), %1 as above.
    QTest::addColumn<QString>("changeTold");

    // again starts with a blank and unused ends with one, so the parts join with single spaces.
    // Corrupt gives "%1 cannot be used, so no account can log in. It is no SQLite database, or it
    // is damaged. The console tries again at the next login."
    const QString again = " The console tries again at the next login.";
    const QString unused = "%1 cannot be used, so no account can log in. ";
    const QString notChanged = "The password was not changed in %1. ";
    const QString damaged = "It is no SQLite database, or it is damaged.";
    QTest::newRow("not a database")
        << "corrupt" << unused + damaged + again << notChanged + damaged;
    const QString plainOnly = "It is no plain file (a directory or a named pipe, say), and the "
                              "console opens only a plain file.";
    QTest::newRow("a directory in its place")
        << "directory" << unused + plainOnly + again << notChanged + plainOnly;
    // SQLite would open it, then fail a read: no fault of the system's.
    QTest::newRow("a named pipe in its place")
        << "pipe" << unused + plainOnly + again << notChanged + plainOnly;
    const QString writable = "Make sure the file and its folder can be written and the disk has "
                             "room.";
    // The change's check meets the clear password before any write: no
    // hash to check it against.
    QTest::newRow("read-only file with clear passwords")
        << "read-only"
        << "The stored passwords in %1 could not be converted to hashes, so no account can log "
           "in. "
            + writable + again
        << CannotOpen;
    // The first-run accounts cannot be written: nothing to convert.
    QTest::newRow("read-only file without userinfo")
        << "read-only, no userinfo" << unused + writable + again << CannotOpen;
    // An empty file is no database yet, but the file is what cannot be
    // written, not only its folder.
    QTest::newRow("an empty read-only file")
        << "read-only, empty"
        << "%1 cannot be created, so no account can log in. " + writable + again << CannotOpen;
    // This text already ends in a full stop, and again supplies the blank after it.
    QTest::newRow("held by another program, passwords in the clear")
        << "locked"
        << "%1 is locked by another program, so no account can log in for now." + again
        << notChanged + "Another program has locked the file.";
    // The same cause for a view in place of either table, with only the table name changed.
    const auto view = [](const QString &table) {
        return "In it, " + table
            + " is a view, which the console neither reads nor writes: make it a table.";
    };
    QTest::newRow("a view without end in place of userinfo")
        << "view" << unused + view("userinfo") + again << notChanged + view("userinfo");
    // Its updates would write the full-text index beside it, which keeps
    // the old words: the clear passwords.
    const QString virtualTable = "In it, userinfo is a virtual table (a full-text table, say), "
                                 "which the console neither reads nor writes: make it a table.";
    QTest::newRow("a full-text table in place of userinfo, passwords in the clear")
        << "full-text" << unused + virtualTable + again << notChanged + virtualTable;
    QTest::newRow("a view in place of usertype")
        << "type view" << unused + view("usertype") + again << notChanged + view("usertype");
    // Only a start creates database.db: the change finds none.
    QTest::newRow("a folder database.db cannot be created in")
        << "folder"
        << "%1 cannot be created, so no account can log in. Make sure its folder can be written."
            + again
        << notChanged
            + "It is no longer there: put it back, or start the console again to create a new "
              "one.";
}

void TestAccounts::unusableDatabase()
{
    QFETCH(QString, kind);
    QFETCH(QString, told);
    QFETCH(QString, changeTold);
    // The test builds every unusable form at the very path that the console opens.
    const QString path = databaseFilePath();
    // The bytes the file must still hold at the end, to show that no failed attempt wrote to it.
    QByteArray before;
    // The holder lives until the test function returns, so the flag stays set while the console
    // tries the file.
    std::unique_ptr<ImmutableFile> immutable;
    if (kind == "corrupt") {
        // A plain file of text that does not start as an SQLite file.
        before = QByteArray("This is no SQLite file, only text that must stay as it is.\n")
                     .repeated(100);
        writeFile(path, before);
    } else if (kind == "directory") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "pipe") {
        // A named pipe, which is no plain file, sits at the database path.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "folder") {
        // Root creates files in any folder, but not in an immutable one.
        immutable = std::make_unique<ImmutableFile>(QFileInfo(path).absolutePath());
        if (!immutable->isSet())
            QSKIP("the folder cannot be made immutable here");
    } else if (kind == "view") {
        query(CreateUserType);
        query(QString::fromUtf8("insert into usertype values(null,'管理员')"));
        // The recursive query has no end condition, and every row carries a random 1000-byte
        // password, so reading this view without a limit never finishes.
        query("create view userinfo as with recursive r(n) as (select 1 union all select n + 1 "
              "from r) select n as u_id, 1 as t_id, 0 as mode, 'admin' as username, "
              "randomblob(1000) as password from r");
        before = fileBytes(path);
    } else if (kind == "full-text") {
        query(CreateUserType);
        query(QString::fromUtf8("insert into usertype values(null,'管理员')"));
        // FTS5 comes from SQLite itself. The row below stores 6482 in the clear.
        query("create virtual table userinfo using fts5(u_id, t_id, mode, username, password)");
        query("insert into userinfo values(1,1,0,'admin','6482')");
        before = fileBytes(path);
    } else if (kind.startsWith("read-only, ")) {
        // The empty-file row keeps zero bytes. The other row gets usertype and no userinfo, so
        // there is nothing to convert.
        if (kind == "read-only, empty") {
            writeFile(path, QByteArray());
        } else {
            query(CreateUserType);
            addUserTypes();
        }
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        // Root ignores file permissions, so for root the read-only rows depend on the immutable
        // flag.
        if (geteuid() == 0) {
            immutable = std::make_unique<ImmutableFile>(path);
            if (!immutable->isSet())
                QSKIP("root writes to read-only files, and the file cannot be made immutable");
        }
        before = fileBytes(path);
    } else if (kind == "type view") {
        // usertype is a view, and userinfo is a proper table with a hash already in it, so only
        // the view can make the start fail.
        query("create view usertype as select 1 as t_id, 'admin' as type");
        query(CreateLegacyUserInfo);
        query("insert into userinfo values(null,1,0,'admin',?)",
              { QString::fromLatin1(PasswordHash::hash("6482")) });
        before = fileBytes(path);
    } else {
        // The other kinds, "read-only" and "locked": an older table form with a clear password
        // that a start would convert to a hash.
        query(CreateUserType);
        query("create table userinfo(u_id integer primary key autoincrement, t_id integer not "
              "null, mode integer not null, username varchar(10), password varchar(10))");
        query(QString::fromUtf8("insert into usertype values(null,'管理员')"));
        query("insert into userinfo values(null,1,0,'admin','6482')");
        if (kind == "read-only")
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        // Root writes to a read-only file, but not to an immutable one:
        // SQLite opens either for reading only.
        if (kind == "read-only" && geteuid() == 0) {
            immutable = std::make_unique<ImmutableFile>(path);
            if (!immutable->isSet())
                QSKIP("root writes to read-only files, and the file cannot be made immutable");
        }
        before = fileBytes(path);
    }
    // Another program's write lock: reading works, the conversion cannot
    // write (after SQLite's busy wait).
    QSqlDatabase holder;
    // "begin immediate" takes SQLite's write lock and keeps it until the rollback below. Other
    // connections can still read, but none can write.
    if (kind == "locked") {
        holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "holder");
        holder.setDatabaseName(path);
        QVERIFY(holder.open());
        QVERIFY(QSqlQuery(holder).exec("begin immediate"));
    }

    // The closer exists before the window, so it catches the message the start gives.
    PromptCloser closer;
    LoginWindows window;
    // The start message is expected only once pending events have run.
    QCoreApplication::processEvents();
    // Told at start, with the whole path and the cause.
    const QString cause = told.arg(QDir::toNativeSeparators(path));
    QCOMPARE(closer.texts, QStringList({ cause }));
    QSignalSpy logins(&window, &LoginWindows::userLogin);
    window.showWindow();
    typeAndLogin(window, "6482");
    // The login tries the start again, and tells the same.
    QCOMPARE(logins.count(), 0);
    // The login tries the start again, and the same Warning is shown a second time.
    QCOMPARE(closer.titles, QStringList({ "Warning", "Warning" }));
    QCOMPARE(closer.texts, QStringList({ cause, cause }));
    QVERIFY(window.isVisible());
    // The failed login leaves the typed password in the field.
    QCOMPARE(child<QLineEdit>(&window, "password_ld")->text(), QStringLiteral("6482"));

    // The change window names the cause as well.
    AccountSession::logIn(1, AccountSession::AdminMode);
    auto *change = topLevel<ModifyPwdWindows>();
    change->show();
    child<QLineEdit>(change, "opwd_le")->setText("6482");
    child<QLineEdit>(change, "npwd_le")->setText("1234");
    child<QLineEdit>(change, "npwd2_le")->setText("1234");
    child<QPushButton>(change, "modify_btn")->click();
    // The change window adds its own message, with the same native path.
    QCOMPARE(closer.texts,
             QStringList({ cause, cause, changeTold.arg(QDir::toNativeSeparators(path)) }));
    QVERIFY(change->isVisible());

    // Each kind checks in its own way that nothing was written: the directory stays empty, the
    // pipe is still neither file nor directory, the folder still has no database.db, and every
    // other kind keeps its exact bytes.
    if (kind == "directory")
        QVERIFY(QFileInfo(path).isDir() && QDir(path).isEmpty());
    else if (kind == "pipe")
        QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile() && !QFileInfo(path).isDir());
    else if (kind == "folder")
        QVERIFY(!QFileInfo::exists(path));
    else
        QCOMPARE(fileBytes(path), before);
    // Write access goes back to the owner once the checks are done.
    if (kind.startsWith("read-only"))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // The rollback releases the lock. The handle is reset before removeDatabase(), since Qt warns
    // if a QSqlDatabase still refers to the connection being removed.
    if (holder.isValid()) {
        QSqlQuery(holder).exec("rollback");
        holder.close();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase("holder");
    }
}

void TestAccounts::chinesePrompts_data()
{
    // An action is "login X", "change old new confirm" with "-" for an empty field, or the name of
    // a database setup: costly, corrupt or full-text.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("wrong password") << "login 0000"
                                    << "提示"
                                    << "密码错误，请确认并重新输入！";
    // A hash over the console's limits is a fault at the login alone.
    QTest::newRow("database unusable") << "costly"
                                       << "警告"
                                       << "无法打开用户数据库！";
    // Told at start and again at the login; %1 the whole path.
    QTest::newRow("not a database")
        << "corrupt"
        << "警告"
        << "无法使用 %1，因此任何账户都无法登录。 它不是 SQLite 数据库，或已损坏。 "
           "控制台将在下次登录时重试。";
    QTest::newRow("a full-text userinfo")
        << "full-text"
        << "警告"
        << "无法使用 %1，因此任何账户都无法登录。 其中的 userinfo "
           "是虚拟表（例如全文检索表），控制台既不读取也不写入它：请将其改为普通表。 "
           "控制台将在下次登录时重试。";
    QTest::newRow("old password wrong") << "change 1111 a a"
                                        << "提示"
                                        << "请确认原密码是否输入正确！";
    QTest::newRow("new password empty") << "change 6482 - -"
                                        << "提示"
                                        << "请确认新密码不为空！";
    QTest::newRow("new passwords differ") << "change 6482 a b"
                                          << "提示"
                                          << "新密码填写不一致！";
    QTest::newRow("new password taken") << "change 6482 60918 60918"
                                        << "提示"
                                        << "该密码已被其他账户使用！";
    QTest::newRow("changed") << "change 6482 a a"
                             << "提示"
                             << "修改成功！";
}

void TestAccounts::chinesePrompts()
{
    QFETCH(QString, action);
    QFETCH(QString, title);
    QFETCH(QString, text);
    useTemplate();
    if (action == "corrupt") {
        // The template file is overwritten with 200 copies of a short text, so it is no database.
        writeFile(databaseFilePath(), QByteArray("no database").repeated(200));
    } else if (action == "full-text") {
        // The template file goes first, so the new file holds usertype and an FTS5 userinfo with
        // no rows.
        QVERIFY(QFile::remove(databaseFilePath()));
        query(CreateUserType);
        query("create virtual table userinfo using fts5(u_id, t_id, mode, username, password)");
    } else if (action == "costly") {
        // Account 1 gets an argon2id hash made with these cost settings for 6482, so only the
        // login meets the problem.
        query("update userinfo set password = ? where u_id = 1",
              { QString::fromLatin1(madeHash("6482", crypto_pwhash_ALG_ARGON2ID13, 9, 8192)) });
    }
    // A cause found at start is told then and again at the login.
    const int told = action == "corrupt" || action == "full-text" ? 2 : 1;
    text = text.arg(QDir::toNativeSeparators(databaseFilePath()));
    LoginWindows window;
    // Posted LanguageChange events are sent right away, so the widgets are translated before the
    // first check.
    GlobalObject::installTranslators();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(child<QLabel>(&window, "label_title")->text(), QString::fromUtf8("管理员"));
    // The closer is created after the window, and two prompts are still expected for corrupt and
    // full-text. The start message therefore has to arrive later than the LanguageChange events
    // sent above.
    PromptCloser closer;
    const QStringList words = action.split(' ');
    window.showWindow();
    if (words.first() == "change") {
        // A mode-0 login enables the modify button, and its click brings up the change window.
        typeAndLogin(window, "6482");
        child<QPushButton>(&window, "changepwd_btn")->click();
        auto *change = topLevel<ModifyPwdWindows>();
        QCOMPARE(child<QPushButton>(change, "modify_btn")->text(), QString::fromUtf8("修改"));
        // "-" stands for a field left empty.
        const auto typed
            = [&words](int index) { return words.at(index) == "-" ? QString() : words.at(index); };
        child<QLineEdit>(change, "opwd_le")->setText(typed(1));
        child<QLineEdit>(change, "npwd_le")->setText(typed(2));
        child<QLineEdit>(change, "npwd2_le")->setText(typed(3));
        child<QPushButton>(change, "modify_btn")->click();
    } else {
        // Login rows use the password given in the action; setup actions log in with 6482.
        typeAndLogin(window, words.size() > 1 ? words.at(1) : QStringLiteral("6482"));
    }
    // QVector(count, value) repeats the expected title told times. toList() turns the vector into
    // the list type that QStringList is built from.
    QCOMPARE(closer.titles, QStringList(QVector<QString>(told, title).toList()));
    QCOMPARE(closer.texts, QStringList(QVector<QString>(told, text).toList()));
}

void TestAccounts::languageChange()
{
    useTemplate();
    LoginWindows window;
    auto *change = topLevel<ModifyPwdWindows>();
    // Every field is filled before the language changes, to see which window keeps its text.
    child<QLineEdit>(&window, "password_ld")->setText("6482");
    child<QLineEdit>(change, "opwd_le")->setText("a");
    child<QLineEdit>(change, "npwd_le")->setText("b");
    child<QLineEdit>(change, "npwd2_le")->setText("c");
    GlobalObject::installTranslators();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // Translated texts from both windows, plus the window title, which stays untranslated as
    // "Form".
    const QStringList chinese = { child<QLabel>(&window, "pwd_lb")->text(),
                                  child<QLineEdit>(&window, "password_ld")->placeholderText(),
                                  child<QPushButton>(&window, "login_btn")->text(),
                                  child<QPushButton>(&window, "logout_btn")->text(),
                                  child<QLabel>(change, "label_title")->text(),
                                  child<QLabel>(change, "label_3")->text(),
                                  child<QLineEdit>(change, "npwd2_le")->placeholderText(),
                                  window.windowTitle() };
    QCOMPARE(
        chinese,
        QString::fromUtf8("密码|请输入管理密码|登陆|注销|修改密码|确认密码|再次填写新密码|Form")
            .split('|'));
    // The login field is emptied; the change window keeps what was typed.
    QCOMPARE(child<QLineEdit>(&window, "password_ld")->text(), QString());
    QCOMPARE(QStringList({ child<QLineEdit>(change, "opwd_le")->text(),
                           child<QLineEdit>(change, "npwd_le")->text(),
                           child<QLineEdit>(change, "npwd2_le")->text() }),
             QStringList({ "a", "b", "c" }));
    // Removing the translators and sending the event again brings the English texts back.
    GlobalObject::removeTranslators();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(child<QPushButton>(&window, "login_btn")->text(), QStringLiteral("Login"));
}

// Through the main window: the advanced page after a mode-1 login, and a
// logout that closes every administrator window.
void TestAccounts::mainWindowFollowsLogin()
{
    useTemplate();
    // Building the main window also builds its login window, which topLevel() then finds.
    Vexilo_Windows main;
    auto *login = topLevel<LoginWindows>();
    QVERIFY(login);
    // admin_btn is found only as a QObject, so the click is called by name. click() is a slot of
    // QAbstractButton.
    QVERIFY(QMetaObject::invokeMethod(main.findChild<QObject *>("admin_btn"), "click"));
    QVERIFY(login->isVisible());
    // 60918 is the mode-1 account, and the main window switches to its second page.
    typeAndLogin(*login, "60918");
    QCOMPARE(main.findChild<QStackedWidget *>("stackedWidget")->currentIndex(), 1);
    QCOMPARE(main.findChild<QLabel *>("usertype_lb")->text(),
             QStringLiteral("Permission : Administrator"));

    // These administrator windows already exist as top-level widgets. Each is shown so that the
    // logout has something to close.
    QList<QWidget *> adminWindows
        = { topLevel<MatrixConfigurationWindows>(), topLevel<PlaySetWindows>(),
            topLevel<PictureControlWindows>(), topLevel<RemoteControlWindows>() };
    for (QWidget *window : adminWindows) {
        QVERIFY(window);
        window->show();
    }
    // The change window is opened through the login window's modify button and added to the
    // windows that must close.
    child<QPushButton>(login, "changepwd_btn")->click();
    adminWindows << topLevel<ModifyPwdWindows>();
    QVERIFY(adminWindows.last()->isVisible());

    // The login closed the login window, so it is opened again to reach its logout button.
    login->showWindow();
    child<QPushButton>(login, "logout_btn")->click();
    QStringList stillOpen;
    // The names of any windows still visible, so a failure shows which ones the logout missed.
    for (QWidget *window : adminWindows) {
        if (window->isVisible())
            stillOpen << window->objectName();
    }
    QCOMPARE(stillOpen, QStringList());
    // After the logout the main window is back on its first page, with the user permission label.
    QCOMPARE(main.findChild<QStackedWidget *>("stackedWidget")->currentIndex(), 0);
    QCOMPARE(main.findChild<QLabel *>("usertype_lb")->text(), QStringLiteral("Permission : User"));
}

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAccounts)
#include "tst_accounts.moc"
