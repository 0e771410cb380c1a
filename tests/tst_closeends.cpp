// A close of the link ends every batch under way, on real ptys with the
// console's own window: a linked Splice of a whole 15 x 15 wall, Splices
// clicked inside each other's pauses and a delayed power-on, closed with
// Close or by a lost link. The click has returned by the next event, and
// after the next Open no byte of them reaches any device. Browsing goes on
// through a close: its step under way ends, a step begun while the link was
// closed writes nothing, and the steps after the Open go out whole.
#include "config/joinsettingwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "console/appinit.h"
#include "support/browsewire.h"
#include "support/promptcloser.h"
#include "support/threeportconsole.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The pause after a matrix command and the response wait of these cases.
const int IntervalMs = 100;
// The delay between the per-screen frames of the delayed power-on.
const int PowerDelayMs = 1000;

} // namespace

class TestCloseEnds : public QObject, public ThreePortConsole
{
    Q_OBJECT

private slots:
    void initTestCase() { (new AppInit(qApp))->applyDefaults(); }
    void init() { QVERIFY(setUpConsole()); }
    void cleanup()
    {
        setBatchesStopped(false);
        tearDownConsole();
    }

    void closeEndsTheClick_data();
    void closeEndsTheClick();
    void browsingGoesOnThroughAClose_data();
    void browsingGoesOnThroughAClose();
    void openEndsWhatBeganClosed_data();
    void openEndsWhatBeganClosed();
    void closeEndsAButtonsFrames();

private:
    bool wholeWallSelected();
    bool linkPgMul(bool matrixFirst);
    // Each far end's bytes so far, the console's ports closed.
    static QByteArray drain(PtyPair *pty) { return pty->readAfterPause(-1, 0); }
};

// The wall set to 15 x 15 as the splicing settings window hands its size
// over, and all of it selected: 225 screens on the matrix outputs 1 to 225.
bool TestCloseEnds::wholeWallSelected()
{
    emit topLevel<JoinSettingWindows>()->senddata(
        { { QStringLiteral("joinrow"), QStringLiteral("15") },
          { QStringLiteral("joincolumn"), QStringLiteral("15") } });
    auto *wall = get<QTableWidget>("cent_tablewidget");
    wall->clearSelection();
    wall->setRangeSelected(QTableWidgetSelectionRange(0, 0, 14, 14), true);
    return selectedScreens.size() == 225 && matrixOutputs.size() == 225
        && matrixOutputs.first() == 1 && matrixOutputs.last() == 225;
}

// The VGA matrix PG_MUL at address 01, linked to Splice: one 8-byte command
// per output, IntervalMs apart, and IntervalMs between the matrix half and
// the splice frame.
bool TestCloseEnds::linkPgMul(bool matrixFirst)
{
    auto *matrix = topLevel<MatrixConfigurationWindows>();
    need<QComboBox>(matrix, "vga_cb")->setCurrentText(QStringLiteral("PG_MUL"));
    need<QLineEdit>(matrix, "vga_id")->setText(QStringLiteral("01"));
    need<QSpinBox>(matrix, "itime")->setValue(IntervalMs);
    need<QSpinBox>(matrix, "rtime")->setValue(IntervalMs);
    need<QRadioButton>(matrix, matrixFirst ? "mpreferred_rbt" : "spreferred_rbt")->setChecked(true);
    auto *signal = get<QComboBox>("signal_type_cb");
    signal->setCurrentIndex(signal->findText(QStringLiteral("VGA")));
    get<QCheckBox>("link_cb")->setChecked(true);
    get<QComboBox>("matrix_type_cb")->setCurrentIndex(0);
    return get<QLabel>("linktitle_lb_2")->text() == QStringLiteral("PG_MUL");
}

