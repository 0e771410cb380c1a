#ifndef REMOTECONTROLWINDOWS_H
#define REMOTECONTROLWINDOWS_H

#include "features/remotekeyswindow.h"

namespace Ui {
class RemoteControl;
}

// The virtual remote of the splicing units: fifteen keys, one frame each.
// Reserved for administrators.
class RemoteControlWindows : public RemoteKeysWindow
{
    Q_OBJECT

public:
    explicit RemoteControlWindows(QWidget *parent = nullptr);
    ~RemoteControlWindows() override;

protected:
    void retranslate() override;

private:
    Ui::RemoteControl *ui;
};

#endif // REMOTECONTROLWINDOWS_H
