// The main window's settings group through the window itself: what a closed
// window leaves in config.ini and a new one reads back, what it makes of a
// file it finds (missing keys, values out of range, language, skin, scene
// names), and a config.ini it cannot write or cannot wholly read.
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "link/linkstate.h"
#include "support/consolefixture.h"
#include "support/mainwindowcase.h"
#include "support/promptcloser.h"
#include "support/tempconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

// Each slot works on `window` and on the config.ini at config->iniPath(). It either closes the
// window and looks at what the close wrote or prompted, or deletes the window, writes its own
// config.ini and builds a new Vexilo_Windows that reads it.
class TestMainWindowSettings : public MainWindowCase
{
    Q_OBJECT

private slots:
    void settingsRoundTrip();
    void settingsReading_data();
    void settingsReading();
    void storedValuesBounded_data();
    void storedValuesBounded();
    void unwritableSettingsPrompt_data();
    void unwritableSettingsPrompt();
    void malformedLineClosesSilently();
};

// Every stored control is moved off its default before the close, so a value that is not written
// or not read back shows up as the form's default in the checks after the rebuild.
void TestMainWindowSettings::settingsRoundTrip()
{
    get<QComboBox>("signal_type_cb")->setCurrentIndex(2); // DVI
    get<QComboBox>("matrix_type_cb")->setCurrentIndex(1);
    get<QComboBox>("scene_cb")->setCurrentIndex(4);
    get<QComboBox>("bscene_cb")->setCurrentIndex(1);
    get<QComboBox>("sscene_cb")->setCurrentIndex(3);
    get<QCheckBox>("retard_btn")->setChecked(true);
    get<QCheckBox>("link_cb")->setChecked(true);
    get<QSpinBox>("fan_sp1")->setValue(33);
    get<QSpinBox>("fan_sp2")->setValue(44);
    get<QSpinBox>("matrix_sec")->setValue(7);
    get<QSpinBox>("scene_sec")->setValue(9);
    get<QLineEdit>("matrix_bin_le")->setText("002");
    get<QLineEdit>("matrix_ein_le")->setText("005");
    get<QTableWidget>("cent_tablewidget")->setRowCount(4);
    get<QTableWidget>("cent_tablewidget")->setColumnCount(6);
    // titleText is changed only for the close and reset right after the delete, so the check on it
    // further down passes only if the new window took "North wall" from config.ini.
    titleText = QStringLiteral("North wall");
    // The close is what writes the settings: the prompt tests see a failed save at close(), before
    // any delete.
    window->close();
    delete window;
    titleText = QStringLiteral("Tiled-wall software");

    window = new Vexilo_Windows;
    QCOMPARE(get<QComboBox>("signal_type_cb")->currentIndex(), 2);
    QCOMPARE(get<QComboBox>("matrix_type_cb")->currentIndex(), 1);
    QCOMPARE(get<QComboBox>("scene_cb")->currentIndex(), 4);
    QCOMPARE(get<QComboBox>("bscene_cb")->currentIndex(), 1);
    QCOMPARE(get<QComboBox>("sscene_cb")->currentIndex(), 3);
    QVERIFY(get<QCheckBox>("retard_btn")->isChecked());
    QVERIFY(get<QCheckBox>("link_cb")->isChecked());
    // The restored matrix type combo must also come back enabled, not only at index 1.
    QVERIFY(get<QComboBox>("matrix_type_cb")->isEnabled());
    QCOMPARE(get<QSpinBox>("fan_sp1")->value(), 33);
    QCOMPARE(get<QSpinBox>("fan_sp2")->value(), 44);
    QCOMPARE(get<QSpinBox>("matrix_sec")->value(), 7);
    QCOMPARE(get<QSpinBox>("scene_sec")->value(), 9);
    QCOMPARE(get<QLineEdit>("matrix_bin_le")->text(), QStringLiteral("002"));
    QCOMPARE(get<QLineEdit>("matrix_ein_le")->text(), QStringLiteral("005"));
    QCOMPARE(get<QTableWidget>("cent_tablewidget")->rowCount(), 4);
    QCOMPARE(get<QTableWidget>("cent_tablewidget")->columnCount(), 6);
    QCOMPARE(titleText, QStringLiteral("North wall"));
    // The same stored title also appears in the show_username label.
    QCOMPARE(get<QLabel>("show_username")->text(), QStringLiteral("North wall"));
}

