#ifndef TIMINGSETWINDOWS_H
#define TIMINGSETWINDOWS_H

#include "features/titlebar.h"

#include <QWidget>

// The timed power window. Its controls come with the timed power commands;
// until then the main window can only open and close it.
class TimingSetWindows : public QWidget
{
    Q_OBJECT

public:
    explicit TimingSetWindows(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    TitleBar frame;
};

#endif // TIMINGSETWINDOWS_H
