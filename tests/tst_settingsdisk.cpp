// config.ini on a disk that fails it: a write a full disk cuts, a read that
// fails at any point, and the new file beside config.ini that every write
// goes through. Each leaves the file whole or byte for byte as it was, and a
// write that was not done is told with its cause.
#include "console/appinit.h"
#include "console/resources.h"
#include "files/programpaths.h"
#include "files/settingsfile.h"
#include "frame/globals.h"
#include "frame/windowframe.h"
#include "support/faultychild.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"
#include "support/immutablefile.h"
#include "support/promptcloser.h"
#include "support/smalldisk.h"
#include "support/tempconfig.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTranslator>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A config.ini as QSettings writes it: a group of keys, each line 40 bytes,
// and the wall's title and size.
QByteArray operatorsFile(int keys)
{
    QByteArray bytes = "[Fill]\n";
    for (int key = 0; key < keys; ++key)
        bytes += "Key" + QByteArray::number(key).rightJustified(3, '0') + '='
            + QByteArray(32, char('a' + key % 26)) + '\n';
    return bytes + "\n[MainSetting]\nColumn=7\nRow=5\nUsername=My wall\n";
}

// What a close writes in these cases: the about window's group, and as many
// keys of a group of its own.
QList<WindowFrame::GroupWrite> closeGroups(int addedKeys)
{
    QList<WindowFrame::GroupWrite> groups { { "About", { { "State", 2 } }, nullptr } };
    WindowFrame::Values added;
    for (int key = 0; key < addedKeys; ++key)
        added.append({ QString("Added%1").arg(key, 3, 10, QLatin1Char('0')), QString(32, 'z') });
    if (addedKeys > 0)
        groups.append({ "Added", added, nullptr });
    return groups;
}

const QString LimitCause
    = QStringLiteral("the file is larger than the console's file-size limit (ulimit -f)");

QString unsavedText(const QString &path, const QString &cause)
{
    return QStringLiteral("The settings could not be saved to %1: %2. The file is as it was.")
        .arg(QDir::toNativeSeparators(path), cause);
}

QString unreadText(const QString &path, const QString &cause)
{
    return QStringLiteral("%1 could not be read (%2), so the console does not write it: the "
                          "settings were not saved, and the file is as it was. Make it a "
                          "readable file and start the console again.")
        .arg(QDir::toNativeSeparators(path), cause);
}

// The names in a folder, sorted.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestSettingsDisk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileSizeLimit_data();
    void fileSizeLimit();
    void fileSizeLimitChild();
    void fullDisk_data();
    void fullDisk();
    void fullDiskAtQSettingsLock_data();
    void fullDiskAtQSettingsLock();
    void nearlyFullDisk_data();
    void nearlyFullDisk();
    void failedRead_data();
    void failedRead();
    void failedReadChild();
    void newFileBeside_data();
    void newFileBeside();
    void killedBeforeSaveFileRenamed_data();
    void killedBeforeSaveFileRenamed();
    void killedBeforeSaveFileRenamedChild();
    void writesInARow();
    void partlySaved_data();
    void partlySaved();
    void partlySavedChild();
};

void TestSettingsDisk::initTestCase()
{
    initResources();
}

void TestSettingsDisk::fileSizeLimit_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("addedKeys");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("24 KB file, a 16 KiB limit") << 600 << 0 << 16384 << false;
    QTest::newRow("24 KB file, a 16 KiB limit, in Chinese") << 600 << 0 << 16384 << true;
    QTest::newRow("3 KB file, a 1 KiB limit") << 75 << 0 << 1024 << false;
    QTest::newRow("3 KB file the close makes 27 KB, a 16 KiB limit") << 75 << 600 << 16384 << false;
}

