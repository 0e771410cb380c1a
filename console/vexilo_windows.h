#ifndef VEXILO_WINDOWS_H
#define VEXILO_WINDOWS_H

#include "console/browsepanel.h"
#include "console/commandsender.h"
#include "console/linkcontroller.h"
#include "console/mainform.h"
#include "console/mainsettings.h"
#include "console/ownedwindows.h"
#include "console/signalbox.h"
#include "console/skinmenu.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QMenu;
class QTimer;
class TableMenu;

namespace Ui {
class Vexilo_Windows;
}

// The console's main window: wall table, command buttons, command log and
// status bar. It owns every other window and opens them on request.
class Vexilo_Windows : public QWidget
{
    Q_OBJECT

public:
    explicit Vexilo_Windows(QWidget *parent = nullptr);
    ~Vexilo_Windows() override;

    bool autoOpen = false; // open the link before the event loop starts

    // Fills the wall table's context menu for the current language and
    // account, as it is about to open.
    QMenu *prepareTableMenu();

    // Account roles as the login window reports them.
    enum Role { NoRole = -1, AdminRole = 0, SuperAdminRole = 1, PlainUserRole = 2 };

signals:
    void upDateTWContent();

public slots:
    void openSerial();
    void closeSerial();

private slots:
    void maxBottonClick();

    // Clock, language
    void updateTime();
    void languageSwitch();

    // Wall table and names
    void tableWidgetChanged();
    void upDateTableWidgetContent();
    void updateMInputName(const QString &text);
    void getJoinSettingWindowsData(const QHash<QString, QString> &data);

    // Commands
    void sendInstructionOperation();
    void spliceOrMatrix();
    void sendPlanOperation();
    void updateTextEditContent(const QString &command, Communication::Handed handed, bool matrix);

    // Accounts and link status
    void userLoginChange(int mode, const QString &type);
    void userLogoutChange();
    void updateComShow();
    void linkLost();

    // Browsing
    void startThreads();
    void stopThreads();
    void startMatrixThreads();
    void stopMatrixThreads();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QList<QWidget *> ownedWindows() const;
    void createOwnedWindows();
    void createMenus();
    void createForm();
    void createChrome();
    void createConnections();
    MainSettings::Values mainSettingValues() const;
    void readMainSetting();
    void writeMainSetting();
    void setStatusTexts();
    void fitStatusBar();
    void applySkin(SkinMenu::Skin skin);
    void setWallSize(int rows, int columns);
    void setRoleControls(Role role);
    void showPermission();
    void showLinkOpen(bool open);
    bool hasAdminRights() const;
    QString portStatusText() const;

    Ui::Vexilo_Windows *ui;
    MainForm form; // after ui, which it reads
    BrowsePanel browsing; // scenes and matrix inputs, one after another

    OwnedWindows windows;
    // The signal type, its matrix's model and the input names, as the
    // commands use them; and what the command buttons send.
    SignalBox signalBox { ui, windows };
    CommandSender commands { ui, form, signalBox, windows, [this] { emit upDateTWContent(); } };

    QTimer *clockTimer = nullptr;
    QDateTime lastTick;
    TableMenu *tableMenu = nullptr;
    SkinMenu *skinMenu = nullptr;

    int skinIndex = 0;
    bool isChinese = false;
    bool plainUserMode = false;
    bool isMaximized = false;
    Role currentRole = NoRole;
    QStringList sceneNames;
    QRect normalGeometry;

    // The three ports, opened and closed as one set.
    LinkController links;
};

#endif // VEXILO_WINDOWS_H
