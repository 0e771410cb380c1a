// database.db as a hand-made file, a full disk or a failing filesystem
// leaves it: triggers that would act on the console's statements, a first
// start that cannot write, locks and syncs the system fails; and the cause
// the login and the password change name for what happens to it while the
// console runs.
#include "accounts/accountsession.h"
#include "accounts/loginwindows.h"
#include "accounts/modifypwdwindows.h"
#include "accounts/passwordhash.h"
#include "accounts/userdatabase.h"
#include "files/programpaths.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "support/accountsfixture.h"
#include "support/consolefixture.h"
#include "support/faultychild.h"
#include "support/filesizelimit.h"
#include "support/promptcloser.h"
#include "support/smalldisk.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

class TestDatabaseFaults : public AccountsTest
{
    Q_OBJECT

private slots:
    void triggersDoNothing_data();
    void triggersDoNothing();
    void triggersDoNothingChild();
    void foreignKeysDoNothing_data();
    void foreignKeysDoNothing();
    void firstStartOnFullDisk_data();
    void firstStartOnFullDisk();
    void faultyFilesystem_data();
    void faultyFilesystem();
    void faultyFilesystemChild();
    void lockOfAnotherProcess();
    void lockOfAnotherProcessChild();
    void twoFirstStarts_data();
    void twoFirstStarts();
    void twoFirstStartsChild();
    void wholePathNamed_data();
    void wholePathNamed();
    void connectionGuards_data();
    void connectionGuards();
    void mutatedDatabase_data();
    void mutatedDatabase();
    void mutatedDatabaseChild();
    void causeNamed_data();
    void causeNamed();
    void causeNamedChild();
};

namespace {

// The child's case runs on the parent's folder, named by this variable.
const char FolderVariable[] = "VEXILO_TEST_FOLDER";

// What the child's start is to tell, if anything.
const char ToldVariable[] = "VEXILO_TEST_TOLD";

// The child's start is bounded: a start that never ends fails the case
// instead of hanging the suite.
const int ChildLimitMs = 60000;

// Where the other console of twoFirstStarts holds its first transaction.
const char HoldVariable[] = "VEXILO_TEST_HOLD";

// Whether the child tells in Chinese.
const char ChineseVariable[] = "VEXILO_TEST_CHINESE";

// What causeNamedChild makes of database.db or firstrun.txt, and where it
// damages a page.
const char StateVariable[] = "VEXILO_TEST_STATE";
const char DamageVariable[] = "VEXILO_TEST_DAMAGE_AT";

// The user causeNamed's child runs as: root writes any file.
const uid_t Nobody = 65534;

// Points the child's config.ini and database.db at the parent's folder.
void useParentFolder()
{
    const QString folder = qEnvironmentVariable(FolderVariable);
    setConfigDirectory(folder);
    setDatabaseDirectory(folder);
}

} // namespace

void TestDatabaseFaults::triggersDoNothing_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("change"); // made to the accounts before the start; may be empty
    QTest::addColumn<QStringList>("kinds"); // after the start
    QTest::addColumn<QString>("told"); // at the start, %1 the folder; empty: nothing

    // Account 1 holds a hash of 6482, account 2 the clear password 790862.
    const QStringList converted = { "1 hash", "2 hash" };
    // Each update the conversion makes would insert a row the walk meets
    // next: without end.
    QTest::newRow("after update, a row inserted for each one updated")
        << "CREATE TRIGGER tr AFTER UPDATE ON userinfo BEGIN INSERT INTO "
           "userinfo(t_id,mode,username,password) VALUES(1,2,'t','c'); END"
        << QString() << converted << QString();
    QTest::newRow("before update, aborting")
        << "CREATE TRIGGER tr BEFORE UPDATE ON userinfo BEGIN SELECT RAISE(ABORT, 'refused'); END"
        << QString() << converted << QString();
    // The hash written, the clear password put back under it.
    QTest::newRow("after update, the old password put back")
        << "CREATE TRIGGER tr AFTER UPDATE ON userinfo BEGIN UPDATE userinfo SET password = "
           "old.password WHERE u_id = old.u_id; END"
        << QString() << converted << QString();
    // A row that cannot be written again within the read limit is removed.
    QTest::newRow("before delete, aborting, at a row over the read limit")
        << "CREATE TRIGGER tr BEFORE DELETE ON userinfo BEGIN SELECT RAISE(ABORT, 'kept'); END"
        << "insert into userinfo values(null,2,1,'x' || hex(zeroblob(1024 * 1024)),'Secret-0')"
        << converted
        << "Some accounts of %1 could not keep their stored password and can no longer log in. "
           "Accounts removed, a text in their row being over the 1 MiB the console reads (the "
           "row could not be written again): 3.";
}

