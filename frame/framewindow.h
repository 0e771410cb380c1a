#ifndef FRAMEWINDOW_H
#define FRAMEWINDOW_H

#include "frame/windowframe.h"

#include <QList>
#include <QWidget>

class QCloseEvent;
class QEvent;
class QPushButton;

// The base of the console's frameless windows: built frameless (setting the
// flag later re-parents the window and restyles every child), centred, a
// close button that closes it, a language change that re-texts with every
// signal blocked, a close that writes the window's settings groups once and
// prompts when the file could not be written, and the role guard.
class FrameWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FrameWindow(QWidget *parent = nullptr);

    // Whether the logged-in role may use the window; taking it away closes
    // the window if it is shown. Nobody may until the main window says so.
    void setPermitted(bool permitted);
    bool isPermitted() const { return permitted; }

protected:
    // After the form is set up: the chrome, centring and the close button.
    void initFrame(QPushButton *closeButton = nullptr);

    // The re-text hook of a language change, run with the signals of the
    // window and of every widget in it blocked: the form's retranslateUi and
    // whatever values it writes over (items, typed texts) put back.
    virtual void retranslate() = 0;

    // The window's groups in config.ini; none by default. The close writes
    // them in one checked pass.
    virtual QList<WindowFrame::GroupWrite> settingsGroups() const;

    // Writes settingsGroups() once; on failure the operator gets one prompt.
    // True when there was nothing to write or the file was written.
    bool saveSettings();

    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool permitted = false;
};

#endif // FRAMEWINDOW_H
