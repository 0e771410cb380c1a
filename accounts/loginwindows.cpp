#include "accounts/loginwindows.h"
#include "ui_loginwindows.h"

#include "accounts/accountsession.h"
#include "accounts/modifypwdwindows.h"
#include "frame/globals.h"
#include "frame/messagebox.h"
#include "frame/windowframe.h"

#include <QDebug>
#include <QDir>
#include <QKeyEvent>
#include <QTimer>

namespace {

void prompt(const QString &title, const QString &text)
{
    MessageBox box;
    box.setText(title, text);
    box.exec();
}

} // namespace

LoginWindows::LoginWindows(QWidget *parent)
    : FrameWindow(parent)
    , ui(new Ui::LoginWindows)
{
    ui->setupUi(this);
    userDatabase.createTables();
    firstRunRefused = userDatabase.firstRunRefused();
    initWindowStyle();
    initConnections();
    // Told once the console is up, over its main window.
    if (firstRunRefused) {
        QTimer::singleShot(0, this, [this] { promptFirstRun(); });
    } else if (userDatabase.firstRunNotRemoved()) {
        // Still in the file, but the operator must not take them for the
        // accounts' passwords.
        const bool unused = userDatabase.firstRunUnused();
        QTimer::singleShot(0, this, [unused] {
            if (unused)
                prompt(tr("Prompt"),
                       tr("The accounts already exist: the first-run passwords in "
                          "config.ini were not used."));
            prompt(tr("Prompt"),
                   tr("The settings could not be saved to %1!")
                       .arg(QDir::toNativeSeparators(configFilePath())));
        });
    } else if (userDatabase.firstRunUnused()) {
        QTimer::singleShot(0, this, [] {
            prompt(tr("Prompt"),
                   tr("The accounts already exist: the first-run passwords in config.ini were "
                      "not used and have been removed."));
        });
    }
}

// What is wrong with the FirstRun group, so the operator can mend it.
void LoginWindows::promptFirstRun()
{
    const FirstRunFault fault = userDatabase.firstRunFault();
    QString text;
    switch (fault.kind) {
    case FirstRunFault::Kind::GroupCase:
        text = tr("The group %1 in config.ini must be written FirstRun!").arg(fault.name);
        break;
    case FirstRunFault::Kind::UnknownKey:
        text = tr("The first-run key %1 in config.ini is not known!").arg(fault.name);
        break;
    case FirstRunFault::Kind::NoValue:
        text = tr("A line in the FirstRun group of config.ini has no '='!");
        break;
    case FirstRunFault::Kind::NotOneText:
        text = tr("The first-run password %1 in config.ini is not a single value: write it in "
                  "double quotes!")
                   .arg(fault.name);
        break;
    case FirstRunFault::Kind::Cut:
        text = tr("The first-run password %1 in config.ini is cut at an unquoted ';': write it in "
                  "double quotes!")
                   .arg(fault.name);
        break;
    case FirstRunFault::Kind::Unescaped:
        text = tr("The first-run password %1 in config.ini has a \\ or \" that would be lost: "
                  "write \\\\ or \\\" instead!")
                   .arg(fault.name);
        break;
    case FirstRunFault::Kind::TooLong:
        text = tr("The first-run password %1 in config.ini is longer than 32767 characters!")
                   .arg(fault.name);
        break;
    case FirstRunFault::Kind::ControlCharacter:
        text = tr("The first-run password %1 in config.ini holds a control character!")
                   .arg(fault.name);
        break;
    case FirstRunFault::Kind::Unreadable:
        text = tr("The first-run passwords in config.ini cannot be read!");
        break;
    case FirstRunFault::Kind::Shared:
    case FirstRunFault::Kind::None:
        text = tr("The first-run passwords in config.ini must be three different passwords!");
        break;
    }
    prompt(tr("Warning"), text);
}

LoginWindows::~LoginWindows()
{
    // The session is this window's: without it nobody is logged in.
    AccountSession::logOut();
    delete modifyPwdWindow;
    delete ui;
}

void LoginWindows::initWindowStyle()
{
    modifyPwdWindow = new ModifyPwdWindows;
    enterState = 0;
    initFrame(ui->close_pbtn);
}

void LoginWindows::initConnections()
{
    connect(ui->login_btn, &QPushButton::clicked, this, &LoginWindows::login);
    connect(ui->logout_btn, &QPushButton::clicked, this, &LoginWindows::logout);
    connect(ui->changepwd_btn, &QPushButton::clicked, this, &LoginWindows::showModifyPwdWindow);
    connect(ui->admin_close_btn, &QPushButton::clicked, this, &QWidget::close);

    // Connected before any listener outside: whoever hears of a login or a
    // logout finds the session already changed.
    connect(this, &LoginWindows::userLogin, this,
            [this](int mode) { AccountSession::logIn(loggingInAccount, mode); });
    connect(this, &LoginWindows::userLogout, this, [this] {
        AccountSession::logOut();
        modifyPwdWindow->close();
    });
}

void LoginWindows::showWindow()
{
    WindowFrame::present(this);
    ui->password_ld->setFocus(Qt::OtherFocusReason);
}

void LoginWindows::login()
{
    if (firstRunRefused) {
        // No accounts until config.ini is mended and the console started again.
        promptFirstRun();
        return;
    }
    const QString password = ui->password_ld->text();
    Account account;
    bool answered = userDatabase.open();
    if (answered)
        answered = userDatabase.login(password, &account);
    userDatabase.close();

    if (!answered) {
        prompt(tr("Warning"), tr("The user database cannot be opened!"));
        return;
    }
    if (account.id != 0 && !AccountSession::isKnownMode(account.mode)) {
        // A role the console does not know gives no rights at all.
        qDebug() << "account" << account.id << "has an unknown mode; login refused";
        account = Account();
    }
    if (account.id == 0) {
        prompt(tr("Prompt"), tr("The password is wrong, please confirm and re-enter!"));
        return;
    }

    loggingInAccount = account.id;
    emit userLogin(account.mode, account.type);
    loggingInAccount = 0;
    if (account.mode != AccountSession::PlainUserMode)
        setAdministratorLoggedIn(true);
    ui->password_ld->clear();
    close();
}

void LoginWindows::logout()
{
    emit userLogout();
    setAdministratorLoggedIn(false);
}

void LoginWindows::setAdministratorLoggedIn(bool loggedIn)
{
    ui->login_btn->setEnabled(!loggedIn);
    ui->logout_btn->setEnabled(loggedIn);
    ui->changepwd_btn->setEnabled(loggedIn);
    enterState = loggedIn ? 1 : 0;
}

void LoginWindows::showModifyPwdWindow()
{
    WindowFrame::present(modifyPwdWindow);
}

// Return and Enter reach the window from the field and the buttons, which
// leave them to it; every other key is dropped.
void LoginWindows::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return;
    if (enterState == 0)
        login();
    else
        logout();
}

void LoginWindows::retranslate()
{
    // A typed password does not outlive a language change.
    ui->retranslateUi(this);
    ui->password_ld->clear();
}
