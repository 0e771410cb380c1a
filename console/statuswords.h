#ifndef STATUSWORDS_H
#define STATUSWORDS_H

#include <QString>

// The status bar's account and link words, which the console keeps in the
// interface language itself (userTypeText, portStateText).
class StatusWords
{
public:
    // Turns both words into the other language.
    static void translate(bool toChinese);
    static QString user(bool chinese);
    // The login window's account type (Chinese) in the interface language.
    static QString accountType(const QString &type, bool chinese);
    static QString portState(bool open, bool chinese);
};

#endif // STATUSWORDS_H
