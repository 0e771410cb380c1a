#include "accounts/modifypwdwindows.h"
#include "ui_modifypwdwindows.h"

#include "accounts/accountsession.h"
#include "accounts/loginwindows.h"
#include "accounts/passwordhash.h"
#include "frame/messagebox.h"
#include "frame/windowframe.h"

#include <QCloseEvent>
#include <QDebug>

ModifyPwdWindows::ModifyPwdWindows(QWidget *parent)
    : FrameWindow(parent)
    , ui(new Ui::ModifyPwdWindows)
{
    ui->setupUi(this);
    for (QLineEdit *field : { ui->opwd_le, ui->npwd_le, ui->npwd2_le })
        field->setMaxLength(PasswordHash::MaxPasswordLength);
    initFrame(ui->close_pbtn);
    initConnections();
    // No connection before a change needs one.
}

ModifyPwdWindows::~ModifyPwdWindows()
{
    delete ui;
}

void ModifyPwdWindows::showWindow()
{
    WindowFrame::present(this);
    ui->opwd_le->setFocus(Qt::OtherFocusReason);
}

void ModifyPwdWindows::initConnections()
{
    connect(ui->close_btn, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->modify_btn, &QPushButton::clicked, this, &ModifyPwdWindows::modifyPwd);
}

void ModifyPwdWindows::modifyPwd()
{
    // The window may have been left open across a logout.
    if (!AccountSession::isAdministrator() || AccountSession::account() == 0) {
        close();
        return;
    }
    const Outcome outcome = change(AccountSession::account(), ui->opwd_le->text(),
                                   ui->npwd_le->text(), ui->npwd2_le->text());
    {
        MessageBox box;
        box.setText(outcome == Outcome::DatabaseFailed ? tr("Warning") : tr("Prompt"),
                    outcomeText(outcome));
        box.exec();
    }
    if (outcome == Outcome::Changed)
        close();
}

QString ModifyPwdWindows::outcomeText(Outcome outcome) const
{
    switch (outcome) {
    case Outcome::DatabaseFailed: {
        // Named as the start and the login name it; the unknown as before.
        const QString cause = LoginWindows::causeText(userDatabase.fault());
        if (cause.isEmpty())
            return tr("The user database cannot be opened!");
        return tr("The password was not changed in %1.").arg(LoginWindows::databaseName())
            + QLatin1Char(' ') + cause;
    }
    case Outcome::OldWrong:
        return tr("Please confirm that the original password is entered correctly!");
    case Outcome::NewEmpty:
        return tr("Please confirm that the new password is not empty!");
    case Outcome::NewDiffers:
        return tr("The new password is incomplete!");
    case Outcome::NewTaken:
        return tr("The password is already used by another account!");
    case Outcome::Changed:
        return tr("Successfully modified!");
    }
    return QString();
}

// The checks in the order the operator is told of them, with the database
// open only meanwhile: it is closed again before any prompt. Checks and
// change are one write transaction, so another console's change to the
// same password is either seen by the check or waits for this one.
ModifyPwdWindows::Outcome ModifyPwdWindows::change(int account, const QString &oldPassword,
                                                   const QString &newPassword,
                                                   const QString &repeat)
{
    if (!userDatabase.open() || !userDatabase.beginChange()) {
        userDatabase.close();
        return Outcome::DatabaseFailed;
    }
    Outcome outcome = [&] {
        bool matches = false;
        if (!userDatabase.checkPassword(account, oldPassword, &matches))
            return Outcome::DatabaseFailed;
        if (!matches)
            return Outcome::OldWrong;
        qDebug() << "数据存在";
        if (newPassword.isEmpty() && repeat.isEmpty())
            return Outcome::NewEmpty;
        if (newPassword != repeat)
            return Outcome::NewDiffers;
        bool taken = false;
        if (!userDatabase.passwordExists(newPassword, account, &taken))
            return Outcome::DatabaseFailed;
        if (taken)
            return Outcome::NewTaken;
        if (!userDatabase.updatePassword(account, newPassword))
            return Outcome::DatabaseFailed;
        return Outcome::Changed;
    }();
    if (!userDatabase.endChange(outcome == Outcome::Changed) && outcome == Outcome::Changed)
        outcome = Outcome::DatabaseFailed;
    userDatabase.close();
    return outcome;
}

void ModifyPwdWindows::closeEvent(QCloseEvent *event)
{
    ui->opwd_le->clear();
    ui->npwd_le->clear();
    ui->npwd2_le->clear();
    event->accept();
}

void ModifyPwdWindows::retranslate()
{
    // Re-texting leaves the typed passwords alone.
    ui->retranslateUi(this);
}
