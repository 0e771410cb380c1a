// A delayed power-on of the wall on a real pty, and the later power
// commands that end it: the main window's, the timed power's, the remote's
// and bytes typed in the debug window, read as the splicing processor reads
// them.
#include "config/joinsettingwindows.h"
#include "console/appinit.h"
#include "features/debugwindows.h"
#include "features/remotecontrolwindows.h"
#include "features/timingsetwindows.h"
#include "link/spliceframe.h"
#include "support/threeportconsole.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

class TestDelayedPower : public QObject, public ThreePortConsole
{
    Q_OBJECT

private slots:
    void initTestCase() { (new AppInit(qApp))->applyDefaults(); }
    void init() { QVERIFY(setUpConsole()); }
    void cleanup() { tearDownConsole(); }

    void standbyEndsDelayedPowerOn_data();
    void standbyEndsDelayedPowerOn();
    void anyPowerCommandEndsDelayedPowerOn_data();
    void anyPowerCommandEndsDelayedPowerOn();
    void typedStartFinishedByThePowerOn_data();
    void typedStartFinishedByThePowerOn();
    void standbyEndsAPowerOnWhoseFirstFrameJoinedAStart_data();
    void standbyEndsAPowerOnWhoseFirstFrameJoinedAStart();

private:
    QStringList armPowerOn(const QTableWidgetSelectionRange &range);
};

// Logged in as the administrator, the wall 15 x 15 as the splicing settings
// window hands its size over, range selected and the power-on delayed 1 s:
// the power-on's frames, in the order they go out; none when the login could
// not be handed to the window.
QStringList TestDelayedPower::armPowerOn(const QTableWidgetSelectionRange &range)
{
    if (!QMetaObject::invokeMethod(window, "userLoginChange", Q_ARG(int, 0),
                                   Q_ARG(QString, QStringLiteral("admin"))))
        return {};
    emit topLevel<JoinSettingWindows>()->senddata(
        { { QStringLiteral("joinrow"), QStringLiteral("15") },
          { QStringLiteral("joincolumn"), QStringLiteral("15") } });
    auto *wall = get<QTableWidget>("cent_tablewidget");
    wall->clearSelection();
    wall->setRangeSelected(range, true);
    get<QCheckBox>("retard_btn")->setChecked(true);
    get<QSpinBox>("set_sec")->setValue(1);
    return SpliceFrame::batchTexts("10", "01", true, 0, selectedScreens);
}

void TestDelayedPower::standbyEndsDelayedPowerOn_data()
{
    QTest::addColumn<QString>("later"); // the power button clicked inside
    QTest::addColumn<bool>("laterDelayed");
    QTest::addColumn<QByteArray>("wire");

    // Four screens, 1 s apart; the later command comes 300 ms after the
    // first power-on frame.
    QTest::newRow("Standby") << "off_btn" << true
                             << QByteArray::fromHex("C6111110"
                                                    "01BB"
                                                    "C6112210"
                                                    "00BB");
    QTest::newRow("Boot, not delayed") << "on_btn" << false
                                       << QByteArray::fromHex("C6111110"
                                                              "01BB"
                                                              "C6112210"
                                                              "01BB");
    QTest::newRow("Boot, delayed again") << "on_btn" << true
                                         << QByteArray::fromHex("C6111110"
                                                                "01BB"
                                                                "C6111110"
                                                                "01BB"
                                                                "C6212110"
                                                                "01BB"
                                                                "C6121210"
                                                                "01BB"
                                                                "C6222210"
                                                                "01BB");
}

void TestDelayedPower::standbyEndsDelayedPowerOn()
{
    QFETCH(QString, later);
    QFETCH(bool, laterDelayed);
    QFETCH(QByteArray, wire);
    configure(false, false);
    open();
    auto *wall = get<QTableWidget>("cent_tablewidget");
    wall->clearSelection();
    wall->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    get<QCheckBox>("retard_btn")->setChecked(true);
    get<QSpinBox>("set_sec")->setValue(1);

    bool clicked = false;
    QObject scope;
    connect(&mainCom, &Communication::sendComData, &scope, [&] {
        if (clicked)
            return;
        clicked = true;
        QTimer::singleShot(0, this, [&] {
            get<QCheckBox>("retard_btn")->setChecked(laterDelayed);
            window->findChild<QPushButton *>(later)->click();
        });
    });
    get<QPushButton>("on_btn")->click();
    QVERIFY(clicked);
    // Both batches are over once click() has returned; a frame sent after
    // them would come a pause (1 s) later.
    QCOMPARE(wireAfter(lcd, mainCom, 1000), wire);
}

