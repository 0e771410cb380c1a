#ifndef LOGINWINDOWS_H
#define LOGINWINDOWS_H

#include "accounts/userdatabase.h"

#include "frame/framewindow.h"

#include <QString>

namespace Ui {
class LoginWindows;
}

class ModifyPwdWindows;

// The administrator login: a password, looked up in the user database,
// logs its account in; the main window learns the account's mode and type.
// The window creates the database's tables when it is built and owns the
// password change window.
class LoginWindows : public FrameWindow
{
    Q_OBJECT

public:
    explicit LoginWindows(QWidget *parent = nullptr);
    ~LoginWindows() override;

    // Opens the window with the password field focused.
    void showWindow();

    // database.db as the prompts name it: its whole path.
    static QString databaseName();
    // The cause of a fault of database.db, for the operator, as a start
    // and a login tell it (the change window too); nothingThere: no file
    // at its name, so only its folder can be what is not written. Empty
    // for a fault of no known cause.
    static QString causeText(const UserDatabase::Fault &fault, bool nothingThere = false);

signals:
    // mode: 0 or 1 for the two administrator levels, 2 for the plain user;
    // type: the account's user-type text as stored.
    void userLogin(int mode, const QString &type);
    void userLogout();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void retranslate() override;

private:
    void initWindowStyle();
    void initConnections();
    void login();
    void logout();
    void setAdministratorLoggedIn(bool loggedIn);
    bool promptFirstRunAtStart();
    void promptRefusal();
    bool promptConversion();
    void promptNotDeleted();
    QString lookupFaultText() const;

    Ui::LoginWindows *ui;
    ModifyPwdWindows *modifyPwdWindow = nullptr;
    UserDatabase userDatabase;
    // What Enter does: 0 logs in, 1 logs out. It follows the buttons, so
    // Enter never logs in over an administrator who is logged in.
    int enterState = 0;
    int loggingInAccount = 0; // the account of the userLogin being sent
    bool firstRunRefused = false; // the first passwords could not be used: no accounts
    bool databaseReady = false; // the last createTables made the database usable
};

#endif // LOGINWINDOWS_H
