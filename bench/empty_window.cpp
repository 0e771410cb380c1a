// The yardstick of bench_startup: a Qt program with one empty window and
// nothing else, started as Qt starts any program by default.
#include "bench/startupprobe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int idleSeconds = argc > 1 ? QByteArray(argv[1]).toInt() : 0;
    QWidget window;
    window.resize(1044, 709);
    return StartupProbe::runAndReport(app, window, idleSeconds);
}