// A process's file-size limit stops a write as a full disk does: QSettings
// renames the cut file over config.ini and reports no error. The close
// leaves config.ini as it was and tells the limit. In a copy of this program, as
// main() starts it, with the signal's default action: a write past the
// limit kills a program that does not set the signal aside.
void TestSettingsDisk::fileSizeLimit()
{
    QFETCH(int, keys);
    QFETCH(int, addedKeys);
    QFETCH(int, limit);
    QFETCH(bool, chinese);
    TempConfig config;
    const QByteArray original = operatorsFile(keys);
    writeFile(config.iniPath(), original);
    const FaultyChild child("fileSizeLimitChild",
                            { { "CONFIG_DIR", config.path() },
                              { "ADDED_KEYS", QString::number(addedKeys) },
                              { "LIMIT", QString::number(limit) },
                              { "CHINESE", chinese ? "1" : "" } });
    QVERIFY2(child.passed, child.output.constData());
    QCOMPARE(fileBytes(config.iniPath()), original);
    QCOMPARE(namesIn(config.path()), QStringList { "config.ini" });
}

void TestSettingsDisk::fileSizeLimitChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by fileSizeLimit");
    std::signal(SIGXFSZ, SIG_DFL);
    AppInit::prepareEnvironment();
    setConfigDirectory(qEnvironmentVariable("CONFIG_DIR"));
    const bool chinese = !qEnvironmentVariableIsEmpty("CHINESE");
    QTranslator translator;
    if (chinese) {
        QVERIFY(translator.load(":/translate/staticfile/qm/Translate_CN.qm"));
        QCoreApplication::installTranslator(&translator);
    }
    PromptCloser closer;
    bool saved = true;
    {
        FileSizeLimit limited { rlim_t(qEnvironmentVariableIntValue("LIMIT")),
                                FileSizeLimit::SignalAsItIs };
        QVERIFY(limited.isSet());
        saved = WindowFrame::saveGroups(closeGroups(qEnvironmentVariableIntValue("ADDED_KEYS")));
    }
    QVERIFY(!saved);
    if (chinese) {
        QCOMPARE(closer.titles, QStringList { QString::fromUtf8("提示") });
        QCOMPARE(closer.texts,
                 QStringList { QString::fromUtf8("设置无法保存到 %1：该文件大于控制台的文件大小限制"
                                                 "（ulimit -f）。文件保持原样。")
                                   .arg(QDir::toNativeSeparators(configFilePath())) });
    } else {
        QCOMPARE(closer.titles, QStringList { "Prompt" });
        QCOMPARE(closer.texts, QStringList { unsavedText(configFilePath(), LimitCause) });
    }
}

void TestSettingsDisk::fullDisk_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("freed");
    QTest::newRow("24 KB file, 20 KB free") << 600 << 20 * 1024;
    QTest::newRow("3 KB file, 4 KB free") << 75 << 4 * 1024;
    // No room for config.ini.lock itself.
    QTest::newRow("3 KB file, nothing free") << 75 << 0;
}

// The program folder on a small disk that is full but for a little: the
// same, as the disk itself refuses the bytes.
void TestSettingsDisk::fullDisk()
{
    QFETCH(int, keys);
    QFETCH(int, freed);
    TempConfig config;
    SmallDisk disk(config.path(), 128 * 1024);
    if (!disk.isMounted())
        QSKIP("no tmpfs can be mounted here (not root)");
    const QByteArray original = operatorsFile(keys);
    writeFile(config.iniPath(), original);
    QVERIFY(disk.fill(config.path() + "/filler", freed));
    PromptCloser closer;
    const bool saved = WindowFrame::saveGroups(closeGroups(0));
    QCOMPARE(fileBytes(config.iniPath()), original);
    QVERIFY(!saved);
    QCOMPARE(closer.texts, QStringList { unsavedText(config.iniPath(), "the disk is full") });
    QCOMPARE(namesIn(config.path()), QStringList({ "config.ini", "filler" }));
}

void TestSettingsDisk::fullDiskAtQSettingsLock_data()
{
    QTest::addColumn<bool>("changed");
    // Read back with the old text, the new file is not cut short: only
    // QSettings' word tells that it wrote nothing.
    QTest::newRow("a value changed") << true;
    // The old text is a part of the new keys, and reads back as a file cut
    // short.
    QTest::newRow("a group added") << false;
}

