// config.ini as every part of the console reads and writes it: read from the
// very file that was judged without a temporary folder, never written over
// when it could not be read, and a write that ends whatever stands at its
// lock file.
#include "console/resources.h"
#include "files/groupsearch.h"
#include "files/programpaths.h"
#include "files/settingsfile.h"
#include "files/settingslock.h"
#include "frame/globals.h"
#include "frame/windowframe.h"
#include "support/faultychild.h"
#include "support/filebytes.h"
#include "support/promptcloser.h"
#include "support/tempconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QTranslator>
#include <QtTest>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// Sets the file's modification time, in seconds since the epoch.
void setTime(const QString &path, time_t seconds)
{
    const struct timespec times[2] = { { seconds, 0 }, { seconds, 0 } };
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW)
            == 0);
}

const QByteArray OperatorsFile("[MainSetting]\nColumn=7\nRow=5\nUsername=My wall\n");

// A lock file as QLockFile writes one: the process, the program, the host,
// the machine and its boot.
QByteArray lockOf(qint64 process, const QString &host)
{
    return QByteArray::number(process) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n'
        + host.toUtf8() + '\n'
        + (host == QSysInfo::machineHostName() ? QSysInfo::machineUniqueId() : QByteArray(32, '0'))
        + '\n' + QSysInfo::bootUniqueId() + '\n';
}

QString heldText(const QString &ini)
{
    return QStringLiteral("The settings could not be saved to %1: its lock file %2 is held by "
                          "another program, or was copied from another computer. If no other "
                          "console runs, delete %2, and the console saves its settings again.")
        .arg(QDir::toNativeSeparators(ini), QDir::toNativeSeparators(ini + ".lock"));
}

QString emptyLockText(const QString &ini, bool chinese = false)
{
    return QString::fromUtf8(chinese ? "设置无法保存到 %1：其锁文件 %2 是空的，可能是另一个程"
                                       "序正在写入它，也可能是某个程序在获取该锁时停止而留下了"
                                       "它。如果没有其他控制台在运行，请删除 %2，控制台即可再次"
                                       "保存设置。"
                                     : "The settings could not be saved to %1: its lock file %2 is "
                                       "empty. Another program may be writing it, or a program "
                                       "that stopped while it took the lock left it empty. If no "
                                       "other console runs, delete %2, and the console saves its "
                                       "settings again.")
        .arg(QDir::toNativeSeparators(ini), QDir::toNativeSeparators(ini + ".lock"));
}

QString notLockText(const QString &ini, const QString &name)
{
    return QStringLiteral("The settings could not be saved to %1: %2 is no lock file. If no "
                          "other console runs, delete %2, and the console saves its settings "
                          "again.")
        .arg(QDir::toNativeSeparators(ini), QDir::toNativeSeparators(name));
}

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void readsWithoutTemporaryFolder();
    void filesOfOneSizeAndTimeReadApart();
    void fileRewrittenInPlaceReadAfresh();
    void unreadFileNeverWrittenOver_data();
    void unreadFileNeverWrittenOver();
    void lockFileOfAnyKind_data();
    void lockFileOfAnyKind();
    void noLockFileInChinese();
    void heldLockWaitedOnce_data();
    void heldLockWaitedOnce();
    void heldLockWaitedOnceChild();
    void holdLockChild();
};

// A temporary folder that cannot take a file (full, missing, read-only) is
// no reason to take the operator's config.ini for unreadable: the file is
// read as it is, and written back with its values.
void TestSettingsFile::readsWithoutTemporaryFolder()
{
    TempConfig config;
    writeFile(config.iniPath(), OperatorsFile);
    // A plain file where the temporary folder should be.
    const QString notAFolder = config.path() + "/tmp";
    writeFile(notAFolder, "x");
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(notAFolder));
    QVERIFY(!QTemporaryDir().isValid());

    const auto settings = SettingsFile::read(config.iniPath());
    QVariantList values;
    const bool read = WindowFrame::readGroup("MainSetting", { "Column", "Username" }, &values);
    const GroupSearch::Found found = GroupSearch::find(config.iniPath(), "FirstRun");
    const bool written = WindowFrame::writeGroup("About", { { "State", 2 } });
    qputenv("TMPDIR", savedTmp);

    QVERIFY(settings);
    QCOMPARE(settings->value("MainSetting/Row").toInt(), 5);
    QVERIFY(read);
    QCOMPARE(values, QVariantList({ "7", "My wall" }));
    QCOMPARE(found, GroupSearch::Found::None);
    QVERIFY(written);
    QCOMPARE(fileBytes(config.iniPath()), "[About]\nState=2\n\n" + OperatorsFile);
    QCOMPARE(SettingsFile::withheld(config.iniPath()), QString());
}

