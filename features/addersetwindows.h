#ifndef ADDERSETWINDOWS_H
#define ADDERSETWINDOWS_H

#include "features/titlebar.h"

#include <QWidget>

class QLabel;
class QLineEdit;

// The screen address window. For now it holds the sequence number field;
// the address commands come later.
class AdderSetWindows : public QWidget
{
    Q_OBJECT

public:
    explicit AdderSetWindows(QWidget *parent = nullptr);

    // Opens the window with the sequence number field focused.
    void showWindow();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    TitleBar frame;
    QLabel *numberLabel;
    QLineEdit *numberField;
};

#endif // ADDERSETWINDOWS_H