// A database.db made by hand may carry triggers on the tables the console
// writes: none of them runs, whatever it would do, and the console leaves
// it as it is. The start runs in a copy of this program, so that one that
// never ends fails the case.
void TestDatabaseFaults::triggersDoNothing()
{
    QFETCH(QString, trigger);
    QFETCH(QString, change);
    QFETCH(QStringList, kinds);
    QFETCH(QString, told);
    query(CreateUserType);
    query(CreateLegacyUserInfo);
    addUserTypes();
    query("insert into userinfo values(null,2,0,'admin',?)",
          { QString::fromLatin1(PasswordHash::hash("6482")) });
    query("insert into userinfo values(null,1,2,'admin','790862')");
    if (!change.isEmpty())
        query(change);
    query(trigger);

    const FaultyChild start(
        "triggersDoNothingChild",
        { { FolderVariable, config->path() },
          { ToldVariable, told.arg(QDir::toNativeSeparators(databaseFilePath())) } },
        ChildLimitMs);
    QVERIFY2(start.passed, start.output.constData());
    QCOMPARE(storedKinds(), kinds);
    QCOMPARE(query("select name from sqlite_master where type = 'trigger'"),
             QList<QStringList>({ { "tr" } }));
    QCOMPARE(whoLogsIn({ "6482", "790862", "Secret-0" }),
             QStringList({ QString::fromUtf8("6482 -> 0 管理员"),
                           QString::fromUtf8("790862 -> 2 用户"), "Secret-0 -> none" }));
}

// Run by triggersDoNothing: a start on its folder, which tells what it is
// given.
void TestDatabaseFaults::triggersDoNothingChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by triggersDoNothing in a copy of this program");
    useParentFolder();
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    const QString told = qEnvironmentVariable(ToldVariable);
    QCOMPARE(closer.texts, told.isEmpty() ? QStringList() : QStringList({ told }));
}

void TestDatabaseFaults::foreignKeysDoNothing_data()
{
    QTest::addColumn<QString>("table"); // another table of the file, referring to userinfo
    QTest::addColumn<QString>("told"); // at the start, %1 the whole path of database.db

    const QString removed
        = "Some accounts of %1 could not keep their stored password and can no longer log in. "
          "Accounts removed, a text in their row being over the 1 MiB the console reads (the "
          "row could not be written again): 3.";
    QTest::newRow("its rows deleted with the account's")
        << "create table keep(id integer references userinfo(u_id) on delete cascade, note text)"
        << removed;
    QTest::newRow("its rows' key set to its default with the account's removal")
        << "create table keep(id integer references userinfo(u_id) on delete set default, "
           "note text)"
        << removed;
    // SQLite fails every write of userinfo while foreign keys are on.
    QTest::newRow("its key on a column of userinfo that is no key")
        << "create table keep(id integer references userinfo(username), note text)" << removed;
}

// Another table of a hand-made database.db may refer to userinfo with
// actions of its own: the console's writes of userinfo change nothing
// there, and a reference SQLite cannot follow stops none of them.
void TestDatabaseFaults::foreignKeysDoNothing()
{
    QFETCH(QString, table);
    QFETCH(QString, told);
    query(CreateUserType);
    query(CreateLegacyUserInfo);
    addUserTypes();
    query("insert into userinfo values(null,2,0,'admin','6482')");
    query("insert into userinfo values(null,1,2,'admin','790862')");
    query("insert into userinfo values(null,2,1,'x' || hex(zeroblob(1024 * 1024)),'Secret-0')");
    query(table);
    query("insert into keep values(3, 'kept')");
    PromptCloser closer;
    {
        LoginWindows window;
        QCoreApplication::processEvents();
    }
    QCOMPARE(closer.texts, QStringList({ told.arg(QDir::toNativeSeparators(databaseFilePath())) }));
    QCOMPARE(query("select id, note from keep"), QList<QStringList>({ { "3", "kept" } }));
    QCOMPARE(whoLogsIn({ "6482", "790862", "Secret-0" }),
             QStringList({ QString::fromUtf8("6482 -> 0 管理员"),
                           QString::fromUtf8("790862 -> 2 用户"), "Secret-0 -> none" }));
}

void TestDatabaseFaults::firstStartOnFullDisk_data()
{
    // Bytes a file of this process may hold; -1: no limit, but a small
    // tmpfs filled to its last page; -2: one with no file left to make
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("told"); // %1 the whole path of database.db

    const QString english = "%1 cannot be created, so no account can log in. The disk is full: "
                            "free some room on it. The console tries again at the next login.";
    // Writes fail with EFBIG, which SQLite reports as an I/O error.
    QTest::newRow("a size limit, no byte") << 0 << false << english;
    QTest::newRow("a size limit, the first page") << 4096 << false << english;
    QTest::newRow("a size limit, two pages, in Chinese")
        << 8192 << true
        << QString::fromUtf8("无法创建 %1，因此任何账户都无法登录。 磁盘已满：请释放一些空间。 "
                             "控制台将在下次登录时重试。");
    // Writes fail with ENOSPC, which SQLite reports as SQLITE_FULL.
    QTest::newRow("a full tmpfs") << -1 << false << english;
    // SQLite cannot open (create) the file, and says no more.
    QTest::newRow("a tmpfs without a free inode") << -2 << false << english;
}