void TestCloseEnds::closeEndsTheClick_data()
{
    QTest::addColumn<QString>("click"); // "splice" or "power"
    QTest::addColumn<bool>("ownPort"); // the RGB matrix on its own pty
    QTest::addColumn<bool>("matrixFirst");
    QTest::addColumn<int>("nested"); // Splices clicked inside the pauses
    QTest::addColumn<bool>("lose"); // the processor's pty goes away, else Close
    QTest::addColumn<int>("closeAt"); // reports of all three links before it

    // 225 matrix commands of 22.5 s, closed after about 1 s.
    QTest::newRow("Splice, matrix on its own port, Close")
        << "splice" << true << true << 0 << false << 10;
    QTest::newRow("Splice, matrix on the processor's link, Close")
        << "splice" << false << true << 0 << false << 10;
    QTest::newRow("Splice, screen first, matrix on the processor's link, Close")
        << "splice" << false << false << 0 << false << 10;
    // With the matrix on the processor's own pty, its loss closes the link.
    QTest::newRow("Splice, matrix on the processor's link, link lost")
        << "splice" << false << true << 0 << true << 10;
    // Each further click runs inside the pause of the one before, after the
    // second command of each.
    QTest::newRow("Splice clicked three times more inside its pauses, Close")
        << "splice" << true << true << 3 << false << 10;
    // 225 frames one second apart, closed in the second pause.
    QTest::newRow("delayed power-on, Close") << "power" << false << false << 0 << false << 2;
    QTest::newRow("delayed power-on, link lost") << "power" << false << false << 0 << true << 2;
}

void TestCloseEnds::closeEndsTheClick()
{
    QFETCH(QString, click);
    QFETCH(bool, ownPort);
    QFETCH(bool, matrixFirst);
    QFETCH(int, nested);
    QFETCH(bool, lose);
    QFETCH(int, closeAt);
    PromptCloser prompts;
    configure(false, ownPort);
    open();
    QVERIFY(isComOpen && rgbMatrixOpened == ownPort);
    QVERIFY(wholeWallSelected());
    const bool power = click == QLatin1String("power");
    if (power) {
        get<QCheckBox>("retard_btn")->setChecked(true);
        get<QSpinBox>("set_sec")->setValue(PowerDelayMs / 1000);
    } else {
        QVERIFY(linkPgMul(matrixFirst));
    }
    const char *button = power ? "on_btn" : "single_btn";
    // The longest pause after which the console could still send.
    const int longestPause = power ? PowerDelayMs : IntervalMs;

    QObject scope;
    watch(&scope);
    bool returned = false; // the outer click has returned
    int clicked = 0; // the further clicks made
    bool closed = false;
    bool returnedAtClose = false;
    bool opened = false;
    QByteArray before[3]; // all each far end had read at the Open
    std::unique_ptr<PtyPair> newLcd; // where the link opens after a loss
    auto reopen = [&] {
        for (int i = 0; i < 3; ++i) {
            PtyPair *pty = QList<PtyPair *> { lcd, vid, rgb }.at(i);
            if (!(lose && pty == lcd))
                before[i] = drain(pty);
        }
        if (lose) {
            newLcd = std::make_unique<PtyPair>();
            if (!newLcd->start())
                return;
            setPortText("lcd_port_cb", newLcd->nearEnd());
        }
        open();
        opened = isComOpen;
        // A batch that went on after the Open is cut short here, so that
        // the case fails rather than runs for minutes.
        QTimer::singleShot(longestPause + 2000, &scope, [] { setBatchesStopped(true); });
    };
    // The close is seen at the first event after it; the click has returned
    // by the event after that, and the link opens again 300 ms later.
    QTimer watchClose;
    watchClose.setInterval(1);
    connect(&watchClose, &QTimer::timeout, &scope, [&] {
        if (isComOpen || closed)
            return;
        closed = true;
        watchClose.stop();
        QMetaObject::invokeMethod(
            &scope, [&] { returnedAtClose = returned; }, Qt::QueuedConnection);
        QTimer::singleShot(300, &scope, reopen);
    });
    for (Communication *link : { &mainCom, &videoMatrixCom, &rgbMatrixCom }) {
        connect(link, &Communication::sendComData, &scope, [&] {
            if (clicked < nested && reports.size() == 2 * (clicked + 1)) {
                ++clicked;
                QTimer::singleShot(0, &scope, [&] { get<QPushButton>(button)->click(); });
            }
            if (reports.size() != closeAt)
                return;
            watchClose.start();
            if (lose)
                lcd->kill();
            else
                QTimer::singleShot(0, &scope, [&] { get<QToolButton>("port_close_btn")->click(); });
        });
    }
    get<QPushButton>(button)->click();
    returned = true;
    QTRY_VERIFY_WITH_TIMEOUT(opened, 30000);
    QCOMPARE(clicked, nested);

    // Nothing after the Open, on any far end.
    QCOMPARE(wireAfter(lose ? newLcd.get() : lcd, mainCom, longestPause), QByteArray());
    QCOMPARE(wireAfter(vid, videoMatrixCom, 0), QByteArray()); // that pause has passed
    QCOMPARE(wireAfter(rgb, rgbMatrixCom, 0), QByteArray());
    // Until the close each far end read what its link reported written:
    // the batch's commands on the RGB matrix's own port, or on the
    // processor's link with its frames.
    const int carrier = power || !ownPort ? 0 : 2;
    const QStringList names { "lcd", "vid", "rgb" };
    QVERIFY(!writtenOn(names.at(carrier)).isEmpty());
    for (int i = lose ? 1 : 0; i < 3; ++i)
        QCOMPARE(before[i], writtenOn(names.at(i)));
    QVERIFY2(returnedAtClose, "the click went on after the close");
    QTRY_COMPARE(prompts.texts.size(), lose ? 1 : 0);
}

