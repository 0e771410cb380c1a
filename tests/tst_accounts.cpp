// The operator accounts: the user database with its hashed passwords, the
// login window with its Enter key, the password change, the databases that
// cannot be used, and what the main window makes of a login and a logout.
#include "accounts/accountsession.h"
#include "accounts/loginwindows.h"
#include "accounts/modifypwdwindows.h"
#include "accounts/passwordhash.h"
#include "accounts/userdatabase.h"
#include "adjust/picturecontrolwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "console/appinit.h"
#include "console/mainsettings.h"
#include "console/resources.h"
#include "console/vexilo_windows.h"
#include "features/playsetwindows.h"
#include "features/remotecontrolwindows.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "frame/windowframe.h"
#include "support/consolefixture.h"
#include "support/immutablefile.h"
#include "support/promptcloser.h"
#include "support/tempconfig.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QtTest>

#include <memory>
#include <sodium.h>
#include <sqlite3.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString WrongPassword = QStringLiteral("The password is wrong, please confirm and re-enter!");
const QString CannotOpen = QStringLiteral("The user database cannot be opened!");
const QString OldWrong
    = QStringLiteral("Please confirm that the original password is entered correctly!");
const QString NewEmpty = QStringLiteral("Please confirm that the new password is not empty!");
const QString NewDiffers = QStringLiteral("The new password is incomplete!");
const QString NewTaken = QStringLiteral("The password is already used by another account!");
const QString Changed = QStringLiteral("Successfully modified!");
const QString RefusedTail
    = QStringLiteral("No accounts have been created: mend the file and start the console again.");
const QString TablesThere
    = QStringLiteral("select count(*) from sqlite_master where name in ('usertype','userinfo')");

// Every line the code writes to the debug output, to be searched for
// passwords.
QStringList logLines;
QtMessageHandler previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    logLines << message;
    if (previousHandler)
        previousHandler(type, context, message);
}

// Runs statements on database.db through a connection of the test's own.
QList<QStringList> query(const QString &sql, const QVariantList &values = {})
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
QStringList whoLogsIn(const QStringList &passwords)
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

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

template<typename T>
T *child(QWidget *window, const char *name)
{
    T *widget = window->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s in %s", name, qPrintable(window->objectName()));
    return widget;
}

QString shown(const QVariant &value)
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
int fileMode(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// A hash string of password made with the given algorithm and limits.
QByteArray madeHash(const QString &password, int algorithm, unsigned long long passes,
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

const QString CreateUserType = QStringLiteral(
    "CREATE TABLE usertype(t_id integer primary key autoincrement,                    type "
    "varchar(10))");

// A database of an earlier version: the console's own tables.
const QString CreateLegacyUserInfo = QStringLiteral(
    "create table userinfo(u_id integer primary key autoincrement,                    t_id "
    "integer not null,                    mode integer not null,                    "
    "username varchar(10),                    password varchar(10),                    "
    "foreign key(t_id) references usertype(t_id))");

// "account kind" for each account in order: "hash", "clear" or "no password".
QStringList storedKinds()
{
    QStringList kinds;
    for (const QStringList &row : query("select u_id, password from userinfo order by u_id"))
        kinds << row.at(0) + " "
                + (row.at(1) == "NULL"                            ? "no password"
                       : PasswordHash::isHash(row.at(1).toUtf8()) ? "hash"
                                                                  : "clear");
    return kinds;
}

} // namespace

class TestAccounts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void formSettings_data();
    void formSettings();
    void closeButtons_data();
    void closeButtons();
    void freshDatabase();
    void secondStartChangesNothing();
    void firstRunFile_data();
    void firstRunFile();
    void firstRunPasswordsFromFile();
    void firstRunRefused_data();
    void firstRunRefused();
    void refusedFileUnchanged();
    void oldGroup_data();
    void oldGroup();
    void rewrittenGroupStillRefused();
    void unreadableConfig_data();
    void unreadableConfig();
    void firstRunMetByAccounts_data();
    void firstRunMetByAccounts();
    void firstRunFileNotDeleted();
    void firstRunWithoutUserType();
    void fileModes_data();
    void fileModes();
    void storedHashLimits_data();
    void storedHashLimits();
    void rehashKeepsAnotherConsolesChange();
    void tooManyAccounts();
    void hugeTexts_data();
    void hugeTexts();
    void oversizedLegacyPassword();
    void conversionSharesNoPassword_data();
    void conversionSharesNoPassword();
    void loginOutcomes_data();
    void loginOutcomes();
    void loginWindow_data();
    void loginWindow();
    void unknownModeRefused_data();
    void unknownModeRefused();
    void enterKey_data();
    void enterKey();
    void changePassword_data();
    void changePassword();
    void changeNeedsAnAdministrator();
    void logoutClosesChangeWindow();
    void changeWindowFocusesFirstField();
    void clearPasswordsConverted();
    void unusableDatabase_data();
    void unusableDatabase();
    void chinesePrompts_data();
    void chinesePrompts();
    void languageChange();
    void mainWindowFollowsLogin();

private:
    void useTemplate();
    QString firstRunPath() const { return config->path() + "/firstrun.txt"; }
    void typeAndLogin(LoginWindows &window, const QString &password);

    QByteArray templateDatabase; // a fresh first-run database.db
    std::unique_ptr<TempConfig> config;
};

void TestAccounts::initTestCase()
{
    initResources();
    previousHandler = qInstallMessageHandler(recordMessage);
    TempConfig fresh;
    UserDatabase database;
    QVERIFY(database.createTables());
    templateDatabase = fileBytes(databaseFilePath());
    QVERIFY(!templateDatabase.isEmpty());
}

void TestAccounts::init()
{
    config = std::make_unique<TempConfig>();
    AccountSession::logOut();
}

void TestAccounts::cleanup()
{
    if (QCoreApplication::translate("LoginWindows", "Login") != QLatin1String("Login"))
        GlobalObject::removeTranslators();
    config.reset();
    AccountSession::logOut();
}

// No password of any test ever reached the debug output.
void TestAccounts::cleanupTestCase()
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
void TestAccounts::useTemplate()
{
    writeFile(databaseFilePath(), templateDatabase);
}

void TestAccounts::typeAndLogin(LoginWindows &window, const QString &password)
{
    child<QLineEdit>(&window, "password_ld")->setText(password);
    child<QPushButton>(&window, "login_btn")->click();
}

void TestAccounts::formSettings_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("object"); // empty: the window itself
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");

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
    useTemplate();
    LoginWindows login;
    QWidget *target = &login;
    if (window == "ModifyPwdWindows")
        target = topLevel<ModifyPwdWindows>();
    QVERIFY(target);
    QCOMPARE(target->objectName(), window);
    QVERIFY(target->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!target->testAttribute(Qt::WA_QuitOnClose));
    if (!object.isEmpty())
        target = child<QWidget>(target, qPrintable(object));
    QCOMPARE(shown(target->property(qPrintable(property))), value);
}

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
    QWidget *target
        = window == "LoginWindows" ? static_cast<QWidget *>(&login) : topLevel<ModifyPwdWindows>();
    QStringList fields = window == "LoginWindows"
        ? QStringList { "password_ld" }
        : QStringList { "opwd_le", "npwd_le", "npwd2_le" };
    target->show();
    for (const QString &field : fields)
        child<QLineEdit>(target, qPrintable(field))->setText("typed");
    child<QPushButton>(target, qPrintable(button))->click();
    QVERIFY(target->isHidden());
    QStringList left;
    for (const QString &field : fields)
        left << child<QLineEdit>(target, qPrintable(field))->text();
    QCOMPARE(left.join(","),
             window == "LoginWindows" ? QStringLiteral("typed") : QStringLiteral(",,"));
}

void TestAccounts::freshDatabase()
{
    logLines.clear();
    LoginWindows window;
    QVERIFY(QFile::exists(config->path() + "/database.db"));
    QCOMPARE(logLines.count(QString::fromUtf8("创建成功,插入初始数据")), 2);

    // The tables as created, byte for byte (SQLite keeps the statement).
    const QList<QStringList> schema
        = query("select name, sql from sqlite_master where type = 'table' and name like 'user%' "
                "order by name");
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
    QCOMPARE(query("select t_id, type from usertype order by t_id"),
             QList<QStringList>(
                 { { "1", QString::fromUtf8("用户") }, { "2", QString::fromUtf8("管理员") } }));
    QCOMPARE(query("select u_id, t_id, mode, username from userinfo order by u_id"),
             QList<QStringList>({ { "1", "2", "0", "admin" },
                                  { "2", "2", "1", "admin" },
                                  { "3", "1", "2", "admin" } }));

    // Salted hashes that verify, each only with its own password.
    const QList<QStringList> stored = query("select password from userinfo order by u_id");
    const QStringList passwords = { "6482", "60918", "790862" };
    QStringList checks;
    for (int row = 0; row < stored.size(); ++row) {
        const QByteArray hash = stored.at(row).at(0).toUtf8();
        for (int other = 0; other < passwords.size(); ++other) {
            if (PasswordHash::verify(hash, passwords.at(other)))
                checks << QStringLiteral("%1 opens %2").arg(passwords.at(other)).arg(row + 1);
        }
        QVERIFY2(hash.startsWith("$argon2id$") && !hash.contains(passwords.at(row).toUtf8()),
                 hash.constData());
        QVERIFY2(hash.contains("m=19456,t=2"), hash.constData()); // 19 MiB, 2 passes
    }
    QCOMPARE(checks, QStringList({ "6482 opens 1", "60918 opens 2", "790862 opens 3" }));
}

