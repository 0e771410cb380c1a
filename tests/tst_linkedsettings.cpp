// A config.ini that is a symbolic link: the write goes where the kernel
// reaches through it, and every group of the file it leads to is kept.
#include "files/settingsfile.h"
#include "support/filebytes.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Another program's group of the file linked to.
const int OtherKeys = 600;
// What the console writes.
const int Writes = 10;

QByteArray sharedFile()
{
    QByteArray bytes = "[OtherProgram]\n";
    for (int key = 0; key < OtherKeys; ++key)
        bytes
            += "Key" + QByteArray::number(key) + "=value of key " + QByteArray::number(key) + "\n";
    return bytes;
}

// The groups of the file that are not whole: another program's, and the
// Console<n> group of each console with its last write.
QStringList missing(const QString &path, int consoles)
{
    QSettings read(path, QSettings::IniFormat);
    QStringList gone;
    for (int key = 0; key < OtherKeys; ++key) {
        if (read.value(QString("OtherProgram/Key%1").arg(key)).toString()
            != QString("value of key %1").arg(key)) {
            gone << "OtherProgram";
            break;
        }
    }
    for (int console = 1; console <= consoles; ++console) {
        if (read.value(QString("Console%1/Write").arg(console)).toInt() != Writes)
            gone << QString("Console%1").arg(console);
    }
    return gone;
}

} // namespace

class TestLinkedSettings : public QObject
{
    Q_OBJECT

private slots:
    void fileALinkLeadsTo_data();
    void fileALinkLeadsTo();
    void chainOfLinksToNothing();
};

void TestLinkedSettings::fileALinkLeadsTo_data()
{
    // Each link as "name>target", made in order; names are in the case's
    // folder, and a target starting with '/' is taken from there too.
    QTest::addColumn<QStringList>("links");
    // The file the kernel reaches through config.ini, and one a reading of
    // the links by their letters would reach instead.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("otherFile");
    QTest::newRow("a relative link in the same folder")
        << QStringList({ "folder/config.ini>settings.ini" }) << "folder/settings.ini" << QString();
    QTest::newRow("a chain of relative links") << QStringList(
        { "hop/config.ini>../shared/settings.ini", "folder/config.ini>../hop/config.ini" })
                                               << "shared/settings.ini" << QString();
    QTest::newRow("a relative link up, in a folder reached through a link")
        << QStringList({ "real/app/config.ini>../shared/settings.ini", "alias>real/app",
                         "folder/config.ini>/alias/config.ini" })
        << "real/shared/settings.ini"
        << "shared/settings.ini";
}

// A write through links reaches the file the kernel reaches: a target's
// ".." is taken from the folder the link is in, also where that folder is
// reached through a link, and not by the letters of its name.
void TestLinkedSettings::fileALinkLeadsTo()
{
    QFETCH(QStringList, links);
    QFETCH(QString, file);
    QFETCH(QString, otherFile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *folder : { "folder", "hop", "shared", "real/app", "real/shared" })
        QVERIFY(QDir().mkpath(dir.filePath(folder)));
    for (const QString &link : links) {
        const QStringList names = link.split('>');
        const QString target = names.at(1).startsWith('/') ? dir.path() + names.at(1) : names.at(1);
        QVERIFY(QFile::link(target, dir.filePath(names.at(0))));
    }
    const QByteArray otherBytes("[Unrelated]\nKey=1\n");
    writeFile(dir.filePath(file), sharedFile());
    if (!otherFile.isEmpty())
        writeFile(dir.filePath(otherFile), otherBytes);
    const QString path = dir.filePath("folder/config.ini");
    QVERIFY2(SettingsFile::write(
                 path, [](QSettings &settings) { settings.setValue("Console1/Write", Writes); }),
             qPrintable(SettingsFile::failure(path)));
    QCOMPARE(missing(dir.filePath(file), 1), QStringList());
    if (!otherFile.isEmpty())
        QCOMPARE(fileBytes(dir.filePath(otherFile)), otherBytes);
}

// A chain of links whose last target is not there yet: the write creates
// that file, and every link stays a link.
void TestLinkedSettings::chainOfLinksToNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *folder : { "folder", "hop", "shared" })
        QVERIFY(QDir().mkpath(dir.filePath(folder)));
    QVERIFY(QFile::link("../shared/settings.ini", dir.filePath("hop/config.ini")));
    QVERIFY(QFile::link("../hop/config.ini", dir.filePath("folder/config.ini")));
    const QString path = dir.filePath("folder/config.ini");
    QVERIFY2(SettingsFile::write(
                 path, [](QSettings &settings) { settings.setValue("Console1/Write", Writes); }),
             qPrintable(SettingsFile::failure(path)));
    QVERIFY(QFileInfo(path).isSymLink());
    QVERIFY(QFileInfo(dir.filePath("hop/config.ini")).isSymLink());
    QCOMPARE(fileBytes(dir.filePath("shared/settings.ini")),
             QByteArray("[Console1]\nWrite=") + QByteArray::number(Writes) + "\n");
}

QTEST_MAIN(TestLinkedSettings)
#include "tst_linkedsettings.moc"
