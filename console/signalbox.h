#ifndef SIGNALBOX_H
#define SIGNALBOX_H

#include "console/matrixinputnames.h"

#include <QString>

class OwnedWindows;

namespace Ui {
class Vexilo_Windows;
}

// The signal box, the matrix input box beside it and the model label: the
// signal type in use and its matrix's model kept as values, as the commands
// use them, and the operator's names for each matrix's inputs.
class SignalBox
{
public:
    // The matrix window is read from windows, which are created later.
    SignalBox(Ui::Vexilo_Windows *ui, const OwnedWindows &windows)
        : ui(ui)
        , windows(windows)
    { }

    const QString &type() const { return signalType; }
    const QString &model() const { return matrixModel; }

    // The box's current type and its matrix's model, after the form was
    // built or re-texted.
    void takeCurrentType();
    // Another type chosen: its model, and its inputs in the input box.
    void setType(const QString &type);
    // The matrix window changed a type's model or input amount.
    void modelChanged(const QString &type, const QString &model);
    void inputAmountChanged(const QString &type, int amount);
    // Renames the input chosen in the input box, if any.
    void renameInput(const QString &text);
    // Reads the model of the type in use again (the link box was checked).
    void refreshModel();

    MatrixInputNames names;

private:
    void setModel(const QString &model);
    void showInputs();

    Ui::Vexilo_Windows *ui;
    const OwnedWindows &windows;
    QString signalType;
    QString matrixModel;
};

#endif // SIGNALBOX_H
