#include "adjust/alienadjustwindows.h"

#include "console/windowframe.h"

#include <QEvent>
#include <QLabel>

AlienAdjustWindows::AlienAdjustWindows(QWidget *parent)
    : QWidget(parent)
    , frame(TitleBar::build(this))
{
    setObjectName(QStringLiteral("AlienAdjustWindows"));
    resize(399, 240);
    retranslate();
    WindowFrame::initWindowStyle(this, frame.closeButton);
}

void AlienAdjustWindows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void AlienAdjustWindows::retranslate()
{
    frame.title->setText(tr("Special regulation"));
}
