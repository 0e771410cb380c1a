#include "frame/wholecharacters.h"

#include <QLineEdit>

void WholeCharacters::bound(QLineEdit *box, int most)
{
    box->setMaxLength(most);
    if (!box->validator())
        box->setValidator(new WholeCharacters(box));
}

// Changing the text makes QLineEdit set it anew, which forgets its undo
// steps; that happens only when a cut has split a pair.
QValidator::State WholeCharacters::validate(QString &input, int &position) const
{
    for (int at = input.size() - 1; at >= 0; --at) {
        const bool paired = at + 1 < input.size() && input.at(at + 1).isLowSurrogate();
        if (input.at(at).isHighSurrogate() && !paired) {
            input.remove(at, 1);
            if (position > at)
                --position;
        }
    }
    return Acceptable;
}
