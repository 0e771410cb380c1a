#include "features/fontsetwindows.h"

#include "console/windowframe.h"

#include <QEvent>
#include <QLabel>

FontSetWindows::FontSetWindows(QWidget *parent)
    : QWidget(parent)
    , frame(TitleBar::build(this))
{
    setObjectName(QStringLiteral("FontSetWindows"));
    resize(346, 240);
    retranslate();
    WindowFrame::initWindowStyle(this, frame.closeButton);
}

void FontSetWindows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void FontSetWindows::retranslate()
{
    frame.title->setText(tr("Subtitle settings"));
}
