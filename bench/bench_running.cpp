// What a console left running keeps: scene and matrix browsing together at
// a 1 s hold on a pty pair, the skin and the language switched and the
// feature windows opened and closed every few seconds, and the link lost
// and back now and then (the pty's peer killed, a new pair opened). Prints
// the resident memory (VmRSS), the heap, what QPixmapCache holds and the
// command log's lines at each report; at the end the memory at the start,
// the half and the end, and in a run of 10 minutes or more how fast the
// resident memory grew from minute 5 on, and how fast it and the heap in use
// grew over the second half, in MB an hour.
//
//     bench_running [minutes (default 0.5)] [seconds between reports (default 10)]
//                   [--log-full] [--switch-every MINUTES]
//
// --log-full fills the command log to its 10,000 lines before the clock
// starts, so that what the log takes is not counted as growth, and shows it
// (the advanced page).
// --switch-every sets an operator's pace instead of one thing every 2 s: a
// feature window opened and closed each minute, and every MINUTES a
// language or a skin switch, in turn.
//
// A run of half an hour or more, with a report every 5 minutes, shows
// whether what the console holds levels off.

// QPixmapCache::totalUsed, which Qt's own tests read, is declared only with
// this; the library exports it.
#define Q_TEST_QPIXMAPCACHE
#include "adjust/alienadjustwindows.h"
#include "adjust/edgemeltingwindows.h"
#include "adjust/picturecontrolwindows.h"
#include "config/joinsettingwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "config/portsettingwindows.h"
#include "console/appinit.h"
#include "console/skinmenu.h"
#include "console/vexilo_windows.h"
#include "features/aboutdialog.h"
#include "features/addersetwindows.h"
#include "features/changenamewindows.h"
#include "features/debugwindows.h"
#include "features/fontsetwindows.h"
#include "features/playsetwindows.h"
#include "features/remotecontrolwindows.h"
#include "features/timingsetwindows.h"
#include "link/linkstate.h"
#include "tests/support/browsewire.h"
#include "tests/support/promptcloser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmapCache>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVector>

namespace {

// The resident memory of this process in MB, as /proc/self/status says.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// What the program holds on the heap, and what malloc keeps free beside it
// without handing it back, in MB.
struct Heap
{
    double used, free;
};

Heap heapMb()
{
    const struct mallinfo2 info = mallinfo2();
    return { (info.uordblks + info.hblkhd) / 1048576.0, info.fordblks / 1048576.0 };
}

// The feature windows the main window built, each opened and closed in turn.
QList<QWidget *> featureWindows()
{
    QList<QWidget *> windows;
    auto add = [&windows](QWidget *window) {
        if (window)
            windows.append(window);
    };
    add(topLevel<PortSettingWindows>());
    add(topLevel<JoinSettingWindows>());
    add(topLevel<MatrixConfigurationWindows>());
    add(topLevel<PictureControlWindows>());
    add(topLevel<AlienAdjustWindows>());
    add(topLevel<EdgeMeltingWindows>());
    add(topLevel<PlaySetWindows>());
    add(topLevel<AdderSetWindows>());
    add(topLevel<TimingSetWindows>());
    add(topLevel<FontSetWindows>());
    add(topLevel<RemoteControlWindows>());
    add(topLevel<ChangeNameWindows>(0));
    add(topLevel<ChangeNameWindows>(1));
    add(topLevel<DebugWindows>());
    add(topLevel<AboutDialog>());
    return windows;
}

// MB an hour: the least-squares slope of the reports from minute `from` on.
double growthPerHour(const QVector<double> &minutes, const QVector<double> &mb, double from)
{
    double n = 0, mt = 0, mm = 0;
    for (int i = 0; i < minutes.size(); ++i) {
        if (minutes[i] >= from) {
            ++n;
            mt += minutes[i];
            mm += mb[i];
        }
    }
    if (n < 2)
        return 0;
    mt /= n;
    mm /= n;
    double stt = 0, stm = 0;
    for (int i = 0; i < minutes.size(); ++i) {
        if (minutes[i] >= from) {
            stt += (minutes[i] - mt) * (minutes[i] - mt);
            stm += (minutes[i] - mt) * (mb[i] - mm);
        }
    }
    return stt > 0 ? 60.0 * stm / stt : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    AppInit::prepareEnvironment();
    QApplication app(argc, argv);
    TempConfig config;
    AppInit init;
    init.applyDefaults();
    QList<QByteArray> counts;
    bool logFull = false;
    double switchMinutes = 0; // 0: one thing every 2 s
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--log-full")
            logFull = true;
        else if (arg == "--switch-every" && i + 1 < argc)
            switchMinutes = std::max(0.1, QByteArray(argv[++i]).toDouble());
        else
            counts << arg;
    }
    const double minutes = counts.size() > 0 ? std::max(0.1, counts[0].toDouble()) : 0.5;
    const int reportSeconds = counts.size() > 1 ? std::max(1, counts[1].toInt()) : 10;
    const qint64 runMs = qint64(minutes * 60000);
    // The link is lost four times an hour, for half a minute, and in a short
    // run once, for a few seconds.
    const bool longRun = runMs >= 30 * 60000;
    const qint64 lossEveryMs = longRun ? 15 * 60000 : runMs * 3 / 5;
    const int downMs = longRun ? 30000 : 3000;
    // Until every window has been opened once (in 2 minutes), and each skin
    // and language shown, the console is still building what it keeps: the
    // growth is judged from minute 5 on, in a run of 10 minutes or more.
    const double warmUpMinutes = 5;

