#include "accounts/loginwindows.h"

#include "console/windowframe.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LoginWindows::LoginWindows(QWidget *parent)
    : QWidget(parent)
    , frame(TitleBar::build(this))
{
    setObjectName(QStringLiteral("LoginWindows"));
    resize(285, 193);
    QWidget *body = frame.body;

    passwordLabel = new QLabel(body);
    passwordLabel->setObjectName(QStringLiteral("pwd_lb"));
    passwordField = new QLineEdit(body);
    passwordField->setObjectName(QStringLiteral("password_ld"));
    passwordField->setEchoMode(QLineEdit::Password);
    loginButton = new QPushButton(body);
    loginButton->setObjectName(QStringLiteral("login_btn"));
    loginButton->setEnabled(false); // nothing to check a password against
    closeButton = new QPushButton(body);
    closeButton->setObjectName(QStringLiteral("admin_close_btn"));

    auto *bodyLayout = new QGridLayout(body);
    bodyLayout->addWidget(passwordLabel, 0, 0);
    bodyLayout->addWidget(passwordField, 1, 0);
    bodyLayout->addWidget(loginButton, 0, 1);
    bodyLayout->addWidget(closeButton, 1, 1);
    bodyLayout->setRowStretch(2, 1);

    retranslate();
    WindowFrame::initWindowStyle(this, frame.closeButton);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void LoginWindows::showWindow()
{
    raise();
    show();
    passwordField->setFocus(Qt::OtherFocusReason);
}

void LoginWindows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        passwordField->clear(); // a typed password does not outlive a language change
    }
    QWidget::changeEvent(event);
}

void LoginWindows::retranslate()
{
    frame.title->setText(tr("Administrator"));
    passwordLabel->setText(tr("Password"));
    passwordField->setPlaceholderText(tr("Please enter password"));
    loginButton->setText(tr("Login"));
    closeButton->setText(tr("Close"));
}
