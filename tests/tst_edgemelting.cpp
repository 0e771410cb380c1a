// The edge blending window: linked sliders and spin boxes, the enable box,
// the two frames of Apply, EdgeSetting and the language change.

#include "adjust/edgemeltingwindows.h"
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
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

namespace {

// Both pairs as "spin/slider spin/slider".
QString values(QWidget *window)
{
    // Prints spin box then slider for each axis, so one comparison shows whether the two widgets
    // of a pair agree.
    return QStringLiteral("%1/%2 %3/%4")
        .arg(need<QSpinBox>(window, "hadjust_sb")->value())
        .arg(need<QSlider>(window, "hadjust_sd")->value())
        .arg(need<QSpinBox>(window, "vadjust_sb")->value())
        .arg(need<QSlider>(window, "vadjust_sd")->value());
}

} // namespace

// All test functions share one SpliceWire and one TempConfig. The wire is opened once for the run,
// and init puts back the screen selection and the ini file before each test.
class TstEdgeMelting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void form();
    void chrome();
    void coupling();
    void enableBox();
    void applyFrames_data();
    void applyFrames();
    void verticalReadAfterThePause();
    void nothingSelectedSendsNothing();
    void settingsRead_data();
    void settingsRead();
    void closeWritesEvenWithoutApply();
    void languageRoundTrip();

private:
    // Tests that could send end with readWire, passing the frames that should have arrived or an
    // empty list where nothing should have been sent.
    SpliceWire pty;
    TempConfig config;
};

void TstEdgeMelting::initTestCase()
{
    initResources();
    pty.open();
}

void TstEdgeMelting::cleanupTestCase()
{
    pty.close();
}

void TstEdgeMelting::init()
{
    // These two entries show up as the second and third bytes of every frame in applyFrames and
    // verticalReadAfterThePause ("C6 11 22 ...").
    selectedScreens = QStringList { "11", "22" };
    // Without the ini file, a window built in the test finds no EdgeSetting group and starts at
    // 0/0 0/0.
    QFile::remove(config.iniPath());
}

void TstEdgeMelting::form()
{
    EdgeMeltingWindows window;
    // chrome uses these 342 by 281 pixels to work out the centred position.
    QCOMPARE(window.size(), QSize(342, 281));
    QCOMPARE(window.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(need<QLabel>(&window, "label_title")->text(), QStringLiteral("Border effect"));
    QCOMPARE(values(&window), QStringLiteral("0/0 0/0"));
    for (const char *name : { "hadjust_sd", "vadjust_sd" }) {
        auto *slider = need<QSlider>(&window, name);
        QCOMPARE(slider->maximum(), 100);
        QCOMPARE(slider->orientation(), Qt::Horizontal);
    }
    for (const char *name : { "hadjust_sb", "vadjust_sb" })
        QCOMPARE(need<QSpinBox>(&window, name)->maximum(), 100);
    // The box starts unchecked, so the group holding the sliders and spin boxes starts disabled.
    QVERIFY(!need<QCheckBox>(&window, "enable_cb")->isChecked());
    QVERIFY(!need<QGroupBox>(&window, "fuseadjust_gb")->isEnabled());
}

void TstEdgeMelting::chrome()
{
    EdgeMeltingWindows window;
    QVERIFY(window.isHidden());
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window.property("CanMove").toBool());
    // Closing this window must not end the application.
    QVERIFY(!window.testAttribute(Qt::WA_QuitOnClose));
    // The form is centred on the desktop: 342 / 2 = 171 is taken off half the desktop width.
    const QRect desktop = QApplication::desktop()->geometry();
    // each operand halved on its own: 281 / 2 = 140
    QCOMPARE(window.pos(), QPoint(desktop.width() / 2 - 171, desktop.height() / 2 - 140));
    auto *close = need<QPushButton>(&window, "close_pbtn");
    QVERIFY(!close->icon().isNull());
    window.show();
    // The close button hides the window rather than leaving it shown.
    close->click();
    QVERIFY(!window.isVisible());
}

void TstEdgeMelting::coupling()
{
    EdgeMeltingWindows window;
    need<QCheckBox>(&window, "enable_cb")->setChecked(true);
    // The spy checks that moving either widget of a pair sends nothing over the communication
    // object; only Apply sends.
    QSignalSpy reported(&mainCom, &Communication::sendComData);
    // Setting the spin box moves its slider, and the next step checks the same the other way
    // round.
    need<QSpinBox>(&window, "hadjust_sb")->setValue(37);
    QCOMPARE(values(&window), QStringLiteral("37/37 0/0"));
    need<QSlider>(&window, "vadjust_sd")->setValue(80);
    QCOMPARE(values(&window), QStringLiteral("37/37 80/80"));
    pty.readWire({});
    QCOMPARE(reported.count(), 0);
}

