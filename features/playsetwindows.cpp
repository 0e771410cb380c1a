#include "features/playsetwindows.h"

#include "console/windowframe.h"

#include <QEvent>
#include <QLabel>

PlaySetWindows::PlaySetWindows(QWidget *parent)
    : QWidget(parent)
    , frame(TitleBar::build(this))
{
    setObjectName(QStringLiteral("PlaySetWindows"));
    resize(361, 240);
    retranslate();
    WindowFrame::initWindowStyle(this, frame.closeButton);
}

void PlaySetWindows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PlaySetWindows::retranslate()
{
    frame.title->setText(tr("Multi-Media"));
}
