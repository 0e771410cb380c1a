#ifndef DEBUGWINDOWS_H
#define DEBUGWINDOWS_H

#include "features/titlebar.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The raw command console. For now it only holds the command field: sending
// raw bytes comes with the link's debug write.
class DebugWindows : public QWidget
{
    Q_OBJECT

public:
    explicit DebugWindows(QWidget *parent = nullptr);

    // Opens the console with the command field focused.
    void showWindow();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    TitleBar frame;
    QLabel *commandLabel;
    QLineEdit *commandField;
    QPushButton *closeButton;
};

#endif // DEBUGWINDOWS_H
