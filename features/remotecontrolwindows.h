#ifndef REMOTECONTROLWINDOWS_H
#define REMOTECONTROLWINDOWS_H

#include <QWidget>

namespace Ui {
class RemoteControl;
}

// The virtual remote of the splicing units: fifteen keys, one frame each.
// Reserved for administrators.
class RemoteControlWindows : public QWidget
{
    Q_OBJECT

public:
    explicit RemoteControlWindows(QWidget *parent = nullptr);
    ~RemoteControlWindows() override;

    // Whether the logged-in role may use the window; taking it away closes
    // the window. Nobody may until the main window says so.
    void setPermitted(bool permitted);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void sendInstructionOperation();

private:
    void initWindowStyle();
    void initConnections();

    Ui::RemoteControl *ui;
    bool permitted = false;
};

#endif // REMOTECONTROLWINDOWS_H
