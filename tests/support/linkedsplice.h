#ifndef LINKEDSPLICE_H
#define LINKEDSPLICE_H

#include "config/matrixconfigurationwindows.h"
#include "consolefixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

// A Splice with the matrix linked: the signal type's matrix model at
// address 01, the screens 11 and 21 selected and wired to two of its
// outputs, one of its inputs chosen in the main window.
struct LinkedSplice
{
    QString signal; // "VGA"; its matrix boxes are named after it (vga_cb, vga_id)
    QString model;
    int intervalMs;
    int responseMs;
    bool matrixFirst;
    QString outputs[2]; // of screen 11 and screen 21
    int inputIndex;
};

// False when the main window does not show the model beside the signal box.
inline bool setUpLinkedSplice(QWidget *mainWindow, const LinkedSplice &splice)
{
    auto *matrix = topLevel<MatrixConfigurationWindows>();
    if (!matrix)
        qFatal("no matrix window");
    const QByteArray box = splice.signal.toLower().toLatin1();
    need<QComboBox>(matrix, box + "_cb")->setCurrentText(splice.model);
    need<QLineEdit>(matrix, box + "_id")->setText(QStringLiteral("01"));
    need<QSpinBox>(matrix, "itime")->setValue(splice.intervalMs);
    need<QSpinBox>(matrix, "rtime")->setValue(splice.responseMs);
    need<QRadioButton>(matrix, splice.matrixFirst ? "mpreferred_rbt" : "spreferred_rbt")
        ->setChecked(true);
    auto *outputs = need<QTableWidget>(matrix, "matr_tablewidget");
    outputs->item(0, 0)->setText(splice.outputs[0]);
    outputs->item(0, 1)->setText(splice.outputs[1]);

    auto *signal = need<QComboBox>(mainWindow, "signal_type_cb");
    signal->setCurrentIndex(signal->findText(splice.signal));
    need<QCheckBox>(mainWindow, "link_cb")->setChecked(true);
    need<QComboBox>(mainWindow, "matrix_type_cb")->setCurrentIndex(splice.inputIndex);
    auto *wall = need<QTableWidget>(mainWindow, "cent_tablewidget");
    wall->clearSelection();
    wall->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 1), true);
    return need<QLabel>(mainWindow, "linktitle_lb_2")->text() == splice.model;
}

// The VGA model PG_MUL's switch of input to output, at address 01: BA, the
// address, 01 04 A0, output - 1 and input - 1 as a byte each, then the 8-bit
// sum of those seven bytes.
inline QByteArray pgMulSwitch(int output, int input)
{
    QByteArray frame = QByteArray::fromHex("BA010104A0");
    frame.append(char(output - 1));
    frame.append(char(input - 1));
    quint8 sum = 0;
    for (const char byte : frame)
        sum += quint8(byte);
    frame.append(char(sum));
    return frame;
}

#endif // LINKEDSPLICE_H