// A first start whose database.db cannot be written whole (a full disk):
// told at start with its cause, database.db left empty, no account,
// firstrun.txt kept; the login after the room is back creates the accounts
// from it and logs in.
void TestDatabaseFaults::firstStartOnFullDisk()
{
    QFETCH(int, room);
    QFETCH(bool, chinese);
    QFETCH(QString, told);
    std::unique_ptr<SmallDisk> disk;
    const QString filler = config->path() + "/filler";
    if (room < 0) {
        disk = std::make_unique<SmallDisk>(config->path(), 64 * 1024, room == -2 ? 16 : 0);
        if (!disk->isMounted())
            QSKIP("no tmpfs can be mounted here");
    }
    const QByteArray firstRun("Mode0Password=Secret-0\n");
    writeFile(firstRunPath(), firstRun);
    if (disk)
        QVERIFY(room == -2 ? SmallDisk::fillInodes(filler) : SmallDisk::fill(filler));
    if (chinese)
        GlobalObject::installTranslators();
    PromptCloser closer;
    std::unique_ptr<LoginWindows> window;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (room >= 0) {
            limit = std::make_unique<FileSizeLimit>(rlim_t(room));
            QVERIFY(limit->isSet());
        }
        window = std::make_unique<LoginWindows>();
        QCoreApplication::processEvents();
    }
    QCOMPARE(closer.texts, QStringList({ told.arg(QDir::toNativeSeparators(databaseFilePath())) }));
    // Where the file could be made, it is left empty: an empty database
    // to the next start.
    QStringList left = { "firstrun.txt" };
    if (room != -2)
        left << "database.db";
    if (disk)
        left << "filler";
    left.sort();
    QCOMPARE(QDir(config->path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             left);
    QCOMPARE(fileBytes(databaseFilePath()), QByteArray());
    QCOMPARE(fileBytes(firstRunPath()), firstRun);

    if (disk)
        QVERIFY(room == -2 ? QDir(filler).removeRecursively() : QFile::remove(filler));
    QSignalSpy logins(window.get(), &LoginWindows::userLogin);
    window->showWindow();
    typeAndLogin(*window, "Secret-0");
    QCOMPARE(closer.texts.size(), 1);
    QCOMPARE(logins.count(), 1);
    QCOMPARE(logins.at(0).at(0).toInt(), 0);
    QVERIFY(!QFileInfo::exists(firstRunPath()));
    window.reset();
}

void TestDatabaseFaults::faultyFilesystem_data()
{
    // "lock ENOLCK", "lock ENOSYS" or "sync": which calls on database.db fail
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("accounts"); // database.db holds the first-run accounts
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("told"); // %1 the whole path of database.db, %2 strerror(EIO)

    // NFS without its lock manager: SQLite reports ENOLCK as "busy", and
    // waits for the lock as for another program's.
    QTest::newRow("no lock service, accounts there")
        << "lock ENOLCK" << true << false
        << "%1 is locked by another program, so no account can log in for now. The console tries "
           "again at the next login.";
    // SQLite reports ENOSYS as an I/O error.
    QTest::newRow("locks unknown to the filesystem, first start")
        << "lock ENOSYS" << false << false
        << "%1 cannot be created, so no account can log in. The system failed to write, sync or "
           "lock it: "
            + QString::fromLocal8Bit(std::strerror(ENOSYS))
            + ". The console tries again at the next login.";
    QTest::newRow("a failed sync, first start")
        << "sync" << false << false
        << "%1 cannot be created, so no account can log in. The system failed to write, sync or "
           "lock it: %2. The console tries again at the next login.";
    QTest::newRow("a failed sync, first start, in Chinese")
        << "sync" << false << true
        << QString::fromUtf8("无法创建 %1，因此任何账户都无法登录。 "
                             "系统写入、同步或锁定该文件失败：%2。 控制台将在下次登录时重试。");
}

