// Matrix browsing reads the rows of the matrix command table; how a model's
// browsing differs from its switching stands in its row there.
#include "matrix/matrixbrowse.h"

#include "link/linkstate.h"
#include "link/signaltypetable.h"

namespace MatrixBrowse {

// Both lookups go by the index from matrixIndexOf; a missing type, or a model without a browse
// row, gives a default Selection, so callers need test only row. The address is read through the
// type's member pointer only where the type names one.
Selection select(const MATRIXBROWSEDATA &data)
{
    Selection selection;
    const int index = SignalTypeTable::matrixIndexOf(data.signalType);
    const SignalTypeTable::SignalType *type = SignalTypeTable::byMatrixIndex(index);
    selection.row = MatrixCommandTable::findBrowseRow(index, data.matrixModel);
    if (!selection.row || !type)
        return Selection();
    selection.encoding = int(selection.row->encoding);
    selection.port = type->port;
    if (type->browseAddress)
        selection.address = data.*type->browseAddress;
    return selection;
}

QStringList commands(const Selection &selection, int a, int o)
{
    if (!selection.row)
        return QStringList();
    MatrixTemplate::Context step;
    step.address = selection.address;
    step.addressNumber = MatrixTemplate::numberOf(selection.address);
    step.input = a;
    step.output = o;
    return MatrixCommandTable::browseTexts(*selection.row, step);
}

// A row marked RgbPortOnly waits until rgbMatrixOpened is set; any other browse row may emit at
// once.
bool mayEmit(const Selection &selection)
{
    return selection.row
        && (selection.row->browse != MatrixCommandTable::Browse::RgbPortOnly || rgbMatrixOpened);
}

QStringList models(int signalType)
{
    return MatrixCommandTable::browseModels(signalType);
}

} // namespace MatrixBrowse