// A small disk with room for config.ini's lock and its new file, and none
// for QSettings' own lock of the new file (config.ini.writing.lock):
// QSettings writes nothing, and says only that it could not. The disk is
// asked, and the close says it is full.
void TestSettingsDisk::fullDiskAtQSettingsLock()
{
    QFETCH(bool, changed);
    TempConfig config;
    SmallDisk disk(config.path(), 64 * 1024);
    if (!disk.isMounted())
        QSKIP("no tmpfs can be mounted here (not root)");
    const QByteArray original = operatorsFile(2);
    writeFile(config.iniPath(), original);
    // A page for config.ini.lock and one for config.ini.writing.
    QVERIFY(disk.fill(config.path() + "/filler", 2 * ::sysconf(_SC_PAGESIZE)));
    PromptCloser closer;
    const bool saved = changed ? WindowFrame::saveGroup("MainSetting", { { "Column", 9 } })
                               : WindowFrame::saveGroups(closeGroups(0));
    QCOMPARE(fileBytes(config.iniPath()), original);
    QVERIFY(!saved);
    QCOMPARE(closer.texts, QStringList { unsavedText(config.iniPath(), "the disk is full") });
    QCOMPARE(namesIn(config.path()), QStringList({ "config.ini", "filler" }));
}

void TestSettingsDisk::nearlyFullDisk_data()
{
    QTest::addColumn<int>("pages");
    for (int pages = 0; pages <= 16; ++pages)
        QTest::addRow("24 KB file, %d pages free", pages) << pages;
}

// From no room to enough: at some of these the new file is cut at a page
// that ends a line, where it reads without error but without the keys
// after it. Each close either saves the file whole, with every key, or
// leaves it as it was and says the disk is full.
void TestSettingsDisk::nearlyFullDisk()
{
    QFETCH(int, pages);
    TempConfig config;
    SmallDisk disk(config.path(), 128 * 1024);
    if (!disk.isMounted())
        QSKIP("no tmpfs can be mounted here (not root)");
    const QByteArray original = operatorsFile(600);
    writeFile(config.iniPath(), original);
    QVERIFY(disk.fill(config.path() + "/filler", pages * ::sysconf(_SC_PAGESIZE)));
    PromptCloser closer;
    const bool saved = WindowFrame::saveGroups(closeGroups(0));
    if (!saved) {
        QCOMPARE(fileBytes(config.iniPath()), original);
        QCOMPARE(closer.texts, QStringList { unsavedText(config.iniPath(), "the disk is full") });
        return;
    }
    QCOMPARE(closer.texts, QStringList());
    const QByteArray bytes = fileBytes(config.iniPath());
    QVERIFY2(bytes.endsWith("Username=My wall\n"), bytes.right(80).constData());
    QSettings back(config.iniPath(), QSettings::IniFormat);
    QCOMPARE(back.allKeys().size(), 600 + 3 + 1);
    QCOMPARE(back.value("About/State").toInt(), 2);
}

void TestSettingsDisk::failedRead_data()
{
    QTest::addColumn<QString>("at");
    // The reads of one start and one close: the windows' read at start and
    // the write's own, each of them in blocks and one read that finds the
    // end, and QSettings' of the new file.
    for (int read = 1; read <= 8; ++read)
        QTest::addRow("read %d fails", read) << QString::number(read);
    QTest::newRow("every read from the 1st fails") << "1+";
    QTest::newRow("every read from the 3rd fails") << "3+";
    QTest::newRow("every read from the 5th fails") << "5+";
}

// A read of config.ini fails with EIO, at start or inside the write of a
// close: the close either writes every group whole, or leaves the file as
// it was and says why. Never the window's defaults over the operator's
// values, never a file with only the part that was read.
void TestSettingsDisk::failedRead()
{
    QFETCH(QString, at);
    TempConfig config;
    const QByteArray original = operatorsFile(100);
    writeFile(config.iniPath(), original);
    const QString outcome = config.path() + "/../outcome-" + QFileInfo(config.path()).fileName();
    const FaultyChild child("failedReadChild",
                            { { "VEXILO_FAULT_READ_PATH", config.iniPath() },
                              { "VEXILO_FAULT_READ_AT", at },
                              { "CONFIG_DIR", config.path() },
                              { "OUTCOME", outcome } });
    QVERIFY2(child.passed, child.output.constData());
    const QString told = QString::fromUtf8(fileBytes(outcome));
    QFile::remove(outcome);
    if (told == "saved") {
        QByteArray saved = original;
        saved.replace("Column=7", "Column=9");
        QCOMPARE(fileBytes(config.iniPath()), saved);
    } else {
        QCOMPARE(told, unreadText(config.iniPath(), "an I/O error"));
        QCOMPARE(fileBytes(config.iniPath()), original);
    }
}

