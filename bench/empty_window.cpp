// The yardsticks of bench_startup: a Qt program with one empty window and
// nothing else, started as Qt starts any program by default; with "clock"
// the same window holds a plain QLabel that shows the date and time once a
// second, as the console's clock does.
#include "bench/startupprobe.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int idleSeconds = argc > 1 ? QByteArray(argv[1]).toInt() : 0;
    const bool clock = argc > 2 && QByteArray(argv[2]) == "clock";
    QWidget window;
    window.resize(1044, 709);
    QLabel label(&window);
    QTimer timer;
    if (clock) {
        const QLocale english(QLocale::English, QLocale::AnyCountry);
        auto tick = [&label, english] {
            label.setText(english.toString(QDateTime::currentDateTime(),
                                           QStringLiteral("yyyy/MM/dd hh:mm:ss dddd")));
        };
        tick();
        label.setGeometry(800, 680, 240, 23);
        QObject::connect(&timer, &QTimer::timeout, &label, tick);
        timer.start(1000);
    } else {
        label.hide();
    }
    return StartupProbe::runAndReport(app, window, idleSeconds);
}
