// What waiting costs the GUI thread.
//
// A batch of 4 frames 1000 ms apart on a pty, as a delayed power-on sends
// them: the thread's CPU share and its wakeups a second (voluntary context
// switches) while the pauses run. Target: at most 0.3 % of a core and 25
// wakeups a second.
//
// A device that has stopped reading while the port holds the rest of a
// command cut short: the same two figures over 3 s of idle event loop, beside
// those of 3 s idle without a rest. Target: the rest costs no more than
// 0.1 % of a core and 5 wakeups a second over the idle loop.
//
// A device that has stopped reading altogether: 3000 debug sends and a
// 225-frame batch at the 50 ms pace, after the first command it refused.
// Target: the sends take at most 1 s in all, and the batch at most 5 %
// longer than its pauses (it would take three times as long if each command
// waited the 100 ms hand-over bound).
//
// A wireless module that stopped reading in the middle of long debug sends
// (16 KB each, until one is refused) and a second later reads again at
// 4,000 bytes a second, while a 150-frame batch runs at the wireless link's
// 200 ms pace: how long its longest command held the GUI thread, how many
// were held over 20 ms, how late a 10 ms timer came at worst, and the
// batch's time over its pauses. Target: no command held over 20 ms.
#include "link/communication.h"
#include "link/linkstate.h"
#include "tests/support/ptypair.h"
#include "tests/support/stallingpeer.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStringList>
#include <QTimer>

#include <sys/resource.h>