void TestSettingsDisk::failedReadChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by failedRead with the fault library");
    setConfigDirectory(qEnvironmentVariable("CONFIG_DIR"));
    // As the main window reads its group and writes it back on close, with
    // its defaults where nothing was read.
    const WindowFrame::StoredGroup stored("MainSetting");
    PromptCloser closer;
    const bool saved = WindowFrame::saveGroup(
        "MainSetting",
        { { "Username", stored.readEntry("Username", "Tiled-wall software") },
          { "Row", stored.readEntry("Row", 2) },
          { "Column", 9 } });
    QCOMPARE(closer.texts.size(), saved ? 0 : 1);
    writeFile(qEnvironmentVariable("OUTCOME"), saved ? "saved" : closer.texts.first().toUtf8());
}

void TestSettingsDisk::newFileBeside_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("cause"); // empty: written; a name in the folder: in the way
    QTest::newRow("a new file and its lock left by a console that stopped") << "left"
                                                                            << "";
    QTest::newRow("a file of mode 0640") << "mode"
                                         << "";
    QTest::newRow("a link to a file in another folder") << "link"
                                                        << "";
    QTest::newRow("a link to nothing") << "dangling"
                                       << "";
    QTest::newRow("a folder no file can be created in") << "immutable folder"
                                                        << "permission denied";
    QTest::newRow("a config.ini that cannot be replaced") << "immutable file"
                                                          << "permission denied";
    // What stands at the new file's name, or at QSettings' lock of it, and
    // cannot be deleted.
    QTest::newRow("a directory at the new file's name") << "directory"
                                                        << "config.ini.writing";
    QTest::newRow("a directory at the new file's lock") << "directory at lock"
                                                        << "config.ini.writing.lock";
    // An immutable file cannot be deleted, even by root.
    QTest::newRow("an immutable file at the new file's name") << "immutable new file"
                                                              << "config.ini.writing";
}

// Every write goes through a new file beside the one written, which
// replaces it whole: what a console that stopped half-way left there is no
// obstacle, the file keeps its mode, a symbolic link stays one and its
// target is written, and a write that cannot be done leaves the file as it
// was, with nothing else beside it.
void TestSettingsDisk::newFileBeside()
{
    QFETCH(QString, setup);
    QFETCH(QString, cause);
    TempConfig config;
    const QByteArray original = operatorsFile(2);
    const QByteArray written = "[About]\nState=2\n\n" + original;
    QString target = config.iniPath();
    const QString other = config.path() + "/other";
    QStringList names { "config.ini" };
    std::unique_ptr<ImmutableFile> immutable;
    if (setup == "link" || setup == "dangling") {
        QVERIFY(QDir().mkdir(other));
        target = other + "/real.ini";
        QVERIFY(QFile::link("other/real.ini", config.iniPath()));
        names << "other";
    }
    if (setup != "dangling")
        writeFile(target, original);
    if (setup == "left") {
        writeFile(config.iniPath() + ".writing", "[Half\nwritten=");
        QVERIFY(::mkfifo(QFile::encodeName(config.iniPath() + ".writing.lock").constData(), 0600)
                == 0);
    } else if (setup == "mode") {
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
    } else if (setup.startsWith("directory")) {
        QVERIFY(QDir().mkdir(config.path() + "/" + cause));
        names << cause;
        names.sort();
    } else if (setup.startsWith("immutable new file")) {
        writeFile(config.path() + "/" + cause, "left");
        immutable = std::make_unique<ImmutableFile>(config.path() + "/" + cause);
        if (!immutable->isSet())
            QSKIP("the filesystem keeps no immutable flag here");
        names << cause;
        names.sort();
    } else if (setup.startsWith("immutable")) {
        immutable
            = std::make_unique<ImmutableFile>(setup == "immutable folder" ? config.path() : target);
        if (!immutable->isSet())
            QSKIP("the filesystem keeps no immutable flag here");
    }
    PromptCloser closer;
    const bool saved = WindowFrame::saveGroup("About", { { "State", 2 } });
    immutable.reset();
    QCOMPARE(namesIn(config.path()), names);
    if (!cause.isEmpty()) {
        QVERIFY(!saved);
        const QString told = setup.startsWith("directory") ? "error 21: Is a directory"
            : setup.startsWith("immutable new file")       ? "permission denied"
                                                           : cause;
        QCOMPARE(closer.texts, QStringList { unsavedText(config.iniPath(), told) });
        QCOMPARE(fileBytes(target), original);
        return;
    }
    QVERIFY(saved);
    QCOMPARE(closer.texts, QStringList());
    QCOMPARE(fileBytes(target), setup == "dangling" ? QByteArray("[About]\nState=2\n") : written);
    struct stat info;
    QVERIFY(::stat(QFile::encodeName(target).constData(), &info) == 0);
    const mode_t mode = setup == "mode" ? 0640 : setup == "dangling" ? 0600 : 0644;
    QCOMPARE(info.st_mode & 07777, mode);
    if (target != config.iniPath()) {
        QVERIFY(QFileInfo(config.iniPath()).isSymLink());
        QCOMPARE(namesIn(other), QStringList { "real.ini" });
    }
}

