// What database.db may hold as passwords: hashes within the console's limits
// (and those made weaker or older renewed), texts over SQLite's read limit,
// more accounts than the console makes, and passwords an earlier version
// kept in the clear.
#include "accounts/loginwindows.h"
#include "accounts/passwordhash.h"
#include "accounts/userdatabase.h"
#include "files/programpaths.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "support/accountsfixture.h"
#include "support/promptcloser.h"

#include <QDir>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QtTest>

#include <sodium.h>
#include <sqlite3.h>

namespace {

// What a start tells of the accounts whose stored passwords it could not
// keep: one sentence per cause, the accounts by number.
QString lostText(const QStringList &causes)
{
    return "Some accounts of " + QDir::toNativeSeparators(databaseFilePath())
        + " could not keep their stored password and can no longer log in. " + causes.join(" ");
}
const QString Unusable = QStringLiteral(
    "Accounts without a password now, the stored one being empty, broken or no text: %1.");
const QString TooLong = QStringLiteral(
    "Accounts without a password now, the stored one being too long to be a password: %1.");
const QString Duplicate = QStringLiteral(
    "Accounts without a password now, the stored one being an earlier account's: %1.");
const QString Removed
    = QStringLiteral("Accounts removed, a text in their row being over the 1 MiB the console "
                     "reads (the row could not be written again): %1.");
// Another program's transaction on database.db, through a connection of
// the test's own (SQLite locks between connections of one process as
// between processes), ended when this goes.
class LockHolder
{
public:
    explicit LockHolder(const QString &begin)
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        holder.setDatabaseName(databaseFilePath());
        held = holder.open() && QSqlQuery(holder).exec(begin);
    }
    ~LockHolder() { release(); }
    void release()
    {
        if (!QSqlDatabase::contains(Name))
            return;
        {
            QSqlDatabase holder = QSqlDatabase::database(Name, false);
            QSqlQuery(holder).exec(QStringLiteral("rollback"));
            holder.close();
        }
        QSqlDatabase::removeDatabase(Name);
    }
    bool held = false;

private:
    const QString Name = QStringLiteral("other program");
};

// A database of an earlier version: two accounts with their passwords in
// the clear.
void makeLegacyDatabase()
{
    query(CreateUserType);
    query(CreateLegacyUserInfo);
    addUserTypes();
    query("insert into userinfo values(null,2,0,'admin','6482')");
    query("insert into userinfo values(null,1,2,'admin','790862')");
}

} // namespace

class TestStoredPasswords : public AccountsTest
{
    Q_OBJECT

private slots:
    void storedHashLimits_data();
    void storedHashLimits();
    void rehashKeepsAnotherConsolesChange();
    void tooManyAccounts();
    void tooManyLegacyAccounts_data();
    void tooManyLegacyAccounts();
    void tooManyToldInChinese();
    void tooManyLockedToldAsIs_data();
    void tooManyLockedToldAsIs();
    void lockedAtStart_data();
    void lockedAtStart();
    void hugeTexts_data();
    void hugeTexts();
    void oversizedLegacyPassword();
    void oversizedLegacyRow_data();
    void oversizedLegacyRow();
    void conversionSharesNoPassword_data();
    void conversionSharesNoPassword();
    void clearPasswordsConverted();
    void conversionToldInChinese();
};

void TestStoredPasswords::storedHashLimits_data()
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
    QTest::newRow("weak: 8 KiB, 1 pass")
        << madeHash("6482", crypto_pwhash_ALG_ARGON2ID13, 1, 8192) << "6482"
        << "0 renewed";
    QTest::newRow("older: argon2i")
        << madeHash("6482", crypto_pwhash_ALG_ARGON2I13, 3, 8192) << "6482"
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
void TestStoredPasswords::storedHashLimits()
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
    const QByteArray after
        = query("select password from userinfo where u_id = 1").at(0).at(0).toUtf8();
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

void TestStoredPasswords::rehashKeepsAnotherConsolesChange()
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
void TestStoredPasswords::tooManyAccounts()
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