// A folder whose filesystem fails the locks or the syncs of database.db, as
// the fault library makes it for a copy of this program: said so at start
// and at a login, with SQLite's cause, and database.db is left as it was,
// or empty.
void TestDatabaseFaults::faultyFilesystem()
{
    QFETCH(QString, fault);
    QFETCH(bool, accounts);
    QFETCH(bool, chinese);
    QFETCH(QString, told);
    if (accounts)
        useTemplate();
    const QByteArray before = fileBytes(databaseFilePath());
    const bool lock = fault.startsWith("lock");
    const FaultyChild start(
        "faultyFilesystemChild",
        { { lock ? "VEXILO_FAULT_NOLOCK_PATH" : "VEXILO_FAULT_SYNC_PATH", databaseFilePath() },
          { "VEXILO_FAULT_NOLOCK_ERRNO", lock ? fault.section(' ', 1) : QString() },
          { FolderVariable, config->path() },
          { ToldVariable,
            told.arg(QDir::toNativeSeparators(databaseFilePath()),
                     QString::fromLocal8Bit(std::strerror(EIO))) },
          { ChineseVariable, chinese ? "1" : "" } },
        ChildLimitMs);
    QVERIFY2(start.passed, start.output.constData());
    if (accounts) {
        QCOMPARE(fileBytes(databaseFilePath()), before);
    } else {
        // There, not deleted: QFileInfo gives no file the size 0 as well.
        const QFileInfo left(databaseFilePath());
        QVERIFY(left.isFile());
        QCOMPARE(left.size(), 0);
    }
}

// Run by faultyFilesystem with the fault library.
void TestDatabaseFaults::faultyFilesystemChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by faultyFilesystem with the fault library");
    useParentFolder();
    if (!qEnvironmentVariableIsEmpty(ChineseVariable))
        GlobalObject::installTranslators();
    const QString told = qEnvironmentVariable(ToldVariable);
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    QCOMPARE(closer.texts, QStringList({ told }));
    QSignalSpy logins(&window, &LoginWindows::userLogin);
    window.showWindow();
    typeAndLogin(window, "6482");
    QCOMPARE(logins.count(), 0);
    QCOMPARE(closer.texts, QStringList({ told, told }));
}

// A lock another process holds at start is told as such.
void TestDatabaseFaults::lockOfAnotherProcess()
{
    query(CreateUserType);
    query(CreateLegacyUserInfo);
    query("insert into usertype values(null,'User')");
    query("insert into userinfo values(null,1,2,'admin','790862')");
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VEXILO_FAULTY_CHILD", "1");
    environment.insert(FolderVariable, config->path());
    holder.setProcessEnvironment(environment);
    holder.start(QCoreApplication::applicationFilePath(), { "lockOfAnotherProcessChild" });
    QByteArray heard;
    while (!heard.contains("held\n") && holder.waitForReadyRead(ChildLimitMs))
        heard += holder.readAllStandardOutput();
    QVERIFY2(heard.contains("held\n"), heard.constData());
    PromptCloser closer;
    {
        LoginWindows window;
        QCoreApplication::processEvents();
    }
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(ChildLimitMs));
    QCOMPARE(closer.texts,
             QStringList({ QDir::toNativeSeparators(databaseFilePath())
                           + " is locked by another program, so no account can log in for now. "
                             "The console tries again at the next login." }));
}

// Run by lockOfAnotherProcess: holds the write lock until its input ends.
void TestDatabaseFaults::lockOfAnotherProcessChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by lockOfAnotherProcess in a copy of this program");
    useParentFolder();
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "holder");
        holder.setDatabaseName(databaseFilePath());
        QVERIFY(holder.open());
        QVERIFY(QSqlQuery(holder).exec("begin immediate"));
        QCOMPARE(::write(STDOUT_FILENO, "held\n", 5), ssize_t(5));
        char byte;
        while (::read(STDIN_FILENO, &byte, 1) > 0) { }
        QSqlQuery(holder).exec("rollback");
        holder.close();
    }
    QSqlDatabase::removeDatabase("holder");
}

namespace {

// The other console of twoFirstStarts, started from inside this console's
// first opening of database.db: the file is there, nothing written to it.
struct OtherStart
{
    QProcess process;
    QByteArray heard;
    QString hold; // "commit" or "insert", as twoFirstStarts_data names them
    ino_t inode = 0; // of the database.db this console created
    bool started = false;
};
OtherStart *otherStart = nullptr;

// Called by SQLite for each connection it opens: the first is this
// console's, and the other console starts and fills database.db inside its
// first transaction before this one reads or writes anything.
int startOtherWhileOpening(sqlite3 *, char **, const sqlite3_api_routines *)
{
    if (!otherStart || otherStart->started)
        return SQLITE_OK;
    otherStart->started = true;
    struct stat file;
    if (::stat(QFile::encodeName(databaseFilePath()).constData(), &file) == 0)
        otherStart->inode = file.st_ino;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VEXILO_FAULTY_CHILD", "1");
    environment.insert(FolderVariable, QFileInfo(databaseFilePath()).absolutePath());
    environment.insert(HoldVariable, otherStart->hold);
    otherStart->process.setProcessEnvironment(environment);
    otherStart->process.setProcessChannelMode(QProcess::MergedChannels);
    otherStart->process.start(QCoreApplication::applicationFilePath(), { "twoFirstStartsChild" });
    while (!otherStart->heard.contains("held\n")
           && otherStart->process.waitForReadyRead(ChildLimitMs))
        otherStart->heard += otherStart->process.readAll();
    return SQLITE_OK;
}

// The other console's first transaction waits, the first time, until its
// input ends. False when the parent could not be told.
bool holdOnce()
{
    static bool held = false;
    if (!held) {
        held = true;
        if (::write(STDOUT_FILENO, "held\n", 5) != 5)
            return false;
        char byte;
        while (::read(STDIN_FILENO, &byte, 1) > 0) { }
    }
    return true;
}

int holdCommit(void *)
{
    return holdOnce() ? 0 : 1;
}

// At its first row: its write lock taken, the one of a commit not yet.
void holdInsert(void *, int, const char *, const char *, sqlite3_int64)
{
    holdOnce();
}

int holdEach(sqlite3 *connection, char **, const sqlite3_api_routines *)
{
    if (qEnvironmentVariable(HoldVariable) == QLatin1String("insert"))
        sqlite3_update_hook(connection, holdInsert, nullptr);
    else
        sqlite3_commit_hook(connection, holdCommit, nullptr);
    return SQLITE_OK;
}

} // namespace