void TestSettingsDisk::killedBeforeSaveFileRenamed_data()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("config.ini in the folder") << false;
    QTest::newRow("config.ini a link to a file in another folder") << true;
}

// A console killed in the middle of a close, here between the link of
// QSettings' save file and its rename, leaves config.ini as it was, and the
// next close writes it whole. The save file stays under its temporary name,
// in no write's way.
void TestSettingsDisk::killedBeforeSaveFileRenamed()
{
    QFETCH(bool, link);
    TempConfig config;
    const QByteArray original = operatorsFile(2);
    QString target = config.iniPath();
    QStringList names { "config.ini" };
    if (link) {
        QVERIFY(QDir().mkdir(config.path() + "/other"));
        target = config.path() + "/other/real.ini";
        QVERIFY(QFile::link("other/real.ini", config.iniPath()));
        names << "other";
    }
    writeFile(target, original);
    const QString folder = QFileInfo(target).path();
    const QString writing = target + ".writing";
    const FaultyChild child(
        "killedBeforeSaveFileRenamedChild",
        { { "CONFIG_DIR", config.path() }, { "VEXILO_FAULT_KILL_RENAME", writing + "." } });
    QVERIFY(!child.passed);
    QCOMPARE(fileBytes(target), original);
    // What the kill left: the save file under its temporary name.
    const QString leftPrefix = QFileInfo(writing).fileName() + ".";
    QStringList left;
    for (const QString &name : namesIn(folder)) {
        if (name.startsWith(leftPrefix) && name.size() == leftPrefix.size() + 6)
            left << name;
    }
    QCOMPARE(left.size(), 1);

    PromptCloser closer;
    QVERIFY(WindowFrame::saveGroup("About", { { "State", 2 } }));
    QCOMPARE(closer.texts, QStringList());
    QCOMPARE(fileBytes(target), "[About]\nState=2\n\n" + original);
    if (!link)
        names << left;
    QCOMPARE(namesIn(config.path()), names);
    if (link)
        QCOMPARE(namesIn(folder), QStringList({ "real.ini" }) + left);
}

void TestSettingsDisk::killedBeforeSaveFileRenamedChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by killedBeforeSaveFileRenamed with the fault library");
    setConfigDirectory(qEnvironmentVariable("CONFIG_DIR"));
    WindowFrame::saveGroup("Killed", { { "State", 1 } });
    QFAIL("the write was not killed");
}

// QSettings keeps what it read of a file by its name while the size and
// time stay: writes in a row through the same new file's name, each of the
// same size within the same second, each hold their own values.
void TestSettingsDisk::writesInARow()
{
    TempConfig config;
    writeFile(config.iniPath(), operatorsFile(2));
    QStringList read;
    for (int state = 2; state <= 5; ++state) {
        QVERIFY(WindowFrame::writeGroup("About", { { "State", state } }));
        const auto settings = SettingsFile::read(config.iniPath());
        QVERIFY(settings);
        read << settings->value("About/State").toString();
        QCOMPARE(fileBytes(config.iniPath()),
                 "[About]\nState=" + QByteArray::number(state) + "\n\n" + operatorsFile(2));
    }
    QCOMPARE(read, QStringList({ "2", "3", "4", "5" }));
}

