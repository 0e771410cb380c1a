#ifndef MATRIXCOMMANDTABLE_H
#define MATRIXCOMMANDTABLE_H

#include "matrix/matrixtemplate.h"

#include <QString>
#include <QStringList>

// The switch and preset commands of every matrix model, one row per model and
// signal type, walked by the template evaluator. Signal types are the indices
// of Communication::signalTypeIndex: 0 DVI, 1 HDMI, 2 VGA, 3 VIDEO, 5 SDI.
namespace MatrixCommandTable {

enum class Shape : quint8 {
    PerOutput, // one command per non-zero output, in selection order
    Twice, // per output, each command twice in a row
    Pair, // per output, the command and then the second command
    Single, // one command for the whole selection
};

// A row whose text follows a rule of its own: builds the command of one
// output into *text; false when there is none to send.
using Rule = bool (*)(const MatrixTemplate::Context &step, QString *text);

struct SwitchRow
{
    const char *model; // compared exactly, case included
    MatrixTemplate::Encoding encoding;
    Shape shape;
    MatrixTemplate::Template command;
    MatrixTemplate::Template second; // of a Pair row
    Rule rule; // in place of the command when set
};

struct PresetRow
{
    const char *model;
    MatrixTemplate::Encoding encoding;
    MatrixTemplate::Template save; // empty: the model has no save command
    MatrixTemplate::Template recall;
    MatrixTemplate::Template recallThen; // a second recall command, or empty
};

// The row of the model in the type's table; null when there is none.
const SwitchRow *findSwitchRow(int signalType, const QString &model);
const PresetRow *findPresetRow(int signalType, const QString &model);

// The model names of a type's table, in the order compared.
QStringList switchModels(int signalType);
QStringList presetModels(int signalType);

// The row's texts for the step: the context's outputs give the loop (an
// output of 0 is skipped), its input, address and preset the values.
QStringList switchTexts(const SwitchRow &row, MatrixTemplate::Context step);
QStringList presetTexts(const PresetRow &row, const MatrixTemplate::Context &step, bool recall);

} // namespace MatrixCommandTable

#endif // MATRIXCOMMANDTABLE_H
