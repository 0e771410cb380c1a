// What the console's buttons and table-menu entries put on the wire: frame
// texts for every row of the dispatch table, exact bytes on a pty with the
// pauses measured, TCP pauses, delayed power-on, Splice/Save/Load and the
// link's opening and closing with its prompts.
#include "accounts/loginwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "config/portsettingwindows.h"
#include "console/appinit.h"
#include "console/commanddispatch.h"
#include "console/vexilo_windows.h"
#include "features/aboutdialog.h"
#include "link/communication.h"
#include "link/linkstate.h"
#include "support/consolefixture.h"
#include "support/firstrundatabase.h"
#include "support/handedreport.h"
#include "support/loopbackserver.h"
#include "support/portwindow.h"
#include "support/promptcloser.h"
#include "support/ptypair.h"
#include "support/tempconfig.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTcpServer>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

// Qt Test fixture that builds a fresh main window for each test function over a temporary
// configuration and watches what reaches the splicing processor's link. Most checks read the
// sendComData emissions of mainCom through a QSignalSpy. The rest read the bytes arriving at a pty
// or loopback server, together with the shared link flags (isComOpen, isWirelessMode,
// videoMatrixOpened, rgbMatrixOpened) that the window sets as it opens and closes ports.
class TestDispatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rows_data();
    void rows();
    void radioGroupWithNothingOnSendsNothing();
    void singleWithUpOption();
    void setAddressRefusesWideAddresses();
    void pausesFollowTheLink_data();
    void pausesFollowTheLink();
    void serialBytesAndPause();
    void tcpPause();
    void delayedBoot();
    void spliceLinkageOff();
    void scenes_data();
    void scenes();
    void spliceLinkageOnWaitsResponse();
    void openCloseThreePorts();
    void openPrompts();
    void lostLinkClosesIt();
    void storedValuesOutOfRange_data();
    void storedValuesOutOfRange();

private:
    // Looks a child up by object name in the current window, so it is valid only between init()
    // and cleanup(), and again only after storedValuesOutOfRange has built its replacement window.
    template<typename T>
    T *get(const char *name)
    {
        return part<T>(window, name);
    }
    // Selects one inclusive rectangle of table cells, given as rows and columns, after dropping
    // any earlier selection.
    void select(int top, int left, int bottom, int right);
    // Turns a spy on sendComData into the list of frame texts it recorded, in emission order.
    QStringList sent(const QSignalSpy &spy);

    // Created in init() and deleted in cleanup() after the window, so the window never outlives
    // the settings it was built from.
    TempConfig *config = nullptr;
    // Owned by the fixture; storedValuesOutOfRange deletes it and builds another mid-test, so
    // cleanup() deletes whichever window is current.
    Vexilo_Windows *window = nullptr;
};

// Runs once before any test function, so every window built later starts from the application
// defaults.
void TestDispatch::initTestCase()
{
    // Parented to qApp, so it lives for the whole run and is not deleted per test.
    auto *appInit = new AppInit(qApp);
    appInit->applyDefaults();
}

// The configuration exists before the window because the window reads its stored settings when it
// is constructed; storedValuesOutOfRange depends on that by rewriting the ini file and then
// rebuilding the window.
void TestDispatch::init()
{
    config = new TempConfig;
    // Not a first start: these rows are about the main window.
    QVERIFY(FirstRunDatabase::copyInto(*config));
    window = new Vexilo_Windows;
    // The "Up" option starts on; most rows test the plain "Single".
    topLevel<AboutDialog>()->findChild<QCheckBox *>("upCheck")->setChecked(false);
    // The default selection is cells (0,0) to (1,1). Frames that address the whole block carry its
    // top-left and bottom-right screens, 11 and 22, hence the "C61122" prefix in rows_data.
    select(0, 0, 1, 1);
}

void TestDispatch::cleanup()
{
    // The serial link is closed through the window's own slot, called by name, before the window
    // is deleted; that slot is called only when a test left the link open.
    if (isComOpen)
        QMetaObject::invokeMethod(window, "closeSerial");
    delete window;
    delete config;
}

void TestDispatch::select(int top, int left, int bottom, int right)
{
    // Clearing first matters because setRangeSelected adds to the existing selection rather than
    // replacing it.
    auto *table = get<QTableWidget>("cent_tablewidget");
    table->clearSelection();
    table->setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
}

