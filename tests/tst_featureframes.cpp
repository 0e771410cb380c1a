// What the feature windows put on the wire, one table per window: each
// control clicked with a given selection, the frames reported to the command
// log and the exact bytes on a pty. Then the role gate of the reserved
// windows, alone and as the main window drives it at login and logout.

#include "accounts/loginwindows.h"
#include "adjust/picturecontrolwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "console/vexilo_windows.h"
#include "features/aboutdialog.h"
#include "features/addersetwindows.h"
#include "features/debugwindows.h"
#include "features/playsetwindows.h"
#include "features/remotecontrolwindows.h"
#include "link/linkstate.h"
#include "support/consolefixture.h"
#include "support/filebytes.h"
#include "support/firstrundatabase.h"
#include "support/framebytes.h"
#include "support/handedreport.h"
#include "support/promptcloser.h"
#include "support/ptypair.h"
#include "support/tempconfig.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <memory>

// Each frame test sets the global selectedScreens, clicks one named control and checks two things.
// The first is the frame texts reported through mainCom's sendComData signal, in order. The second
// is the same frames as bytes on the far end of the pty. The last three slots check the role gate.
class TestFeatureFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void playFrames_data();
    void playFrames();
    void remoteFrames_data();
    void remoteFrames();
    void addressFrames_data();
    void addressFrames();
    void addressRefusesWhatTheFrameCannotHold_data();
    void addressRefusesWhatTheFrameCannotHold();
    void addressValidators_data();
    void addressValidators();
    void versionQuery_data();
    void versionQuery();
    void addressSequenceWithAClickInItsPause();
    void closedLinkStillReports();
    void unknownSenderSendsNothing();

    void reservedWindowsNeedPermission();
    void rolesFromTheMainWindow_data();
    void rolesFromTheMainWindow();
    void logoutWritesShownWindowsOnly_data();
    void logoutWritesShownWindowsOnly();

private:
    void frameColumns();
    void clickAndCompare(QWidget *window);

    // One pty serves every test. mainCom writes to its near end and the tests read the far end, so
    // a test that writes must read back all it wrote, or the next test's read would begin with
    // stale bytes.
    PtyPair pty;
};

void TestFeatureFrames::initTestCase()
{
    QVERIFY(pty.start());
    // mainCom is a global, opened once on the near end for the whole run and closed in
    // cleanupTestCase.
    QVERIFY(mainCom.openSerialPort(LinkSettings(), pty.nearEnd()));
}

void TestFeatureFrames::cleanupTestCase()
{
    isComOpen = false;
    mainCom.closeSerialPort();
}

void TestFeatureFrames::init()
{
    // The globals are reset before each test, so a test that closes the link or empties the
    // selection cannot leak into the next one. The default selection is the single screen 11.
    isComOpen = true;
    isWirelessMode = false;
    selectedScreens = QStringList { "11" };
}

// The shared column set of the frame tables; addressFrames_data adds a fourth column after calling
// it.
void TestFeatureFrames::frameColumns()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QStringList>("frames"); // as the log reports them, in order
}

// Clicks the row's control with the row's selection; the frames must be
// reported in order and their bytes arrive on the far end of the pty.
void TestFeatureFrames::clickAndCompare(QWidget *window)
{
    QFETCH(QString, control);
    QFETCH(QStringList, selection);
    QFETCH(QStringList, frames);

    selectedScreens = selection;
    // The control is found by its object name, and a missing one fails the row with that name as
    // the message.
    auto *button = window->findChild<QAbstractButton *>(control);
    QVERIFY2(button, qPrintable(control));
    // Each report carries the frame text, what was written and whether it is a matrix command,
    // checked below in that order.
    QSignalSpy reported(&mainCom, &Communication::sendComData);
    button->click();

    QStringList texts;
    for (const QList<QVariant> &report : reported) {
        QVERIFY(wholeIn(report.at(1))); // written
        QVERIFY(!report.at(2).toBool()); // not a matrix command
        texts << report.at(0).toString();
    }
    QCOMPARE(texts, frames);
    QByteArray expected;
    for (const QByteArray &frame : hexFrames(frames))
        expected += frame;
    // Each frame is 12 hex digits, so six bytes: three frames are read as 18 bytes. Reading
    // exactly that many leaves the pty empty for the next row.
    QCOMPARE(pty.read(expected.size()), expected);
}

