// Start-up as the operator sees it, against a yardstick: the console and an
// empty Qt window (empty_window, built in the same build with the same flags)
// are started in turn, alternating which goes first, and each reports when
// its window was mapped and its peak resident memory (VmHWM). Then the
// console and the empty window with a plain QLabel clock sit idle in turn
// and report the CPU they spent. Run under a real X server
// (make bench uses xvfb-run at 1920x1080).
//
//     bench_startup [rounds (default 7)] [idle seconds (default 30)]
//
// Invoked with --console-child <settings directory> [idle seconds] it is
// itself the console child: the start-up of main(), instrumented; with idle
// seconds -1 it only builds and closes the console, which leaves its
// settings behind.
#include "bench/startupprobe.h"
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "files/programpaths.h"
#include "frame/globals.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>

namespace {

// The console's start-up as main() runs it, with its settings in a
// directory of the parent's choosing.
int consoleChild(int argc, char *argv[], const QString &settings, int idleSeconds)
{
    AppInit::prepareEnvironment();
    QApplication app(argc, argv);
    setConfigDirectory(settings);
    setDatabaseDirectory(settings);
    auto *appInit = new AppInit; // as main: lives until the process ends
    appInit->applyDefaults();
    Vexilo_Windows window;
    if (idleSeconds < 0) {
        // Only leave the settings of a closed console behind.
        window.close();
        return 0;
    }
    return StartupProbe::runAndReport(app, window, idleSeconds);
}

struct Sample
{
    double mappedMs = -1;
    double peakMib = -1;
    double idleCorePercent = -1;
};

// Starts one child and reads its report. With consoleSettings the child
// gets the platform settings that the console chooses for itself.
bool runChild(const QString &program, const QStringList &arguments, Sample &sample,
              bool consoleSettings = false)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both start as Qt starts any program by default: whatever the console
    // chooses for itself, it chooses here too.
    environment.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
    environment.remove(QStringLiteral("QT_XCB_NO_MITSHM"));
    if (consoleSettings) {
        environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        environment.insert(QStringLiteral("QT_XCB_NO_MITSHM"), QStringLiteral("1"));
    }
    child.setProcessEnvironment(environment);
    const qint64 startNs = StartupProbe::monotonicNs();
    child.start(program, arguments);
    if (!child.waitForFinished(180000) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s failed (exit %d):\n%s\n", qPrintable(program), child.exitCode(),
                     child.readAllStandardError().constData());
        return false;
    }
    qint64 exposedNs = -1, peakKb = -1, idleCpuUs = -1, idleWallUs = -1;
    for (const QByteArray &field : child.readAllStandardOutput().trimmed().split(' ')) {
        const QList<QByteArray> pair = field.split('=');
        const qint64 value = pair.value(1).toLongLong();
        if (pair.value(0) == "exposed_ns")
            exposedNs = value;
        else if (pair.value(0) == "peak_kb")
            peakKb = value;
        else if (pair.value(0) == "idle_cpu_us")
            idleCpuUs = value;
        else if (pair.value(0) == "idle_wall_us")
            idleWallUs = value;
    }
    if (exposedNs < 0 || peakKb < 0)
        return false;
    sample.mappedMs = (exposedNs - startNs) / 1e6;
    sample.peakMib = peakKb / 1024.0;
    if (idleWallUs > 0)
        sample.idleCorePercent = 100.0 * idleCpuUs / idleWallUs;
    return true;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 2 && QByteArray(argv[1]) == "--console-child")
        return consoleChild(argc, argv, QString::fromLocal8Bit(argv[2]),
                            argc > 3 ? QByteArray(argv[3]).toInt() : 0);

    QCoreApplication app(argc, argv);
    const int rounds = std::max(5, argc > 1 ? QByteArray(argv[1]).toInt() : 7);
    const int idleSeconds = argc > 2 ? QByteArray(argv[2]).toInt() : 30;
    const QString self = QCoreApplication::applicationFilePath();
    const QString empty = QFileInfo(self).dir().filePath(QStringLiteral("empty_window"));
    if (!QFileInfo(empty).isExecutable()) {
        std::fprintf(stderr, "%s is missing: build the benchmarks target\n", qPrintable(empty));
        return 1;
    }

    // The console starts as it does on an operator's machine: with the
    // settings and user database that an earlier run left behind.
    QTemporaryDir settings;
    const QStringList console { QStringLiteral("--console-child"), settings.path() };
    QProcess prepare;
    prepare.start(self, console + QStringList { QStringLiteral("-1") });
    if (!prepare.waitForFinished(60000) || prepare.exitCode() != 0
        || !QFileInfo::exists(settings.filePath(QStringLiteral("config.ini")))) {
        std::fprintf(stderr, "could not prepare the console's settings\n");
        return 1;
    }

    QVector<double> consoleMs, consoleMib, emptyMs, emptyMib;
    for (int round = 0; round < rounds; ++round) {
        Sample consoleSample, bare;
        // Alternate which goes first, so that neither always finds the
        // caches warmed by the other.
        const bool consoleFirst = round % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isConsole = (turn == 0) == consoleFirst;
            const bool ok
                = isConsole ? runChild(self, console, consoleSample) : runChild(empty, {}, bare);
            if (!ok)
                return 1;
        }
        std::printf("round %d: console %.0f ms %.1f MiB, empty window %.0f ms %.1f MiB\n",
                    round + 1, consoleSample.mappedMs, consoleSample.peakMib, bare.mappedMs,
                    bare.peakMib);
        consoleMs << consoleSample.mappedMs;
        consoleMib << consoleSample.peakMib;
        emptyMs << bare.mappedMs;
        emptyMib << bare.peakMib;
    }

    const double cMs = median(consoleMs), cMib = median(consoleMib);
    const double eMs = median(emptyMs), eMib = median(emptyMib);
    std::printf("median of %d rounds, process start to window mapped: console %.0f ms, empty "
                "window %.0f ms, ratio %.2f (target at most 1.3)\n",
                rounds, cMs, eMs, cMs / eMs);
    std::printf("median peak resident memory (VmHWM): console %.1f MiB (target under 60 MiB), "
                "empty window %.1f MiB, ratio %.2f\n",
                cMib, eMib, cMib / eMib);
    bool met = cMs / eMs <= 1.3 && cMib < 60;

    if (idleSeconds > 0) {
        // The console's clock against a plain label showing the same text
        // once a second, in turn, twice each; and the empty window. The
        // label draws with the console's platform settings: the figure is
        // about what a tick repaints, not about how Qt starts by default
        // (with shared-memory images each repaint waits for the server).
        const QString seconds = QString::number(idleSeconds);
        double consoleIdle = 0, clockIdle = 0;
        for (int round = 0; round < 2; ++round) {
            Sample consoleSample, clock;
            const bool consoleFirst = round % 2 == 0;
            for (int turn = 0; turn < 2; ++turn) {
                const bool ok = (turn == 0) == consoleFirst
                    ? runChild(self, console + QStringList { seconds }, consoleSample)
                    : runChild(empty, { seconds, QStringLiteral("clock") }, clock, true);
                if (!ok)
                    return 1;
            }
            consoleIdle += consoleSample.idleCorePercent / 2;
            clockIdle += clock.idleCorePercent / 2;
        }
        Sample bare;
        if (!runChild(empty, { seconds }, bare))
            return 1;
        std::printf("idle CPU over 2 x %d s: console %.3f %% of a core, "
                    "plain QLabel clock "
                    "%.3f %%, ratio %.2f (target at most 1.5); empty window %.3f %%\n",
                    idleSeconds, consoleIdle, clockIdle, consoleIdle / clockIdle,
                    bare.idleCorePercent);
        met = met && consoleIdle <= 1.5 * clockIdle;
    }
    std::printf("targets: %s\n", met ? "met" : "NOT met");
    return 0;
}
