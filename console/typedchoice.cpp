#include "console/typedchoice.h"

#include <QComboBox>

int TypedChoice::settle(QComboBox *box)
{
    const int chosen = box->currentIndex();
    const QString typed = box->currentText();
    // Two items may share a name: the chosen one stays chosen.
    if (typed == box->itemText(chosen))
        return chosen;
    const int named = box->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (named >= 0) {
        box->setCurrentIndex(named);
        return named;
    }
    box->setEditText(box->itemText(chosen));
    return chosen;
}
