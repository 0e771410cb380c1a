/*
 * Maps the status bar's account and port words between English and Chinese through two fixed pairs
 * of words. translate rewrites the stored texts in place, and the other functions build a word in
 * the language asked for.
 */
#include "console/statuswords.h"

#include "frame/globals.h"

namespace {

struct Word
{
    const char *english;
    const char *chinese;
};

const Word userWords[] = { { "User", "用户" }, { "Administrator", "管理员" } };
const Word portWords[] = { { "Closed", "关闭" }, { "Opened", "开启" } };

// A text that matches neither word of the source language is left as it is.
void translateWord(QString &text, const Word (&words)[2], bool toChinese)
{
    for (const Word &word : words) {
        const QString from = QString::fromUtf8(toChinese ? word.english : word.chinese);
        if (text == from) {
            text = QString::fromUtf8(toChinese ? word.chinese : word.english);
            return;
        }
    }
}

QString inLanguage(const Word &word, bool chinese)
{
    return QString::fromUtf8(chinese ? word.chinese : word.english);
}

} // namespace

void StatusWords::translate(bool toChinese)
{
    translateWord(userTypeText, userWords, toChinese);
    translateWord(portStateText, portWords, toChinese);
}

QString StatusWords::user(bool chinese)
{
    return inLanguage(userWords[0], chinese);
}

QString StatusWords::accountType(const QString &type, bool chinese)
{
    if (chinese)
        return type;
    // Any type other than the Chinese user word reads as Administrator.
    return type == QString::fromUtf8(userWords[0].chinese) ? QStringLiteral("User")
                                                           : QStringLiteral("Administrator");
}

QString StatusWords::portState(bool open, bool chinese)
{
    return inLanguage(portWords[open ? 1 : 0], chinese);
}
