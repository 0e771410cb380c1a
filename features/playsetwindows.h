#ifndef PLAYSETWINDOWS_H
#define PLAYSETWINDOWS_H

#include "features/remotekeyswindow.h"

namespace Ui {
class PlaySetWindows;
}

// The media player of the splicing units: every control sends one remote
// key code to the selected block. Reserved for administrators.
class PlaySetWindows : public RemoteKeysWindow
{
    Q_OBJECT

public:
    explicit PlaySetWindows(QWidget *parent = nullptr);
    ~PlaySetWindows() override;

protected:
    void retranslate() override;

private:
    Ui::PlaySetWindows *ui;
};

#endif // PLAYSETWINDOWS_H
