#ifndef EDGEMELTINGWINDOWS_H
#define EDGEMELTINGWINDOWS_H

#include "features/titlebar.h"

#include <QWidget>

// The edge blending window. Its controls come with the blending commands;
// until then the main window can only open and close it.
class EdgeMeltingWindows : public QWidget
{
    Q_OBJECT

public:
    explicit EdgeMeltingWindows(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    TitleBar frame;
};

#endif // EDGEMELTINGWINDOWS_H