void TestAccounts::secondStartChangesNothing()
{
    useTemplate();
    logLines.clear();
    {
        // As the console starts: the login window with its change window.
        LoginWindows window;
    }
    // The tables are there: nothing to create, nothing to report.
    QCOMPARE(logLines, QStringList());
    UserDatabase database;
    QVERIFY(database.createTables());
    QCOMPARE(logLines, QStringList());
    QCOMPARE(fileBytes(databaseFilePath()), templateDatabase);
}

// Each rule of firstrun.txt at a first start: a usable file gives the
// accounts its passwords and is deleted, without a word; a refused one
// creates nothing, is told with its line and cause, and stays as written.
void TestAccounts::firstRunFile_data()
{
    QTest::addColumn<QString>("place"); // "file", "directory" or "dangling link"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("passwords"); // by mode; empty: refused
    QTest::addColumn<QString>("fault"); // the warning without the file's name

    const QStringList builtIn = { "6482", "60918", "790862" };
    const auto used = [](const char *name, const QByteArray &bytes, const QStringList &passwords) {
        QTest::newRow(name) << "file" << bytes << passwords << QString();
    };
    const auto refused
        = [](const char *name, const QByteArray &bytes, int line, const QString &cause) {
              QTest::newRow(name) << "file" << bytes << QStringList()
                                  << QStringLiteral(", line %1: %2").arg(line).arg(cause);
          };

    used("all three named",
         "Mode0Password=Alpha-0\nMode1Password=Bravo-1\nMode2Password=Charlie-2\n",
         { "Alpha-0", "Bravo-1", "Charlie-2" });
    used("one named, the others their defaults", "Mode1Password=' OR '1'='1\n",
         { "6482", "' OR '1'='1", "790862" });
    used("no quoting and no escapes", "Mode0Password=a;b,c\"d\\e\n",
         { "a;b,c\"d\\e", "60918", "790862" });
    used("quotes kept as written", "Mode2Password=\"Alpha-0\"\n",
         { "6482", "60918", "\"Alpha-0\"" });
    used("an '=' inside the password", "Mode0Password=a=b\n", { "a=b", "60918", "790862" });
    used("a '#' inside the password", "Mode0Password=#1\n", { "#1", "60918", "790862" });
    used("blanks inside the password", "Mode0Password=a b\n", { "a b", "60918", "790862" });
    used("CRLF line ends", "Mode0Password=Alpha-0\r\nMode2Password=Charlie-2\r\n",
         { "Alpha-0", "60918", "Charlie-2" });
    used("a byte-order mark", "\xef\xbb\xbfMode0Password=Alpha-0\n",
         { "Alpha-0", "60918", "790862" });
    used("comments, empty lines and blank lines",
         "# first start\n\nMode0Password=Alpha-0\n   \n#Mode1Password=x\n",
         { "Alpha-0", "60918", "790862" });
    used("no line end after the last line", "Mode0Password=Alpha-0",
         { "Alpha-0", "60918", "790862" });
    used("UTF-8 text", "Mode0Password=\xe5\xaf\x86\xe7\xa0\x81\n",
         { QString::fromUtf8("密码"), "60918", "790862" });
    used("an empty file", "", builtIn);
    used("the longest password the field takes",
         "Mode0Password=" + QByteArray(PasswordHash::MaxPasswordLength, 'x') + "\n",
         { QString(PasswordHash::MaxPasswordLength, QLatin1Char('x')), "60918", "790862" });
    used("a role's own default named", "Mode0Password=6482\nMode1Password=Bravo-1\n",
         { "6482", "Bravo-1", "790862" });

    const QString unknownKey = "the key is not Mode0Password, Mode1Password or Mode2Password, "
                               "written in this case!";
    const QString control = "the password holds a control character!";
    const QString edge = "the password starts or ends with white space!";
    const QString notUtf8 = "the line holds bytes that are not UTF-8!";
    const QString shared = "the password is also another role's (a role left out keeps its "
                           "default): the three passwords must differ!";
    refused("another key", "Mode3Password=Delta-3\n", 1, unknownKey);
    refused("a key in another case", "mode0password=Alpha-0\n", 1, unknownKey);
    refused("a blank before '='", "Mode0Password =Alpha-0\n", 1, unknownKey);
    refused("a comment after blanks", "  # note = none\n", 1, unknownKey);
    refused("a line without '='", "Mode0Password Alpha-0\n", 1, "the line has no '='!");
    refused("the line counted over comments and CRLF",
            "# first start\r\n\r\nMode0Password=Alpha-0\r\nMode1Password: Bravo-1\r\n", 4,
            "the line has no '='!");
    refused("a key given twice", "Mode0Password=Alpha-0\nMode0Password=Bravo-1\n", 2,
            "the key is given a second time!");
    refused("an empty value", "Mode2Password=\n", 1, "the password is empty!");
    refused("a leading blank", "Mode0Password= Alpha-0\n", 1, edge);
    refused("a trailing blank", "Mode0Password=Alpha-0 \n", 1, edge);
    refused("a trailing ideographic space", "Mode0Password=Alpha-0\xe3\x80\x80\n", 1, edge);
    refused("a tab inside", "Mode0Password=Alpha\t0\n", 1, control);
    refused("a CR alone inside", "Mode1Password=Bravo\r1\n", 1, control);
    refused("a NUL byte", QByteArray("Mode0Password=Alpha") + '\0' + "0\n", 1, control);
    refused("a DEL byte", QByteArray("Mode0Password=Alpha") + '\x7f' + "0\n", 1, control);
    refused("bytes that are not UTF-8", "Mode0Password=Alpha-0\nMode1Password=\xff\xfe\n", 2,
            notUtf8);
    refused("a cut UTF-8 sequence", "Mode0Password=a\xe4\xb8\n", 1, notUtf8);
    refused("an overlong UTF-8 form", "Mode0Password=a\xc0\xaf\n", 1, notUtf8);
    refused("Latin-1 in a comment", "# caf\xe9\nMode0Password=Alpha-0\n", 1, notUtf8);
    refused("longer than the field takes",
            "Mode0Password=" + QByteArray(PasswordHash::MaxPasswordLength + 1, 'x') + "\n", 1,
            "the password is longer than 32767 characters!");
    refused("two equal passwords", "Mode0Password=Alpha-0\nMode1Password=Alpha-0\n", 2, shared);
    refused("another role's default", "Mode1Password=6482\n", 1, shared);
    refused("the later of two equal ones told", "Mode2Password=Alpha-0\nMode0Password=Alpha-0\n", 2,
            shared);
    QTest::newRow("over 64 KiB") << "file"
                                 << "# " + QByteArray(64 * 1024, 'x') + "\nMode0Password=Alpha-0\n"
                                 << QStringList() << " is larger than 64 KiB!";
    QTest::newRow("a directory in its place")
        << "directory" << QByteArray() << QStringList() << " cannot be read!";
    QTest::newRow("a link that points nowhere")
        << "dangling link" << QByteArray() << QStringList() << " cannot be read!";
}

void TestAccounts::firstRunFile()
{
    QFETCH(QString, place);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, passwords);
    QFETCH(QString, fault);
    const QString path = firstRunPath();
    if (place == "directory")
        QVERIFY(QDir().mkdir(path));
    else if (place == "dangling link")
        QVERIFY(QFile::link(config->path() + "/nowhere", path));
    else
        writeFile(path, bytes);
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    if (passwords.isEmpty()) {
        const QString text = QDir::toNativeSeparators(path) + fault + " " + RefusedTail;
        QCOMPARE(closer.texts, QStringList({ text }));
        QCOMPARE(closer.titles, QStringList({ "Warning" }));
        QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
        if (place == "file")
            QCOMPARE(fileBytes(path), bytes);
        else
            QVERIFY(QFileInfo(path).isDir() || QFileInfo(path).isSymLink());
        // Told again at a login, which finds no account.
        QSignalSpy logins(&window, &LoginWindows::userLogin);
        window.showWindow();
        typeAndLogin(window, "6482");
        QCOMPARE(logins.count(), 0);
        QCOMPARE(closer.texts, QStringList({ text, text }));
        return;
    }
    QCOMPARE(closer.texts, QStringList());
    QVERIFY(!QFileInfo::exists(path));
    const QStringList types
        = { QString::fromUtf8("管理员"), QString::fromUtf8("管理员"), QString::fromUtf8("用户") };
    QStringList expected;
    for (int mode = 0; mode < passwords.size(); ++mode)
        expected
            << QStringLiteral("%1 -> %2 %3").arg(passwords.at(mode)).arg(mode).arg(types.at(mode));
    QCOMPARE(whoLogsIn(passwords), expected);
    // A default the file replaced opens nothing.
    const QStringList builtIn = { "6482", "60918", "790862" };
    for (int mode = 0; mode < builtIn.size(); ++mode) {
        if (passwords.at(mode) != builtIn.at(mode) && !passwords.contains(builtIn.at(mode)))
            QCOMPARE(whoLogsIn({ builtIn.at(mode) }),
                     QStringList({ builtIn.at(mode) + " -> none" }));
    }
}

