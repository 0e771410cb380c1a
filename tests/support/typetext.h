#ifndef TYPETEXT_H
#define TYPETEXT_H

#include <QString>
#include <QWidget>
#include <QtTest>

// Types text into a widget key by key, as a keyboard or an input method
// would: characters beyond Latin-1 (full-width or Arabic-Indic digits, which
// QTest::keyClicks cannot map to a key) arrive as key events that carry only
// their text.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

#endif // TYPETEXT_H