QStringList TestDispatch::sent(const QSignalSpy &spy)
{
    // Argument 0 of sendComData is the frame text. Argument 1 is the handed state, tested with
    // wholeIn, and argument 2 marks a matrix command (see spliceLinkageOnWaitsResponse).
    QStringList texts;
    for (const QList<QVariant> &args : spy)
        texts << args.at(0).toString();
    return texts;
}

void TestDispatch::rows_data()
{
    // Buttons are looked up first and actions second, so one column serves both kinds of sender.
    QTest::addColumn<QString>("sender"); // object name of a button or table action
    QTest::addColumn<QString>("radio"); // radio button to tick first
    // -1 means no login at all. An empty frames list means the sender must emit nothing, as Update
    // does when logged out or in mode 0.
    QTest::addColumn<int>("mode"); // login mode first, -1 none
    QTest::addColumn<QStringList>("frames");

    // Block 11..22 selected, link closed: every frame is still reported.
    const QString block = "C61122";
    // Single sends one frame per selected screen, naming the screen twice, with no block frame.
    // The screen code is column then row, each counted from 1, so cells (0,0), (0,1), (1,0) and
    // (1,1) give 11, 21, 12 and 22 in that order.
    QTest::newRow("Single per screen, VIDEO") << "run_btn"
                                              << "" << -1
                                              << QStringList { "C6111120"
                                                               "00BB",
                                                               "C6212120"
                                                               "00BB",
                                                               "C6121220"
                                                               "00BB",
                                                               "C6222220"
                                                               "00BB" };
    QTest::newRow("Boot") << "on_btn"
                          << "" << -1 << QStringList { block + "1001BB" };
    QTest::newRow("Standby") << "off_btn"
                             << "" << -1 << QStringList { block + "1000BB" };
    QTest::newRow("fan normally open") << "fan_apply"
                                       << "fan_open" << -1 << QStringList { block + "5601BB" };
    QTest::newRow("fan normal close") << "fan_apply"
                                      << "fan_close" << -1 << QStringList { block + "5602BB" };
    QTest::newRow("fan auto") << "fan_apply"
                              << "fan_auto" << -1 << QStringList { block + "5600BB" };
    // fan_sp1 10 and fan_sp2 255 are set by the test for this row.
    QTest::newRow("fan manual") << "fan_apply"
                                << "fan_manual" << -1
                                << QStringList { block + "5603BB", block + "560ABB",
                                                 block + "56FFBB" };
    QTest::newRow("TI 0") << "ti_apply"
                          << "ti0_btn" << -1 << QStringList { block + "5C00BB" };
    QTest::newRow("TI 1") << "ti_apply"
                          << "ti1_btn" << -1 << QStringList { block + "5C01BB" };
    QTest::newRow("A group") << "group_apply"
                             << "agroup_btn" << -1 << QStringList { block + "5B00BB" };
    QTest::newRow("B group") << "group_apply"
                             << "bgroup_btn" << -1 << QStringList { block + "5B01BB" };
    QTest::newRow("8 bit") << "ad_apply"
                           << "eightbit_btn" << -1 << QStringList { block + "6000BB" };
    QTest::newRow("10 bit") << "ad_apply"
                            << "tenbit_btn" << -1 << QStringList { block + "6001BB" };
    // Get seq and Look addr go to the fixed target FF whatever cells are selected.
    QTest::newRow("Get seq") << "getnum_btn1"
                             << "" << -1 << QStringList { "C6FF220000BB" };
    QTest::newRow("Look addr") << "lookadd_btn1"
                               << "" << -1 << QStringList { "C6FF240101BB" };
    QTest::newRow("lock addr") << "lock_btn1"
                               << "" << -1 << QStringList { block + "6701BB" };
    QTest::newRow("unlock addr") << "unlock_btn1"
                                 << "" << -1 << QStringList { block + "6700BB" };
    // Input seq 300, row 2, column 5 are typed by the test for this row.
    QTest::newRow("set addr") << "setadder_btn1"
                              << "" << -1
                              << QStringList { "C6FF23012CBB", "C6FF200201BB", "C6FF210501BB" };
    QTest::newRow("Version") << "software_btn"
                             << "" << -1 << QStringList { block + "5F01BB" };
    // Update needs login mode 1: the same button sends nothing when logged out, and the menu entry
    // sends nothing in mode 0.
    QTest::newRow("Update button, mode 1") << "pupdate_btn"
                                           << "" << 1 << QStringList { block + "FF01BB" };
    QTest::newRow("Update button, logged out") << "pupdate_btn"
                                               << "" << -1 << QStringList();
    QTest::newRow("aging open") << "age_open"
                                << "" << -1 << QStringList { block + "F101BB" };
    QTest::newRow("aging close") << "age_close"
                                 << "" << -1 << QStringList { block + "F100BB" };
    QTest::newRow("logo open") << "logo_open"
                               << "" << -1 << QStringList { block + "6601BB" };
    QTest::newRow("logo close") << "logo_close"
                                << "" << -1 << QStringList { block + "6600BB" };
    QTest::newRow("splice mode") << "joinmodel_btn"
                                 << "" << -1 << QStringList { block + "EF01BB" };
    QTest::newRow("single mode") << "alonemodel_btn"
                                 << "" << -1 << QStringList { block + "EF00BB" };
    QTest::newRow("ADM") << "amd_btn"
                         << "" << -1 << QStringList { block + "FE00BB" };
    QTest::newRow("Normal") << "common_btn"
                            << "" << -1 << QStringList { block + "FE01BB" };
    QTest::newRow("menu Still") << "still_action"
                                << "" << -1 << QStringList { block + "5101BB" };
    QTest::newRow("menu Local save") << "local_save_action"
                                     << "" << -1 << QStringList { block + "5301BB" };
    QTest::newRow("menu black screen") << "no_signal_black_action"
                                       << "" << -1 << QStringList { block + "5E00BB" };
    QTest::newRow("menu blue screen") << "no_signal_blue_action"
                                      << "" << -1 << QStringList { block + "5D01BB" };
    QTest::newRow("menu aging open") << "mode_open_action"
                                     << "" << -1 << QStringList { block + "F101BB" };
    QTest::newRow("menu aging off") << "mode_off_action"
                                    << "" << -1 << QStringList { block + "F100BB" };
    QTest::newRow("menu positive") << "positive_action"
                                   << "" << -1 << QStringList { block + "F200BB" };
    QTest::newRow("menu inverse") << "inverse_action"
                                  << "" << -1 << QStringList { block + "F201BB" };
    QTest::newRow("menu Update, mode 1") << "update_action"
                                         << "" << 1 << QStringList { block + "FF01BB" };
    QTest::newRow("menu Update, mode 0") << "update_action"
                                         << "" << 0 << QStringList();
    // The 2K, 4K and Multi screen entries need login mode 2 and send nothing when logged out.
    QTest::newRow("menu 2K, mode 2") << "mode_2k_action"
                                     << "" << 2 << QStringList { block + "FC00BB" };
    QTest::newRow("menu 4K, mode 2") << "mode_4k_action"
                                     << "" << 2 << QStringList { block + "FC01BB" };
    QTest::newRow("menu Multi screen, mode 2") << "multi_screen_action"
                                               << "" << 2 << QStringList { block + "FC02BB" };
    QTest::newRow("menu 2K, logged out") << "mode_2k_action"
                                         << "" << -1 << QStringList();
}

