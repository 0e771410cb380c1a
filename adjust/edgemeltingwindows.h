#ifndef EDGEMELTINGWINDOWS_H
#define EDGEMELTINGWINDOWS_H

#include "frame/framewindow.h"

namespace Ui {
class EdgeMeltingWindows;
}

// Edge blending of the selected screens: a horizontal and a vertical amount
// from 0 to 100, each on a slider and a spin box that follow each other,
// sent by "Apply".
class EdgeMeltingWindows : public FrameWindow
{
    Q_OBJECT

public:
    explicit EdgeMeltingWindows(QWidget *parent = nullptr);
    ~EdgeMeltingWindows() override;

private slots:
    void changeEnable(int status);
    void updateSbValue(int value);
    void updateSdValue(int value);
    void sendInstructionOperation();

protected:
    void retranslate() override;
    QList<WindowFrame::GroupWrite> settingsGroups() const override;

private:
    void initConnections();
    void loadSettings();

    Ui::EdgeMeltingWindows *ui;
};

#endif // EDGEMELTINGWINDOWS_H
