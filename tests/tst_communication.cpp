// The link object on real transports: a socat pty pair and a loopback TCP
// server. Bytes are checked as they arrive at the far end.
#include "link/communication.h"
#include "link/linkstate.h"
#include "link/powerframe.h"
#include "support/faultychild.h"
#include "support/handedreport.h"
#include "support/loopbackserver.h"
#include "support/ptypair.h"
#include "support/stallingpeer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSemaphore>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <memory>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Report
{
    QString text;
    bool written;
    bool matrix;
    bool operator==(const Report &o) const
    {
        return text == o.text && written == o.written && matrix == o.matrix;
    }
};

QList<Report> reports(const QSignalSpy &spy)
{
    QList<Report> list;
    for (const QList<QVariant> &args : spy)
        list.append({ args.at(0).toString(), wholeIn(args.at(1)), args.at(2).toBool() });
    return list;
}

char *toString(const Report &r)
{
    return QTest::toString(QStringLiteral("(%1, %2, %3)").arg(r.text).arg(r.written).arg(r.matrix));
}

QString stty(const QString &device)
{
    QProcess p;
    p.start(QStringLiteral("stty"), { QStringLiteral("-F"), device, QStringLiteral("-a") });
    p.waitForFinished(3000);
    return QString::fromLatin1(p.readAllStandardOutput());
}

// Resident memory of this process, in KiB.
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Whether the thread tid of this process sleeps now (in poll(), a wait),
// as the kernel tells in /proc.
bool asleep(pid_t tid)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The state follows the command name in parentheses, which may itself
    // hold one.
    const int name = line.lastIndexOf(')');
    return name >= 0 && line.mid(name + 2, 1) == "S";
}

void setFlags(bool open, bool wireless)
{
    isComOpen = open;
    isWirelessMode = wireless;
}

// A device that never reads, behind a pty or a TCP peer with a small
// receive window, and what has arrived at its far end once it reads again.
struct StalledDevice
{
    bool wireless = false;
    PtyPair pty;
    StallingPeer peer;

    bool open(Communication &link, bool overTcp, int window)
    {
        wireless = overTcp;
        if (wireless) {
            if (!peer.listen(window)
                || !link.connectWireless(QStringLiteral("127.0.0.1"), peer.port())
                || !peer.accept())
                return false;
        } else if (!pty.start() || !link.openSerialPort(LinkSettings(), pty.nearEnd())) {
            return false;
        }
        setFlags(true, wireless);
        return true;
    }
    // count bytes, then whatever else comes within ms.
    QByteArray read(qint64 count, int ms)
    {
        QByteArray bytes = wireless ? peer.read(count) : pty.read(int(count), 5000);
        bytes += wireless ? peer.readFor(ms) : pty.readFor(ms);
        return bytes;
    }
};

// 4 KB debug sends until one is refused: what the link reported taken, in
// order (one cut short goes out whole), empty if none was refused.
QByteArray sendUntilRefused(Communication &link, QSignalSpy &typed)
{
    QByteArray taken;
    for (int i = 0; i < 1000; ++i) {
        const QByteArray bytes(4096, char('A' + i % 26));
        link.sendDebugData(bytes);
        if (handedIn(typed.takeLast().at(0)) == Communication::Handed::None)
            return taken;
        taken += bytes;
    }
    return {};
}

// A long typed line, its bytes counting up, so that their order shows.
QByteArray countingLine()
{
    QByteArray line(64 * 1024, Qt::Uninitialized);
    for (int i = 0; i < line.size(); ++i)
        line[i] = char(i % 251);
    return line;
}

const QStringList threeFrames { "C6112220"
                                "02BB",
                                "C6112210"
                                "01BB",
                                "C611FF5A"
                                "03BB" };

} // namespace

Q_DECLARE_METATYPE(Communication::Device)

class TestCommunication : public QObject
{
    Q_OBJECT

private slots:
    void init() { selectedScreens = QStringList { "11", "22" }; }
    void cleanup() { setFlags(false, false); }

    void serialOpensAt9600_8N1();
    void serialOpenFailsOnMissingPort();
    void serialRefusedSettingIsNotOpen_data();
    void serialRefusedSettingIsNotOpen();
    void peerGoneBeforeTheBytesLeft();
    void serialBatchBytesAndPause();
    void matrixLinkWritesItsOwnPort();
    void tcpBatchBytesAndPause();
    void tcpConnectFailsWithinASecond();
    void closedLinkReportsAndStillPauses();
    void closedDuringPauseReportsRestUnwritten();
    void serialLossMidBatch();
    void tcpLossMidBatch();
    void nestedBatchKeepsItsTexts();
    void laterPowerFrameEndsPowerBatch_data();
    void laterPowerFrameEndsPowerBatch();
    void onlyTheProcessorReadsFrames_data();
    void onlyTheProcessorReadsFrames();
    void typedBytesReadAsTheDeviceReads_data();
    void typedBytesReadAsTheDeviceReads();
    void frameStartIsTheDevicesOwn_data();
    void frameStartIsTheDevicesOwn();
    void startsOfTheDevicesUsedLastAreKept();
    void debugData();
    void stalledDeviceGetsOnlyWhatWasReported_data();
    void stalledDeviceGetsOnlyWhatWasReported();
    void stalledModuleHoldsAtMostABound();
    void readingModuleGetsEveryCommand_data();
    void readingModuleGetsEveryCommand();
    void remoteCloseWritesToNoReusedDescriptor();
    void stalledLinkRefusesAtOnce_data();
    void stalledLinkRefusesAtOnce();
    void moduleHoldingTheBoundTakesACommand_data();
    void moduleHoldingTheBoundTakesACommand();
    void drainingModuleHoldsNoCommandUp_data();
    void drainingModuleHoldsNoCommandUp();
    void moduleResetDuringASend_data();
    void moduleResetDuringASend();
    void closeDeliversWhatWasReported_data();
    void closeDeliversWhatWasReported();
    void closeAfterEverythingArrivedDoesNotWait_data();
    void closeAfterEverythingArrivedDoesNotWait();
    void closeEndsWhileTheModuleSendsWithoutEnd();
    void closeEndsWhileTheModuleSendsWithoutEndChild();
    void handOverWait_data();
    void handOverWait();
    void stalledSerialPortIsTriedWithAWrite_data();
    void stalledSerialPortIsTriedWithAWrite();
    void terminalWithoutPolloutTakesCommands();
    void terminalWithoutPolloutTakesCommandsChild();
    void stalledSerialPortIsNotWaitedOn_data();
    void stalledSerialPortIsNotWaitedOn();
    void stalledSerialPortIsNotWaitedOnChild();
    void openingAnOpenPortKeepsItsRest();
    void powerRuleReadsTheCommandTable();
    void emptyBatchDoesNothing();
    void pauseServesEvents();
    void tcpPortText_data();
    void tcpPortText();
    void repliesAreDropped_data();
    void repliesAreDropped();
};

void TestCommunication::serialOpensAt9600_8N1()
{
    PtyPair pty;
    QVERIFY(pty.start());
    // Put the line in some other state first, so the open has to set it.
    QProcess::execute(QStringLiteral("stty"),
                      { "-F", pty.nearEnd(), "19200", "cs7", "parenb", "cstopb" });
    Communication link;
    QVERIFY(link.openSerialPort(LinkSettings(), pty.nearEnd()));
    const QString settings = stty(pty.nearEnd());
    QVERIFY2(settings.contains("speed 9600 baud"), qPrintable(settings));
    QVERIFY2(settings.contains(QRegularExpression("(^|\\s)cs8(\\s|$)")), qPrintable(settings));
    QVERIFY2(settings.contains("-parenb"), qPrintable(settings));
    QVERIFY2(settings.contains("-cstopb"), qPrintable(settings));
    QVERIFY2(settings.contains("-crtscts"), qPrintable(settings));
    QVERIFY2(settings.contains("-ixon"), qPrintable(settings));
    link.closeSerialPort();
    QVERIFY(!link.serialPort()->isOpen());
}

void TestCommunication::serialOpenFailsOnMissingPort()
{
    Communication link;
    QVERIFY(!link.openSerialPort(LinkSettings(), QStringLiteral("/nonexistent/ttyVexilo")));
    QVERIFY(!link.serialPort()->isOpen());
}

void TestCommunication::serialRefusedSettingIsNotOpen_data()
{
    QTest::addColumn<int>("baudRate");
    QTest::newRow("baud rate 0") << 0;
    QTest::newRow("negative baud rate") << -9600;
}

void TestCommunication::serialRefusedSettingIsNotOpen()
{
    QFETCH(int, baudRate);
    PtyPair pty;
    QVERIFY(pty.start());
    LinkSettings settings;
    settings.baudRate = baudRate;
    Communication link;
    QVERIFY(!link.openSerialPort(settings, pty.nearEnd()));
    QVERIFY(!link.serialPort()->isOpen());
    // Nothing is left holding the port.
    Communication other;
    QVERIFY(other.openSerialPort(LinkSettings(), pty.nearEnd()));
}

void TestCommunication::peerGoneBeforeTheBytesLeft()
{
    PtyPair pty;
    QVERIFY(pty.start());
    Communication link;
    QVERIFY(link.openSerialPort(LinkSettings(), pty.nearEnd()));
    setFlags(true, false);
    QSignalSpy spy(&link, &Communication::sendComData);
    QSignalSpy lost(&link, &Communication::linkLost);
    // The far end goes away before the port has had a chance to notice:
    // the frame is taken into the port's buffer but can never leave it.
    pty.kill();
    link.spliceComList = QStringList { threeFrames[0] };
    QCOMPARE(link.sendComList(Communication::hexListToBytes({ threeFrames[0] }), 0, false), 0);
    QCOMPARE(reports(spy), QList<Report>({ { threeFrames[0], false, false } }));
    QTRY_COMPARE(lost.size(), 1);
}

