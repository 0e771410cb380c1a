// The picture control window: its form, what each button and swatch sends
// on the wire, the range label, widening, PictureSetting and the language
// change.

#include "adjust/picturecontrolwindows.h"
#include "console/resources.h"
#include "link/linkstate.h"
#include "support/consolefixture.h"
#include "support/framebytes.h"
#include "support/splicewire.h"
#include "support/tempconfig.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>

// Qt Test case for PictureControlWindows. Each test builds its own window and works its widgets by
// object name. It then checks one of four things: the bytes that reach the shared pty, the
// sendComData reports of mainCom, the widgets' texts and sizes, or config.ini under the TempConfig
// path.
class TstPictureControl : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test. The pty stays open until cleanupTestCase, so every test reads
    // frames from the same wire.
    void initTestCase();
    void cleanupTestCase();
    // Runs before each test, so no test sees another's screen selection or stored spin values.
    void init();

    void form();
    void chrome();
    void buttonFrames_data();
    void buttonFrames();
    void swatchFrames_data();
    void swatchFrames();
    void swatches_data();
    void swatches();
    void everySwatch();
    void valuesReadPerFrame();
    void nothingSelectedSendsNothing();
    void onlyForAnAdministrator();
    void adjustRange_data();
    void adjustRange();
    void resetFollowsLink();
    void pageTurning();
    void settingsRoundTrip();
    void settingsRead_data();
    void settingsRead();
    void languageRoundTrip();
    void everyTextTranslated();

private:
    // Shared by every test: opened in initTestCase and closed in cleanupTestCase.
    SpliceWire pty;
    // Gives the config.ini path that each new window reads its PictureSetting values from and that
    // closing the window writes.
    TempConfig config;
};

void TstPictureControl::initTestCase()
{
    initResources();
    pty.open();
}

void TstPictureControl::cleanupTestCase()
{
    pty.close();
}

void TstPictureControl::init()
{
    // Each frame carries the first and last selected screen after its leading C6, which is why
    // every expected frame starts "C6 11 22". nothingSelectedSendsNothing clears this list after
    // init has set it.
    selectedScreens = QStringList { "11", "22" };
    QFile::remove(config.iniPath()); // every test starts without config.ini
}

// Checks the built form against fixed numbers: size, titles, tab order, button counts, spin box
// ranges, the picture and the note's first words.
void TstPictureControl::form()
{
    PictureControlWindows window;
    // 818x563 is also the narrow size that pageTurning returns to.
    QCOMPARE(window.size(), QSize(818, 563));
    QCOMPARE(window.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(need<QLabel>(&window, "label_title")->text(), QStringLiteral("Picture control"));
    QVERIFY(need<QLabel>(&window, "showrange_lb")->text().isEmpty());
    QCOMPARE(need<QPushButton>(&window, "extend_btn")->text(), QStringLiteral(">>"));
    QVERIFY(!need<QPushButton>(&window, "reset_btn")->isEnabled());

    auto *tabs = need<QTabWidget>(&window, "picAdjustTabWidget");
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    // The tab order matters: languageRoundTrip selects tab 3 by index, and the first three titles
    // stay in English in both languages.
    QCOMPARE(titles,
             QStringList({ "VIDEO", "VGA", "DVI/HDMI/YUV", "Color temperature adjustment",
                           "Color adjustment" }));
    QCOMPARE(tabs->currentIndex(), 0);

    // 42 minus and 42 plus buttons carry the skins' properties, all
    // without text; nothing else does.
    int minus = 0, plus = 0;
    // Counts by the subbtn and addbtn dynamic properties, not by name, then checks that each name
    // agrees with its property. A step button given the wrong property is caught either way.
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        const bool sub = button->property("subbtn").toBool();
        const bool add = button->property("addbtn").toBool();
        minus += sub;
        plus += add;
        if (sub || add) {
            QVERIFY2(button->text().isEmpty(), qPrintable(button->objectName()));
            QVERIFY2(button->objectName().contains(sub ? "sub" : "add"),
                     qPrintable(button->objectName()));
        }
    }
    QCOMPARE(minus, 42);
    QCOMPARE(plus, 42);
    // The total takes in every QPushButton below the window, including the 252 swatches counted by
    // everySwatch.
    QCOMPARE(window.findChildren<QPushButton *>().size(), 344);

    // With config.ini removed by init, all three spin boxes start at 0 inside their 0..255 range.
    for (const char *name : { "r_sb", "g_sb", "b_sb" }) {
        auto *box = need<QSpinBox>(&window, name);
        QCOMPARE(box->minimum(), 0);
        QCOMPARE(box->maximum(), 255);
        QCOMPARE(box->value(), 0);
    }
    // The colour-mixing picture is in its label.
    QVERIFY(!need<QLabel>(&window, "show_rgb_image_lb")->pixmap(Qt::ReturnByValue).isNull());
    // Only the start of the English note is checked. languageRoundTrip checks it again after
    // switching back from Chinese.
    QVERIFY(need<QTextBrowser>(&window, "textBrowser")->toPlainText().startsWith("In computers"));
}

