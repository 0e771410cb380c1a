#include "adjust/edgemeltingwindows.h"

#include "console/windowframe.h"

#include <QEvent>
#include <QLabel>

EdgeMeltingWindows::EdgeMeltingWindows(QWidget *parent)
    : QWidget(parent)
    , frame(TitleBar::build(this))
{
    setObjectName(QStringLiteral("EdgeMeltingWindows"));
    resize(341, 240);
    retranslate();
    WindowFrame::initWindowStyle(this, frame.closeButton);
}

void EdgeMeltingWindows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void EdgeMeltingWindows::retranslate()
{
    frame.title->setText(tr("Border effect"));
}
