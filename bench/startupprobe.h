// What both start-up benchmark children measure, in the same way, so that the
// console and the empty window differ only in what they do before mapping.
// Header-only and Qt Widgets only: the empty window links nothing else.
#ifndef STARTUPPROBE_H
#define STARTUPPROBE_H

#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace StartupProbe {

// Nanoseconds on the system-wide monotonic clock: the parent compares it
// with its own reading taken just before it started the child.
inline qint64 monotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Peak resident set size of this process so far, in KiB.
inline qint64 peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// CPU time of every thread of the process, in microseconds.
inline qint64 cpuUs()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000
        + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
}

// Notes the moment the window is first exposed, that is mapped and ready to
// be drawn on.
class ExposeWatch : public QObject
{
public:
    qint64 exposedNs = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!exposedNs && event->type() == QEvent::Expose
            && static_cast<QWindow *>(watched)->isExposed())
            exposedNs = monotonicNs();
        return false;
    }
};

// Shows the window, runs the event loop until it is mapped and drawn, then,
// when idleSeconds > 0, lets it sit idle (after a few settling seconds) and
// measures the CPU it spends. Prints one line for the parent and returns the
// exit code.
inline int runAndReport(QApplication &app, QWidget &window, int idleSeconds)
{
    ExposeWatch watch;
    window.show();
    if (!window.windowHandle())
        return 2;
    window.windowHandle()->installEventFilter(&watch);

    QElapsedTimer guard;
    guard.start();
    while (!watch.exposedNs && guard.elapsed() < 20000)
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!watch.exposedNs)
        return 3;
    // Let the first paint and its flush to the server finish.
    QTimer::singleShot(300, &app, &QCoreApplication::quit);
    app.exec();
    const qint64 peakKb = peakResidentKb();

    qint64 idleCpu = 0;
    qint64 idleWall = 0;
    if (idleSeconds > 0) {
        QTimer::singleShot(3000, &app, &QCoreApplication::quit);
        app.exec();
        const qint64 cpuBefore = cpuUs();
        const qint64 wallBefore = monotonicNs();
        QTimer::singleShot(idleSeconds * 1000, &app, &QCoreApplication::quit);
        app.exec();
        idleCpu = cpuUs() - cpuBefore;
        idleWall = (monotonicNs() - wallBefore) / 1000;
    }
    std::printf("exposed_ns=%lld peak_kb=%lld idle_cpu_us=%lld idle_wall_us=%lld\n",
                static_cast<long long>(watch.exposedNs), static_cast<long long>(peakKb),
                static_cast<long long>(idleCpu), static_cast<long long>(idleWall));
    std::fflush(stdout);
    return 0;
}

} // namespace StartupProbe

#endif // STARTUPPROBE_H