void TestCommunication::serialBatchBytesAndPause()
{
    PtyPair pty;
    QVERIFY(pty.start());
    Communication link;
    QVERIFY(link.openSerialPort(LinkSettings(), pty.nearEnd()));
    setFlags(true, false);
    QSignalSpy spy(&link, &Communication::sendComData);

    link.spliceComList = threeFrames;
    QElapsedTimer clock;
    clock.start();
    link.sendComList(Communication::hexListToBytes(threeFrames), 50, false);
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(pty.read(18),
             QByteArray::fromHex("C611222002BB"
                                 "C611221001BB"
                                 "C611FF5A03BB"));
    QCOMPARE(reports(spy),
             QList<Report>({ { threeFrames[0], true, false },
                             { threeFrames[1], true, false },
                             { threeFrames[2], true, false } }));
    QVERIFY2(elapsed >= 150, qPrintable(QString::number(elapsed)));
}

void TestCommunication::matrixLinkWritesItsOwnPort()
{
    PtyPair mainPty, matrixPty;
    QVERIFY(mainPty.start());
    QVERIFY(matrixPty.start());
    Communication mainLink, matrixLink;
    QVERIFY(mainLink.openSerialPort(LinkSettings(), mainPty.nearEnd()));
    QVERIFY(matrixLink.openSerialPort(LinkSettings(), matrixPty.nearEnd()));
    setFlags(true, false);
    QSignalSpy spy(&matrixLink, &Communication::sendComData);

    matrixLink.matrixComList = QStringList { "*1V2.", "*1V3." };
    matrixLink.sendComList(Communication::textListToBytes(matrixLink.matrixComList), 0, true);

    QCOMPARE(matrixPty.read(10), QByteArray("*1V2.*1V3."));
    QCOMPARE(mainPty.readFor(100), QByteArray());
    QCOMPARE(reports(spy), QList<Report>({ { "*1V2.", true, true }, { "*1V3.", true, true } }));
}

void TestCommunication::tcpBatchBytesAndPause()
{
    LoopbackServer server;
    QVERIFY(server.listen());
    Communication link;
    QVERIFY(link.connectWireless(QStringLiteral("127.0.0.1"), server.port()));
    setFlags(true, true);
    QSignalSpy spy(&link, &Communication::sendComData);

    link.spliceComList = threeFrames;
    QElapsedTimer clock;
    clock.start();
    link.sendComList(Communication::hexListToBytes(threeFrames), 200, false);
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(server.read(18),
             QByteArray::fromHex("C611222002BB"
                                 "C611221001BB"
                                 "C611FF5A03BB"));
    QCOMPARE(spy.size(), 3);
    QVERIFY(reports(spy).at(2).written);
    QVERIFY2(elapsed >= 600, qPrintable(QString::number(elapsed)));
    link.closeWireless();
}

void TestCommunication::tcpConnectFailsWithinASecond()
{
    // A port that was just free: nothing listens there.
    quint16 port;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    Communication link;
    QSignalSpy lost(&link, &Communication::linkLost);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!link.connectWireless(QStringLiteral("127.0.0.1"), port));
    QVERIFY(clock.elapsed() < 1500);
    QCOMPARE(lost.size(), 0);
}

