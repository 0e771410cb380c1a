// config.ini's text as QSettings writes it: characters beyond U+FFFF kept
// whole as UTF-8, keys QSettings writes in a form it cannot read back saved
// in one it can, files without either written byte for byte as QSettings
// alone writes them, and the disk asked for room only after a write that
// came out short.
#include "files/settingsfile.h"
#include "frame/globals.h"
#include "frame/windowframe.h"
#include "support/faultychild.h"
#include "support/filebytes.h"
#include "support/promptcloser.h"
#include "support/tempconfig.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// What every close of these cases writes.
const WindowFrame::Values AboutState { { "State", 2 } };

void setAboutState(QSettings &settings)
{
    settings.setValue("About/State", 2);
}

// What settings answers for each of names it has a value for. Asked for an
// empty name, QSettings warns and answers nothing.
QVariantMap answers(const QSettings &settings, const QStringList &names)
{
    QVariantMap answered;
    for (const QString &name : names) {
        if (settings.contains(name))
            answered.insert(name, name.isEmpty() ? QVariant() : settings.value(name));
    }
    return answered;
}

// What QSettings alone does with the file at path: reads it, sets what fill
// sets, and writes it. Returns what it held.
std::unique_ptr<QSettings> plainWrite(const QString &path,
                                      const std::function<void(QSettings &)> &fill)
{
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    settings->setIniCodec("UTF-8");
    fill(*settings);
    settings->sync();
    return settings;
}

// What a plain QSettings reads from the file at path.
std::unique_ptr<QSettings> plainRead(const QString &path)
{
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    settings->setIniCodec("UTF-8");
    return settings;
}

// Keys and values as a test compares them, one "key=value" line each: a
// number read back is text, a list its elements parted by '|'.
QByteArray asText(const QVariantMap &values)
{
    QByteArray text;
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        const QString shown
            = value->type() == QVariant::StringList || value->type() == QVariant::List
            ? value->toStringList().join('|')
            : value->toString();
        text += (value.key() + '=' + shown).toUtf8() + '\n';
    }
    return text;
}

// The bytes this process has handed to write() and its kin so far.
qint64 bytesWritten()
{
    const QByteArray io = fileBytes("/proc/self/io");
    const int at = io.indexOf("wchar: ");
    return at < 0 ? -1 : io.mid(at + 7, io.indexOf('\n', at) - at - 7).toLongLong();
}

QString unsavedText(const QString &path, const QString &cause)
{
    return QStringLiteral("The settings could not be saved to %1: %2. The file is as it was.")
        .arg(QDir::toNativeSeparators(path), cause);
}

} // namespace

class TestSettingsText : public QObject
{
    Q_OBJECT

private slots:
    void charactersBeyondTheBmp_data();
    void charactersBeyondTheBmp();
    void keysQSettingsNormalises_data();
    void keysQSettingsNormalises();
    void generalGroupsInTwoCases();
    void likeQSettingsAlone();
    void probeOnlyAfterAShortWrite_data();
    void probeOnlyAfterAShortWrite();
    void probeOnlyAfterAShortWriteChild();
};

