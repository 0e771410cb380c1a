// Program folders whose config.ini is a symbolic link to one file, each
// with a console of its own closing at the same moment: every group of the
// file is kept, whichever folder each console reaches it through.
#include "files/settingsfile.h"
#include "support/filebytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Another program's group of the shared file: the one lost when two
// consoles wrote one new file under two locks.
const int OtherKeys = 600;
// Writes of each console in one round.
const int Writes = 10;
// Rounds of one row: a round that keeps every group can still be luck.
const int Rounds = 5;

QByteArray sharedFile()
{
    QByteArray bytes = "[OtherProgram]\n";
    for (int key = 0; key < OtherKeys; ++key)
        bytes
            += "Key" + QByteArray::number(key) + "=value of key " + QByteArray::number(key) + "\n";
    return bytes;
}

// The groups of the file that are not whole: another program's, and the
// Console<n> group of each console with its last write.
QStringList missing(const QString &path, int consoles)
{
    QSettings read(path, QSettings::IniFormat);
    QStringList gone;
    for (int key = 0; key < OtherKeys; ++key) {
        if (read.value(QString("OtherProgram/Key%1").arg(key)).toString()
            != QString("value of key %1").arg(key)) {
            gone << "OtherProgram";
            break;
        }
    }
    for (int console = 1; console <= consoles; ++console) {
        if (read.value(QString("Console%1/Write").arg(console)).toInt() != Writes)
            gone << QString("Console%1").arg(console);
    }
    return gone;
}

// A console's process, ended when a case stops half-way.
struct Console : QProcess
{
    ~Console()
    {
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished();
        }
    }
};

} // namespace

class TestLinkedSettings : public QObject
{
    Q_OBJECT

private slots:
    void closesAtOnce_data();
    void closesAtOnce();
    void closeChild();
    void lockOfTheFileWritten();
    void fileALinkLeadsTo_data();
    void fileALinkLeadsTo();
    void linkMovedWhileTheLockIsAwaited();
};

void TestLinkedSettings::closesAtOnce_data()
{
    QTest::addColumn<bool>("realFileInAFolder");
    QTest::addColumn<int>("consoles");
    // Ten rounds of each, as two rows of Rounds that can run side by side.
    for (const char *half : { "rounds 1 to 5", "rounds 6 to 10" }) {
        QTest::addRow("two links to a file elsewhere, %s", half) << false << 2;
        QTest::addRow("a link and the folder of the file, %s", half) << true << 2;
        QTest::addRow("three links to a file elsewhere, %s", half) << false << 3;
    }
}

void TestLinkedSettings::closesAtOnce()
{
    QFETCH(bool, realFileInAFolder);
    QFETCH(int, consoles);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString shared = realFileInAFolder ? dir.filePath("folder1/config.ini")
                                             : dir.filePath("shared/settings.ini");
    QVERIFY(QDir().mkpath(QFileInfo(shared).path()));
    QStringList paths;
    for (int console = 1; console <= consoles; ++console) {
        const QString folder = dir.filePath(QString("folder%1").arg(console));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/config.ini";
        if (path != shared)
            QVERIFY(QFile::link(shared, path));
        paths << path;
    }
    for (int round = 0; round < Rounds; ++round) {
        writeFile(shared, sharedFile());
        std::vector<std::unique_ptr<Console>> children;
        for (int console = 1; console <= consoles; ++console) {
            auto child = std::make_unique<Console>();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("LINKED_CONFIG", paths.at(console - 1));
            environment.insert("LINKED_GROUP", QString("Console%1").arg(console));
            child->setProcessEnvironment(environment);
            child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child->start(QCoreApplication::applicationFilePath(), { "closeChild" });
            QByteArray said;
            while (!said.contains("ready\n") && child->waitForReadyRead(30000))
                said += child->readAllStandardOutput();
            QVERIFY2(said.contains("ready\n"), said.constData());
            children.push_back(std::move(child));
        }
        // All at once: QProcess sends only while it is waited on.
        for (auto &child : children) {
            child->write("go\n");
            QVERIFY(child->waitForBytesWritten(30000));
        }
        for (auto &child : children) {
            QVERIFY(child->waitForFinished(120000));
            const QByteArray said = child->readAllStandardOutput();
            QVERIFY2(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0,
                     said.constData());
        }
        QVERIFY(!QFileInfo(paths.last()).isSymLink() || QFileInfo(shared).isFile());
        for (const QString &path : paths)
            QVERIFY(path == shared || QFileInfo(path).isSymLink());
        QCOMPARE(missing(shared, consoles), QStringList());
    }
}

// One console: waits for "go", then writes its group Writes times, as a
// close writes for each window it closes; each write must be done.
void TestLinkedSettings::closeChild()
{
    if (!qEnvironmentVariableIsSet("LINKED_CONFIG"))
        QSKIP("run by closesAtOnce");
    const QString path = qEnvironmentVariable("LINKED_CONFIG");
    const QString group = qEnvironmentVariable("LINKED_GROUP");
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    char line[8];
    QVERIFY(std::fgets(line, sizeof line, stdin));
    for (int write = 1; write <= Writes; ++write) {
        const bool written = SettingsFile::write(
            path, [&](QSettings &settings) { settings.setValue(group + "/Write", write); });
        QVERIFY2(written, qPrintable(SettingsFile::failure(path)));
    }
}

