// The irregular geometry window: the formula, what Apply and the check box
// send on the wire, AlienSetting and the language change.

#include "adjust/alienadjustwindows.h"
#include "console/resources.h"
#include "link/linkstate.h"
#include "support/consolefixture.h"
#include "support/splicewire.h"
#include "support/tempconfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The order of these eight names matches every input list in this file, RW RH PL PH OPL OPH IL IH,
// so typeInputs and the settings test can index them in step with a QStringList.
const char *const inputNames[] = { "RW", "RH", "PL", "PH", "OPL", "OPH", "IL", "IH" };
// The four result boxes in the order the tests compare them: horizontal start, horizontal size,
// vertical start, vertical size.
const char *const resultNames[] = { "had_le", "hsize_le", "vad_le", "vsize_ld" };

// Sets each input box in the order of inputNames; the list must hold at least eight entries
// because at(i) is read for indexes 0 to 7.
void typeInputs(QWidget *window, const QStringList &inputs)
{
    for (int i = 0; i < 8; ++i)
        need<QLineEdit>(window, inputNames[i])->setText(inputs.at(i));
}

// Reads the four result boxes in resultNames order so a whole row of results can be compared with
// one QCOMPARE.
QStringList results(QWidget *window)
{
    QStringList shown;
    for (const char *name : resultNames)
        shown << need<QLineEdit>(window, name)->text();
    return shown;
}

} // namespace

// Each test builds its own window; the wire and the temporary config outlive the tests, so
// per-test state is reset in init rather than by recreating them.
class TstAlienAdjust : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void form();
    void chrome();
    void formula_data();
    void formula();
    void typingRecalculates();
    void applyFrames_data();
    void applyFrames();
    void undefinedSendsNothing();
    void emptiedByOperatorSendsZero();
    void resultsTakeFourDigits();
    void startAdjustment();
    void nothingSelectedSendsNothing();
    void settingsRoundTrip();
    void storedResultsStayOnlyWithZeroInputs();
    void storedResultShowsWhatIsSent_data();
    void storedResultShowsWhatIsSent();
    void languageRoundTrip();

private:
    // Opened once in initTestCase and closed in cleanupTestCase, so the expected frames of every
    // test are checked on the same wire.
    SpliceWire pty;
    TempConfig config;
};

void TstAlienAdjust::initTestCase()
{
    initResources();
    pty.open();
}

void TstAlienAdjust::cleanupTestCase()
{
    pty.close();
}

void TstAlienAdjust::init()
{
    // Every expected frame carries 11 and 22 after C6, matching the two screens selected here;
    // nothingSelectedSendsNothing clears this list to show that no frame goes out without a
    // selection.
    selectedScreens = QStringList { "11", "22" };
    // Removing the ini before each test means no window loads results or inputs saved by an
    // earlier test.
    QFile::remove(config.iniPath());
}

void TstAlienAdjust::form()
{
    // A fresh window with no stored settings: inputs read 0, results are empty, and the adjustment
    // group stays disabled until the check box is ticked.
    AlienAdjustWindows window;
    QCOMPARE(window.size(), QSize(399, 472));
    QCOMPARE(window.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(need<QLabel>(&window, "label_title")->text(), QStringLiteral("Special regulation"));
    for (const char *name : inputNames)
        QCOMPARE(need<QLineEdit>(&window, name)->text(), QStringLiteral("0"));
    QCOMPARE(results(&window), QStringList({ "", "", "", "" }));
    auto *box = need<QCheckBox>(&window, "startadjust_cb");
    QVERIFY(!box->isChecked());
    QVERIFY(box->isEnabled());
    auto *group = need<QGroupBox>(&window, "Alienadjust_gb");
    QVERIFY(!group->isEnabled());
    QVERIFY(!need<QPushButton>(&window, "hok_btn")->isEnabled());
    QVERIFY(!need<QLineEdit>(&window, "RW")->isEnabled());
}

void TstAlienAdjust::chrome()
{
    AlienAdjustWindows window;
    QVERIFY(window.isHidden());
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window.property("CanMove").toBool());
    QVERIFY(!window.testAttribute(Qt::WA_QuitOnClose));
    // The window is centred on the desktop; 472 / 2 gives the 236 subtracted from the half height.
    const QRect desktop = QApplication::desktop()->geometry();
    // each operand halved on its own: 399 / 2 = 199
    QCOMPARE(window.pos(), QPoint(desktop.width() / 2 - 199, desktop.height() / 2 - 236));
    auto *close = need<QPushButton>(&window, "close_pbtn");
    QVERIFY(!close->icon().isNull());
    window.show();
    // Closing through the button is what writes the AlienSetting group, so the ini must hold that
    // group afterwards.
    close->click();
    QVERIFY(!window.isVisible());
    QVERIFY(
        QSettings(config.iniPath(), QSettings::IniFormat).childGroups().contains("AlienSetting"));
}

