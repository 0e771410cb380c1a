/*
 * Sets each cell's font to a quarter of its height, clamped to 12–18 pixels (60 px gives 15), and
 * makes it bold while the cell is selected.
 */
#include "console/walltabledelegate.h"

void WallTableDelegate::initStyleOption(QStyleOptionViewItem *option,
                                        const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->font.setPixelSize(qBound(smallestPixels, option->rect.height() / 4, largestPixels));
    option->font.setBold(option->state & QStyle::State_Selected);
    // Rebuilt so that text layout measures the changed font.
    option->fontMetrics = QFontMetrics(option->font);
}