void TestCommunication::closedLinkReportsAndStillPauses()
{
    Communication link;
    QSignalSpy spy(&link, &Communication::sendComData);
    link.spliceComList = threeFrames;
    QElapsedTimer clock;
    clock.start();
    link.sendComList(Communication::hexListToBytes(threeFrames), 50, false);
    QVERIFY2(clock.elapsed() >= 150, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(reports(spy),
             QList<Report>({ { threeFrames[0], false, false },
                             { threeFrames[1], false, false },
                             { threeFrames[2], false, false } }));
}

void TestCommunication::closedDuringPauseReportsRestUnwritten()
{
    PtyPair pty;
    QVERIFY(pty.start());
    Communication link;
    QVERIFY(link.openSerialPort(LinkSettings(), pty.nearEnd()));
    setFlags(true, false);
    QSignalSpy spy(&link, &Communication::sendComData);
    // The operator presses "Close" during the first pause.
    QTimer::singleShot(20, [&link] {
        link.closeSerialPort();
        setFlags(false, false);
    });
    link.spliceComList = threeFrames;
    link.sendComList(Communication::hexListToBytes(threeFrames), 60, false);
    QCOMPARE(reports(spy),
             QList<Report>({ { threeFrames[0], true, false },
                             { threeFrames[1], false, false },
                             { threeFrames[2], false, false } }));
}

void TestCommunication::serialLossMidBatch()
{
    PtyPair pty;
    QVERIFY(pty.start());
    Communication link;
    QVERIFY(link.openSerialPort(LinkSettings(), pty.nearEnd()));
    setFlags(true, false);
    QSignalSpy spy(&link, &Communication::sendComData);
    QSignalSpy lost(&link, &Communication::linkLost);
    connect(&link, &Communication::sendComData, this,
            [&pty](const QString &, Communication::Handed handed) {
                if (handed == Communication::Handed::Whole)
                    pty.kill(); // the cable is pulled right after the first frame
            });
    link.spliceComList = threeFrames;
    link.sendComList(Communication::hexListToBytes(threeFrames), 100, false);

    QCOMPARE(reports(spy),
             QList<Report>({ { threeFrames[0], true, false },
                             { threeFrames[1], false, false },
                             { threeFrames[2], false, false } }));
    QCOMPARE(lost.size(), 1);
    QVERIFY(!link.serialPort()->isOpen());
}

void TestCommunication::tcpLossMidBatch()
{
    LoopbackServer server;
    QVERIFY(server.listen());
    Communication link;
    QVERIFY(link.connectWireless(QStringLiteral("127.0.0.1"), server.port()));
    setFlags(true, true);
    QSignalSpy spy(&link, &Communication::sendComData);
    QSignalSpy lost(&link, &Communication::linkLost);
    QTRY_VERIFY_WITH_TIMEOUT(server.client(), 20000); // the server has taken the connection
    connect(&link, &Communication::sendComData, this,
            [&server](const QString &, Communication::Handed handed) {
                if (handed == Communication::Handed::Whole)
                    server.dropClient();
            });
    link.spliceComList = threeFrames;
    link.sendComList(Communication::hexListToBytes(threeFrames), 150, false);

    const QList<Report> got = reports(spy);
    QCOMPARE(got.size(), 3);
    QVERIFY(got.at(0).written);
    QVERIFY(!got.at(1).written);
    QVERIFY(!got.at(2).written);
    QCOMPARE(lost.size(), 1);
    // A later close by the console is not a second loss.
    link.closeWireless();
    QCOMPARE(lost.size(), 1);
}

void TestCommunication::nestedBatchKeepsItsTexts()
{
    Communication link;
    QSignalSpy spy(&link, &Communication::sendComData);
    selectedScreens = QStringList { "11", "12" };
    // A delayed power-on: one frame per screen, long pause after each.
    const QList<QByteArray> outer = link.getSpliceInstruction("10", "01", true, 0);
    bool nested = false;
    QTimer::singleShot(20, [&link, &nested] {
        // The operator presses another button during the first pause.
        nested = true;
        link.sendComList(link.getSpliceInstruction("20", "03", false, 0), 10, false);
    });
    link.sendComList(outer, 80, false);
    QVERIFY(nested);
    QCOMPARE(reports(spy),
             QList<Report>({ { "C6111110"
                               "01BB",
                               false, false },
                             { "C6111220"
                               "03BB",
                               false, false },
                             { "C6121210"
                               "01BB",
                               false, false } }));
}

void TestCommunication::laterPowerFrameEndsPowerBatch_data()
{
    QTest::addColumn<QString>("outerCommand"); // per screen, screens 11 and 12
    QTest::addColumn<QString>("later"); // the frame sent in the first pause
    QTest::addColumn<QString>("how"); // "splice", "matrix" or "debug"
    QTest::addColumn<QStringList>("texts"); // the splice reports, in order

    const QString on11 = "C6111110"
                         "01BB";
    const QString on12 = "C6121210"
                         "01BB";
    const QString off = "C6111110"
                        "00BB";
    const QString remotePower = "C611FFEB"
                                "0EBB";
    const QString signal = "C6111120"
                           "03BB";
    QTest::newRow("power frame") << "10" << off << "splice" << QStringList { on11, off };
    QTest::newRow("remote power key")
        << "10" << remotePower << "splice" << QStringList { on11, remotePower };
    QTest::newRow("power frame as debug bytes") << "10" << off << "debug" << QStringList { on11 };
    // A typed power frame counts wherever it stands among the bytes.
    QTest::newRow("debug power frame, a byte after") << "10" << off + "00"
                                                     << "debug" << QStringList { on11 };
    QTest::newRow("debug power frame, a byte before")
        << "10"
        << "00" + off << "debug" << QStringList { on11 };
    QTest::newRow("debug remote power key, three bytes before")
        << "10"
        << "C6BB00" + remotePower << "debug" << QStringList { on11 };
    QTest::newRow("debug bytes holding no whole power frame")
        << "10" << QString("C611111000") << "debug" << QStringList { on11, on12 };
    QTest::newRow("another command")
        << "10" << signal << "splice" << QStringList { on11, signal, on12 };
    // The device reads a matrix command sent on its link as any bytes.
    QTest::newRow("matrix command with a power frame's bytes")
        << "10" << off << "matrix" << QStringList { on11 };
    QTest::newRow("power frame in a batch without power frames") << "20" << off << "splice"
                                                                 << QStringList { "C6111120"
                                                                                  "01BB",
                                                                                  off,
                                                                                  "C6121220"
                                                                                  "01BB" };
}

// The operator's last power command is what the wall ends in, whichever
// window sent it.
void TestCommunication::laterPowerFrameEndsPowerBatch()
{
    QFETCH(QString, outerCommand);
    QFETCH(QString, later);
    QFETCH(QString, how);
    QFETCH(QStringList, texts);
    Communication link;
    QSignalSpy spy(&link, &Communication::sendComData);
    selectedScreens = QStringList { "11", "12" };
    const QList<QByteArray> outer = link.getSpliceInstruction(outerCommand, "01", true, 0);
    bool nested = false;
    QTimer::singleShot(20, [&] {
        nested = true;
        const QByteArray bytes = QByteArray::fromHex(later.toLatin1());
        if (how == "debug") {
            link.sendDebugData(bytes);
        } else if (how == "matrix") {
            link.sendMatrixComList({ bytes }, { later }, 10);
        } else {
            link.spliceComList = QStringList { later };
            link.sendComList({ bytes }, 10, false);
        }
    });
    link.sendComList(outer, 80, false);
    QVERIFY(nested);
    QStringList got;
    for (const Report &report : reports(spy)) {
        if (!report.matrix)
            got << report.text;
    }
    QCOMPARE(got, texts);
}

void TestCommunication::onlyTheProcessorReadsFrames_data()
{
    QTest::addColumn<Communication::Device>("device");
    QTest::addColumn<int>("sent"); // of the outer batch's two commands
    QTest::newRow("splicing processor: the later power frame ends the batch")
        << Communication::Device::SplicingProcessor << 1;
    QTest::newRow("matrix switcher: its commands are no frames")
        << Communication::Device::MatrixSwitcher << 2;
}

// Matrix batches whose bytes hold power frames, one sent in the other's
// pause: the splicing processor reads them as power commands, a matrix
// switcher does not.
void TestCommunication::onlyTheProcessorReadsFrames()
{
    QFETCH(Communication::Device, device);
    QFETCH(int, sent);
    Communication link(device);
    QSignalSpy spy(&link, &Communication::sendComData);
    const QString power = "31C611FF1000BB2E";
    QObject scope;
    QTimer::singleShot(20, &scope, [&] {
        link.sendMatrixComList({ QByteArray::fromHex(power.toLatin1()) }, { "later" }, 0);
    });
    link.sendMatrixComList(Communication::hexListToBytes({ power, power }), { "first", "second" },
                           80);
    QStringList texts;
    for (const Report &report : reports(spy))
        texts << report.text;
    QCOMPARE(texts, (QStringList { "first", "later", "second" }.mid(0, sent + 1)));
}

void TestCommunication::typedBytesReadAsTheDeviceReads_data()
{
    // Steps in order: "t:" typed bytes, "f:" a frame and "m:" a matrix
    // command, each sent as a batch of its own, "reopen" the port closed
    // and opened again, "lose" the cable pulled and the port opened on
    // another, "drop" the module gone and connected to again at the same
    // address and port, "on:" a power-on to the screens named, 100 ms
    // apart; the steps after it come in its first pause. A first step
    // "wireless" puts the link on the module instead of a pty.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("sent"); // how many of the power-on's frames go out

    QTest::newRow("power-off typed in two sends")
        << QStringList { "on:11 12", "t:C611FF", "t:1000BB" } << 1;
    QTest::newRow("power-off typed in two sends, split after four bytes")
        << QStringList { "on:11 12", "t:C611FF10", "t:00BB" } << 1;
    QTest::newRow("remote power key typed in three sends")
        << QStringList { "on:11 12", "t:00C6", "t:11FFEB", "t:0EBB" } << 1;
    QTest::newRow("a frame written between the halves") << QStringList { "on:11 12", "t:C611FF",
                                                                         "f:C6111120"
                                                                         "03BB",
                                                                         "t:1000BB" }
                                                        << 2;
    // The frame finishes the typed start: the device reads C6 11 FF 10 C6 BB.
    QTest::newRow("a frame written after a power frame's start finishes it")
        << QStringList { "on:11 12", "t:C611FF10", "f:C6BBBB2003BB" } << 1;
    // The rest typed later is the next frame's start: the power frame was
    // the one the batch finished.
    QTest::newRow("a frame written between a power frame's start and its typed rest")
        << QStringList { "on:11 12", "t:C611FF10", "f:C6BBBB2003BB", "t:00BB" } << 1;
    // The power-on's own frames finish the start: that power frame is the
    // power-on's, which goes on.
    QTest::newRow("a power frame's start typed before, finished by the power-on's first frame")
        << QStringList { "t:C611FF10", "on:BB 12" } << 2;
    QTest::newRow("a power frame's start typed in a pause, finished by the power-on's next frame")
        << QStringList { "on:11 BB 12", "t:C611FF10" } << 3;
    // The device reads the power-on's first frame as C6 11 FF C6 BB BB, no
    // power frame: the power-on still holds the wall from its start, and a
    // Standby in its first pause ends it.
    QTest::newRow("a start typed before, the first frame joined into no power frame, then Standby")
        << QStringList { "t:C611FF", "on:BB 12 13",
                         "f:C6111110"
                         "00BB" }
        << 1;
    QTest::newRow("a start typed before, the first frame joined into no power frame, Standby typed")
        << QStringList { "t:C611FF", "on:BB 12 13",
                         "t:C6111110"
                         "00BB" }
        << 1;
    // The matrix command leaves C6 00 00 waiting.
    QTest::newRow("a matrix command ending in a start, the first frame joined, then Standby")
        << QStringList { "m:BBC60000", "on:BB 12 13",
                         "f:C6111110"
                         "00BB" }
        << 1;
    // The device keeps what it was sent across the link's closing and loss;
    // a link opened on another port reaches another device, which read no
    // start.
    QTest::newRow("the link opened again between the halves")
        << QStringList { "on:11 12", "t:C611FF", "reopen", "t:1000BB" } << 1;
    QTest::newRow("the link lost and opened on another port between the halves")
        << QStringList { "on:11 12", "t:C611FF", "lose", "t:1000BB" } << 2;
    QTest::newRow("the link lost and opened again on the same device between the halves")
        << QStringList { "wireless", "on:11 12", "t:C611FF", "drop", "t:1000BB" } << 1;
    // The device reads C6 C6 6E 10 10 BB: start C6, end 6E, power-on 10.
    QTest::newRow("a start typed before a close, finished by bytes typed after it")
        << QStringList { "on:11 12", "t:1111BB15C6", "reopen", "t:C66E1010BB10C6" } << 1;
    // A matrix command sent on the processor's link is read as any bytes.
    QTest::newRow("a typed start finished by a matrix command")
        << QStringList { "on:11 12", "t:C611FF10", "m:00BB3156312E" } << 1;
    QTest::newRow("a matrix command leaving a start that typed bytes finish")
        << QStringList { "on:11 12", "m:3156C611FF", "t:1000BB" } << 1;
    QTest::newRow("a matrix command holding a power frame")
        << QStringList { "on:11 12", "m:31C611FF1000BB2E" } << 1;
    QTest::newRow("a matrix command holding no frame")
        << QStringList { "on:11 12", "m:2A3156322E" } << 2;
    QTest::newRow("power bytes across two signal frames")
        << QStringList { "on:11 12", "t:C611FF20C6BBC61022BB00BB" } << 2;
    QTest::newRow("power bytes across a signal frame and stray bytes")
        << QStringList { "on:11 12", "t:C611FF20C6BB111000BB" } << 2;
}

// Typed bytes count as a power command when the device would read a power
// frame in them: frame by frame, and across sends on the same link. A power
// frame that a batch's own bytes finish is that batch's.
void TestCommunication::typedBytesReadAsTheDeviceReads()
{
    QFETCH(QStringList, steps);
    QFETCH(int, sent);
    const bool wireless = steps.first() == "wireless";
    if (wireless)
        steps.removeFirst();
    Communication link;
    StalledDevice device; // a few frames only: the pty or the module takes them all
    QVERIFY(device.open(link, wireless, 64 * 1024));
    QString port = device.pty.nearEnd();
    PtyPair other; // the cable plugged in after the loss
    QSignalSpy spy(&link, &Communication::sendComData);
    QSignalSpy typed(&link, &Communication::sendDebug);
    QSignalSpy lost(&link, &Communication::linkLost);
    QList<QByteArray> powerOn;
    QStringList expected; // the batches' reports, in order
    auto run = [&](const QString &step) {
        const QByteArray bytes = QByteArray::fromHex(step.mid(2).toLatin1());
        if (step.startsWith("t:")) {
            link.sendDebugData(bytes);
        } else if (step.startsWith("f:")) {
            expected << step.mid(2);
            link.spliceComList = QStringList { step.mid(2) };
            link.sendComList({ bytes }, 0, false);
        } else if (step.startsWith("m:")) {
            expected << step.mid(2);
            link.sendMatrixComList({ bytes }, { step.mid(2) }, 0);
        } else if (step == "lose") {
            // Started first, so that it cannot be given the lost one's pty.
            QVERIFY(other.start());
            device.pty.kill();
            QTRY_COMPARE(lost.size(), 1);
            port = other.nearEnd();
            QVERIFY(link.openSerialPort(LinkSettings(), port));
        } else if (step == "drop") {
            device.peer.reset();
            QTRY_COMPARE(lost.size(), 1);
            QVERIFY(link.connectWireless(QStringLiteral("127.0.0.1"), device.peer.port()));
            QVERIFY(device.peer.accept());
        } else {
            link.closeSerialPort();
            QVERIFY(link.openSerialPort(LinkSettings(), port));
        }
    };
    const int on = steps.indexOf(QRegularExpression("^on:.*"));
    QVERIFY(on >= 0);
    for (const QString &step : steps.mid(0, on))
        run(step);
    selectedScreens = steps.at(on).mid(3).split(' ');
    powerOn = link.getSpliceInstruction("10", "01", true, 0);
    const QStringList powerOnTexts = link.spliceComList;
    expected << powerOnTexts.first();
    bool done = false;
    QObject scope; // a power-on that ends at once leaves no timer behind
    QTimer::singleShot(20, &scope, [&] {
        for (const QString &step : steps.mid(on + 1))
            run(step);
        done = true;
    });
    link.sendComList(powerOn, 100, false);
    QStringList texts;
    for (const Report &report : reports(spy)) {
        QVERIFY(report.written);
        texts << report.text;
    }
    expected += powerOnTexts.mid(1, sent - 1);
    QCOMPARE(texts, expected);
    QVERIFY(done);
    int typedWritten = 0;
    for (const QList<QVariant> &report : typed)
        typedWritten += wholeIn(report.at(0)) ? 1 : 0;
    QCOMPARE(typedWritten, int(steps.filter(QRegularExpression("^t:")).size()));
}

void TestCommunication::frameStartIsTheDevicesOwn_data()
{
    QTest::addColumn<QString>("first"); // "pty", "tcp"
    // "same", "same device, another name", "other pty", "other tcp"; ", then
    // back" opens the first device again after the other.
    QTest::addColumn<QString>("then");
    // Of the power-on's two frames, those reported before it ended, written
    // or not: the server drops a second connection.
    QTest::addColumn<int>("reported");
    QTest::newRow("pty opened again") << "pty"
                                      << "same" << 1;
    QTest::newRow("pty opened again under another name") << "pty"
                                                         << "same device, another name" << 1;
    QTest::newRow("another pty opened") << "pty"
                                        << "other pty" << 2;
    QTest::newRow("the wireless module opened after a pty") << "pty"
                                                            << "other tcp" << 2;
    QTest::newRow("the same address and port connected again") << "tcp"
                                                               << "same" << 1;
    QTest::newRow("another port connected") << "tcp"
                                            << "other tcp" << 2;
    QTest::newRow("a pty opened after the wireless module") << "tcp"
                                                            << "other pty" << 2;
    // The first device still holds its start while the link is elsewhere.
    QTest::newRow("the pty opened again after another pty") << "pty"
                                                            << "other pty, then back" << 1;
    QTest::newRow("the pty opened again after the wireless module") << "pty"
                                                                    << "other tcp, then back" << 1;
    QTest::newRow("the module connected again after a pty") << "tcp"
                                                            << "other pty, then back" << 1;
}

// In the first pause of a power-on, C6 11 FF typed, the link closed and
// opened again, and 10 00 BB typed: the device that read the start reads a
// Standby, which ends the power-on; another device reads none.
void TestCommunication::frameStartIsTheDevicesOwn()
{
    QFETCH(QString, first);
    QFETCH(QString, then);
    QFETCH(int, reported);
    PtyPair pty, otherPty;
    LoopbackServer server, otherServer;
    QVERIFY(pty.start());
    QVERIFY(otherPty.start());
    QVERIFY(server.listen());
    QVERIFY(otherServer.listen());
    QTemporaryDir names;
    QVERIFY(names.isValid());
    const QString alias = names.filePath(QStringLiteral("alias"));
    QVERIFY(QFile::link(QFileInfo(pty.nearEnd()).symLinkTarget(), alias));

    Communication link;
    auto open = [&](const QString &what) {
        const bool tcp = what.endsWith("tcp");
        setFlags(true, tcp);
        if (tcp)
            return link.connectWireless(QStringLiteral("127.0.0.1"),
                                        what.startsWith("other") ? otherServer.port()
                                                                 : server.port());
        if (what == "same device, another name")
            return link.openSerialPort(LinkSettings(), alias);
        return link.openSerialPort(LinkSettings(),
                                   what.startsWith("other") ? otherPty.nearEnd() : pty.nearEnd());
    };
    QVERIFY(open(first));
    QSignalSpy typed(&link, &Communication::sendDebug);
    selectedScreens = QStringList { "11", "12" };
    const QList<QByteArray> powerOn = link.getSpliceInstruction("10", "01", true, 0);
    bool reopened = false;
    QObject scope;
    QTimer::singleShot(20, &scope, [&] {
        link.sendDebugData(QByteArray::fromHex("C611FF"));
        if (first == "tcp")
            link.closeWireless();
        else
            link.closeSerialPort();
        const QString away = then.section(QLatin1Char(','), 0, 0);
        reopened = open(then == "same" ? first : away);
        if (away != then) {
            link.closeWireless();
            link.closeSerialPort();
            reopened = reopened && open(first);
        }
        link.sendDebugData(QByteArray::fromHex("10"
                                               "00BB"));
    });
    QSignalSpy frames(&link, &Communication::sendComData);
    link.sendComList(powerOn, 100, false);
    QCOMPARE(int(frames.size()), reported);
    QVERIFY(reopened);
    QCOMPARE(typed.size(), 2);
    QVERIFY(wholeIn(typed.at(0).at(0)));
    QVERIFY(wholeIn(typed.at(1).at(0)));
    link.closeWireless();
    link.closeSerialPort();
}

// 66 ptys, each left with C6 11 11 10 in turn, then each given 00 BB from
// the second on: the link keeps the starts of 64 devices besides the one it
// is on, so the 65 it was on last read a Standby, and the first, used
// longest ago, has lost its start.
void TestCommunication::startsOfTheDevicesUsedLastAreKept()
{
    const int devices = 66;
    std::vector<std::unique_ptr<PtyPair>> ptys;
    for (int i = 0; i < devices; ++i) {
        ptys.push_back(std::make_unique<PtyPair>());
        QVERIFY(ptys.back()->launch());
    }
    for (const auto &pty : ptys)
        QVERIFY(pty->awaitLinks());
    Communication link;
    QSignalSpy typed(&link, &Communication::sendDebug);
    setFlags(true, false);
    for (const auto &pty : ptys) {
        link.closeSerialPort();
        QVERIFY(link.openSerialPort(LinkSettings(), pty->nearEnd()));
        link.sendDebugData(QByteArray::fromHex("C6111110"));
    }
    selectedScreens = QStringList { "11", "12" };
    const QList<QByteArray> powerOn = link.getSpliceInstruction("10", "01", true, 0);
    int opened = 0;
    // A Standby ends the power-on in its first pause. Its frames go out on
    // no link, so that no device reads them.
    auto readsStandby = [&](PtyPair *pty) {
        setFlags(false, false);
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            setFlags(true, false);
            link.closeSerialPort();
            opened += link.openSerialPort(LinkSettings(), pty->nearEnd()) ? 1 : 0;
            link.sendDebugData(QByteArray::fromHex("00BB"));
            setFlags(false, false);
        });
        QSignalSpy frames(&link, &Communication::sendComData);
        link.sendComList(powerOn, 50, false);
        return frames.size() == 1;
    };
    QStringList withoutStandby; // devices counted from 1
    for (int i = 1; i <= devices; ++i) {
        if (!readsStandby(ptys.at(size_t(i % devices)).get()))
            withoutStandby << QString::number(i % devices + 1);
    }
    QCOMPARE(opened, devices);
    QCOMPARE(withoutStandby, QStringList { "1" });
    QCOMPARE(int(typed.size()), 2 * devices);
    for (const QList<QVariant> &report : typed)
        QVERIFY(wholeIn(report.at(0)));
    link.closeSerialPort();
}

