#ifndef VEXILO_WINDOWS_H
#define VEXILO_WINDOWS_H

#include "console/browsecontroller.h"
#include "console/linkcontroller.h"
#include "console/mainsettings.h"
#include "console/matrixinputnames.h"
#include "link/batchqueue.h"
#include "link/communication.h"
#include "link/matrixbrowsedata.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "matrix/threadworker.h"
#include <QThread>

class AboutDialog;
class AdderSetWindows;
class AlienAdjustWindows;
class ChangeNameWindows;
class DebugWindows;
class EdgeMeltingWindows;
class FontSetWindows;
class JoinSettingWindows;
class LoginWindows;
class MatrixConfigurationWindows;
class PictureControlWindows;
class PlaySetWindows;
class PortSettingWindows;
class QAction;
class QCompleter;
class QComboBox;
class QMenu;
class QTimer;
class RemoteControlWindows;
class TimingSetWindows;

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
    void planBrowse(int begin, int end, int sec);
    void matrixBrowse(int b_in, int e_in, int b_out, int e_out, int sec,
                      MATRIXBROWSEDATA matrixborwsedata);

public slots:
    void openSerial();
    void closeSerial();

private slots:
    // Owned windows
    void showPortSetWindow();
    void showJoinSetWindow();
    void showMatrixSetWindow();
    void showLoginWindow();
    void showAboutWindow();
    void showPlaySetWindow();
    void showAdderSetWindow();
    void showTimingSetWindow();
    void showFontSetWindow();
    void showImageAdjustWindow();
    void showRemoteControlWindow();
    void showChangeNameWindow();
    void showAlienAdjustWindow();
    void showEdgeMeltingWindow();
    void showDebugWindow();
    void maxBottonClick();

    // Menus, clock, language, skin
    void showTableWidgetMenu();
    void showToolButtonMenu();
    void updateTime();
    void languageSwitch();
    void skinSwitch();

    // Wall table and names
    void tableWidgetChanged();
    void upDateTableWidgetContent();
    void updateMatrixTypeName(const QString &text);
    void updateMatrixModelText(const QString &name, const QString &text);
    void updateMatrixInputSize(const QString &name, int size);
    void updateMInputName(const QString &text);
    void updateSceneName(const QString &text);
    void getJoinSettingWindowsData(const QHash<QString, QString> &data);

    // Commands
    void sendInstructionOperation();
    void spliceOrMatrix();
    void sendPlanOperation();
    void sendPlanCom(const QString &d5, int index);
    void updateTextEditContent(const QString &command, bool result, bool matrix);

    // Accounts and link status
    void userLoginChange(int mode, const QString &type);
    void userLogoutChange();
    void updateComShow();
    void CheckStatus(int status);
    void RadioStatus();
    void linkLost();

    // Browsing
    void startThreads();
    void stopThreads();
    void startMatrixThreads();
    void stopMatrixThreads();
    void activationPlanTask();
    void activationMatrixTask();
    void sendMatrixCom(const QList<QString> &matrixComList, int type, int signal, int msec);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QList<QWidget *> ownedWindows() const;
    void initWindows();
    void initConnections();
    void initValidators();
    void initMatrixInputNames();
    MainSettings::Values mainSettingValues() const;
    void readMainSetting();
    void writeMainSetting();
    void updateSelectedScreens();
    void setStatusTexts();
    void fitStatusBar();
    void setWallSize(int rows, int columns);
    bool isWallTablePart(QObject *object) const;
    void fitWallTable();
    void fillSceneCombos(const QStringList &names);
    void setRoleControls(Role role);
    Communication *matrixLinkFor(const QString &signalType) const;
    void sendMatrixBatch(Communication *link, const QList<QByteArray> &commands, int msec);
    void sendFrames(const QString &commandCode, const QString &dataCode, bool perScreen,
                    int targetType, int pause, const BatchStop &stop = {});
    void sendPlanStep(const QString &d5, int index, const BatchStop &stop);
    bool hasAdminRights() const;
    void showPrompt(const QString &title, const QString &text);
    QString portStatusText() const;

    Ui::Vexilo_Windows *ui;

    PortSettingWindows *portSetWindow;
    JoinSettingWindows *joinSetWindow;
    MatrixConfigurationWindows *matrixSetWindow;
    LoginWindows *loginWindow;
    AboutDialog *aboutWindow;
    PlaySetWindows *playSetWindow;
    AdderSetWindows *adderSetWindow;
    TimingSetWindows *timingSetWindow;
    FontSetWindows *fontSetWindow;
    PictureControlWindows *pictureWindow;
    RemoteControlWindows *remoteWindow;
    ChangeNameWindows *sceneRenameWindow;
    ChangeNameWindows *inputRenameWindow;
    AlienAdjustWindows *alienWindow;
    EdgeMeltingWindows *edgeWindow;
    DebugWindows *debugWindow;

    QCompleter *matrixCompleter = nullptr;
    QCompleter *sceneCompleter = nullptr;
    QCompleter *beginSceneCompleter = nullptr;
    QCompleter *endSceneCompleter = nullptr;
    QTimer *clockTimer = nullptr;
    QDateTime lastTick;

    QMenu *tableMenu = nullptr;
    QMenu *signalPatternMenu = nullptr;
    QMenu *agingMenu = nullptr;
    QMenu *flipMenu = nullptr;
    QMenu *stitchingMenu = nullptr;
    QHash<QString, QAction *> tableActions; // by object name
    QMenu *skinMenu = nullptr;
    QAction *blueAction = nullptr;
    QAction *blackAction = nullptr;

    int skinIndex = 0;
    bool isChinese = false;
    bool plainUserMode = false;
    bool isMaximized = false;
    Role currentRole = NoRole;
    quint64 powerGeneration = 0; // moved on by every Boot and Standby

    MatrixInputNames inputNames;
    QStringList sceneNames;
    QRect normalGeometry;

    // One worker/thread pair per browsing mode, with its steps.
    BrowseController planBrowsing { this };
    BrowseController matrixBrowsing { this };
    // The three ports, opened and closed as one set.
    LinkController links;
};

#endif // VEXILO_WINDOWS_H