void TestStoredPasswords::tooManyLegacyAccounts_data()
{
    QTest::addColumn<QString>("change"); // made to the 33 accounts, "pw1" ... "pw33" in the clear
    QTest::addColumn<int>("gone"); // the account whose row is removed; 0: none
    QTest::addColumn<QStringList>("told"); // after the first sentence

    const QString cleared = QStringLiteral("The passwords it kept in the clear have been removed.");
    QTest::newRow("clear passwords") << QString() << 0 << QStringList { cleared };
    // Its row cannot be written again within the read limit: it goes.
    QTest::newRow("one name over the read limit")
        << "update userinfo set username = 'x' || hex(zeroblob(1024 * 1024)) where u_id = 33" << 33
        << QStringList { cleared, Removed.arg(33) };
    // Read on its own, as in a database of 32 accounts or fewer: the others
    // lose theirs all the same.
    QTest::newRow("one password over the read limit")
        << "update userinfo set password = 'x' || hex(zeroblob(1024 * 1024)) where u_id = 5" << 0
        << QStringList { cleared, TooLong.arg(5) };
    QTest::newRow("a broken hash among them")
        << "update userinfo set password = '$argon2id$v=19$m=19456,t=2,p=1$broken' where u_id = 7"
        << 0 << QStringList { cleared, Unusable.arg(7) };
    // Nothing was removed, so nothing is said to be.
    QTest::newRow("no password in the clear")
        << "update userinfo set password = null" << 0 << QStringList();
}

// More accounts than the console takes: none of them is used, and none
// keeps a password in the clear or one of no use either, row by row as in
// the conversion. Told at start, with what was done.
void TestStoredPasswords::tooManyLegacyAccounts()
{
    QFETCH(QString, change);
    QFETCH(int, gone);
    QFETCH(QStringList, told);
    query(CreateUserType);
    query(CreateLegacyUserInfo);
    query("insert into usertype values(null,'User')");
    for (int i = 1; i <= UserDatabase::MaxAccounts + 1; ++i)
        query(QStringLiteral("insert into userinfo values(null,1,2,'admin','pw%1')").arg(i));
    if (!change.isEmpty())
        query(change);
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    const QStringList text
        = QStringList({ QStringLiteral("%1 holds more than 32 accounts, more than the console "
                                       "takes, so no account can log in.")
                            .arg(databaseFilePath()) })
        + told;
    QCOMPARE(closer.texts, QStringList({ text.join(' ') }));
    QStringList kinds;
    for (int i = 1; i <= UserDatabase::MaxAccounts + 1; ++i) {
        if (i != gone)
            kinds << QStringLiteral("%1 no password").arg(i);
    }
    QCOMPARE(storedKinds(), kinds);
}

void TestStoredPasswords::tooManyToldInChinese()
{
    query(CreateUserType);
    query(CreateLegacyUserInfo);
    query("insert into usertype values(null,'User')");
    for (int i = 1; i <= UserDatabase::MaxAccounts + 1; ++i)
        query(QStringLiteral("insert into userinfo values(null,1,2,'admin','pw%1')").arg(i));
    query("update userinfo set password = 'x' || hex(zeroblob(1024 * 1024)) where u_id = 2");
    GlobalObject::installTranslators();
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    QCOMPARE(closer.texts,
             QStringList({ QDir::toNativeSeparators(databaseFilePath())
                           + QString::fromUtf8(" 中的账户超过 32 个，多于控制台可用的数量，因此任何"
                                               "账户都无法登录。 其中的明文密码已被删除。 "
                                               "现已无密码的账户（存储的密码过长，不可能是密码）"
                                               "：2。") }));
}

void TestStoredPasswords::tooManyLockedToldAsIs_data()
{
    QTest::addColumn<int>("clear"); // the account that keeps "pw" in the clear; 0: none
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("told"); // %1 the whole path of database.db

    QTest::newRow("all hashed but one empty password")
        << 0 << false
        << "%1 holds more than 32 accounts, more than the console takes, so no account can log "
           "in. Another program has locked the file. The console tries again at the next login.";
    QTest::newRow("one clear password after it, in Chinese")
        << 20 << true
        << QString::fromUtf8(
               "%1 中的账户超过 32 个，多于控制台可用的数量，因此任何账户都无法登录。 "
               "另一个程序锁定了该文件。 控制台将在下次登录时重试。");
}

