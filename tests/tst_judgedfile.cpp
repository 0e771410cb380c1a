// The one opening of a file someone else may have put anything at: what
// stands at the name is judged by what was opened, without waiting.
#include "files/judgedfile.h"
#include "support/filebytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

// Registering both enums as metatypes lets them serve as QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(JudgedFile::Links)
Q_DECLARE_METATYPE(JudgedFile::Kind)

class TestJudgedFile : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void readsWhatWasOpened();
};

// Each row names what is put at the path before the opening, the link rule the opening uses, and
// the kind it must be judged as. Under Refuse, a link is judged Link whether its target exists or
// not; under Follow, a link is judged by what it reaches.
void TestJudgedFile::kinds_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<JudgedFile::Links>("links");
    QTest::addColumn<JudgedFile::Kind>("kind");
    using Kind = JudgedFile::Kind;
    const auto follow = JudgedFile::Links::Follow;
    const auto refuse = JudgedFile::Links::Refuse;
    QTest::newRow("nothing") << "nothing" << follow << Kind::Missing;
    QTest::newRow("a plain file") << "plain" << refuse << Kind::Plain;
    QTest::newRow("a link to a plain file, followed") << "link" << follow << Kind::Plain;
    QTest::newRow("a link to a plain file, refused") << "link" << refuse << Kind::Link;
    QTest::newRow("a link to nowhere, followed") << "dangling" << follow << Kind::Dangling;
    QTest::newRow("a link to nowhere, refused") << "dangling" << refuse << Kind::Link;
    // A link whose target is its own name is expected to be Unreadable, not Dangling.
    QTest::newRow("a link to itself, followed") << "loop" << follow << Kind::Unreadable;
    QTest::newRow("a directory") << "directory" << refuse << Kind::Other;
    QTest::newRow("a pipe nobody writes to") << "pipe" << refuse << Kind::Other;
    // Opening either fails (ENXIO), and it is still no plain file.
    QTest::newRow("a socket") << "socket" << refuse << Kind::Other;
    QTest::newRow("a device without its driver") << "device" << refuse << Kind::Other;
}

// The path is always "file" in a fresh temporary folder, so each row starts from an empty folder,
// and "nothing" leaves the name absent.
void TestJudgedFile::kinds()
{
    QFETCH(QString, what);
    QFETCH(JudgedFile::Links, links);
    QFETCH(JudgedFile::Kind, kind);
    QTemporaryDir folder;
    const QString path = folder.filePath("file");
    const QByteArray name = QFile::encodeName(path);
    if (what == "plain") {
        writeFile(path, "x");
    } else if (what == "link") {
        writeFile(folder.filePath("target"), "x");
        // The relative target "target" is taken from the link's own folder, so it reaches the file
        // written just above.
        QVERIFY(::symlink("target", name.constData()) == 0);
    } else if (what == "dangling") {
        QVERIFY(::symlink("nowhere", name.constData()) == 0);
    } else if (what == "loop") {
        QVERIFY(::symlink("file", name.constData()) == 0);
    } else if (what == "directory") {
        QVERIFY(QDir().mkdir(path));
    } else if (what == "pipe") {
        QVERIFY(::mkfifo(name.constData(), 0600) == 0);
    } else if (what == "socket") {
        // Binding leaves a socket node at the path, and closing the descriptor does not remove it,
        // so the node is still there when the file is judged.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        struct sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // sun_path is a fixed array that must also hold the terminating zero, hence strictly less
        // than its size.
        QVERIFY(size_t(name.size()) < sizeof(address.sun_path));
        qstrcpy(address.sun_path, name.constData());
        QVERIFY(::bind(fd, reinterpret_cast<struct sockaddr *>(&address), sizeof(address)) == 0);
        ::close(fd);
    } else if (what == "device") {
        // A character device of a major number no driver takes.
        if (::mknod(name.constData(), S_IFCHR | 0600, makedev(240, 77)) != 0)
            QSKIP("a device node cannot be made here");
    }
    const JudgedFile file(path, links);
    QCOMPARE(file.kind(), kind);
    // Only a Plain file may keep an open descriptor; every other kind must leave descriptor()
    // negative.
    QCOMPARE(file.descriptor() >= 0, kind == JudgedFile::Kind::Plain);
}

// What was opened is read, whatever is put at the name meanwhile.
void TestJudgedFile::readsWhatWasOpened()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("file");
    writeFile(path, "first");
    // The file is opened first; then its name is removed and a new file with other contents is
    // renamed over the same path.
    JudgedFile file(path, JudgedFile::Links::Refuse);
    writeFile(folder.filePath("next"), "second");
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(folder.filePath("next"), path));
    QByteArray block;
    // Getting 5 bytes, the length of "first", shows the read goes through the descriptor taken at
    // opening, not through the name that now leads to "second".
    QCOMPARE(file.read(&block, 64), qint64(5));
    QCOMPARE(block, QByteArray("first"));
}

QTEST_MAIN(TestJudgedFile)
#include "tst_judgedfile.moc"
