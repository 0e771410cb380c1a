// config.ini as every part of the console reads and writes it: read from the
// very file that was judged without a temporary folder, never written over
// when it could not be read, and a write that waits for another console's
// lock once a close.
#include "console/resources.h"
#include "files/programpaths.h"
#include "files/settingsfile.h"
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
    void staleOrHeldLock_data();
    void staleOrHeldLock();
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
    const WindowFrame::StoredGroup stored("MainSetting");
    const bool written = WindowFrame::writeGroup("About", { { "State", 2 } });
    qputenv("TMPDIR", savedTmp);

    QVERIFY(settings);
    QCOMPARE(settings->value("MainSetting/Row").toInt(), 5);
    QVERIFY(stored.exists());
    QCOMPARE(stored.readEntry("Column"), QVariant("7"));
    QCOMPARE(stored.readEntry("Username"), QVariant("My wall"));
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
    QVERIFY(!WindowFrame::StoredGroup("MainSetting").exists());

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

void TestSettingsFile::staleOrHeldLock_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("held"); // waited for, as another program's lock
    // QLockFile removes it: the process named in it is gone.
    QTest::newRow("the lock of a console that died") << "dead lock" << false;
    // Neither its process nor its age tells it stale.
    QTest::newRow("a fresh lock of another computer") << "foreign lock" << true;
}

// QLockFile's own rules: a lock whose process is gone is removed and the
// write done; another's is waited for, and a write not done is told with
// the lock's name and what the operator can do.
void TestSettingsFile::staleOrHeldLock()
{
    QFETCH(QString, kind);
    QFETCH(bool, held);
    TempConfig config;
    writeFile(config.iniPath(), OperatorsFile);
    const QString lock = config.iniPath() + ".lock";
    if (kind == "foreign lock") {
        writeFile(lock, lockOf(1, "another-computer"));
    } else {
        // No process has a number over the kernel's largest.
        const qint64 gone = fileBytes("/proc/sys/kernel/pid_max").trimmed().toLongLong() + 1;
        QVERIFY(gone > 1);
        writeFile(lock, lockOf(gone, QSysInfo::machineHostName()));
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
    if (result.wait_for(std::chrono::milliseconds(2 * SettingsFile::LockWaitMs + 20000))
        != std::future_status::ready) {
        writer.detach();
        QFAIL("the write is held");
    }
    writer.join();
    QCOMPARE(result.get(), !held);
    if (!held) {
        QCOMPARE(fileBytes(config.iniPath()), "[About]\nState=2\n\n" + OperatorsFile);
        QVERIFY(!QFileInfo::exists(lock));
        return;
    }
    // A lock that is a lock file is waited for: another console's write.
    QVERIFY2(waited.elapsed() >= SettingsFile::LockWaitMs - 100,
             QByteArray::number(waited.elapsed()).constData());
    QCOMPARE(fileBytes(config.iniPath()), OperatorsFile);
    // The close tells it, naming the lock.
    PromptCloser closer;
    QVERIFY(!WindowFrame::saveGroup("About", { { "State", 2 } }));
    QCOMPARE(closer.texts, QStringList { heldText(config.iniPath()) });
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
                            2 * SettingsFile::LockWaitMs + 20000);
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
