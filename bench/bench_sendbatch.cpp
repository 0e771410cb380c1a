// A batch of 100 frames with a 50 ms pause after each, written to a pty.
// Prints how much longer than 100 x 50 ms the batch took, and how much CPU
// the process used meanwhile: the pause must wait, not spin. Each frame is
// counted as written only once the port's driver has taken it whole.
//
// Then the console's exit: a delayed power-on of 225 screens, 1 s apart, is
// under way when the main window is closed. Prints how long after the close
// the event loop ended and the window was gone (target under 200 ms), and
// how many frames went out after the close (none).
#include "config/portsettingwindows.h"
#include "console/vexilo_windows.h"
#include "link/communication.h"
#include "link/linkstate.h"
#include "tests/support/cputime.h"
#include "tests/support/ptypair.h"
#include "tests/support/tempconfig.h"

#include <cstdio>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace {

bool sendBatches(PtyPair &pty)
{
    if (!mainCom.openSerialPort(LinkSettings(), pty.nearEnd())) {
        std::fprintf(stderr, "cannot open the pty\n");
        return false;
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
        const int written
            = mainCom.sendComList(Communication::hexListToBytes(texts), pauseMs, false);
        const double wall = clock.nsecsElapsed() / 1e9;
        const double cpu = processCpuSeconds() - cpuStart;
        const double ratio = wall / (frames * pauseMs / 1000.0);
        const double cpuShare = 100.0 * cpu / wall;
        const int received = pty.readFor(50).size();
        std::printf("run %d: wall/(100 x 50 ms) = %.4f  cpu/wall = %.2f %%  written = %d  "
                    "bytes = %d\n",
                    run, ratio, cpuShare, written, received);
        ok = ok && ratio <= 1.01 && cpuShare < 5.0 && written == frames && received == frames * 6;
    }
    std::printf("target: ratio at most 1.01, cpu < 5 %%: %s\n", ok ? "met" : "NOT met");
    isComOpen = false;
    mainCom.closeSerialPort();
    return true;
}

bool exitDuringDelayedPowerOn(PtyPair &pty)
{
    TempConfig config;
    {
        QFile ini(config.iniPath());
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        ini.write("[MainSetting]\nRow=15\nColumn=15\nDelayOn=1\n");
    }
    auto *window = new Vexilo_Windows;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *ports = qobject_cast<PortSettingWindows *>(top)) {
            auto *combo = ports->findChild<QComboBox *>(QStringLiteral("lcd_port_cb"));
            combo->setEditable(true);
            combo->setEditText(pty.nearEnd());
            ports->findChild<QCheckBox *>(QStringLiteral("vlink_cb"))->setChecked(false);
            ports->findChild<QCheckBox *>(QStringLiteral("dlink_cb"))->setChecked(false);
        }
    }
    window->findChild<QToolButton *>(QStringLiteral("port_open_btn"))->click();
    if (!isComOpen) {
        std::fprintf(stderr, "cannot open the pty from the console\n");
        delete window;
        return false;
    }
    window->findChild<QTableWidget *>(QStringLiteral("cent_tablewidget"))->selectAll();
    window->findChild<QSpinBox *>(QStringLiteral("set_sec"))->setValue(1);
    window->show();

    QElapsedTimer clock;
    qint64 closedAt = 0;
    int bytesBeforeClose = 0;
    QTimer::singleShot(0, window, [window] {
        window->findChild<QPushButton *>(QStringLiteral("on_btn"))->click();
    });
    QTimer::singleShot(1260, window, [&] {
        bytesBeforeClose = pty.readFor(0).size();
        closedAt = clock.elapsed();
        window->close();
    });
    clock.start();
    QApplication::exec();
    const qint64 loopEnded = clock.elapsed() - closedAt;
    delete window;
    const qint64 windowGone = clock.elapsed() - closedAt;
    const int framesAfter = pty.readFor(2500).size() / 6;

    std::printf("close during a delayed power-on of 225 screens, 1 s apart, at 1.26 s:\n");
    std::printf("  frames before the close = %d, after it = %d\n", bytesBeforeClose / 6,
                framesAfter);
    std::printf("  event loop ended %lld ms after the close, window gone after %lld ms\n",
                static_cast<long long>(loopEnded), static_cast<long long>(windowGone));
    std::printf("target: gone < 200 ms, no frame after the close: %s\n",
                windowGone < 200 && framesAfter == 0 ? "met" : "NOT met");
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PtyPair pty;
    if (!pty.start()) {
        std::fprintf(stderr, "cannot open a pty pair (is socat installed?)\n");
        return 1;
    }
    if (!sendBatches(pty) || !exitDuringDelayedPowerOn(pty))
        return 1;
    return 0;
}