// Used: the accounts have the file's passwords, the file is gone, and
// config.ini is neither read for passwords nor written.
void TestAccounts::firstRunPasswordsFromFile()
{
    const QByteArray ini("[MainSetting]\nLanguage=1\nUsername=\xe4\xb8\xad\xe6\x96\x87\n");
    writeFile(configFilePath(), ini);
    writeFile(firstRunPath(), "Mode0Password=Alpha-0\nMode2Password=abc'd\n");
    PromptCloser closer;
    LoginWindows window;
    QCOMPARE(whoLogsIn({ "Alpha-0", "60918", "abc'd", "6482", "790862" }),
             QStringList(
                 { QString::fromUtf8("Alpha-0 -> 0 管理员"), QString::fromUtf8("60918 -> 1 管理员"),
                   QString::fromUtf8("abc'd -> 2 用户"), "6482 -> none", "790862 -> none" }));
    QVERIFY(!QFileInfo::exists(firstRunPath()));
    QCOMPARE(fileBytes(configFilePath()), ini);
    QCoreApplication::processEvents();
    QCOMPARE(closer.texts, QStringList());
}

void TestAccounts::firstRunRefused_data()
{
    QTest::addColumn<QByteArray>("file"); // firstrun.txt; empty: none
    QTest::addColumn<QByteArray>("ini"); // config.ini; empty: none
    QTest::addColumn<QString>("text"); // the warning in English, %1 firstrun.txt, %2 config.ini
    QTest::addColumn<QString>("chinese");

    const QString tail = " " + RefusedTail;
    const QString chineseTail
        = QString::fromUtf8(" 未创建任何账户：请修正该文件后重新启动控制台。");
    QTest::newRow("two equal passwords")
        << QByteArray("Mode0Password=Secret1\nMode1Password=Secret1\nMode2Password=Other\n")
        << QByteArray()
        << "%1, line 2: the password is also another role's (a role left out keeps its default): "
           "the three passwords must differ!"
            + tail
        << QString::fromUtf8("%1 第 2 行：该密码也是另一角色的密码（未写出的角色保留默认密码）："
                             "三个密码必须互不相同！")
            + chineseTail;
    QTest::newRow("a key in another case")
        << QByteArray("# first start\nmode0password=Secret-0\n") << QByteArray()
        << "%1, line 2: the key is not Mode0Password, Mode1Password or Mode2Password, written in "
           "this case!"
            + tail
        << QString::fromUtf8("%1 第 2 行：键不是 Mode0Password、Mode1Password 或 "
                             "Mode2Password（须按此大小写书写）！")
            + chineseTail;
    QTest::newRow("a line without '='")
        << QByteArray("Mode0Password:Secret-0\n") << QByteArray()
        << "%1, line 1: the line has no '='!" + tail
        << QString::fromUtf8("%1 第 1 行：该行缺少“=”！") + chineseTail;
    QTest::newRow("a control character")
        << QByteArray("Mode1Password=a\tb\n") << QByteArray()
        << "%1, line 1: the password holds a control character!" + tail
        << QString::fromUtf8("%1 第 1 行：密码含有控制字符！") + chineseTail;
    QTest::newRow("a blank at the end")
        << QByteArray("Mode1Password=Secret1 \n") << QByteArray()
        << "%1, line 1: the password starts or ends with white space!" + tail
        << QString::fromUtf8("%1 第 1 行：密码以空白字符开头或结尾！") + chineseTail;
    QTest::newRow("a key given twice")
        << QByteArray("Mode1Password=Secret1\nMode1Password=Secret2\n") << QByteArray()
        << "%1, line 2: the key is given a second time!" + tail
        << QString::fromUtf8("%1 第 2 行：该键重复出现！") + chineseTail;
    QTest::newRow("an empty value") << QByteArray("Mode1Password=\n") << QByteArray()
                                    << "%1, line 1: the password is empty!" + tail
                                    << QString::fromUtf8("%1 第 1 行：密码为空！") + chineseTail;
    QTest::newRow("not UTF-8") << QByteArray("Mode1Password=Secret\xe9\n") << QByteArray()
                               << "%1, line 1: the line holds bytes that are not UTF-8!"
            + tail << QString::fromUtf8("%1 第 1 行：该行含有不是 UTF-8 的字节！") + chineseTail;
    QTest::newRow("too long") << "Mode1Password=" + QByteArray(40000, 'y') + "\n"
                              << QByteArray()
                              << "%1, line 1: the password is longer than 32767 characters!"
            + tail << QString::fromUtf8("%1 第 1 行：密码超过 32767 个字符！") + chineseTail;
    QTest::newRow("too large") << QByteArray(70000, '#') << QByteArray()
                               << "%1 is larger than 64 KiB!" + tail
                               << QString::fromUtf8("%1 超过 64 KiB！") + chineseTail;
    // The group of earlier versions refuses a first run even beside a
    // usable file, which is left for the start after the group is gone.
    QTest::newRow("the old group in config.ini beside a usable file")
        << QByteArray("Mode0Password=Secret1\n")
        << QByteArray("[FirstRun]\nMode0Password=\"ab;cd\"\n")
        << "%2 holds a FirstRun group, which is no longer read: no accounts have been created. "
           "Write the first passwords in %1 beside database.db, remove the group and start the "
           "console again."
        << QString::fromUtf8(
               "%2 含有 FirstRun 组，该组已不再读取：未创建任何账户。请将初始密码写入 "
               "database.db 旁的 %1，删除该组后重新启动控制台。");
}

// A first start with firstrun.txt that cannot be used, or with the old group
// in config.ini, creates nothing: the operator is told why at start and at
// every login until it is mended; the next start after that creates the
// accounts and deletes the file.
void TestAccounts::firstRunRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, ini);
    QFETCH(QString, text);
    QFETCH(QString, chinese);
    if (!file.isEmpty())
        writeFile(firstRunPath(), file);
    if (!ini.isEmpty())
        writeFile(configFilePath(), ini);
    const auto named = [this](QString text) {
        return text.replace("%1", QDir::toNativeSeparators(firstRunPath()))
            .replace("%2", QDir::toNativeSeparators(configFilePath()));
    };
    text = named(text);
    chinese = named(chinese);
    {
        PromptCloser closer;
        LoginWindows window;
        QTRY_COMPARE(closer.texts, QStringList({ text }));
        QCOMPARE(closer.titles, QStringList({ "Warning" }));
        QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
        QCOMPARE(fileBytes(firstRunPath()), file);
        QCOMPARE(fileBytes(configFilePath()), ini);

        QSignalSpy logins(&window, &LoginWindows::userLogin);
        window.showWindow();
        for (const char *password : { "6482", "60918", "790862", "Secret1", "Secret-0", "ab" })
            typeAndLogin(window, QLatin1String(password));
        QCOMPARE(logins.count(), 0);
        QCOMPARE(closer.texts, QStringList(QVector<QString>(7, text).toList()));
    }
    {
        // Chinese, as the operator may have it: at start and at a login.
        PromptCloser closer;
        LoginWindows window;
        GlobalObject::installTranslators();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QTRY_COMPARE(closer.texts.size(), 1);
        window.showWindow();
        typeAndLogin(window, "6482");
        const QString title = QString::fromUtf8("警告");
        QCOMPARE(closer.titles, QStringList({ title, title }));
        QCOMPARE(closer.texts, QStringList({ chinese, chinese }));
        GlobalObject::removeTranslators();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    writeFile(firstRunPath(), "Mode0Password=ab;cd\nMode1Password=Secret1\n");
    if (!ini.isEmpty())
        writeFile(configFilePath(), "[MainSetting]\nLanguage=0\n");
    PromptCloser closer;
    LoginWindows window;
    QCOMPARE(query(TablesThere), QList<QStringList>({ { "2" } }));
    QCOMPARE(whoLogsIn({ "ab;cd", "Secret1", "790862" }),
             QStringList({ QString::fromUtf8("ab;cd -> 0 管理员"),
                           QString::fromUtf8("Secret1 -> 1 管理员"),
                           QString::fromUtf8("790862 -> 2 用户") }));
    QVERIFY(!QFileInfo::exists(firstRunPath()));
    QCoreApplication::processEvents();
    QCOMPARE(closer.texts, QStringList());
}

// The refused file is the operator's: a start and a close of the console
// leave it byte for byte, and the next start refuses it again.
void TestAccounts::refusedFileUnchanged()
{
    const QByteArray bytes("# first start\r\nMode0Password=ab;cd\r\nMode0Password=\"x\"\r\n");
    writeFile(firstRunPath(), bytes);
    for (int start = 0; start < 2; ++start) {
        PromptCloser closer;
        {
            Vexilo_Windows main;
            main.show();
            QCoreApplication::processEvents();
            main.close();
        }
        QCOMPARE(closer.texts.size(), 1);
        QVERIFY2(closer.texts.first().endsWith(", line 3: the key is given a second time! "
                                               + RefusedTail),
                 qPrintable(closer.texts.first()));
        QCOMPARE(fileBytes(firstRunPath()), bytes);
        QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
    }
}