void TestSettingsDisk::partlySaved_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("the first write past a file-size limit") << "full" << false;
    QTest::newRow("the first write past a file-size limit, in Chinese") << "full" << true;
    QTest::newRow("the second write's read fails") << "read" << false;
    QTest::newRow("the second write's read fails, in Chinese") << "read" << true;
}

// A close whose writes were done in part: its one prompt names the cause
// and the groups saved and not saved, and says nothing of a file left as it
// was, which it is not. The copy starts as main() does, with the signal a
// write past a file-size limit raises at its default action.
void TestSettingsDisk::partlySaved()
{
    QFETCH(QString, fault);
    QFETCH(bool, chinese);
    TempConfig config;
    writeFile(config.iniPath(), operatorsFile(75));
    const FaultyChild child("partlySavedChild",
                            { { "VEXILO_FAULT_READ_PATH", fault == "read" ? config.iniPath() : "" },
                              { "VEXILO_FAULT_READ_AT", "3+" },
                              { "FAULT", fault },
                              { "CHINESE", chinese ? "1" : "" },
                              { "CONFIG_DIR", config.path() } });
    QVERIFY2(child.passed, child.output.constData());
    const QByteArray saved = fault == "read" ? "[A]\nX=1\n\n" : "[B]\nX=2\n\n";
    QCOMPARE(fileBytes(config.iniPath()), saved + operatorsFile(75));
}

void TestSettingsDisk::partlySavedChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by partlySaved with the fault library");
    std::signal(SIGXFSZ, SIG_DFL);
    AppInit::prepareEnvironment();
    setConfigDirectory(qEnvironmentVariable("CONFIG_DIR"));
    const bool full = qEnvironmentVariable("FAULT") == "full";
    const bool chinese = !qEnvironmentVariableIsEmpty("CHINESE");
    QTranslator translator;
    if (chinese) {
        QVERIFY(translator.load(":/translate/staticfile/qm/Translate_CN.qm"));
        QCoreApplication::installTranslator(&translator);
    }
    PromptCloser closer;
    {
        WindowFrame::UnsavedOnce once;
        {
            FileSizeLimit limited { rlim_t(full ? 1024 : RLIM_INFINITY),
                                    FileSizeLimit::SignalAsItIs };
            QVERIFY(limited.isSet());
            QCOMPARE(WindowFrame::saveGroup("A", { { "X", 1 } }), !full);
        }
        QCOMPARE(WindowFrame::saveGroup("B", { { "X", 2 } }), full);
        QVERIFY(closer.texts.isEmpty());
    }
    const QString ini
        = QDir::toNativeSeparators(qEnvironmentVariable("CONFIG_DIR") + "/config.ini");
    const char *english = full
        ? "The settings could not be saved to %1: the file is larger than the console's "
          "file-size limit (ulimit -f).\n\nNot saved: A.\nSaved: B."
        : "%1 could not be read (an I/O error), so the console writes it no more. Make it a "
          "readable file and start the console again.\n\nNot saved: B.\nSaved: A.";
    const char *translated = full
        ? "设置无法保存到 %1：该文件大于控制台的文件大小限制（ulimit "
          "-f）。\n\n未保存：A。\n已保存："
          "B。"
        : "无法读取 %1（输入/输出错误），因此控制台不再写入该文件。请使其成为可读取的文件，然后重新"
          "启动控制台。\n\n未保存：B。\n已保存：A。";
    const char *title = full ? (chinese ? "提示" : "Prompt") : (chinese ? "警告" : "Warning");
    QCOMPARE(closer.titles, QStringList { QString::fromUtf8(title) });
    QCOMPARE(closer.texts,
             QStringList { QString::fromUtf8(chinese ? translated : english).arg(ini) });
}

QTEST_MAIN(TestSettingsDisk)
#include "tst_settingsdisk.moc"
