/*
 * Resolves the paths of config.ini and database.db, each from a directory a setter stores; an
 * empty stored directory means the default.
 */
#include "files/programpaths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString configDirOverride;
QString databaseDirOverride;
} // namespace

QString configFilePath()
{
    return QDir(configDirOverride.isEmpty() ? QCoreApplication::applicationDirPath()
                                            : configDirOverride)
        .filePath(QStringLiteral("config.ini"));
}

void setConfigDirectory(const QString &directory)
{
    configDirOverride = directory;
}

QString databaseFilePath()
{
    // Left relative, so it is resolved against whatever the working directory is when the file is
    // opened.
    if (databaseDirOverride.isEmpty())
        return QStringLiteral("database.db"); // relative: the working directory
    return QDir(databaseDirOverride).filePath(QStringLiteral("database.db"));
}

void setDatabaseDirectory(const QString &directory)
{
    databaseDirOverride = directory;
}
