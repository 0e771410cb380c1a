// How long a settings window's close takes when config.ini is large: the
// close reads the whole file, writes it anew beside itself, reads that back
// and renames it over the file. Prints the median of
// several closes of the matrix configuration window on a 10 MB file (a long
// hand-edited group beside the console's own), and the file's size after.
#include "config/matrixconfigurationwindows.h"
#include "console/resources.h"
#include "tests/support/tempconfig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initResources();
    TempConfig config;
    {
        QFile file(config.iniPath());
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        QByteArray text = "[Notes]\n";
        const QByteArray line = "Line%1=" + QByteArray(90, 'x') + "\n";
        for (int i = 0; text.size() < 10 * 1024 * 1024; ++i)
            text += QByteArray(line).replace("%1", QByteArray::number(i));
        file.write(text);
    }
    const qint64 before = QFileInfo(config.iniPath()).size();
    MatrixConfigurationWindows window;
    std::vector<double> closes;
    for (int round = 0; round < 7; ++round) {
        window.show();
        QElapsedTimer clock;
        clock.start();
        window.close();
        closes.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(closes.begin(), closes.end());
    std::printf("bench_settingsclose: config.ini %.1f MB -> %.1f MB\n", before / 1048576.0,
                QFileInfo(config.iniPath()).size() / 1048576.0);
    std::printf("close of the matrix configuration window: median %.1f ms (min %.1f, max %.1f)\n",
                closes[closes.size() / 2], closes.front(), closes.back());
    return 0;
}
