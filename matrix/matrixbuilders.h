#ifndef MATRIXBUILDERS_H
#define MATRIXBUILDERS_H

#include "link/matrixlinkage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The matrix switch and preset commands of a record's model. The dialects
// are rows of matrix/matrixcommandtable.cpp; here they are looked up, given
// the record's values, and converted once with the row's encoding. Nothing
// here reads or keeps state but what it is given, so any thread may call it.
namespace MatrixBuilders {

// One matrix batch: its texts (what the command log shows), their bytes,
// index for index, and the signal-type index it was built for.
struct Batch
{
    QStringList texts;
    QList<QByteArray> commands;
    int signalType;
};

// A switch of the record's input to each of outputs, in their order.
Batch switchBatch(const MatrixLinkage &linkage, const QList<int> &outputs);
// A save (recall false) or recall of preset.
Batch planBatch(const MatrixLinkage &linkage, int preset, bool recall);

// Whether the record's input is more than its model's commands can carry:
// its switch to outputs builds no command, where input 1 builds one. False
// for a model without a row, and for outputs none of which is wired or
// carried.
bool refusesInput(const MatrixLinkage &linkage, const QList<int> &outputs);

// The check values of the matrix commands, in the form the rows name them:
// mode 0 the 8-bit sum, mode 1 the exclusive or, any other mode 0; masked
// with mask, as two upper-case hexadecimal digits.
QString checksumHex(const QString &hexText, int mode, int mask);

} // namespace MatrixBuilders

#endif // MATRIXBUILDERS_H
