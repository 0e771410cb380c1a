// What one command log line costs the GUI thread with the log shown: the
// main window at its own size on the advanced page, as the highest account
// sees it, and one splice frame reported after another, each followed by
// the repaint it causes. Prints the ms per line, mean and worst, over the
// lines before the log's 10,000-line bound and over those past it, and the
// worst single line with its number (where the oldest lines are dropped),
// and the lines past the bound again without every 1,000th line, where a
// drop can fall.
//
//     bench_log [lines (default 30000)]
//
// A line past the bound should cost about what a line before it costs.
#include "accounts/loginwindows.h"
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "link/linkstate.h"
#include "tests/support/consolefixture.h"
#include "tests/support/tempconfig.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QVector>

namespace {

// Twelve hexadecimal digits, as the processor's frames are logged.
QString frameText(int line)
{
    return QStringLiteral("C611%1BB").arg(line % 0x1000000, 6, 16, QLatin1Char('0')).toUpper();
}

// Mean and worst ms of the lines first..last (1-based), and the worst's
// line; without every 1,000th line when the drops are left out.
void printWindow(const char *what, const QVector<double> &ms, int first, int last,
                 bool withDrops = true)
{
    last = std::min(last, int(ms.size()));
    double sum = 0;
    int counted = 0;
    int worst = 0;
    for (int line = first; line <= last; ++line) {
        if (!withDrops && line % 1000 == 0)
            continue;
        sum += ms.at(line - 1);
        ++counted;
        if (worst == 0 || ms.at(line - 1) > ms.at(worst - 1))
            worst = line;
    }
    if (counted == 0)
        return;
    std::printf("%-32s lines %5d..%5d: mean %6.3f ms, worst %7.2f ms (line %d)\n", what, first,
                last, sum / counted, ms.at(worst - 1), worst);
}

} // namespace

int main(int argc, char *argv[])
{
    AppInit::prepareEnvironment();
    QApplication app(argc, argv);
    TempConfig config;
    AppInit init;
    init.applyDefaults();
    const int lines = std::max(12000, argc > 1 ? QByteArray(argv[1]).toInt() : 30000);

    Vexilo_Windows window;
    window.show();
    auto *login = topLevel<LoginWindows>();
    if (!login) {
        std::printf("no login window\n");
        return 1;
    }
    emit login->userLogin(1, QString::fromUtf8("管理员"));
    auto *log = need<QTextEdit>(&window, "com_textedit");
    QApplication::processEvents();
    if (need<QStackedWidget>(&window, "stackedWidget")->currentIndex() != 1 || !log->isVisible()) {
        std::printf("the advanced page with the log is not shown\n");
        return 1;
    }
    std::printf("window %d x %d, log %d x %d\n", window.width(), window.height(), log->width(),
                log->height());

    QVector<double> ms;
    ms.reserve(lines);
    QElapsedTimer clock;
    for (int line = 1; line <= lines; ++line) {
        clock.start();
        emit mainCom.sendComData(frameText(line), Communication::Handed::Whole, false);
        QApplication::processEvents();
        ms << clock.nsecsElapsed() / 1e6;
    }

    printWindow("before the bound", ms, 1, 9000);
    printWindow("past the bound", ms, 10001, lines);
    printWindow("past the bound, no 1,000th line", ms, 10001, lines, false);
    printWindow("all", ms, 1, lines);
    std::printf("log holds %d lines, the last \"%s\"\n", log->document()->blockCount(),
                qPrintable(log->document()->lastBlock().text()));
    return 0;
}
