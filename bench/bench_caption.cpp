// CPU cost of what runs on its own while the operator does nothing: one
// caption window scrolling at the default interval (10 ms, a repaint per
// tick), and the timed power schedule armed and waiting for its minute.
// Each runs 10 s (the schedule 30 s) in an otherwise idle event loop; the figures are scaled to
// one minute. Then a caption of 20 characters beside one of 4096 (the most
// the subtitle's text holds), at the subtitle window's default interval and
// at 10 ms: the long one may cost at most 1.5 times the short one. Run under
// a real X server (make bench uses xvfb-run), so the repaints reach the
// screen as they would for the operator.
//
//     bench_caption [caption|timing|length]
#include "console/appinit.h"
#include "features/fontsetwindows.h"
#include "features/rollcaptionwindows.h"
#include "features/timingsetwindows.h"
#include "frame/windowframe.h"
#include "tests/support/cputime.h"
#include "tests/support/tempconfig.h"

#include <cstdio>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// CPU seconds and wall seconds of `seconds` of the event loop.
QPair<double, double> idleFor(int seconds)
{
    const double cpuStart = processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return { processCpuSeconds() - cpuStart, clock.elapsed() / 1000.0 };
}

void report(const char *what, QPair<double, double> run, double target)
{
    const double share = 100.0 * run.first / run.second;
    std::printf("%s: CPU %.3f s per minute (%.3f %% of one core; target < %g %%)\n", what,
                run.first * 60.0 / run.second, share, target);
}

// A scrolling caption of the first `length` characters of a mixed text, as
// the subtitle window makes it.
QPair<double, double> captionFor(int length, int interval, int seconds)
{
    const QString words = QStringLiteral("Welcome to the control room - 欢迎光临控制室 ");
    QString text;
    while (text.size() < length)
        text += words;
    text.truncate(length);
    auto *caption = new RollCaptionWindows;
    caption->setColor(Qt::white);
    caption->setInterval(interval);
    caption->setText(text);
    caption->setBackgroundColor(Qt::darkBlue);
    caption->show();
    idleFor(1); // mapped and first painted
    const QPair<double, double> run = idleFor(seconds);
    caption->close(); // deletes itself
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    AppInit::prepareEnvironment(); // the platform settings the console starts with
    QApplication app(argc, argv);
    TempConfig config; // OK writes the timing group; keep it away from the build
    AppInit init;
    init.applyDefaults();
    const int seconds = 10;
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    // For comparison: the event loop with nothing of ours in it, and with
    // a bare timer waking it as often as the caption's does. On a loaded
    // virtual machine the wake-ups alone cost a good part of the caption's
    // figure.
    report("idle event loop", idleFor(seconds), 0.1);
    {
        QTimer bare;
        bare.setTimerType(Qt::PreciseTimer);
        bare.start(1000);
        report("bare 1 s timer", idleFor(3 * seconds), 0.1);
    }
    {
        QTimer bare;
        bare.setTimerType(Qt::CoarseTimer);
        bare.start(10);
        report("bare 10 ms timer, nothing painted", idleFor(seconds), 3);
    }

    if (only.isEmpty() || only == QLatin1String("caption")) {
        auto *caption = new RollCaptionWindows;
        caption->setColor(Qt::white);
        caption->setInterval(10); // the subtitle window's default
        caption->setText(QStringLiteral("Welcome to the control room - 欢迎光临"));
        caption->setBackgroundColor(Qt::darkBlue);
        caption->show();
        report("one caption scrolling every 10 ms", idleFor(seconds), 3);
        QPointer<RollCaptionWindows> closed = caption;
        caption->close(); // deletes itself
        // Nothing of it may go on once it is closed.
        report("after the caption closed", idleFor(seconds), 0.1);
        if (closed) {
            std::printf("the closed caption window was not deleted\n");
            return 1;
        }
    }

    if (only.isEmpty() || only == QLatin1String("timing")) {
        TimingSetWindows timing;
        timing.findChild<QCheckBox *>("on_off_btn")->setChecked(true);
        timing.findChild<QPushButton *>("starttime_btn")->click();
        if (!timing.isScheduleRunning()) {
            std::printf("timed power schedule did not start\n");
            return 1;
        }
        // The first tick loads the time zone; what matters is the waiting.
        idleFor(2);
        // One wake-up a second: a longer run to see past the noise.
        report("timed power armed and waiting", idleFor(3 * seconds), 0.1);
    }

    if (only.isEmpty() || only == QLatin1String("length")) {
        const int byDefault = FontSetWindows().findChild<QSpinBox *>("msvalue_sp")->value();
        const int shortText = 20;
        const int longText = WindowFrame::CaptionLength;
        const struct
        {
            const char *name;
            int interval;
        } runs[] = { { ", the subtitle window's default", byDefault }, { "", 10 } };
        for (const auto &run : runs) {
            const QPair<double, double> few = captionFor(shortText, run.interval, seconds);
            const QPair<double, double> many = captionFor(longText, run.interval, seconds);
            const double fewShare = 100.0 * few.first / few.second;
            const double manyShare = 100.0 * many.first / many.second;
            std::printf("caption every %d ms%s: %d characters %.3f %% of one core, "
                        "%d characters %.3f %%, ratio %.2f (target at most 1.5)\n",
                        run.interval, run.name, shortText, fewShare, longText, manyShare,
                        manyShare / fewShare);
        }
    }
    return 0;
}