void TstAlienAdjust::formula_data()
{
    QTest::addColumn<QStringList>("inputs"); // RW RH PL PH OPL OPH IL IH
    QTest::addColumn<QStringList>("shown"); // H start, H size, V start, V size

    // With RW 1920 and PL = OPL = 1000, the size is 1000 / 1000 x 1920 = 1920 and the start 10 /
    // 1000 x 1920 = 19.2, shown as 19; the vertical pair gives 11 / 600 x 1080 = 19.8, also shown
    // as 19, so fractions are dropped, not rounded.
    QTest::newRow("worked example")
        << QStringList { "1920", "1080", "1000", "600", "1000", "600", "10", "11" }
        << QStringList { "19", "1920", "19", "1080" };
    // 525 / 1000 rounds first; the product falls just below 1008.
    QTest::newRow("quotient first gives 1007")
        << QStringList { "1920", "1080", "1000", "600", "500", "300", "525", "0" }
        << QStringList { "1007", "960", "0", "540" };
    // A zero or unreadable total leaves both results of that direction empty instead of showing a
    // number.
    QTest::newRow("fresh window: both totals 0")
        << QStringList { "0", "0", "0", "0", "0", "0", "0", "0" } << QStringList { "", "", "", "" };
    QTest::newRow("horizontal total 0")
        << QStringList { "1920", "1080", "0", "600", "500", "300", "10", "11" }
        << QStringList { "", "", "19", "540" };
    QTest::newRow("vertical total empty")
        << QStringList { "1920", "1080", "1000", "", "500", "300", "10", "11" }
        << QStringList { "19", "960", "", "" };
    QTest::newRow("total not a number")
        << QStringList { "1920", "1080", "1000", "abc", "500", "300", "10", "11" }
        << QStringList { "19", "960", "", "" };
    // RW accepts a fraction, 1000 / 1000 x 1920.5 showing 1920, while the row below shows a
    // fraction in RH reading as 0 and zeroing both vertical results.
    QTest::newRow("resolution with a fraction")
        << QStringList { "1920.5", "1080", "1000", "600", "1000", "600", "0", "0" }
        << QStringList { "0", "1920", "0", "1080" };
    QTest::newRow("whole number with a fraction reads 0")
        << QStringList { "1920", "1080.5", "1000", "600", "1000", "600", "10", "11" }
        << QStringList { "19", "1920", "0", "0" };
    QTest::newRow("blanks around a number")
        << QStringList { " 1920 ", "1080", " 1000", "600", "1000 ", "600", "10", "11" }
        << QStringList { "19", "1920", "19", "1080" };
    // 70000 x 1000 / 1000 exceeds 65535, so the size is left empty while the start, 0 / 1000 x
    // 70000, still shows 0.
    QTest::newRow("above 65535 is refused")
        << QStringList { "70000", "1080", "1000", "600", "1000", "600", "0", "11" }
        << QStringList { "0", "", "19", "1080" };
    QTest::newRow("65535 still fits")
        << QStringList { "65535", "1080", "1000", "600", "1000", "600", "0", "0" }
        << QStringList { "0", "65535", "0", "1080" };
    QTest::newRow("negative result is refused")
        << QStringList { "1920", "1080", "1000", "600", "-1000", "600", "10", "11" }
        << QStringList { "19", "", "19", "1080" };
    // 1e40 and 1e400 both leave the horizontal pair empty, whereas 1e-400 reads as 0 and gives
    // results of 0.
    QTest::newRow("infinite resolution is refused")
        << QStringList { "1e40", "1080", "1000", "600", "1000", "600", "0", "11" }
        << QStringList { "", "", "19", "1080" };
    QTest::newRow("resolution beyond a double is refused")
        << QStringList { "1e400", "1080", "1000", "600", "1000", "600", "0", "11" }
        << QStringList { "", "", "19", "1080" };
    QTest::newRow("resolution below a double reads 0")
        << QStringList { "1e-400", "1080", "1000", "600", "1000", "600", "10", "11" }
        << QStringList { "0", "0", "19", "1080" };
    QTest::newRow("not a number resolution is refused")
        << QStringList { "nan", "1080", "1000", "600", "1000", "600", "10", "11" }
        << QStringList { "", "", "19", "1080" };
}

