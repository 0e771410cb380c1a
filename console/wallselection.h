#ifndef WALLSELECTION_H
#define WALLSELECTION_H

#include <QList>
#include <QModelIndexList>
#include <QPoint>
#include <QString>
#include <QStringList>

// The wall table's selection as plain values: its size bounds, the screen
// names of the selected cells and the cells a splice writes its signal into.
class WallSelection
{
public:
    // One hexadecimal digit per coordinate: 1 to 15 screens each way.
    static constexpr int MinSide = 1;
    static constexpr int MaxSide = 15;
    static int boundedSide(int count);

    // Each cell's screen name, column + 1 then row + 1 as upper-case
    // hexadecimal digits, in the order of the cells.
    static QStringList screensOf(const QModelIndexList &cells);

    // The text a splice writes into a cell: the signal type, followed by the
    // matrix input while the matrix is linked.
    static QString cellText(const QString &signalType, const QString &matrixInput, bool linked);

    // Whether the type's matrix model routes to all outputs at once, so every
    // cell shows the new signal.
    static bool fillsWholeWall(const QString &signalType, const QString &model);

    // The cells (x = column, y = row) that take the text after a splice.
    static QList<QPoint> cellsToFill(const QModelIndexList &selected, int rows, int columns,
                                     bool wholeWall);
};

#endif // WALLSELECTION_H
