#ifndef WALLTABLE_H
#define WALLTABLE_H

#include <QString>

class QObject;
class QTableWidget;

// The wall table as a widget: its first set-up, its sections sized so the
// whole wall is in sight, and the cells written after a splice.
class WallTable
{
public:
    static void setUp(QTableWidget *table);
    // Rows and columns share out the table's room, the odd pixels to the
    // first ones.
    static void fit(QTableWidget *table);
    // Whether object is a header viewport, whose resizes call for fit.
    static bool isHeaderPart(const QTableWidget *table, const QObject *object);
    // Writes text into the cells a splice switched (WallSelection::cellsToFill).
    static void fill(QTableWidget *table, const QString &text, bool wholeWall);
};

#endif // WALLTABLE_H