void TestSettingsText::charactersBeyondTheBmp_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // empty: the close writes About/State
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("readKey");
    QTest::addColumn<QString>("readValue");
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
    const QString extensionB = QString::fromUtf8("\xF0\xA0\x80\x80"); // U+20000
    QTest::newRow("an emoji in the wall title")
        << QByteArray() << "MainSetting"
        << "Username" << QString("Lobby %1 wall").arg(grin)
        << QByteArray("[MainSetting]\nUsername=Lobby \xF0\x9F\x98\x80 wall\n")
        << "MainSetting/Username" << QString("Lobby %1 wall").arg(grin);
    QTest::newRow("U+20000 and a character of the plane in the wall title")
        << QByteArray() << "MainSetting"
        << "Username" << QString::fromUtf8("\xE4\xB8\xAD") + extensionB
        << QByteArray("[MainSetting]\nUsername=\xE4\xB8\xAD\xF0\xA0\x80\x80\n")
        << "MainSetting/Username" << QString::fromUtf8("\xE4\xB8\xAD") + extensionB;
    QTest::newRow("two emoji side by side in a caption")
        << QByteArray() << "FontSetting"
        << "Text" << grin + grin
        << QByteArray("[FontSetting]\nText=\xF0\x9F\x98\x80\xF0\x9F\x98\x80\n")
        << "FontSetting/Text" << grin + grin;
    QTest::newRow("U+20000 in another program's group")
        << QByteArray("[Other]\nName=\xF0\xA0\x80\x80 x\n") << "About"
        << "State" << QString()
        << QByteArray("[About]\nState=2\n\n[Other]\nName=\xF0\xA0\x80\x80 x\n") << "Other/Name"
        << extensionB + " x";
    QTest::newRow("an emoji in a list of another program's group")
        << QByteArray("[Other]\nList=\xF0\x9F\x98\x80, b\n") << "About"
        << "State" << QString()
        << QByteArray("[About]\nState=2\n\n[Other]\nList=\xF0\x9F\x98\x80, b\n") << "Other/List"
        << grin + ",b";
    // Written by a version that escaped every character beyond ASCII.
    QTest::newRow("an emoji as an earlier version's escapes in another program's group")
        << QByteArray("[Other]\nName=\\xd83d\\xde00\n") << "About"
        << "State" << QString()
        << QByteArray("[About]\nState=2\n\n[Other]\nName=\xF0\x9F\x98\x80\n") << "Other/Name"
        << grin;
    // UTF-8 cannot hold it: dropped, as QSettings alone drops it.
    QTest::newRow("half a character without its other half, in another program's group")
        << QByteArray("[Other]\nName=a\\xd800-b\n") << "About"
        << "State" << QString() << QByteArray("[About]\nState=2\n\n[Other]\nName=a-b\n")
        << "Other/Name"
        << "a-b";
}

// Qt 5's INI writer hands the codec each half of such a character on its
// own; the close writes the character whole as UTF-8, reads it back the
// same, and the next close saves again.
void TestSettingsText::charactersBeyondTheBmp()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    QFETCH(QString, readKey);
    QFETCH(QString, readValue);
    TempConfig config;
    if (!before.isEmpty())
        writeFile(config.iniPath(), before);
    PromptCloser closer;
    for (int close = 0; close < 2; ++close) {
        const bool saved = value.isEmpty() ? WindowFrame::saveGroup(group, AboutState)
                                           : WindowFrame::saveGroup(group, { { key, value } });
        QVERIFY(saved);
        QCOMPARE(fileBytes(config.iniPath()), after);
    }
    QCOMPARE(closer.texts, QStringList());
    const auto settings = SettingsFile::read(config.iniPath());
    QVERIFY(settings);
    const QVariant read = settings->value(readKey);
    QCOMPARE(read.type() == QVariant::StringList ? read.toStringList().join(',') : read.toString(),
             readValue);
}

void TestSettingsText::keysQSettingsNormalises_data()
{
    QTest::addColumn<QByteArray>("before");
    // QSettings writes the key's last '/' as '\\', which escapes the '=':
    // read again, the line has no '=' and the key is gone.
    QTest::newRow("/=1") << QByteArray("[Other]\n/=1\n");
    QTest::newRow("a/=1") << QByteArray("[Other]\na/=1\n");
    QTest::newRow("%2F=1") << QByteArray("[Other]\n%2F=1\n");
    QTest::newRow("a///=1 beside b=2") << QByteArray("[Other]\na///=1\nb=2\n");
    // QSettings writes the header of any group "general" as [%General].
    QTest::newRow("[%general]") << QByteArray("[%general]\nx=1\n");
    QTest::newRow("[%GENERAL]") << QByteArray("[%GENERAL]\nx=1\n");
    QTest::newRow("[%General]") << QByteArray("[%General]\nx=1\n");
    // Under a header with no name the key is held again, as "/\"q\"":
    // QSettings answers the first value for both and writes the second.
    QTest::newRow("a key again under a header with no name")
        << QByteArray("%22q%22=1\n[]\n%22q%22=2\n");
    QTest::newRow("a//=1") << QByteArray("[Other]\na//=1\n");
}