namespace {

struct ThreadUse
{
    double cpuSeconds;
    long wakeups;
};

ThreadUse threadUse()
{
    rusage usage;
    getrusage(RUSAGE_THREAD, &usage);
    return { usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
                 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6,
             usage.ru_nvcsw };
}

struct Figures
{
    double cpuShare; // % of a core
    double wakeupsPerSecond;
};

template<typename Work>
Figures measure(Work work)
{
    const ThreadUse start = threadUse();
    QElapsedTimer clock;
    clock.start();
    work();
    const double wall = clock.nsecsElapsed() / 1e9;
    const ThreadUse end = threadUse();
    return { 100.0 * (end.cpuSeconds - start.cpuSeconds) / wall,
             (end.wakeups - start.wakeups) / wall };
}

bool batchPauses(PtyPair &pty)
{
    const QStringList texts { "C6111110"
                              "01BB",
                              "C6121210"
                              "01BB",
                              "C6131310"
                              "01BB",
                              "C6141410"
                              "01BB" };
    mainCom.spliceComList = texts;
    int written = 0;
    const Figures f = measure(
        [&] { written = mainCom.sendComList(Communication::hexListToBytes(texts), 1000, false); });
    const int received = pty.readFor(50).size();
    const bool met = f.cpuShare <= 0.3 && f.wakeupsPerSecond <= 25;
    std::printf("batch of 4 frames 1000 ms apart: cpu = %.3f %% of a core, %.1f wakeups/s, "
                "written = %d, bytes = %d\n",
                f.cpuShare, f.wakeupsPerSecond, written, received);
    std::printf("target: at most 0.3 %% and 25 wakeups/s: %s\n", met ? "met" : "NOT met");
    return written == 4 && received == 24;
}

bool keptRest()
{
    // A pty whose far end never reads.
    PtyPair stalled;
    if (!stalled.start() || !mainCom.openSerialPort(LinkSettings(), stalled.nearEnd()))
        return false;
    const Figures idle = measure([] { pauseWithEvents(3000); });

    QSignalSpy debug(&mainCom, &Communication::sendDebug);
    bool part = false;
    for (int i = 0; i < 10000 && !part; ++i) {
        mainCom.sendDebugData(QByteArray(4000, char(0x5A)));
        part = debug.takeLast().at(0).value<Communication::Handed>() == Communication::Handed::Part;
    }
    if (!part) {
        std::fprintf(stderr, "the pty never took a send in part\n");
        return false;
    }
    const Figures rest = measure([] { pauseWithEvents(3000); });
    const bool met = rest.cpuShare - idle.cpuShare <= 0.1
        && rest.wakeupsPerSecond - idle.wakeupsPerSecond <= 5;
    std::printf("idle 3 s: cpu = %.3f %%, %.1f wakeups/s; with a kept rest on a stalled pty: "
                "cpu = %.3f %%, %.1f wakeups/s\n",
                idle.cpuShare, idle.wakeupsPerSecond, rest.cpuShare, rest.wakeupsPerSecond);
    std::printf("target: the rest adds at most 0.1 %% and 5 wakeups/s: %s\n",
                met ? "met" : "NOT met");
    mainCom.closeSerialPort();
    return true;
}

bool stalledLink()
{
    PtyPair stalled;
    if (!stalled.start() || !mainCom.openSerialPort(LinkSettings(), stalled.nearEnd()))
        return false;
    QSignalSpy debug(&mainCom, &Communication::sendDebug);
    const QByteArray frame = QByteArray::fromHex("C6111120"
                                                 "03BB");
    bool refused = false;
    for (int i = 0; i < 1000000 && !refused; ++i) {
        mainCom.sendDebugData(frame);
        refused
            = debug.takeLast().at(0).value<Communication::Handed>() == Communication::Handed::None;
    }
    if (!refused) {
        std::fprintf(stderr, "the pty never refused a send\n");
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 3000; ++i)
        mainCom.sendDebugData(frame);
    const double sendsMs = clock.nsecsElapsed() / 1e6;

    QStringList texts;
    for (int i = 0; i < 225; ++i)
        texts << QStringLiteral("C6111110"
                                "01BB");
    mainCom.spliceComList = texts;
    clock.restart();
    const int written = mainCom.sendComList(Communication::hexListToBytes(texts), 50, false);
    const double batchRatio = clock.nsecsElapsed() / 1e6 / (225 * 50.0);
    const bool met = sendsMs <= 1000 && batchRatio <= 1.05;
    std::printf("stalled pty: 3000 debug sends in %.1f ms; 225 frames at 50 ms in %.3f times "
                "their pauses, written = %d\n",
                sendsMs, batchRatio, written);
    std::printf("target: at most 1000 ms and 1.05: %s\n", met ? "met" : "NOT met");
    mainCom.closeSerialPort();
    return written == 0;
}

bool drainingModule()
{
    StallingPeer peer;
    if (!peer.listen(1024) || !mainCom.connectWireless(QStringLiteral("127.0.0.1"), peer.port())
        || !peer.accept())
        return false;
    isWirelessMode = true;
    QSignalSpy debug(&mainCom, &Communication::sendDebug);
    bool refused = false;
    for (int i = 0; i < 1000 && !refused; ++i) {
        mainCom.sendDebugData(QByteArray(16 * 1024, char(0x5A)));
        refused
            = debug.takeLast().at(0).value<Communication::Handed>() == Communication::Handed::None;
    }
    if (!refused) {
        std::fprintf(stderr, "the module never refused a send\n");
        return false;
    }

    QElapsedTimer clock;
    clock.start();
    // The module reads again a second later, 4 bytes a millisecond.
    qint64 readFrom = -1;
    qint64 read = 0;
    QTimer module;
    module.setTimerType(Qt::PreciseTimer);
    module.setInterval(10);
    QObject::connect(&module, &QTimer::timeout, [&] {
        if (readFrom < 0 && clock.elapsed() >= 1000)
            readFrom = clock.elapsed();
        if (readFrom >= 0)
            read += peer.readNow((clock.elapsed() - readFrom) * 4 - read).size();
    });
    // How late a 10 ms timer comes while the batch runs.
    qint64 lastTick = 0;
    qint64 latestNs = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastTick > 0)
            latestNs = qMax(latestNs, now - lastTick - 10000000);
        lastTick = now;
    });
    // A command holds the thread from the batch's last question before it
    // to its report.
    qint64 asked = 0;
    qint64 longestNs = 0;
    int held = 0;
    int notTaken = 0;
    QObject scope;
    QObject::connect(&mainCom, &Communication::sendComData, &scope,
                     [&](const QString &, Communication::Handed handed) {
                         const qint64 hold = clock.nsecsElapsed() - asked;
                         longestNs = qMax(longestNs, hold);
                         held += hold > 20000000 ? 1 : 0;
                         notTaken += handed == Communication::Handed::None ? 1 : 0;
                     });
    QStringList texts;
    for (int i = 0; i < 150; ++i)
        texts << QStringLiteral("C6111120"
                                "03BB");
    mainCom.spliceComList = texts;
    module.start();
    ticker.start();
    const qint64 start = clock.nsecsElapsed();
    mainCom.sendComList(Communication::hexListToBytes(texts), 200, false, [&] {
        asked = clock.nsecsElapsed();
        return false;
    });
    const double batchRatio = (clock.nsecsElapsed() - start) / 1e6 / (150 * 200.0);
    std::printf("module draining a kept rest at 4000 B/s: 150 frames at 200 ms, %d refused; "
                "longest command %.1f ms, %d held over 20 ms; 10 ms timer at most %.1f ms "
                "late; %.3f times their pauses\n",
                notTaken, longestNs / 1e6, held, latestNs / 1e6, batchRatio);
    std::printf("target: no command held over 20 ms: %s\n", held == 0 ? "met" : "NOT met");
    mainCom.closeWireless();
    isWirelessMode = false;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    PtyPair pty;
    if (!pty.start() || !mainCom.openSerialPort(LinkSettings(), pty.nearEnd())) {
        std::fprintf(stderr, "cannot open a pty pair (is socat installed?)\n");
        return 1;
    }
    isComOpen = true;
    const bool batch = batchPauses(pty);
    mainCom.closeSerialPort();
    const bool rest = keptRest();
    const bool stalled = stalledLink();
    const bool draining = drainingModule();
    isComOpen = false;
    return batch && rest && stalled && draining ? 0 : 1;
}
