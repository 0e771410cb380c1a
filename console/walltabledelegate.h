#ifndef WALLTABLEDELEGATE_H
#define WALLTABLEDELEGATE_H

#include <QStyledItemDelegate>

// Draws the signal text of a wall-table cell in a size that follows the
// cell, bold while the cell is selected (a style sheet cannot make a
// selected item bold).
class WallTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Pixel sizes of the cell text: a quarter of the cell's height within
    // these bounds.
    static constexpr int smallestPixels = 12;
    static constexpr int largestPixels = 18;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

#endif // WALLTABLEDELEGATE_H
