#ifndef MATRIXBROWSE_H
#define MATRIXBROWSE_H

#include "link/matrixbrowsedata.h"
#include "matrix/matrixcommandtable.h"

#include <QString>
#include <QStringList>

// The commands that matrix browsing sends for each step, from the rows of
// the matrix command table: the record's signal type selects the type's
// rows, its model name (compared exactly, case included) the row; the type
// gives the port and the device address.
namespace MatrixBrowse {

// What a browsing record selects: the row, the codes the steps are emitted
// with, and the device address of the record's signal type.
struct Selection
{
    const MatrixCommandTable::ModelRow *row = nullptr; // null: the type or the model has no row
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

// The model names that browsing knows under a signal type
// (SignalTypeTable::matrixIndexOf), in table order.
QStringList models(int signalType);

} // namespace MatrixBrowse

#endif // MATRIXBROWSE_H
