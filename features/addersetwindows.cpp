#include "features/addersetwindows.h"

#include "console/windowframe.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

AdderSetWindows::AdderSetWindows(QWidget *parent)
    : QWidget(parent)
    , frame(TitleBar::build(this))
{
    setObjectName(QStringLiteral("AdderSetWindows"));
    resize(370, 160);
    QWidget *body = frame.body;

    numberLabel = new QLabel(body);
    numberField = new QLineEdit(body);
    numberField->setObjectName(QStringLiteral("num_le"));
    auto *bodyLayout = new QFormLayout(body);
    bodyLayout->addRow(numberLabel, numberField);

    retranslate();
    numberField->setFocus(Qt::OtherFocusReason);
    WindowFrame::initWindowStyle(this, frame.closeButton);
}

void AdderSetWindows::showWindow()
{
    numberField->setFocus(Qt::OtherFocusReason);
    raise();
    show();
}

void AdderSetWindows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void AdderSetWindows::retranslate()
{
    frame.title->setText(tr("Address set"));
    numberLabel->setText(tr("Input seq"));
}
