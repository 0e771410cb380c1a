/*
 * Holds the signal type in use and its matrix's model, reading the model from the matrix settings
 * window and filling the input box from the stored names. The matrix window's later changes reach
 * it through modelChanged and inputAmountChanged.
 */
#include "console/signalbox.h"
#include "ui_vexilo_windows.h"

#include "config/matrixconfigurationwindows.h"
#include "console/ownedwindows.h"

void SignalBox::takeCurrentType()
{
    signalType = ui->signal_type_cb->currentText();
    refreshModel();
}

void SignalBox::setType(const QString &type)
{
    signalType = type;
    refreshModel();
    showInputs();
}

void SignalBox::modelChanged(const QString &type, const QString &model)
{
    if (type == signalType)
        setModel(model);
}

void SignalBox::inputAmountChanged(const QString &type, int amount)
{
    // Names of any type are resized, but the box is refilled only when resize returns true and the
    // type is the one in use.
    if (names.resize(type, amount) && type == signalType)
        showInputs();
}

void SignalBox::renameInput(const QString &text)
{
    const int i = ui->matrix_type_cb->currentIndex();
    if (i < 0)
        return; // no input to rename
    ui->matrix_type_cb->setItemText(i, text);
    names.rename(signalType, i, text);
}

void SignalBox::refreshModel()
{
    setModel(windows.matrixSetWindow->getMatrixModel(signalType));
}

void SignalBox::setModel(const QString &model)
{
    matrixModel = model;
    ui->linktitle_lb_2->setText(model);
}

void SignalBox::showInputs()
{
    ui->matrix_type_cb->clear();
    ui->matrix_type_cb->addItems(names.forType(signalType));
}
