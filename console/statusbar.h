#ifndef STATUSBAR_H
#define STATUSBAR_H

#include <QString>

class QDateTime;
class QLabel;
class QWidget;

// The main window's status bar: the clock's text and the bar's fixed sizes.
class StatusBar
{
public:
    static QString clockText(const QDateTime &time);
    // The bar takes the full height its form allows, and the clock the
    // width of the longest time it can show in the current language and
    // skin, both fixed.
    static void fit(QWidget *bar, QLabel *clock);
};

#endif // STATUSBAR_H
