#include "features/timingsetwindows.h"

#include "console/windowframe.h"

#include <QEvent>
#include <QLabel>

TimingSetWindows::TimingSetWindows(QWidget *parent)
    : QWidget(parent)
    , frame(TitleBar::build(this))
{
    setObjectName(QStringLiteral("TimingSetWindows"));
    resize(346, 240);
    retranslate();
    WindowFrame::initWindowStyle(this, frame.closeButton);
}

void TimingSetWindows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void TimingSetWindows::retranslate()
{
    frame.title->setText(tr("Timing settings"));
}
