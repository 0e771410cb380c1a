#include "console/statusbar.h"

#include "frame/globals.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>

namespace {

const QString clockFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss dddd");

} // namespace

QString StatusBar::clockText(const QDateTime &time)
{
    return clockLocale.toString(time, clockFormat);
}

// Fixed sizes: a new time then repaints the clock alone, where a label that
// followed its text would have the bar laid out again every second.
void StatusBar::fit(QWidget *bar, QLabel *clock)
{
    bar->setMinimumHeight(bar->maximumHeight());
    auto *row = static_cast<QBoxLayout *>(bar->layout());
    if (row->indexOf(clock) == 2)
        row->insertStretch(2); // keeps the clock at the right end

    clock->ensurePolished();
    // Opaque, so that nothing behind it is repainted with it. After the
    // polish: restyling clears it.
    clock->setAutoFillBackground(true);
    const QFontMetrics metrics(clock->font());
    QChar widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(digit);
    }
    QString numbers = clockFormat.left(clockFormat.indexOf(QLatin1String(" dddd")));
    for (QChar &c : numbers) {
        if (c.isLetter())
            c = widestDigit;
    }
    const QString shown = clock->text();
    int widest = 0;
    for (int day = 1; day <= 7; ++day) {
        clock->setText(numbers + QLatin1Char(' ') + clockLocale.dayName(day));
        widest = qMax(widest, clock->sizeHint().width());
    }
    clock->setText(shown);
    const QMargins margins = row->contentsMargins();
    clock->setFixedSize(widest, bar->minimumHeight() - margins.top() - margins.bottom());
}