void TestAccounts::oldGroup_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("accounts"); // the accounts are there already
    QTest::addColumn<bool>("told");

    const struct
    {
        const char *name;
        QByteArray ini;
        bool told;
    } rows[] = {
        { "as written before",
          "[FirstRun]\nMode0Password=\"Secret-0\"\n[MainSetting]\nLanguage=0\n", true },
        { "hidden by a line ending in '\\'",
          "[MainSetting]\nDir=C:\\\n[FirstRun]\nMode0Password=Secret-0\n", true },
        { "hidden by a stray '\"'",
          "[MainSetting]\nUsername=55\" LCD wall\n[FirstRun]\nMode0Password=Secret-0\n", true },
        { "in another case", "[firstrun]\nMode0Password=Secret-0\n", true },
        { "blanks inside the brackets", "[ FirstRun ]\nMode0Password=Secret-0\n", true },
        { "a ';' inside the brackets", "[FirstRun;x]\nMode0Password=Secret-0\n", true },
        { "percent-escaped", "[First%52un]\nMode0Password=Secret-0\n", true },
        { "its keys under General", "[General]\nFirstRun/Mode0Password=Secret-0\n", true },
        { "a header alone", "[FirstRun]\n; no passwords\n\n[MainSetting]\nLanguage=0\n", true },
        { "lines without '='", "[FirstRun]\nMode0Password: Secret-0\n[MainSetting]\nLanguage=0\n",
          true },
        { "beside a header without ']'",
          "[FirstRun]\nMode0Password=\"Secret-0\"\n[MainSetting\nLanguage=0\n", true },
        { "lines ended by CR", "[MainSetting]\rLanguage=0\r[FirstRun]\rMode0Password=Secret-0\r",
          true },
        { "after a byte-order mark", "\xef\xbb\xbf[FirstRun]\nMode0Password=Secret-0\n", true },
        { "after a line of 17 MiB",
          "[Fill]\nText=" + QByteArray(17 * 1024 * 1024, 'x')
              + "\n[FirstRun]\nMode0Password=Secret-0\n",
          true },
        { "no such group", "[MainSetting]\nLanguage=0\n", false },
        { "a key of that name", "[MainSetting]\nFirstRun=1\n", false },
        { "a group of a longer name", "[FirstRunner]\nMode0Password=Secret-0\n", false },
    };
    for (const auto &row : rows) {
        QTest::addRow("%s, first start", row.name) << row.ini << false << row.told;
        QTest::addRow("%s, accounts there", row.name) << row.ini << true << row.told;
    }
}

// A FirstRun group of config.ini, as QSettings sees it or as only its header
// line shows it, is never applied: a first start creates no accounts, and
// every start says where the first passwords go now. config.ini is left as
// it is.
void TestAccounts::oldGroup()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, accounts);
    QFETCH(bool, told);
    if (accounts)
        useTemplate();
    writeFile(configFilePath(), ini);
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    const QString ininame = QDir::toNativeSeparators(configFilePath());
    const QString file = QDir::toNativeSeparators(firstRunPath());
    const QString text = accounts
        ? QStringLiteral("%1 holds a FirstRun group, which is no longer read: the first "
                         "passwords go in %2 beside database.db. Remove the group from %1.")
              .arg(ininame, file)
        : QStringLiteral("%1 holds a FirstRun group, which is no longer read: no accounts have "
                         "been created. Write the first passwords in %2 beside database.db, "
                         "remove the group and start the console again.")
              .arg(ininame, file);
    QCOMPARE(closer.texts, told ? QStringList({ text }) : QStringList());
    QCOMPARE(fileBytes(configFilePath()), ini);
    if (accounts || !told) {
        QCOMPARE(whoLogsIn({ "Secret-0", "6482" }),
                 QStringList({ "Secret-0 -> none", QString::fromUtf8("6482 -> 0 管理员") }));
    } else {
        QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
    }
}

// QSettings writes a group it reads back at the next close, cut where it
// cut the value (Mode0Password=ab;cd becomes Mode0Password=ab): the next
// first start refuses that group as well.
void TestAccounts::rewrittenGroupStillRefused()
{
    writeFile(configFilePath(), "[FirstRun]\nMode0Password=ab;cd\n[MainSetting]\nLanguage=0\n");
    for (int start = 0; start < 2; ++start) {
        PromptCloser closer;
        {
            LoginWindows window;
            QTRY_COMPARE(closer.texts.size(), 1);
            QVERIFY(closer.texts.first().contains("holds a FirstRun group"));
            QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
        }
        // A window's close, as every one writes config.ini.
        QVERIFY(WindowFrame::writeGroup("EdgeSetting", { { "Hpix", 1 } }));
    }
    QVERIFY(fileBytes(configFilePath()).contains("Mode0Password=ab\n"));
}

// A config.ini that cannot be read might hold the old group: a first start
// creates no accounts. With the accounts there, nothing is said.
void TestAccounts::unreadableConfig_data()
{
    QTest::addColumn<bool>("accounts");
    QTest::newRow("first start") << false;
    QTest::newRow("accounts there") << true;
}

void TestAccounts::unreadableConfig()
{
    QFETCH(bool, accounts);
    if (accounts)
        useTemplate();
    QVERIFY(QDir().mkdir(configFilePath()));
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    if (accounts) {
        QCOMPARE(closer.texts, QStringList());
        QCOMPARE(whoLogsIn({ "6482" }), QStringList({ QString::fromUtf8("6482 -> 0 管理员") }));
        return;
    }
    QCOMPARE(closer.texts,
             QStringList({ QDir::toNativeSeparators(configFilePath())
                           + " cannot be read, so an old FirstRun group in it cannot be ruled out: "
                             "no accounts have been created. Make the file readable and start "
                             "the console again." }));
    QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
}

void TestAccounts::firstRunMetByAccounts_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("told");
    QTest::addColumn<bool>("chinese");

    QTest::newRow("a usable file") << QByteArray("Mode0Password=Secret-0\n") << true << false;
    QTest::newRow("a usable file, in Chinese")
        << QByteArray("Mode0Password=Secret-0\n") << true << true;
    QTest::newRow("a key in another case")
        << QByteArray("mode0password=Secret-0\n") << true << false;
    QTest::newRow("a line without '='") << QByteArray("Mode0Password Secret-0\n") << true << false;
    QTest::newRow("not UTF-8") << QByteArray("Mode0Password=Secret\xff\n") << true << false;
    // The file the accounts were made from, left by a failed deletion.
    QTest::newRow("the passwords the accounts have")
        << QByteArray("Mode0Password=6482\nMode2Password=790862\n") << false << false;
    QTest::newRow("only comments") << QByteArray("# nothing here\n") << false << false;
}

// Accounts already there: firstrun.txt changes none of them and is deleted,
// and the operator learns that its passwords were not used.
void TestAccounts::firstRunMetByAccounts()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, told);
    QFETCH(bool, chinese);
    useTemplate();
    const QByteArray ini("[MainSetting]\nLanguage=1\n");
    writeFile(configFilePath(), ini);
    writeFile(firstRunPath(), file);
    if (chinese)
        GlobalObject::installTranslators();
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    const QString name = QDir::toNativeSeparators(firstRunPath());
    const QString text = chinese
        ? QString::fromUtf8("账户已存在：%1 中的密码未被使用，该文件已删除。").arg(name)
        : QStringLiteral("The accounts already exist: the passwords in %1 were not used, and the "
                         "file has been deleted.")
              .arg(name);
    QCOMPARE(closer.texts, told ? QStringList({ text }) : QStringList());
    QCOMPARE(closer.titles,
             told ? QStringList({ chinese ? QString::fromUtf8("提示") : QStringLiteral("Prompt") })
                  : QStringList());
    QVERIFY(!QFileInfo::exists(firstRunPath()));
    QCOMPARE(fileBytes(configFilePath()), ini);
    QCOMPARE(whoLogsIn({ "Secret-0", "6482", "60918", "790862" }),
             QStringList({ "Secret-0 -> none", QString::fromUtf8("6482 -> 0 管理员"),
                           QString::fromUtf8("60918 -> 1 管理员"),
                           QString::fromUtf8("790862 -> 2 用户") }));
}

// A firstrun.txt the console cannot delete is told at start and at each
// login, for it holds passwords in the clear. Once it can be deleted, the
// next start deletes it without a word: its passwords are the accounts'.
void TestAccounts::firstRunFileNotDeleted()
{
    writeFile(firstRunPath(), "Mode0Password=Secret-0\n");
    const QString text = QDir::toNativeSeparators(firstRunPath())
        + " could not be deleted: it holds passwords in the clear. Delete it yourself!";
    {
        ImmutableFile immutable(firstRunPath());
        if (!immutable.isSet())
            QSKIP("the file system cannot make a file undeletable here");
        PromptCloser closer;
        LoginWindows window;
        QTRY_COMPARE(closer.texts, QStringList({ text }));
        QCOMPARE(closer.titles, QStringList({ "Warning" }));
        QSignalSpy logins(&window, &LoginWindows::userLogin);
        window.showWindow();
        typeAndLogin(window, "Secret-0");
        QCOMPARE(closer.texts, QStringList({ text, text }));
        QCOMPARE(logins.count(), 1);
        QCOMPARE(logins.at(0).at(0).toInt(), 0);
        QCOMPARE(fileBytes(firstRunPath()), QByteArray("Mode0Password=Secret-0\n"));
    }
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    QCOMPARE(closer.texts, QStringList());
    QVERIFY(!QFileInfo::exists(firstRunPath()));
    QCOMPARE(whoLogsIn({ "Secret-0", "6482" }),
             QStringList({ QString::fromUtf8("Secret-0 -> 0 管理员"), "6482 -> none" }));
}