// QSettings keeps the files it read by name and takes one of the same size
// and time for the one it read: two files read in turn under the same
// descriptor number each read as themselves.
void TestSettingsFile::filesOfOneSizeAndTimeReadApart()
{
    TempConfig config;
    const QString first = config.path() + "/first.ini";
    const QString second = config.path() + "/second.ini";
    writeFile(first, "[G]\nKey=AAAA\n");
    writeFile(second, "[G]\nKey=BBBB\n");
    setTime(first, 1000000000);
    setTime(second, 1000000000);
    QStringList read;
    for (int round = 0; round < 3; ++round) {
        for (const QString &path : { first, second }) {
            const auto settings = SettingsFile::read(path);
            read << (settings ? settings->value("G/Key").toString() : QStringLiteral("none"));
        }
    }
    QCOMPARE(read, QStringList({ "AAAA", "BBBB", "AAAA", "BBBB", "AAAA", "BBBB" }));
}

// The same file, written over in place with text of the same size and its
// times set back as they were: its status change time tells it apart.
void TestSettingsFile::fileRewrittenInPlaceReadAfresh()
{
    TempConfig config;
    const QString path = config.path() + "/edited.ini";
    const QByteArray name = QFile::encodeName(path);
    writeFile(path, "[G]\nKey=In place 1\n");
    QCOMPARE(SettingsFile::read(path)->value("G/Key").toString(), QStringLiteral("In place 1"));
    struct stat before;
    QVERIFY(::stat(name.constData(), &before) == 0);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite)); // the same inode
        QCOMPARE(file.write("[G]\nKey=In place 2\n"), qint64(19));
    }
    const struct timespec times[2] = { before.st_atim, before.st_mtim };
    QVERIFY(::utimensat(AT_FDCWD, name.constData(), times, 0) == 0);
    const auto after = SettingsFile::read(path);
    QVERIFY(after);
    QCOMPARE(after->value("G/Key").toString(), QStringLiteral("In place 2"));
}

void TestSettingsFile::unreadFileNeverWrittenOver_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe at the start") << "pipe";
    QTest::newRow("a directory at the start") << "directory";
}

// What stood at config.ini when the windows read it could not be read, so
// they hold their defaults: once the operator's file is there, the close
// writes nothing over it, and says why, for as long as the console runs.
void TestSettingsFile::unreadFileNeverWrittenOver()
{
    QFETCH(QString, kind);
    TempConfig config;
    const QByteArray name = QFile::encodeName(config.iniPath());
    if (kind == "pipe")
        QVERIFY(::mkfifo(name.constData(), 0600) == 0);
    else
        QVERIFY(QDir().mkdir(config.iniPath()));
    QVariantList values;
    QVERIFY(!WindowFrame::readGroup("MainSetting", { "Column" }, &values));

    if (kind == "pipe")
        QVERIFY(::unlink(name.constData()) == 0);
    else
        QVERIFY(QDir().rmdir(config.iniPath()));
    writeFile(config.iniPath(), OperatorsFile);
    const QString why = QDir::toNativeSeparators(config.iniPath())
        + " could not be read (it is no plain file), so the console does not write it: the "
          "settings were not saved, and the file is as it was. Make it a readable file and start "
          "the console again.";
    for (int close = 0; close < 2; ++close) {
        PromptCloser closer;
        QVERIFY(!WindowFrame::saveGroup("MainSetting", { { "Column", 2 }, { "Row", 2 } }));
        QCOMPARE(closer.titles, QStringList({ "Warning" }));
        QCOMPARE(closer.texts, QStringList({ why }));
        QCOMPARE(fileBytes(config.iniPath()), OperatorsFile);
    }
}