void TestCloseEnds::browsingGoesOnThroughAClose_data()
{
    QTest::addColumn<bool>("atOnce"); // the Open follows the Close at once
    QTest::addColumn<int>("next"); // the input of the step after the Open

    // The Open in what would be the rest of the first step: the second
    // step, begun after it, goes out whole.
    QTest::newRow("opened at once") << true << 2;
    // The second step begins on the closed link and writes nothing; the
    // third goes out whole.
    QTest::newRow("opened in a step begun on the closed link") << false << 3;
}

// Matrix browsing of HDMI03 on the processor's link, inputs 1 to 3 to the
// outputs 1 to 10, IntervalMs after each command, each input held 1 s: a
// step of 1 s. Close comes after the fifth command of the first step, and
// browsing goes on; the first step to reach the wire after the Open is
// whole.
void TestCloseEnds::browsingGoesOnThroughAClose()
{
    QFETCH(bool, atOnce);
    QFETCH(int, next);
    configure(false, false);
    open();
    QVERIFY(isComOpen);
    QVERIFY(useHdmiMatrix(window, IntervalMs, QStringLiteral("HDMI03")));
    setMatrixRange(window, "001", "003", "001", "010", 1);
    auto step = [](int input) {
        QStringList texts;
        for (int output = 1; output <= 10; ++output)
            texts << QStringLiteral("PV01SV%1%2NT")
                         .arg(input, 2, 10, QLatin1Char('0'))
                         .arg(output, 2, 10, QLatin1Char('0'));
        return texts;
    };
    const QStringList first = step(1).mid(0, 5);
    const QStringList whole = step(next);

    QObject scope;
    watch(&scope);
    bool closed = false;
    bool opened = false;
    QByteArray before;
    int writtenAfterOpen = 0;
    auto reopen = [&] {
        opened = true;
        QTimer::singleShot(0, &scope, [&] {
            before = drain(lcd);
            open();
        });
    };
    connect(&mainCom, &Communication::sendComData, &scope,
            [&](const QString &text, Communication::Handed handed) {
                if (!closed && reports.size() == first.size()) {
                    closed = true;
                    QTimer::singleShot(0, &scope, [&] {
                        get<QToolButton>("port_close_btn")->click();
                        if (atOnce)
                            reopen();
                    });
                } else if (!opened && text == step(2).first()) {
                    reopen();
                } else if (opened && handed == Communication::Handed::Whole
                           && ++writtenAfterOpen == whole.size()) {
                    get<QPushButton>("stopmatrix_btn")->click();
                }
            });
    QMetaObject::invokeMethod(window, "startMatrixThreads");
    QVERIFY(get<QPushButton>("stopmatrix_btn")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!get<QPushButton>("stopmatrix_btn")->isEnabled(), BrowseEndsWithin);
    QVERIFY(isComOpen);

    QCOMPARE(before, browseWire(first));
    QCOMPARE(wireAfter(lcd, mainCom, LongestBrowsePause), browseWire(whole));
    QCOMPARE(writtenOn("lcd", false), browseWire(first + whole));
}

