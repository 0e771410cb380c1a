// What a language switch costs the operator: the console with every window
// built and its main window shown, switched back and forth by its language
// button, against a bare Qt window with a few labels that re-texts itself
// from the same translation files. Prints the GUI time per switch (the
// click until every posted event and repaint it caused is done) and how far
// a 100 ms pause between two sends is stretched by a switch clicked inside
// it, against the same pause without a switch. Run under a real X server
// (make bench uses xvfb-run), so the repaints reach the screen.
//
//     bench_language [switches (default 20)]
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "frame/globalobject.h"
#include "link/communication.h"
#include "tests/support/tempconfig.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVector>

namespace {

// The yardstick: a window of a few labels that re-texts itself.
class BareWindow : public QWidget
{
public:
    BareWindow()
    {
        auto *layout = new QVBoxLayout(this);
        for (QLabel *&label : labels) {
            label = new QLabel(this);
            layout->addWidget(label);
        }
        retranslate();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        QWidget::changeEvent(event);
    }

private:
    void retranslate()
    {
        labels[0]->setText(QCoreApplication::translate("Vexilo_Windows", "Chinese"));
        labels[1]->setText(QCoreApplication::translate("Vexilo_Windows", "Splice"));
        labels[2]->setText(QCoreApplication::translate("Vexilo_Windows", "Power on"));
        labels[3]->setText(QCoreApplication::translate("Vexilo_Windows", "Power off"));
    }

    QLabel *labels[4];
};

// Everything already queued: posted events, layouts, repaints.
void settle()
{
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Milliseconds from the switch until all that it set off is done.
double timeSwitch(const std::function<void()> &doSwitch)
{
    QElapsedTimer clock;
    clock.start();
    doSwitch();
    settle();
    return clock.nsecsElapsed() / 1e6;
}

// How much longer than 100 ms a pause lasts when the switch is clicked
// 95 ms into it, so that what the switch does runs past the pause's end
// (no switch: what the pause itself costs).
double pauseStretch(const std::function<void()> &doSwitch)
{
    if (doSwitch)
        QTimer::singleShot(95, Qt::PreciseTimer, doSwitch);
    QElapsedTimer clock;
    clock.start();
    pauseWithEvents(100);
    const double ms = clock.nsecsElapsed() / 1e6 - 100;
    settle();
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    AppInit::prepareEnvironment();
    QApplication app(argc, argv);
    TempConfig config;
    AppInit init;
    init.applyDefaults();
    const int switches = std::max(2, argc > 1 ? QByteArray(argv[1]).toInt() : 20);

    QVector<double> bareMs, bareStretch, noSwitch;
    {
        bool chinese = false;
        BareWindow bare;
        bare.show();
        settle();
        auto toggle = [&chinese] {
            chinese = !chinese;
            if (chinese)
                GlobalObject::installTranslators();
            else
                GlobalObject::removeTranslators();
        };
        for (int i = 0; i < switches; ++i)
            bareMs << timeSwitch(toggle);
        for (int i = 0; i < switches; ++i) {
            bareStretch << pauseStretch(toggle);
            noSwitch << pauseStretch({});
        }
        if (chinese)
            toggle();
        settle();
    }

    QVector<double> consoleMs, consoleStretch;
    {
        Vexilo_Windows window;
        window.show();
        settle();
        auto *button = window.findChild<QToolButton *>(QStringLiteral("language_btn"));
        auto click = [button] { button->click(); };
        // The first switch loads the Chinese fonts: not what a switch costs
        // afterwards, but shown on its own.
        const double first = timeSwitch(click);
        const double back = timeSwitch(click);
        std::printf("console, first switch to Chinese and back: %.1f ms, %.1f ms\n", first, back);
        for (int i = 0; i < switches; ++i)
            consoleMs << timeSwitch(click);
        for (int i = 0; i < switches; ++i)
            consoleStretch << pauseStretch(click);
        if (button->text() == QLatin1String("English"))
            click();
        settle();
    }

    const double c = median(consoleMs), b = median(bareMs);
    std::printf("GUI time per language switch (median of %d): console %.1f ms (target at most "
                "60 ms), bare window %.1f ms, max console %.1f ms\n",
                switches, c, b, *std::max_element(consoleMs.begin(), consoleMs.end()));
    const double cs = *std::max_element(consoleStretch.begin(), consoleStretch.end());
    std::printf("100 ms pause stretched by a switch inside it (worst of %d): console %.1f ms "
                "(target at most 60 ms), bare window %.1f ms, no switch %.1f ms\n",
                switches, cs, *std::max_element(bareStretch.begin(), bareStretch.end()),
                *std::max_element(noSwitch.begin(), noSwitch.end()));
    std::printf("targets: %s\n", c <= 60 && cs <= 60 ? "met" : "NOT met");
    return 0;
}