void TstAlienAdjust::formula()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, shown);

    AlienAdjustWindows window;
    // All-ones inputs first fill every result with 1, so a row expecting an empty box proves the
    // box is cleared rather than never written.
    typeInputs(&window, { "1", "1", "1", "1", "1", "1", "1", "1" }); // results from before
    typeInputs(&window, inputs);
    QCOMPARE(results(&window), shown);
}

void TstAlienAdjust::typingRecalculates()
{
    AlienAdjustWindows window;
    // Ticking the box sends the on frame, which must be read off the wire before the typed inputs
    // are checked.
    need<QCheckBox>(&window, "startadjust_cb")->setChecked(true);
    pty.readWire({ "C6 11 22 F3 01 BB" }); // the "on" frame
    typeInputs(&window, { "1920", "1080", "1000", "600", "1000", "600", "10", "11" });
    auto *total = need<QLineEdit>(&window, "PL");
    total->clear();
    // With PL at 5 the start is 10 / 5 x 1920 = 3840, but the size 1000 / 5 x 1920 = 384000 passes
    // 65535 and is left empty; each keystroke recomputes.
    QTest::keyClicks(total, "5");
    // the number is still incomplete: 10 / 5 x 1920, 1000 / 5 x 1920 is too wide
    QCOMPARE(results(&window), QStringList({ "3840", "", "19", "1080" }));
    QTest::keyClicks(total, "00");
    // With PL at 500: 10 / 500 x 1920 = 38.4 shows 38 and 1000 / 500 x 1920 = 3840.
    QCOMPARE(results(&window), QStringList({ "38", "3840", "19", "1080" }));
}

void TstAlienAdjust::applyFrames_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("frames");

    // High byte first on the first key, low byte on the second.
    QTest::newRow("H start 1234") << "hok_btn"
                                  << "had_le"
                                  << "1234"
                                  << QStringList { "C6 11 22 F4 04 BB", "C6 11 22 F5 D2 BB" };
    // 1920 is 0x0780, sent as 07 on F6 and 80 on F7; each Apply button has its own key pair,
    // F4/F5, F6/F7, F8/F9 and FA/FB.
    QTest::newRow("H size 1920") << "hsizeok_btn"
                                 << "hsize_le"
                                 << "1920"
                                 << QStringList { "C6 11 22 F6 07 BB", "C6 11 22 F7 80 BB" };
    QTest::newRow("V start below 256")
        << "vok_btn"
        << "vad_le"
        << "19" << QStringList { "C6 11 22 F8 00 BB", "C6 11 22 F9 13 BB" };
    QTest::newRow("V size 9999") << "vsizeok_btn"
                                 << "vsize_ld"
                                 << "9999"
                                 << QStringList { "C6 11 22 FA 27 BB", "C6 11 22 FB 0F BB" };
    // 65535 is the largest value the two bytes carry and goes out as FF FF.
    QTest::newRow("computed 65535")
        << "hsizeok_btn"
        << "hsize_le"
        << "65535" << QStringList { "C6 11 22 F6 FF BB", "C6 11 22 F7 FF BB" };
    // Text that is no number goes out as 0, but a value wider than two bytes sends no frame at
    // all.
    QTest::newRow("stored text that is no number sends 0")
        << "hok_btn"
        << "had_le"
        << "12a" << QStringList { "C6 11 22 F4 00 BB", "C6 11 22 F5 00 BB" };
    QTest::newRow("stored value too wide for two bytes") << "hok_btn"
                                                         << "had_le"
                                                         << "70000" << QStringList {};
}

void TstAlienAdjust::applyFrames()
{
    QFETCH(QString, button);
    QFETCH(QString, result);
    QFETCH(QString, value);
    QFETCH(QStringList, frames);

    AlienAdjustWindows window;
    // The group is enabled directly so Apply can be clicked without the check box and its on
    // frame.
    need<QGroupBox>(&window, "Alienadjust_gb")->setEnabled(true);
    // As the window shows a computed or a stored value.
    need<QLineEdit>(&window, qPrintable(result))->setText(value);
    need<QPushButton>(&window, qPrintable(button))->click();
    pty.readWire(frames);
}