// Two groups "general" that differ in case alone: QSettings writes both as
// [%General], and they read back as one. The file is saved as QSettings
// alone saved it, the groups merged, at every close.
void TestSettingsText::generalGroupsInTwoCases()
{
    TempConfig config;
    writeFile(config.iniPath(), "[%General]\nx=1\n\n[%general]\ny=2\n");
    PromptCloser closer;
    QVERIFY(WindowFrame::saveGroup("About", AboutState));
    QCOMPARE(fileBytes(config.iniPath()),
             QByteArray("[About]\nState=2\n\n[%General]\nx=1\n\n[%General]\ny=2\n"));
    QVERIFY(WindowFrame::saveGroup("About", AboutState));
    QCOMPARE(fileBytes(config.iniPath()), QByteArray("[About]\nState=2\n\n[%General]\nx=1\ny=2\n"));
    QCOMPARE(closer.texts, QStringList());
}

// Such a key does not stop a close: the file is saved, each close again,
// as QSettings alone saves it.
void TestSettingsText::keysQSettingsNormalises()
{
    QFETCH(QByteArray, before);
    TempConfig config;
    QTemporaryDir plainDir;
    writeFile(config.iniPath(), before);
    PromptCloser closer;
    for (int close = 0; close < 2; ++close) {
        // At a name no QSettings of this process has read.
        const QString plain = plainDir.filePath(QString("plain%1.ini").arg(close));
        writeFile(plain, fileBytes(config.iniPath()));
        QVERIFY(WindowFrame::saveGroup("About", AboutState));
        plainWrite(plain, setAboutState);
        QCOMPARE(fileBytes(config.iniPath()), fileBytes(plain));
    }
    QCOMPARE(closer.texts, QStringList());
    const auto settings = SettingsFile::read(config.iniPath());
    QVERIFY(settings);
    QCOMPARE(settings->value("About/State").toInt(), 2);
}

// Files of every kind QSettings reads, saved by QSettings alone and by the
// console: byte for byte the same where they hold no character beyond
// U+FFFF; each of those saved as well, every key and value read back as
// QSettings held it, where it holds no key QSettings writes unreadably.
void TestSettingsText::likeQSettingsAlone()
{
    const QList<QByteArray> headers { "[Other]",           "[MainSetting]",
                                      "[Other%20Program]", "[General]",
                                      "[general]",         "[a%2Fb]",
                                      "[%U4E2D]",          "" };
    const QList<QByteArray> keys { "Key", "key", "A/B", "Deep/er/Key", "%U4E2D", "x%20y", "@K" };
    const QList<QByteArray> odd { "/", "a/", "%2F", "a///" }; // read back unwritten
    const QList<QByteArray> values {
        "1",          "text", "a, b",  "\"q;x\"", "\xE4\xB8\xAD\xE6\x96\x87", "\\x4e2d", " padded ",
        "@Invalid()", "\\\\", "a\\tb", "\"\"",
    };
    const QList<QByteArray> beyond { "\xF0\x9F\x98\x80", "\\xd83d\\xde00", "\xF0\xA0\x80\x80x" };
    QRandomGenerator random(50);
    const auto pick = [&random](const QList<QByteArray> &from) {
        return from.at(int(random.bounded(quint32(from.size()))));
    };
    QTemporaryDir plainDir;
    TempConfig config;
    int identical = 0;
    for (int file = 0; file < 200; ++file) {
        QByteArray bytes;
        bool special = false; // a character beyond U+FFFF
        bool unreadable = false; // a key QSettings writes unreadably
        for (int line = 0; line < 8; ++line) {
            const quint32 kind = random.bounded(10u);
            if (kind == 0) {
                bytes += pick(headers) + '\n';
            } else if (kind == 1 && random.bounded(8u) == 0) {
                bytes += "[%general]\n"; // written [%General], read back as General
                unreadable = true;
            } else if (kind == 1) {
                bytes += pick(odd) + '=' + pick(values) + '\n';
                unreadable = true;
            } else if (kind == 2) {
                bytes += pick(keys) + '=' + pick(beyond) + '\n';
                special = true;
            } else {
                bytes += pick(keys) + '=' + pick(values) + '\n';
            }
        }
        const QString plain = plainDir.filePath(QString("plain%1.ini").arg(file));
        writeFile(plain, bytes);
        writeFile(config.iniPath(), bytes);
        const auto held = plainWrite(plain, setAboutState);
        const QByteArray why = "file " + QByteArray::number(file) + ":\n" + bytes;
        QVERIFY2(SettingsFile::write(config.iniPath(), setAboutState), why.constData());
        if (!special) {
            QVERIFY2(fileBytes(config.iniPath()) == fileBytes(plain), why.constData());
            ++identical;
        }
        if (unreadable)
            continue;
        // Each file's bytes read at a name of their own, which no QSettings
        // of this process has read before.
        const auto readCopy = [&plainDir, file](const QString &name, const QString &path) {
            const QString copy = plainDir.filePath(QString("%1%2.ini").arg(name).arg(file));
            writeFile(copy, fileBytes(path));
            return plainRead(copy);
        };
        const auto read = readCopy("read", config.iniPath());
        const auto plainBack = readCopy("plainread", plain);
        // Every key read back, and every key held, answers what QSettings
        // held. One it holds under another name than it is asked by answers
        // nothing there: read back, it answers as the file of QSettings
        // alone answers it, and is counted.
        QStringList names = held->allKeys() + read->allKeys();
        names.removeDuplicates();
        QVariantMap expected = answers(*plainBack, names);
        const QVariantMap heldAnswers = answers(*held, names);
        for (auto answer = heldAnswers.cbegin(); answer != heldAnswers.cend(); ++answer)
            expected.insert(answer.key(), answer.value());
        const QByteArray readText = asText(answers(*read, names));
        const QByteArray heldText = asText(expected);
        QVERIFY2(readText == heldText && read->allKeys().size() == held->allKeys().size(),
                 (why + "read back:\n" + read->allKeys().join('\n').toUtf8() + '\n' + readText
                  + "held:\n" + held->allKeys().join('\n').toUtf8() + '\n' + heldText)
                     .constData());
    }
    QVERIFY(identical > 20);
}

