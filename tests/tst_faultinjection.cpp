// The fault library itself: each fault hits what it names and nothing else,
// so that a test built on it fails for the fault it injects.
#include "tests/support/faultychild.h"
#include "tests/support/filebytes.h"
#include "tests/support/ptypair.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

// Each fault is tested by a pair of slots. The parent slot builds files in a temporary directory
// and starts a FaultyChild with the fault's environment. The matching Child slot skips when run
// directly; otherwise it makes the system calls and compares what they return. The _data slots
// feed rows to the parent.
class TestFaultInjection : public QObject
{
    Q_OBJECT

private slots:
    void readFailsAtItsCount();
    void readFailsAtItsCount_data();
    void readFailsAtItsCountChild();
    void lockFailsUnderItsPrefix_data();
    void lockFailsUnderItsPrefix();
    void lockFailsUnderItsPrefixChild();
    void syncFailsUnderItsPrefix();
    void syncFailsUnderItsPrefixChild();
    void killAtRenameUnderItsPrefix();
    void killAtRenameUnderItsPrefixChild();
    void memfdRefusedWithItsError_data();
    void memfdRefusedWithItsError();
    void memfdRefusedWithItsErrorChild();
    void readChangedUnderItsPrefix();
    void readChangedUnderItsPrefixChild();
    void polloutHiddenOnTerminals();
    void polloutHiddenOnTerminalsChild();
};

namespace {

// The outcome of each of four reads of path, one byte each, through a
// descriptor of its own: "ok" or "EIO".
QStringList fourReads(const QString &path)
{
    QStringList outcomes;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    for (int i = 0; i < 4; ++i) {
        char c;
        // The four reads share one descriptor, so they are the first to fourth read of this open.
        // errno is looked at only when the read did not return one byte, so a stale value left
        // after a success never counts.
        const ssize_t got = ::read(fd, &c, 1);
        outcomes << (got == 1           ? QStringLiteral("ok")
                         : errno == EIO ? QStringLiteral("EIO")
                                        : QStringLiteral("other"));
    }
    ::close(fd);
    return outcomes;
}

} // namespace

void TestFaultInjection::readFailsAtItsCount_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("expected");
    // The at value is a read count starting at 1. A plain number fails only that read, while a
    // trailing plus fails it and every later read, so 2+ gives ok EIO EIO EIO.
    QTest::newRow("the first") << "1"
                               << "EIO ok ok ok";
    QTest::newRow("the third") << "3"
                               << "ok ok EIO ok";
    QTest::newRow("the second on") << "2+"
                                   << "ok EIO EIO EIO";
}

void TestFaultInjection::readFailsAtItsCount()
{
    QFETCH(QString, at);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    writeFile(path, "abcdefgh");
    // other.ini holds the same bytes as config.ini, so any difference in outcome can only come
    // from its path.
    writeFile(dir.filePath("other.ini"), "abcdefgh");
    // Only the two VEXILO_FAULT_READ variables steer the fault; the child slot reads EXPECTED and
    // OTHER back for its own checks.
    const FaultyChild child("readFailsAtItsCountChild",
                            { { "VEXILO_FAULT_READ_PATH", path },
                              { "VEXILO_FAULT_READ_AT", at },
                              { "EXPECTED", expected },
                              { "OTHER", dir.filePath("other.ini") } });
    QVERIFY2(child.passed, child.output.constData());
}

void TestFaultInjection::readFailsAtItsCountChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by readFailsAtItsCount with the fault library");
    // Another file's reads neither fail nor count.
    QCOMPARE(fourReads(qEnvironmentVariable("OTHER")).join(' '), QString("ok ok ok ok"));
    QCOMPARE(fourReads(qEnvironmentVariable("VEXILO_FAULT_READ_PATH")).join(' '),
             qEnvironmentVariable("EXPECTED"));
}

void TestFaultInjection::lockFailsUnderItsPrefix_data()
{
    QTest::addColumn<QString>("error"); // VEXILO_FAULT_NOLOCK_ERRNO; empty: not set
    QTest::addColumn<QString>("expected");
    // An empty error leaves the choice to the library's default, which this row expects to be
    // ENOLCK.
    QTest::newRow("ENOLCK by default") << ""
                                       << "ENOLCK";
    QTest::newRow("ENOSYS when asked") << "ENOSYS"
                                       << "ENOSYS";
}

