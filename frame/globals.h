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

// Where config.ini lives: the program's directory, unless a test points it
// at a directory of its own.
QString configDirectory();
QString configFilePath();
void setConfigDirectory(const QString &directory);

// Where database.db lives: the working directory, unless a test says so.
QString databaseFilePath();
void setDatabaseDirectory(const QString &directory);

#endif // GLOBALS_H
