#ifndef MATRIXCONFIGURATIONWINDOWS_H
#define MATRIXCONFIGURATIONWINDOWS_H

#include "link/matrixbrowsedata.h"
#include "link/matrixlinkage.h"

#include "frame/framewindow.h"
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class QComboBox;
class QCompleter;
class QLineEdit;
class QTableWidgetItem;

namespace Ui {
class MatrixConfigurationWindows;
}

// The matrix switchers that feed the wall: the model per signal type, the
// device addresses, response and interval time, the sending order, the input
// amounts, and which matrix output is wired to which wall screen. The main
// window reads it through the getters below; the choices live in the
// MatrixConfig group of config.ini, written when the window closes.
class MatrixConfigurationWindows : public FrameWindow
{
    Q_OBJECT

public:
    explicit MatrixConfigurationWindows(QWidget *parent = nullptr);
    ~MatrixConfigurationWindows() override;

    // Shapes the output table to the wall (at most 15 by 15) and shows the
    // stored outputs row by row.
    void resizeOutputTable(int rows, int columns);
    // The model chosen for "VIDEO", "VGA", "DVI", "HDMI" or "SDI" (exact
    // case); empty for a type without a matrix.
    QString getMatrixModel(const QString &signalType) const;
    MatrixLinkage getMatrixLinkage(const QString &signalType, const QString &model,
                                   int input) const;
    MATRIXBROWSEDATA getMatrixBrowseData(const QString &signalType, const QString &model) const;
    // VIDEO, DVI, VGA, HDMI: each 1 to 255.
    QList<int> getMatrixInputSizes() const;
    // Rebuilds matrixOutputs: for each screen entry (column digit, row digit,
    // hexadecimal from 1) the output in that cell of the table, 0 for none.
    void mapSelectedOutputs(const QStringList &screens);

    // The largest wall: 15 by 15 screens.
    static constexpr int wiringSize = 15 * 15;

signals:
    void matrixSelectChange(const QString &signalType, const QString &model);
    void matrixInputSizeChange(const QString &signalType, int amount);

private slots:
    void updateMNum(QTableWidgetItem *item);
    void selectChange(const QString &text);
    void InputSizeChange(const QString &text);
    void setOneToOne();
    void sendInstructionOperation();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void retranslate() override;
    QList<WindowFrame::GroupWrite> settingsGroups() const override;

private:
    void initWindowStyle();
    void fillModelBoxes();
    void initConnections();
    void initValidators();
    void loadSettings();
    void fillOutputTable(int rows, int columns);
    void fitWiringColumns();
    QList<QComboBox *> modelBoxes() const; // VIDEO, VGA, DVI, HDMI, SDI
    QList<QLineEdit *> addressFields() const; // VIDEO, DVI, VGA, HDMI
    QList<QLineEdit *> amountFields() const; // VIDEO, DVI, VGA, HDMI
    void restoreAmounts();
    void reportState();

    Ui::MatrixConfigurationWindows *ui;
    QList<QCompleter *> completers; // one per model box, case ignored
    // The matrix output wired to each screen of the largest wall, row by row
    // at the table's current width; 0 means none.
    std::array<int, wiringSize> outputs;
    // The input amounts last reported (VIDEO, DVI, VGA, HDMI): a field being
    // retyped or cleared keeps these, so no matrix has no inputs.
    std::array<int, 4> amounts;
};

#endif // MATRIXCONFIGURATIONWINDOWS_H
