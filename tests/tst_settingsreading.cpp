// The console's own means of reading config.ini (a copy in a file of
// memory, opened by QSettings through /proc/self/fd): a file-size limit
// below the file's size keeps nothing from being read, and is never a kill; a means that fails is
// told as what it is, not as a fault of the file, and the file is not written over in that run; one
// descriptor number serves every read.
#include "console/appinit.h"
#include "console/resources.h"
#include "files/settingsfile.h"
#include "frame/globals.h"
#include "frame/windowframe.h"
#include "support/faultychild.h"
#include "support/filebytes.h"
#include "support/promptcloser.h"
#include "support/tempconfig.h"

#include <QDir>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A config.ini of 3.8 KB, as the console writes one.
QByteArray operatorsFile()
{
    QByteArray bytes = "[Fill]\n";
    for (int key = 0; key < 95; ++key)
        bytes += "Key" + QByteArray::number(key).rightJustified(3, '0') + '='
            + QByteArray(32, char('a' + key % 26)) + '\n';
    return bytes + "\n[MainSetting]\nColumn=7\nRow=5\nUsername=My wall\n";
}

// The prompt of a close when the console's own means of reading failed.
QString meansText(const QString &path, const QString &means, const QString &error, bool chinese)
{
    if (chinese)
        return QString::fromUtf8("未能读取 %1：%2失败（%3）。这不是该文件的问题，但本次运行中控制台"
                                 "不写入该文件：设置未保存，文件保持原样。")
            .arg(QDir::toNativeSeparators(path), means, error);
    return QStringLiteral("%1 was not read: %2 failed (%3). That is no fault of the file, but the "
                          "console does not write it in this run: the settings were not saved, "
                          "and the file is as it was.")
        .arg(QDir::toNativeSeparators(path), means, error);
}

// In the child: reads config.ini as the windows do at start, then closes
// twice. Neither close writes the file, and each says why with text.
void readAndCloseTwice(const QString &title, const QString &text)
{
    setConfigDirectory(qEnvironmentVariable("CONFIG_DIR"));
    const QByteArray before = fileBytes(configFilePath());
    QVERIFY(!before.isEmpty());
    QVERIFY(!SettingsFile::read(configFilePath()));
    for (int close = 0; close < 2; ++close) {
        PromptCloser closer;
        QVERIFY(!WindowFrame::saveGroup("MainSetting", { { "Column", 2 }, { "Row", 2 } }));
        QCOMPARE(closer.titles, QStringList { title });
        QCOMPARE(closer.texts, QStringList { text });
    }
    QCOMPARE(fileBytes(configFilePath()), before);
}

} // namespace

class TestSettingsReading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sizeLimitIsNoKill();
    void sizeLimitIsNoKillChild();
    void sizeLimitAtClose();
    void sizeLimitAtCloseChild();
    void memoryFileRefused_data();
    void memoryFileRefused();
    void memoryFileRefusedChild();
    void noDescriptorFree_data();
    void noDescriptorFree();
    void noDescriptorFreeChild();
    void noProc();
    void noProcChild();
    void quickReadsUnderFewDescriptors();
    void anotherWriteOfEqualSize();
};

void TestSettingsReading::initTestCase()
{
    initResources();
}

// The prompt of a close past the process's file-size limit.
QString limitText(const QString &path)
{
    return QStringLiteral("The settings could not be saved to %1: the file is larger than the "
                          "console's file-size limit (ulimit -f). The file is as it was.")
        .arg(QDir::toNativeSeparators(path));
}

// ulimit -f 4 (2048 bytes, soft and hard) on a 3.8 KB config.ini: no copy
// of it can be written, and one that was tried would raise SIGXFSZ, which
// ends a program that does not set it aside before any window. The file is
// read all the same, and each close tells the limit. In a copy of this
// program, as main() starts it, with the signal's default action.
void TestSettingsReading::sizeLimitIsNoKill()
{
    TempConfig config;
    writeFile(config.iniPath(), operatorsFile());
    const FaultyChild child("sizeLimitIsNoKillChild", { { "CONFIG_DIR", config.path() } });
    QVERIFY2(child.passed, child.output.constData());
    QCOMPARE(fileBytes(config.iniPath()), operatorsFile());
}