void TestSettingsText::probeOnlyAfterAShortWrite_data()
{
    QTest::addColumn<QString>("to"); // what the disk gives back for "State=2\n"
    QTest::addColumn<int>("windows");
    QTest::newRow("read back with another value") << "State=3\n" << 1;
    QTest::newRow("read back with another value, nine windows") << "State=3\n" << 9;
    // The disk takes the mebibyte asked for: the cut is not for want of
    // room.
    QTest::newRow("read back cut short, nine windows") << "State=" << 9;
}

// A disk that gives back other bytes than it was given: the close is
// refused and told so. The disk is asked for room (1 MiB of zeros, synced)
// only when what was read back came out short, and once in a close.
void TestSettingsText::probeOnlyAfterAShortWrite()
{
    QFETCH(QString, to);
    QFETCH(int, windows);
    TempConfig config;
    const FaultyChild child(
        "probeOnlyAfterAShortWriteChild",
        { { "CONFIG_DIR", config.path() },
          { "WINDOWS", QString::number(windows) },
          { "MOST_WRITTEN", QString::number(to.endsWith('\n') ? 64 * 1024 : 1088 * 1024) },
          { "VEXILO_FAULT_CHANGE_PATH", config.iniPath() + "." },
          { "VEXILO_FAULT_CHANGE_FROM", "State=2\n" },
          { "VEXILO_FAULT_CHANGE_TO", to } });
    QVERIFY2(child.passed, child.output.constData());
    QVERIFY(!QFileInfo::exists(config.iniPath()));
}

void TestSettingsText::probeOnlyAfterAShortWriteChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by probeOnlyAfterAShortWrite");
    setConfigDirectory(qEnvironmentVariable("CONFIG_DIR"));
    const int windows = qEnvironmentVariableIntValue("WINDOWS");
    PromptCloser closer;
    const qint64 before = bytesWritten();
    {
        WindowFrame::UnsavedOnce once;
        for (int window = 1; window <= windows; ++window)
            QVERIFY(!WindowFrame::saveGroup(QString("Window%1").arg(window), AboutState));
    }
    const qint64 written = bytesWritten() - before;
    QVERIFY2(written <= qEnvironmentVariableIntValue("MOST_WRITTEN"),
             QByteArray::number(written).constData());
    QCOMPARE(
        closer.texts,
        QStringList { unsavedText(configFilePath(), "what was written did not read back whole") });
}

QTEST_MAIN(TestSettingsText)
#include "tst_settingstext.moc"
