#include "features/changenamewindows.h"

#include "console/windowframe.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ChangeNameWindows::ChangeNameWindows(QWidget *parent)
    : QWidget(parent)
    , frame(TitleBar::build(this))
{
    setObjectName(QStringLiteral("ChangeNameWindows"));
    resize(251, 178);
    QWidget *body = frame.body;

    nameLabel = new QLabel(body);
    nameField = new QLineEdit(body);
    nameField->setObjectName(QStringLiteral("chname_le"));
    modifyButton = new QPushButton(body);
    modifyButton->setObjectName(QStringLiteral("modify_btn"));
    cancelButton = new QPushButton(body);
    cancelButton->setObjectName(QStringLiteral("cancle_btn"));

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(modifyButton);
    buttonRow->addWidget(cancelButton);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->addWidget(nameLabel);
    bodyLayout->addWidget(nameField);
    bodyLayout->addLayout(buttonRow);

    retranslate();
    WindowFrame::initWindowStyle(this, frame.closeButton);
    connect(modifyButton, &QPushButton::clicked, this, [this] {
        emit setname(nameField->text());
        close();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
}

void ChangeNameWindows::setText(const QString &text)
{
    nameField->setText(text);
    nameField->selectAll();
    nameField->setFocus(Qt::OtherFocusReason);
}

void ChangeNameWindows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ChangeNameWindows::retranslate()
{
    frame.title->setText(tr("Rename"));
    nameLabel->setText(tr("Enter a modified name"));
    modifyButton->setText(tr("Modify"));
    cancelButton->setText(tr("Cancel"));
}