void TestDelayedPower::anyPowerCommandEndsDelayedPowerOn_data()
{
    QTest::addColumn<QString>("later"); // what sends the later power command
    QTest::addColumn<QStringList>("ending"); // its frames
    QTest::addColumn<bool>("ends"); // false: typed bytes that are no power command

    QTest::newRow("the main window's Standby")
        << "standby" << QStringList { "C611FF1000BB" } << true;
    QTest::newRow("the timing window's scheduled power-off")
        << "schedule" << QStringList { "C611FF1000BB" } << true;
    // The remote's On is the plain power command to every unit, its Off the
    // remote's power key.
    QTest::newRow("the remote window's ON")
        << "remote on" << QStringList { "C600FF1001BB" } << true;
    QTest::newRow("the remote window's OFF")
        << "remote off" << QStringList { "C611FFEB0EBB" } << true;
    // A typed power frame counts with any byte beside it, and in pieces
    // typed one after the other ("|" between the sends).
    QTest::newRow("the debug window's power frame, a byte after")
        << "C6 11 FF 10 00 BB 00" << QStringList { "C611FF1000BB00" } << true;
    QTest::newRow("the debug window's power frame, a byte before")
        << "00 C6 11 FF 10 00 BB" << QStringList { "00C611FF1000BB" } << true;
    QTest::newRow("the debug window's power frame in two sends")
        << "C6 11 FF|10 00 BB" << QStringList { "C611FF", "1000BB" } << true;
    QTest::newRow("the debug window's power frame in two sends, cut after four bytes")
        << "C6 11 FF 10|00 BB" << QStringList { "C611FF10", "00BB" } << true;
    // Frames the device reads as two signal commands, with a power frame's
    // bytes across them.
    QTest::newRow("the debug window's signal frames holding power bytes")
        << "C6 11 FF 20 C6 BB C6 10 22 BB 00 BB" << QStringList { "C611FF20C6BBC61022BB00BB" }
        << false;
    QTest::newRow("the debug window's signal frame and stray bytes holding power bytes")
        << "C6 11 FF 20 C6 BB 11 10 00 BB" << QStringList { "C611FF20C6BB111000BB" } << false;
}