void TstAlienAdjust::undefinedSendsNothing()
{
    AlienAdjustWindows window;
    need<QGroupBox>(&window, "Alienadjust_gb")->setEnabled(true);
    // PL is 0, so both horizontal results are undefined and their Apply buttons must neither write
    // to the wire nor report through sendComData.
    typeInputs(&window, { "1920", "1080", "0", "600", "500", "300", "10", "11" });
    QSignalSpy reported(&mainCom, &Communication::sendComData);
    need<QPushButton>(&window, "hok_btn")->click();
    need<QPushButton>(&window, "hsizeok_btn")->click();
    pty.readWire({});
    QCOMPARE(reported.count(), 0);
    // The vertical pair is defined and goes out.
    need<QPushButton>(&window, "vok_btn")->click();
    // 11 / 600 x 1080 = 19.8 shows 19, sent as 00 and 13.
    pty.readWire({ "C6 11 22 F8 00 BB", "C6 11 22 F9 13 BB" });
}

void TstAlienAdjust::emptiedByOperatorSendsZero()
{
    AlienAdjustWindows window;
    need<QGroupBox>(&window, "Alienadjust_gb")->setEnabled(true);
    // Undefined first, then typed and emptied again by the operator.
    typeInputs(&window, { "1920", "1080", "0", "600", "500", "300", "10", "11" });
    auto *start = need<QLineEdit>(&window, "had_le");
    QTest::keyClicks(start, "7");
    // Typing then erasing marks the box as emptied by the operator, which Apply sends as 0, unlike
    // the undefined case above.
    QTest::keyClick(start, Qt::Key_Backspace);
    QVERIFY(start->text().isEmpty());
    need<QPushButton>(&window, "hok_btn")->click();
    pty.readWire({ "C6 11 22 F4 00 BB", "C6 11 22 F5 00 BB" });

    // A box that was never computed (fresh window) keeps that rule too.
    AlienAdjustWindows fresh;
    need<QGroupBox>(&fresh, "Alienadjust_gb")->setEnabled(true);
    need<QPushButton>(&fresh, "vsizeok_btn")->click();
    pty.readWire({ "C6 11 22 FA 00 BB", "C6 11 22 FB 00 BB" });
}

void TstAlienAdjust::resultsTakeFourDigits()
{
    AlienAdjustWindows window;
    need<QGroupBox>(&window, "Alienadjust_gb")->setEnabled(true);
    auto *size = need<QLineEdit>(&window, "hsize_le");
    // Only digits are taken, and at most four: from 12a-3.45 the box keeps 1, 2, 3 and 4.
    QTest::keyClicks(size, "12a-3.45");
    QCOMPARE(size->text(), QStringLiteral("1234"));
    size->clear();
    // A full-width digit is no ASCII digit and is refused, leaving the box empty.
    QKeyEvent fullWidth(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("１"));
    QApplication::sendEvent(size, &fullWidth);
    QCOMPARE(size->text(), QString());
}

void TstAlienAdjust::startAdjustment()
{
    AlienAdjustWindows window;
    typeInputs(&window, { "1920", "1080", "1000", "600", "1000", "600", "10", "11" });
    auto *box = need<QCheckBox>(&window, "startadjust_cb");
    auto *group = need<QGroupBox>(&window, "Alienadjust_gb");
    // Different_adjust F3 with pow_on 01, then pow_off 00
    box->setChecked(true);
    QVERIFY(group->isEnabled());
    pty.readWire({ "C6 11 22 F3 01 BB" });
    // Unticking disables the group and sends the off frame, but the computed results and the typed
    // inputs stay as they were.
    box->setChecked(false);
    QVERIFY(!group->isEnabled());
    pty.readWire({ "C6 11 22 F3 00 BB" });
    QCOMPARE(results(&window), QStringList({ "19", "1920", "19", "1080" }));
    QCOMPARE(need<QLineEdit>(&window, "RW")->text(), QStringLiteral("1920"));
}

void TstAlienAdjust::nothingSelectedSendsNothing()
{
    // With no screen selected even an enabled Apply sends nothing on the wire and emits no
    // sendComData.
    selectedScreens.clear();
    AlienAdjustWindows window;
    QSignalSpy reported(&mainCom, &Communication::sendComData);
    need<QCheckBox>(&window, "startadjust_cb")->setChecked(true);
    need<QLineEdit>(&window, "had_le")->setText("1234");
    need<QPushButton>(&window, "hok_btn")->click();
    pty.readWire({});
    QCOMPARE(reported.count(), 0);
}