void TestFeatureFrames::playFrames_data()
{
    frameColumns();
    const QStringList start { "11" };
    struct Row
    {
        const char *control;
        const char *data; // the frame's data byte: the codes do not follow the labels
    };
    const Row rows[] = {
        { "pic_rbtn", "23" },  { "video_rbtn", "22" }, { "bvp_rbtn0", "50" }, { "bvp_rbtn1", "51" },
        { "bvp_rbtn2", "52" }, { "bvp_rbtn3", "53" },  { "no1_btn", "31" },   { "no2_btn", "32" },
        { "no3_btn", "33" },   { "no4_btn", "34" },    { "no5_btn", "35" },   { "no6_btn", "36" },
        { "no7_btn", "37" },   { "auto_btn", "30" },   { "up_btn", "01" },    { "left_btn", "03" },
        { "enter_btn", "05" }, { "right_btn", "04" },  { "down_btn", "02" },  { "play_btn", "0A" },
        { "pause_btn", "0B" }, { "pre_btn", "0C" },    { "next_btn", "0D" },  { "exit_btn", "06" },
        { "cycle_btn", "21" }, { "manual_btn", "20" }, { "deg_rbtn0", "24" }, { "deg_rbtn1", "25" },
        { "deg_rbtn2", "26" }, { "deg_rbtn3", "27" },
    };
    // Each row clicks one control with the selection 11 and expects one frame whose data byte is
    // the row's: play_btn with 0A gives C61111EB0ABB.
    for (const Row &row : rows)
        QTest::newRow(row.control)
            << row.control << start << QStringList { QStringLiteral("C61111EB%1BB").arg(row.data) };
    // One frame over the first to the last selected screen, whatever lies
    // between, in selection order.
    QTest::newRow("PLAY over 11..33")
        << "play_btn" << QStringList { "11", "22", "33" } << QStringList { "C61133EB0ABB" };
    // The order is the selection's, not sorted: 21 then 12 gives 2112 in the screen bytes, with 27
    // as the data byte.
    QTest::newRow("270 over 21..12")
        << "deg_rbtn3" << QStringList { "21", "12" } << QStringList { "C62112EB27BB" };
    // With nothing selected there is no first or last screen, so no frame is sent at all.
    QTest::newRow("nothing selected") << "auto_btn" << QStringList {} << QStringList {};
}

void TestFeatureFrames::playFrames()
{
    PlaySetWindows window;
    // Without permission this window sends nothing, as reservedWindowsNeedPermission shows.
    window.setPermitted(true);
    clickAndCompare(&window);
}

void TestFeatureFrames::remoteFrames_data()
{
    frameColumns();
    const QStringList start { "11" };
    struct Row
    {
        const char *control;
        const char *frame;
    };
    const Row rows[] = {
        { "off_btn", "C61111EB0EBB" },    { "on_btn", "C600FF1001BB" },
        { "adjust_btn", "C61111EB07BB" }, { "mode_btn", "C61111EB09BB" },
        { "up_btn", "C61111EB01BB" },     { "menu_btn", "C61111EB08BB" },
        { "left_btn", "C61111EB03BB" },   { "enter_btn", "C61111EB05BB" },
        { "right_btn", "C61111EB04BB" },  { "down_btn", "C61111EB02BB" },
        { "exit_btn", "C61111EB06BB" },   { "play_btn", "C61111EB0ABB" },
        { "pause_btn", "C61111EB0BBB" },  { "pre_btn", "C61111EB0CBB" },
        { "next_btn", "C61111EB0DBB" },
    };
    for (const Row &row : rows)
        QTest::newRow(row.control) << row.control << start << QStringList { row.frame };
    // OFF follows the same first-to-last rule: 12..21 and 21..12 differ only in the order of the
    // screen bytes.
    QTest::newRow("OFF over 12..21")
        << "off_btn" << QStringList { "12", "21" } << QStringList { "C61221EB0EBB" };
    QTest::newRow("OFF over 21..12")
        << "off_btn" << QStringList { "21", "12" } << QStringList { "C62112EB0EBB" };
    // Power on goes to every unit (00..FF), selected or not.
    QTest::newRow("ON with nothing selected")
        << "on_btn" << QStringList {} << QStringList { "C600FF1001BB" };
    // MODE, unlike ON, needs a selection and sends nothing without one.
    QTest::newRow("MODE with nothing selected") << "mode_btn" << QStringList {} << QStringList {};
}