// The whole wall powers on one screen a second; the later command comes half
// way through the third screen's delay. After its own frames nothing more of
// the power-on may follow.
void TestDelayedPower::anyPowerCommandEndsDelayedPowerOn()
{
    QFETCH(QString, later);
    QFETCH(QStringList, ending);
    QFETCH(bool, ends);
    configure(false, false);
    open();
    QVERIFY(isComOpen);
    const QStringList powerOn = armPowerOn(QTableWidgetSelectionRange(0, 0, 14, 14));
    QCOMPARE(selectedScreens.size(), 225);

    auto *timing = topLevel<TimingSetWindows>();
    auto *remote = topLevel<RemoteControlWindows>();
    auto *debug = topLevel<DebugWindows>();
    QVERIFY(timing && remote && debug);
    debug->setPermitted(true);
    const QDateTime offTime(QDate(2026, 12, 1), QTime(18, 0));
    timing->setClock([offTime] { return offTime; });

    QObject scope;
    watch(&scope);
    QString typed; // the debug window's send under way
    int endingAt = -1; // reports before the later command
    connect(&mainCom, &Communication::sendComData, &scope, [&] {
        if (reports.size() != 3 || endingAt >= 0)
            return;
        QTimer::singleShot(500, &scope, [&] {
            endingAt = reports.size();
            if (later == "standby") {
                get<QPushButton>("off_btn")->click();
            } else if (later == "schedule") {
                part<QCheckBox>(timing, "on_off_btn")->setChecked(true);
                part<QSpinBox>(timing, "bhour_sb")->setValue(8);
                part<QSpinBox>(timing, "shour_sb")->setValue(18);
                part<QSpinBox>(timing, "smimute_sb")->setValue(0);
                part<QPushButton>(timing, "starttime_btn")->click();
                QVERIFY(timing->isScheduleRunning());
                timing->tick();
            } else if (later.startsWith("remote")) {
                part<QPushButton>(remote, later == "remote on" ? "on_btn" : "off_btn")->click();
            } else {
                // Typed bytes are reported by the debug window alone.
                connect(&mainCom, &Communication::sendDebug, &scope,
                        [&](Communication::Handed handed) {
                            reports.append({ "lcd", typed.simplified().remove(' '),
                                             handed == Communication::Handed::Whole });
                        });
                for (const QString &send : later.split('|')) {
                    typed = send;
                    part<QLineEdit>(debug, "command_le")->setText(send);
                    part<QPushButton>(debug, "send_btn")->click();
                }
            }
            // A power-on that goes on regardless is cut short here, so
            // that the case fails rather than runs for minutes; where it is
            // to go on, once its next frame has gone.
            QTimer::singleShot(2500, &scope, [] { setBatchesStopped(true); });
            if (!ends) {
                connect(&mainCom, &Communication::sendComData, &scope, [&] {
                    if (reports.size() > endingAt + ending.size())
                        setBatchesStopped(true);
                });
            }
        });
    });
    get<QPushButton>("on_btn")->click();
    setBatchesStopped(false);
    if (timing->isScheduleRunning())
        part<QPushButton>(timing, "starttime_btn")->click();

    // The power-on frames already sent, at most one of them under way as
    // the later command came, then the later command's own, then nothing;
    // or, after bytes that are no power command, the power-on going on
    // until the case stops it.
    QVERIFY(endingAt == 3 || endingAt == 4);
    QStringList expected = powerOn.mid(0, endingAt) + ending;
    QStringList texts;
    for (const LinkReport &report : reports) {
        QCOMPARE(report.link, QStringLiteral("lcd"));
        QVERIFY(report.written);
        texts << report.text;
    }
    if (!ends) {
        const int after = texts.size() - expected.size();
        QVERIFY2(after >= 1, "the power-on ended");
        expected += powerOn.mid(endingAt, after);
    }
    QCOMPARE(texts, expected);
    // The batches are over once click() has returned; a frame sent after
    // them would come a pause (1 s) later.
    QCOMPARE(wireAfter(lcd, mainCom, 1000), writtenOn("lcd"));
}

void TestDelayedPower::typedStartFinishedByThePowerOn_data()
{
    QTest::addColumn<QString>("typed"); // the start of a frame
    QTest::addColumn<int>("after"); // power-on frames sent before it is typed

    // The next frame, C6 BB BB 10 01 BB, finishes it: the device reads
    // C6 11 FF 10 C6 BB, a power frame, which the power-on's own bytes made:
    // the power-on goes on.
    QTest::newRow("a power frame's start, finished by the next power-on frame")
        << "C6 11 FF 10" << 3;
    // C6 11 FF C6 BB BB is a frame, but its command C6 is no power.
    QTest::newRow("a start the next frame finishes as no power frame") << "C6 11 FF" << 3;
    // C6 11 C6 BB BB 10 is no frame: the device passes over the start and
    // reads the power-on whole.
    QTest::newRow("a start the next frame passes over") << "C6 11" << 3;
    // On pressed after the typing: the power-on is the last power command.
    QTest::newRow("a power frame's start typed before On, finished by the first power-on frame")
        << "C6 11 FF 10" << 0;
}