// A database of too many accounts whose password of no use cannot be
// removed, another program holding the file: the start says what stopped
// it, and the file stays as it was.
void TestStoredPasswords::tooManyLockedToldAsIs()
{
    QFETCH(int, clear);
    QFETCH(bool, chinese);
    QFETCH(QString, told);
    query(CreateUserType);
    query(CreateLegacyUserInfo);
    query("insert into usertype values(null,'User')");
    // Accounts are not compared with one another in a database of too
    // many: one hash serves them all.
    const QString hash = QString::fromLatin1(PasswordHash::hash("Shared-1"));
    for (int i = 1; i <= UserDatabase::MaxAccounts + 1; ++i)
        query("insert into userinfo values(?,1,2,'admin',?)", { i, hash });
    query("update userinfo set password = '' where u_id = 7");
    if (clear != 0)
        query("update userinfo set password = 'pw' where u_id = ?", { clear });
    const QByteArray before = fileBytes(databaseFilePath());
    LockHolder holder("begin immediate");
    QVERIFY(holder.held);
    if (chinese)
        GlobalObject::installTranslators();
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    QCOMPARE(closer.texts, QStringList({ told.arg(QDir::toNativeSeparators(databaseFilePath())) }));
    holder.release();
    QCOMPARE(fileBytes(databaseFilePath()), before);
}

void TestStoredPasswords::lockedAtStart_data()
{
    QTest::addColumn<QString>("begin"); // the other program's transaction
    // Rollback journal: nothing of the file can be read.
    QTest::newRow("an exclusive lock") << "begin exclusive";
    // Read, but not written.
    QTest::newRow("a write lock") << "begin immediate";
}

// A database of an earlier version that another program holds at start:
// the start says so, with its cause, and the login after the lock is gone
// converts the passwords and logs in, without a new start.
void TestStoredPasswords::lockedAtStart()
{
    QFETCH(QString, begin);
    makeLegacyDatabase();
    const QByteArray before = fileBytes(databaseFilePath());
    LockHolder holder(begin);
    QVERIFY(holder.held);
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    const QString locked = QDir::toNativeSeparators(databaseFilePath())
        + " is locked by another program, so no account can log in for now. The console tries "
          "again at the next login.";
    QCOMPARE(closer.titles, QStringList({ "Warning" }));
    QCOMPARE(closer.texts, QStringList({ locked }));
    holder.release();
    QCOMPARE(fileBytes(databaseFilePath()), before);

    QSignalSpy logins(&window, &LoginWindows::userLogin);
    window.showWindow();
    typeAndLogin(window, "790862");
    QCOMPARE(closer.texts, QStringList({ locked }));
    QCOMPARE(logins.count(), 1);
    QCOMPARE(logins.at(0).at(0).toInt(), 2);
    QCOMPARE(storedKinds(), QStringList({ "1 hash", "2 hash" }));
    QCOMPARE(whoLogsIn({ "6482" }), QStringList({ QString::fromUtf8("6482 -> 0 管理员") }));
}

void TestStoredPasswords::hugeTexts_data()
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
void TestStoredPasswords::hugeTexts()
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
void TestStoredPasswords::oversizedLegacyPassword()
{
    query(CreateUserType);
    query(CreateLegacyUserInfo);
    addUserTypes();
    query("insert into userinfo values(null,2,0,'admin','6482')");
    query("insert into userinfo values(null,2,1,'admin','x' || hex(zeroblob(1024 * 1024)))");
    query("insert into userinfo values(null,1,2,'admin','790862')");
    query("insert into userinfo values(null,2,1,'admin','abc''d')");
    logLines.clear();
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    QCOMPARE(closer.texts, QStringList({ lostText({ TooLong.arg(2) }) }));
    QCOMPARE(storedKinds(), QStringList({ "1 hash", "2 no password", "3 hash", "4 hash" }));
    QCOMPARE(
        whoLogsIn({ "6482", "790862", "abc'd" }),
        QStringList({ QString::fromUtf8("6482 -> 0 管理员"), QString::fromUtf8("790862 -> 2 用户"),
                      QString::fromUtf8("abc'd -> 1 管理员") }));
    QCOMPARE(logLines.filter("without a password").size(), 1);
    QVERIFY(logLines.filter("without a password").first().endsWith("(2)"));
    window.showWindow();
    typeAndLogin(window, "790862");
    QCOMPARE(closer.texts.size(), 1);
}