void TestDatabaseFaults::twoFirstStarts_data()
{
    QTest::addColumn<QString>("hold"); // where the other console holds its first transaction
    QTest::addColumn<QString>("met"); // the statement of this console that meets its lock

    // Its lock of a commit keeps this console from reading.
    QTest::newRow("the other's commit held, this one's first read waits") << "commit"
                                                                          << "查数据:";
    // Its write lock lets this console read an empty database, and fails
    // this one's first write at once.
    QTest::newRow("the other's first row held, this one's first write fails") << "insert"
                                                                              << "创建表:";
}

// Two consoles make their first start on one folder at once. This one
// creates database.db; the other fills it inside its first transaction,
// which it holds while this one meets its lock. When the other commits,
// its accounts and the first passwords of firstrun.txt are in database.db,
// the very file this console created: it was never deleted.
void TestDatabaseFaults::twoFirstStarts()
{
    QFETCH(QString, hold);
    QFETCH(QString, met);
    writeFile(firstRunPath(), "Mode0Password=Secret-0\n");
    OtherStart other;
    other.hold = hold;
    otherStart = &other;
    const int logged = logLines.size();
    const auto hook = reinterpret_cast<void (*)()>(startOtherWhileOpening);
    QCOMPARE(sqlite3_auto_extension(hook), SQLITE_OK);
    PromptCloser closer;
    auto window = std::make_unique<LoginWindows>();
    sqlite3_cancel_auto_extension(hook);
    otherStart = nullptr;
    QCoreApplication::processEvents();
    QVERIFY2(other.heard.contains("held\n"), other.heard.constData());
    const QStringList lines = logLines.mid(logged);
    QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                         [&met](const QString &line) {
                             return line.startsWith(met) && line.contains("database is locked");
                         }),
             qPrintable(lines.join('\n')));
    other.process.closeWriteChannel();
    QVERIFY(other.process.waitForFinished(ChildLimitMs));
    other.heard += other.process.readAll();
    QVERIFY2(other.heard.contains("PASS   : TestDatabaseFaults::twoFirstStartsChild()"),
             other.heard.constData());
    QCOMPARE(closer.texts,
             QStringList({ QDir::toNativeSeparators(databaseFilePath())
                           + " is locked by another program, so no account can log in for now. "
                             "The console tries again at the next login." }));

    struct stat file;
    QCOMPARE(::stat(QFile::encodeName(databaseFilePath()).constData(), &file), 0);
    QCOMPARE(file.st_ino, other.inode);
    QVERIFY(!QFileInfo::exists(firstRunPath()));
    QCOMPARE(whoLogsIn({ "Secret-0", "60918", "790862", "6482" }),
             QStringList({ QString::fromUtf8("Secret-0 -> 0 管理员"),
                           QString::fromUtf8("60918 -> 1 管理员"),
                           QString::fromUtf8("790862 -> 2 用户"), "6482 -> none" }));
    QSignalSpy logins(window.get(), &LoginWindows::userLogin);
    window->showWindow();
    typeAndLogin(*window, "Secret-0");
    QCOMPARE(logins.count(), 1);
    QCOMPARE(closer.texts.size(), 1);
    window.reset();
}

// Run by twoFirstStarts: a first start on a database.db that is there and
// empty, whose first transaction waits where the parent says until the
// input ends.
void TestDatabaseFaults::twoFirstStartsChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by twoFirstStarts in a copy of this program");
    useParentFolder();
    QCOMPARE(sqlite3_auto_extension(reinterpret_cast<void (*)()>(holdEach)), SQLITE_OK);
    UserDatabase database;
    QVERIFY(database.createTables());
    QCOMPARE(database.firstRun().removal, FirstRunFile::Removal::Gone);
}

