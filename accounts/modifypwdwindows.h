#ifndef MODIFYPWDWINDOWS_H
#define MODIFYPWDWINDOWS_H

#include "accounts/userdatabase.h"

#include "frame/framewindow.h"

namespace Ui {
class ModifyPwdWindows;
}

// Changes the password of the account that is logged in: its old password,
// then the new one twice. A password another account uses is refused, as
// login is by password alone.
class ModifyPwdWindows : public FrameWindow
{
    Q_OBJECT

public:
    explicit ModifyPwdWindows(QWidget *parent = nullptr);
    ~ModifyPwdWindows() override;

    // Opens the window with the original password's field focused: the
    // first key typed goes there.
    void showWindow();

    // What one attempt came to; each is told to the operator.
    enum class Outcome { DatabaseFailed, OldWrong, NewEmpty, NewDiffers, NewTaken, Changed };

public slots:
    void modifyPwd();

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslate() override;

private:
    void initConnections();
    Outcome change(int account, const QString &oldPassword, const QString &newPassword,
                   const QString &repeat);
    // What the operator is told of outcome: a database that failed with
    // its cause, as the last change met it.
    QString outcomeText(Outcome outcome) const;

    Ui::ModifyPwdWindows *ui;
    UserDatabase userDatabase;
};

#endif // MODIFYPWDWINDOWS_H