// Checks the frameless, movable window chrome. It also checks that either close button hides the
// window and writes the settings group.
void TstPictureControl::chrome()
{
    PictureControlWindows window;
    QVERIFY(window.isHidden());
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window.property("CanMove").toBool());
    // The window does not quit the application when it closes, so the test process carries on
    // after each close.
    QVERIFY(!window.testAttribute(Qt::WA_QuitOnClose));
    const QRect desktop = QApplication::desktop()->geometry();
    // Centred by half the form size, with integer division: 818 / 2 = 409 and 563 / 2 = 281 (281.5
    // rounded down).
    QCOMPARE(window.pos(), QPoint(desktop.width() / 2 - 409, desktop.height() / 2 - 281));
    auto *close = need<QPushButton>(&window, "close_pbtn");
    QVERIFY(!close->icon().isNull());

    for (const char *closer : { "close_pbtn", "close_btn" }) {
        // Removing the file before each click means the group check below proves that this click,
        // and not the one before it, wrote the group.
        QFile::remove(config.iniPath());
        window.show();
        need<QPushButton>(&window, closer)->click();
        QVERIFY2(!window.isVisible(), closer);
        // Closing writes the group, changed or not.
        QVERIFY2(QSettings(config.iniPath(), QSettings::IniFormat)
                     .childGroups()
                     .contains("PictureSetting"),
                 closer);
    }
}