void TestSettingsFile::lockFileOfAnyKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("named"); // the name the prompt tells; empty: written
    QTest::addColumn<bool>("held"); // waited for, as another program's lock
    QTest::newRow("a pipe") << "pipe"
                            << ".lock" << false;
    QTest::newRow("a directory") << "directory"
                                 << ".lock" << false;
    QTest::newRow("a directory 31 s old") << "old directory"
                                          << ".lock" << false;
    QTest::newRow("a link that points nowhere") << "dangling link"
                                                << ".lock" << false;
    // QLockFile removes it: the process named in it is gone.
    QTest::newRow("the lock of a console that died") << "dead lock"
                                                     << "" << false;
    // QLockFile opens the name it holds while it removes a stale lock.
    QTest::newRow("a pipe at .rmlock beside a dead console's lock") << "rmlock pipe"
                                                                    << ".lock.rmlock" << false;
    QTest::newRow("a directory at .rmlock beside a dead console's lock") << "rmlock directory"
                                                                         << ".lock.rmlock" << false;
    // QLockFile takes a stale removal lock for a lock of its own, and holds
    // its .rmlock while it removes it.
    QTest::newRow("a pipe at .rmlock.rmlock beside a dead console's two locks")
        << "rmlock rmlock pipe"
        << ".lock.rmlock.rmlock" << false;
    // QLockFile reads a lock's lines without bound, gigabytes of them at
    // every try.
    QTest::newRow("a plain file of 3 GiB") << "large file"
                                           << ".lock" << false;
    // Neither its process nor its age tells it stale.
    QTest::newRow("a fresh lock of another computer") << "foreign lock"
                                                      << ".lock" << true;
    // Made just now, younger than QLockFile's 30 s: a console between its
    // creation and its write, or one that stopped there. Waited for, and
    // told as empty.
    QTest::newRow("an empty lock made just now") << "empty lock"
                                                 << ".lock" << true;
}

