// Matrix switch and preset commands, members of Communication so that the
// texts of a batch belong to the link object that sends it.
#include "link/communication.h"

QList<QByteArray> Communication::getMatrixSwitchInstruction(MatrixLinkage linkage)
{
    matrixComList.clear();
    matrixSignalType = signalTypeIndex(linkage.signalType);
    // No model dialects yet: every model builds nothing.
    return QList<QByteArray>();
}

QList<QByteArray> Communication::getMatrixPlanInstruction(MatrixLinkage linkage, int preset,
                                                          bool recall)
{
    Q_UNUSED(preset)
    Q_UNUSED(recall)
    matrixComList.clear();
    matrixSignalType = signalTypeIndex(linkage.signalType);
    return QList<QByteArray>();
}
