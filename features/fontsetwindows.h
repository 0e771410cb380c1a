#ifndef FONTSETWINDOWS_H
#define FONTSETWINDOWS_H

#include "features/titlebar.h"

#include <QWidget>

// The subtitle window. Its controls come with the scrolling caption;
// until then the main window can only open and close it.
class FontSetWindows : public QWidget
{
    Q_OBJECT

public:
    explicit FontSetWindows(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    TitleBar frame;
};

#endif // FONTSETWINDOWS_H