void TestDispatch::rows()
{
    QFETCH(QString, sender);
    QFETCH(QString, radio);
    QFETCH(int, mode);
    QFETCH(QStringList, frames);

    // Logging in is done by emitting the login window's signal, so the main window takes the mode
    // as though a user had logged in.
    if (mode >= 0)
        emit topLevel<LoginWindows>()->userLogin(mode, QStringLiteral("x"));
    if (!radio.isEmpty())
        window->findChild<QRadioButton *>(radio)->setChecked(true);
    // Every field is filled for every row; only the fan manual and set addr rows read these
    // values.
    get<QSpinBox>("fan_sp1")->setValue(10);
    get<QSpinBox>("fan_sp2")->setValue(255);
    get<QLineEdit>("num_le1")->setText("300");
    get<QLineEdit>("x_le1")->setText("2");
    get<QLineEdit>("y_le1")->setText("5");

    QSignalSpy spy(&mainCom, &Communication::sendComData);
    if (auto *button = window->findChild<QAbstractButton *>(sender)) {
        // With the link closed some buttons, such as on_btn, are disabled (see
        // openCloseThreePorts), and click() on a disabled button does nothing, so the button is
        // enabled first.
        button->setEnabled(true);
        button->click();
    } else {
        auto *action = window->findChild<QAction *>(sender);
        // The sender name goes into the failure message, so a renamed object shows which row
        // broke.
        QVERIFY2(action, qPrintable(sender));
        action->trigger();
    }
    QCOMPARE(sent(spy), frames);
    for (const QList<QVariant> &args : spy)
        QVERIFY(!wholeIn(args.at(1))); // the link is closed
}

