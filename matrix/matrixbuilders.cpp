// Matrix switch and preset commands, members of Communication so that the
// texts of a batch belong to the link object that sends it. The dialects are
// rows of matrix/matrixcommandtable.cpp; here they are looked up, given the
// record's values, and converted once with the row's encoding.
#include "link/communication.h"

#include "link/linkstate.h"
#include "matrix/matrixcommandtable.h"

namespace {

// The device address of the signal type's matrix; SDI matrices take none.
QString addressFor(const MatrixLinkage &linkage, int signalType)
{
    switch (signalType) {
    case 0:
        return linkage.dviId;
    case 1:
        return linkage.hdmiId;
    case 2:
        return linkage.vgaId;
    case 3:
        return linkage.videoId;
    default:
        return QString();
    }
}

MatrixTemplate::Context contextFor(const MatrixLinkage &linkage, int signalType)
{
    MatrixTemplate::Context step;
    step.address = addressFor(linkage, signalType);
    step.addressNumber = MatrixTemplate::numberOf(step.address);
    step.input = linkage.matrixInput;
    step.fit = MatrixTemplate::Fit::Exact;
    return step;
}

} // namespace

QList<QByteArray> Communication::getMatrixSwitchInstruction(MatrixLinkage linkage)
{
    // The selection as it is now, its length taken once.
    const QList<int> outputs = matrixOutputs;
    matrixComList.clear();
    matrixSignalType = signalTypeIndex(linkage.signalType);

    const MatrixCommandTable::SwitchRow *row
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

    const MatrixCommandTable::PresetRow *row
        = MatrixCommandTable::findPresetRow(matrixSignalType, linkage.matrixModel);
    if (!row)
        return QList<QByteArray>();
    MatrixTemplate::Context step = contextFor(linkage, matrixSignalType);
    step.preset = preset;
    matrixComList = MatrixCommandTable::presetTexts(*row, step, recall);
    return MatrixTemplate::encode(row->encoding, matrixComList);
}