void TestStoredPasswords::oversizedLegacyRow_data()
{
    QTest::addColumn<QString>("change"); // made to account 2, "Secret-0" in the clear
    QTest::addColumn<QStringList>("kinds"); // after the start
    QTest::addColumn<QStringList>("told"); // the causes told at start

    const QString huge = QStringLiteral("'x' || hex(zeroblob(1024 * 1024))"); // 2 MiB
    QTest::newRow("its username") << "update userinfo set username = " + huge + " where u_id = 2"
                                  << QStringList { "1 hash", "3 hash", "4 hash" }
                                  << QStringList { Removed.arg(2) };
    QTest::newRow("its mode") << "update userinfo set mode = " + huge + " where u_id = 2"
                              << QStringList { "1 hash", "3 hash", "4 hash" }
                              << QStringList { Removed.arg(2) };
    QTest::newRow("its username, the password empty")
        << "update userinfo set username = " + huge + ", password = '' where u_id = 2"
        << QStringList { "1 hash", "3 hash", "4 hash" } << QStringList { Removed.arg(2) };
    // Nothing to write: the row stays, and cannot log in.
    QTest::newRow("its username, no password")
        << "update userinfo set username = " + huge + ", password = null where u_id = 2"
        << QStringList { "1 hash", "2 no password", "3 hash", "4 hash" } << QStringList();
}

// A database of an earlier version with a row that SQLite cannot write
// again within the console's read limit (a text in it over 1 MiB, which an
// update writes anew with the password): the row is removed, the other
// accounts are converted and log in, no clear password is left, and the
// operator is told once.
void TestStoredPasswords::oversizedLegacyRow()
{
    QFETCH(QString, change);
    QFETCH(QStringList, kinds);
    QFETCH(QStringList, told);
    query(CreateUserType);
    query(CreateLegacyUserInfo);
    addUserTypes();
    query("insert into userinfo values(null,2,0,'admin','6482')");
    query("insert into userinfo values(null,2,1,'admin','Secret-0')");
    query("insert into userinfo values(null,1,2,'admin','790862')");
    query("insert into userinfo values(null,2,1,'admin','abc''d')");
    query(change);
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    QCOMPARE(closer.texts, told.isEmpty() ? QStringList() : QStringList({ lostText(told) }));
    QCOMPARE(storedKinds(), kinds);
    QCOMPARE(
        whoLogsIn({ "6482", "790862", "abc'd", "Secret-0" }),
        QStringList({ QString::fromUtf8("6482 -> 0 管理员"), QString::fromUtf8("790862 -> 2 用户"),
                      QString::fromUtf8("abc'd -> 1 管理员"), "Secret-0 -> none" }));
    // Told once: the next start finds nothing to convert.
    PromptCloser again;
    LoginWindows second;
    QCoreApplication::processEvents();
    QCOMPARE(again.texts, QStringList());
}

void TestStoredPasswords::conversionSharesNoPassword_data()
{
    QTest::addColumn<QStringList>("stored"); // "clear X" or "hash X", by account
    QTest::addColumn<QStringList>("kinds"); // after the start
    QTest::addColumn<QString>("secret"); // who logs in with Secret-0 afterwards
    QTest::addColumn<QStringList>("told"); // the causes told at start

    QTest::newRow("a later clear password equal to an earlier one")
        << QStringList { "clear Other-1", "clear Secret-0", "clear Secret-0" }
        << QStringList { "1 hash", "2 hash", "3 no password" } << "2"
        << QStringList { Duplicate.arg(3) };
    QTest::newRow("a later hash of another password")
        << QStringList { "clear Secret-0", "hash Other-1" } << QStringList { "1 hash", "2 hash" }
        << "1" << QStringList();
}