// Row 11 from column 11 - after to column 15 powers on one screen a second;
// the start of a frame is typed before On or in the pause after the
// after-th frame, and screen BB's power-on frame is what the device joins to
// it.
void TestDelayedPower::typedStartFinishedByThePowerOn()
{
    QFETCH(QString, typed);
    QFETCH(int, after);
    configure(false, false);
    open();
    QVERIFY(isComOpen);
    const QStringList powerOn = armPowerOn(QTableWidgetSelectionRange(10, 10 - after, 10, 14));
    QCOMPARE(selectedScreens.size(), 5 + after);
    QCOMPARE(powerOn.at(after), QStringLiteral("C6BBBB1001BB"));
    auto *debug = topLevel<DebugWindows>();
    QVERIFY(debug);
    debug->setPermitted(true);

    QObject scope;
    watch(&scope);
    connect(&mainCom, &Communication::sendDebug, &scope, [&](Communication::Handed handed) {
        reports.append(
            { "lcd", typed.simplified().remove(' '), handed == Communication::Handed::Whole });
    });
    auto type = [&] {
        part<QLineEdit>(debug, "command_le")->setText(typed);
        part<QPushButton>(debug, "send_btn")->click();
    };
    // The power-on goes on: it is cut short once its frame after the
    // joined one has gone.
    auto cutShort = [&] {
        connect(&mainCom, &Communication::sendComData, &scope, [&] {
            if (reports.size() > after + 2)
                setBatchesStopped(true);
        });
    };
    bool sent = false;
    if (after == 0) {
        type();
        sent = true;
        cutShort();
    }
    connect(&mainCom, &Communication::sendComData, &scope, [&] {
        if (reports.size() != after || sent)
            return;
        sent = true;
        QTimer::singleShot(0, &scope, type);
        cutShort();
    });
    get<QPushButton>("on_btn")->click();
    setBatchesStopped(false);

    QVERIFY(sent);
    QStringList expected = powerOn.mid(0, after);
    expected << typed.simplified().remove(' ') << powerOn.at(after) << powerOn.at(after + 1);
    QStringList texts;
    for (const LinkReport &report : reports) {
        QCOMPARE(report.link, QStringLiteral("lcd"));
        QVERIFY(report.written);
        texts << report.text;
    }
    QCOMPARE(texts, expected);
    // The batches are over once click() has returned; a frame sent after
    // them would come a pause (1 s) later.
    QCOMPARE(wireAfter(lcd, mainCom, 1000), writtenOn("lcd"));
}

void TestDelayedPower::standbyEndsAPowerOnWhoseFirstFrameJoinedAStart_data()
{
    QTest::addColumn<QString>("typed"); // typed before On
    QTest::addColumn<QByteArray>("wire");

    // Screen BB's frame C6 BB BB 10 01 BB after C6 11 FF: the device reads
    // C6 11 FF C6 BB BB, no power frame, and then 10 01 BB.
    QTest::newRow("a start the first frame joins into no power frame")
        << "C6 11 FF"
        << QByteArray::fromHex("C611FF"
                               "C6BBBB1001BB"
                               "C6BBDB1000BB");
    // C6 11 FF 10 C6 BB is a power frame the power-on's own bytes made.
    QTest::newRow("a power frame's start the first frame finishes")
        << "C6 11 FF 10"
        << QByteArray::fromHex("C611FF10"
                               "C6BBBB1001BB"
                               "C6BBDB1000BB");
    QTest::newRow("nothing typed") << ""
                                   << QByteArray::fromHex("C6BBBB1001BB"
                                                          "C6BBDB1000BB");
}

// A delayed power-on of row 11, columns 11 to 13, 1 s apart, after a frame
// start left on the stream; Standby, not delayed, in its first pause: no
// power-on frame follows the Standby, whatever the device made of the
// power-on's first frame.
void TestDelayedPower::standbyEndsAPowerOnWhoseFirstFrameJoinedAStart()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, wire);
    configure(false, false);
    open();
    QVERIFY(isComOpen);
    const QStringList powerOn = armPowerOn(QTableWidgetSelectionRange(10, 10, 10, 12));
    QCOMPARE(powerOn.value(0), QStringLiteral("C6BBBB1001BB"));
    auto *debug = topLevel<DebugWindows>();
    QVERIFY(debug);
    debug->setPermitted(true);
    if (!typed.isEmpty()) {
        part<QLineEdit>(debug, "command_le")->setText(typed);
        part<QPushButton>(debug, "send_btn")->click();
    }

    bool clicked = false;
    QObject scope;
    connect(&mainCom, &Communication::sendComData, &scope, [&] {
        if (clicked)
            return;
        clicked = true;
        QTimer::singleShot(300, &scope, [&] {
            get<QCheckBox>("retard_btn")->setChecked(false);
            get<QPushButton>("off_btn")->click();
        });
    });
    get<QPushButton>("on_btn")->click();
    QVERIFY(clicked);
    // Both batches are over once click() has returned; a frame sent after
    // them would come a pause (1 s) later.
    QCOMPARE(wireAfter(lcd, mainCom, 1000), wire);
}

QTEST_MAIN(TestDelayedPower)
#include "tst_delayedpower.moc"
