// config.ini as every part of the console reads and writes it: read from the
// very file that was judged without a temporary folder, never written over
// when it could not be read, and a write that ends whatever stands at its
// lock file.
#include "files/settingsfile.h"
#include "frame/windowframe.h"
#include "support/filebytes.h"
#include "support/promptcloser.h"
#include "support/tempconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSysInfo>
#include <QtTest>

#include <chrono>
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
    const SettingsFile::Found found = SettingsFile::findGroup(config.iniPath(), "FirstRun");
    const bool written = WindowFrame::writeGroup("About", { { "State", 2 } });
    qputenv("TMPDIR", savedTmp);

    QVERIFY(settings);
    QCOMPARE(settings->value("MainSetting/Row").toInt(), 5);
    QVERIFY(read);
    QCOMPARE(values, QVariantList({ "7", "My wall" }));
    QCOMPARE(found, SettingsFile::Found::None);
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
    QTest::addColumn<bool>("written");
    QTest::newRow("a pipe") << "pipe" << false;
    QTest::newRow("a directory") << "directory" << false;
    QTest::newRow("a directory 31 s old") << "old directory" << false;
    QTest::newRow("a link that points nowhere") << "dangling link" << false;
    // QLockFile removes it: the process named in it is gone.
    QTest::newRow("the lock of a console that died") << "dead lock" << true;
}

// QSettings waits on config.ini.lock with no limit: whatever stands there,
// the write ends, and one that was not done is told.
void TestSettingsFile::lockFileOfAnyKind()
{
    QFETCH(QString, kind);
    QFETCH(bool, written);
    TempConfig config;
    writeFile(config.iniPath(), OperatorsFile);
    const QString lock = config.iniPath() + ".lock";
    const QByteArray lockName = QFile::encodeName(lock);
    if (kind == "pipe") {
        QVERIFY(::mkfifo(lockName.constData(), 0600) == 0);
    } else if (kind.endsWith("directory")) {
        QVERIFY(QDir().mkdir(lock));
        if (kind == "old directory")
            setTime(lock, ::time(nullptr) - 31);
    } else if (kind == "dangling link") {
        QVERIFY(::symlink("nowhere", lockName.constData()) == 0);
    } else {
        // No process has a number over the kernel's largest.
        const qint64 gone = fileBytes("/proc/sys/kernel/pid_max").trimmed().toLongLong() + 1;
        QVERIFY(gone > 1);
        // As QLockFile writes one: the process, the program, this host,
        // this machine and this boot.
        writeFile(lock,
                  QByteArray::number(gone) + '\n' + QCoreApplication::applicationName().toUtf8()
                      + '\n' + QSysInfo::machineHostName().toUtf8() + '\n'
                      + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n');
    }

    // On a thread of its own, so that a write held for good fails the case
    // instead of hanging it.
    std::promise<bool> outcome;
    std::future<bool> result = outcome.get_future();
    std::thread writer([&outcome, &config] {
        outcome.set_value(SettingsFile::write(
            config.iniPath(), [](QSettings &settings) { settings.setValue("About/State", 2); }));
    });
    if (result.wait_for(std::chrono::milliseconds(2 * SettingsFile::LockWait + 20000))
        != std::future_status::ready) {
        writer.detach();
        QFAIL("the write is held");
    }
    writer.join();
    QCOMPARE(result.get(), written);
    if (written) {
        QCOMPARE(fileBytes(config.iniPath()), "[About]\nState=2\n\n" + OperatorsFile);
        QVERIFY(!QFileInfo::exists(lock));
        return;
    }
    QCOMPARE(fileBytes(config.iniPath()), OperatorsFile);
    struct stat info;
    QVERIFY(::lstat(lockName.constData(), &info) == 0);
    QCOMPARE(S_ISFIFO(info.st_mode), kind == "pipe");
    QCOMPARE(S_ISDIR(info.st_mode), kind.endsWith("directory"));
    // The close tells it.
    PromptCloser closer;
    QVERIFY(!WindowFrame::saveGroup("About", { { "State", 2 } }));
    QCOMPARE(closer.texts,
             QStringList({ QStringLiteral("The settings could not be saved to %1!")
                               .arg(QDir::toNativeSeparators(config.iniPath())) }));
}

QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
