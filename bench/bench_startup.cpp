// Start-up as the operator sees it: from the start of the process to the main
// window on screen, and the peak resident memory by then. Run under a real
// X server (make bench uses xvfb-run).
#include "console/appinit.h"
#include "console/vexilo_windows.h"

#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include "console/globals.h"

// Milliseconds since this process was started, from the kernel's record.
static double msSinceProcessStart()
{
    QFile stat("/proc/self/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which is in parentheses; starttime is
    // field 22 overall, in clock ticks after boot.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();
    timespec now;
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / sysconf(_SC_CLK_TCK);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir settings; // start as on a fresh machine, without config.ini
    setConfigDirectory(settings.path());
    setDatabaseDirectory(settings.path());

    AppInit appInit;
    appInit.applyDefaults();
    Vexilo_Windows window;
    window.show();
    QElapsedTimer guard;
    guard.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed())
           && guard.elapsed() < 10000)
        app.processEvents(QEventLoop::AllEvents, 5);
    app.processEvents();
    const double shownMs = msSinceProcessStart();

    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = usage.ru_maxrss / 1024.0;
    std::printf("process start to main window shown: %.0f ms (target < 400 ms)\n", shownMs);
    std::printf("peak resident memory: %.1f MB (target < 80 MB)\n", peakMb);
    std::printf("targets: %s\n", shownMs < 400 && peakMb < 80 ? "met" : "NOT met");
    return 0;
}