void TestFaultInjection::lockFailsUnderItsPrefix()
{
    QFETCH(QString, error);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    writeFile(dir.filePath("database.db"), "");
    writeFile(dir.filePath("other.db"), "");
    // Only database.db lies under the prefix. other.db sits in the same directory, so the child
    // can show that the fault stops at the prefix.
    const FaultyChild child("lockFailsUnderItsPrefixChild",
                            { { "VEXILO_FAULT_NOLOCK_PATH", dir.filePath("database.db") },
                              { "VEXILO_FAULT_NOLOCK_ERRNO", error },
                              { "EXPECTED", expected },
                              { "DIR", dir.path() } });
    QVERIFY2(child.passed, child.output.constData());
}

void TestFaultInjection::lockFailsUnderItsPrefixChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by lockFailsUnderItsPrefix with the fault library");
    const QString dir = qEnvironmentVariable("DIR");
    const auto lock = [](const QString &path) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        // The value-initialised struct leaves l_start and l_len at zero, which with SEEK_SET asks
        // for a write lock on the whole file. F_SETLK does not wait, so a held lock shows as an
        // error rather than a hang.
        struct flock range = {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        const int result = ::fcntl(fd, F_SETLK, &range);
        // errno is saved at once, since the F_GETFD call and close below may overwrite it.
        const int error = errno;
        // Other commands pass through.
        const int flags = ::fcntl(fd, F_GETFD);
        ::close(fd);
        // Any other errno is shown as its number, with getfd appended when F_GETFD failed as well,
        // so a fault that reaches other fcntl commands shows in the mismatch.
        return result == 0    ? QStringLiteral("locked")
            : error == ENOLCK ? QStringLiteral("ENOLCK")
            : error == ENOSYS ? QStringLiteral("ENOSYS")
                              : QString::number(error) + (flags < 0 ? " getfd" : "");
    };
    QCOMPARE(lock(dir + "/other.db"), QString("locked"));
    QCOMPARE(lock(dir + "/database.db"), qEnvironmentVariable("EXPECTED"));
}

void TestFaultInjection::syncFailsUnderItsPrefix()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("database.db"), "");
    writeFile(dir.filePath("other.db"), "");
    // Only database.db is named; other.db, in the same directory, must sync normally.
    const FaultyChild child(
        "syncFailsUnderItsPrefixChild",
        { { "VEXILO_FAULT_SYNC_PATH", dir.filePath("database.db") }, { "DIR", dir.path() } });
    QVERIFY2(child.passed, child.output.constData());
}

void TestFaultInjection::syncFailsUnderItsPrefixChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by syncFailsUnderItsPrefix with the fault library");
    const QString dir = qEnvironmentVariable("DIR");
    // "fsync fdatasync", each "ok" or its error.
    const auto syncs = [](const QString &path) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        QStringList outcomes;
        // Both calls run on the same descriptor in this order, so the fsync outcome comes first;
        // errno is read only after a failure.
        for (int (*call)(int) : { ::fsync, ::fdatasync }) {
            const int result = call(fd);
            outcomes << (result == 0        ? QStringLiteral("ok")
                             : errno == EIO ? QStringLiteral("EIO")
                                            : QString::number(errno));
        }
        ::close(fd);
        return outcomes.join(' ');
    };
    QCOMPARE(syncs(dir + "/other.db"), QString("ok ok"));
    QCOMPARE(syncs(dir + "/database.db"), QString("EIO EIO"));
}

// A rename of another name goes through; the first of the prefix kills the
// process before it is done.
void TestFaultInjection::killAtRenameUnderItsPrefix()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("other"), "x");
    writeFile(dir.filePath("save.ABCDEF"), "y");
    const FaultyChild child(
        "killAtRenameUnderItsPrefixChild",
        { { "DIR", dir.path() }, { "VEXILO_FAULT_KILL_RENAME", dir.filePath("save.") } });
    // The child must fail without reaching its QFAIL: the kill ends it during the rename, before
    // that text can be printed.
    QVERIFY2(!child.passed && !child.output.contains("not killed"), child.output.constData());
    QVERIFY(QFileInfo::exists(dir.filePath("other.renamed")));
    // save.ABCDEF still existing and save missing show that the kill came before the rename took
    // effect, while other.renamed shows that the earlier rename did.
    QVERIFY(QFileInfo::exists(dir.filePath("save.ABCDEF")));
    QVERIFY(!QFileInfo::exists(dir.filePath("save")));
}

void TestFaultInjection::killAtRenameUnderItsPrefixChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by killAtRenameUnderItsPrefix with the fault library");
    const QByteArray dir = QFile::encodeName(qEnvironmentVariable("DIR"));
    QCOMPARE(::rename(dir + "/other", dir + "/other.renamed"), 0);
    ::rename(dir + "/save.ABCDEF", dir + "/save");
    // Reached only if the second rename returned.
    QFAIL("not killed");
}