// A first start on a usertype table that lacks a type: the rows of its
// accounts are refused by the foreign key, and the operator learns which.
void TestAccounts::firstRunWithoutUserType()
{
    query(CreateUserType);
    query(QString::fromUtf8("insert into usertype values(1,'用户')"));
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    QCOMPARE(closer.texts,
             QStringList({ "database.db has no user type for the accounts of modes 0, 1: they "
                           "were not created!" }));
    QCOMPARE(
        whoLogsIn({ "6482", "60918", "790862" }),
        QStringList({ "6482 -> none", "60918 -> none", QString::fromUtf8("790862 -> 2 用户") }));
}

void TestAccounts::fileModes_data()
{
    QTest::addColumn<int>("before"); // -1: the files are not there yet; -2: dangling links
    QTest::newRow("created") << -1;
    QTest::newRow("created where a dangling link points") << -2;
    QTest::newRow("an existing 0644 stays") << 0644;
    QTest::newRow("an existing 0660 stays") << 0660;
}

// database.db and config.ini are the owner's alone when the console creates
// them; what the operator set on existing files stays.
void TestAccounts::fileModes()
{
    QFETCH(int, before);
    const ::mode_t umaskBefore = ::umask(022);
    if (before == -2) {
        QVERIFY(QDir(config->path()).mkdir("targets"));
        for (const QString &name : { QStringLiteral("config.ini"), QStringLiteral("database.db") })
            QVERIFY(QFile::link(config->path() + "/targets/" + name, config->path() + "/" + name));
    }
    if (before >= 0) {
        writeFile(configFilePath(), "[MainSetting]\nLanguage=0\n");
        useTemplate();
        for (const QString &path : { configFilePath(), databaseFilePath() })
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), ::mode_t(before)), 0);
    }
    {
        LoginWindows window;
        QVERIFY(WindowFrame::writeGroup("EdgeSetting", { { "Hpix", 1 } }));
    }
    const int expected = before >= 0 ? before : 0600;
    QCOMPARE(fileMode(databaseFilePath()), expected);
    QCOMPARE(fileMode(configFilePath()), expected);
    if (before == -2) {
        QVERIFY(QFileInfo(configFilePath()).isSymLink()
                && QFileInfo(databaseFilePath()).isSymLink());
        QCOMPARE(fileMode(config->path() + "/targets/database.db"), 0600);
    }

    // The main window's own settings write creates the file the same way.
    QVERIFY(QFile::remove(configFilePath()));
    QVERIFY(MainSettings::write(MainSettings::Values()));
    QCOMPARE(fileMode(configFilePath()), 0600);
    ::umask(umaskBefore);
}

void TestAccounts::storedHashLimits_data()
{
    QTest::addColumn<QByteArray>("stored"); // account 1's password
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("outcome");

    const QByteArray own = PasswordHash::hash("6482");
    QByteArray costlyMemory = own;
    costlyMemory.replace("m=19456", "m=65537"); // over 64 MiB
    QByteArray costlyPasses = own;
    costlyPasses.replace("t=2", "t=9");
    QByteArray hugeBoth = own;
    hugeBoth.replace("m=19456,t=2", "m=2097152,t=100");
    QByteArray widerDigits = own;
    widerDigits.replace("m=19456", QString::fromUtf8("m=١٩٤٥٦").toUtf8());
    QByteArray plusSign = own;
    plusSign.replace("m=19456", "m=+19456");
    QByteArray leadingZero = own;
    leadingZero.replace("m=19456", "m=019456");
    const QByteArray tooLong = own + QByteArray(PasswordHash::MaxLength, 'A');

    QTest::newRow("own limits") << own << "6482"
                                << "0 kept";
    QTest::newRow("own limits, wrong password, next account") << own << "60918"
                                                              << "1 kept";
    QTest::newRow("64 MiB, at the bound")
        << madeHash("6482", crypto_pwhash_ALG_ARGON2ID13, 1, PasswordHash::MaxMemLimit) << "6482"
        << "0 renewed";
    QTest::newRow("8 passes, at the bound")
        << madeHash("6482", crypto_pwhash_ALG_ARGON2ID13, 8, 8192) << "6482"
        << "0 renewed";
    QTest::newRow("weak: 8 KiB, 1 pass") << madeHash("6482", crypto_pwhash_ALG_ARGON2ID13, 1, 8192)
                                          << "6482"
                                          << "0 renewed";
    QTest::newRow("older: argon2i") << madeHash("6482", crypto_pwhash_ALG_ARGON2I13, 3, 8192)
                                    << "6482"
                                    << "0 renewed";
    QTest::newRow("weak, wrong password: not renewed")
        << madeHash("6482", crypto_pwhash_ALG_ARGON2ID13, 1, 8192) << "60918"
        << "1 kept";
    QTest::newRow("memory over the bound") << costlyMemory << "60918"
                                           << "fault";
    QTest::newRow("passes over the bound") << costlyPasses << "60918"
                                           << "fault";
    QTest::newRow("2 GiB, 100 passes") << hugeBoth << "6482"
                                       << "fault";
    QTest::newRow("digits other than ASCII") << widerDigits << "6482"
                                             << "fault";
    QTest::newRow("a plus sign") << plusSign << "6482"
                                 << "fault";
    QTest::newRow("a leading zero") << leadingZero << "6482"
                                    << "fault";
    QTest::newRow("longer than a hash can be") << tooLong << "6482"
                                               << "fault";
    QTest::newRow("a megabyte of text") << QByteArray(1 << 20, 'x') << "60918"
                                        << "fault";
}

// A stored hash is only run within the console's limits; one made weaker
// or older is made again at the login it opens.
void TestAccounts::storedHashLimits()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);
    QFETCH(QString, outcome);
    useTemplate();
    LoginWindows window;
    // After the start, as a hand-made file would be found at a login.
    query("update userinfo set password = ? where u_id = 1", { QString::fromUtf8(stored) });

    QSignalSpy logins(&window, &LoginWindows::userLogin);
    PromptCloser closer;
    window.showWindow();
    typeAndLogin(window, typed);
    const QByteArray after = query("select password from userinfo where u_id = 1").at(0).at(0).toUtf8();
    if (outcome == "fault") {
        QCOMPARE(logins.count(), 0);
        QCOMPARE(closer.texts, QStringList({ CannotOpen }));
        QCOMPARE(after, QString::fromUtf8(stored).toUtf8());
        QVERIFY(!PasswordHash::verify(stored, typed));
        return;
    }
    QCOMPARE(closer.texts, QStringList());
    QCOMPARE(logins.count(), 1);
    QCOMPARE(logins.at(0).at(0).toInt(), outcome.left(1).toInt());
    if (outcome.endsWith("renewed")) {
        QVERIFY2(after.startsWith("$argon2id$v=19$m=19456,t=2,p=1$"), after.constData());
        QVERIFY(PasswordHash::verify(after, typed));
        QVERIFY(!PasswordHash::needsRehash(after));
    } else {
        QCOMPARE(after, stored);
    }
}

// Another console's change that lands between a login's lookup and the
// renewal of the hash it matched: the renewal must not give the account its
// old password back (the other console has already been told "Successfully
// modified", and the old password may be another account's by now). The
// change is made from inside the renewal's own statement start, by a second
// connection, as another console's process would.
namespace {
struct RenewalRace
{
    QSqlDatabase other;
    QByteArray changed;
    bool done = false;
};
int changeBeforeRenewal(unsigned, void *context, void *, void *sql)
{
    auto *race = static_cast<RenewalRace *>(context);
    if (race->done || !QByteArray(static_cast<const char *>(sql)).startsWith("update userinfo"))
        return 0;
    race->done = true;
    QSqlQuery change(race->other);
    change.prepare("update userinfo set password = ? where u_id = 1");
    change.addBindValue(QString::fromLatin1(race->changed));
    if (!change.exec())
        qFatal("the other console's change fails");
    return 0;
}
} // namespace

void TestAccounts::rehashKeepsAnotherConsolesChange()
{
    useTemplate();
    query("update userinfo set password = ? where u_id = 1",
          { QString::fromLatin1(madeHash("6482", crypto_pwhash_ALG_ARGON2I13, 3, 8192)) });
    RenewalRace race;
    race.changed = PasswordHash::hash("Elsewhere-1");
    {
        race.other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other console");
        race.other.setDatabaseName(databaseFilePath());
        QVERIFY(race.other.open());
        UserDatabase database;
        QVERIFY(database.open());
        const QVariant handle
            = QSqlDatabase::database(UserDatabase::ConnectionName, false).driver()->handle();
        sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
        QCOMPARE(sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, changeBeforeRenewal, &race), 0);
        Account account;
        QVERIFY(database.login("6482", &account));
        QCOMPARE(account.id, 1);
        sqlite3_trace_v2(connection, 0, nullptr, nullptr);
        database.close();
        race.other.close();
        race.other = QSqlDatabase();
    }
    QSqlDatabase::removeDatabase("other console");
    QVERIFY(race.done);
    QCOMPARE(whoLogsIn({ "Elsewhere-1", "6482" }),
             QStringList({ QString::fromUtf8("Elsewhere-1 -> 0 管理员"), "6482 -> none" }));
}