void TestDispatch::radioGroupWithNothingOnSendsNothing()
{
    // No radio button in these groups is checked after init(), so each Apply must find no choice
    // and neither emit a frame nor write to the log.
    QSignalSpy spy(&mainCom, &Communication::sendComData);
    for (const char *name : { "ti_apply", "group_apply", "ad_apply", "fan_apply" })
        get<QPushButton>(name)->click();
    QCOMPARE(spy.size(), 0);
    QVERIFY(get<QTextEdit>("com_textedit")->toPlainText().isEmpty());
}

// With Up on, Single with DVI becomes one block frame for 11..22 with data 11. With Up off, as in
// serialBytesAndPause, it sends one frame per screen with data 02. The cell is relabelled DVI
// either way.
void TestDispatch::singleWithUpOption()
{
    auto *about = topLevel<AboutDialog>();
    QVERIFY(about);
    auto *up = about->findChild<QCheckBox *>("upCheck");
    QVERIFY(up);
    up->setChecked(true);
    QVERIFY(about->isUpCheck());
    get<QComboBox>("signal_type_cb")->setCurrentIndex(2);
    QSignalSpy spy(&mainCom, &Communication::sendComData);
    get<QPushButton>("run_btn")->click();
    QCOMPARE(sent(spy), QStringList({ "C611222011BB" }));
    QCOMPARE(get<QTableWidget>("cent_tablewidget")->item(1, 1)->text(), QStringLiteral("DVI"));
}

void TestDispatch::setAddressRefusesWideAddresses()
{
    // PromptCloser records and dismisses each message box, so the refusal is checked by its title.
    PromptCloser prompts;
    get<QLineEdit>("num_le1")->setText("1");
    // 256 does not fit in the single address byte, so nothing is sent and a prompt appears
    // instead.
    get<QLineEdit>("x_le1")->setText("256");
    get<QLineEdit>("y_le1")->setText("5");
    QSignalSpy spy(&mainCom, &Communication::sendComData);
    get<QPushButton>("setadder_btn1")->click();
    QCOMPARE(spy.size(), 0);
    QCOMPARE(prompts.titles, QStringList({ "Prompt" }));
}

void TestDispatch::pausesFollowTheLink_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("wireless");
    QTest::addColumn<bool>("delayed");
    // Serial links pause 50 ms and TCP links 200 ms. A delayed power-on pauses its delay instead,
    // here 3 s, so 3000 ms.
    QTest::addColumn<int>("pause"); // ms after each frame
    QTest::newRow("input switch, serial") << "run_btn" << false << false << 50;
    QTest::newRow("input switch, TCP") << "run_btn" << true << false << 200;
    QTest::newRow("standby, serial") << "off_btn" << false << false << 50;
    QTest::newRow("standby, TCP") << "off_btn" << true << false << 200;
    QTest::newRow("delayed power-on 3 s, TCP") << "on_btn" << true << true << 3000;
}

// The pause each link gets, from the plan alone: the byte tests below only
// check that at least that long passed, which a loaded machine cannot break.
void TestDispatch::pausesFollowTheLink()
{
    QFETCH(QString, sender);
    QFETCH(bool, wireless);
    QFETCH(bool, delayed);
    QFETCH(int, pause);
    // The row is looked up by the same object name that rows_data uses; a null result would mean
    // no table entry for that sender.
    const SendRow *row = CommandDispatch::findRow(sender);
    QVERIFY(row);
    SendRows::FormState state;
    state.wireless = wireless;
    state.signalIndex = 2; // DVI
    state.delayed = delayed;
    state.delaySeconds = 3;
    // The plan is worked out from the row and the form state alone, without a window or a link, so
    // the pause can be compared exactly.
    const SendRows::Plan plan = SendRows::plan(*row, state);
    QVERIFY(!plan.frames.isEmpty());
    for (const SendRows::Frame &frame : plan.frames)
        QCOMPARE(frame.pause, pause);
}

