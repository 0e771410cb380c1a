#ifndef MATRIXCONFIGURATIONWINDOWS_H
#define MATRIXCONFIGURATIONWINDOWS_H

#include "features/titlebar.h"
#include "link/matrixbrowsedata.h"
#include "link/matrixlinkage.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

// The matrix switchers that feed the wall: the model per signal type, the
// device addresses, response and interval time, the sending order, the input
// amounts, and which matrix output is wired to which wall screen. The main
// window reads it through the getters below; the choices are not kept
// between runs yet.
class MatrixConfigurationWindows : public QWidget
{
    Q_OBJECT

public:
    explicit MatrixConfigurationWindows(QWidget *parent = nullptr);

    MatrixLinkage getMatrixLinkage(const QString &signalType, const QString &model,
                                   int input) const;
    MATRIXBROWSEDATA getMatrixBrowseData(const QString &signalType, const QString &model) const;
    // The model chosen for "VIDEO", "VGA", "DVI", "HDMI" or "SDI" (exact
    // case); empty for a type without a matrix. Notes the type as current.
    QString getMatrixModel(const QString &signalType);
    // VIDEO, DVI, VGA, HDMI; 0 for a field that holds no number.
    QList<int> getMatrixInputSizes() const;
    // Rebuilds matrixOutputs: for each screen entry (column digit, row digit,
    // hexadecimal from 1) the output in that cell of the table, 0 for none.
    void mapSelectedOutputs(const QStringList &screens);
    // Shapes the output table to the wall and shows the stored outputs,
    // row by row.
    void resizeOutputTable(int rows, int columns);

signals:
    void matrixSelectChange(const QString &signalType, const QString &model);
    void matrixInputSizeChange(const QString &signalType, int amount);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildModelBoxes(QWidget *parent);
    void buildAdvancedSettings(QWidget *parent);
    void fillOutputTable(int rows, int columns);
    void storeOutput(QTableWidgetItem *item);
    int outputAt(const QString &screen) const;
    void retranslate();

    TitleBar frame;
    QTableWidget *outputTable;
    QVector<QComboBox *> modelBoxes; // in the order of the model lists
    QVector<QLineEdit *> addressFields; // VIDEO, DVI, VGA, HDMI
    QVector<QLineEdit *> amountFields; // VIDEO, DVI, VGA, HDMI
    QSpinBox *responseTimeBox;
    QSpinBox *intervalTimeBox;
    QRadioButton *screenFirstButton;
    QRadioButton *matrixFirstButton;
    QPushButton *okButton;
    QVector<QPair<QLabel *, const char *>> labelTexts;
    QVector<QPair<QGroupBox *, const char *>> groupTitles;

    // The matrix output wired to each screen of the largest wall (15 by 15),
    // row by row at the table's current width; 0 means none.
    QVector<int> outputs;
    QString currentSignalType;
};

#endif // MATRIXCONFIGURATIONWINDOWS_H