// Each row names a widget and the frames, as hex text and in order, that clicking it must put on
// the wire.
void TstPictureControl::buttonFrames_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("frames");

    // First selected screen 11, last 22; "red" (00) steps down, "add" (01) up.
    QTest::newRow("VIDEO brightness plus")
        << "brightadd_btn" << QStringList { "C6 11 22 31 01 BB" };
    QTest::newRow("VIDEO brightness minus")
        << "brightsub_btn" << QStringList { "C6 11 22 31 00 BB" };
    QTest::newRow("VIDEO saturation plus")
        << "saturabilityadd_btn" << QStringList { "C6 11 22 32 01 BB" };
    QTest::newRow("VIDEO tone minus") << "huesub_btn" << QStringList { "C6 11 22 33 00 BB" };
    QTest::newRow("VIDEO H position plus")
        << "hpositionadd_btn" << QStringList { "C6 11 22 3B 01 BB" };
    QTest::newRow("VIDEO V position minus")
        << "vpositionsub_btn" << QStringList { "C6 11 22 3C 00 BB" };
    QTest::newRow("VIDEO H start plus")
        << "ipositionadd_btn" << QStringList { "C6 11 22 61 01 BB" };
    QTest::newRow("VIDEO V start minus")
        << "beginpossub_btn" << QStringList { "C6 11 22 63 00 BB" };
    QTest::newRow("VIDEO V size minus") << "vsizesub_btn" << QStringList { "C6 11 22 64 00 BB" };
    QTest::newRow("VGA brightness plus") << "brightadd_btn2" << QStringList { "C6 11 22 41 01 BB" };
    QTest::newRow("VGA clock plus") << "clockadd_btn" << QStringList { "C6 11 22 44 01 BB" };
    QTest::newRow("VGA phase minus") << "ppossub_btn" << QStringList { "C6 11 22 45 00 BB" };
    QTest::newRow("VGA bright red plus") << "bredadd_btn" << QStringList { "C6 11 22 46 01 BB" };
    QTest::newRow("VGA bright blue minus") << "bbluesub_btn" << QStringList { "C6 11 22 48 00 BB" };
    QTest::newRow("VGA dark red minus") << "dredsub_btn" << QStringList { "C6 11 22 49 00 BB" };
    QTest::newRow("VGA dark blue plus") << "dblueadd_btn" << QStringList { "C6 11 22 4B 01 BB" };
    QTest::newRow("VGA auto color") << "autocolor_btn" << QStringList { "C6 11 22 4D 01 BB" };
    QTest::newRow("VGA auto pos") << "autopos_btn" << QStringList { "C6 11 22 4C 01 BB" };
    QTest::newRow("DVI contrast minus")
        << "contrastsub_btn3" << QStringList { "C6 11 22 40 00 BB" };
    QTest::newRow("DVI V position plus")
        << "vpositionadd_btn3" << QStringList { "C6 11 22 43 01 BB" };
    QTest::newRow("bright step red plus") << "bredadd_btn2" << QStringList { "C6 11 22 38 01 BB" };
    QTest::newRow("bright step blue minus")
        << "bbluesub_btn2" << QStringList { "C6 11 22 3A 00 BB" };
    // r_gain 38, g_gain 39, b_gain 3A, always in that order
    QTest::newRow("bright step yellow plus")
        << "byellowadd_btn"
        << QStringList { "C6 11 22 38 01 BB", "C6 11 22 39 01 BB", "C6 11 22 3A 00 BB" };
    QTest::newRow("bright step purple minus")
        << "bpurplesub_btn"
        << QStringList { "C6 11 22 38 00 BB", "C6 11 22 39 01 BB", "C6 11 22 3A 00 BB" };
    QTest::newRow("bright step cyan plus")
        << "bcyanadd_btn"
        << QStringList { "C6 11 22 38 00 BB", "C6 11 22 39 01 BB", "C6 11 22 3A 01 BB" };
    // The gray rows go the other way from the colours, as their names say: gray minus sends 01 on
    // all three channels, and gray plus sends 00.
    QTest::newRow("bright step gray minus raises all")
        << "bgraysub_btn"
        << QStringList { "C6 11 22 38 01 BB", "C6 11 22 39 01 BB", "C6 11 22 3A 01 BB" };
    QTest::newRow("bright step gray plus lowers all")
        << "bgrayadd_btn"
        << QStringList { "C6 11 22 38 00 BB", "C6 11 22 39 00 BB", "C6 11 22 3A 00 BB" };
    // r_offset 35, g_offset 36, b_offset 37
    QTest::newRow("dark step green minus")
        << "dgreensub_btn2" << QStringList { "C6 11 22 36 00 BB" };
    QTest::newRow("dark step cyan plus")
        << "dcyanadd_btn"
        << QStringList { "C6 11 22 35 00 BB", "C6 11 22 36 01 BB", "C6 11 22 37 01 BB" };
    QTest::newRow("dark step yellow minus")
        << "dyellowsub_btn"
        << QStringList { "C6 11 22 35 00 BB", "C6 11 22 36 00 BB", "C6 11 22 37 01 BB" };
    QTest::newRow("dark step purple plus")
        << "dpurpleadd_btn"
        << QStringList { "C6 11 22 35 01 BB", "C6 11 22 36 00 BB", "C6 11 22 37 01 BB" };
    QTest::newRow("dark step gray plus")
        << "dgrayadd_btn"
        << QStringList { "C6 11 22 35 00 BB", "C6 11 22 36 00 BB", "C6 11 22 37 00 BB" };
    // back_light_aj 50, then back_light_aj_1 7C
    QTest::newRow("back light minus")
        << "blsub_btn" << QStringList { "C6 11 22 50 00 BB", "C6 11 22 7C 00 BB" };
    QTest::newRow("back light plus")
        << "bladd_btn" << QStringList { "C6 11 22 50 01 BB", "C6 11 22 7C 01 BB" };
    QTest::newRow("reset") << "reset_btn" << QStringList { "C6 11 22 52 01 BB" };
    QTest::newRow("save") << "save_btn" << QStringList { "C6 11 22 53 01 BB" };
    // R 6B, G 6C, B 6D with the spin values 0, 10, 255
    QTest::newRow("adjustment sends the values")
        << "rgbadjust_btn"
        << QStringList { "C6 11 22 6B 00 BB", "C6 11 22 6C 0A BB", "C6 11 22 6D FF BB" };
    // label_3 is not a push button, so buttonFrames calls the slot directly. Zero frames and zero
    // reports are expected.
    QTest::newRow("a label is no button") << "label_3" << QStringList {};
}