void TestDispatch::serialBytesAndPause()
{
    PtyPair pty;
    QVERIFY(pty.start());
    // Only the splicing processor's port is aimed at the pty, so only mainCom opens.
    aimPorts(pty.nearEnd());
    get<QToolButton>("port_open_btn")->click();
    QVERIFY(isComOpen);
    QVERIFY(!isWirelessMode);
    select(0, 0, 1, 0); // screens 11 and 12
    get<QComboBox>("signal_type_cb")->setCurrentIndex(2); // DVI

    QElapsedTimer clock;
    clock.start();
    get<QPushButton>("run_btn")->click();
    const qint64 elapsed = clock.elapsed();
    // Two 6-byte frames, one for each screen, arrive back to back, 12 bytes in all.
    QCOMPARE(pty.read(12),
             QByteArray::fromHex("C611112002BB"
                                 "C612122002BB"));
    // At least the two 50 ms pauses; which pause a link gets is pinned
    // without a clock in pausesFollowTheLink.
    QVERIFY2(elapsed >= 100, qPrintable(QString::number(elapsed)));
    // The log writes each frame as comma-separated hex after '>', with "(OK)" once it has been
    // written to the open port.
    QCOMPARE(get<QTextEdit>("com_textedit")->toPlainText(),
             QStringLiteral(">C6,11,11,20,02,BB(OK)\n>C6,12,12,20,02,BB(OK)"));
    QVERIFY(get<QLabel>("show_comstatus")->text().endsWith(" Opened"));
}

void TestDispatch::tcpPause()
{
    LoopbackServer server;
    QVERIFY(server.listen());
    auto *ports = topLevel<PortSettingWindows>();
    // wire_rbtn switches the port settings to TCP, and the open button then connects to the
    // loopback server instead of a serial port.
    part<QRadioButton>(ports, "wire_rbtn")->setChecked(true);
    part<QLineEdit>(ports, "addrip_lb")->setText("127.0.0.1");
    part<QLineEdit>(ports, "port_lb")->setText(QString::number(server.port()));
    get<QToolButton>("port_open_btn")->click();
    QVERIFY(isComOpen && isWirelessMode);

    QElapsedTimer clock;
    clock.start();
    get<QPushButton>("off_btn")->click();
    const qint64 standby = clock.elapsed();
    QCOMPARE(server.read(6),
             QByteArray::fromHex("C61122"
                                 "1000BB"));
    // A single standby frame over TCP must be followed by at least its 200 ms pause before click()
    // returns.
    QVERIFY2(standby >= 200, qPrintable(QString::number(standby)));

    // "Splice" pauses 50 ms on every link.
    clock.restart();
    get<QPushButton>("single_btn")->click();
    const qint64 splice = clock.elapsed();
    QVERIFY2(splice >= 50, qPrintable(QString::number(splice)));
    QVERIFY(get<QLabel>("show_comstatus")->text().startsWith("WIRELESS "));
}

void TestDispatch::delayedBoot()
{
    // retard_btn is what enables the delay spin box, which this line checks before setting 1 s.
    get<QCheckBox>("retard_btn")->setChecked(true);
    QVERIFY(get<QSpinBox>("set_sec")->isEnabled());
    get<QSpinBox>("set_sec")->setValue(1);
    select(0, 0, 0, 1); // 11 and 21
    // The link is closed in this test, so on_btn has to be enabled by hand.
    get<QPushButton>("on_btn")->setEnabled(true);

    QSignalSpy spy(&mainCom, &Communication::sendComData);
    QElapsedTimer clock;
    QList<qint64> at;
    QObject scope; // the connection ends with this test
    connect(&mainCom, &Communication::sendComData, &scope,
            [&at, &clock] { at << clock.elapsed(); });
    clock.start();
    get<QPushButton>("on_btn")->click();
    const qint64 total = clock.elapsed();
    QCOMPARE(sent(spy),
             QStringList({ "C6111110"
                           "01BB",
                           "C6212110"
                           "01BB" }));
    // The second frame goes out at least the 1 s delay after the first. The total of at least 2000
    // ms shows that a pause also follows the last frame before click() returns.
    QVERIFY2(at.value(1) - at.value(0) >= 1000, qPrintable(QString::number(at.value(1))));
    QVERIFY2(total >= 2000, qPrintable(QString::number(total)));

    // With 4K the fixed target wins.
    get<QCheckBox>("_4k_btn")->setChecked(true);
    get<QCheckBox>("retard_btn")->setChecked(false);
    spy.clear();
    get<QPushButton>("on_btn")->click();
    // 4K sends a single power frame to 00 FF whatever cells are selected.
    QCOMPARE(sent(spy), QStringList({ "C600FF1001BB" }));
}

