#ifndef PLAYSETWINDOWS_H
#define PLAYSETWINDOWS_H

#include "features/titlebar.h"

#include <QWidget>

// The media player window of the splicing units. Its controls come with the
// player commands; until then the main window can only open and close it.
class PlaySetWindows : public QWidget
{
    Q_OBJECT

public:
    explicit PlaySetWindows(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    TitleBar frame;
};

#endif // PLAYSETWINDOWS_H
