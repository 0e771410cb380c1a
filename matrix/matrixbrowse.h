#ifndef MATRIXBROWSE_H
#define MATRIXBROWSE_H

#include "link/matrixbrowsedata.h"
#include "matrix/matrixtemplate.h"

#include <QString>
#include <QStringList>

// The commands that matrix browsing sends for each step: one chain of model
// rows per signal type, walked in order, the first name equal to the
// record's model (case included) selecting its row. A row gives the template
// of the command that routes input a to output o, how many commands an
// output gets, and the encoding the step is sent with; the chain gives the
// port and the device address.
namespace MatrixBrowse {

enum class Shape : quint8 {
    PerOutput, // one command per output
    Twice, // per output, the command twice in a row
    Pair, // per output, the command and then the second command
};

// A row whose template depends on the step's numbers: returns the template
// for this output and may set the numbers it is filled with; null when the
// output gets no command.
using Rule = const MatrixTemplate::Template *(*)(MatrixTemplate::Context *step);

struct Row
{
    const char *model; // compared exactly, case included
    MatrixTemplate::Encoding encoding;
    Shape shape;
    MatrixTemplate::Template command;
    MatrixTemplate::Template second; // of a Pair row
    Rule rule; // in place of the command when set
    bool rgbPortOnly; // steps go out only while the RGB matrix's own port is open
};

// What a browsing record selects: the row, the codes the steps are emitted
// with, and the device address of the record's signal type.
struct Selection
{
    const Row *row = nullptr; // null: the type or the model has no row
    int encoding = 0; // 0 HexText, 1 AsciiText, 2 MixedText
    int port = 0; // 1 video-matrix port, 0 RGB-matrix port
    QString address; // as typed; SDI matrices take none
};

Selection select(const MATRIXBROWSEDATA &data);

// The row's commands for input a and output o, in the order they are sent.
// A command whose numbers do not fit their fields is left out.
QStringList commands(const Selection &selection, int a, int o);

// Whether a finished step may be emitted now (the stop flag aside).
bool mayEmit(const Selection &selection);

// The model names of a signal type's chain (Communication::signalTypeIndex),
// in the order compared.
QStringList models(int signalType);

} // namespace MatrixBrowse

#endif // MATRIXBROWSE_H
