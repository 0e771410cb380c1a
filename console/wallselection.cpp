/*
 * Turns the wall table's selection into plain values: a clamped wall side, hexadecimal screen
 * names, the text a splice writes and the cells that get it. cellsToFill uses fillsWholeWall's
 * answer from the matrix command table to pick every cell or just the selection.
 */
#include "console/wallselection.h"

#include "link/communication.h"
#include "matrix/matrixcommandtable.h"

#include <QtGlobal>

int WallSelection::boundedSide(int count)
{
    // Clamps to 1..15, so 0 gives 1 and 20 gives 15.
    return qBound(MinSide, count, MaxSide);
}

QStringList WallSelection::screensOf(const QModelIndexList &cells)
{
    QStringList screens;
    screens.reserve(cells.size());
    for (const QModelIndex &cell : cells) {
        // Column index 10 and row index 0 give "B1"; while the wall has at most MaxSide columns
        // and rows, each part stays one digit.
        screens.append(QString::number(cell.column() + 1, 16).toUpper()
                       + QString::number(cell.row() + 1, 16).toUpper());
    }
    return screens;
}

QString WallSelection::cellText(const QString &signalType, const QString &matrixInput, bool linked)
{
    return linked ? signalType + QLatin1Char(' ') + matrixInput : signalType;
}

bool WallSelection::fillsWholeWall(const QString &signalType, const QString &model)
{
    const MatrixCommandTable::ModelRow *row
        = MatrixCommandTable::findSwitchRow(Communication::signalTypeIndex(signalType), model);
    // No switch row for the type and model gives false.
    return row && MatrixCommandTable::switchesAllOutputs(*row);
}

QList<QPoint> WallSelection::cellsToFill(const QModelIndexList &selected, int rows, int columns,
                                         bool wholeWall)
{
    QList<QPoint> cells;
    if (wholeWall) {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column)
                cells.append(QPoint(column, row));
        }
        return cells;
    }
    for (const QModelIndex &cell : selected)
        cells.append(QPoint(cell.column(), cell.row()));
    return cells;
}
