#ifndef PICTURECONTROLWINDOWS_H
#define PICTURECONTROLWINDOWS_H

#include "frame/framewindow.h"

#include <QHash>
#include <QString>

class QObject;
class QPixmap;

namespace Ui {
class PictureControlWindows;
}

// Picture and colour adjustment of the selected block: each button steps a
// value of the screens down or up, the swatches set the colour of the whole
// picture, and Save makes the screens keep what was set.
class PictureControlWindows : public FrameWindow
{
    Q_OBJECT

public:
    explicit PictureControlWindows(QWidget *parent = nullptr);
    ~PictureControlWindows() override;

    // first and last are entries of selectedScreens (column digit, row
    // digit): the label reads "column,row ~ column,row". Without two real
    // entries (nothing selected) the label shows nothing.
    void setAdjustRange(const QString &first, const QString &last);
    // Follows the link: enabled while it is open.
    void setResetEnabled(bool enabled);

    // Index a swatch sends (its value minus 110); -1 for a name that is no
    // swatch.
    int swatchIndexOf(const QString &name) const;

private slots:
    void pageTurning();
    void sendInstructionOperation();
    void colorInstructionOperation();

protected:
    void retranslate() override;
    QList<WindowFrame::GroupWrite> settingsGroups() const override;

private:
    void initWindowStyle();
    void initConnections();
    void connectGroupButtons(QObject *parent);
    void initColorGrid();
    void showColourPicture();
    void loadSettings();
    void sendSpinValues();

    bool expanded = false;
    int baseWidth = 0;
    Ui::PictureControlWindows *ui;
    QHash<QString, int> swatchIndex;
};

#endif // PICTURECONTROLWINDOWS_H
