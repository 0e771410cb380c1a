#ifndef TEMPCONFIG_H
#define TEMPCONFIG_H

#include "files/programpaths.h"
#include "frame/globals.h"

#include <QTemporaryDir>

// Points config.ini and database.db at a fresh temporary directory for the
// lifetime of the object, away from the program's own directory.
class TempConfig
{
public:
    TempConfig()
    {
        setConfigDirectory(m_dir.path());
        setDatabaseDirectory(m_dir.path());
    }
    ~TempConfig()
    {
        setConfigDirectory(QString());
        setDatabaseDirectory(QString());
    }
    QString path() const { return m_dir.path(); }
    QString iniPath() const { return configFilePath(); }

private:
    QTemporaryDir m_dir;
};

#endif // TEMPCONFIG_H
