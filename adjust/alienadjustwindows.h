#ifndef ALIENADJUSTWINDOWS_H
#define ALIENADJUSTWINDOWS_H

#include "features/titlebar.h"

#include <QWidget>

// The irregular wall geometry window. Its controls come with the geometry
// commands; until then the main window can only open and close it.
class AlienAdjustWindows : public QWidget
{
    Q_OBJECT

public:
    explicit AlienAdjustWindows(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    TitleBar frame;
};

#endif // ALIENADJUSTWINDOWS_H