void TestFeatureFrames::remoteFrames()
{
    RemoteControlWindows window;
    window.setPermitted(true);
    clickAndCompare(&window);
}

void TestFeatureFrames::addressFrames_data()
{
    frameColumns();
    QTest::addColumn<QStringList>("fields"); // num_le, x_le, y_le

    const QStringList start { "11" };
    // empty gives all three fields an empty text, for rows whose control reads none of them.
    const QStringList empty { "", "", "" };
    // Queries go to fixed targets, whatever is selected.
    QTest::newRow("Get seq") << "getnum_btn" << start << QStringList { "C6FF220000BB" } << empty;
    QTest::newRow("Get seq, nothing selected")
        << "getnum_btn" << QStringList {} << QStringList { "C6FF220000BB" } << empty;
    QTest::newRow("Look addr") << "lookadd_btn" << start << QStringList { "C6FF240101BB" } << empty;
    QTest::newRow("Look addr, nothing selected")
        << "lookadd_btn" << QStringList {} << QStringList { "C6FF240101BB" } << empty;
    // The adjacent literals join into one frame, C611116701BB. Lock and unlock differ only in the
    // byte before BB, 01 against 00.
    QTest::newRow("lock addr") << "lock_btn" << start
                               << QStringList { "C6111167"
                                                "01BB" }
                               << empty;
    QTest::newRow("lock addr over 11..33") << "lock_btn" << QStringList { "11", "22", "33" }
                                           << QStringList { "C6113367"
                                                            "01BB" }
                                           << empty;
    QTest::newRow("unlock addr over 11..33") << "unlock_btn" << QStringList { "11", "22", "33" }
                                             << QStringList { "C6113367"
                                                              "00BB" }
                                             << empty;
    QTest::newRow("lock addr, nothing selected")
        << "lock_btn" << QStringList {} << QStringList {} << empty;

    // set addr: the sequence number as two bytes to FF 23, then the row
    // address to FF 20 and the column address to FF 21, each with "set" (01).
    QTest::newRow("set addr 1234 / 1 / 2")
        << "setadder_btn" << start << QStringList { "C6FF2304D2BB", "C6FF200101BB", "C6FF210201BB" }
        << QStringList { "1234", "1", "2" };
    // Empty fields count as 0: the sequence goes out as 0000 and both addresses as 00, each still
    // followed by 01.
    QTest::newRow("set addr, empty fields are 0")
        << "setadder_btn" << start << QStringList { "C6FF230000BB", "C6FF200001BB", "C6FF210001BB" }
        << empty;
    // 255 is 00FF in two bytes and 10 is 0A; the hex digits come out in upper case.
    QTest::newRow("set addr 255 / 10 / 255, upper-case digits")
        << "setadder_btn" << start << QStringList { "C6FF2300FFBB", "C6FF200A01BB", "C6FF21FF01BB" }
        << QStringList { "255", "10", "255" };
    // Leading zeros are dropped before conversion: 0012 is 12, sent as 000C, and 007 is 07.
    QTest::newRow("set addr, leading zeros ignored")
        << "setadder_btn" << start << QStringList { "C6FF23000CBB", "C6FF200701BB", "C6FF210001BB" }
        << QStringList { "0012", "007", "0" };
    // 9999 is 270F. The set frames go to FF targets, so they are sent even with nothing selected.
    QTest::newRow("set addr 9999, nothing selected")
        << "setadder_btn" << QStringList {}
        << QStringList { "C6FF23270FBB", "C6FF200001BB", "C6FF210001BB" }
        << QStringList { "9999", "", "" };
}

void TestFeatureFrames::addressFrames()
{
    QFETCH(QStringList, fields);
    AdderSetWindows window;
    // setText bypasses the fields' validators, so the rows can hold any text. AdderSetWindows
    // sends without any setPermitted call.
    part<QLineEdit>(&window, "num_le")->setText(fields.at(0));
    part<QLineEdit>(&window, "x_le")->setText(fields.at(1));
    part<QLineEdit>(&window, "y_le")->setText(fields.at(2));
    clickAndCompare(&window);
}

