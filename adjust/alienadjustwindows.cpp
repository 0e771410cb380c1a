#include "adjust/alienadjustwindows.h"

#include "console/windowchrome.h"

#include <QEvent>
#include <QLabel>

AlienAdjustWindows::AlienAdjustWindows(QWidget *parent)
    : QWidget(parent)
    , frame(TitleBar::build(this))
{
    setObjectName(QStringLiteral("AlienAdjustWindows"));
    resize(399, 240);
    retranslate();
    WindowChrome::apply(this, frame.closeButton);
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