void TestCommunication::debugData()
{
    Communication link;
    QSignalSpy spy(&link, &Communication::sendDebug);
    link.sendDebugData(QByteArray::fromHex("C6"));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(handedIn(spy.at(0).at(0)), Communication::Handed::None);

    PtyPair pty;
    QVERIFY(pty.start());
    QVERIFY(link.openSerialPort(LinkSettings(), pty.nearEnd()));
    setFlags(true, false);
    link.sendDebugData(QByteArray::fromHex("0102FF"));
    QCOMPARE(spy.size(), 2);
    QCOMPARE(handedIn(spy.at(1).at(0)), Communication::Handed::Whole);
    QCOMPARE(pty.read(3), QByteArray::fromHex("0102FF"));
}

void TestCommunication::stalledDeviceGetsOnlyWhatWasReported_data()
{
    QTest::addColumn<bool>("wireless");
    QTest::addColumn<int>("debugSize"); // 0: splice frames, else debug sends of this many bytes

    QTest::newRow("pty never read, frames") << false << 0;
    QTest::newRow("pty never read, debug bytes") << false << 4000;
    QTest::newRow("tcp peer with a 1 KB window not reading, frames") << true << 0;
    QTest::newRow("tcp peer with a 1 KB window not reading, debug bytes") << true << 16000;
}

// A device that stops reading: sends go on until ten in a row are not taken
// at all; once it reads again, exactly the sends the link reported taken
// arrive (a send cut short counts, its rest going out first), and nothing
// else was kept waiting for it.
void TestCommunication::stalledDeviceGetsOnlyWhatWasReported()
{
    QFETCH(bool, wireless);
    QFETCH(int, debugSize);
    Communication link;
    StalledDevice device;
    QVERIFY(device.open(link, wireless, 1024));
    QIODevice *port = wireless ? static_cast<QIODevice *>(link.tcpSocket())
                               : static_cast<QIODevice *>(link.serialPort());

    // Every send numbered, so that the stream shows which of them arrived.
    auto numbered = [debugSize](int i) {
        QByteArray bytes = QByteArray::fromHex("C6000020"
                                               "00BB");
        if (debugSize > 0)
            bytes = QByteArray(debugSize, char(0x5A));
        bytes[1] = char(i >> 8);
        bytes[2] = char(i);
        bytes[4] = char(i >> 16);
        return bytes;
    };
    QSignalSpy frames(&link, &Communication::sendComData);
    QSignalSpy debug(&link, &Communication::sendDebug);
    QByteArray taken; // sends reported written, or cut short
    int untaken = 0;
    qint64 queued = 0;
    for (int i = 0; untaken < 10 && i < 1000000; ++i) {
        const QByteArray bytes = numbered(i);
        QList<QVariant> report;
        if (debugSize > 0) {
            link.sendDebugData(bytes);
            report = debug.takeLast();
        } else {
            link.spliceComList = QStringList { QString::fromLatin1(bytes.toHex().toUpper()) };
            link.sendComList({ bytes }, 0, false);
            report = frames.takeLast();
        }
        const Communication::Handed handed = handedIn(report.at(debugSize > 0 ? 0 : 1));
        if (handed != Communication::Handed::None)
            taken += bytes;
        untaken = handed != Communication::Handed::None ? 0 : untaken + 1;
        queued = qMax(queued, port->bytesToWrite());
    }
    QCOMPARE(untaken, 10);

    const QByteArray received = device.read(taken.size(), 300);
    QCOMPARE(received.size(), taken.size());
    QVERIFY(received == taken);
    QCOMPARE(queued, qint64(0));

    // The link goes on writing once the device reads.
    const QByteArray next = QByteArray::fromHex("C6FFFF20"
                                                "FFBB");
    link.spliceComList = QStringList { QString::fromLatin1(next.toHex().toUpper()) };
    QCOMPARE(link.sendComList({ next }, 0, false), 1);
    QCOMPARE(device.read(6, 0), next);
    if (wireless)
        link.closeWireless();
}

