#ifndef PROGRAMPATHS_H
#define PROGRAMPATHS_H

#include <QString>

// Where config.ini lives: the program's directory, unless a test points it
// at a directory of its own.
QString configFilePath();
void setConfigDirectory(const QString &directory);

// Where database.db lives: the working directory, unless a test says so.
QString databaseFilePath();
void setDatabaseDirectory(const QString &directory);

#endif // PROGRAMPATHS_H
