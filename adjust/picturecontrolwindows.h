#ifndef PICTURECONTROLWINDOWS_H
#define PICTURECONTROLWINDOWS_H

#include "features/titlebar.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The picture control window. For now it shows the adjustment range of the
// selection; its controls come with the picture commands.
class PictureControlWindows : public QWidget
{
    Q_OBJECT

public:
    explicit PictureControlWindows(QWidget *parent = nullptr);

    // first and last are entries of selectedScreens (column digit, row
    // digit): the label reads "column,row ~ column,row".
    void setAdjustRange(const QString &first, const QString &last);
    // Follows the link: enabled while it is open.
    void setResetEnabled(bool enabled);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    TitleBar frame;
    QLabel *rangeTitle;
    QLabel *rangeLabel;
    QPushButton *resetButton;
};

#endif // PICTURECONTROLWINDOWS_H