// The kernel grows a TCP socket's send buffer to megabytes: without a bound
// of its own, the link would hand a module that has stopped reading every
// command of the next hour, each reported written.
void TestCommunication::stalledModuleHoldsAtMostABound()
{
    StallingPeer peer;
    QVERIFY(peer.listen(2048));
    Communication link;
    QVERIFY(link.connectWireless(QStringLiteral("127.0.0.1"), peer.port()));
    QVERIFY(peer.accept());
    setFlags(true, true);
    QSignalSpy debug(&link, &Communication::sendDebug);
    const int offered = 20000;
    int handed = 0;
    int refusedInARow = 0;
    for (int i = 0; i < offered && refusedInARow < 10; ++i) {
        QByteArray frame = QByteArray::fromHex("C6000020"
                                               "00BB");
        frame[1] = char(i >> 8); // numbered, so that a gap would show
        frame[2] = char(i);
        link.sendDebugData(frame);
        const bool taken = handedIn(debug.takeLast().at(0)) != Communication::Handed::None;
        handed += taken ? 1 : 0;
        refusedInARow = taken ? 0 : refusedInARow + 1;
    }
    QCOMPARE(refusedInARow, 10);

    // In this order: the operands of + may be read either way round.
    QByteArray received = peer.read(qint64(handed) * 6);
    received += peer.readFor(300);
    QCOMPARE(received.size(), handed * 6);
    // At most what the peer's own buffer took, the 1 KB bound and the one
    // command that went over it.
    QVERIFY2(received.size() <= peer.receiveBuffer() + 1024 + 6,
             qPrintable(QStringLiteral("%1 bytes, peer buffer %2")
                            .arg(received.size())
                            .arg(peer.receiveBuffer())));
    link.closeWireless();
}

void TestCommunication::readingModuleGetsEveryCommand_data()
{
    QTest::addColumn<bool>("debug"); // debug sends, else one batch
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pauseMs");
    QTest::newRow("a batch at the wireless link's pause") << false << 25 << 200;
    QTest::newRow("debug frames every 5 ms") << true << 600 << 5;
}

// The bound costs a module that reads nothing: every command arrives.
void TestCommunication::readingModuleGetsEveryCommand()
{
    QFETCH(bool, debug);
    QFETCH(int, count);
    QFETCH(int, pauseMs);
    LoopbackServer server;
    QVERIFY(server.listen());
    Communication link;
    QVERIFY(link.connectWireless(QStringLiteral("127.0.0.1"), server.port()));
    setFlags(true, true);
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QStringLiteral("C6%1%2200%3BB")
                     .arg(i >> 8, 2, 16, QLatin1Char('0'))
                     .arg(i & 0xFF, 2, 16, QLatin1Char('0'))
                     .arg(i % 2)
                     .toUpper();
    const QList<QByteArray> frames = Communication::hexListToBytes(texts);
    QByteArray all;
    for (const QByteArray &frame : frames)
        all += frame;

    int handed = 0;
    if (debug) {
        QSignalSpy spy(&link, &Communication::sendDebug);
        for (const QByteArray &frame : frames) {
            link.sendDebugData(frame);
            pauseWithEvents(pauseMs);
        }
        for (const QList<QVariant> &report : spy)
            handed += wholeIn(report.at(0)) ? 1 : 0;
    } else {
        link.spliceComList = texts;
        handed = link.sendComList(frames, pauseMs, false);
    }
    QCOMPARE(handed, count);
    QCOMPARE(server.read(all.size()), all);
    link.closeWireless();
}

// Qt tells of a remote close after it has closed the socket, while its
// state still says connected; the number may by then name another file.
void TestCommunication::remoteCloseWritesToNoReusedDescriptor()
{
    LoopbackServer server;
    QVERIFY(server.listen());
    Communication link;
    QVERIFY(link.connectWireless(QStringLiteral("127.0.0.1"), server.port()));
    setFlags(true, true);
    QTRY_VERIFY_WITH_TIMEOUT(server.client(), 20000); // the server has taken the connection
    int reusedFd = -1;
    int farEnd = -1;
    QList<Communication::Handed> reports;
    connect(link.tcpSocket(), &QAbstractSocket::errorOccurred, this, [&] {
        if (reusedFd >= 0)
            return;
        // Another file opened meanwhile takes the number Qt has let go of:
        // one end of a socket pair, whose far end shows what it was sent.
        reusedFd = int(link.tcpSocket()->socketDescriptor());
        int pair[2];
        QVERIFY(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, pair) == 0);
        if (pair[0] == reusedFd || pair[1] == reusedFd) {
            farEnd = pair[0] == reusedFd ? pair[1] : pair[0];
        } else {
            QVERIFY(::dup2(pair[0], reusedFd) == reusedFd);
            ::close(pair[0]);
            farEnd = pair[1];
        }
        QSignalSpy debug(&link, &Communication::sendDebug);
        link.sendDebugData(QByteArray::fromHex("C6112220"
                                               "02BB"));
        reports << handedIn(debug.value(0).value(0));
    });
    server.dropClient();
    QTRY_VERIFY(farEnd >= 0);
    QCOMPARE(reports, QList<Communication::Handed>({ Communication::Handed::None }));
    char buffer[16];
    const ssize_t arrived = ::read(farEnd, buffer, sizeof buffer);
    const int readError = errno;
    ::close(reusedFd);
    ::close(farEnd);
    QCOMPARE(arrived, ssize_t(-1)); // nothing arrived
    QCOMPARE(readError, EAGAIN);
}

void TestCommunication::stalledLinkRefusesAtOnce_data()
{
    QTest::addColumn<bool>("wireless");
    QTest::addColumn<bool>("debug"); // debug sends, else one-frame batches
    QTest::newRow("pty never read, debug sends") << false << true;
    QTest::newRow("pty never read, batches") << false << false;
    QTest::newRow("tcp peer not reading, debug sends") << true << true;
    QTest::newRow("tcp peer not reading, batches") << true << false;
}

// Once a device has taken nothing within the hand-over bound, the console
// does not wait for it at every later command: they are refused at once
// while the port has no room, and go out whole again once the device reads.
void TestCommunication::stalledLinkRefusesAtOnce()
{
    QFETCH(bool, wireless);
    QFETCH(bool, debug);
    Communication link;
    StalledDevice device;
    QVERIFY(device.open(link, wireless, 2048));
    QSignalSpy frames(&link, &Communication::sendComData);
    QSignalSpy typed(&link, &Communication::sendDebug);
    int number = 0;
    QByteArray taken; // what the link reported taken, in order
    auto send = [&] {
        QByteArray frame = QByteArray::fromHex("C6000020"
                                               "00BB");
        frame[1] = char(number >> 8); // numbered, so that a gap would show
        frame[2] = char(number++);
        Communication::Handed handed;
        if (debug) {
            link.sendDebugData(frame);
            handed = handedIn(typed.takeLast().at(0));
        } else {
            link.spliceComList = QStringList { QString::fromLatin1(frame.toHex().toUpper()) };
            link.sendComList({ frame }, 0, false);
            handed = handedIn(frames.takeLast().at(1));
        }
        if (handed != Communication::Handed::None)
            taken += frame;
        return handed;
    };
    while (send() != Communication::Handed::None && number < 1000000) { }
    QVERIFY(number < 1000000);

    // 50 commands, each of which would otherwise wait the whole 100 ms.
    QElapsedTimer clock;
    clock.start();
    QList<Communication::Handed> later;
    for (int i = 0; i < 50; ++i)
        later << send();
    const qint64 spent = clock.elapsed();
    QCOMPARE(later.count(Communication::Handed::None), 50);
    QVERIFY2(spent < 50 * 100 / 2, qPrintable(QStringLiteral("%1 ms").arg(spent)));

    // The device reads again: exactly what was reported arrives, and the
    // next command goes out whole.
    const QByteArray received = device.read(taken.size(), 0);
    QCOMPARE(received.size(), taken.size());
    QVERIFY(received == taken);
    // The first command after the rest may still find the kernel above the
    // bound for a moment.
    QElapsedTimer waited;
    waited.start();
    Communication::Handed handed = send();
    while (handed != Communication::Handed::Whole && waited.elapsed() < 5000) {
        QTest::qWait(10);
        handed = send();
    }
    QCOMPARE(handed, Communication::Handed::Whole);
    QCOMPARE(device.read(6, 100), taken.right(6));
    if (wireless)
        link.closeWireless();
}

void TestCommunication::moduleHoldingTheBoundTakesACommand_data()
{
    QTest::addColumn<int>("size"); // bytes of each typed send
    // Sends whose size divides the bound fill the kernel up to it exactly.
    QTest::newRow("2-byte sends") << 2;
    QTest::newRow("8-byte sends") << 8;
}

