#include "accounts/loginwindows.h"
#include "ui_loginwindows.h"

#include "accounts/accountsession.h"
#include "accounts/modifypwdwindows.h"
#include "accounts/passwordhash.h"
#include "files/programpaths.h"
#include "frame/messagebox.h"
#include "frame/windowframe.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

void prompt(const QString &title, const QString &text)
{
    MessageBox box;
    box.setText(title, text);
    box.exec();
}

// Why accounts lost their stored password, one sentence each; %1 is the
// list of accounts. Those of too many accounts are told without them.
const struct
{
    LegacyConversion::Loss loss;
    const char *text;
} lossTexts[] = {
    { LegacyConversion::Loss::Unusable,
      QT_TRANSLATE_NOOP("LoginWindows",
                        "Accounts without a password now, the stored one being "
                        "empty, broken or no text: %1.") },
    { LegacyConversion::Loss::TooLong,
      QT_TRANSLATE_NOOP("LoginWindows",
                        "Accounts without a password now, the stored one being "
                        "too long to be a password: %1.") },
    { LegacyConversion::Loss::Duplicate,
      QT_TRANSLATE_NOOP("LoginWindows",
                        "Accounts without a password now, the stored one being "
                        "an earlier account's: %1.") },
    { LegacyConversion::Loss::Removed,
      QT_TRANSLATE_NOOP("LoginWindows",
                        "Accounts removed, a text in their row being over the 1 MiB the "
                        "console reads (the row could not be written again): %1.") },
};

} // namespace

QString LoginWindows::databaseName()
{
    // The program's own path is relative to the working directory.
    return QDir::toNativeSeparators(QFileInfo(databaseFilePath()).absoluteFilePath());
}

LoginWindows::LoginWindows(QWidget *parent)
    : FrameWindow(parent)
    , ui(new Ui::LoginWindows)
{
    ui->setupUi(this);
    ui->password_ld->setMaxLength(PasswordHash::MaxPasswordLength);
    databaseReady = userDatabase.createTables();
    firstRunRefused = userDatabase.firstRun().refused;
    initWindowStyle();
    initConnections();
    // Told once the console is up, over its main window.
    QTimer::singleShot(0, this, [this] { promptFirstRunAtStart(); });
}

// What became of the first passwords and the stored ones, at start and
// after a login's second try at a start that did not get through. Whether
// it told why no account can log in.
bool LoginWindows::promptFirstRunAtStart()
{
    const UserDatabase::FirstRun &firstRun = userDatabase.firstRun();
    if (firstRun.refused) {
        promptRefusal();
        return true;
    }
    const bool toldNoLogin = promptConversion();
    const QString file = QDir::toNativeSeparators(FirstRunFile::path());
    // No passwords were read from a link, a pipe or a directory.
    if (firstRun.unused && firstRun.file.regular)
        prompt(tr("Prompt"),
               firstRun.removal != FirstRunFile::Removal::Gone
                   ? tr("The accounts already exist: the passwords in %1 were not used.").arg(file)
                   : tr("The accounts already exist: the passwords in %1 were not used, and the "
                        "file has been deleted.")
                         .arg(file));
    if (firstRun.removal == FirstRunFile::Removal::Replaced)
        prompt(tr("Warning"),
               tr("%1 was replaced while the console read it, so the file there now was neither "
                  "used nor deleted: delete it yourself if it holds passwords!")
                   .arg(file));
    promptNotDeleted();
    return toldNoLogin;
}