// Plays one buttonFrames_data row with permission and reset enabled. Both are needed: without
// either, some rows would send nothing.
void TstPictureControl::buttonFrames()
{
    QFETCH(QString, button);
    QFETCH(QStringList, frames);

    PictureControlWindows window;
    window.setPermitted(true);
    window.setResetEnabled(true);
    // These are the values the rgbadjust row expects: 0 is 00, 10 is 0A and 255 is FF.
    need<QSpinBox>(&window, "r_sb")->setValue(0);
    need<QSpinBox>(&window, "g_sb")->setValue(10);
    need<QSpinBox>(&window, "b_sb")->setValue(255);
    // The spy counts sendComData reports, so a row must put its frames on the wire and also report
    // once per frame.
    QSignalSpy reported(&mainCom, &Communication::sendComData);

    // part yields no pointer for a name that is not a push button. That is how the label row
    // reaches the else branch.
    if (auto *target = part<QPushButton>(&window, qPrintable(button))) {
        target->click();
    } else {
        // Something other than a button calling the slot sends nothing.
        QVERIFY(QMetaObject::invokeMethod(&window, "sendInstructionOperation"));
    }
    pty.readWire(frames);
    QCOMPARE(reported.count(), frames.size());
}

// Each row names a swatch and the two or three colour frames it must send.
void TstPictureControl::swatchFrames_data()
{
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<QStringList>("frames");

    // Data = index + 110 in hex; the name's first three letters say R (6B),
    // G (6C), B (6D).
    QTest::newRow("gray white sends 92 three times")
        << "rgbcolor_0"
        << QStringList { "C6 11 22 6B 92 BB", "C6 11 22 6C 92 BB", "C6 11 22 6D 92 BB" };
    QTest::newRow("gray darkest sends 6F")
        << "rgbcolor_35"
        << QStringList { "C6 11 22 6B 6F BB", "C6 11 22 6C 6F BB", "C6 11 22 6D 6F BB" };
    QTest::newRow("yellow row white")
        << "rg_color_0" << QStringList { "C6 11 22 6B 6E BB", "C6 11 22 6C 6E BB" };
    QTest::newRow("magenta row middle")
        << "r_bcolor_18" << QStringList { "C6 11 22 6B 80 BB", "C6 11 22 6D 80 BB" };
    QTest::newRow("red row darkest") << "r__color_35" << QStringList { "C6 11 22 6B 91 BB" };
    QTest::newRow("cyan row second")
        << "_gbcolor_1" << QStringList { "C6 11 22 6C 6F BB", "C6 11 22 6D 6F BB" };
    QTest::newRow("green row middle") << "_g_color_18" << QStringList { "C6 11 22 6C 80 BB" };
    QTest::newRow("blue row darkest") << "__bcolor_35" << QStringList { "C6 11 22 6D 91 BB" };
}

// Checks the wire only; swatch reports are counted in nothingSelectedSendsNothing and
// onlyForAnAdministrator.
void TstPictureControl::swatchFrames()
{
    QFETCH(QString, swatch);
    QFETCH(QStringList, frames);

    PictureControlWindows window;
    window.setPermitted(true);
    need<QPushButton>(&window, qPrintable(swatch))->click();
    pty.readWire(frames);
}