// A module that stops reading: typed sends go out until the kernel holds
// more than the bound for it. Refused with the bound held exactly, each
// later send would wait the whole hand-over bound, since the kernel took
// none and its count let every one through. What was reported taken
// arrives once the module reads again.
void TestCommunication::moduleHoldingTheBoundTakesACommand()
{
    QFETCH(int, size);
    Communication link;
    StalledDevice device;
    QVERIFY(device.open(link, true, 2048));
    QSignalSpy typed(&link, &Communication::sendDebug);
    const int fd = int(link.tcpSocket()->socketDescriptor());
    QByteArray taken;
    int number = 0;
    for (; number < 100000; ++number) {
        const QByteArray bytes(size, char(number));
        link.sendDebugData(bytes);
        if (handedIn(typed.takeLast().at(0)) == Communication::Handed::None)
            break;
        taken += bytes;
    }
    QVERIFY(number < 100000);
    int held = 0;
    QCOMPARE(::ioctl(fd, SIOCOUTQ, &held), 0);
    QVERIFY2(held > 1024, qPrintable(QStringLiteral("refused with %1 bytes held").arg(held)));
    const QByteArray received = device.read(taken.size(), 0);
    QCOMPARE(received.size(), taken.size());
    QVERIFY(received == taken);
    link.closeWireless();
}

void TestCommunication::drainingModuleHoldsNoCommandUp_data()
{
    QTest::addColumn<bool>("debug"); // a debug send, else a batch's frame
    QTest::newRow("debug send while the rest drains") << true;
    QTest::newRow("a batch's frame while the rest drains") << false;
}

// A module that stopped reading in the middle of a long send, whose rest is
// kept, and now drains it: while the rest drains, a command is refused at
// once. Had the command waited for the port, it would have gone out: a
// thread standing for a module that reads fast empties the module's buffer
// as soon as the GUI thread sleeps inside the send.
void TestCommunication::drainingModuleHoldsNoCommandUp()
{
    QFETCH(bool, debug);
    Communication link;
    StalledDevice device;
    QVERIFY(device.open(link, true, 1024));
    StallingPeer &peer = device.peer;
    QSignalSpy typed(&link, &Communication::sendDebug);
    QSignalSpy frames(&link, &Communication::sendComData);
    // What the kernel holds for the module, sent or not, and the most the
    // module's receive buffer holds.
    const int fd = int(link.tcpSocket()->socketDescriptor());
    auto kernelHolds = [&] {
        int held = 0;
        ::ioctl(fd, SIOCOUTQ, &held);
        return held + peer.receiveBuffer();
    };
    const QByteArray line = countingLine();
    link.sendDebugData(line);
    QCOMPARE(handedIn(typed.takeLast().at(0)), Communication::Handed::Part);
    const QByteArray frame = QByteArray::fromHex("C6112220"
                                                 "02BB");
    auto send = [&](const QByteArray &bytes) {
        if (debug) {
            link.sendDebugData(bytes);
            return handedIn(typed.takeLast().at(0));
        }
        link.spliceComList = QStringList { QString::fromLatin1(bytes.toHex().toUpper()) };
        link.sendComList({ bytes }, 0, false);
        return handedIn(frames.takeLast().at(1));
    };
    // The module reads nothing: the port stalls.
    QCOMPARE(send(frame), Communication::Handed::None);
    // More than the kernel held at first: the rest drains as the module
    // reads, and most of it is still kept.
    const int first = kernelHolds();
    QByteArray received = peer.read(2 * first);
    QVERIFY(received.size() >= 2 * first);
    QVERIFY2(
        received.size() + kernelHolds() < line.size(),
        qPrintable(QStringLiteral("%1 of %2 bytes read").arg(received.size()).arg(line.size())));

    const pid_t gui = gettid();
    std::atomic_bool inside { false };
    std::atomic_bool returned { false };
    QByteArray readMeanwhile;
    std::thread module([&] {
        while (!returned) {
            if (inside && asleep(gui)) {
                while (!returned)
                    readMeanwhile += peer.readNow();
            }
        }
    });
    inside = true;
    const Communication::Handed handed = send(frame);
    returned = true;
    module.join();
    QCOMPARE(handed, Communication::Handed::None);

    // The rest arrives whole and in order; the refused command never does,
    // the next one once the module has drained.
    received += readMeanwhile;
    received += peer.read(line.size() - received.size());
    QCOMPARE(received.size(), line.size());
    QVERIFY(received == line);
    const QByteArray next = QByteArray::fromHex("C6112210"
                                                "01BB");
    QElapsedTimer waited;
    waited.start();
    Communication::Handed nextHanded = send(next);
    while (nextHanded == Communication::Handed::None && waited.elapsed() < 5000) {
        QTest::qWait(10);
        nextHanded = send(next);
    }
    QCOMPARE(nextHanded, Communication::Handed::Whole);
    QCOMPARE(peer.read(next.size()), next);
    link.closeWireless();
}

void TestCommunication::moduleResetDuringASend_data()
{
    QTest::addColumn<bool>("readFirst"); // the module read what had come before it went
    QTest::newRow("module read part of the send, then was reset") << true;
    QTest::newRow("module reset before reading any of it") << false;
}

// A module reset while a long typed line waits for room: the kernel had
// taken part of the line, which may have reached the module, so the send
// is reported cut short, not refused, and the loss is told.
void TestCommunication::moduleResetDuringASend()
{
    QFETCH(bool, readFirst);
    Communication link;
    StalledDevice device;
    QVERIFY(device.open(link, true, 1024));
    StallingPeer &peer = device.peer;
    // A send buffer of a few KB that the kernel does not grow: what the
    // module reads before its reset frees room for as much of the line
    // again, never for all of it, so the send is still cut when it goes.
    const int sendBuffer = 4096;
    QCOMPARE(::setsockopt(int(link.tcpSocket()->socketDescriptor()), SOL_SOCKET, SO_SNDBUF,
                          &sendBuffer, sizeof sendBuffer),
             0);
    QSignalSpy typed(&link, &Communication::sendDebug);
    QSignalSpy lost(&link, &Communication::linkLost);
    const QByteArray line = countingLine();

    const pid_t gui = gettid();
    std::atomic_bool inside { false };
    std::atomic_bool gone { false };
    std::atomic_bool returned { false };
    QByteArray received;
    std::thread module([&] {
        while (!(inside && asleep(gui))) {
            if (returned)
                return; // the send never waited: nothing to reset it in
        }
        // A part of what came: reading on until nothing is there would let
        // the whole line through while the send goes on.
        if (readFirst)
            received = peer.readNow(512);
        peer.reset();
        gone = true;
    });
    inside = true;
    link.sendDebugData(line);
    returned = true;
    module.join();
    QVERIFY(gone);
    QCOMPARE(typed.size(), 1);
    QCOMPARE(handedIn(typed.at(0).at(0)), Communication::Handed::Part);
    QVERIFY(line.startsWith(received));
    QVERIFY(!readFirst || !received.isEmpty());
    QTRY_COMPARE(lost.size(), 1);
}

void TestCommunication::closeDeliversWhatWasReported_data()
{
    QTest::addColumn<bool>("duringClose"); // the reply comes while the close waits
    QTest::newRow("a reply unread before the close") << false;
    QTest::newRow("a reply while the close waits") << true;
}

// A module that stopped reading holds what the kernel took for it, and has
// sent a byte back: the close is an orderly end of the stream, so that
// everything reported written arrives once the module reads again. A
// socket closed with a reply unread, or given one after its close, is reset
// by Linux, and what the kernel held is dropped.
void TestCommunication::closeDeliversWhatWasReported()
{
    QFETCH(bool, duringClose);
    Communication link;
    StalledDevice device;
    QVERIFY(device.open(link, true, 1024));
    StallingPeer &peer = device.peer;
    QSignalSpy typed(&link, &Communication::sendDebug);
    QByteArray taken;
    Communication::Handed handed = Communication::Handed::Whole;
    for (int i = 0; i < 400 && handed == Communication::Handed::Whole; ++i) {
        QByteArray frame = QByteArray::fromHex("C6000020"
                                               "00BB");
        frame[1] = char(i >> 8); // numbered, so that a gap would show
        frame[2] = char(i);
        link.sendDebugData(frame);
        handed = handedIn(typed.takeLast().at(0));
        if (handed == Communication::Handed::Whole)
            taken += frame;
    }
    // Part of the last one may have been taken: its rest goes with the close.
    const int partly = handed == Communication::Handed::Part ? 5 : 0;
    QVERIFY2(taken.size() > 1024, qPrintable(QString::number(taken.size())));

    const int fd = int(link.tcpSocket()->socketDescriptor());
    const pid_t gui = gettid();
    QSemaphore closing;
    std::atomic_bool returned { false };
    std::thread module;
    if (duringClose) {
        // Once the close sleeps, or right after it, had it not waited.
        module = std::thread([&] {
            closing.acquire();
            while (!returned && !asleep(gui)) { }
            peer.write("!");
        });
    } else {
        QCOMPARE(peer.write("!"), qint64(1));
        pollfd reply { fd, POLLIN, 0 };
        QCOMPARE(::poll(&reply, 1, 10000), 1); // it lies unread in the kernel
    }
    closing.release();
    link.closeWireless();
    returned = true;
    if (duringClose)
        module.join();

    QByteArray received = peer.read(taken.size() + partly);
    QVERIFY2(received.size() >= taken.size(),
             qPrintable(QStringLiteral("%1 of %2 bytes").arg(received.size()).arg(taken.size())));
    QVERIFY(received.startsWith(taken));
}

void TestCommunication::closeAfterEverythingArrivedDoesNotWait_data()
{
    QTest::addColumn<bool>("replied");
    QTest::newRow("nothing sent back") << false;
    QTest::newRow("a reply unread") << true;
}

