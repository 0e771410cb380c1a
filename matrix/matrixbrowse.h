#ifndef MATRIXBROWSE_H
#define MATRIXBROWSE_H

#include "link/matrixbrowsedata.h"

#include <QStringList>

// One model's matrix browsing command: how one (input, output) step is
// written for that model, its encoding and the port it goes to.
struct MatrixBrowseRow
{
    const char *signalType;
    const char *model;
    int encoding; // 0 HexText, 1 AsciiText, 2 MixedText
    int port; // 1 video-matrix port, 0 RGB-matrix port
};

namespace MatrixBrowse {

// The row of the record's signal type and model; null when there is none
// (exact, case-sensitive names).
const MatrixBrowseRow *findRow(const MATRIXBROWSEDATA &data);

// The commands that route input a to output o.
QStringList commands(const MatrixBrowseRow &row, const MATRIXBROWSEDATA &data, int a, int o);

// Whether a step of this row may be emitted now.
bool mayEmit(const MatrixBrowseRow &row);

} // namespace MatrixBrowse

#endif // MATRIXBROWSE_H
