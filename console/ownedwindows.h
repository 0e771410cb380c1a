#ifndef OWNEDWINDOWS_H
#define OWNEDWINDOWS_H

#include <QList>

#include <functional>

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
class QObject;
class QString;
class QWidget;
class RemoteControlWindows;
class TableMenu;
class TimingSetWindows;

namespace Ui {
class Vexilo_Windows;
}

// The windows the main window opens. They have no parent: they go when
// destroy() is called, as the main window goes.
class OwnedWindows
{
public:
    void create();
    void destroy();
    QList<QWidget *> all() const;

    // Each window opens from its button or menu entry of the main form,
    // taking what it shows from the form; the reserved ones only while
    // admin() says so.
    void connectOpeners(Ui::Vexilo_Windows *ui, TableMenu *menu, QObject *context,
                        const std::function<bool()> &admin) const;
    // The input rename window, showing the input's present name.
    void openInputRename(const QString &name) const;
    // The reserved windows send only for their roles, and close when a
    // logout or another login takes the role away.
    void permit(bool admin, bool superAdmin) const;

    PortSettingWindows *portSetWindow = nullptr;
    JoinSettingWindows *joinSetWindow = nullptr;
    MatrixConfigurationWindows *matrixSetWindow = nullptr;
    LoginWindows *loginWindow = nullptr;
    AboutDialog *aboutWindow = nullptr;
    PlaySetWindows *playSetWindow = nullptr;
    AdderSetWindows *adderSetWindow = nullptr;
    TimingSetWindows *timingSetWindow = nullptr;
    FontSetWindows *fontSetWindow = nullptr;
    PictureControlWindows *pictureWindow = nullptr;
    RemoteControlWindows *remoteWindow = nullptr;
    ChangeNameWindows *sceneRenameWindow = nullptr;
    ChangeNameWindows *inputRenameWindow = nullptr;
    AlienAdjustWindows *alienWindow = nullptr;
    EdgeMeltingWindows *edgeWindow = nullptr;
    DebugWindows *debugWindow = nullptr;
};

#endif // OWNEDWINDOWS_H