void TestDatabaseFaults::wholePathNamed_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("told"); // %1 the whole path of database.db

    QTest::newRow("a stored password lost")
        << false
        << "Some accounts of %1 could not keep their stored password and can no longer log in. "
           "Accounts without a password now, the stored one being empty, broken or no text: 2.";
    QTest::newRow("a stored password lost, in Chinese")
        << true
        << QString::fromUtf8("%1 中有些账户无法保留其存储的密码，已不能再登录。"
                             "现已无密码的账户（存储的密码为空、已损坏或不是文本）：2。");
}

// The console's own database.db is in the working directory: a prompt
// names it by its whole path, as every other prompt names its file.
void TestDatabaseFaults::wholePathNamed()
{
    QFETCH(bool, chinese);
    QFETCH(QString, told);
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(config->path()));
    setDatabaseDirectory(QString());
    QCOMPARE(databaseFilePath(), QStringLiteral("database.db"));
    query(CreateUserType);
    query(CreateLegacyUserInfo);
    query("insert into usertype values(null,'User')");
    query("insert into userinfo values(null,1,2,'admin','790862')");
    query("insert into userinfo values(null,1,2,'admin','')");
    if (chinese)
        GlobalObject::installTranslators();
    PromptCloser closer;
    {
        LoginWindows window;
        QCoreApplication::processEvents();
    }
    const QString whole = QDir::toNativeSeparators(QDir(config->path()).filePath("database.db"));
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(closer.texts, QStringList({ told.arg(whole) }));
}

void TestDatabaseFaults::connectionGuards_data()
{
    QTest::addColumn<QStringList>("made"); // by another program, before the console's statements
    QTest::addColumn<QStringList>("statements"); // on the console's connection, in turn
    QTest::addColumn<QString>("ran"); // "1" or "0" for each statement

    QTest::newRow("a view is not run") << QStringList { "create view v as select 1 as n" }
                                       << QStringList { "select n from v" } << "0";
    QTest::newRow("a trigger does not run")
        << QStringList { "create table t(a)",
                         "create trigger tr after insert on usertype begin "
                         "insert into t values(1); end" }
        << QStringList { "insert into usertype values(null, 'x')",
                         "delete from usertype where type = 'x'" }
        << "11";
    // Defensive mode: the schema cannot be written by ordinary statements.
    QTest::newRow("the schema is not written")
        << QStringList()
        << QStringList { "pragma writable_schema = on",
                         "update sqlite_master set sql = 'create table usertype(x)'"
                         " where name = 'usertype'" }
        << "10";
}

// The console's own connection to database.db runs with triggers and views
// off and in defensive mode: a foreign file's view or trigger does nothing,
// and no statement writes the schema.
void TestDatabaseFaults::connectionGuards()
{
    QFETCH(QStringList, made);
    QFETCH(QStringList, statements);
    QFETCH(QString, ran);
    useTemplate();
    for (const QString &statement : made)
        query(statement);
    const QList<QStringList> schema = query("select name, sql from sqlite_master order by name");
    UserDatabase database;
    QVERIFY(database.open());
    QString outcome;
    for (const QString &statement : statements)
        outcome += database.execSql(statement) ? "1" : "0";
    database.close();
    QCOMPARE(outcome, ran);
    QCOMPARE(query("select name, sql from sqlite_master order by name"), schema);
    if (made.contains("create table t(a)"))
        QCOMPARE(query("select count(*) from t"), QList<QStringList>({ { "0" } }));
}

void TestDatabaseFaults::mutatedDatabase_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 16; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

// The first-run database with some of its bytes changed at random, or cut
// short, as a failing disk or a hand edit could leave it: a start and two
// logins end, whatever they tell. Each runs in a copy of this program, so
// that a crash or a start that never ends fails the case.
void TestDatabaseFaults::mutatedDatabase()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    QByteArray bytes = templateDatabase;
    const int changes = 1 + random.bounded(16);
    for (int change = 0; change < changes; ++change)
        bytes[random.bounded(bytes.size())] = char(random.bounded(256));
    if (seed % 4 == 0)
        bytes.truncate(random.bounded(bytes.size()));
    writeFile(databaseFilePath(), bytes);
    const FaultyChild start("mutatedDatabaseChild", { { FolderVariable, config->path() } },
                            ChildLimitMs);
    QVERIFY2(start.passed, start.output.constData());
}

// Run by mutatedDatabase: a start on its folder, a login with the first
// password and one with a wrong one.
void TestDatabaseFaults::mutatedDatabaseChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by mutatedDatabase in a copy of this program");
    useParentFolder();
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    window.showWindow();
    typeAndLogin(window, "6482");
    window.showWindow();
    typeAndLogin(window, "0000");
}