// Each wrong login tries every account: a database with more accounts than
// the console could ever have made is a fault, not a long wait.
void TestAccounts::tooManyAccounts()
{
    useTemplate();
    LoginWindows window;
    for (int i = 0; i < UserDatabase::MaxAccounts; ++i)
        query("insert into userinfo values(null,1,2,'admin',null)");
    PromptCloser closer;
    window.showWindow();
    typeAndLogin(window, "0000");
    QCOMPARE(closer.texts, QStringList({ CannotOpen }));
}

void TestAccounts::hugeTexts_data()
{
    QTest::addColumn<QString>("change"); // made to one account's row
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("fault");
    const QString huge = QStringLiteral("'x' || hex(zeroblob(8 * 1024 * 1024))"); // 16 MiB
    QTest::newRow("its user type") << "update usertype set type = " + huge + " where t_id = 2"
                                   << "6482" << true;
    QTest::newRow("its mode") << "update userinfo set mode = " + huge + " where u_id = 1"
                              << "6482" << true;
    QTest::newRow("its password") << "update userinfo set password = " + huge + " where u_id = 1"
                                  << "6482" << true;
    // The row read fails past the first row: no "wrong password" for the
    // account after it, which was never tried.
    QTest::newRow("an earlier account's password")
        << "update userinfo set password = " + huge + " where u_id = 2"
        << "790862" << true;
    // Never read: it does no harm.
    QTest::newRow("its name") << "update userinfo set username = " + huge + " where u_id = 1"
                              << "6482" << false;
}

// A text far longer than any the console stores is never read into
// memory: the database is at fault.
void TestAccounts::hugeTexts()
{
    QFETCH(QString, change);
    QFETCH(QString, typed);
    QFETCH(bool, fault);
    useTemplate();
    LoginWindows window;
    query(change);
    QSignalSpy logins(&window, &LoginWindows::userLogin);
    PromptCloser closer;
    window.showWindow();
    typeAndLogin(window, typed);
    QCOMPARE(logins.count(), fault ? 0 : 1);
    QCOMPARE(closer.texts, fault ? QStringList({ CannotOpen }) : QStringList());
}

// A database of an earlier version with a clear password over SQLite's
// read limit in the middle: that account is left without a password, and
// the conversion goes on to the accounts after it.
void TestAccounts::oversizedLegacyPassword()
{
    query(CreateUserType);
    query(CreateLegacyUserInfo);
    query(QString::fromUtf8("insert into usertype values(null,'用户')"));
    query(QString::fromUtf8("insert into usertype values(null,'管理员')"));
    query("insert into userinfo values(null,2,0,'admin','6482')");
    query("insert into userinfo values(null,2,1,'admin','x' || hex(zeroblob(1024 * 1024)))");
    query("insert into userinfo values(null,1,2,'admin','790862')");
    query("insert into userinfo values(null,2,1,'admin','abc''d')");
    logLines.clear();
    PromptCloser closer;
    LoginWindows window;
    QCOMPARE(storedKinds(), QStringList({ "1 hash", "2 no password", "3 hash", "4 hash" }));
    QCOMPARE(
        whoLogsIn({ "6482", "790862", "abc'd" }),
        QStringList({ QString::fromUtf8("6482 -> 0 管理员"), QString::fromUtf8("790862 -> 2 用户"),
                      QString::fromUtf8("abc'd -> 1 管理员") }));
    QCOMPARE(logLines.filter("without a password").size(), 1);
    QVERIFY(logLines.filter("without a password").first().endsWith("(2)"));
    window.showWindow();
    typeAndLogin(window, "790862");
    QCOMPARE(closer.texts, QStringList());
}

void TestAccounts::conversionSharesNoPassword_data()
{
    QTest::addColumn<QStringList>("stored"); // "clear X" or "hash X", by account
    QTest::addColumn<QStringList>("kinds"); // after the start
    QTest::addColumn<QString>("secret"); // who logs in with Secret-0 afterwards

    QTest::newRow("a later hash of an earlier clear password")
        << QStringList { "clear Secret-0", "hash Secret-0", "clear 790862" }
        << QStringList { "1 hash", "2 no password", "3 hash" } << "1";
    QTest::newRow("a later clear password of an earlier hash")
        << QStringList { "hash Secret-0", "clear Secret-0" }
        << QStringList { "1 hash", "2 no password" } << "1";
    QTest::newRow("a later clear password equal to an earlier one")
        << QStringList { "clear Other-1", "clear Secret-0", "clear Secret-0" }
        << QStringList { "1 hash", "2 hash", "3 no password" } << "2";
    QTest::newRow("a later hash of another password")
        << QStringList { "clear Secret-0", "hash Other-1" } << QStringList { "1 hash", "2 hash" }
        << "1";
}

// Login is by password alone: after the conversion no two accounts share
// one, whichever of them held it in the clear. The later one is left
// without a password.
void TestAccounts::conversionSharesNoPassword()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, kinds);
    QFETCH(QString, secret);
    query(CreateUserType);
    query(CreateLegacyUserInfo);
    query(QString::fromUtf8("insert into usertype values(null,'管理员')"));
    for (const QString &account : stored) {
        const QString password = account.section(' ', 1);
        query("insert into userinfo values(null,1,0,'admin',?)",
              { account.startsWith("hash") ? QString::fromLatin1(PasswordHash::hash(password))
                                           : password });
    }
    LoginWindows window;
    QCOMPARE(storedKinds(), kinds);
    UserDatabase database;
    QVERIFY(database.open());
    Account account;
    QVERIFY(database.login("Secret-0", &account));
    database.close();
    QCOMPARE(QString::number(account.id), secret);
}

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
    QCOMPARE(whoLogsIn({ password }), QStringList({ answer }));
}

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
    QTest::newRow("mode 2 leaves the buttons") << "790862" << QString::fromUtf8("in 2 用户") << ""
                                               << "100"
                                               << "" << false;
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
    connect(&window, &LoginWindows::userLogin, this, [&heard](int mode, const QString &type) {
        heard << QStringLiteral("in %1 %2").arg(mode).arg(type);
    });
    connect(&window, &LoginWindows::userLogout, this, [&heard] { heard << "out"; });
    PromptCloser closer;
    window.showWindow();
    typeAndLogin(window, password);

    QCOMPARE(heard.join("; "), heardSignals);
    QCOMPARE(closer.texts.join("; "), prompt);
    QCOMPARE(closer.titles.join("; "), prompt.isEmpty() ? QString() : QStringLiteral("Prompt"));
    const QString state = QString::number(child<QPushButton>(&window, "login_btn")->isEnabled())
        + QString::number(child<QPushButton>(&window, "logout_btn")->isEnabled())
        + QString::number(child<QPushButton>(&window, "changepwd_btn")->isEnabled());
    QCOMPARE(state, buttons);
    QCOMPARE(child<QLineEdit>(&window, "password_ld")->text(), field);
    QCOMPARE(window.isVisible(), open);
}