void TstEdgeMelting::enableBox()
{
    EdgeMeltingWindows window;
    auto *box = need<QCheckBox>(&window, "enable_cb");
    auto *group = need<QGroupBox>(&window, "fuseadjust_gb");
    // Set while the group is disabled, the value still reaches the slider.
    need<QSpinBox>(&window, "hadjust_sb")->setValue(20);
    box->setChecked(true);
    QVERIFY(group->isEnabled());
    QVERIFY(need<QPushButton>(&window, "apply_btn")->isEnabled());
    // Unchecking disables the group and the widgets inside it but keeps their values.
    box->setChecked(false);
    QVERIFY(!group->isEnabled());
    QVERIFY(!need<QSlider>(&window, "hadjust_sd")->isEnabled());
    QCOMPARE(values(&window), QStringLiteral("20/20 0/0"));
    // Toggling the box by itself puts nothing on the wire.
    pty.readWire({});
}

void TstEdgeMelting::applyFrames_data()
{
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QStringList>("frames");

    // hor_border_aj 54, then ver_border_aj 55; the amount in two hex digits
    QTest::newRow("both 0") << 0 << 0 << QStringList { "C6 11 22 54 00 BB", "C6 11 22 55 00 BB" };
    // 10 is written as 0A and 100 as 64, the plain hex value of the amount.
    QTest::newRow("10 and 100") << 10 << 100
                                << QStringList { "C6 11 22 54 0A BB", "C6 11 22 55 64 BB" };
    // Amounts below 16 are padded to two digits: 15 gives 0F and 1 gives 01.
    QTest::newRow("single digit hex")
        << 15 << 1 << QStringList { "C6 11 22 54 0F BB", "C6 11 22 55 01 BB" };
}

void TstEdgeMelting::applyFrames()
{
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(QStringList, frames);

    EdgeMeltingWindows window;
    need<QCheckBox>(&window, "enable_cb")->setChecked(true);
    // Horizontal is set through the slider and vertical through the spin box, so the frames must
    // not depend on which widget of a pair was changed.
    need<QSlider>(&window, "hadjust_sd")->setValue(horizontal);
    need<QSpinBox>(&window, "vadjust_sb")->setValue(vertical);
    need<QPushButton>(&window, "apply_btn")->click();
    pty.readWire(frames);
}

void TstEdgeMelting::verticalReadAfterThePause()
{
    EdgeMeltingWindows window;
    need<QCheckBox>(&window, "enable_cb")->setChecked(true);
    auto *vertical = need<QSlider>(&window, "vadjust_sd");
    // The timer fires 10 ms later, after the click, yet the second frame carries 30. So horizontal
    // is read at the click, and vertical only after a pause during which events are processed.
    QTimer::singleShot(10, vertical, [vertical] { vertical->setValue(0x30); });
    need<QPushButton>(&window, "apply_btn")->click();
    pty.readWire({ "C6 11 22 54 00 BB", "C6 11 22 55 30 BB" });
}

void TstEdgeMelting::nothingSelectedSendsNothing()
{
    // With no screens selected, Apply builds no frame and emits no sendComData.
    selectedScreens.clear();
    EdgeMeltingWindows window;
    need<QCheckBox>(&window, "enable_cb")->setChecked(true);
    QSignalSpy reported(&mainCom, &Communication::sendComData);
    need<QPushButton>(&window, "apply_btn")->click();
    pty.readWire({});
    QCOMPARE(reported.count(), 0);
}