// QSettings waits on config.ini.lock with no limit, and QLockFile on
// config.ini.lock.rmlock while it removes a stale lock: whatever stands at
// either, the write ends, and one that was not done is told with the name
// and what the operator can do.
void TestSettingsFile::lockFileOfAnyKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, named);
    QFETCH(bool, held);
    TempConfig config;
    writeFile(config.iniPath(), OperatorsFile);
    const QString lock = config.iniPath() + ".lock";
    const QByteArray lockName = QFile::encodeName(lock);
    const QByteArray removalName = lockName + ".rmlock";
    if (kind == "pipe") {
        QVERIFY(::mkfifo(lockName.constData(), 0600) == 0);
    } else if (kind.endsWith("directory") && !kind.startsWith("rmlock")) {
        QVERIFY(QDir().mkdir(lock));
        if (kind == "old directory")
            setTime(lock, ::time(nullptr) - 31);
    } else if (kind == "dangling link") {
        QVERIFY(::symlink("nowhere", lockName.constData()) == 0);
    } else if (kind == "large file") {
        writeFile(lock, "");
        QVERIFY(::truncate(lockName.constData(), 3LL << 30) == 0);
    } else if (kind == "foreign lock") {
        writeFile(lock, lockOf(1, "another-computer"));
    } else if (kind == "empty lock") {
        writeFile(lock, "");
    } else {
        // No process has a number over the kernel's largest.
        const qint64 gone = fileBytes("/proc/sys/kernel/pid_max").trimmed().toLongLong() + 1;
        QVERIFY(gone > 1);
        writeFile(lock, lockOf(gone, QSysInfo::machineHostName()));
        // Stale by its process; QLockFile's own one-minute-old stale
        // removal lock would be removed as well.
        if (kind == "rmlock pipe")
            QVERIFY(::mkfifo(removalName.constData(), 0600) == 0);
        else if (kind == "rmlock directory")
            QVERIFY(QDir().mkdir(QFile::decodeName(removalName)));
        if (kind == "rmlock rmlock pipe") {
            writeFile(QFile::decodeName(removalName), lockOf(gone, QSysInfo::machineHostName()));
            QVERIFY(::mkfifo((removalName + ".rmlock").constData(), 0600) == 0);
        }
    }

    // On a thread of its own, so that a write held for good fails the case
    // instead of hanging it.
    std::promise<bool> outcome;
    std::future<bool> result = outcome.get_future();
    QElapsedTimer waited;
    waited.start();
    std::thread writer([&outcome, &config] {
        outcome.set_value(SettingsFile::write(
            config.iniPath(), [](QSettings &settings) { settings.setValue("About/State", 2); }));
    });
    if (result.wait_for(std::chrono::milliseconds(2 * SettingsLock::WaitMs + 20000))
        != std::future_status::ready) {
        writer.detach();
        QFAIL("the write is held");
    }
    writer.join();
    QCOMPARE(result.get(), named.isEmpty());
    // A lock that is a lock file is waited for: another console's write.
    if (held)
        QVERIFY2(waited.elapsed() >= SettingsLock::WaitMs - 100,
                 QByteArray::number(waited.elapsed()).constData());
    if (named.isEmpty()) {
        QCOMPARE(fileBytes(config.iniPath()), "[About]\nState=2\n\n" + OperatorsFile);
        QVERIFY(!QFileInfo::exists(lock));
        return;
    }
    QCOMPARE(fileBytes(config.iniPath()), OperatorsFile);
    struct stat info;
    QVERIFY(::lstat(lockName.constData(), &info) == 0);
    QCOMPARE(S_ISFIFO(info.st_mode), kind == "pipe");
    QCOMPARE(S_ISDIR(info.st_mode), kind.endsWith("directory") && !kind.startsWith("rmlock"));
    const bool empty = kind == "empty lock";
    if (empty)
        QCOMPARE(info.st_size, off_t(0));
    // The close tells it, naming what stands in the way.
    PromptCloser closer;
    QVERIFY(!WindowFrame::saveGroup("About", { { "State", 2 } }));
    const QString told = empty ? emptyLockText(config.iniPath())
        : held                 ? heldText(config.iniPath())
                               : notLockText(config.iniPath(), config.iniPath() + named);
    QCOMPARE(closer.texts, QStringList { told });
    QCOMPARE(fileBytes(config.iniPath()), OperatorsFile);
    if (!empty)
        return;
    // The same failure, in the console's other language.
    initResources();
    QTranslator translator;
    QVERIFY(translator.load(":/translate/staticfile/qm/Translate_CN.qm"));
    QCoreApplication::installTranslator(&translator);
    const QString chinese = SettingsFile::failure(config.iniPath());
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(chinese, emptyLockText(config.iniPath(), true));
}

// The refusal of what is no lock file, in the console's other language.
void TestSettingsFile::noLockFileInChinese()
{
    TempConfig config;
    writeFile(config.iniPath(), OperatorsFile);
    const QString removal = config.iniPath() + ".lock.rmlock";
    QVERIFY(QDir().mkdir(removal));
    initResources();
    QTranslator translator;
    QVERIFY(translator.load(":/translate/staticfile/qm/Translate_CN.qm"));
    QCoreApplication::installTranslator(&translator);
    PromptCloser closer;
    const bool saved = WindowFrame::saveGroup("About", { { "State", 2 } });
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(!saved);
    QCOMPARE(closer.titles, QStringList { QString::fromUtf8("提示") });
    QCOMPARE(closer.texts,
             QStringList { QString::fromUtf8("设置无法保存到 %1：%2 不是锁文件。如果没有其他控制台"
                                             "在运行，请删除 %2，控制台即可再次保存设置。")
                               .arg(QDir::toNativeSeparators(config.iniPath()),
                                    QDir::toNativeSeparators(removal)) });
    QCOMPARE(fileBytes(config.iniPath()), OperatorsFile);
}

void TestSettingsFile::heldLockWaitedOnce_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("a live holder") << "live" << false;
    QTest::newRow("a lock copied from another computer after the first write")
        << "foreign" << false;
    QTest::newRow("a lock copied from another computer after the first write, in Chinese")
        << "foreign" << true;
}