void TestAccounts::unknownModeRefused_data()
{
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
    query("update userinfo set mode = ? where u_id = 1", { mode });
    LoginWindows window;
    QSignalSpy logins(&window, &LoginWindows::userLogin);
    PromptCloser closer;
    window.showWindow();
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
    QTest::newRow("the keypad's Enter too")
        << QStringList { "type 60918", "keypad", "show", "keypad" }
        << QStringList { "in 1", "out" };
    QTest::newRow("plain user: the next Enter logs in again")
        << QStringList { "type 790862", "enter", "show", "type 790862", "enter" }
        << QStringList { "in 2", "in 2" };
    QTest::newRow("plain user, then an administrator by Enter")
        << QStringList { "type 790862", "enter", "show", "type 6482", "enter", "show", "enter" }
        << QStringList { "in 2", "in 0", "out" };
    QTest::newRow("login by the button: Enter logs out, never in over it")
        << QStringList { "type 6482", "login", "show", "type 60918", "enter" }
        << QStringList { "in 0", "out" };
    QTest::newRow("logout by the button: the next Enter logs in")
        << QStringList { "type 6482", "enter", "show", "logout", "type 60918", "enter" }
        << QStringList { "in 0", "out", "in 1" };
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
    connect(&window, &LoginWindows::userLogin, this,
            [&events](int mode) { events << QStringLiteral("in %1").arg(mode); });
    connect(&window, &LoginWindows::userLogout, this, [&events] { events << "out"; });
    PromptCloser closer;
    auto *field = child<QLineEdit>(&window, "password_ld");
    window.showWindow();
    for (const QString &step : steps) {
        const int prompts = closer.texts.size();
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

void TestAccounts::changePassword_data()
{
    QTest::addColumn<QString>("login"); // the account logged in
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QStringList>("after"); // who logs in with what afterwards

    const QString admin = QString::fromUtf8("管理员");
    const QString user = QString::fromUtf8("用户");
    const QStringList unchanged
        = { "6482 -> 0 " + admin, "60918 -> 1 " + admin, "790862 -> 2 " + user };

    QTest::newRow("own account changed, the others kept")
        << "6482"
        << "6482"
        << "1234"
        << "1234" << Changed
        << QStringList { "6482 -> none", "60918 -> 1 " + admin, "790862 -> 2 " + user,
                         "1234 -> 0 " + admin };
    QTest::newRow("mode 1 changes its own")
        << "60918"
        << "60918"
        << "1234"
        << "1234" << Changed
        << QStringList { "6482 -> 0 " + admin, "60918 -> none", "790862 -> 2 " + user,
                         "1234 -> 1 " + admin };
    QTest::newRow("another account's password as the old one is refused")
        << "6482"
        << "60918"
        << "1234"
        << "1234" << OldWrong << unchanged + QStringList { "1234 -> none" };
    QTest::newRow("the plain user's password as the old one is refused")
        << "60918"
        << "790862"
        << "1234"
        << "1234" << OldWrong << unchanged + QStringList { "1234 -> none" };
    QTest::newRow("old field empty") << "6482"
                                     << ""
                                     << "1234"
                                     << "1234" << OldWrong << unchanged;
    QTest::newRow("old with a trailing blank") << "6482"
                                               << "6482 "
                                               << "1234"
                                               << "1234" << OldWrong << unchanged;
    QTest::newRow("both new fields empty") << "6482"
                                           << "6482"
                                           << ""
                                           << "" << NewEmpty << unchanged;
    QTest::newRow("repeat empty") << "6482"
                                  << "6482"
                                  << "1"
                                  << "" << NewDiffers << unchanged;
    QTest::newRow("new empty, repeat not") << "6482"
                                           << "6482"
                                           << ""
                                           << "1" << NewDiffers << unchanged;
    QTest::newRow("new fields differ") << "6482"
                                       << "6482"
                                       << "1234"
                                       << "1235" << NewDiffers << unchanged;
    QTest::newRow("another account's password as the new one") << "6482"
                                                               << "6482"
                                                               << "60918"
                                                               << "60918" << NewTaken << unchanged;
    QTest::newRow("the plain user's password as the new one") << "60918"
                                                              << "60918"
                                                              << "790862"
                                                              << "790862" << NewTaken << unchanged;
    QTest::newRow("the old password again") << "6482"
                                            << "6482"
                                            << "6482"
                                            << "6482" << Changed << unchanged;
    QTest::newRow("quotes and blanks kept exactly")
        << "6482"
        << "6482"
        << "' OR '1'='1"
        << "' OR '1'='1" << Changed
        << QStringList { "6482 -> none", "' OR '1'='1 -> 0 " + admin, "' or '1'='1 -> none",
                         "' OR '1'='1  -> none", "60918 -> 1 " + admin };
}

void TestAccounts::changePassword()
{
    QFETCH(QString, login);
    QFETCH(QString, old);
    QFETCH(QString, fresh);
    QFETCH(QString, repeat);
    QFETCH(QString, prompt);
    QFETCH(QStringList, after);
    useTemplate();
    LoginWindows window;
    PromptCloser closer;
    window.showWindow();
    typeAndLogin(window, login);
    QVERIFY(AccountSession::isAdministrator());
    child<QPushButton>(&window, "changepwd_btn")->click();
    auto *change = topLevel<ModifyPwdWindows>();
    QVERIFY(change && change->isVisible());

    child<QLineEdit>(change, "opwd_le")->setText(old);
    child<QLineEdit>(change, "npwd_le")->setText(fresh);
    child<QLineEdit>(change, "npwd2_le")->setText(repeat);
    child<QPushButton>(change, "modify_btn")->click();

    QCOMPARE(closer.texts, QStringList({ prompt }));
    QCOMPARE(closer.titles, QStringList({ "Prompt" }));
    QStringList answers;
    for (const QString &line : after)
        answers << line.section(" -> ", 0, 0);
    QCOMPARE(whoLogsIn(answers), after);

    // A success closes and empties the window; a refusal keeps it as typed.
    const bool success = prompt == Changed;
    QCOMPARE(change->isVisible(), !success);
    const QStringList fields = { child<QLineEdit>(change, "opwd_le")->text(),
                                 child<QLineEdit>(change, "npwd_le")->text(),
                                 child<QLineEdit>(change, "npwd2_le")->text() };
    QCOMPARE(fields, success ? QStringList({ "", "", "" }) : QStringList({ old, fresh, repeat }));
}

// The window left open across a logout (or reached without a login) does
// nothing and closes.
void TestAccounts::changeNeedsAnAdministrator()
{
    useTemplate();
    LoginWindows window;
    PromptCloser closer;
    auto *change = topLevel<ModifyPwdWindows>();
    QVERIFY(change);
    for (int mode : { int(AccountSession::NoMode), int(AccountSession::PlainUserMode) }) {
        if (mode == AccountSession::NoMode)
            AccountSession::logOut();
        else
            AccountSession::logIn(3, mode);
        change->show();
        child<QLineEdit>(change, "opwd_le")->setText("790862");
        child<QLineEdit>(change, "npwd_le")->setText("1234");
        child<QLineEdit>(change, "npwd2_le")->setText("1234");
        child<QPushButton>(change, "modify_btn")->click();
        QVERIFY(change->isHidden());
        QCOMPARE(closer.texts, QStringList());
    }
    QCOMPARE(fileBytes(databaseFilePath()), templateDatabase);
}

void TestAccounts::logoutClosesChangeWindow()
{
    useTemplate();
    LoginWindows window;
    window.showWindow();
    typeAndLogin(window, "6482");
    QCOMPARE(AccountSession::account(), 1);
    child<QPushButton>(&window, "changepwd_btn")->click();
    auto *change = topLevel<ModifyPwdWindows>();
    child<QLineEdit>(change, "opwd_le")->setText("6482");
    QVERIFY(change->isVisible());
    window.showWindow();
    child<QPushButton>(&window, "logout_btn")->click();
    QVERIFY(change->isHidden());
    QCOMPARE(child<QLineEdit>(change, "opwd_le")->text(), QString()); // closing empties it
    QCOMPARE(AccountSession::mode(), int(AccountSession::NoMode));
    QCOMPARE(AccountSession::account(), 0);
}

// The change window opens with the original password's field focused, so
// the first key typed lands there.
void TestAccounts::changeWindowFocusesFirstField()
{
    useTemplate();
    LoginWindows window;
    window.showWindow();
    typeAndLogin(window, "6482");
    window.showWindow();
    child<QPushButton>(&window, "changepwd_btn")->click();
    auto *change = topLevel<ModifyPwdWindows>();
    QVERIFY(QTest::qWaitForWindowActive(change));
    auto *first = child<QLineEdit>(change, "opwd_le");
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(first));
    QTest::keyClicks(QApplication::focusWidget(), "6482");
    QCOMPARE(first->text(), QStringLiteral("6482"));
}

void TestAccounts::clearPasswordsConverted()
{
    // A database of an earlier version: the same tables, passwords in the
    // clear, one more account and one without a password.
    query(CreateUserType);
    query("create table userinfo(u_id integer primary key autoincrement,                    t_id "
          "integer not null,                    mode integer not null,                    "
          "username varchar(10),                    password varchar(10),                    "
          "foreign key(t_id) references usertype(t_id))");
    query(QString::fromUtf8("insert into usertype values(null,'用户')"));
    query(QString::fromUtf8("insert into usertype values(null,'管理员')"));
    const QList<QVariantList> accounts = {
        { 2, 0, "admin", "6482" },     { 2, 1, "admin", "abc'd" }, { 1, 2, "admin", "790862" },
        { 2, 1, "admin", QVariant() }, { 1, 2, "admin", "" },
        { 2, 0, "admin", "$argon2id$v=19$m=19456,t=2,p=1$broken" },
        { 2, 0, "admin", QString(40000, QLatin1Char('y')) },
    };
    for (const QVariantList &account : accounts)
        query("insert into userinfo values(null,?,?,?,?)", account);
    // A clear password an account before it already has (the first account
    // in order is the one it would log in as), one that holds a NUL, one
    // that is no text at all, and a second copy of the plain user's.
    query("insert into userinfo values(null,1,2,'admin','6482')");
    query("insert into userinfo values(null,1,2,'admin',char(97,0,98))");
    query("insert into userinfo values(null,1,2,'admin',?)", { QByteArray("zzz") });
    query("insert into userinfo values(null,2,1,'admin','790862')");
    QCOMPARE(query("select typeof(password) from userinfo where u_id in (9, 10) order by u_id"),
             QList<QStringList>({ { "text" }, { "blob" } }));

    logLines.clear();
    LoginWindows window;
    QCOMPARE(logLines.count(QString::fromUtf8("创建成功,插入初始数据")), 0);

    const QList<QStringList> rows
        = query("select u_id, t_id, mode, password from userinfo order by u_id");
    QStringList kinds;
    for (const QStringList &row : rows)
        kinds << row.mid(0, 3).join(",") + " "
                + (row.at(3) == "NULL"                            ? "no password"
                       : PasswordHash::isHash(row.at(3).toUtf8()) ? "hash"
                                                                  : "clear");
    // An empty or broken stored password (and one too long to be anyone's)
    // opens nothing: the account is left without one.
    QCOMPARE(kinds,
             QStringList({ "1,2,0 hash", "2,2,1 hash", "3,1,2 hash", "4,2,1 no password",
                           "5,1,2 no password", "6,2,0 no password", "7,2,0 no password",
                           "8,1,2 no password", "9,1,2 no password", "10,1,2 no password",
                           "11,2,1 no password" }));
    const QString admin = QString::fromUtf8("管理员");
    const QString user = QString::fromUtf8("用户");
    QCOMPARE(
        whoLogsIn({ "6482", "abc'd", "790862", "", "60918", "$argon2id$v=19$m=19456,t=2,p=1$broken",
                    "a", QString::fromUtf8("a\0b", 3), "zzz" }),
        QStringList({ "6482 -> 0 " + admin, "abc'd -> 1 " + admin, "790862 -> 2 " + user,
                      " -> none", "60918 -> none", "$argon2id$v=19$m=19456,t=2,p=1$broken -> none",
                      "a -> none", QString::fromUtf8("a\0b", 3) + " -> none", "zzz -> none" }));
    // Told once, by account number, without the stored text.
    const QStringList told = logLines.filter("without a password");
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains("5, 6, 7, 8, 9, 10, 11)"), qPrintable(told.first()));
    for (const QString &line : qAsConst(logLines))
        QVERIFY2(!line.contains("p=1$broken") && !line.contains("yyyy"), qPrintable(line));
    // A second start finds nothing left to convert.
    const QByteArray converted = fileBytes(databaseFilePath());
    UserDatabase again;
    QVERIFY(again.createTables());
    QCOMPARE(fileBytes(databaseFilePath()), converted);
}

