#ifndef EDGEMELTINGWINDOWS_H
#define EDGEMELTINGWINDOWS_H

#include <QWidget>

namespace Ui {
class EdgeMeltingWindows;
}

// Edge blending of the selected screens: a horizontal and a vertical amount
// from 0 to 100, each on a slider and a spin box that follow each other,
// sent by "Apply".
class EdgeMeltingWindows : public QWidget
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
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void initWindowStyle();
    void initConnections();
    void loadSettings();
    void saveSettings();

    Ui::EdgeMeltingWindows *ui;
};

#endif // EDGEMELTINGWINDOWS_H
