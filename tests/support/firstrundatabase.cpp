#include "firstrundatabase.h"

#include "accounts/userdatabase.h"
#include "files/programpaths.h"
#include "frame/globals.h"
#include "tempconfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace FirstRunDatabase {

namespace {

// The one database made, in a directory removed when the program ends;
// empty when it could not be made.
QString madeFile()
{
    static QTemporaryDir made;
    static const bool ready = [] {
        // A first start of its own: nothing there but what UserDatabase
        // creates.
        setConfigDirectory(made.path());
        setDatabaseDirectory(made.path());
        return made.isValid() && UserDatabase().createTables() && QFile::exists(databaseFilePath());
    }();
    return ready ? QDir(made.path()).filePath(QStringLiteral("database.db")) : QString();
}

} // namespace

bool copyInto(const TempConfig &config)
{
    const QString made = madeFile();
    // Back to the test's own directory, where TempConfig pointed both.
    setConfigDirectory(config.path());
    setDatabaseDirectory(config.path());
    // QFile::copy gives the copy the owner-only mode of the made file.
    return !made.isEmpty() && QFile::copy(made, databaseFilePath());
}

QByteArray bytes()
{
    // Making it points both directories at its own: back to none, as
    // before a test's TempConfig.
    const QString made = madeFile();
    setConfigDirectory(QString());
    setDatabaseDirectory(QString());
    QFile file(made);
    return !made.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace FirstRunDatabase