void TestDispatch::spliceLinkageOff()
{
    // Index 3 is HDMI, so the splice frame for block 11..22 carries data 03.
    get<QComboBox>("signal_type_cb")->setCurrentIndex(3); // HDMI
    QSignalSpy spy(&mainCom, &Communication::sendComData);
    QString cellWhenSent;
    QObject scope; // the connection ends with this test
    connect(&mainCom, &Communication::sendComData, &scope, [this, &cellWhenSent] {
        if (auto *item = get<QTableWidget>("cent_tablewidget")->item(0, 0))
            cellWhenSent = item->text();
    });
    get<QPushButton>("single_btn")->click();
    QCOMPARE(sent(spy), QStringList({ "C611222003BB" }));
    QCOMPARE(cellWhenSent, QStringLiteral("HDMI")); // cells first, then the frame
}

void TestDispatch::scenes_data()
{
    // The scene number is 1-based while the combo index is 0-based; the test sets index scene - 1.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("scene"); // 1-based
    QTest::addColumn<QString>("frame");
    QTest::newRow("Save scene 3") << "save_btn" << 3 << "C611FF5903BB";
    QTest::newRow("Load scene 1") << "load_btn" << 1 << "C611FF5A01BB";
    // The scene goes out as one hex byte: 12 becomes 0C and 16 becomes 10. The frame always
    // targets 11 FF.
    QTest::newRow("Load scene 12 as 0C") << "load_btn" << 12 << "C611FF5A0CBB";
    QTest::newRow("Save scene 16 as 10") << "save_btn" << 16 << "C611FF5910BB";
}

void TestDispatch::scenes()
{
    QFETCH(QString, button);
    QFETCH(int, scene);
    QFETCH(QString, frame);
    // Save and Load need a login; mode 0 is enough here.
    emit topLevel<LoginWindows>()->userLogin(0, QStringLiteral("x"));
    get<QComboBox>("scene_cb")->setCurrentIndex(scene - 1);
    select(1, 1, 1, 1); // the scene frames ignore the selection
    QSignalSpy spy(&mainCom, &Communication::sendComData);
    QElapsedTimer clock;
    clock.start();
    window->findChild<QPushButton *>(button)->click();
    // Save and Load hold at least the 50 ms pause before click() returns.
    QVERIFY(clock.elapsed() >= 50);
    QCOMPARE(sent(spy), QStringList({ frame }));
}

void TestDispatch::spliceLinkageOnWaitsResponse()
{
    // No matrix port of its own is open, so the matrix commands go out on
    // the splicing processor's link and reach the log as matrix lines.
    get<QCheckBox>("link_cb")->setChecked(true);
    // Ticking link_cb is what enables the matrix type choice.
    QVERIFY(get<QComboBox>("matrix_type_cb")->isEnabled());
    auto *matrix = topLevel<MatrixConfigurationWindows>();
    // Both preferences are run: with matrix preferred, the matrix commands go before the splice
    // frame, otherwise after it.
    for (bool matrixFirst : { true, false }) {
        part<QRadioButton>(matrix, matrixFirst ? "mpreferred_rbt" : "spreferred_rbt")
            ->setChecked(true);
        QSignalSpy spy(&mainCom, &Communication::sendComData);
        QElapsedTimer clock;
        clock.start();
        get<QPushButton>("single_btn")->click();
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(spy.size() > 1, "the VIDEO model builds commands for the four outputs");
        QStringList kinds;
        for (const QList<QVariant> &args : spy)
            kinds << (args.at(2).toBool() ? "matrix" : args.at(0).toString());
        // Exactly one emission is the splice frame; every other one is a matrix command.
        const int matrixCount = spy.size() - 1;
        QStringList expected;
        for (int i = 0; i < matrixCount; ++i)
            expected << QStringLiteral("matrix");
        if (matrixFirst)
            expected.append("C611222000BB");
        else
            expected.prepend("C611222000BB");
        QCOMPARE(kinds, expected);
        // interval 100 ms after each matrix command, response wait 100 ms, 50 ms
        // after the splice frame
        QVERIFY2(elapsed >= matrixCount * 100 + 150, qPrintable(QString::number(elapsed)));
    }
    // After linkage the cell names the matrix source, "VIDEO 1", not the plain signal.
    QCOMPARE(get<QTableWidget>("cent_tablewidget")->item(0, 0)->text(), QStringLiteral("VIDEO 1"));
}

