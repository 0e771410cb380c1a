#ifndef PLAYSETWINDOWS_H
#define PLAYSETWINDOWS_H

#include <QWidget>

namespace Ui {
class PlaySetWindows;
}

// The media player of the splicing units: every control sends one remote
// key code to the selected block. Reserved for administrators.
class PlaySetWindows : public QWidget
{
    Q_OBJECT

public:
    explicit PlaySetWindows(QWidget *parent = nullptr);
    ~PlaySetWindows() override;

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

    Ui::PlaySetWindows *ui;
    bool permitted = false;
};

#endif // PLAYSETWINDOWS_H