void TestSettingsReading::sizeLimitIsNoKillChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by sizeLimitIsNoKill");
    std::signal(SIGXFSZ, SIG_DFL);
    AppInit::prepareEnvironment();
    const struct rlimit limit = { 2048, 2048 };
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    setConfigDirectory(qEnvironmentVariable("CONFIG_DIR"));
    for (int read = 0; read < 2; ++read) {
        const auto settings = SettingsFile::read(configFilePath());
        QVERIFY(settings);
        QCOMPARE(settings->value("MainSetting/Username").toString(), QStringLiteral("My wall"));
        QCOMPARE(settings->allKeys().size(), 98);
    }
    for (int close = 0; close < 2; ++close) {
        PromptCloser closer;
        QVERIFY(!WindowFrame::saveGroup("MainSetting", { { "Column", 2 }, { "Row", 2 } }));
        QCOMPARE(closer.titles, QStringList { "Prompt" });
        QCOMPARE(closer.texts, QStringList { limitText(configFilePath()) });
    }
}

// A file-size limit above config.ini's size and below what the close
// writes: the write that reaches it fails and tells the limit, and the
// program goes on. As main() starts it, with the signal's default action.
void TestSettingsReading::sizeLimitAtClose()
{
    TempConfig config;
    writeFile(config.iniPath(), operatorsFile());
    const FaultyChild child("sizeLimitAtCloseChild", { { "CONFIG_DIR", config.path() } });
    QVERIFY2(child.passed, child.output.constData());
    QCOMPARE(fileBytes(config.iniPath()), operatorsFile());
}

void TestSettingsReading::sizeLimitAtCloseChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by sizeLimitAtClose");
    std::signal(SIGXFSZ, SIG_DFL);
    AppInit::prepareEnvironment();
    struct rlimit limit;
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &limit) == 0);
    limit.rlim_cur = 16384;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    setConfigDirectory(qEnvironmentVariable("CONFIG_DIR"));
    QVERIFY(SettingsFile::read(configFilePath()));
    WindowFrame::Values added;
    for (int key = 0; key < 600; ++key)
        added.append({ QString("Added%1").arg(key, 3, 10, QLatin1Char('0')), QString(32, 'z') });
    PromptCloser closer;
    QVERIFY(!WindowFrame::saveGroup("Added", added));
    QCOMPARE(closer.texts, QStringList { limitText(configFilePath()) });
}

void TestSettingsReading::memoryFileRefused_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("chinese");
    // A seccomp filter that refuses the call.
    QTest::newRow("ENOSYS") << "ENOSYS"
                            << "error 38: Function not implemented" << false;
    QTest::newRow("EPERM") << "EPERM"
                           << "error 1: Operation not permitted" << false;
    QTest::newRow("too many open files") << "EMFILE"
                                         << "error 24: Too many open files" << false;
    QTest::newRow("ENOSYS, in Chinese")
        << "ENOSYS" << QString::fromUtf8("错误 38：Function not implemented") << true;
}

// memfd_create refused: config.ini is fine, and the close says what failed.
void TestSettingsReading::memoryFileRefused()
{
    QFETCH(QString, refusal);
    QFETCH(QString, error);
    QFETCH(bool, chinese);
    TempConfig config;
    writeFile(config.iniPath(), operatorsFile());
    const FaultyChild child("memoryFileRefusedChild",
                            { { "CONFIG_DIR", config.path() },
                              { "VEXILO_FAULT_MEMFD_ERRNO", refusal },
                              { "ERROR", error },
                              { "CHINESE", chinese ? "1" : "0" } });
    QVERIFY2(child.passed, child.output.constData());
    QCOMPARE(fileBytes(config.iniPath()), operatorsFile());
}

