#ifndef ALIENADJUSTWINDOWS_H
#define ALIENADJUSTWINDOWS_H

#include "frame/framewindow.h"

#include <QSet>

class QLineEdit;

namespace Ui {
class AlienAdjustWindows;
}

// Geometry of a special-shaped wall: from the screen resolution and the
// wall's lengths (total, one screen, the span between screens) it works out
// where the picture of the selected screens starts and how large it is, and
// sends each value as two bytes.
class AlienAdjustWindows : public FrameWindow
{
    Q_OBJECT

public:
    explicit AlienAdjustWindows(QWidget *parent = nullptr);
    ~AlienAdjustWindows() override;

    // Fills the four result boxes from the eight inputs; a value that is
    // undefined (a total of 0), not finite or outside 0..65535 leaves its
    // box empty, and its Apply sends nothing until the operator types there.
    void recalculate();

    // (part / total) x resolution in extended precision, quotient first,
    // truncated toward zero. False when there is no 16-bit value to send.
    static bool geometryValue(float part, float total, float resolution, int *value);

private slots:
    void changeEnabled(int status);
    void sendInstructionOperation();

protected:
    void retranslate() override;
    QList<WindowFrame::GroupWrite> settingsGroups() const override;

private:
    void initConnections();
    void initValidators();
    void loadSettings();

    Ui::AlienAdjustWindows *ui;
    // Result boxes that hold no computed value: empty, and refused by Apply.
    QSet<const QLineEdit *> undefinedResults;
};

#endif // ALIENADJUSTWINDOWS_H