// Each row gives a swatch's tooltip colour and its index. In these rows the name's number n gives
// the shade 255 - 4n, so r__color_18 gives 255 - 72 = 183. The index equals n in every row except
// gray, where it is 36 - n: rgbcolor_35 gives 1, rgbcolor_18 gives 18, rgbcolor_0 gives 36.
void TstPictureControl::swatches_data()
{
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<int>("index");

    QTest::newRow("gray white") << "rgbcolor_0"
                                << "255,255,255" << 36;
    QTest::newRow("gray darkest") << "rgbcolor_35"
                                  << "115,115,115" << 1;
    QTest::newRow("yellow darkest") << "rg_color_35"
                                    << "255,255,115" << 35;
    QTest::newRow("magenta second") << "r_bcolor_1"
                                    << "255,251,255" << 1;
    QTest::newRow("red middle") << "r__color_18"
                                << "255,183,183" << 18;
    QTest::newRow("cyan white") << "_gbcolor_0"
                                << "255,255,255" << 0;
    QTest::newRow("green tenth") << "_g_color_10"
                                 << "215,255,215" << 10;
    QTest::newRow("blue darkest") << "__bcolor_35"
                                  << "115,115,255" << 35;
    QTest::newRow("gray middle") << "rgbcolor_18"
                                 << "183,183,183" << 18;
}

// The tooltip and the stylesheet must carry the same "r,g,b" text, so the colour shown and the
// colour named cannot drift apart.
void TstPictureControl::swatches()
{
    QFETCH(QString, swatch);
    QFETCH(QString, colour);
    QFETCH(int, index);

    PictureControlWindows window;
    auto *button = need<QPushButton>(&window, qPrintable(swatch));
    QCOMPARE(button->toolTip(), colour);
    QCOMPARE(button->styleSheet(), QStringLiteral("background-color:rgb(%1);").arg(colour));
    QCOMPARE(window.swatchIndexOf(swatch), index);
}

// Every push button in color_widget must be an empty-text 31x31 swatch with a stylesheet and a
// valid index. Their count, 252, matches seven name prefixes times the numbers 0 to 35.
void TstPictureControl::everySwatch()
{
    PictureControlWindows window;
    auto *grid = need<QWidget>(&window, "color_widget");
    int swatches = 0;
    for (QPushButton *button : grid->findChildren<QPushButton *>()) {
        ++swatches;
        QVERIFY2(button->text().isEmpty(), qPrintable(button->objectName()));
        QCOMPARE(button->size(), QSize(31, 31));
        QVERIFY2(!button->styleSheet().isEmpty(), qPrintable(button->objectName()));
        QVERIFY2(window.swatchIndexOf(button->objectName()) >= 0, qPrintable(button->objectName()));
    }
    QCOMPARE(swatches, 252);
    // A name that is not a swatch gives -1. The slot relies on this to tell step buttons from
    // swatches.
    QCOMPARE(window.swatchIndexOf("brightadd_btn"), -1);
}

// A change made during the pause after R reaches G and B.
void TstPictureControl::valuesReadPerFrame()
{
    PictureControlWindows window;
    window.setPermitted(true);
    auto *green = need<QSpinBox>(&window, "g_sb");
    auto *blue = need<QSpinBox>(&window, "b_sb");
    // The timer fires 10 ms into the click, inside the pause after the R frame. The expected data
    // 22 and 33 show that each frame reads its own spin box when it is sent, not all three up
    // front.
    QTimer::singleShot(10, green, [green, blue] {
        green->setValue(0x22);
        blue->setValue(0x33);
    });
    need<QPushButton>(&window, "rgbadjust_btn")->click();
    const QByteArray expected
        = joined({ "C6 11 22 6B 00 BB", "C6 11 22 6C 22 BB", "C6 11 22 6D 33 BB" });
    // Reads exactly the three frames' bytes and no more.
    QCOMPARE(pty.read(expected.size()), expected);
}

// With no screen selected, none of the step, colour-step, back-light, adjust, reset or swatch
// buttons sends anything, even with permission and reset enabled.
void TstPictureControl::nothingSelectedSendsNothing()
{
    selectedScreens.clear();
    PictureControlWindows window;
    window.setPermitted(true);
    window.setResetEnabled(true);
    QSignalSpy reported(&mainCom, &Communication::sendComData);
    for (const char *name : { "brightadd_btn", "bgrayadd_btn", "bladd_btn", "rgbadjust_btn",
                              "reset_btn", "rgbcolor_0" })
        need<QPushButton>(&window, name)->click();
    // Waits 150 ms and must read nothing; the spy then confirms no report was made either.
    QCOMPARE(pty.readFor(150), QByteArray());
    QCOMPARE(reported.count(), 0);
}