void TestSettingsReading::memoryFileRefusedChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by memoryFileRefused");
    const bool chinese = qEnvironmentVariable("CHINESE") == "1";
    QTranslator translator;
    if (chinese) {
        QVERIFY(translator.load(":/translate/staticfile/qm/Translate_CN.qm"));
        QCoreApplication::installTranslator(&translator);
    }
    const QString means = QStringLiteral("memfd_create");
    readAndCloseTwice(chinese ? QString::fromUtf8("警告") : QStringLiteral("Warning"),
                      meansText(qEnvironmentVariable("CONFIG_DIR") + "/config.ini", means,
                                qEnvironmentVariable("ERROR"), chinese));
}

void TestSettingsReading::noDescriptorFree_data()
{
    QTest::addColumn<int>("free"); // descriptors free while config.ini is read
    QTest::addColumn<QString>("means");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("none for config.ini") << 0 << "open"
                                         << "error 24: Too many open files" << false;
    QTest::newRow("none for config.ini, in Chinese")
        << 0 << "open" << QString::fromUtf8("错误 24：Too many open files") << true;
    // One for config.ini, then one for its copy: QSettings opens none.
    QTest::newRow("none for QSettings' reading of the copy")
        << 1 << "QSettings"
        << "error 24: Too many open files" << false;
}

// No descriptor free when config.ini is read at start: the file is fine,
// and the close says what failed.
void TestSettingsReading::noDescriptorFree()
{
    QFETCH(int, free);
    QFETCH(QString, means);
    QFETCH(QString, error);
    QFETCH(bool, chinese);
    TempConfig config;
    writeFile(config.iniPath(), operatorsFile());
    const FaultyChild child("noDescriptorFreeChild",
                            { { "CONFIG_DIR", config.path() },
                              { "FREE", QString::number(free) },
                              { "MEANS", means },
                              { "ERROR", error },
                              { "CHINESE", chinese ? "1" : "0" } });
    QVERIFY2(child.passed, child.output.constData());
    QCOMPARE(fileBytes(config.iniPath()), operatorsFile());
}

void TestSettingsReading::noDescriptorFreeChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by noDescriptorFree");
    const bool chinese = qEnvironmentVariable("CHINESE") == "1";
    QTranslator translator;
    if (chinese) {
        QVERIFY(translator.load(":/translate/staticfile/qm/Translate_CN.qm"));
        QCoreApplication::installTranslator(&translator);
    }
    setConfigDirectory(qEnvironmentVariable("CONFIG_DIR"));
    // Above the lowest number free by the numbers left free: no number is
    // free between them.
    const int lowestFree = ::fcntl(0, F_DUPFD, 0);
    QVERIFY(lowestFree > 0);
    ::close(lowestFree);
    const int limit = lowestFree + qEnvironmentVariableIntValue("FREE");
    for (int number = lowestFree; number < limit; ++number)
        QVERIFY(::fcntl(number, F_GETFD) < 0);
    struct rlimit before;
    QVERIFY(::getrlimit(RLIMIT_NOFILE, &before) == 0);
    struct rlimit none = before;
    none.rlim_cur = rlim_t(limit);
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &none) == 0);
    const bool read = bool(SettingsFile::read(configFilePath()));
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &before) == 0);
    QVERIFY(!read);
    const QString text = meansText(configFilePath(), qEnvironmentVariable("MEANS"),
                                   qEnvironmentVariable("ERROR"), chinese);
    for (int close = 0; close < 2; ++close) {
        PromptCloser closer;
        QVERIFY(!WindowFrame::saveGroup("MainSetting", { { "Column", 2 }, { "Row", 2 } }));
        QCOMPARE(closer.texts, QStringList { text });
    }
}

