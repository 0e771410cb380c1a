// config.ini written by a user who may or may not write it: a file this
// user may not write (read-only, another user's) is left as it is and the
// write says why; one the user may write keeps its group, and its owner
// where the process may set it. Tests run as root, whom file modes do not
// stop: the writer is a child that drops to another user.
#include "console/resources.h"
#include "files/settingsfile.h"
#include "support/faultychild.h"
#include "support/filebytes.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The user and group the child drops to, and a group it is also in.
const uid_t Nobody = 65534;
const gid_t NobodyGroup = 65534;
const gid_t SharedGroup = 4242;

const QByteArray OperatorsFile("[MainSetting]\nColumn=7\nRow=5\n");

QString readOnlyText(const QString &path)
{
    return QStringLiteral("The settings could not be saved to %1: the file is read-only. The "
                          "file is as it was.")
        .arg(QDir::toNativeSeparators(path));
}

QString othersText(const QString &path)
{
    return QStringLiteral("The settings could not be saved to %1: the file is another user's, "
                          "and this user may not write it. The file is as it was.")
        .arg(QDir::toNativeSeparators(path));
}

QString readOnlyChinese(const QString &path)
{
    return QString::fromUtf8("设置无法保存到 %1：该文件为只读。文件保持原样。")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

class TestSettingsAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writtenBy_data();
    void writtenBy();
    void writeChild();
};

void TestSettingsAccess::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to give the file its owner and to drop to another user");
}

void TestSettingsAccess::writtenBy_data()
{
    QTest::addColumn<uint>("writer"); // the user the child writes as
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("group");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<bool>("written");
    QTest::addColumn<uint>("ownerAfter");
    QTest::addColumn<uint>("groupAfter");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<uint>("folderMode");

    QTest::newRow("own file made read-only (0444)")
        << uint(Nobody) << uint(Nobody) << uint(NobodyGroup) << 0444u << false << uint(Nobody)
        << uint(NobodyGroup) << false << 0777u;
    QTest::newRow("own file made read-only (0444), in Chinese")
        << uint(Nobody) << uint(Nobody) << uint(NobodyGroup) << 0444u << false << uint(Nobody)
        << uint(NobodyGroup) << true << 0777u;
    QTest::newRow("root's 0644 file")
        << uint(Nobody) << 0u << 0u << 0644u << false << 0u << 0u << false << 0777u;
    QTest::newRow("root's 0660 file of a shared group: the group kept")
        << uint(Nobody) << 0u << uint(SharedGroup) << 0660u << true << uint(Nobody)
        << uint(SharedGroup) << false << 0777u;
    QTest::newRow("own 0640 file of a shared group: the group kept")
        << uint(Nobody) << uint(Nobody) << uint(SharedGroup) << 0640u << true << uint(Nobody)
        << uint(SharedGroup) << false << 0777u;
    QTest::newRow("another user's 0660 file written by root: owner and group kept")
        << 0u << uint(Nobody) << uint(SharedGroup) << 0660u << true << uint(Nobody)
        << uint(SharedGroup) << false << 0777u;
    QTest::newRow("root's 0664 file of a group this user is not in")
        << uint(Nobody) << 0u << 4343u << 0664u << false << 0u << 4343u << false << 0777u;
    // A new file in a setgid folder takes the folder's group (root's here).
    QTest::newRow("own 0640 file in a setgid folder: its own group kept")
        << uint(Nobody) << uint(Nobody) << uint(NobodyGroup) << 0640u << true << uint(Nobody)
        << uint(NobodyGroup) << false << 02777u;
    // Only a file's owner, the folder's and root may replace a file in a
    // sticky folder (/tmp), whoever may write the file.
    QTest::newRow("root's 0666 file in a sticky folder")
        << uint(Nobody) << 0u << 0u << 0666u << false << 0u << 0u << false << 01777u;
    QTest::newRow("own file in a sticky folder")
        << uint(Nobody) << uint(Nobody) << uint(NobodyGroup) << 0644u << true << uint(Nobody)
        << uint(NobodyGroup) << false << 01777u;
}

void TestSettingsAccess::writtenBy()
{
    QFETCH(uint, writer);
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(uint, mode);
    QFETCH(bool, written);
    QFETCH(uint, ownerAfter);
    QFETCH(uint, groupAfter);
    QFETCH(bool, chinese);
    QFETCH(uint, folderMode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder is the writer's to write: a rename() needs no more.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), folderMode) == 0);
    const QString path = dir.filePath("config.ini");
    writeFile(path, OperatorsFile);
    const QByteArray name = QFile::encodeName(path);
    QVERIFY(::chown(name.constData(), owner, group) == 0);
    QVERIFY(::chmod(name.constData(), mode) == 0);

    const FaultyChild child("writeChild",
                            { { "ACCESS_CONFIG", path },
                              { "ACCESS_WRITER", QString::number(writer) },
                              { "ACCESS_CHINESE", chinese ? "1" : "0" },
                              { "ACCESS_TOLD",
                                written          ? QString()
                                    : owner == 0 ? othersText(path)
                                    : chinese    ? readOnlyChinese(path)
                                                 : readOnlyText(path) } });
    QVERIFY2(child.passed, child.output.constData());

    struct stat info;
    QVERIFY(::lstat(name.constData(), &info) == 0);
    QCOMPARE(uint(info.st_mode & 07777), mode);
    QCOMPARE(uint(info.st_uid), ownerAfter);
    QCOMPARE(uint(info.st_gid), groupAfter);
    if (written)
        QCOMPARE(fileBytes(path), "[About]\nState=2\n\n" + OperatorsFile);
    else
        QCOMPARE(fileBytes(path), OperatorsFile);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({ "config.ini" }));
}

// The writer: drops to the user asked for, in the shared group as well,
// and writes one group; the failure is the one expected.
void TestSettingsAccess::writeChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by writtenBy");
    const QString path = qEnvironmentVariable("ACCESS_CONFIG");
    const uid_t writer = qEnvironmentVariable("ACCESS_WRITER").toUInt();
    initResources();
    QTranslator translator;
    if (qEnvironmentVariable("ACCESS_CHINESE") == "1") {
        QVERIFY(translator.load(":/translate/staticfile/qm/Translate_CN.qm"));
        QCoreApplication::installTranslator(&translator);
    }
    if (writer != 0) {
        const gid_t groups[] = { NobodyGroup, SharedGroup };
        QVERIFY(::setgroups(2, groups) == 0);
        QVERIFY(::setgid(NobodyGroup) == 0);
        QVERIFY(::setuid(writer) == 0);
        QCOMPARE(::geteuid(), writer);
    }
    const bool written = SettingsFile::write(
        path, [](QSettings &settings) { settings.setValue("About/State", 2); });
    const QString told = qEnvironmentVariable("ACCESS_TOLD");
    QCOMPARE(written, told.isEmpty());
    QCOMPARE(SettingsFile::failure(path), told);
}

QTEST_MAIN(TestSettingsAccess)
#include "tst_settingsaccess.moc"