void TestFeatureFrames::addressRefusesWhatTheFrameCannotHold_data()
{
    QTest::addColumn<QStringList>("fields"); // num_le, x_le, y_le
    QTest::addColumn<QString>("message");

    const QString address = QStringLiteral("Row and column addresses must be 0 to 255!");
    const QString sequence = QStringLiteral("The sequence number must be 0 to 9999!");
    // Texts set by program pass no validator; none of them may reach the wire.
    QTest::newRow("row 256") << QStringList { "1", "256", "5" } << address;
    QTest::newRow("column 9999") << QStringList { "1", "5", "9999" } << address;
    QTest::newRow("row not a number") << QStringList { "1", "1a", "5" } << address;
    QTest::newRow("column negative") << QStringList { "1", "5", "-1" } << address;
    // A leading blank is refused too, although the number after it is in range.
    QTest::newRow("row with a blank") << QStringList { "1", " 5", "5" } << address;
    QTest::newRow("sequence of five digits") << QStringList { "10000", "1", "1" } << sequence;
    // The sequence is read as decimal only, so FF is refused.
    QTest::newRow("sequence in hexadecimal") << QStringList { "FF", "1", "1" } << sequence;
}

void TestFeatureFrames::addressRefusesWhatTheFrameCannotHold()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    // prompts collects the title and text of each prompt raised while it lives.
    PromptCloser prompts;
    AdderSetWindows window;
    part<QLineEdit>(&window, "num_le")->setText(fields.at(0));
    part<QLineEdit>(&window, "x_le")->setText(fields.at(1));
    part<QLineEdit>(&window, "y_le")->setText(fields.at(2));
    QSignalSpy reported(&mainCom, &Communication::sendComData);
    part<QPushButton>(&window, "setadder_btn")->click();
    // A refused field stops the whole sequence: no frame is reported, one prompt names the fault,
    // and nothing reaches the pty within 100 ms.
    QCOMPARE(reported.count(), 0);
    QCOMPARE(prompts.titles, QStringList { "Prompt" });
    QCOMPARE(prompts.texts, QStringList { message });
    QCOMPARE(pty.readFor(100), QByteArray());
}

void TestFeatureFrames::addressValidators_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept"); // what the field holds after typing

    QTest::newRow("sequence 9999") << "num_le"
                                   << "9999"
                                   << "9999";
    QTest::newRow("sequence, fifth digit refused") << "num_le"
                                                   << "12345"
                                                   << "1234";
    QTest::newRow("sequence, letters refused") << "num_le"
                                               << "1a2"
                                               << "12";
    QTest::newRow("row 255") << "x_le"
                             << "255"
                             << "255";
    // Typing goes through the validator key by key. 25 is still acceptable, but the 6 that would
    // make 256 is refused, so the text stops at 25.
    QTest::newRow("row, 256 stops at 25") << "x_le"
                                          << "256"
                                          << "25";
    // 300 stops at 30 for the same reason: any third digit after 30 would exceed 255.
    QTest::newRow("row, 300 stops at 30") << "x_le"
                                          << "300"
                                          << "30";
    QTest::newRow("row, fourth digit refused") << "x_le"
                                               << "1000"
                                               << "100";
    QTest::newRow("column 199") << "y_le"
                                << "199"
                                << "199";
    // The minus sign is refused and the 5 after it is kept.
    QTest::newRow("column, minus refused") << "y_le"
                                           << "-5"
                                           << "5";
}

void TestFeatureFrames::addressValidators()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    AdderSetWindows window;
    auto *edit = part<QLineEdit>(&window, qPrintable(field));
    // keyClicks types through the validator, unlike the setText calls the other address tests use.
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), kept);
}

void TestFeatureFrames::versionQuery_data()
{
    frameColumns();
    // The version query uses the same first-to-last screen bytes with its own command byte: 12..34
    // gives C612345F01BB.
    QTest::newRow("start selection")
        << "look_pbtn" << QStringList { "11" } << QStringList { "C611115F01BB" };
    QTest::newRow("block 12..34") << "look_pbtn" << QStringList { "12", "34" }
                                  << QStringList { "C612345F01BB" };
    QTest::newRow("nothing selected") << "look_pbtn" << QStringList {} << QStringList {};
}

