#ifndef WHOLECHARACTERS_H
#define WHOLECHARACTERS_H

#include <QValidator>

class QLineEdit;

// Bounds a line edit's text to what config.ini keeps of it: at most most
// characters, however they come in, and whole ones. QLineEdit cuts a long
// paste at its maximum length even inside a surrogate pair, and config.ini
// cannot hold the half left over: the validator takes that half out again.
class WholeCharacters : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    // The maximum length, and this validator unless the box has its own
    // (one of ASCII digits, which holds no pair).
    static void bound(QLineEdit *box, int most);

    State validate(QString &input, int &position) const override;
};

#endif // WHOLECHARACTERS_H
