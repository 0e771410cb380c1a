// A batch of 100 frames with a 50 ms pause after each, written to a pty.
// Prints how much longer than 100 x 50 ms the batch took, and how much CPU
// the process used meanwhile: the pause must wait, not spin.
#include "link/communication.h"
#include "link/linkstate.h"
#include "tests/support/cputime.h"
#include "tests/support/ptypair.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    PtyPair pty;
    if (!pty.start() || !mainCom.openSerialPort(LinkSettings(), pty.nearEnd())) {
        std::fprintf(stderr, "cannot open a pty pair (is socat installed?)\n");
        return 1;
    }
    isComOpen = true;

    const int frames = 100;
    const int pauseMs = 50;
    QStringList texts;
    for (int i = 0; i < frames; ++i)
        texts.append(QStringLiteral("C61122")
                     + QString::number(i, 16).toUpper().rightJustified(2, '0')
                     + QStringLiteral("02BB"));

    bool ok = true;
    for (int run = 1; run <= 3; ++run) {
        mainCom.spliceComList = texts;
        const double cpuStart = processCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        mainCom.sendComList(Communication::hexListToBytes(texts), pauseMs, false);
        const double wall = clock.nsecsElapsed() / 1e9;
        const double cpu = processCpuSeconds() - cpuStart;
        const double ratio = wall / (frames * pauseMs / 1000.0);
        const double cpuShare = 100.0 * cpu / wall;
        const int received = pty.readFor(50).size();
        std::printf("run %d: wall/(100 x 50 ms) = %.4f  cpu/wall = %.2f %%  bytes = %d\n", run,
                    ratio, cpuShare, received);
        ok = ok && ratio < 1.02 && cpuShare < 5.0 && received == frames * 6;
    }
    std::printf("target: ratio < 1.02, cpu < 5 %%: %s\n", ok ? "met" : "NOT met");
    isComOpen = false;
    mainCom.closeSerialPort();
    return 0;
}