void TestFeatureFrames::versionQuery()
{
    // The dialog is built with a temporary configuration in place and sends without any
    // setPermitted call.
    TempConfig config;
    AboutDialog dialog;
    clickAndCompare(&dialog);
}

// The pause after each frame serves events: a click there sends its own
// frame from inside the sequence, and an edit there does not change the
// frames still to come, which were read and checked before the first.
void TestFeatureFrames::addressSequenceWithAClickInItsPause()
{
    AdderSetWindows window;
    part<QLineEdit>(&window, "num_le")->setText(QStringLiteral("1"));
    part<QLineEdit>(&window, "x_le")->setText(QStringLiteral("2"));
    part<QLineEdit>(&window, "y_le")->setText(QStringLiteral("3"));
    // A zero timer fires only once events are served, here inside the pause after the first frame.
    // It changes the row to 999 and clicks Look addr.
    QTimer::singleShot(0, &window, [&window] {
        part<QLineEdit>(&window, "x_le")->setText(QStringLiteral("999"));
        part<QPushButton>(&window, "lookadd_btn")->click();
    });
    QSignalSpy reported(&mainCom, &Communication::sendComData);
    part<QPushButton>(&window, "setadder_btn")->click();
    QStringList texts;
    for (const QList<QVariant> &report : reported)
        texts << report.at(0).toString();
    // The Look addr frame lands between the sequence frame and the address frames. The row frame
    // still carries 02, not 999, because the fields were read before the first frame.
    const QStringList frames { "C6FF230001BB", "C6FF240101BB", "C6FF200201BB", "C6FF210301BB" };
    QCOMPARE(texts, frames);
    QByteArray expected;
    for (const QByteArray &frame : hexFrames(frames))
        expected += frame;
    QCOMPARE(pty.read(expected.size()), expected);
}

// With the link closed nothing is written, and each frame is still reported,
// unmarked.
void TestFeatureFrames::closedLinkStillReports()
{
    // init restores the link flag for the next test.
    isComOpen = false;
    RemoteControlWindows remote;
    remote.setPermitted(true);
    AdderSetWindows address;
    QSignalSpy reported(&mainCom, &Communication::sendComData);
    part<QPushButton>(&remote, "up_btn")->click();
    part<QPushButton>(&address, "setadder_btn")->click();
    QStringList texts;
    for (const QList<QVariant> &report : reported)
        texts << report.at(0).toString() + (wholeIn(report.at(1)) ? " written" : " not written");
    QCOMPARE(texts,
             QStringList({ "C61111EB01BB not written", "C6FF230000BB not written",
                           "C6FF200001BB not written", "C6FF210001BB not written" }));
    // With the link closed, 100 ms of waiting finds the pty empty.
    QCOMPARE(pty.readFor(100), QByteArray());
}

// The send slots serve their own controls only.
void TestFeatureFrames::unknownSenderSendsNothing()
{
    PlaySetWindows play;
    play.setPermitted(true);
    RemoteControlWindows remote;
    remote.setPermitted(true);
    AdderSetWindows address;
    // A button owned by none of the windows, with a name none of them know.
    QPushButton stranger;
    stranger.setObjectName(QStringLiteral("nobody_btn"));
    QSignalSpy reported(&mainCom, &Communication::sendComData);
    for (QWidget *window : { static_cast<QWidget *>(&play), static_cast<QWidget *>(&remote),
                             static_cast<QWidget *>(&address) }) {
        // The slot is private: only its name reaches it from outside.
        QVERIFY(connect(&stranger, SIGNAL(clicked()), window, SLOT(sendInstructionOperation())));
        // Called directly there is no sender at all.
        QVERIFY(QMetaObject::invokeMethod(window, "sendInstructionOperation"));
    }
    // The click reaches all three slots through the connections made above, with stranger as
    // sender, and none of them may send.
    stranger.click();
    QCOMPARE(reported.count(), 0);
}