void TestCloseEnds::openEndsWhatBeganClosed_data()
{
    QTest::addColumn<bool>("matrixFirst");

    // The matrix half of 22.5 s, or the splice frame and the response wait
    // before it, reported not written; Open after about 1 s.
    QTest::newRow("Splice on the closed link, matrix first, Open") << true;
    QTest::newRow("Splice on the closed link, screen first, Open") << false;
}

// A linked Splice of the whole wall clicked while the link is closed: the
// Open in its pauses ends it, so that neither half reaches the devices
// after the Open, and the click returns.
void TestCloseEnds::openEndsWhatBeganClosed()
{
    QFETCH(bool, matrixFirst);
    configure(false, false);
    QVERIFY(!isComOpen);
    QVERIFY(wholeWallSelected());
    QVERIFY(linkPgMul(matrixFirst));

    QObject scope;
    watch(&scope);
    bool opened = false;
    bool returned = false;
    bool returnedAtOpen = false;
    // Matrix first: after 10 commands of it; screen first: in the response
    // wait after the splice frame.
    const int openAt = matrixFirst ? 10 : 1;
    connect(&mainCom, &Communication::sendComData, &scope, [&] {
        if (opened || reports.size() != openAt)
            return;
        opened = true;
        QTimer::singleShot(0, &scope, [&] {
            open();
            // A batch that went on after the Open is cut short here.
            QTimer::singleShot(2000, &scope, [] { setBatchesStopped(true); });
            QMetaObject::invokeMethod(
                &scope, [&] { returnedAtOpen = returned; }, Qt::QueuedConnection);
        });
    });
    get<QPushButton>("single_btn")->click();
    returned = true;
    QVERIFY(opened && isComOpen);

    QCOMPARE(wireAfter(lcd, mainCom, IntervalMs), QByteArray());
    QCOMPARE(writtenOn("lcd"), QByteArray());
    QVERIFY2(returnedAtOpen, "the click went on after the Open");
}

// Fan Manual's three frames, 50 ms apart: Close and Open after the first
// leave the other two unsent.
void TestCloseEnds::closeEndsAButtonsFrames()
{
    configure(false, false);
    open();
    QVERIFY(isComOpen);
    get<QRadioButton>("fan_manual")->setChecked(true);

    QObject scope;
    watch(&scope);
    QByteArray before;
    connect(&mainCom, &Communication::sendComData, &scope, [&] {
        if (reports.size() != 1)
            return;
        QTimer::singleShot(0, &scope, [&] {
            get<QToolButton>("port_close_btn")->click();
            before = drain(lcd);
            open();
        });
    });
    get<QPushButton>("fan_apply")->click();
    QVERIFY(isComOpen);

    QCOMPARE(reports.size(), 1);
    QCOMPARE(before, writtenOn("lcd"));
    QCOMPARE(before.size(), 6); // the first frame alone
    QCOMPARE(wireAfter(lcd, mainCom, 50), QByteArray());
}

QTEST_MAIN(TestCloseEnds)
#include "tst_closeends.moc"