// The lock beside the file written is judged as config.ini.lock is: a
// directory there is no lock file, told by its name, and nothing is written.
void TestLinkedSettings::lockOfTheFileWritten()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString shared = dir.filePath("shared.ini");
    const QString path = dir.filePath("config.ini");
    writeFile(shared, sharedFile());
    QVERIFY(QFile::link(shared, path));
    QVERIFY(QDir().mkdir(shared + ".lock"));
    QVERIFY(!SettingsFile::write(path, [](QSettings &settings) { settings.setValue("A/B", 1); }));
    QCOMPARE(SettingsFile::failure(path),
             QString("The settings could not be saved to %1: %2 is no lock file. If no other "
                     "console runs, delete %2, and the console saves its settings again.")
                 .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(shared + ".lock")));
    QCOMPARE(fileBytes(shared), sharedFile());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({ "config.ini", "shared.ini", "shared.ini.lock" }));
}

void TestLinkedSettings::fileALinkLeadsTo_data()
{
    // Each link as "name>target", made in order; names are in the case's
    // folder, and a target starting with '/' is taken from there too.
    QTest::addColumn<QStringList>("links");
    // The file the kernel reaches through config.ini, and one a reading of
    // the links by their letters would reach instead.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("otherFile");
    QTest::newRow("a relative link in the same folder")
        << QStringList({ "folder/config.ini>settings.ini" }) << "folder/settings.ini" << QString();
    QTest::newRow("a chain of relative links") << QStringList(
        { "hop/config.ini>../shared/settings.ini", "folder/config.ini>../hop/config.ini" })
                                               << "shared/settings.ini" << QString();
    QTest::newRow("a relative link up, in a folder reached through a link")
        << QStringList({ "real/app/config.ini>../shared/settings.ini", "alias>real/app",
                         "folder/config.ini>/alias/config.ini" })
        << "real/shared/settings.ini"
        << "shared/settings.ini";
}

// A write through links reaches the file the kernel reaches: a target's
// ".." is taken from the folder the link is in, also where that folder is
// reached through a link, and not by the letters of its name.
void TestLinkedSettings::fileALinkLeadsTo()
{
    QFETCH(QStringList, links);
    QFETCH(QString, file);
    QFETCH(QString, otherFile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *folder : { "folder", "hop", "shared", "real/app", "real/shared" })
        QVERIFY(QDir().mkpath(dir.filePath(folder)));
    for (const QString &link : links) {
        const QStringList names = link.split('>');
        const QString target = names.at(1).startsWith('/') ? dir.path() + names.at(1) : names.at(1);
        QVERIFY(QFile::link(target, dir.filePath(names.at(0))));
    }
    const QByteArray otherBytes("[Unrelated]\nKey=1\n");
    writeFile(dir.filePath(file), sharedFile());
    if (!otherFile.isEmpty())
        writeFile(dir.filePath(otherFile), otherBytes);
    const QString path = dir.filePath("folder/config.ini");
    QVERIFY2(SettingsFile::write(
                 path, [](QSettings &settings) { settings.setValue("Console1/Write", Writes); }),
             qPrintable(SettingsFile::failure(path)));
    QCOMPARE(missing(dir.filePath(file), 1), QStringList());
    if (!otherFile.isEmpty())
        QCOMPARE(fileBytes(dir.filePath(otherFile)), otherBytes);
}

// config.ini is linked to another file while its write waits for the lock
// of the file it led to: the settings go to the file it leads to now, and
// the file it led to keeps what it held.
void TestLinkedSettings::linkMovedWhileTheLockIsAwaited()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString before = dir.filePath("before.ini");
    const QString after = dir.filePath("after.ini");
    const QByteArray afterBytes("[AfterFile]\nKey=1\n");
    writeFile(before, sharedFile());
    writeFile(after, afterBytes);
    QVERIFY(QDir().mkdir(dir.filePath("folder")));
    const QString path = dir.filePath("folder/config.ini");
    QVERIFY(QFile::link(before, path));
    // Another console's write of before.ini.
    QLockFile other(before + ".lock");
    QVERIFY(other.tryLock(0));
    // config.ini.lock is created once the write knows the file it leads to.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(
        ::inotify_add_watch(watch, QFile::encodeName(dir.filePath("folder")).constData(), IN_CREATE)
        >= 0);
    bool written = false;
    // The writer says when it is done, so that a write that never takes the
    // lock ends the wait as well.
    const QString done = dir.filePath("folder/done");
    std::thread writer([&] {
        written = SettingsFile::write(
            path, [](QSettings &settings) { settings.setValue("Console1/Write", Writes); });
        writeFile(done, QByteArray());
    });
    bool lockSeen = false;
    bool doneSeen = false;
    while (!lockSeen && !doneSeen) {
        alignas(inotify_event) char events[4096];
        const ssize_t got = ::read(watch, events, sizeof events);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(events + at);
            const QByteArray name = event->len > 0 ? QByteArray(event->name) : QByteArray();
            lockSeen = lockSeen || name == "config.ini.lock";
            doneSeen = doneSeen || name == "done";
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    const QString moved = dir.filePath("folder/moved");
    const bool relinked = QFile::link(after, moved)
        && ::rename(QFile::encodeName(moved).constData(), QFile::encodeName(path).constData()) == 0;
    other.unlock();
    writer.join();
    QVERIFY(lockSeen && relinked);
    QVERIFY2(written, qPrintable(SettingsFile::failure(path)));
    QCOMPARE(fileBytes(before), sharedFile());
    QCOMPARE(fileBytes(after), "[AfterFile]\nKey=1\n\n[Console1]\nWrite=10\n");
}

QTEST_MAIN(TestLinkedSettings)
#include "tst_linkedsettings.moc"