void TestAccounts::unusableDatabase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a database") << "corrupt";
    QTest::newRow("a directory in its place") << "directory";
    QTest::newRow("read-only file with clear passwords") << "read-only";
    QTest::newRow("held by another program, passwords in the clear") << "locked";
    QTest::newRow("a view without end in place of userinfo") << "view";
}

void TestAccounts::unusableDatabase()
{
    QFETCH(QString, kind);
    const QString path = databaseFilePath();
    QByteArray before;
    if (kind == "corrupt") {
        before = QByteArray("This is no SQLite file, only text that must stay as it is.\n")
                     .repeated(100);
        writeFile(path, before);
    } else if (kind == "directory") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "view") {
        query(CreateUserType);
        query(QString::fromUtf8("insert into usertype values(null,'管理员')"));
        query("create view userinfo as with recursive r(n) as (select 1 union all select n + 1 "
              "from r) select n as u_id, 1 as t_id, 0 as mode, 'admin' as username, "
              "randomblob(1000) as password from r");
        before = fileBytes(path);
    } else {
        if (kind == "read-only" && geteuid() == 0)
            QSKIP("root writes to read-only files");
        query(CreateUserType);
        query("create table userinfo(u_id integer primary key autoincrement, t_id integer not "
              "null, mode integer not null, username varchar(10), password varchar(10))");
        query(QString::fromUtf8("insert into usertype values(null,'管理员')"));
        query("insert into userinfo values(null,1,0,'admin','6482')");
        if (kind == "read-only")
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        before = fileBytes(path);
    }
    // Another program's write lock: reading works, the conversion cannot
    // write (after SQLite's busy wait).
    QSqlDatabase holder;
    if (kind == "locked") {
        holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "holder");
        holder.setDatabaseName(path);
        QVERIFY(holder.open());
        QVERIFY(QSqlQuery(holder).exec("begin immediate"));
    }

    LoginWindows window;
    QSignalSpy logins(&window, &LoginWindows::userLogin);
    PromptCloser closer;
    window.showWindow();
    typeAndLogin(window, "6482");
    QCOMPARE(logins.count(), 0);
    QCOMPARE(closer.titles, QStringList({ "Warning" }));
    QCOMPARE(closer.texts, QStringList({ CannotOpen }));
    QVERIFY(window.isVisible());
    QCOMPARE(child<QLineEdit>(&window, "password_ld")->text(), QStringLiteral("6482"));

    // The change window tells the same.
    AccountSession::logIn(1, AccountSession::AdminMode);
    auto *change = topLevel<ModifyPwdWindows>();
    change->show();
    child<QLineEdit>(change, "opwd_le")->setText("6482");
    child<QLineEdit>(change, "npwd_le")->setText("1234");
    child<QLineEdit>(change, "npwd2_le")->setText("1234");
    child<QPushButton>(change, "modify_btn")->click();
    QCOMPARE(closer.texts, QStringList({ CannotOpen, CannotOpen }));
    QVERIFY(change->isVisible());

    if (kind == "directory")
        QVERIFY(QFileInfo(path).isDir() && QDir(path).isEmpty());
    else
        QCOMPARE(fileBytes(path), before);
    if (kind == "read-only")
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (holder.isValid()) {
        QSqlQuery(holder).exec("rollback");
        holder.close();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase("holder");
    }
}

void TestAccounts::chinesePrompts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("wrong password") << "login 0000"
                                    << "提示"
                                    << "密码错误，请确认并重新输入！";
    QTest::newRow("database unusable") << "corrupt"
                                       << "警告"
                                       << "无法打开用户数据库！";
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
    if (action == "corrupt")
        writeFile(databaseFilePath(), QByteArray("no database").repeated(200));
    else
        useTemplate();
    LoginWindows window;
    GlobalObject::installTranslators();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(child<QLabel>(&window, "label_title")->text(), QString::fromUtf8("管理员"));
    PromptCloser closer;
    const QStringList words = action.split(' ');
    window.showWindow();
    if (words.first() == "change") {
        typeAndLogin(window, "6482");
        child<QPushButton>(&window, "changepwd_btn")->click();
        auto *change = topLevel<ModifyPwdWindows>();
        QCOMPARE(child<QPushButton>(change, "modify_btn")->text(), QString::fromUtf8("修改"));
        const auto typed
            = [&words](int index) { return words.at(index) == "-" ? QString() : words.at(index); };
        child<QLineEdit>(change, "opwd_le")->setText(typed(1));
        child<QLineEdit>(change, "npwd_le")->setText(typed(2));
        child<QLineEdit>(change, "npwd2_le")->setText(typed(3));
        child<QPushButton>(change, "modify_btn")->click();
    } else {
        typeAndLogin(window, words.size() > 1 ? words.at(1) : QStringLiteral("6482"));
    }
    QCOMPARE(closer.titles, QStringList({ title }));
    QCOMPARE(closer.texts, QStringList({ text }));
}

void TestAccounts::languageChange()
{
    useTemplate();
    LoginWindows window;
    auto *change = topLevel<ModifyPwdWindows>();
    child<QLineEdit>(&window, "password_ld")->setText("6482");
    child<QLineEdit>(change, "opwd_le")->setText("a");
    child<QLineEdit>(change, "npwd_le")->setText("b");
    child<QLineEdit>(change, "npwd2_le")->setText("c");
    GlobalObject::installTranslators();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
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
    GlobalObject::removeTranslators();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(child<QPushButton>(&window, "login_btn")->text(), QStringLiteral("Login"));
}

// Through the main window: the advanced page after a mode-1 login, and a
// logout that closes every administrator window.
void TestAccounts::mainWindowFollowsLogin()
{
    useTemplate();
    Vexilo_Windows main;
    auto *login = topLevel<LoginWindows>();
    QVERIFY(login);
    QVERIFY(QMetaObject::invokeMethod(main.findChild<QObject *>("admin_btn"), "click"));
    QVERIFY(login->isVisible());
    typeAndLogin(*login, "60918");
    QCOMPARE(main.findChild<QStackedWidget *>("stackedWidget")->currentIndex(), 1);
    QCOMPARE(main.findChild<QLabel *>("usertype_lb")->text(),
             QStringLiteral("Permission : Administrator"));

    QList<QWidget *> adminWindows
        = { topLevel<MatrixConfigurationWindows>(), topLevel<PlaySetWindows>(),
            topLevel<PictureControlWindows>(), topLevel<RemoteControlWindows>() };
    for (QWidget *window : adminWindows) {
        QVERIFY(window);
        window->show();
    }
    child<QPushButton>(login, "changepwd_btn")->click();
    adminWindows << topLevel<ModifyPwdWindows>();
    QVERIFY(adminWindows.last()->isVisible());

    login->showWindow();
    child<QPushButton>(login, "logout_btn")->click();
    QStringList stillOpen;
    for (QWidget *window : adminWindows) {
        if (window->isVisible())
            stillOpen << window->objectName();
    }
    QCOMPARE(stillOpen, QStringList());
    QCOMPARE(main.findChild<QStackedWidget *>("stackedWidget")->currentIndex(), 0);
    QCOMPARE(main.findChild<QLabel *>("usertype_lb")->text(), QStringLiteral("Permission : User"));
}

QTEST_MAIN(TestAccounts)
#include "tst_accounts.moc"