// What the conversion of the stored passwords did (told once: what it
// dropped it does not meet again), or what kept the start from its end.
// Whether it told why no account can log in.
bool LoginWindows::promptConversion()
{
    using Halt = LegacyConversion::Halt;
    const LegacyConversion::Outcome &conversion = userDatabase.conversion();
    const QString database = databaseName();
    const QString again = tr("The console tries again at the next login.");
    const UserDatabase::Fault stop { conversion.halt, conversion.systemError, conversion.table };
    QStringList causes;
    for (const auto &row : lossTexts) {
        QStringList accounts;
        for (const auto &lost : conversion.lost) {
            if (lost.second == row.loss)
                accounts << QString::number(lost.first);
        }
        if (!accounts.isEmpty())
            causes << tr(row.text).arg(accounts.join(QStringLiteral(", ")));
    }
    QStringList text;
    if (conversion.tooMany) {
        // In one pass: a %2 in the path stays as it is.
        text << tr("%1 holds more than %2 accounts, more than the console takes, so no account "
                   "can log in.")
                    .arg(database, QString::number(UserDatabase::MaxAccounts));
        if (conversion.halt != Halt::None)
            text << causeText(stop) << again;
        else if (std::any_of(conversion.lost.cbegin(), conversion.lost.cend(),
                             [](const auto &lost) {
                                 return lost.second == LegacyConversion::Loss::Cleared;
                             }))
            text << tr("The passwords it kept in the clear have been removed.") << causes;
        else
            text << causes;
    } else if (conversion.halt == Halt::None) {
        if (!causes.isEmpty())
            prompt(tr("Warning"),
                   tr("Some accounts of %1 could not keep their stored password and can no "
                      "longer log in. %2")
                       .arg(database, causes.join(QLatin1Char(' '))));
        return false;
    } else if (conversion.halt == Halt::Locked) {
        text << tr("%1 is locked by another program, so no account can log in for now.")
                    .arg(database)
             << again;
    } else {
        // database.db could not be created in its folder (a read-only or a
        // full disk, a folder of another user's), or is the empty file a
        // first start could not fill.
        const QFileInfo file(databaseFilePath());
        const bool creating
            = !file.isSymLink() && (!file.exists() || (file.isFile() && file.size() == 0));
        // A fault of no known cause, with nothing to convert: the login
        // tells it.
        if (!creating && !conversion.writes && conversion.halt == Halt::Failed)
            return false;
        if (creating)
            text << tr("%1 cannot be created, so no account can log in.").arg(database);
        else if (conversion.writes)
            text << tr("The stored passwords in %1 could not be converted to hashes, so no "
                       "account can log in.")
                        .arg(database);
        else
            text << tr("%1 cannot be used, so no account can log in.").arg(database);
        // With nothing there, only the folder can be what is not written;
        // an empty file may be one this user may not write.
        const bool nothingThere = !file.exists() && !file.isSymLink();
        text << causeText(stop, nothingThere) << again;
    }
    text.removeAll(QString());
    prompt(tr("Warning"), text.join(QLatin1Char(' ')));
    return true;
}

QString LoginWindows::causeText(const UserDatabase::Fault &fault, bool nothingThere)
{
    switch (fault.halt) {
    case LegacyConversion::Halt::Missing:
        return tr("It is no longer there: put it back, or start the console again to create a "
                  "new one.");
    case LegacyConversion::Halt::Locked:
        return tr("Another program has locked the file.");
    case LegacyConversion::Halt::DiskFull:
        return tr("The disk is full: free some room on it.");
    case LegacyConversion::Halt::Unwritable:
        if (nothingThere)
            return tr("Make sure its folder can be written.");
        return tr("Make sure the file and its folder can be written and the disk has room.");
    case LegacyConversion::Halt::IoFault:
        if (fault.systemError == 0)
            return tr("The system failed to write, sync or lock it.");
        return tr("The system failed to write, sync or lock it: %1.")
            .arg(QString::fromLocal8Bit(std::strerror(fault.systemError)));
    case LegacyConversion::Halt::NoPlainFile:
        return tr("It is no plain file (a directory or a named pipe, say), and the console opens "
                  "only a plain file.");
    case LegacyConversion::Halt::NotDatabase:
        return tr("It is no SQLite database, or it is damaged.");
    case LegacyConversion::Halt::View:
        return tr("In it, %1 is a view, which the console neither reads nor writes: make it a "
                  "table.")
            .arg(fault.table);
    case LegacyConversion::Halt::VirtualTable:
        return tr("In it, %1 is a virtual table (a full-text table, say), which the console "
                  "neither reads nor writes: make it a table.")
            .arg(fault.table);
    case LegacyConversion::Halt::None:
    case LegacyConversion::Halt::Failed:
        break;
    }
    return QString();
}

