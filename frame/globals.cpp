#include "frame/globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

QString titleText = QStringLiteral("Tiled-wall software");
QString logoPath = QStringLiteral(":/images/staticfile/images/logo.jpg");
QString userTypeText = QStringLiteral("User");
QString portStateText = QStringLiteral("Closed");
QString fontFamily = QStringLiteral("Microsoft YaHei");

QTranslator qtTranslator;
QTranslator appTranslator;
QTranslator widgetsTranslator;
QLocale clockLocale(QLocale::English, QLocale::AnyCountry);

namespace {
QString configDirOverride;
QString databaseDirOverride;
} // namespace

QString configDirectory()
{
    if (!configDirOverride.isEmpty())
        return configDirOverride;
    return QCoreApplication::applicationDirPath();
}

QString configFilePath()
{
    return QDir(configDirectory()).filePath(QStringLiteral("config.ini"));
}

void setConfigDirectory(const QString &directory)
{
    configDirOverride = directory;
}

QString databaseFilePath()
{
    if (databaseDirOverride.isEmpty())
        return QStringLiteral("database.db"); // relative: the working directory
    return QDir(databaseDirOverride).filePath(QStringLiteral("database.db"));
}

void setDatabaseDirectory(const QString &directory)
{
    databaseDirOverride = directory;
}
