// The matrix members of Communication, so that the texts of a batch belong to
// the link object that sends it. The dialects are rows of
// matrix/matrixcommandtable.cpp; here they are looked up, given the record's
// values, and converted once with the row's encoding.
#include "link/communication.h"

#include "link/linkstate.h"
#include "link/signaltypetable.h"
#include "matrix/matrixcommandtable.h"

namespace {

MatrixTemplate::Context contextFor(const MatrixLinkage &linkage, int signalType)
{
    MatrixTemplate::Context step;
    // SDI matrices take no address.
    const SignalTypeTable::SignalType *type = SignalTypeTable::byMatrixIndex(signalType);
    if (type && type->linkageAddress)
        step.address = linkage.*type->linkageAddress;
    step.addressNumber = MatrixTemplate::numberOf(step.address);
    step.input = linkage.matrixInput;
    return step;
}

} // namespace

int Communication::signalTypeIndex(const QString &signalType)
{
    const SignalTypeTable::SignalType *type = SignalTypeTable::byName(signalType);
    return type ? type->matrixIndex : SignalTypeTable::NoMatrix;
}

// The check values of the matrix commands, in the form the rows name them.
QString Communication::checksumHex(const QString &hexText, int mode, int mask)
{
    const MatrixTemplate::ByteFold fold = MatrixTemplate::foldHexText(hexText);
    const int value = (mode == 0 ? fold.sum : mode == 1 ? fold.exclusive : 0) & mask & 0xFF;
    static const char digits[] = "0123456789ABCDEF";
    return QString(QLatin1Char(digits[value >> 4])) + QLatin1Char(digits[value & 0xF]);
}

QList<QByteArray> Communication::getMatrixSwitchInstruction(MatrixLinkage linkage)
{
    // The selection as it is now, its length taken once.
    const QList<int> outputs = matrixOutputs;
    matrixComList.clear();
    matrixSignalType = signalTypeIndex(linkage.signalType);

    const MatrixCommandTable::ModelRow *row
        = MatrixCommandTable::findSwitchRow(matrixSignalType, linkage.matrixModel);
    if (!row)
        return QList<QByteArray>();
    MatrixTemplate::Context step = contextFor(linkage, matrixSignalType);
    step.outputs = outputs;
    matrixComList = MatrixCommandTable::switchTexts(*row, step);
    return MatrixTemplate::encode(row->encoding, matrixComList);
}

QList<QByteArray> Communication::getMatrixPlanInstruction(MatrixLinkage linkage, int preset,
                                                          bool recall)
{
    matrixComList.clear();
    matrixSignalType = signalTypeIndex(linkage.signalType);

    const MatrixCommandTable::ModelRow *row
        = MatrixCommandTable::findPresetRow(matrixSignalType, linkage.matrixModel);
    if (!row)
        return QList<QByteArray>();
    MatrixTemplate::Context step = contextFor(linkage, matrixSignalType);
    step.preset = preset;
    matrixComList = MatrixCommandTable::presetTexts(*row, step, recall);
    return MatrixTemplate::encode(row->presetEncoding, matrixComList);
}
