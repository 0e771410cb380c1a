#ifndef ADDERSETWINDOWS_H
#define ADDERSETWINDOWS_H

#include "frame/framewindow.h"

namespace Ui {
class AdderSetWindows;
}

// Gives the splicing units their addresses: "set addr" sends the unit's
// sequence number, then its row and its column address, each to a fixed
// target; the other buttons query, lock and unlock.
class AdderSetWindows : public FrameWindow
{
    Q_OBJECT

public:
    explicit AdderSetWindows(QWidget *parent = nullptr);
    ~AdderSetWindows() override;

    // Opens the window with the sequence number field focused.
    void showWindow();

protected:
    void retranslate() override;

private slots:
    void sendInstructionOperation();

private:
    void initWindowStyle();
    void initConnections();
    void initValidators();

    Ui::AdderSetWindows *ui;
};

#endif // ADDERSETWINDOWS_H
