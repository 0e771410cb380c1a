#include "features/debugwindows.h"

#include "console/windowframe.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DebugWindows::DebugWindows(QWidget *parent)
    : QWidget(parent)
    , frame(TitleBar::build(this))
{
    setObjectName(QStringLiteral("DebugWindows"));
    resize(281, 160);
    QWidget *body = frame.body;

    commandLabel = new QLabel(body);
    commandField = new QLineEdit(body);
    commandField->setObjectName(QStringLiteral("command_le"));
    closeButton = new QPushButton(body);
    closeButton->setObjectName(QStringLiteral("close_btn"));

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(closeButton);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->addWidget(commandLabel);
    bodyLayout->addWidget(commandField);
    bodyLayout->addStretch();
    bodyLayout->addLayout(buttonRow);

    retranslate();
    commandField->setFocus(Qt::OtherFocusReason);
    WindowFrame::initWindowStyle(this, frame.closeButton);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void DebugWindows::showWindow()
{
    commandField->setFocus(Qt::OtherFocusReason);
    raise();
    show();
}

void DebugWindows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void DebugWindows::retranslate()
{
    frame.title->setText(tr("Debug"));
    commandLabel->setText(tr("Send communication instructions (hex)"));
    commandField->setPlaceholderText(tr("Please enter instructions here"));
    closeButton->setText(tr("Close"));
}
