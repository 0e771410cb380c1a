#include "console/walltable.h"

#include "console/wallselection.h"
#include "console/walltabledelegate.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

namespace {

// Equal sections that fill the header, the odd pixels to the first ones.
void shareOutSections(QHeaderView *header)
{
    const int count = header->count();
    if (count == 0)
        return;
    const int room = header->orientation() == Qt::Horizontal ? header->viewport()->width()
                                                             : header->viewport()->height();
    const int share = room / count;
    const int extra = room % count;
    for (int section = 0; section < count; ++section)
        header->resizeSection(
            section, qMax(share + (section < extra ? 1 : 0), header->minimumSectionSize()));
}

} // namespace

void WallTable::setUp(QTableWidget *table)
{
    // The rows and columns share out the table's room (fit).
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setRowCount(2);
    table->setColumnCount(2);
    table->horizontalHeader()->setVisible(true);
    table->verticalHeader()->setVisible(true);
    table->horizontalHeader()->setFixedHeight(18);
    table->setCurrentCell(0, 0);
    table->setItemDelegate(new WallTableDelegate(table));
}

// The whole wall is always in sight: its rows and columns share out the
// table's room again whenever the room or the wall changes. The headers'
// own stretching keeps the last section at least as large as it once was
// (a new size while maximised, then a restore, left the last column cut),
// so the sections are sized here instead.
void WallTable::fit(QTableWidget *table)
{
    shareOutSections(table->horizontalHeader());
    shareOutSections(table->verticalHeader());
    table->horizontalScrollBar()->setValue(0);
    table->verticalScrollBar()->setValue(0);
}

bool WallTable::isHeaderPart(const QTableWidget *table, const QObject *object)
{
    return object == table->horizontalHeader()->viewport()
        || object == table->verticalHeader()->viewport();
}

void WallTable::fill(QTableWidget *table, const QString &text, bool wholeWall)
{
    const QList<QPoint> cells
        = WallSelection::cellsToFill(table->selectionModel()->selectedIndexes(), table->rowCount(),
                                     table->columnCount(), wholeWall);
    for (const QPoint &cell : cells) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        table->setItem(cell.y(), cell.x(), item);
    }
}
