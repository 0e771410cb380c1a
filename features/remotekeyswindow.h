#ifndef REMOTEKEYSWINDOW_H
#define REMOTEKEYSWINDOW_H

#include "frame/framewindow.h"

// A window of keys that each send the frames of their row: the media player
// and the remote differ only in their table and form. Sends only while the
// role is permitted.
class RemoteKeysWindow : public FrameWindow
{
    Q_OBJECT

protected:
    RemoteKeysWindow(QWidget *parent, const WindowFrame::SendRow *rows, int count);

    // After the form is set up: every row's button sends its row.
    void connectKeys();

private slots:
    void sendInstructionOperation();

private:
    const WindowFrame::SendRow *rows;
    int count;
};

#endif // REMOTEKEYSWINDOW_H