void TstAlienAdjust::settingsRoundTrip()
{
    const QStringList inputs { "1920.5", "1080", "1000", "600", "500", "300", "10", "11" };
    QStringList shown;
    {
        AlienAdjustWindows window;
        QCOMPARE(results(&window), QStringList({ "", "", "", "" })); // no file yet
        typeInputs(&window, inputs);
        // The overwritten result is saved as shown, yet it does not come back after a restart
        // because the loaded inputs recompute it.
        need<QLineEdit>(&window, "had_le")->setText("77"); // typed over the result
        shown = results(&window);
        window.show();
        window.close();
    }
    QSettings ini(config.iniPath(), QSettings::IniFormat);
    ini.beginGroup("AlienSetting");
    const QStringList keys {
        "HorizontalStart", "HorizontalSize", "VerticalStart",  "VerticalSize",
        "WResolution",     "HResolution",    "TotalLenghtL",   "TotalLenghtH",
        "SingleLenghtL",   "SingleLenghtH",  "IntervalLength", "IntervalHeight"
    };
    QStringList stored;
    for (const QString &key : keys)
        stored << ini.value(key).toString();
    // The results are saved as text next to the eight inputs under the key names used here, in
    // that order.
    QCOMPARE(stored, shown + inputs);

    // The inputs are loaded after the results and compute them anew.
    AlienAdjustWindows again;
    for (int i = 0; i < 8; ++i)
        QCOMPARE(need<QLineEdit>(&again, inputNames[i])->text(), inputs.at(i));
    // Reloaded inputs recompute: 10 / 1000 x 1920.5 shows 19 and 500 / 1000 x 1920.5 = 960.25
    // shows 960, replacing the saved 77.
    QCOMPARE(results(&again), QStringList({ "19", "960", "19", "540" }));
    // The check box is not restored, so a restarted window starts with the adjustment off.
    QVERIFY(!need<QCheckBox>(&again, "startadjust_cb")->isChecked());
}

void TstAlienAdjust::storedResultsStayOnlyWithZeroInputs()
{
    {
        QSettings ini(config.iniPath(), QSettings::IniFormat);
        ini.beginGroup("AlienSetting");
        ini.setValue("HorizontalStart", "12");
        ini.setValue("HorizontalSize", "34");
        ini.setValue("VerticalStart", "56");
        ini.setValue("VerticalSize", "78");
        // With every input 0 both totals are 0, so nothing is computed over the stored results and
        // they are shown as saved.
        for (const char *key :
             { "WResolution", "HResolution", "TotalLenghtL", "TotalLenghtH", "SingleLenghtL",
               "SingleLenghtH", "IntervalLength", "IntervalHeight" })
            ini.setValue(key, "0");
    }
    AlienAdjustWindows window;
    QCOMPARE(results(&window), QStringList({ "12", "34", "56", "78" }));
    need<QGroupBox>(&window, "Alienadjust_gb")->setEnabled(true);
    need<QPushButton>(&window, "vsizeok_btn")->click();
    pty.readWire({ "C6 11 22 FA 00 BB", "C6 11 22 FB 4E BB" }); // 78 = 004E
}