// Another program holds config.ini.lock while the console closes nine
// windows: their writes wait for it once, and one prompt tells it, names the
// lock file and what the operator can do, and which groups were saved and
// which were not. In a copy of this program, so that writes that keep
// waiting fail the case at its time limit.
void TestSettingsFile::heldLockWaitedOnce()
{
    QFETCH(QString, holder);
    QFETCH(bool, chinese);
    TempConfig config;
    writeFile(config.iniPath(), OperatorsFile);
    QProcess holding;
    if (holder == "live") {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOLD_LOCK", config.iniPath() + ".lock");
        holding.setProcessEnvironment(environment);
        holding.start(QCoreApplication::applicationFilePath(), { "holdLockChild" });
        QByteArray said;
        while (!said.contains("locked\n") && holding.waitForReadyRead(30000))
            said += holding.readAllStandardOutput();
        QVERIFY2(said.contains("locked\n"), said.constData());
    }
    // Nine waits would take 45 s.
    const FaultyChild child("heldLockWaitedOnceChild",
                            { { "CONFIG_DIR", config.path() },
                              { "HOLDER", holder },
                              { "CHINESE", chinese ? "1" : "0" } },
                            2 * SettingsLock::WaitMs + 20000);
    holding.closeWriteChannel();
    holding.waitForFinished();
    QVERIFY2(child.passed, child.output.constData());
    // The first window wrote before the lock came.
    QCOMPARE(fileBytes(config.iniPath()),
             holder == "foreign" ? OperatorsFile + "\n[Window1]\nState=1\n" : OperatorsFile);
}

void TestSettingsFile::heldLockWaitedOnceChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by heldLockWaitedOnce");
    setConfigDirectory(qEnvironmentVariable("CONFIG_DIR"));
    const bool chinese = qEnvironmentVariable("CHINESE") == "1";
    const bool foreign = qEnvironmentVariable("HOLDER") == "foreign";
    initResources();
    QTranslator translator;
    if (chinese) {
        QVERIFY(translator.load(":/translate/staticfile/qm/Translate_CN.qm"));
        QCoreApplication::installTranslator(&translator);
    }
    const QString ini = configFilePath();
    PromptCloser closer;
    {
        WindowFrame::UnsavedOnce once;
        for (int window = 1; window <= 9; ++window) {
            if (foreign && window == 2)
                writeFile(ini + ".lock", lockOf(1, "another-computer"));
            WindowFrame::saveGroup(QString("Window%1").arg(window), { { "State", window } });
        }
    }
    const QString unsaved = "Window2, Window3, Window4, Window5, Window6, Window7, Window8, "
                            "Window9";
    QString text;
    if (chinese) {
        text = QString::fromUtf8("设置无法保存到 %1：其锁文件 %2 被另一个程序占用，或是从另一台"
                                 "计算机复制而来。如果没有其他控制台在运行，请删除 %2，控制台即"
                                 "可再次保存设置。\n\n未保存：%3。\n已保存：Window1。")
                   .arg(QDir::toNativeSeparators(ini), QDir::toNativeSeparators(ini + ".lock"),
                        unsaved);
    } else if (foreign) {
        text = heldText(ini) + "\n\nNot saved: " + unsaved + ".\nSaved: Window1.";
    } else {
        text = heldText(ini); // nothing was saved
    }
    QCOMPARE(closer.texts, QStringList { text });
    QCOMPARE(closer.titles, QStringList { chinese ? QString::fromUtf8("提示") : "Prompt" });
    if (foreign)
        QFile::remove(ini + ".lock");
}

// Holds config.ini.lock as another console would, until its input closes.
void TestSettingsFile::holdLockChild()
{
    if (!qEnvironmentVariableIsSet("HOLD_LOCK"))
        QSKIP("run by heldLockWaitedOnce");
    QLockFile lock(qEnvironmentVariable("HOLD_LOCK"));
    QVERIFY(lock.tryLock(0));
    std::fputs("locked\n", stdout);
    std::fflush(stdout);
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) { }
}

QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
