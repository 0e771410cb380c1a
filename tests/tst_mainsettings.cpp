// The main window's settings group on its own: a missing group, values
// outside what the form holds, and a stored record read back unchanged.
#include "console/mainsettings.h"
#include "support/filesizelimit.h"
#include "support/tempconfig.h"

#include <QFile>
#include <QRegExpValidator>
#include <QtTest>

#include <optional>

namespace {

// Builds the limits a read judges stored values against: five signal types (valid indexes 0 to 4),
// fans 0 to 99, both second counts 1 to 60, and range text checked by the validator passed in.
// Each caller keeps its validator on the stack for as long as the read that uses these limits
// runs.
MainSettings::Limits formLimits(const QValidator *validator)
{
    MainSettings::Limits limits;
    limits.signalTypes = 5;
    limits.fan1 = { 0, 99 };
    limits.fan2 = { 0, 99 };
    limits.matrixSec = { 1, 60 };
    limits.sceneSec = { 1, 60 };
    limits.rangeText = validator;
    return limits;
}

// The form state a read falls back to. Every value sits inside formLimits (fans 30 and 40 within 0
// to 99, seconds 5 and 6 within 1 to 60, range texts of three digits), so a kept fallback can be
// told apart from a value read from the file.
MainSettings::Values formValues()
{
    MainSettings::Values values;
    values.fan1 = 30;
    values.fan2 = 40;
    values.matrixSec = 5;
    values.sceneSec = 6;
    values.delayOn = true;
    values.matrixSelect = false;
    values.matrixBeginIn = QStringLiteral("001");
    values.matrixEndIn = QStringLiteral("002");
    values.matrixBeginOut = QStringLiteral("003");
    values.matrixEndOut = QStringLiteral("004");
    return values;
}

// Writes the bytes as given, with no QSettings involved, so tests can plant malformed or
// out-of-range content. A failed QVERIFY here leaves only this helper, but QtTest still records
// the failure.
void writeIni(const QByteArray &text)
{
    QFile file(configFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Gives an empty array when the file cannot be opened, so a missing file makes a later comparison
// fail rather than the helper.
QByteArray iniBytes()
{
    QFile file(configFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every slot builds its own TempConfig, so no test sees a file another one wrote.
class TestMainSettings : public QObject
{
    Q_OBJECT

private slots:
    void missingGroupGivesNothing_data();
    void missingGroupGivesNothing();
    void outOfRangeKeepsFallbacks();
    void writtenRecordReadsBack();
    void writtenGroupKeepsItsKeys();
    void missingInputNamesKeepTheForms_data();
    void missingInputNamesKeepTheForms();
    void malformedLineWrite_data();
    void malformedLineWrite();
};

// Two ways for the MainSetting group to be absent: no file at all, or a file that holds only
// another group.
void TestMainSettings::missingGroupGivesNothing_data()
{
    QTest::addColumn<bool>("createFile");
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("no file") << false << QByteArray();
    QTest::newRow("other group only") << true << QByteArray("[PortSetting]\nRow=3\n");
}

// Whatever the fallbacks hold, a read with no MainSetting group gives an empty optional rather
// than the form's values.
void TestMainSettings::missingGroupGivesNothing()
{
    QFETCH(bool, createFile);
    QFETCH(QByteArray, ini);
    TempConfig config;
    if (createFile)
        writeIni(ini);
    QRegExpValidator validator(QRegExp(QStringLiteral("^[0-9]{3}$")));
    QVERIFY(!MainSettings::read(formValues(), formLimits(&validator)));
}

// Each stored value is outside what the form holds. Worked cases: SignalIndex=9 is past the five
// signal types (0 to 4), so it reads as 0. Fan1=500 is above 99, so the form's 30 is kept.
// MatrixEndIn=12a fails the three-digit validator, so "002" is kept.
void TestMainSettings::outOfRangeKeepsFallbacks()
{
    TempConfig config;
    writeIni("[MainSetting]\nRow=0\nColumn=1000\nSkin=7\nSignalIndex=9\nSceneIndex=16\n"
             "DelayOn=5\nMatrixSelect=-1\nFan1=500\nFan2=-3\nMatrixSec=0\nSceneSec=61\n"
             "MatrixBeginIn=3000000\nMatrixEndIn=12a\nMatrixInputIndex=40\n"
             "SceneList\\size=40\nSceneList\\1\\Scene=Opening\n");
    QRegExpValidator validator(QRegExp(QStringLiteral("^[0-9]{3}$")));
    const MainSettings::Values current = formValues();
    const auto read = MainSettings::read(current, formLimits(&validator));
    QVERIFY(read);
    // Rows and columns do not take the form's values: Row=0 comes back as 1 and Column=1000 as 15.
    QCOMPARE(read->rows, 1);
    QCOMPARE(read->columns, 15);
    // Skin=7 reads as -1, and SceneIndex=16, one past the sixteen scenes, reads as 0.
    QCOMPARE(read->skin, -1);
    QCOMPARE(read->signalIndex, 0);
    QCOMPARE(read->sceneIndex, 0);
    // DelayOn=5 and MatrixSelect=-1 are neither 0 nor 1, so the form's booleans stay.
    QCOMPARE(read->delayOn, current.delayOn);
    QCOMPARE(read->matrixSelect, current.matrixSelect);
    QCOMPARE(read->fan1, current.fan1);
    QCOMPARE(read->fan2, current.fan2);
    QCOMPARE(read->matrixSec, current.matrixSec);
    QCOMPARE(read->sceneSec, current.sceneSec);
    QCOMPARE(read->matrixBeginIn, current.matrixBeginIn);
    QCOMPARE(read->matrixEndIn, current.matrixEndIn);
    // MatrixInputIndex=40 is dropped because there are no stored names for it to index.
    QCOMPARE(read->matrixInputIndex, -1); // no general names stored
    // SceneList claims 40 entries but only entry 1 exists. The list is cut to 16, entry 1 is kept
    // as stored, and the last entry comes back as "1".
    QCOMPARE(read->scenes.size(), 16);
    QCOMPARE(read->scenes.first(), QStringLiteral("Opening"));
    QCOMPARE(read->scenes.last(), QStringLiteral("1"));
}

// A full record written and then read back must come out unchanged, with sixteen scenes and all
// five name lists filled.
void TestMainSettings::writtenRecordReadsBack()
{
    TempConfig config;
    MainSettings::Values values = formValues();
    values.chinese = true;
    values.skin = 1;
    values.rows = 3;
    values.columns = 4;
    values.username = QStringLiteral("Hall");
    values.signalIndex = 0;
    values.matrixInputIndex = 1;
    values.sceneIndex = 2;
    values.sceneBegin = 3;
    values.sceneEnd = 4;
    const QStringList names { QStringLiteral("a"), QStringLiteral("b") };
    // The chained assignments give all five input-name lists the same two names.
    values.inputNames.general = values.inputNames.video = values.inputNames.dvi = names;
    values.inputNames.vga = values.inputNames.hdmi = names;
    for (int i = 0; i < 16; ++i)
        values.scenes.append(QStringLiteral("s%1").arg(i));
    QVERIFY(MainSettings::write(values));

    QRegExpValidator validator(QRegExp(QStringLiteral("^[0-9]{3}$")));
    // Default Values as the fallback, so nothing compared below can pass by falling back to
    // formValues.
    const auto read = MainSettings::read(MainSettings::Values(), formLimits(&validator));
    QVERIFY(read);
    QCOMPARE(read->chinese, true);
    QCOMPARE(read->skin, 1);
    QCOMPARE(read->rows, 3);
    QCOMPARE(read->columns, 4);
    QCOMPARE(read->username, values.username);
    QCOMPARE(read->matrixInputIndex, 1);
    QCOMPARE(read->sceneIndex, 2);
    QCOMPARE(read->sceneBegin, 3);
    QCOMPARE(read->sceneEnd, 4);
    QCOMPARE(read->delayOn, true);
    QCOMPARE(read->fan1, values.fan1);
    QCOMPARE(read->matrixSec, values.matrixSec);
    QCOMPARE(read->matrixEndOut, values.matrixEndOut);
    QCOMPARE(read->inputNames.general, names);
    QCOMPARE(read->inputNames.hdmi, names);
    QCOMPARE(read->scenes, values.scenes);
}

// The key names are what earlier versions' files hold: a name changed on
// both sides would still read back, so the group is compared as written.
void TestMainSettings::writtenGroupKeepsItsKeys()
{
    // Every field differs from a default, so each key must show up in the bytes compared below.
    TempConfig config;
    MainSettings::Values values = formValues();
    values.skin = 1;
    values.rows = 3;
    values.columns = 4;
    values.username = QStringLiteral("Hall");
    values.userimage = QStringLiteral("logo.png");
    values.signalIndex = 2;
    values.matrixInputIndex = 1;
    // SceneIndex 7 with only two scenes is still written as given: the write does no range check.
    values.sceneIndex = 7;
    values.sceneBegin = 3;
    values.sceneEnd = 4;
    values.inputNames.general = QStringList { QStringLiteral("g") };
    values.inputNames.video = QStringList { QStringLiteral("v") };
    values.inputNames.dvi = QStringList { QStringLiteral("d") };
    values.inputNames.vga = QStringList { QStringLiteral("a") };
    values.inputNames.hdmi = QStringList { QStringLiteral("h") };
    values.scenes = QStringList { QStringLiteral("s1"), QStringLiteral("s2") };
    QVERIFY(MainSettings::write(values));
    // The keys come in the order QSettings writes them. Each array is stored as 1-based entries
    // followed by its size key, Language=0 comes from chinese left false, and booleans are stored
    // as 0 or 1.
    QCOMPARE(iniBytes(),
             QByteArray("[MainSetting]\n"
                        "Column=4\n"
                        "DelayOn=1\n"
                        "DviMatrixIn\\1\\In=d\n"
                        "DviMatrixIn\\size=1\n"
                        "Fan1=30\n"
                        "Fan2=40\n"
                        "GeneralMatrixIn\\1\\In=g\n"
                        "GeneralMatrixIn\\size=1\n"
                        "HdmiMatrixIn\\1\\In=h\n"
                        "HdmiMatrixIn\\size=1\n"
                        "Language=0\n"
                        "MatrixBeginIn=001\n"
                        "MatrixBeginOut=003\n"
                        "MatrixEndIn=002\n"
                        "MatrixEndOut=004\n"
                        "MatrixInputIndex=1\n"
                        "MatrixSec=5\n"
                        "MatrixSelect=0\n"
                        "Row=3\n"
                        "SceneBegin=3\n"
                        "SceneEnd=4\n"
                        "SceneIndex=7\n"
                        "SceneList\\1\\Scene=s1\n"
                        "SceneList\\2\\Scene=s2\n"
                        "SceneList\\size=2\n"
                        "SceneSec=6\n"
                        "SignalIndex=2\n"
                        "Skin=1\n"
                        "Userimage=logo.png\n"
                        "Username=Hall\n"
                        "VgaMatrixIn\\1\\In=a\n"
                        "VgaMatrixIn\\size=1\n"
                        "VideoMatrixIn\\1\\In=v\n"
                        "VideoMatrixIn\\size=1\n"));
}

// Each row gives the stored text, the VGA names expected as a comma-joined string, and the
// expected matrixInputIndex.
void TestMainSettings::missingInputNamesKeepTheForms_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("vga"); // the VGA names read
    QTest::addColumn<int>("inputIndex");
    // With no arrays stored, the VGA list stays as the form numbered it, and the index comes back
    // as 0.
    QTest::newRow("no arrays") << QByteArray("[MainSetting]\nRow=15\nColumn=15\nSignalIndex=1\n")
                               << "1,2,3" << 0;
    // A stored size of 0 counts as no names, so the form's list stays, while MatrixInputIndex=2 is
    // still read as stored.
    QTest::newRow("an empty array")
        << QByteArray("[MainSetting]\nSignalIndex=1\nVgaMatrixIn\\size=0\nMatrixInputIndex=2\n")
        << "1,2,3" << 2;
    QTest::newRow("stored names are kept as stored")
        << QByteArray("[MainSetting]\nSignalIndex=1\nVgaMatrixIn\\size=2\n"
                      "VgaMatrixIn\\1\\In=Desk\nVgaMatrixIn\\2\\In=Cam\n")
        << "Desk,Cam" << 0;
}

// The form's lists are numbered from the input amounts (here 3).
void TestMainSettings::missingInputNamesKeepTheForms()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, vga);
    QFETCH(int, inputIndex);
    TempConfig config;
    writeIni(ini);
    MainSettings::Values current = formValues();
    // All four input amounts are 3, so each numbered list the form builds is "1,2,3".
    current.inputNames.fill({ 3, 3, 3, 3 });
    QRegExpValidator validator(QRegExp(QStringLiteral("^[0-9]{3}$")));
    const auto read = MainSettings::read(current, formLimits(&validator));
    QVERIFY(read);
    QCOMPARE(read->inputNames.vga.join(QLatin1Char(',')), vga);
    // No row stores video names, so the video list must equal the form's list as it was.
    QCOMPARE(read->inputNames.video, current.inputNames.video);
    // The general list comes back with 32 entries in every row, whatever the input amounts.
    QCOMPARE(read->inputNames.general.size(), 32);
    QCOMPARE(read->matrixInputIndex, inputIndex);
}

// A line QSettings cannot read (one without '=', a group header
// without ']') is reported by it after every write, also one that
// succeeded: only a file that was not written fails the write.
void TestMainSettings::malformedLineWrite_data()
{
    QTest::addColumn<QByteArray>("ini");
    // With room false, the file size is capped at the length of the text planted, so any longer
    // write cannot land.
    QTest::addColumn<bool>("room"); // whether the file may grow
    // Both texts hold one line QSettings cannot read in the MainSetting group, followed by a
    // readable [Other] group that must survive.
    const QByteArray noValue("[MainSetting]\nRow=2\nnot a setting\n[Other]\nA=1\n");
    const QByteArray header("[MainSetting\nRow=2\n[Other]\nA=1\n");
    QTest::newRow("line without '='") << noValue << true;
    QTest::newRow("header without ']'") << header << true;
    QTest::newRow("line without '=', no room") << noValue << false;
    QTest::newRow("header without ']', no room") << header << false;
}

// The write's result must match room: it reports success even though QSettings flags the bad line,
// and failure only when the file could not be written.
void TestMainSettings::malformedLineWrite()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, room);
    TempConfig config;
    writeIni(ini);
    MainSettings::Values values = formValues();
    values.rows = 3;
    values.username = QStringLiteral("Hall");
    {
        // The limit lives only in the no-room rows, and the inner block ends it right after the
        // write, before the file is read back.
        std::optional<FileSizeLimit> limit;
        if (!room) {
            // The new record, with Row=3 and Username=Hall, is longer than the planted text, so a
            // file capped at that size cannot hold it.
            limit.emplace(rlim_t(ini.size()));
            QVERIFY(limit->isSet());
        }
        QCOMPARE(MainSettings::write(values), room);
    }
    const QByteArray written = iniBytes();
    if (!room) {
        // A failed write must leave the planted bytes exactly as they were, bad line included.
        QCOMPARE(written, ini);
        return;
    }
    // After a write with room, the other group survives, the unreadable line is gone, and the new
    // values sit in MainSetting.
    QVERIFY2(written.contains("\n[Other]\nA=1\n") && !written.contains("not a setting"),
             written.constData());
    QVERIFY2(written.contains("[MainSetting]\n") && written.contains("\nRow=3\n")
                 && written.contains("\nUsername=Hall\n"),
             written.constData());
}

// A QCoreApplication is enough here, since only settings and files are touched. The .moc include
// below supplies the meta-object code for the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestMainSettings)
#include "files/programpaths.h"
#include "tst_mainsettings.moc"