// Login is by password alone: after the conversion no two accounts share
// one that both held in the clear. The later one is left without a
// password.
void TestStoredPasswords::conversionSharesNoPassword()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, kinds);
    QFETCH(QString, secret);
    QFETCH(QStringList, told);
    query(CreateUserType);
    query(CreateLegacyUserInfo);
    query(QString::fromUtf8("insert into usertype values(null,'管理员')"));
    for (const QString &account : stored) {
        const QString password = account.section(' ', 1);
        query("insert into userinfo values(null,1,0,'admin',?)",
              { account.startsWith("hash") ? QString::fromLatin1(PasswordHash::hash(password))
                                           : password });
    }
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    QCOMPARE(closer.texts, told.isEmpty() ? QStringList() : QStringList({ lostText(told) }));
    QCOMPARE(storedKinds(), kinds);
    UserDatabase database;
    QVERIFY(database.open());
    Account account;
    QVERIFY(database.login("Secret-0", &account));
    database.close();
    QCOMPARE(QString::number(account.id), secret);
}

void TestStoredPasswords::clearPasswordsConverted()
{
    // A database of an earlier version: the same tables, passwords in the
    // clear, one more account and one without a password.
    query(CreateUserType);
    query("create table userinfo(u_id integer primary key autoincrement,                    t_id "
          "integer not null,                    mode integer not null,                    "
          "username varchar(10),                    password varchar(10),                    "
          "foreign key(t_id) references usertype(t_id))");
    addUserTypes();
    const QList<QVariantList> accounts = {
        { 2, 0, "admin", "6482" },
        { 2, 1, "admin", "abc'd" },
        { 1, 2, "admin", "790862" },
        { 2, 1, "admin", QVariant() },
        { 1, 2, "admin", "" },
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
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    QCOMPARE(logLines.count(QString::fromUtf8("创建成功,插入初始数据")), 0);
    // Told once at start, by cause.
    QCOMPARE(closer.texts,
             QStringList({ lostText(
                 { Unusable.arg("5, 6, 9, 10"), TooLong.arg(7), Duplicate.arg("8, 11") }) }));

    const QList<QStringList> rows
        = query("select u_id, t_id, mode, password from userinfo order by u_id");
    QStringList kinds;
    for (const QStringList &row : rows)
        kinds << row.mid(0, 3).join(",") + " "
                + (row.at(3) == "NULL" ? "no password"
                       : PasswordHash::classify(row.at(3).toUtf8()) == PasswordHash::Kind::Hash
                       ? "hash"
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

// Every cause in the operator's language, as the console may have it.
void TestStoredPasswords::conversionToldInChinese()
{
    query(CreateUserType);
    query(CreateLegacyUserInfo);
    query(QString::fromUtf8("insert into usertype values(null,'管理员')"));
    const QList<QVariant> stored = {
        "6482", "", QString(40000, QLatin1Char('y')), "6482", "790862", "Secret-0",
    };
    for (const QVariant &password : stored)
        query("insert into userinfo values(null,1,0,'admin',?)", { password });
    query("update userinfo set username = 'x' || hex(zeroblob(1024 * 1024)) where u_id = 6");
    GlobalObject::installTranslators();
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    QCOMPARE(closer.titles, QStringList({ QString::fromUtf8("警告") }));
    QCOMPARE(closer.texts,
             QStringList({ QDir::toNativeSeparators(databaseFilePath())
                           + QString::fromUtf8(
                               " 中有些账户无法保留其存储的密码，已不能再登录。"
                               "现已无密码的账户（存储的密码为空、已损坏或不是文本）：2。 "
                               "现已无密码的账户（存储的密码过长，不可能是密码）：3。 "
                               "现已无密码的账户（存储的密码与之前某账户的相同）：4。 "
                               "已删除的账户（其行中有超过控制台读取上限 1 MiB 的文本，该行无法重"
                               "写）：6。") }));
    QCOMPARE(
        storedKinds(),
        QStringList({ "1 hash", "2 no password", "3 no password", "4 no password", "5 hash" }));
}

QTEST_MAIN(TestStoredPasswords)
#include "tst_storedpasswords.moc"
