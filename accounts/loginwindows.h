#ifndef LOGINWINDOWS_H
#define LOGINWINDOWS_H

#include "features/titlebar.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The administrator login. There is no account database yet, so no password
// can match: the login button stays disabled and neither signal is sent.
class LoginWindows : public QWidget
{
    Q_OBJECT

public:
    explicit LoginWindows(QWidget *parent = nullptr);

    // Opens the window with the password field focused.
    void showWindow();

signals:
    // mode: 0 or 1 for the two administrator levels, 2 for the plain user;
    // userType: the account's type text as stored.
    void userLogin(int mode, const QString &userType);
    void userLogout();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    TitleBar frame;
    QLabel *passwordLabel;
    QLineEdit *passwordField;
    QPushButton *loginButton;
    QPushButton *closeButton;
};

#endif // LOGINWINDOWS_H