void TestDispatch::openCloseThreePorts()
{
    PtyPair lcd, video, rgb;
    QVERIFY(lcd.start() && video.start() && rgb.start());
    // Three distinct ptys: the splicing processor, the video matrix and the RGB matrix each get a
    // port of their own.
    aimPorts(lcd.nearEnd(), video.nearEnd(), rgb.nearEnd());
    get<QToolButton>("port_open_btn")->click();
    QVERIFY(isComOpen && videoMatrixOpened && rgbMatrixOpened && !isWirelessMode);
    QVERIFY(!get<QToolButton>("port_open_btn")->isEnabled());
    QVERIFY(get<QToolButton>("port_close_btn")->isEnabled());
    QVERIFY(get<QPushButton>("on_btn")->isEnabled());
    QVERIFY(get<QPushButton>("beginplan_btn")->isEnabled());
    // The status label lists every opened port, separated by spaces, ahead of " Opened".
    QCOMPARE(get<QLabel>("show_comstatus")->text(),
             lcd.nearEnd() + " " + video.nearEnd() + " " + rgb.nearEnd() + " Opened");

    // Closing clears all three link flags and disables the power buttons again.
    get<QToolButton>("port_close_btn")->click();
    QVERIFY(!isComOpen && !videoMatrixOpened && !rgbMatrixOpened);
    QVERIFY(get<QToolButton>("port_open_btn")->isEnabled());
    QVERIFY(!get<QPushButton>("on_btn")->isEnabled());
    QVERIFY(get<QLabel>("show_comstatus")->text().endsWith(" Closed"));

    // The video matrix on the splicing processor's own port shares its link.
    aimPorts(lcd.nearEnd(), lcd.nearEnd());
    get<QToolButton>("port_open_btn")->click();
    QVERIFY(isComOpen && !videoMatrixOpened);
}

void TestDispatch::openPrompts()
{
    PromptCloser prompts;
    PtyPair lcd, video;
    QVERIFY(lcd.start() && video.start());

    // Three failing serial attempts follow: a missing port, video and RGB on the same path, and a
    // missing RGB port. Each attempt must leave every link closed.
    aimPorts("/nonexistent/com7");
    get<QToolButton>("port_open_btn")->click();
    aimPorts(lcd.nearEnd(), video.nearEnd(), video.nearEnd());
    get<QToolButton>("port_open_btn")->click();
    aimPorts(lcd.nearEnd(), video.nearEnd(), "/nonexistent/rgb");
    get<QToolButton>("port_open_btn")->click();
    QVERIFY(!isComOpen && !videoMatrixOpened && !rgbMatrixOpened);
    QVERIFY(get<QToolButton>("port_open_btn")->isEnabled());

    // Wireless: nothing listens on this loopback port.
    quint16 port;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    auto *ports = topLevel<PortSettingWindows>();
    part<QRadioButton>(ports, "wire_rbtn")->setChecked(true);
    part<QLineEdit>(ports, "addrip_lb")->setText("127.0.0.1");
    part<QLineEdit>(ports, "port_lb")->setText(QString::number(port));
    get<QToolButton>("port_open_btn")->click();
    QVERIFY(!isComOpen);

    // Missing ports produce "Prompt" boxes and a port conflict produces a "Warning". The path is
    // shown upper-cased: "/nonexistent/com7" appears as "/NONEXISTENT/COM7".
    QCOMPARE(prompts.titles, QStringList({ "Prompt", "Warning", "Prompt", "Prompt" }));
    QCOMPARE(prompts.texts,
             QStringList({ "Please confirm whether /NONEXISTENT/COM7 exists or has been occupied!",
                           "The video matrix port conflicts with the RGB matrix port!",
                           "Please confirm whether /NONEXISTENT/RGB exists or has been occupied!",
                           "Please confirm that the IP address or port is correct!" }));
    // Every port of the failed attempts was closed again.
    QVERIFY(!mainCom.serialPort()->isOpen());
    QVERIFY(!videoMatrixCom.serialPort()->isOpen());
}