void TestFaultInjection::memfdRefusedWithItsError_data()
{
    QTest::addColumn<QString>("refusal");
    // refusal is the name handed to the library; error is the errno number the child must see.
    QTest::addColumn<int>("error");
    QTest::newRow("ENOSYS") << "ENOSYS" << ENOSYS;
    QTest::newRow("EPERM") << "EPERM" << EPERM;
    QTest::newRow("EMFILE") << "EMFILE" << EMFILE;
}

void TestFaultInjection::memfdRefusedWithItsError()
{
    QFETCH(QString, refusal);
    QFETCH(int, error);
    // Without the fault, the call is made.
    const int fd = ::memfd_create("test", MFD_CLOEXEC);
    QVERIFY(fd >= 0);
    ::close(fd);
    const FaultyChild child(
        "memfdRefusedWithItsErrorChild",
        { { "VEXILO_FAULT_MEMFD_ERRNO", refusal }, { "ERROR", QString::number(error) } });
    QVERIFY2(child.passed, child.output.constData());
}

void TestFaultInjection::memfdRefusedWithItsErrorChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by memfdRefusedWithItsError with the fault library");
    const int fd = ::memfd_create("test", MFD_CLOEXEC);
    // errno is saved before QCOMPARE runs any code that could change it.
    const int error = errno;
    QCOMPARE(fd, -1);
    QCOMPARE(error, qEnvironmentVariableIntValue("ERROR"));
}

void TestFaultInjection::readChangedUnderItsPrefix()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("config.ini.writing"), "[A]\nState=2\nState=2\n");
    // config.ini lacks the trailing dot of the prefix config.ini., so only config.ini.writing is
    // altered.
    writeFile(dir.filePath("config.ini"), "[A]\nState=2\n");
    // Every occurrence of FROM is replaced by TO in what is read. The two State=2 lines of
    // config.ini.writing each become S=, so the file reads as [A] followed by S=S=.
    const FaultyChild child("readChangedUnderItsPrefixChild",
                            { { "VEXILO_FAULT_CHANGE_PATH", dir.filePath("config.ini.") },
                              { "VEXILO_FAULT_CHANGE_FROM", "State=2\n" },
                              { "VEXILO_FAULT_CHANGE_TO", "S=" },
                              { "DIR", dir.path() } });
    QVERIFY2(child.passed, child.output.constData());
}

void TestFaultInjection::readChangedUnderItsPrefixChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by readChangedUnderItsPrefix with the fault library");
    const QString dir = qEnvironmentVariable("DIR");
    // Read under the fault, config.ini still gives its own bytes, showing the change is limited to
    // the prefix.
    QCOMPARE(fileBytes(dir + "/config.ini"), QByteArray("[A]\nState=2\n"));
    QCOMPARE(fileBytes(dir + "/config.ini.writing"), QByteArray("[A]\nS=S="));
}

void TestFaultInjection::polloutHiddenOnTerminals()
{
    // The only fault set is the hiding of POLLOUT, so the pipe in the child polls as usual.
    const FaultyChild child("polloutHiddenOnTerminalsChild",
                            { { "VEXILO_FAULT_HIDE_POLLOUT", "1" } });
    QVERIFY2(child.passed, child.output.constData());
}

void TestFaultInjection::polloutHiddenOnTerminalsChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by polloutHiddenOnTerminals with the fault library");
    PtyPair pty;
    QVERIFY(pty.start());
    // O_NOCTTY keeps the open from making the pty the process's controlling terminal, and
    // O_NONBLOCK keeps the final write from blocking.
    const int terminal = ::open(QFile::encodeName(pty.nearEnd()).constData(),
                                O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(terminal >= 0);
    int pipeEnds[2];
    QVERIFY(::pipe(pipeEnds) == 0);
    // The pipe's write end is polled in the same call, as a descriptor that is not a terminal.
    struct pollfd fds[2] = { { terminal, POLLOUT, 0 }, { pipeEnds[1], POLLOUT, 0 } };
    // The pipe is writable, the terminal never is; the call does not spin.
    QCOMPARE(::poll(fds, 2, 50), 1);
    QCOMPARE(fds[0].revents & POLLOUT, 0);
    QVERIFY(fds[1].revents & POLLOUT);
    QCOMPARE(fds[0].events, short(POLLOUT)); // what was asked is given back
    struct timespec wait = { 0, 50 * 1000 * 1000 };
    // Polled alone through ppoll, the terminal must time out after 50 ms with nothing ready, so
    // ppoll hides POLLOUT as well and the wait is a real wait.
    QCOMPARE(::ppoll(fds, 1, &wait, nullptr), 0);
    // A write still goes through.
    QCOMPARE(::write(terminal, "C6", 2), ssize_t(2));
    ::close(terminal);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

QTEST_MAIN(TestFaultInjection)
#include "tst_faultinjection.moc"
