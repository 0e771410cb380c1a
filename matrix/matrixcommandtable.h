#ifndef MATRIXCOMMANDTABLE_H
#define MATRIXCOMMANDTABLE_H

#include "matrix/matrixtemplate.h"

#include <QString>
#include <QStringList>

// The commands of every matrix model, one row per model and signal type: the
// switch command, the preset commands where the model has them, and how
// matrix browsing sends the model where that differs from switching. Signal
// types are the indices of SignalTypeTable::matrixIndexOf: 0 DVI, 1 HDMI,
// 2 VGA, 3 VIDEO, 5 SDI.
namespace MatrixCommandTable {

enum class Shape : quint8 {
    PerOutput, // one command per non-zero output, in selection order
    Twice, // per output, each command twice in a row
    Pair, // per output, the command and then the second command
    Single, // one command for the whole selection
};

// How matrix browsing, which routes input a to output o for every o of a
// range, sends a row's model.
enum class Browse : quint8 {
    Same, // the switch command (both of a Pair, twice for Twice), per output
    Once, // the switch command once per output, where a switch sends it twice
    RgbPortOnly, // the switch command, only while the RGB matrix's own port is open
    Own, // the row's browse command, or its browse rule when that is set
    Never, // browsing knows no command for the model and sends nothing
};

// A row whose command follows a rule of its own: returns the template for
// the step and may change the numbers it is filled with; null when the step
// gets no command.
using Rule = const MatrixTemplate::Template *(*)(MatrixTemplate::Context *step);

struct ModelRow
{
    using Template = MatrixTemplate::Template;

    const char *model; // compared exactly, case included
    MatrixTemplate::Encoding encoding;
    Shape shape;
    Template command;
    Template second; // of a Pair row
    Rule rule; // in place of the command when set
    Browse browse;
    Template browseCommand; // of Browse::Own
    Rule browseRule; // of Browse::Own, in place of browseCommand when set
    MatrixTemplate::Encoding presetEncoding; // not always that of the switch command
    Template save; // empty: the model has no save command
    Template recall; // empty: the model has no preset commands
    Template recallThen; // a second recall command, or empty

    constexpr bool hasPresets() const { return !recall.isEmpty(); }

    // The row with the browsing that differs from switching.
    constexpr ModelRow browsing(Browse how) const
    {
        ModelRow row = *this;
        row.browse = how;
        return row;
    }
    constexpr ModelRow browsing(Template own) const
    {
        ModelRow row = *this;
        row.browse = Browse::Own;
        row.browseCommand = own;
        return row;
    }
    constexpr ModelRow browsing(Rule own) const
    {
        ModelRow row = *this;
        row.browse = Browse::Own;
        row.browseRule = own;
        return row;
    }
    // The row with its preset commands.
    constexpr ModelRow presets(MatrixTemplate::Encoding encodingOfPresets, Template saveCommand,
                               Template recallCommand,
                               Template recallThenCommand = Template()) const
    {
        ModelRow row = *this;
        row.presetEncoding = encodingOfPresets;
        row.save = saveCommand;
        row.recall = recallCommand;
        row.recallThen = recallThenCommand;
        return row;
    }
};

// What the switch and the preset lookups return: the model's one row.
using SwitchRow = ModelRow;
using PresetRow = ModelRow;

// The row of the model in the type's table; null when there is none. A
// preset row is a row with preset commands, a browse row one that browsing
// knows.
const ModelRow *findSwitchRow(int signalType, const QString &model);
const ModelRow *findPresetRow(int signalType, const QString &model);
const ModelRow *findBrowseRow(int signalType, const QString &model);

// Whether the row's one command routes the input to every output of the
// matrix, whatever the selection: a single command that names no output.
bool switchesAllOutputs(const ModelRow &row);

// The model names of a type's rows, in table order: the rows stand in the
// order the matrix configuration window offers the models.
QStringList switchModels(int signalType);
QStringList presetModels(int signalType);
QStringList browseModels(int signalType);

// The row's texts for the step: the context's outputs give the loop (an
// output of 0 is skipped), its input, address and preset the values.
QStringList switchTexts(const ModelRow &row, MatrixTemplate::Context step);
QStringList presetTexts(const ModelRow &row, const MatrixTemplate::Context &step, bool recall);
// Browsing's texts for the step's input and output, in the order sent.
QStringList browseTexts(const ModelRow &row, MatrixTemplate::Context step);

} // namespace MatrixCommandTable

#endif // MATRIXCOMMANDTABLE_H
