#ifndef GLOBALS_H
#define GLOBALS_H

#include <QLocale>
#include <QString>

class QTranslator;

// Program-wide texts, shown by the main window and set by the settings.
extern QString titleText;
extern QString logoPath;
extern QString userTypeText; // account type, in the current language
extern QString portStateText; // link state, in the current language
extern QString fontFamily;

extern QTranslator qtTranslator;
extern QTranslator appTranslator;
extern QTranslator widgetsTranslator;
extern QLocale clockLocale; // day names of the clock

#endif // GLOBALS_H