void TstAlienAdjust::storedResultShowsWhatIsSent_data()
{
    // Each row stores one HorizontalStart value while every input reads 0, so the stored text
    // decides both the box and the frames.
    QTest::addColumn<QString>("stored"); // HorizontalStart, every input "0"
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("frames");

    QTest::newRow("full-width digits read as no number")
        << QString::fromUtf8("１２３４") << "0"
        << QStringList { "C6 11 22 F4 00 BB", "C6 11 22 F5 00 BB" };
    QTest::newRow("letters") << "abc"
                             << "0" << QStringList { "C6 11 22 F4 00 BB", "C6 11 22 F5 00 BB" };
    QTest::newRow("a fraction") << "12.5"
                                << "0" << QStringList { "C6 11 22 F4 00 BB", "C6 11 22 F5 00 BB" };
    QTest::newRow("99999 clamped to two bytes")
        << "99999"
        << "65535" << QStringList { "C6 11 22 F4 FF BB", "C6 11 22 F5 FF BB" };
    // Digits beyond a 64-bit range still clamp to 65535 instead of failing to read.
    QTest::newRow("more digits than 64 bits clamped")
        << "123456789012345678901234567890"
        << "65535" << QStringList { "C6 11 22 F4 FF BB", "C6 11 22 F5 FF BB" };
    QTest::newRow("-5 clamped to 0")
        << "-5"
        << "0" << QStringList { "C6 11 22 F4 00 BB", "C6 11 22 F5 00 BB" };
    QTest::newRow("blanks and a plus sign")
        << " +1234 "
        << "1234" << QStringList { "C6 11 22 F4 04 BB", "C6 11 22 F5 D2 BB" };
    QTest::newRow("1234 as it is")
        << "1234"
        << "1234" << QStringList { "C6 11 22 F4 04 BB", "C6 11 22 F5 D2 BB" };
    // An empty stored value shows empty yet sends 0, matching the rule for a box the operator
    // emptied.
    QTest::newRow("empty stays empty, sends 0")
        << ""
        << "" << QStringList { "C6 11 22 F4 00 BB", "C6 11 22 F5 00 BB" };
}

// A stored result shows as the value Apply sends.
void TstAlienAdjust::storedResultShowsWhatIsSent()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QStringList, frames);
    QFile file(config.iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The ini is written by hand with the value in quotes so that blanks, signs and full-width
    // digits reach the window exactly as given.
    QByteArray ini = "[AlienSetting]\nHorizontalStart=\"" + stored.toUtf8() + "\"\n";
    for (const char *key : { "WResolution", "HResolution", "TotalLenghtL", "TotalLenghtH",
                             "SingleLenghtL", "SingleLenghtH", "IntervalLength", "IntervalHeight" })
        ini += QByteArray(key) + "=0\n";
    file.write(ini);
    file.close();

    AlienAdjustWindows window;
    // The box shows the value after it has been read and clamped, so what is displayed equals what
    // Apply sends.
    QCOMPARE(need<QLineEdit>(&window, "had_le")->text(), shown);
    need<QGroupBox>(&window, "Alienadjust_gb")->setEnabled(true);
    need<QPushButton>(&window, "hok_btn")->click();
    pty.readWire(frames);
}

void TstAlienAdjust::languageRoundTrip()
{
    AlienAdjustWindows window;
    auto *box = need<QCheckBox>(&window, "startadjust_cb");
    box->setChecked(true);
    pty.readWire({ "C6 11 22 F3 01 BB" });
    typeInputs(&window, { "1920", "1080", "1000", "600", "1000", "600", "10", "11" });
    // A hand-edited result must also survive the language change, not just the computed ones.
    need<QLineEdit>(&window, "had_le")->setText("42"); // the operator's correction
    // Collects the four results and then the eight inputs, so the comparisons cover every box of
    // the window.
    const auto boxes = [&window] {
        QStringList texts = results(&window);
        for (const char *name : inputNames)
            texts << need<QLineEdit>(&window, name)->text();
        return texts;
    };
    const QStringList before = boxes();

    // Switching language changes the labels and buttons, but the window title, the box texts, the
    // check box and the enabled group stay as they were.
    setChinese(true);
    QCOMPARE(need<QLabel>(&window, "label_title")->text(), QStringLiteral("异形调节"));
    QCOMPARE(need<QPushButton>(&window, "hok_btn")->text(), QStringLiteral("应用"));
    QCOMPARE(need<QLabel>(&window, "label_4")->text(), QStringLiteral("水平SIZE调节"));
    QCOMPARE(need<QLabel>(&window, "label_7")->text(), QStringLiteral("总长度"));
    // This label is expected to show only an asterisk in Chinese.
    QCOMPARE(need<QLabel>(&window, "label_2")->text(), QStringLiteral("*"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(boxes(), before);
    QVERIFY(box->isChecked());
    QVERIFY(need<QGroupBox>(&window, "Alienadjust_gb")->isEnabled());

    setChinese(false);
    // Switching back restores the English label text, spelled as the window shows it.
    QCOMPARE(need<QLabel>(&window, "label_7")->text(), QStringLiteral("Total Lenght"));
    QCOMPARE(boxes(), before);
    // Nothing went out on the way.
    pty.readWire({});
}

QTEST_MAIN(TstAlienAdjust)
#include "tst_alienadjust.moc"