// Each row gives the text of config.ini and what the window should show after reading it: table
// size, whether the Chinese translator is installed, the name of the application palette's button
// colour, and the number of entries in scene_cb.
void TestMainWindowSettings::settingsReading_data()
{
    QTest::addColumn<QString>("ini"); // written to config.ini before the window is built
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("palette");
    QTest::addColumn<int>("scenes");

    // A null string writes no file at all; the defaults are then a 2 by 2 wall, English, palette
    // #e3efff and 16 scenes.
    QTest::newRow("no file") << QString() << 2 << 2 << false << "#e3efff" << 16;
    QTest::newRow("no group") << "[PortConfig]\nAutoOpen=0\n" << 2 << 2 << false << "#e3efff" << 16;
    // A group that exists but lacks Row gives 1 row, not the 2 of the "no file" case, while
    // Column=3 is kept.
    QTest::newRow("Row missing: clamped to one row") << "[MainSetting]\nColumn=3\n"
                                                     << 1 << 3 << false << "#e3efff" << 16;
    // Both ends of the range show here: 0 rises to 1 and 1000 falls to 15.
    QTest::newRow("Row 0 and Column 1000 clamped") << "[MainSetting]\nRow=0\nColumn=1000\n"
                                                   << 1 << 15 << false << "#e3efff" << 16;
    QTest::newRow("Language=1 is Chinese") << "[MainSetting]\nRow=2\nColumn=2\nLanguage=1\n"
                                           << 2 << 2 << true << "#e3efff" << 16;
    // Only the value 1 selects Chinese; 2 leaves English in place.
    QTest::newRow("Language=2 is English") << "[MainSetting]\nRow=2\nColumn=2\nLanguage=2\n"
                                           << 2 << 2 << false << "#e3efff" << 16;
    // Skin=1 changes the button colour from #e3efff to #e6e6e6.
    QTest::newRow("Skin=1 is black") << "[MainSetting]\nRow=2\nColumn=2\nSkin=1\n"
                                     << 2 << 2 << false << "#e6e6e6" << 16;
    // A shorter stored list does not shrink the combo; the item texts are checked in
    // settingsReading.
    QTest::newRow("SceneList of 3 keeps 16 scenes")
        << "[MainSetting]\nRow=2\nColumn=2\nSceneList\\size=3\nSceneList\\1\\Scene=Opening\n"
        << 2 << 2 << false << "#e3efff" << 16;
}

void TestMainWindowSettings::settingsReading()
{
    QFETCH(QString, ini);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(bool, chinese);
    QFETCH(QString, palette);
    QFETCH(int, scenes);

    // The window built before this slot is dropped so the new one reads only this row's file, and
    // the pointer stays null until that window exists.
    delete window;
    window = nullptr;
    // Blue is loaded before each build, so the palette check sees what this row's file changes
    // rather than what a previous Skin=1 row left.
    GlobalObject::loadStyleSheet(":/qss/staticfile/qss/blue.css");
    // Removing the file first makes the "no file" row really start without config.ini and keeps
    // one row's keys out of the next.
    QFile::remove(config->iniPath());
    if (!ini.isNull()) {
        QFile file(config->iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini.toUtf8());
    }
    window = new Vexilo_Windows;
    // Events queued while the window was being built are handled before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(get<QTableWidget>("cent_tablewidget")->rowCount(), rows);
    QCOMPARE(get<QTableWidget>("cent_tablewidget")->columnCount(), columns);
    QCOMPARE(isChineseInstalled(), chinese);
    // The button offers the language not in use: "English" while Chinese is installed, "Chinese"
    // otherwise.
    QCOMPARE(get<QToolButton>("language_btn")->text(),
             chinese ? QStringLiteral("English") : QStringLiteral("Chinese"));
    QCOMPARE(qApp->palette().color(QPalette::Button).name(), palette);
    QCOMPARE(get<QComboBox>("scene_cb")->count(), scenes);
    // Only the SceneList row checks item texts: the stored name replaces entry 0, entry 1 reads
    // "1" and entry 3 keeps "scene4".
    if (QTest::currentDataTag() == QLatin1String("SceneList of 3 keeps 16 scenes")) {
        QCOMPARE(get<QComboBox>("scene_cb")->itemText(0), QStringLiteral("Opening"));
        QCOMPARE(get<QComboBox>("scene_cb")->itemText(1), QStringLiteral("1"));
        QCOMPARE(get<QComboBox>("scene_cb")->itemText(3), QStringLiteral("scene4"));
    }
    // With Chinese installed, the port state text must be the translated string too.
    if (chinese)
        QCOMPARE(portStateText, QString::fromUtf8("关闭"));
    // Reloading blue after the checks gives the next row and the next test the default look, even
    // when this row changed the skin.
    GlobalObject::loadStyleSheet(":/qss/staticfile/qss/blue.css");
}

