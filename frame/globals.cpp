#include "frame/globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTranslator>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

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

bool createOwnerOnlyFile(const QString &path)
{
    if (QFileInfo::exists(path))
        return true;
#ifdef Q_OS_UNIX
    // Created with its mode at once: no moment in which others may open it.
    // A dangling link is followed, as SQLite and QSettings would
    // follow it: its target is created the same way (O_EXCL would refuse
    // the link itself).
    const bool link = QFileInfo(path).isSymLink();
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | (link ? 0 : O_EXCL) | O_CLOEXEC, 0600);
    if (fd < 0)
        return QFileInfo::exists(path);
    ::close(fd);
    return true;
#else
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QFileInfo::exists(path);
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
}