void TestDispatch::lostLinkClosesIt()
{
    PtyPair pty;
    QVERIFY(pty.start());
    aimPorts(pty.nearEnd());
    get<QToolButton>("port_open_btn")->click();
    QVERIFY(isComOpen);
    // Killing the pty's far end makes the open port fail while the window still holds it open.
    pty.kill();
    // socat gone, the kernel reports the hang-up to QSerialPort.
    QTRY_VERIFY_WITH_TIMEOUT(!isComOpen, 20000);
    QVERIFY(get<QToolButton>("port_open_btn")->isEnabled());
    QVERIFY(get<QLabel>("show_comstatus")->text().endsWith(" Closed"));
    QSignalSpy spy(&mainCom, &Communication::sendComData);
    // Once the link is closed the frame is still emitted and reported, but not as handed over
    // whole.
    get<QPushButton>("off_btn")->setEnabled(true);
    get<QPushButton>("off_btn")->click();
    QCOMPARE(spy.size(), 1);
    QVERIFY(!wholeIn(spy.at(0).at(1)));
}

void TestDispatch::storedValuesOutOfRange_data()
{
    // These lines are appended after a 2 × 2 wall written by the test, so each case changes only
    // the one stored index.
    QTest::addColumn<QString>("ini"); // keys of MainSetting besides the wall size
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("frames");

    // An index outside its combo box falls back to the first item: the frame
    // stays six bytes and names a real signal or scene.
    QTest::newRow("SignalIndex=7, Splice sends VIDEO") << "SignalIndex=7\n"
                                                       << "single_btn"
                                                       << QByteArray::fromHex("C6112220"
                                                                              "00BB");
    QTest::newRow("SignalIndex=-1, Splice sends VIDEO") << "SignalIndex=-1\n"
                                                        << "single_btn"
                                                        << QByteArray::fromHex("C6112220"
                                                                               "00BB");
    QTest::newRow("SceneIndex=40, Load recalls scene 1") << "SceneIndex=40\n"
                                                         << "load_btn"
                                                         << QByteArray::fromHex("C611FF5A"
                                                                                "01BB");
    QTest::newRow("SceneIndex=-5, Load recalls scene 1") << "SceneIndex=-5\n"
                                                         << "load_btn"
                                                         << QByteArray::fromHex("C611FF5A"
                                                                                "01BB");
}

void TestDispatch::storedValuesOutOfRange()
{
    QFETCH(QString, ini);
    QFETCH(QString, button);
    QFETCH(QByteArray, frames);

    // The old window goes first, and the file is closed at the end of its block before the new
    // window reads it, so the rebuilt window starts from the rewritten settings.
    delete window;
    {
        QFile file(config->iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[MainSetting]\nRow=2\nColumn=2\n" + ini.toLatin1());
    }
    window = new Vexilo_Windows;
    // The rebuilt window brings its own About dialog state, so Up is turned off again as in
    // init().
    topLevel<AboutDialog>()->findChild<QCheckBox *>("upCheck")->setChecked(false);
    PtyPair pty;
    QVERIFY(pty.start());
    aimPorts(pty.nearEnd());
    get<QToolButton>("port_open_btn")->click();
    QVERIFY(isComOpen);
    // Block 11..22, which gives the C61122 prefix expected in the data rows.
    select(0, 0, 1, 1);
    QSignalSpy spy(&mainCom, &Communication::sendComData);
    window->findChild<QPushButton *>(button)->click();
    // The pty must deliver exactly the expected bytes, with nothing extra within the 200 ms given
    // to readThenFor.
    QCOMPARE(pty.readThenFor(frames.size(), 200), frames);
    // The reported text is the same bytes written as upper-case hex, for example C611FF5A01BB for
    // scene 1.
    QCOMPARE(sent(spy), QStringList { QString::fromLatin1(frames.toHex().toUpper()) });
    // The link is open here, so the frame must be reported as handed over whole, unlike in rows().
    QVERIFY(wholeIn(spy.at(0).at(1)));
}

QTEST_MAIN(TestDispatch)
#include "tst_dispatch.moc"