// Without setPermitted(true), clicks send nothing. Permission lost mid-sequence stops the rest and
// hides the window.
void TstPictureControl::onlyForAnAdministrator()
{
    PictureControlWindows window;
    QSignalSpy reported(&mainCom, &Communication::sendComData);
    for (const char *name : { "brightadd_btn", "rgbadjust_btn", "rgbcolor_0" })
        need<QPushButton>(&window, name)->click();
    QCOMPARE(pty.readFor(150), QByteArray());
    QCOMPARE(reported.count(), 0);

    // A logout during the pause after the first frame stops the rest and
    // closes the window.
    window.setPermitted(true);
    window.show();
    // The logout is queued by the first frame's report, so it is served in
    // the pause after that frame however loaded the machine is.
    const auto logout = connect(&mainCom, &Communication::sendComData, &window, [&window] {
        QTimer::singleShot(0, &window, [&window] { window.setPermitted(false); });
    });
    need<QPushButton>(&window, "bgrayadd_btn")->click();
    // Disconnected once the click returns, so the lambda, which captures the window by reference,
    // fires for no later report.
    disconnect(logout);
    // Only the gray step's first frame, 38 00, reaches the wire. The 39 and 3A frames never
    // follow.
    QCOMPARE(pty.read(6), joined({ "C6 11 22 38 00 BB" }));
    QCOMPARE(pty.readFor(150), QByteArray());
    QVERIFY(!window.isVisible());
}

// Each two-character entry is shown as its two characters joined by a comma: "11" and "23" give
// "1,1 ~ 2,3". An empty or missing entry, or one shorter than two characters, leaves the label
// empty.
void TstPictureControl::adjustRange_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("range");

    QTest::newRow("11 to 23") << "11"
                              << "23"
                              << "1,1 ~ 2,3";
    QTest::newRow("11 to FF") << "11"
                              << "FF"
                              << "1,1 ~ F,F";
    QTest::newRow("single screen 32") << "32"
                                      << "32"
                                      << "3,2 ~ 3,2";
    QTest::newRow("column 10") << "A1"
                               << "FF"
                               << "A,1 ~ F,F";
    // Entry text is shown unchanged even when it holds '%', so it is never taken as a placeholder.
    QTest::newRow("percent stays text") << "%1"
                                        << "%2"
                                        << "%,1 ~ %,2";
    QTest::newRow("nothing selected") << QString() << QString() << QString();
    QTest::newRow("last entry missing") << "11" << QString() << QString();
    QTest::newRow("entry too short") << "1"
                                     << "22" << QString();
}

void TstPictureControl::adjustRange()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, range);

    PictureControlWindows window;
    window.setAdjustRange("33", "44"); // an earlier range never lingers
    window.setAdjustRange(first, last);
    QCOMPARE(need<QLabel>(&window, "showrange_lb")->text(), range);
}

// The reset button starts disabled and follows setResetEnabled both ways.
void TstPictureControl::resetFollowsLink()
{
    PictureControlWindows window;
    auto *reset = need<QPushButton>(&window, "reset_btn");
    QVERIFY(!reset->isEnabled());
    window.setResetEnabled(true);
    QVERIFY(reset->isEnabled());
    window.setResetEnabled(false);
    QVERIFY(!reset->isEnabled());
}

// Toggles between the narrow and wide width. The height, the position and the arrow text must
// follow.
void TstPictureControl::pageTurning()
{
    PictureControlWindows window;
    window.show();
    auto *extend = need<QPushButton>(&window, "extend_btn");
    const QPoint where = window.pos();
    const auto state = [&] {
        return QStringLiteral("%1x%2 %3")
            .arg(window.width())
            .arg(window.height())
            .arg(extend->text());
    };
    QCOMPARE(state(), QStringLiteral("818x563 >>"));
    // 818 x 1285 = 1051130, and 1051130 / 820 = 1281.87. The expected 1281 shows that the fraction
    // is dropped, not rounded.
    extend->click();
    QCOMPARE(state(), QStringLiteral("1281x563 <<")); // 818 x 1285 / 820
    extend->click();
    QCOMPARE(state(), QStringLiteral("818x563 >>"));
    QCOMPARE(window.pos(), where);
}