void TestFeatureFrames::reservedWindowsNeedPermission()
{
    // None of the three windows gets setPermitted here.
    PlaySetWindows play;
    RemoteControlWindows remote;
    DebugWindows debug;
    QSignalSpy reported(&mainCom, &Communication::sendComData);
    QSignalSpy raw(&mainCom, &Communication::sendDebug);

    // Nobody is logged in when the windows are built.
    part<QAbstractButton>(&play, "play_btn")->click();
    part<QPushButton>(&remote, "on_btn")->click();
    // A well-formed command, so the refusal below comes from the missing role and not from the
    // text.
    part<QLineEdit>(&debug, "command_le")->setText(QStringLiteral("C6 11 22 20 02 BB"));
    part<QPushButton>(&debug, "send_btn")->click();
    QCOMPARE(reported.count(), 0);
    QCOMPARE(raw.count(), 0);
    // The debug window reports the refusal in its result browser.
    QCOMPARE(part<QTextBrowser>(&debug, "result_tb")->toPlainText(), QStringLiteral("failed!"));
    // Without the role a typo is refused as any send is.
    part<QLineEdit>(&debug, "command_le")->setText(QStringLiteral("C6 1"));
    part<QPushButton>(&debug, "send_btn")->click();
    QCOMPARE(part<QTextBrowser>(&debug, "result_tb")->toPlainText(), QStringLiteral("failed!"));
    QCOMPARE(pty.readFor(100), QByteArray());

    // Taking the role away closes a shown window.
    for (QWidget *window : { static_cast<QWidget *>(&play), static_cast<QWidget *>(&remote),
                             static_cast<QWidget *>(&debug) })
        window->show();
    // Granting permission while the windows are shown keeps each of them visible.
    play.setPermitted(true);
    remote.setPermitted(true);
    debug.setPermitted(true);
    QVERIFY(play.isVisible() && remote.isVisible() && debug.isVisible());
    // Withdrawing it hides each one.
    play.setPermitted(false);
    remote.setPermitted(false);
    debug.setPermitted(false);
    QVERIFY(play.isHidden());
    QVERIFY(remote.isHidden());
    QVERIFY(debug.isHidden());
}

void TestFeatureFrames::rolesFromTheMainWindow_data()
{
    QTest::addColumn<int>("mode"); // -1: logout after a login in mode 1
    QTest::addColumn<QStringList>("usable"); // reserved windows that still send, and stay open

    QTest::newRow("mode 0, administrator")
        << 0 << QStringList { "PlaySetWindows", "RemoteControl" };
    QTest::newRow("mode 1, with the advanced page")
        << 1 << QStringList { "PlaySetWindows", "RemoteControl", "DebugWindows" };
    QTest::newRow("mode 2, plain user") << 2 << QStringList {};
    QTest::newRow("logout") << -1 << QStringList {};
}

void TestFeatureFrames::rolesFromTheMainWindow()
{
    QFETCH(int, mode);
    QFETCH(QStringList, usable);

    TempConfig config;
    auto console = std::make_unique<Vexilo_Windows>();
    // The main window builds the login window and the reserved windows as top-level widgets, which
    // are found here by type.
    auto *login = topLevel<LoginWindows>();
    auto *play = topLevel<PlaySetWindows>();
    auto *remote = topLevel<RemoteControlWindows>();
    auto *debug = topLevel<DebugWindows>();
    QVERIFY(login && play && remote && debug);

    // The highest role first, with every reserved window open, then the
    // row's login (or a logout).
    emit login->userLogin(1, QStringLiteral("x"));
    for (QWidget *window : { static_cast<QWidget *>(play), static_cast<QWidget *>(remote),
                             static_cast<QWidget *>(debug) })
        window->show();
    if (mode < 0)
        emit login->userLogout();
    else
        emit login->userLogin(mode, QStringLiteral("x"));

    QSignalSpy reported(&mainCom, &Communication::sendComData);
    QSignalSpy raw(&mainCom, &Communication::sendDebug);
    // Each window then tries once to send: play, up, and a raw debug command.
    part<QAbstractButton>(play, "play_btn")->click();
    part<QPushButton>(remote, "up_btn")->click();
    part<QLineEdit>(debug, "command_le")->setText(QStringLiteral("C6 11 11 EB 0A BB"));
    part<QPushButton>(debug, "send_btn")->click();

    QStringList sending;
    QStringList open;
    // The play frame would be the first report and the up frame the last, so checking both ends
    // tells which of the two windows sent.
    if (reported.count() > 0 && reported.at(0).at(0) == QStringLiteral("C61111EB0ABB"))
        sending << "PlaySetWindows";
    if (reported.count() > 0 && reported.last().at(0) == QStringLiteral("C61111EB01BB"))
        sending << "RemoteControl";
    if (raw.count() == 1)
        sending << "DebugWindows";
    for (QWidget *window : { static_cast<QWidget *>(play), static_cast<QWidget *>(remote),
                             static_cast<QWidget *>(debug) }) {
        // Object names are collected, which is why the data uses RemoteControl, the remote
        // window's object name, rather than its class name.
        if (window->isVisible())
            open << window->objectName();
    }
    // A window must either send and stay open, or be refused and closed.
    QCOMPARE(sending, usable);
    QCOMPARE(open, usable);
    // Each report and each raw send is six bytes; reading them all keeps the shared pty empty for
    // the next row.
    pty.read(6 * (reported.count() + raw.count()));
}