void TestDatabaseFaults::causeNamed_data()
{
    QTest::addColumn<QString>("state"); // made while the console runs, after a login
    QTest::addColumn<bool>("chinese");
    // The prompts in order, "title|text": of the change, then of a login
    // after a logout. %1 the whole path of database.db, %2 of firstrun.txt.
    QTest::addColumn<QStringList>("told");

    struct Texts
    {
        QString warning, notChanged, locked, unwritable, damaged, gone, unused, again, link,
            noAccounts;
    };
    const Texts english {
        "Warning|",
        "The password was not changed in %1. ",
        "Another program has locked the file.",
        "Make sure the file and its folder can be written and the disk has room.",
        "It is no SQLite database, or it is damaged.",
        "It is no longer there: put it back, or start the console again to create a new one.",
        "%1 cannot be used, so no account can log in. ",
        " The console tries again at the next login.",
        "%2 is a symbolic link, which the console refuses: put the file itself in its place!",
        " No accounts have been created: mend the file and start the console again.",
    };
    const Texts chinese {
        QString::fromUtf8("警告|"),
        QString::fromUtf8("未能修改 %1 中的密码。 "),
        QString::fromUtf8("另一个程序锁定了该文件。"),
        QString::fromUtf8("请确保该文件及其所在文件夹可写，且磁盘有剩余空间。"),
        QString::fromUtf8("它不是 SQLite 数据库，或已损坏。"),
        QString::fromUtf8("它已不存在：请将其放回，或重新启动控制台以创建一个新的。"),
        QString::fromUtf8("无法使用 %1，因此任何账户都无法登录。 "),
        QString::fromUtf8(" 控制台将在下次登录时重试。"),
        QString::fromUtf8("%2 是符号链接，控制台拒绝使用：请在该处放入文件本身！"),
        QString::fromUtf8(" 未创建任何账户：请修正该文件后重新启动控制台。"),
    };
    for (const bool inChinese : { false, true }) {
        const Texts &t = inChinese ? chinese : english;
        const char *in = inChinese ? ", in Chinese" : "";
        // A second connection holds BEGIN IMMEDIATE: reading goes on, the
        // change waits the busy time for the write lock.
        QTest::addRow("locked by another program%s", in)
            << "locked" << inChinese << QStringList { t.warning + t.notChanged + t.locked };
        QTest::addRow("read-only file%s", in)
            << "read-only file" << inChinese
            << QStringList { t.warning + t.notChanged + t.unwritable };
        // The file may be written, its journal not made beside it.
        QTest::addRow("read-only folder%s", in)
            << "read-only folder" << inChinese
            << QStringList { t.warning + t.notChanged + t.unwritable };
        QTest::addRow("a damaged page of userinfo%s", in)
            << "damaged" << inChinese
            << QStringList { t.warning + t.notChanged + t.damaged,
                             t.warning + t.unused + t.damaged + t.again };
        // Told as gone, and not made again: only a start creates it.
        QTest::addRow("deleted%s", in) << "deleted" << inChinese
                                       << QStringList { t.warning + t.notChanged + t.gone,
                                                        t.warning + t.unused + t.gone + t.again };
        // A first start: no accounts, so no login and no change; told at
        // start and at the login.
        QTest::addRow("firstrun.txt a symbolic link, first start%s", in)
            << "linked firstrun.txt" << inChinese
            << QStringList { t.warning + t.link + t.noAccounts, t.warning + t.link + t.noAccounts };
    }
}