// No /proc in the console's mount namespace: QSettings would open nothing
// and take that for an empty file.
void TestSettingsReading::noProc()
{
    TempConfig config;
    writeFile(config.iniPath(), operatorsFile());
    const FaultyChild child("noProcChild", { { "CONFIG_DIR", config.path() } });
    if (child.output.contains("no mount namespace here"))
        QSKIP("no mount namespace can be made here (not root)");
    QVERIFY2(child.passed, child.output.constData());
    QCOMPARE(fileBytes(config.iniPath()), operatorsFile());
}

void TestSettingsReading::noProcChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by noProc");
    // A namespace of this process's own: the mount is gone with it.
    if (::unshare(CLONE_NEWNS) != 0
        || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", "/proc", "tmpfs", MS_NOSUID | MS_NODEV, "size=4k") != 0)
        QSKIP("no mount namespace here");
    QVERIFY(!QFileInfo::exists("/proc/self/fd"));
    readAndCloseTwice("Warning",
                      meansText(qEnvironmentVariable("CONFIG_DIR") + "/config.ini", "/proc/self/fd",
                                "error 2: No such file or directory", false));
}

// Twenty closes and reads within a second, each file of the same size:
// under an open-file limit that leaves ten numbers free, every one is done and
// reads what the one before wrote.
void TestSettingsReading::quickReadsUnderFewDescriptors()
{
    TempConfig config;
    QVERIFY(WindowFrame::writeGroup("MainSetting", { { "Username", "Round 00" } }));
    // A limit with ten numbers free below it: as many as a write holds
    // open at once, and a few more.
    QSet<int> open;
    for (const QString &name :
         QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        open.insert(name.toInt());
    int limit = 0;
    for (int free = 0; free < 10; ++limit) {
        if (!open.contains(limit))
            ++free;
    }
    struct rlimit before;
    QVERIFY(::getrlimit(RLIMIT_NOFILE, &before) == 0);
    struct rlimit few = before;
    few.rlim_cur = rlim_t(limit);
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &few) == 0);
    QStringList read;
    QStringList expected;
    for (int round = 1; round <= 20; ++round) {
        const QString text = QString("Round %1").arg(round, 2, 10, QLatin1Char('0'));
        expected << text;
        if (!WindowFrame::writeGroup("MainSetting", { { "Username", text } })) {
            read << "not written: " + SettingsFile::failure(config.iniPath());
            continue;
        }
        const auto settings = SettingsFile::read(config.iniPath());
        read << (settings ? settings->value("MainSetting/Username").toString()
                          : "not read: " + SettingsFile::withheld(config.iniPath()));
    }
    ::setrlimit(RLIMIT_NOFILE, &before);
    QCOMPARE(read, expected);
}

// Another console's write between two of this one, of a file of the same
// size, on a tmpfs whose times are as coarse as the kernel's tick: QSettings
// kept the new file of the last write by its name, size and time, and took
// it for this write's, which then did not read as the file it was made from.
void TestSettingsReading::anotherWriteOfEqualSize()
{
    if (!QFileInfo("/dev/shm").isDir())
        QSKIP("no tmpfs at /dev/shm");
    QTemporaryDir dir("/dev/shm/tst_settingsreading-XXXXXX");
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("config.ini");
    const auto setOwn = [](QSettings &settings) { settings.setValue("Own/Key", 1); };
    QStringList unsaved;
    for (int round = 0; round < 50; ++round) {
        writeFile(path, "[Other]\nValue=1\n");
        QVERIFY(SettingsFile::write(path, setOwn));
        // The other console's write, as it replaces the file.
        QByteArray bytes = fileBytes(path);
        bytes.replace("Value=1", "Value=2");
        writeFile(path + ".other", bytes);
        QVERIFY(::rename(QFile::encodeName(path + ".other").constData(),
                         QFile::encodeName(path).constData())
                == 0);
        if (!SettingsFile::write(path, setOwn))
            unsaved << SettingsFile::failure(path);
        else
            QCOMPARE(fileBytes(path), bytes);
    }
    QCOMPARE(unsaved, QStringList());
}

QTEST_MAIN(TestSettingsReading)
#include "tst_settingsreading.moc"