// The module has read every byte and acknowledged it: the close waits for
// nothing, not for the module to acknowledge the end of the stream, which
// Linux puts off to join it to an answer, though nothing is left to deliver.
void TestCommunication::closeAfterEverythingArrivedDoesNotWait()
{
    QFETCH(bool, replied);
    Communication link;
    StalledDevice device;
    QVERIFY(device.open(link, true, 64 * 1024));
    StallingPeer &peer = device.peer;
    QByteArray sent;
    for (const QString &frame : threeFrames) {
        sent += Communication::hexStringToBytes(frame);
        link.sendDebugData(Communication::hexStringToBytes(frame));
    }
    QCOMPARE(peer.read(sent.size()), sent);
    const int fd = int(link.tcpSocket()->socketDescriptor());
    int held = -1;
    QTRY_VERIFY(::ioctl(fd, SIOCOUTQ, &held) == 0 && held == 0);
    if (replied) {
        QCOMPARE(peer.write("!"), qint64(1));
        pollfd reply { fd, POLLIN, 0 };
        QCOMPARE(::poll(&reply, 1, 10000), 1);
    }

    const pid_t gui = gettid();
    std::atomic_bool returned { false };
    std::atomic_bool slept { false };
    std::atomic_bool inside { false };
    QSemaphore watching;
    std::thread watcher([&] {
        watching.release();
        while (!returned) {
            // Not the wait for this thread: only sleeps once the close has
            // begun, asked again after, as the join below is a sleep of its
            // own.
            if (inside && asleep(gui) && !returned)
                slept = true;
        }
    });
    watching.acquire();
    inside = true;
    link.closeWireless();
    returned = true;
    watcher.join();
    QVERIFY(!slept);
}

// A module that sends without end while the link closes, faster than the
// console reads (a few bytes a recv()): the close reads it no longer than
// the half second a close waits at most and returns, and the module is
// sending until the console's close resets the connection. A close that
// read it to the end would never return: the copy tells so and ends within
// seconds.
void TestCommunication::closeEndsWhileTheModuleSendsWithoutEnd()
{
    const FaultyChild child("closeEndsWhileTheModuleSendsWithoutEndChild",
                            { { "VEXILO_FAULT_RECV_MOST", "1" } }, 30000);
    QVERIFY2(child.passed, child.output.constData());
}

void TestCommunication::closeEndsWhileTheModuleSendsWithoutEndChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by closeEndsWhileTheModuleSendsWithoutEnd");
    LoopbackServer module;
    QVERIFY(module.listen());
    Communication link;
    setFlags(true, true);
    QVERIFY(link.connectWireless(QStringLiteral("127.0.0.1"), module.port()));
    QTRY_VERIFY(module.client());
    const int moduleFd = int(module.client()->socketDescriptor());
    std::atomic_int ended { 0 }; // the error that ended the flood
    QSemaphore full;
    std::thread flood([&] {
        const QByteArray chunk(256 * 1024, 'x');
        bool told = false;
        for (;;) {
            const ssize_t n = ::send(moduleFd, chunk.constData(), size_t(chunk.size()),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                ended = errno;
                return;
            }
            if (n == chunk.size())
                continue;
            // The kernel holds all it takes on both sides, more than the
            // console reads within the bound.
            if (!told) {
                told = true;
                full.release();
            }
            pollfd room { moduleFd, POLLOUT, 0 };
            ::poll(&room, 1, -1);
        }
    });
    full.acquire();
    // The half second a close waits at most, and a margin for a machine
    // busy with other work: less than the half second again, so that a
    // close that waits a second fails.
    const int boundMs = 500;
    const int marginMs = 400;
    const int allowedMs = boundMs + marginMs;
    QSemaphore returned;
    std::thread watchdog([&returned, allowedMs] {
        if (returned.tryAcquire(1, 2 * allowedMs))
            return;
        std::fprintf(stderr,
                     "FAIL!  : the close did not return within %d ms while the module "
                     "floods\n",
                     2 * allowedMs);
        std::fflush(stderr);
        std::_Exit(1);
    });
    QElapsedTimer clock;
    clock.start();
    link.closeWireless();
    const qint64 took = clock.elapsed();
    returned.release();
    watchdog.join();
    flood.join();
    QVERIFY2(took <= allowedMs,
             qPrintable(QStringLiteral("the close took %1 ms while the module flooded: its bound "
                                       "is %2 ms, and %3 ms more are allowed")
                            .arg(took)
                            .arg(boundMs)
                            .arg(marginMs)));
    QVERIFY2(ended == EPIPE || ended == ECONNRESET, strerror(ended));
}

void TestCommunication::handOverWait_data()
{
    QTest::addColumn<bool>("socket");
    QTest::addColumn<bool>("stalled");
    QTest::addColumn<bool>("restKept");
    QTest::addColumn<bool>("belowBound");
    QTest::addColumn<int>("wait"); // ms; 0 tried without a wait, -1 refused at once
    // A UART holding kilobytes reports no POLLOUT, yet takes a frame.
    QTest::newRow("serial, stalled: tried") << false << true << false << true << 0;
    QTest::newRow("serial, rest kept: tried") << false << false << true << true << 0;
    QTest::newRow("serial, stalled with a rest: tried") << false << true << true << true << 0;
    QTest::newRow("serial, taking: waited for") << false << false << false << true << 100;
    QTest::newRow("TCP, taking: waited for") << true << false << false << true << 100;
    // A module draining the rest slowly holds no command up.
    QTest::newRow("TCP, rest kept, not stalled: tried") << true << false << true << true << 0;
    QTest::newRow("TCP, rest kept, over the bound: tried") << true << false << true << false << 0;
    QTest::newRow("TCP, stalled with a rest: tried") << true << true << true << true << 0;
    QTest::newRow("TCP, stalled, over the bound: refused") << true << true << false << false << -1;
    QTest::newRow("TCP, stalled, below the bound: waited for")
        << true << true << false << true << 100;
}

// The one rule of how long a command waits for its port.
void TestCommunication::handOverWait()
{
    QFETCH(bool, socket);
    QFETCH(bool, stalled);
    QFETCH(bool, restKept);
    QFETCH(bool, belowBound);
    QFETCH(int, wait);
    Communication::PortState state;
    state.socket = socket;
    state.stalled = stalled;
    state.restKept = restKept;
    state.belowBound = belowBound;
    QCOMPARE(Communication::handOverWait(state), wait);
}

void TestCommunication::stalledSerialPortIsTriedWithAWrite_data()
{
    QTest::addColumn<bool>("drained"); // the device read a little since the refusal
    QTest::newRow("device read a little since: the command goes out") << true;
    QTest::newRow("device read nothing since: refused at once") << false;
}

// A serial port that took nothing is tried with a write that does not wait
// (handOverWait): on a pty, whose POLLOUT comes with any room, what it took
// is what the device reads, and a port that still takes nothing refuses at
// once.
void TestCommunication::stalledSerialPortIsTriedWithAWrite()
{
    QFETCH(bool, drained);
    Communication link;
    StalledDevice device;
    QVERIFY(device.open(link, false, 0));
    QSignalSpy frames(&link, &Communication::sendComData);
    QSignalSpy typed(&link, &Communication::sendDebug);
    QByteArray taken = sendUntilRefused(link, typed); // reported taken, in order
    QVERIFY(!taken.isEmpty());

    // The far end reads 12 KB of what is queued: once socat has written
    // the rest of its 8 KB block there and read the next, the port has room
    // for a frame, while kilobytes are still pending.
    QByteArray received;
    const int fd = int(link.serialPort()->handle());
    if (drained) {
        received = device.pty.readExactly(12 * 1024);
        QCOMPARE(received.size(), 12 * 1024);
        QVERIFY2(taken.size() - received.size() >= 4096,
                 qPrintable(QStringLiteral("%1 bytes taken").arg(taken.size())));
        pollfd room { fd, POLLOUT, 0 };
        QCOMPARE(::poll(&room, 1, 10000), 1);
        // A rest kept of the send cut short goes out as the port has room.
        QCoreApplication::processEvents();
    }
    const QByteArray frame = QByteArray::fromHex("C6112220"
                                                 "02BB");
    link.spliceComList = QStringList { QString::fromLatin1(frame.toHex().toUpper()) };
    link.sendComList({ frame }, 0, false);
    const Communication::Handed handed = handedIn(frames.takeLast().at(1));
    if (drained) {
        QVERIFY2(handed != Communication::Handed::None, "refused");
        taken += frame;
    } else {
        QCOMPARE(handed, Communication::Handed::None);
    }
    received += device.read(taken.size() - received.size(), 100);
    QCOMPARE(received.size(), taken.size());
    QVERIFY(received == taken);
}

void TestCommunication::terminalWithoutPolloutTakesCommands()
{
    const FaultyChild child("terminalWithoutPolloutTakesCommandsChild",
                            { { "VEXILO_FAULT_HIDE_POLLOUT", "1" } });
    QVERIFY2(child.passed, child.output.constData());
}

// A UART's terminal reports POLLOUT only while fewer than 256 bytes are
// pending, so behind a device that reads slowly it never does, though its
// driver has room for frames: here a pty whose POLLOUT the fault library
// hides. After a stall, commands are taken by write() once the device has
// read some of what was queued, the kept rest first.
void TestCommunication::terminalWithoutPolloutTakesCommandsChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by terminalWithoutPolloutTakesCommands with the fault library");
    Communication link;
    StalledDevice device;
    QVERIFY(device.open(link, false, 0));
    QSignalSpy frames(&link, &Communication::sendComData);
    QSignalSpy typed(&link, &Communication::sendDebug);
    QByteArray taken = sendUntilRefused(link, typed); // reported taken, in order
    QVERIFY(!taken.isEmpty());

    // The device reads 12 KB: kilobytes are still pending, and no POLLOUT
    // ever comes.
    QByteArray received = device.pty.readExactly(12 * 1024);
    QCOMPARE(received.size(), 12 * 1024);
    int whole = 0;
    Communication::Handed handed;
    for (int i = 0; whole < 5 && i < 500; ++i) {
        const QByteArray frame = QByteArray::fromHex(
            QStringLiteral("C611%1200%2BB").arg(i, 2, 16, QLatin1Char('0')).arg(whole).toLatin1());
        link.spliceComList = QStringList { QString::fromLatin1(frame.toHex().toUpper()) };
        link.sendComList({ frame }, 0, false);
        handed = handedIn(frames.takeLast().at(1));
        if (handed != Communication::Handed::None)
            taken += frame;
        whole += handed == Communication::Handed::Whole ? 1 : 0;
        // The device goes on reading meanwhile.
        if (handed == Communication::Handed::None)
            QTest::qWait(10);
    }
    QCOMPARE(whole, 5);
    received += device.read(taken.size() - received.size(), 0);
    QCOMPARE(received.size(), taken.size());
    QVERIFY(received == taken);
}

