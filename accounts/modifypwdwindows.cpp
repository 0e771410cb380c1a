#include "accounts/modifypwdwindows.h"
#include "ui_modifypwdwindows.h"

#include "accounts/accountsession.h"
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
    // No connection before a change needs one: opening one creates
    // database.db, also where the start could not make it and left none.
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
    // By Outcome, in its order.
    static const char *const texts[] = {
        QT_TR_NOOP("The user database cannot be opened!"),
        QT_TR_NOOP("Please confirm that the original password is entered correctly!"),
        QT_TR_NOOP("Please confirm that the new password is not empty!"),
        QT_TR_NOOP("The new password is incomplete!"),
        QT_TR_NOOP("The password is already used by another account!"),
        QT_TR_NOOP("Successfully modified!"),
    };
    {
        MessageBox box;
        box.setText(outcome == Outcome::DatabaseFailed ? tr("Warning") : tr("Prompt"),
                    tr(texts[int(outcome)]));
        box.exec();
    }
    if (outcome == Outcome::Changed)
        close();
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