// Values set in one window and written on close must come back in the next window, which reads
// them on construction.
void TstPictureControl::settingsRoundTrip()
{
    {
        PictureControlWindows window;
        QCOMPARE(need<QSpinBox>(&window, "r_sb")->value(), 0); // no file yet
        need<QSpinBox>(&window, "r_sb")->setValue(10);
        need<QSpinBox>(&window, "g_sb")->setValue(20);
        need<QSpinBox>(&window, "b_sb")->setValue(255);
        // Shown before closing, as in chrome, so close() acts on a visible window.
        window.show();
        window.close();
    }
    // Read only after the block has destroyed the first window.
    QSettings ini(config.iniPath(), QSettings::IniFormat);
    QCOMPARE(ini.value("PictureSetting/Red").toInt(), 10);
    QCOMPARE(ini.value("PictureSetting/Green").toInt(), 20);
    QCOMPARE(ini.value("PictureSetting/Blue").toInt(), 255);

    PictureControlWindows again;
    QCOMPARE(need<QSpinBox>(&again, "r_sb")->value(), 10);
    QCOMPARE(need<QSpinBox>(&again, "g_sb")->value(), 20);
    QCOMPARE(need<QSpinBox>(&again, "b_sb")->value(), 255);
}

// Each row stores up to three values under a group and gives the spin values a new window must
// show.
void TstPictureControl::settingsRead_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QVariantList>("stored"); // Red, Green, Blue; invalid = missing
    QTest::addColumn<QList<int>>("shown");

    QTest::newRow("in range") << "PictureSetting" << QVariantList { 1, 2, 3 }
                              << QList<int> { 1, 2, 3 };
    // Out-of-range values are held at the spin box bounds: 300 becomes 255 and -4 becomes 0.
    QTest::newRow("held to 0..255")
        << "PictureSetting" << QVariantList { 300, -4, 255 } << QList<int> { 255, 0, 255 };
    // Only whole-number text is read: "7" gives 7, while "abc" and "1.5" give 0.
    QTest::newRow("not a number reads 0")
        << "PictureSetting" << QVariantList { "abc", "7", "1.5" } << QList<int> { 0, 7, 0 };
    QTest::newRow("missing key reads 0")
        << "PictureSetting" << QVariantList { 9, QVariant(), 9 } << QList<int> { 9, 0, 9 };
    // Group names are matched by case, so "picturesetting" is ignored and all three values stay 0.
    QTest::newRow("group in other case is not read")
        << "picturesetting" << QVariantList { 9, 9, 9 } << QList<int> { 0, 0, 0 };
}

void TstPictureControl::settingsRead()
{
    QFETCH(QString, group);
    QFETCH(QVariantList, stored);
    QFETCH(QList<int>, shown);

    {
        // The block ends the QSettings object, which writes the file, before the window is built
        // and reads it.
        QSettings ini(config.iniPath(), QSettings::IniFormat);
        const char *keys[] = { "Red", "Green", "Blue" };
        for (int i = 0; i < 3; ++i) {
            if (stored.at(i).isValid())
                ini.setValue(group + "/" + keys[i], stored.at(i));
        }
    }
    PictureControlWindows window;
    QCOMPARE((QList<int> { need<QSpinBox>(&window, "r_sb")->value(),
                           need<QSpinBox>(&window, "g_sb")->value(),
                           need<QSpinBox>(&window, "b_sb")->value() }),
             shown);
}