// Each row gives extra MainSetting keys, the objectName of one control, the property to read and
// the value expected in it.
void TestMainWindowSettings::storedValuesBounded_data()
{
    QTest::addColumn<QString>("ini"); // keys of MainSetting besides the wall size
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");

    // A value outside its control's range or validator gives the form's
    // default, as if it had not been stored.
    QTest::newRow("SignalIndex=7") << "SignalIndex=7"
                                   << "signal_type_cb"
                                   << "currentIndex" << QVariant(0);
    // Index 3 is in range and survives, so the 7 of the row above is dropped for being out of
    // range, not because the key is ignored.
    QTest::newRow("SignalIndex=3 kept") << "SignalIndex=3"
                                        << "signal_type_cb"
                                        << "currentIndex" << QVariant(3);
    QTest::newRow("SceneIndex=40") << "SceneIndex=40"
                                   << "scene_cb"
                                   << "currentIndex" << QVariant(0);
    QTest::newRow("SceneBegin=-3") << "SceneBegin=-3"
                                   << "bscene_cb"
                                   << "currentIndex" << QVariant(0);
    // sscene_cb accepts 15 but not 16, so its indexes run from 0 to 15.
    QTest::newRow("SceneEnd=16") << "SceneEnd=16"
                                 << "sscene_cb"
                                 << "currentIndex" << QVariant(0);
    QTest::newRow("SceneEnd=15 kept") << "SceneEnd=15"
                                      << "sscene_cb"
                                      << "currentIndex" << QVariant(15);
    // Four VIDEO inputs stored.
    QTest::newRow("MatrixInputIndex=500")
        << "SignalIndex=0\nVideoMatrixIn\\size=4\nMatrixInputIndex=500"
        << "matrix_type_cb"
        << "currentIndex" << QVariant(0);
    // With four stored inputs, index 3 is the last valid one and 500 falls back to 0.
    QTest::newRow("MatrixInputIndex=3 kept")
        << "SignalIndex=0\nVideoMatrixIn\\size=4\nMatrixInputIndex=3"
        << "matrix_type_cb"
        << "currentIndex" << QVariant(3);
    // The spin boxes fall back to 1, not to their minimum or maximum: Fan1=0 and Fan2=300 both
    // give 1, while Fan2=200 is kept.
    QTest::newRow("Fan1=0") << "Fan1=0"
                            << "fan_sp1"
                            << "value" << QVariant(1);
    QTest::newRow("Fan2=300") << "Fan2=300"
                              << "fan_sp2"
                              << "value" << QVariant(1);
    QTest::newRow("Fan2=200 kept") << "Fan2=200"
                                   << "fan_sp2"
                                   << "value" << QVariant(200);
    QTest::newRow("MatrixSec=0") << "MatrixSec=0"
                                 << "matrix_sec"
                                 << "value" << QVariant(1);
    QTest::newRow("SceneSec=500") << "SceneSec=500"
                                  << "scene_sec"
                                  << "value" << QVariant(1);
    // Line edits fall back to their own default text, "02" for the end output and "01" for the
    // begin input, while a three-digit "012" passes the validator.
    QTest::newRow("MatrixEndOut=3000000") << "MatrixEndOut=3000000"
                                          << "matrix_eout_le"
                                          << "text" << QVariant("02");
    QTest::newRow("MatrixBeginIn=abc") << "MatrixBeginIn=abc"
                                       << "matrix_bin_le"
                                       << "text" << QVariant("01");
    QTest::newRow("MatrixEndIn=012 kept") << "MatrixEndIn=012"
                                          << "matrix_ein_le"
                                          << "text" << QVariant("012");
    // The input amount fields hold three digits: at most 999 names.
    QTest::newRow("VideoMatrixIn of 5000") << "SignalIndex=0\nVideoMatrixIn\\size=5000"
                                           << "matrix_type_cb"
                                           << "count" << QVariant(999);
}

