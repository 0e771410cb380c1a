// How long a settings window's close takes when config.ini is large: the
// close reads the whole file, writes it anew beside itself, reads that back
// and renames it over the file. Prints the median of
// several closes of the matrix configuration window on a 10 MB file (a long
// hand-edited group beside the console's own), and the file's size after.
// Then the console's close, a write for each of nine windows, in a folder of
// a few files and in one of 20,000 others beside config.ini.
#include "config/matrixconfigurationwindows.h"
#include "console/resources.h"
#include "frame/windowframe.h"
#include "tests/support/tempconfig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

struct Median
{
    double median;
    double min;
    double max;
};

Median medianOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return { times[times.size() / 2], times.front(), times.back() };
}

bool largeFile()
{
    TempConfig config;
    {
        QFile file(config.iniPath());
        if (!file.open(QIODevice::WriteOnly))
            return false;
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
    const Median close = medianOf(closes);
    std::printf("bench_settingsclose: config.ini %.1f MB -> %.1f MB\n", before / 1048576.0,
                QFileInfo(config.iniPath()).size() / 1048576.0);
    std::printf("close of the matrix configuration window: median %.1f ms (min %.1f, max %.1f)\n",
                close.median, close.min, close.max);
    return true;
}

// The console's close, as Vexilo_Windows::closeEvent makes it, with others
// empty files beside config.ini.
bool crowdedFolder(int others)
{
    TempConfig config;
    for (int file = 0; file < others; ++file) {
        const QByteArray name
            = QFile::encodeName(config.path() + QStringLiteral("/photo%1.jpg").arg(file));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    std::vector<double> closes;
    for (int round = 0; round < 7; ++round) {
        QElapsedTimer clock;
        clock.start();
        {
            WindowFrame::UnsavedOnce once;
            for (int window = 1; window <= 9; ++window) {
                if (!WindowFrame::saveGroup(QStringLiteral("Window%1").arg(window),
                                            { { QStringLiteral("State"), round } }))
                    return false;
            }
        }
        closes.push_back(clock.nsecsElapsed() / 1e6);
    }
    const Median close = medianOf(closes);
    std::printf("close of nine windows, %d other files in the folder: median %.1f ms (min %.1f, "
                "max %.1f)\n",
                others, close.median, close.min, close.max);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initResources();
    return largeFile() && crowdedFolder(3) && crowdedFolder(20000) ? 0 : 1;
}
