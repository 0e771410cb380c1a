/*
 * Creates, wires and deletes the secondary windows that the main window opens. create builds all
 * sixteen with new and no parent argument, and destroy deletes exactly the list that all returns,
 * so a window added to create must also be added to all. connectOpeners ties each button or
 * table-menu action to showing its window, with an optional admin check and a preparation step
 * that first copies state from the main form. permit passes the account level on to the four
 * windows that take one.
 */
#include "console/ownedwindows.h"
#include "ui_vexilo_windows.h"

#include "accounts/loginwindows.h"
#include "adjust/alienadjustwindows.h"
#include "adjust/edgemeltingwindows.h"
#include "adjust/picturecontrolwindows.h"
#include "config/joinsettingwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "config/portsettingwindows.h"
#include "console/tablemenu.h"
#include "features/aboutdialog.h"
#include "features/addersetwindows.h"
#include "features/changenamewindows.h"
#include "features/debugwindows.h"
#include "features/fontsetwindows.h"
#include "features/playsetwindows.h"
#include "features/remotecontrolwindows.h"
#include "features/timingsetwindows.h"
#include "frame/windowframe.h"
#include "link/linkstate.h"

#include <QAction>

void OwnedWindows::create()
{
    portSetWindow = new PortSettingWindows;
    joinSetWindow = new JoinSettingWindows;
    matrixSetWindow = new MatrixConfigurationWindows;
    loginWindow = new LoginWindows;
    aboutWindow = new AboutDialog;
    playSetWindow = new PlaySetWindows;
    adderSetWindow = new AdderSetWindows;
    timingSetWindow = new TimingSetWindows;
    fontSetWindow = new FontSetWindows;
    pictureWindow = new PictureControlWindows;
    remoteWindow = new RemoteControlWindows;
    sceneRenameWindow = new ChangeNameWindows;
    // Scene and input renaming use two separate instances, so each keeps its own text and
    // connections.
    inputRenameWindow = new ChangeNameWindows;
    alienWindow = new AlienAdjustWindows;
    edgeWindow = new EdgeMeltingWindows;
    debugWindow = new DebugWindows;
}

void OwnedWindows::destroy()
{
    // Each window in all() is deleted once; the members still hold the deleted addresses, so no
    // window may be used after this call.
    qDeleteAll(all());
}

QList<QWidget *> OwnedWindows::all() const
{
    return { portSetWindow,     joinSetWindow, matrixSetWindow, loginWindow,
             aboutWindow,       playSetWindow, adderSetWindow,  timingSetWindow,
             fontSetWindow,     pictureWindow, remoteWindow,    sceneRenameWindow,
             inputRenameWindow, alienWindow,   edgeWindow,      debugWindow };
}

void OwnedWindows::openInputRename(const QString &name) const
{
    inputRenameWindow->setText(name);
    WindowFrame::present(inputRenameWindow);
}

void OwnedWindows::permit(bool admin, bool superAdmin) const
{
    playSetWindow->setPermitted(admin);
    remoteWindow->setPermitted(admin);
    // The debug window follows only the highest account; the other three follow any administrator.
    debugWindow->setPermitted(superAdmin);
    pictureWindow->setPermitted(admin);
}

void OwnedWindows::connectOpeners(Ui::Vexilo_Windows *ui, TableMenu *menu, QObject *context,
                                  const std::function<bool()> &admin) const
{
    // prepare runs first, then the window shows.
    auto opens = [&](auto *source, auto signal, QWidget *window, bool adminOnly,
                     std::function<void()> prepare = {}) {
        // The slot copies the admin check, the window and the prepare step, so the caller's
        // function object need not outlive this call; the connection ends when context is
        // destroyed.
        QObject::connect(source, signal, context, [=] {
            // The admin check runs at click time, so a later login or logout takes effect without
            // rewiring.
            if (adminOnly && !admin())
                return;
            if (prepare)
                prepare();
            WindowFrame::present(window);
        });
    };
    QTableWidget *table = ui->cent_tablewidget;
    opens(ui->port_set_btn, &QToolButton::clicked, portSetWindow, false);
    opens(ui->about_btn, &QToolButton::clicked, aboutWindow, false);
    opens(ui->play_set_btn, &QToolButton::clicked, playSetWindow, true);
    opens(ui->timi_btn, &QToolButton::clicked, timingSetWindow, false);
    opens(ui->font_set_btn, &QToolButton::clicked, fontSetWindow, false);
    opens(ui->control_btn, &QToolButton::clicked, remoteWindow, true);
    opens(menu->action(QStringLiteral("special_regulation_action")), &QAction::triggered,
          alienWindow, false);
    opens(menu->action(QStringLiteral("border_effect_action")), &QAction::triggered, edgeWindow,
          false);
    // The join window is given the shown user name and the table's current row and column counts
    // just before it shows.
    opens(ui->spl_set_btn, &QToolButton::clicked, joinSetWindow, false, [=] {
        joinSetWindow->setUserName(ui->show_username->text());
        joinSetWindow->setWallSize(table->rowCount(), table->columnCount());
    });
    opens(ui->mat_set_btn, &QToolButton::clicked, matrixSetWindow, true,
          [=] { matrixSetWindow->resizeOutputTable(table->rowCount(), table->columnCount()); });
    // Without a selection there is no first or last screen: the range
    // shows nothing.
    opens(menu->action(QStringLiteral("image_adjust_action")), &QAction::triggered, pictureWindow,
          true, [=] {
              // The list is read at click time: with screens 3, 7 and 9 selected, the range runs
              // from the first entry, 3, to the last, 9.
              pictureWindow->setAdjustRange(selectedScreens.value(0),
                                            selectedScreens.value(selectedScreens.size() - 1));
          });
    opens(ui->name_btn, &QPushButton::clicked, sceneRenameWindow, false,
          [=] { sceneRenameWindow->setText(ui->scene_cb->currentText()); });
    // Login, address and debug windows open through their own showWindow slots instead of
    // WindowFrame::present, with no admin check here.
    QObject::connect(ui->admin_btn, &QToolButton::clicked, loginWindow, &LoginWindows::showWindow);
    QObject::connect(ui->addr_set_btn, &QToolButton::clicked, adderSetWindow,
                     &AdderSetWindows::showWindow);
    QObject::connect(ui->manual_debug_btn, &QPushButton::clicked, debugWindow,
                     &DebugWindows::showWindow);
}