// Only `window` is rebuilt; config.ini is truncated and rewritten, not removed, before the new
// window reads it.
void TestMainWindowSettings::storedValuesBounded()
{
    QFETCH(QString, ini);
    QFETCH(QString, widget);
    QFETCH(QString, property);
    QFETCH(QVariant, value);

    delete window;
    {
        QFile file(config->iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Row and Column are fixed at 2 so that only the row's own keys differ from row to row;
        // the trailing newline ends the last key's line.
        file.write("[MainSetting]\nRow=2\nColumn=2\n" + ini.toLatin1() + "\n");
    }
    window = new Vexilo_Windows;
    // Looking the control up as a QObject lets combos, spin boxes and line edits be read through
    // the same property call.
    QObject *control = window->findChild<QObject *>(widget);
    QVERIFY(control);
    // QVariant("02") holds a QString, so text rows compare string to string, while the other rows
    // compare int to int.
    QCOMPARE(control->property(property.toLatin1()), value);
}

// Each text keeps %1 for the native form of config.ini's path, which unwritableSettingsPrompt
// fills in.
void TestMainWindowSettings::unwritableSettingsPrompt_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << false << "Prompt"
                             << "The settings could not be saved to %1!";
    QTest::newRow("Chinese") << true << QString::fromUtf8("提示")
                             << QString::fromUtf8("设置无法保存到 %1！");
}

void TestMainWindowSettings::unwritableSettingsPrompt()
{
    QFETCH(bool, chinese);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // Clicking the language button before the close makes the prompt appear in Chinese.
    if (chinese)
        get<QToolButton>("language_btn")->click();
    // A directory where config.ini should be: the file cannot be written.
    QVERIFY(QDir().mkpath(config->iniPath()));
    // The closer must exist before close() so that it records the title and text of each prompt
    // raised during the close.
    PromptCloser closer;
    window->close();
    // Exactly one prompt is expected, with both its title and its text in the chosen language.
    QCOMPARE(closer.titles, QStringList { title });
    QCOMPARE(closer.texts, QStringList { text.arg(QDir::toNativeSeparators(config->iniPath())) });
}

// A line QSettings cannot read (here a group header without its
// ']') does not make a good write look failed.
void TestMainWindowSettings::malformedLineClosesSilently()
{
    {
        QFile file(config->iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The group header lacks its ']', while A=1 below it is an ordinary line.
        file.write("[Kept\nA=1\n");
    }
    PromptCloser closer;
    window->close();
    // No prompt appears, although QSettings could not read one line of the file.
    QCOMPARE(closer.texts, QStringList());
    QFile file(config->iniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The saved file holds the header repaired as [Kept] with its key, next to the new MainSetting
    // group; the file's text is printed when the check fails.
    QVERIFY2(written.contains("[Kept]\nA=1\n") && written.contains("[MainSetting]\n"),
             written.constData());
}

// QTEST_MAIN, unlike the GUI-less main of the matrix tests, gives the window's widgets an
// application object.
QTEST_MAIN(TestMainWindowSettings)
#include "tst_mainwindowsettings.moc"
