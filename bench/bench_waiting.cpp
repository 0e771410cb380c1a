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
#include "link/communication.h"
#include "link/linkstate.h"
#include "tests/support/ptypair.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStringList>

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
    isComOpen = false;
    return batch && rest && stalled ? 0 : 1;
}
