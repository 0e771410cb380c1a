#ifndef VEXILO_WINDOWS_H
#define VEXILO_WINDOWS_H

#include "console/browsepanel.h"
#include "console/linkagesender.h"
#include "console/linkcontroller.h"
#include "console/mainform.h"
#include "console/mainsettings.h"
#include "console/matrixinputnames.h"
#include "console/ownedwindows.h"
#include "console/skinmenu.h"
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

#include <functional>

#include "matrix/threadworker.h"
#include <QThread>

class QComboBox;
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
    void sendMatrixCom(const QList<QString> &matrixComList, int type, int signal, int msec);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The matrix half of a linked command, built on the link it goes out on.
    using MatrixHalf
        = std::function<QList<QByteArray>(Communication *link, const MatrixLinkage &record)>;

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
    void setMatrixModel(const QString &model);
    void setRoleControls(Role role);
    bool sendLinked(int input, const MatrixHalf &matrixHalf, const LinkageSender::Half &spliceHalf,
                    int pauseMs = -1, const BatchStop &stop = {});
    void sendFrames(const QString &commandCode, const QString &dataCode, bool perScreen,
                    int targetType, int pause, const BatchStop &stop = {});
    void sendPlanStep(const QString &d5, int index, const BatchStop &stop);
    bool hasAdminRights() const;
    void showPrompt(const QString &title, const QString &text);
    QString portStatusText() const;

    Ui::Vexilo_Windows *ui;
    MainForm form; // after ui, which it reads
    BrowsePanel browsing; // scenes and matrix inputs, one after another

    OwnedWindows windows;

    QTimer *clockTimer = nullptr;
    QDateTime lastTick;
    TableMenu *tableMenu = nullptr;
    SkinMenu *skinMenu = nullptr;

    // The signal box's type and its matrix's model (shown beside the box
    // while the matrix is linked), as the commands use them.
    QString signalType;
    QString matrixModel;

    int skinIndex = 0;
    bool isChinese = false;
    bool plainUserMode = false;
    bool isMaximized = false;
    Role currentRole = NoRole;
    quint64 powerGeneration = 0; // moved on by every Boot and Standby

    MatrixInputNames inputNames;
    QStringList sceneNames;
    QRect normalGeometry;

    // The three ports, opened and closed as one set.
    LinkController links;
};

#endif // VEXILO_WINDOWS_H