// Switching the language must replace texts but keep the range label, the widened state, the spin
// values, the chosen tab, the width and the swatch tooltips.
void TstPictureControl::languageRoundTrip()
{
    PictureControlWindows window;
    window.setAdjustRange("11", "23");
    need<QPushButton>(&window, "extend_btn")->click();
    need<QSpinBox>(&window, "r_sb")->setValue(10);
    need<QSpinBox>(&window, "g_sb")->setValue(20);
    need<QSpinBox>(&window, "b_sb")->setValue(30);
    auto *tabs = need<QTabWidget>(&window, "picAdjustTabWidget");
    tabs->setCurrentIndex(3);
    // Taken first, so kept() can be compared with the tooltip as it stood before any switch.
    const QString tooltip = need<QPushButton>(&window, "rgbcolor_0")->toolTip();

    const auto kept = [&] {
        return QStringList { need<QLabel>(&window, "showrange_lb")->text(),
                             need<QPushButton>(&window, "extend_btn")->text(),
                             QString::number(need<QSpinBox>(&window, "r_sb")->value()),
                             QString::number(need<QSpinBox>(&window, "g_sb")->value()),
                             QString::number(need<QSpinBox>(&window, "b_sb")->value()),
                             QString::number(tabs->currentIndex()),
                             QString::number(window.width()),
                             need<QPushButton>(&window, "rgbcolor_0")->toolTip() };
    };
    const QStringList before = kept();
    // "<<" and 1281 show that the extend click above left the window wide.
    QCOMPARE(before, QStringList({ "1,1 ~ 2,3", "<<", "10", "20", "30", "3", "1281", tooltip }));

    setChinese(true);
    QCOMPARE(need<QLabel>(&window, "label_title")->text(), QStringLiteral("图像调整"));
    QCOMPARE(need<QLabel>(&window, "label_5")->text(), QStringLiteral("饱和度"));
    // The VIDEO tab title and the window title "Form" stay the same in Chinese.
    QCOMPARE(tabs->tabText(0), QStringLiteral("VIDEO"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("色温调整"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(kept(), before);
    QVERIFY(!need<QLabel>(&window, "show_rgb_image_lb")->pixmap(Qt::ReturnByValue).isNull());
    // The Chinese note is six plain lines, kept as six lines.
    auto *note = need<QTextBrowser>(&window, "textBrowser");
    QCOMPARE(note->document()->blockCount(), 6);
    QVERIFY(note->toPlainText().startsWith(QStringLiteral("在计算机和显示器中")));

    setChinese(false);
    QCOMPARE(need<QLabel>(&window, "label_title")->text(), QStringLiteral("Picture control"));
    QCOMPARE(kept(), before);
    // Switching back still leaves six blocks, so the English note does not keep the Chinese line
    // count by chance.
    QCOMPARE(note->document()->blockCount(), 6);
    QVERIFY(note->toPlainText().startsWith("In computers"));
}

// Every visible text has its Chinese form, but those the console shows in
// English in both languages.
void TstPictureControl::everyTextTranslated()
{
    PictureControlWindows window;
    const auto texts = [&window] {
        QStringList all;
        for (QLabel *label : window.findChildren<QLabel *>())
            all << label->text();
        for (QPushButton *button : window.findChildren<QPushButton *>())
            all << button->text();
        for (QGroupBox *box : window.findChildren<QGroupBox *>())
            all << box->title();
        auto *tabs = need<QTabWidget>(&window, "picAdjustTabWidget");
        for (int i = 0; i < tabs->count(); ++i)
            all << tabs->tabText(i);
        return all;
    };
    // Both lists are gathered in the same findChildren order, so position i names the same widget
    // in each. The size check guards that pairing.
    const QStringList english = texts();
    setChinese(true);
    const QStringList chinese = texts();
    setChinese(false);
    // The empty string covers the buttons without text, such as the step buttons and swatches.
    // These texts must stay identical in Chinese, and every other text must change.
    const QStringList untranslated = { "", "VIDEO", "VGA", "DVI/HDMI/YUV", ">>", "↑" };
    QCOMPARE(chinese.size(), english.size());
    for (int i = 0; i < english.size(); ++i) {
        if (!untranslated.contains(english.at(i)))
            QVERIFY2(chinese.at(i) != english.at(i), qPrintable(english.at(i)));
        else
            QCOMPARE(chinese.at(i), english.at(i));
    }
}

// Supplies main(), which creates the application object the widgets need and runs each private
// slot as a test.
QTEST_MAIN(TstPictureControl)
#include "tst_picturecontrol.moc"
