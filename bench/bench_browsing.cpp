// CPU used by scene browsing with a 1 s hold: the worker must sleep between
// steps, not poll. Runs 10 s of browsing in a worker thread with the GUI
// thread serving its steps, and prints the CPU time scaled to one minute.
#include "link/linkstate.h"
#include "matrix/threadworker.h"
#include "tests/support/cputime.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QThread thread;
    auto *worker = new ThreadWorker;
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    int steps = 0;
    // Each step is one scene recall on the (closed) link, as the console does.
    QObject::connect(worker, &ThreadWorker::PlanDelayOver, &app, [&steps](const QString &scene) {
        ++steps;
        mainCom.sendComList(mainCom.getSpliceInstruction("5A", scene, false, 1), 0, false);
    });
    QObject::connect(worker, &ThreadWorker::SignalPlanOver, &app, [worker] {
        QMetaObject::invokeMethod(worker, "plansToBrowse", Qt::QueuedConnection, Q_ARG(int, 0),
                                  Q_ARG(int, 15), Q_ARG(int, 1));
    });
    thread.start();

    const int seconds = 10;
    const double cpuStart = processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(worker, "plansToBrowse", Qt::QueuedConnection, Q_ARG(int, 0),
                              Q_ARG(int, 15), Q_ARG(int, 1));
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const double cpu = processCpuSeconds() - cpuStart;
    const double wall = clock.elapsed() / 1000.0;
    worker->stop();
    thread.quit();
    thread.wait();

    const double perMinute = cpu * 60.0 / wall;
    std::printf("scene browsing, 1 s hold: %d steps in %.1f s, CPU %.3f s per minute "
                "(%.3f %% of one core; target < 1 %%)\n",
                steps, wall, perMinute, 100.0 * cpu / wall);
    return 0;
}