void TestFeatureFrames::logoutWritesShownWindowsOnly_data()
{
    QTest::addColumn<int>("mode"); // of the login before the logout
    QTest::addColumn<QString>("shown"); // the window shown at the logout, if any
    QTest::addColumn<QStringList>("groups"); // of config.ini afterwards

    // The file as written below holds only its MainSetting group.
    const QStringList untouched { "[MainSetting]" };
    QTest::newRow("mode 0, nothing shown: file as it was") << 0 << "" << untouched;
    QTest::newRow("mode 1, nothing shown: file as it was") << 1 << "" << untouched;
    QTest::newRow("mode 2, nothing shown: file as it was") << 2 << "" << untouched;
    QTest::newRow("matrix settings shown: closed and written")
        << 1 << "MatrixConfigurationWindows" << QStringList { "[MainSetting]", "[MatrixConfig]" };
    QTest::newRow("picture adjustment shown: closed and written")
        << 1 << "PictureControlWindows" << QStringList { "[MainSetting]", "[PictureSetting]" };
}

// The logout closes the role's windows that are shown, and only those: a
// hidden one writes no settings group nobody changed.
void TestFeatureFrames::logoutWritesShownWindowsOnly()
{
    QFETCH(int, mode);
    QFETCH(QString, shown);
    QFETCH(QStringList, groups);

    TempConfig config;
    QVERIFY(FirstRunDatabase::copyInto(config)); // not a first start: no hashing a row
    const QByteArray before("[MainSetting]\nLanguage=0\n");
    // The file is given exactly these bytes, so any group that appears later comes from the
    // logout.
    writeFile(config.iniPath(), before);
    auto console = std::make_unique<Vexilo_Windows>();
    auto *login = topLevel<LoginWindows>();
    QWidget *window = nullptr;
    if (shown == QLatin1String("MatrixConfigurationWindows"))
        window = topLevel<MatrixConfigurationWindows>();
    else if (shown == QLatin1String("PictureControlWindows"))
        window = topLevel<PictureControlWindows>();
    QVERIFY(login && (shown.isEmpty() || window));
    QCOMPARE(fileBytes(config.iniPath()), before); // the start wrote nothing

    emit login->userLogin(mode, QStringLiteral("x"));
    // Shown after the login, so the logout finds it open.
    if (window)
        window->show();
    emit login->userLogout();

    const QByteArray after = fileBytes(config.iniPath());
    QStringList written;
    // Only group header lines are kept, in file order.
    for (const QByteArray &line : after.split('\n')) {
        if (line.startsWith('['))
            written << QString::fromLatin1(line);
    }
    // Joined, so that a failure names the groups.
    QCOMPARE(written.join(' '), groups.join(' '));
    // A shown window must be closed by the logout; with none shown, the file must be byte for byte
    // as before.
    if (window)
        QVERIFY(window->isHidden());
    else
        QCOMPARE(after, before);
}

QTEST_MAIN(TestFeatureFrames)
#include "tst_featureframes.moc"