// A login's lookup that failed, told as a start tells the same cause.
QString LoginWindows::lookupFaultText() const
{
    const UserDatabase::Fault &fault = userDatabase.fault();
    const QString again = tr("The console tries again at the next login.");
    if (fault.halt == LegacyConversion::Halt::Locked)
        return tr("%1 is locked by another program, so no account can log in for now.")
                   .arg(databaseName())
            + QLatin1Char(' ') + again;
    const QString cause = causeText(fault);
    if (cause.isEmpty())
        return tr("The user database cannot be opened!");
    return QStringList({ tr("%1 cannot be used, so no account can log in.").arg(databaseName()),
                         cause, again })
        .join(QLatin1Char(' '));
}

// No accounts: why, as long as the console runs.
void LoginWindows::promptRefusal()
{
    prompt(tr("Warning"),
           tr("%1 No accounts have been created: mend the file and start the console again.")
               .arg(FirstRunFile::faultText(userDatabase.firstRun().file)));
}

// firstrun.txt holds passwords in the clear: as long as it is there, the
// operator hears of it.
void LoginWindows::promptNotDeleted()
{
    const QString file = FirstRunFile::path();
    const UserDatabase::FirstRun &firstRun = userDatabase.firstRun();
    if (firstRun.removal != FirstRunFile::Removal::Left
        || !(QFileInfo::exists(file) || QFileInfo(file).isSymLink()))
        return;
    // Met by accounts already there, a file of no use is neither read nor
    // deleted: told as what it is.
    QString text;
    if (firstRun.file.regular)
        text = tr("%1 could not be deleted: it holds passwords in the clear. Delete it "
                  "yourself!");
    else if (firstRun.file.fault == FirstRunFile::Fault::HardLink)
        text = tr("%1 has another name as well (a hard link), so the console neither used it nor "
                  "deleted it: its passwords are in the clear under both names. Delete both "
                  "yourself!");
    else if (firstRun.file.kind == JudgedFile::Kind::Unreadable)
        text = tr("%1 cannot be read, so the console neither used it nor deleted it: it may hold "
                  "passwords in the clear. Delete it yourself!");
    else
        text = tr("%1 is no plain file, so the console neither read it nor deleted it. Remove "
                  "it yourself if it leads to passwords!");
    prompt(tr("Warning"), text.arg(QDir::toNativeSeparators(file)));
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
    connect(ui->changepwd_btn, &QPushButton::clicked, modifyPwdWindow,
            &ModifyPwdWindows::showWindow);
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
        // No accounts until firstrun.txt is mended and the console restarted.
        promptRefusal();
        return;
    }
    if (!databaseReady && userDatabase.conversion().halt != LegacyConversion::Halt::None) {
        // The start did not get through (another program's lock, say): it
        // runs again first, and tells what it did as a start does.
        databaseReady = userDatabase.createTables();
        firstRunRefused = userDatabase.firstRun().refused;
        const bool told = promptFirstRunAtStart();
        if (!databaseReady) {
            if (!told)
                prompt(tr("Warning"), tr("The user database cannot be opened!"));
            return;
        }
    } else {
        promptNotDeleted();
    }
    const QString password = ui->password_ld->text();
    Account account;
    bool answered = userDatabase.open();
    if (answered)
        answered = userDatabase.login(password, &account);
    userDatabase.close();

    if (!answered) {
        prompt(tr("Warning"), lookupFaultText());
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
