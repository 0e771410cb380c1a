#include "matrix/matrixbrowse.h"

namespace {

// Browsing rows per signal type and model. No model dialect is described
// yet, so every model browses without commands.
static const MatrixBrowseRow browseRows[] = {
    { nullptr, nullptr, 0, 0 },
};

} // namespace

namespace MatrixBrowse {

const MatrixBrowseRow *findRow(const MATRIXBROWSEDATA &data)
{
    for (const MatrixBrowseRow &row : browseRows) {
        if (row.model && data.signalType == QLatin1String(row.signalType)
            && data.matrixModel == QLatin1String(row.model))
            return &row;
    }
    return nullptr;
}

QStringList commands(const MatrixBrowseRow &row, const MATRIXBROWSEDATA &data, int a, int o)
{
    Q_UNUSED(row)
    Q_UNUSED(data)
    Q_UNUSED(a)
    Q_UNUSED(o)
    return QStringList();
}

bool mayEmit(const MatrixBrowseRow &row)
{
    Q_UNUSED(row)
    return true;
}

} // namespace MatrixBrowse