    PromptCloser prompts; // the lost link's prompt, a window's refusal
    auto window = std::make_unique<Vexilo_Windows>();
    window->show();
    auto pty = std::make_unique<PtyPair>();
    if (!pty->start()) {
        std::printf("socat did not come up\n");
        return 1;
    }
    aimPorts(pty->nearEnd());
    need<QAbstractButton>(window.get(), "port_open_btn")->click();
    if (!isComOpen) {
        std::printf("the link did not open\n");
        return 1;
    }

    // Matrix commands on the splicing processor's wire, as with no matrix
    // port: scenes 1 to 4 with their presets, and inputs 1 to 3 routed to
    // outputs 1 to 8, each step held 1 s. About 11 log lines a second.
    if (!useHdmiMatrix(window.get(), 50, QStringLiteral("HDMI03"))) {
        std::printf("no HDMI03 matrix\n");
        return 1;
    }
    setLinkedScenes(window.get(), false, 4, 1);
    setMatrixRange(window.get(), QStringLiteral("001"), QStringLiteral("003"),
                   QStringLiteral("001"), QStringLiteral("008"), 1);
    QMetaObject::invokeMethod(window.get(), "startThreads");
    QMetaObject::invokeMethod(window.get(), "startMatrixThreads");

    // The far end reads all the console writes, as a device would.
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&pty] {
        if (pty)
            pty->readFor(0);
    });
    reader.start(200);

    // The log as a console that has run a while has it: full, and on
    // screen, on the advanced page an administrator sees.
    auto *log = need<QTextEdit>(window.get(), "com_textedit");
    if (logFull) {
        need<QStackedWidget>(window.get(), "stackedWidget")->setCurrentIndex(1);
        for (int i = 0; log->document()->blockCount() < 10000 && i < 20000; ++i)
            emit mainCom.sendComData(
                QStringLiteral("C6111F5A%1BB").arg(i % 256, 2, 16, QLatin1Char('0')).toUpper(),
                Communication::Handed::Whole, false);
    }

    const QList<QWidget *> windows = featureWindows();
    auto *skins = window->findChild<SkinMenu *>();
    auto *language = need<QAbstractButton>(window.get(), "language_btn");
    int skinSwitches = 0;
    auto switchSkin = [&] {
        if (!skins)
            return;
        const char *name = skinSwitches++ % 2 == 0 ? "black_action" : "blue_action";
        skins->findChild<QAction *>(QLatin1String(name))->trigger();
    };
    int opened = 0;
    auto openWindow = [&] { windows.at(opened % windows.size())->show(); };
    auto closeWindow = [&] { windows.at(opened++ % windows.size())->close(); };

    // Every 2 s one thing an operator does, in turn: a skin, a language,
    // a window opened, then closed.
    int tick = 0;
    QTimer operatorTimer;
    QObject::connect(&operatorTimer, &QTimer::timeout, [&] {
        switch (tick++ % 4) {
        case 0:
            switchSkin();
            break;
        case 1:
            language->click();
            break;
        case 2:
            openWindow();
            break;
        case 3:
            closeWindow();
            break;
        }
    });
    // Or at an operator's pace: a window opened for half a minute and closed
    // each minute, and a switch, a language or a skin in turn, every
    // switchMinutes.
    QTimer windowTimer, switchTimer;
    int halfMinutes = 0;
    int switches = 0;
    QObject::connect(&windowTimer, &QTimer::timeout, [&] {
        if (halfMinutes++ % 2 == 0)
            openWindow();
        else
            closeWindow();
    });
    QObject::connect(&switchTimer, &QTimer::timeout, [&] {
        if (switches++ % 2 == 0)
            language->click();
        else
            switchSkin();
    });
    if (switchMinutes > 0) {
        windowTimer.start(30000);
        switchTimer.start(int(switchMinutes * 60000));
    } else {
        operatorTimer.start(2000);
    }

    // The link lost and back.
    int losses = 0;
    QTimer lossTimer;
    QObject::connect(&lossTimer, &QTimer::timeout, [&] {
        if (!pty)
            return;
        ++losses;
        pty->kill();
        QTimer::singleShot(downMs, [&] {
            pty = std::make_unique<PtyPair>();
            if (!pty->start())
                return;
            if (isComOpen)
                QMetaObject::invokeMethod(window.get(), "closeSerial");
            aimPorts(pty->nearEnd());
            need<QAbstractButton>(window.get(), "port_open_btn")->click();
        });
    });
    lossTimer.start(int(lossEveryMs));

    QVector<double> atMinutes, rss, heapUsed;
    QElapsedTimer clock;
    clock.start();
    auto report = [&] {
        const double at = clock.elapsed() / 60000.0;
        const double mb = residentMb();
        atMinutes << at;
        rss << mb;
        const Heap heap = heapMb();
        heapUsed << heap.used;
        std::printf("%6.1f min  RSS %6.1f MB  heap in use %5.1f MB, free in it %5.1f MB  "
                    "pixmap cache %2d MB  log %5d lines  link %s, lost %d times\n",
                    at, mb, heap.used, heap.free, QPixmapCache::totalUsed(),
                    log->document()->blockCount(), isComOpen ? "open" : "closed", losses);
        std::fflush(stdout);
    };
    report();
    QTimer reportTimer;
    QObject::connect(&reportTimer, &QTimer::timeout, report);
    reportTimer.start(reportSeconds * 1000);
    QTimer::singleShot(runMs, &app, &QCoreApplication::quit);
    app.exec();
    report();

    // The report nearest the run's half.
    const double half = atMinutes.last() / 2;
    int mid = 0;
    for (int i = 1; i < atMinutes.size(); ++i) {
        if (std::abs(atMinutes[i] - half) < std::abs(atMinutes[mid] - half))
            mid = i;
    }
    std::printf("running %.1f min (%d language and skin switches):\n", atMinutes.last(),
                switchMinutes > 0 ? switches : tick / 2);
    std::printf(
        "  RSS          %6.1f MB at the start, %6.1f MB at minute %.1f, %6.1f MB at the end\n",
        rss.first(), rss[mid], atMinutes[mid], rss.last());
    std::printf(
        "  heap in use  %6.1f MB at the start, %6.1f MB at minute %.1f, %6.1f MB at the end\n",
        heapUsed.first(), heapUsed[mid], atMinutes[mid], heapUsed.last());
    if (minutes >= 10) {
        std::printf("growth of the RSS from minute %.0f on: %.1f MB an hour\n", warmUpMinutes,
                    growthPerHour(atMinutes, rss, warmUpMinutes));
        std::printf(
            "growth over the second half: RSS %.2f MB an hour, heap in use %.2f MB an hour\n",
            growthPerHour(atMinutes, rss, half), growthPerHour(atMinutes, heapUsed, half));
    } else {
        std::printf("growth: not judged in a run under 10 minutes\n");
    }
    std::fflush(stdout);
    endBrowsingAndLink(window.get());
    window.reset();
    return 0;
}
