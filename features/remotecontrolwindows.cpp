#include "features/remotecontrolwindows.h"

#include "console/windowframe.h"

#include <QEvent>
#include <QLabel>

RemoteControlWindows::RemoteControlWindows(QWidget *parent)
    : QWidget(parent)
    , frame(TitleBar::build(this))
{
    setObjectName(QStringLiteral("RemoteControl"));
    resize(300, 240);
    retranslate();
    WindowFrame::initWindowStyle(this, frame.closeButton);
}

void RemoteControlWindows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void RemoteControlWindows::retranslate()
{
    frame.title->setText(tr("Virtual remote"));
}