void TstEdgeMelting::settingsRead_data()
{
    QTest::addColumn<QString>("group");
    // An invalid QVariant means the key is not written at all.
    QTest::addColumn<QVariant>("horizontal"); // invalid = missing
    QTest::addColumn<QVariant>("vertical");
    QTest::addColumn<QString>("shown");

    QTest::newRow("no group") << QString() << QVariant() << QVariant() << "0/0 0/0";
    QTest::newRow("in range") << "EdgeSetting" << QVariant(25) << QVariant(75) << "25/25 75/75";
    // 150 is held to the widgets' maximum of 100, and a missing key reads 0.
    QTest::newRow("150 held to 100, vertical missing")
        << "EdgeSetting" << QVariant(150) << QVariant() << "100/100 0/0";
    // Text that is not a number reads 0, and -5 also ends up shown as 0.
    QTest::newRow("not a number reads 0")
        << "EdgeSetting" << QVariant("ab") << QVariant(-5) << "0/0 0/0";
    // The group name is matched with its case, so "edgesetting" is ignored.
    QTest::newRow("group in other case is not read")
        << "edgesetting" << QVariant(25) << QVariant(75) << "0/0 0/0";
}

void TstEdgeMelting::settingsRead()
{
    QFETCH(QString, group);
    QFETCH(QVariant, horizontal);
    QFETCH(QVariant, vertical);
    QFETCH(QString, shown);

    if (!group.isEmpty()) {
        QSettings ini(config.iniPath(), QSettings::IniFormat);
        ini.setValue(group + "/Other", 1); // the group exists even without its keys
        if (horizontal.isValid())
            ini.setValue(group + "/HAdjust", horizontal);
        if (vertical.isValid())
            ini.setValue(group + "/VAdjust", vertical);
    }
    EdgeMeltingWindows window;
    QCOMPARE(values(&window), shown);
    // The enable box is never restored from the file, whatever it holds.
    QVERIFY(!need<QCheckBox>(&window, "enable_cb")->isChecked());
}

void TstEdgeMelting::closeWritesEvenWithoutApply()
{
    {
        // The inner scope destroys the window before the ini file is opened below.
        EdgeMeltingWindows window;
        need<QCheckBox>(&window, "enable_cb")->setChecked(true);
        need<QSpinBox>(&window, "hadjust_sb")->setValue(10);
        need<QSpinBox>(&window, "vadjust_sb")->setValue(90);
        window.show();
        // Closing stores HAdjust and VAdjust even though Apply was never clicked.
        window.close();
    }
    QSettings ini(config.iniPath(), QSettings::IniFormat);
    ini.beginGroup("EdgeSetting");
    QCOMPARE(ini.childKeys(), QStringList({ "HAdjust", "VAdjust" })); // the box is not kept
    QCOMPARE(ini.value("HAdjust").toInt(), 10);
    QCOMPARE(ini.value("VAdjust").toInt(), 90);
    ini.endGroup();

    // A new window reads back what the closed one wrote.
    EdgeMeltingWindows again;
    QCOMPARE(values(&again), QStringLiteral("10/10 90/90"));
    // Neither closing nor reloading sends any frame.
    pty.readWire({});
}

void TstEdgeMelting::languageRoundTrip()
{
    EdgeMeltingWindows window;
    need<QCheckBox>(&window, "enable_cb")->setChecked(true);
    need<QSpinBox>(&window, "hadjust_sb")->setValue(33);
    need<QSlider>(&window, "vadjust_sd")->setValue(66);

    // Switching language retranslates the texts in place. The window title, the checked box, the
    // enabled group and both values are left as they were.
    setChinese(true);
    QCOMPARE(need<QLabel>(&window, "label_title")->text(), QStringLiteral("边缘融合"));
    QCOMPARE(need<QPushButton>(&window, "apply_btn")->text(), QStringLiteral("应用"));
    QCOMPARE(need<QCheckBox>(&window, "enable_cb")->text(), QStringLiteral("使用融合效果"));
    QCOMPARE(need<QGroupBox>(&window, "fuseadjust_gb")->title(), QStringLiteral("融合调节"));
    QCOMPARE(need<QLabel>(&window, "label")->text(), QStringLiteral("水平调节"));
    QCOMPARE(need<QLabel>(&window, "label_2")->text(), QStringLiteral("垂直调节"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Form"));
    QVERIFY(need<QCheckBox>(&window, "enable_cb")->isChecked());
    QVERIFY(need<QGroupBox>(&window, "fuseadjust_gb")->isEnabled());
    QCOMPARE(values(&window), QStringLiteral("33/33 66/66"));

    setChinese(false);
    QCOMPARE(need<QLabel>(&window, "label_title")->text(), QStringLiteral("Border effect"));
    QCOMPARE(values(&window), QStringLiteral("33/33 66/66"));
    // Changing language sends nothing.
    pty.readWire({});
}

QTEST_MAIN(TstEdgeMelting)
#include "tst_edgemelting.moc"