void TestCommunication::stalledSerialPortIsNotWaitedOn_data()
{
    QTest::addColumn<QString>("hidePollout");
    QTest::addColumn<QString>("sendSize"); // bytes of each typed send that stalls the port
    // Sends of one byte are taken whole or not at all: no rest is kept.
    QTest::newRow("pty, stalled by sends of one byte") << "0"
                                                       << "1";
    QTest::newRow("pty, stalled by 4 KB sends, a rest kept") << "0"
                                                             << "4096";
    QTest::newRow("pty without POLLOUT, stalled by sends of one byte") << "1"
                                                                       << "1";
}

void TestCommunication::stalledSerialPortIsNotWaitedOn()
{
    QFETCH(QString, hidePollout);
    QFETCH(QString, sendSize);
    const FaultyChild child(
        "stalledSerialPortIsNotWaitedOnChild",
        { { "VEXILO_FAULT_HIDE_POLLOUT", hidePollout }, { "VEXILO_STALLING_SEND", sendSize } });
    QVERIFY2(child.passed, child.output.constData());
}

// Once a serial port has taken nothing of a command, the next commands
// never wait for it: the fault library counts every poll() that asks a
// terminal for room with a timeout, and none comes while the port stays
// stalled.
void TestCommunication::stalledSerialPortIsNotWaitedOnChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by stalledSerialPortIsNotWaitedOn with the fault library");
    using Count = long (*)();
    const auto waits = reinterpret_cast<Count>(dlsym(RTLD_DEFAULT, "vexiloTerminalWaits"));
    QVERIFY2(waits, "the fault library is not loaded");
    const int size = qEnvironmentVariableIntValue("VEXILO_STALLING_SEND");
    QVERIFY(size > 0);
    Communication link;
    StalledDevice device;
    QVERIFY(device.open(link, false, 0));
    QSignalSpy frames(&link, &Communication::sendComData);
    QSignalSpy typed(&link, &Communication::sendDebug);
    Communication::Handed handed = Communication::Handed::Whole;
    bool partly = false;
    for (int i = 0; i < 10000000 && handed != Communication::Handed::None; ++i) {
        link.sendDebugData(QByteArray(size, char('A' + i % 26)));
        handed = handedIn(typed.takeLast().at(0));
        partly = partly || handed == Communication::Handed::Part;
    }
    QCOMPARE(handed, Communication::Handed::None);
    QCOMPARE(partly, size > 1);

    const long before = waits();
    QList<Communication::Handed> later;
    for (int i = 0; i < 10; ++i) {
        link.sendDebugData(QByteArray::fromHex("C6112220"
                                               "02BB"));
        later << handedIn(typed.takeLast().at(0));
        link.spliceComList = QStringList { "C6112210"
                                           "01BB" };
        link.sendComList(Communication::hexListToBytes(link.spliceComList), 0, false);
        later << handedIn(frames.takeLast().at(1));
    }
    QCOMPARE(waits() - before, 0L);
    QCOMPARE(later.count(Communication::Handed::None), later.size());
}

// Opening a port that is already open fails and changes nothing: the rest
// of a command it took in part still goes out first.
void TestCommunication::openingAnOpenPortKeepsItsRest()
{
    Communication link;
    StalledDevice device;
    QVERIFY(device.open(link, false, 0));
    PtyPair &pty = device.pty;
    QSignalSpy typed(&link, &Communication::sendDebug);
    // One send larger than the pty takes: its rest is kept.
    const QByteArray big(256 * 1024, char(0x5A));
    link.sendDebugData(big);
    QCOMPARE(handedIn(typed.takeLast().at(0)), Communication::Handed::Part);

    QVERIFY(!link.openSerialPort(LinkSettings(), pty.nearEnd()));
    QVERIFY(link.serialPort()->isOpen());
    QByteArray received = pty.read(big.size(), 10000);
    QCOMPARE(received.size(), big.size());
    const QByteArray next = QByteArray::fromHex("C6112220"
                                                "02BB");
    link.sendDebugData(next);
    QCOMPARE(handedIn(typed.takeLast().at(0)), Communication::Handed::Whole);
    QByteArray arrived = pty.read(6);
    arrived += pty.readFor(100);
    QCOMPARE(arrived, next);
}

// The power rule has one source: the command table's codes.
void TestCommunication::powerRuleReadsTheCommandTable()
{
    const QByteArray on = QByteArray::fromHex("C6111110"
                                              "01BB");
    const QByteArray remoteOff = QByteArray::fromHex("C611FFEB"
                                                     "0EBB");
    const QByteArray moved = QByteArray::fromHex("C611117E"
                                                 "01BB");
    auto power = [](const QByteArray &bytes) { return PowerFrame::read({}, bytes).power; };
    QVERIFY(power(on));
    QVERIFY(power(remoteOff));
    QVERIFY(!power(moved));
    const QString saved = commandTable.value("on_off");
    commandTable.insert("on_off", "7E");
    const bool movedCounts = power(moved);
    const bool oldCounts = power(on);
    commandTable.insert("on_off", saved);
    QVERIFY(movedCounts);
    QVERIFY(!oldCounts);
}

void TestCommunication::emptyBatchDoesNothing()
{
    Communication link;
    QSignalSpy spy(&link, &Communication::sendComData);
    QElapsedTimer clock;
    clock.start();
    link.sendComList({}, 20000, false);
    QVERIFY(clock.elapsed() < 5000); // far below the pause it would have waited
    QCOMPARE(spy.size(), 0);
}

void TestCommunication::pauseServesEvents()
{
    bool fired = false;
    QTimer::singleShot(10, [&fired] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    pauseWithEvents(60);
    QVERIFY(clock.elapsed() >= 60);
    QVERIFY(fired);

    clock.restart();
    pauseWithEvents(0);
    pauseWithEvents(-5);
    QVERIFY(clock.elapsed() < 20);
}

void TestCommunication::tcpPortText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port");
    QTest::newRow("default") << "8899" << 8899;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("not a number") << "88a9" << 0;
    QTest::newRow("highest") << "65535" << 65535;
    QTest::newRow("too large is not wrapped") << "70000" << 0;
    QTest::newRow("negative") << "-1" << 0;
}

void TestCommunication::tcpPortText()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    QCOMPARE(int(LinkSettings::portFromText(text)), port);
}

void TestCommunication::repliesAreDropped_data()
{
    QTest::addColumn<bool>("wireless");
    QTest::newRow("serial") << false;
    QTest::newRow("tcp") << true;
}

void TestCommunication::repliesAreDropped()
{
    // A device that talks back without end: 64 MiB arrive at the open link,
    // which reads nothing it uses, and the process stays the same size.
    QFETCH(bool, wireless);
    PtyPair pty;
    LoopbackServer server;
    Communication link;
    if (wireless) {
        QVERIFY(server.listen());
        QVERIFY(link.connectWireless(QStringLiteral("127.0.0.1"), server.port()));
        QTRY_VERIFY(server.client());
    } else {
        QVERIFY(pty.start());
        QVERIFY(link.openSerialPort(LinkSettings(), pty.nearEnd()));
    }
    setFlags(true, wireless);

    const QByteArray chunk(64 * 1024, '\x5A');
    // The far end writes without blocking and the link reads while events
    // are served, so that no buffer of the test itself fills up.
    auto pour = [&](qint64 total) {
        qint64 sent = 0;
        QElapsedTimer clock;
        clock.start();
        while (sent < total && clock.elapsed() < 60000) {
            if (wireless) {
                QTcpSocket *client = server.client();
                if (client->bytesToWrite() < chunk.size())
                    sent += client->write(chunk);
            } else {
                qint64 n = pty.writeFar(chunk.constData(), chunk.size());
                while (n > 0 && n < chunk.size()) {
                    const qint64 more = pty.writeFar(chunk.constData() + n, chunk.size() - n);
                    if (more <= 0)
                        break;
                    n += more;
                }
                sent += n;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // What is still on its way arrives meanwhile.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return sent;
    };
    QVERIFY(pour(4 * 1024 * 1024) >= 4 * 1024 * 1024); // warm-up
    const qint64 before = residentKiB();
    QVERIFY(before > 0);
    QVERIFY(pour(64 * 1024 * 1024) >= 64 * 1024 * 1024);
    const qint64 grown = residentKiB() - before;
    QVERIFY2(grown < 2048, qPrintable(QStringLiteral("grew by %1 KiB").arg(grown)));
    QIODevice *device = wireless ? static_cast<QIODevice *>(link.tcpSocket())
                                 : static_cast<QIODevice *>(link.serialPort());
    QVERIFY2(device->bytesAvailable() < chunk.size(),
             qPrintable(QString::number(device->bytesAvailable())));

    // The link still writes.
    link.spliceComList = QStringList { threeFrames[0] };
    QCOMPARE(link.sendComList(Communication::hexListToBytes({ threeFrames[0] }), 0, false), 1);
    const QByteArray frame = QByteArray::fromHex(threeFrames[0].toLatin1());
    QCOMPARE(wireless ? server.read(6).right(6) : pty.read(6), frame);
    if (wireless)
        link.closeWireless();
}

QTEST_GUILESS_MAIN(TestCommunication)
#include "tst_communication.moc"