// Each refusal names its cause, for the password change and the login: a
// database.db that another program holds, that cannot be written, that is
// damaged or gone while the console runs, and a firstrun.txt that is a
// link. Judged by the disk as well: nothing changes, and nothing is made.
// The console runs as a user without root's rights (root writes a
// read-only file and into a read-only folder), in a copy of this program.
void TestDatabaseFaults::causeNamed()
{
    QFETCH(QString, state);
    QFETCH(bool, chinese);
    QFETCH(QStringList, told);
    const QString folder = config->path();
    const QString elsewhere = folder + "/elsewhere.txt";
    const QByteArray firstRun("Mode0Password=Secret-0\n");
    int damageAt = -1;
    if (state == "linked firstrun.txt") {
        writeFile(elsewhere, firstRun);
        QVERIFY(QFile::link(elsewhere, firstRunPath()));
    } else {
        useTemplate();
        // The first byte of the root page of userinfo, its kind: no b-tree
        // page has kind 0xff (pragma integrity_check fails on it).
        const int page = query("select rootpage from sqlite_master where name = 'userinfo'")
                             .at(0)
                             .at(0)
                             .toInt();
        damageAt = (page - 1) * query("pragma page_size").at(0).at(0).toInt();
        QVERIFY(page > 1);
    }
    const bool root = ::geteuid() == 0;
    if (root) {
        for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QCOMPARE(::lchown(QFile::encodeName(folder + "/" + name).constData(), Nobody, Nobody),
                     0);
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), Nobody, Nobody), 0);
        if (!QFileInfo::exists("/usr/bin/setpriv"))
            QSKIP("setpriv (util-linux) is needed to run the case as another user");
    }
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VEXILO_FAULTY_CHILD", "1");
    environment.insert(FolderVariable, folder);
    environment.insert(StateVariable, state);
    environment.insert(DamageVariable, QString::number(damageAt));
    environment.insert(ChineseVariable, chinese ? "1" : "");
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    const QString self = QCoreApplication::applicationFilePath();
    if (root)
        copy.start("/usr/bin/setpriv",
                   { QStringLiteral("--reuid=%1").arg(Nobody),
                     QStringLiteral("--regid=%1").arg(Nobody), "--clear-groups", self,
                     "causeNamedChild" });
    else
        copy.start(self, { "causeNamedChild" });
    const bool ended = copy.waitForFinished(ChildLimitMs);
    const QByteArray output = copy.readAll();
    // Root may change the folder back whatever the child left.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    QVERIFY2(ended && copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0,
             output.constData());
    QVERIFY2(output.contains("PASS   : TestDatabaseFaults::causeNamedChild()"), output.constData());
    QStringList heard;
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("told: "))
            heard << QString::fromUtf8(line.mid(6));
    }
    const QString database = QDir::toNativeSeparators(databaseFilePath());
    for (QString &text : told)
        text.replace("%1", database).replace("%2", QDir::toNativeSeparators(firstRunPath()));
    QCOMPARE(heard, told);

    // What the disk holds: the database as it was (with the damage the
    // child made), none where it was deleted, no journal left.
    const QString left
        = QDir(folder)
              .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
              .join(", ");
    if (state == "deleted") {
        QCOMPARE(left, QString());
    } else if (state == "linked firstrun.txt") {
        QCOMPARE(left, QStringLiteral("database.db, elsewhere.txt, firstrun.txt"));
        QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
        QCOMPARE(QFileInfo(firstRunPath()).symLinkTarget(), elsewhere);
        QCOMPARE(fileBytes(elsewhere), firstRun);
    } else {
        QCOMPARE(left, QStringLiteral("database.db"));
        QByteArray expected = templateDatabase;
        if (state == "damaged")
            expected[damageAt] = char(0xff);
        QCOMPARE(fileBytes(databaseFilePath()), expected);
    }
}

// Run by causeNamed as another user: a start on its folder, a login, the
// state made, a change of the password and a login after a logout. Each
// prompt is written out as "told: title|text".
void TestDatabaseFaults::causeNamedChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by causeNamed in a copy of this program");
    useParentFolder();
    const QString state = qEnvironmentVariable(StateVariable);
    if (!qEnvironmentVariableIsEmpty(ChineseVariable))
        GlobalObject::installTranslators();
    const QString path = databaseFilePath();
    const QString folder = QFileInfo(path).absolutePath();
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    // Logged in before the state is made, as an operator would be; the
    // link is there before the start.
    const bool loggedIn = state != "linked firstrun.txt";
    if (loggedIn) {
        window.showWindow();
        typeAndLogin(window, "6482");
        QVERIFY(AccountSession::isAdministrator());
    }

    QSqlDatabase holder;
    if (state == "locked") {
        holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "holder");
        holder.setDatabaseName(path);
        QVERIFY(holder.open());
        QVERIFY(QSqlQuery(holder).exec("begin immediate"));
    } else if (state == "read-only file") {
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    } else if (state == "read-only folder") {
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
    } else if (state == "damaged") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(qEnvironmentVariable(DamageVariable).toLongLong()));
        QCOMPARE(file.write("\xff", 1), qint64(1));
    } else if (state == "deleted") {
        QVERIFY(QFile::remove(path));
    }

    if (loggedIn) {
        child<QPushButton>(&window, "changepwd_btn")->click();
        auto *change = topLevel<ModifyPwdWindows>();
        QVERIFY(change && change->isVisible());
        child<QLineEdit>(change, "opwd_le")->setText("6482");
        child<QLineEdit>(change, "npwd_le")->setText("Changed-1");
        child<QLineEdit>(change, "npwd2_le")->setText("Changed-1");
        child<QPushButton>(change, "modify_btn")->click();
        QVERIFY(change->isVisible()); // a refusal keeps the window
        window.showWindow();
        child<QPushButton>(&window, "logout_btn")->click();
    }
    window.showWindow();
    typeAndLogin(window, "6482");
    // The login works on where only writing fails.
    QCOMPARE(AccountSession::isAdministrator(), state == "locked" || state.startsWith("read-only"));

    if (holder.isValid()) {
        QSqlQuery(holder).exec("rollback");
        holder.close();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase("holder");
    }
    if (state == "read-only file")
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    for (int i = 0; i < closer.texts.size(); ++i)
        std::printf("told: %s|%s\n", closer.titles.at(i).toUtf8().constData(),
                    closer.texts.at(i).toUtf8().constData());
    std::fflush(stdout);
}

QTEST_MAIN(TestDatabaseFaults)
#include "tst_databasefaults.moc"
