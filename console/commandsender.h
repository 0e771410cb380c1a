#ifndef COMMANDSENDER_H
#define COMMANDSENDER_H

#include "console/linkagesender.h"
#include "link/communication.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class MainForm;
class OwnedWindows;
class QObject;
class SignalBox;
struct MatrixLinkage;

namespace Ui {
class Vexilo_Windows;
}

// What the main window's command buttons send: a command table row's splice
// frames, and the signal switch and the scenes with their matrix half while
// the link box is checked.
class CommandSender
{
public:
    // Shows the switch in the wall table.
    using ShowSwitch = std::function<void()>;

    CommandSender(Ui::Vexilo_Windows *ui, const MainForm &form, const SignalBox &signal,
                  const OwnedWindows &windows, ShowSwitch showSwitch)
        : ui(ui)
        , form(form)
        , signal(signal)
        , windows(windows)
        , showSwitch(std::move(showSwitch))
    { }

    struct Access
    {
        bool superAdmin = false;
        bool plainUser = false;
    };
    // The row named objectName; window holds the row's radio buttons.
    void sendRow(const QObject *window, const QString &objectName, Access access);
    // Splice: the signal box's type to the selected screens.
    void switchSignal();
    // Scene Save or Load of the scene box's scene.
    void sendScene(bool recall);
    // One step of scene browsing: recalls scene index (d5 its data field) on
    // the wall and, linked, on the matrix. Sent whole: only a close or an
    // open of the link ends it.
    void sendBrowseStep(const QString &d5, int index);

private:
    // The matrix half of a linked command, built on the link it goes out on.
    using MatrixHalf
        = std::function<QList<QByteArray>(Communication *link, const MatrixLinkage &record)>;

    bool sendLinked(int input, const MatrixHalf &matrixHalf, const LinkageSender::Half &spliceHalf,
                    int pauseMs = -1);

    Ui::Vexilo_Windows *ui;
    const MainForm &form;
    const SignalBox &signal;
    const OwnedWindows &windows;
    ShowSwitch showSwitch;
};

#endif // COMMANDSENDER_H
