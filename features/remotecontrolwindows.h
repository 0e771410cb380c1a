#ifndef REMOTECONTROLWINDOWS_H
#define REMOTECONTROLWINDOWS_H

#include "features/titlebar.h"

#include <QWidget>

// The virtual remote. Its keys come with the remote's commands; until then
// the main window can only open and close it.
class RemoteControlWindows : public QWidget
{
    Q_OBJECT

public:
    explicit RemoteControlWindows(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    TitleBar frame;
};

#endif // REMOTECONTROLWINDOWS_H
