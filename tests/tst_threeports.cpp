// The console on three real ptys (splicing processor, video matrix, RGB
// matrix): every command reaches only the port it was built for, a lost port
// closes alone and is told at once, the status names the open ports, and a
// logout ends browsing.
#include "config/matrixconfigurationwindows.h"
#include "config/portsettingwindows.h"
#include "console/appinit.h"
#include "support/linkedsplice.h"
#include "support/promptcloser.h"
#include "support/threeportconsole.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

namespace {

// Every 6-byte frame C6 .. .. .. .. BB, and nothing else.
bool onlySpliceFrames(const QByteArray &bytes)
{
    if (bytes.size() % 6 != 0)
        return false;
    for (int i = 0; i < bytes.size(); i += 6) {
        if (quint8(bytes.at(i)) != 0xC6 || quint8(bytes.at(i + 5)) != 0xBB)
            return false;
    }
    return true;
}

} // namespace

class TestThreePorts : public QObject, public ThreePortConsole
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void matrixBrowsingKeepsToItsPort_data();
    void matrixBrowsingKeepsToItsPort();
    void spliceOpenedDuringResponseWait();
    void lostMatrixPortClosesAlone_data();
    void lostMatrixPortClosesAlone();
    void statusDescribesTheOpenLink();
    void lowerAccountEndsBrowsing_data();
    void lowerAccountEndsBrowsing();
};

void TestThreePorts::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

void TestThreePorts::init()
{
    QVERIFY(setUpConsole());
}

void TestThreePorts::cleanup()
{
    tearDownConsole();
}

void TestThreePorts::matrixBrowsingKeepsToItsPort_data()
{
    QTest::addColumn<bool>("lose"); // the RGB pty goes away, else Close

    QTest::newRow("closed in step 1, opened in step 2") << false;
    QTest::newRow("rgb port lost in step 1, opened again in step 2") << true;
}

void TestThreePorts::matrixBrowsingKeepsToItsPort()
{
    QFETCH(bool, lose);
    PromptCloser prompts;
    open();
    QVERIFY(isComOpen && videoMatrixOpened && rgbMatrixOpened);

    // VGA01 at address 01: inputs 1-2 to outputs 1-4, 300 ms after each
    // command, 1 s per input. A step is a batch of four commands.
    auto *matrix = topLevel<MatrixConfigurationWindows>();
    part<QComboBox>(matrix, "vga_cb")->setCurrentText(QStringLiteral("VGA01"));
    part<QLineEdit>(matrix, "vga_id")->setText(QStringLiteral("01"));
    part<QSpinBox>(matrix, "itime")->setValue(300);
    auto *signal = get<QComboBox>("signal_type_cb");
    signal->setCurrentIndex(signal->findText(QStringLiteral("VGA")));
    QCOMPARE(get<QLabel>("linktitle_lb_2")->text(), QStringLiteral("VGA01"));
    get<QLineEdit>("matrix_bin_le")->setText("001");
    get<QLineEdit>("matrix_ein_le")->setText("002");
    get<QLineEdit>("matrix_bout_le")->setText("001");
    get<QLineEdit>("matrix_eout_le")->setText("004");
    get<QSpinBox>("matrix_sec")->setValue(1);

    PtyPair newRgb;
    QVERIFY(newRgb.start());
    QObject scope;
    watch(&scope);
    // A lost port leaves the link open and step 1 going on; Close ends
    // step 1, and step 2 begins on the closed link, built for the splicing
    // processor's link: the link opens again in its second pause, which
    // ends step 2 there.
    const int reopenAt = lose ? 5 : 3;
    int seen = 0;
    auto onReport = [&] {
        ++seen;
        if (seen == 1) {
            if (lose)
                rgb->kill();
            else
                QMetaObject::invokeMethod(window, "closeSerial");
        } else if (seen == reopenAt) {
            // The operator closes and opens the link again, the RGB matrix
            // on its new port.
            if (isComOpen)
                QMetaObject::invokeMethod(window, "closeSerial");
            setPortText("rvd_cb", newRgb.nearEnd());
            open();
            QVERIFY(isComOpen && rgbMatrixOpened);
        } else if (seen == 8) {
            get<QPushButton>("stopmatrix_btn")->click();
        }
    };
    for (Communication *link : { &mainCom, &videoMatrixCom, &rgbMatrixCom })
        connect(link, &Communication::sendComData, &scope, onReport);
    QMetaObject::invokeMethod(window, "startMatrixThreads");
    QVERIFY(get<QPushButton>("stopmatrix_btn")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!get<QPushButton>("stopmatrix_btn")->isEnabled(), 30000);

    // Stop ended the step at its report: a browse that went on would send
    // its next command 300 ms after it, or its next step a hold (1 s) after
    // the step's end.
    const QByteArray onLcd = wireAfter(lcd, mainCom, 300 + 1000);
    QVERIFY2(onlySpliceFrames(onLcd), onLcd.toHex(' ').constData());
    QCOMPARE(onLcd, QByteArray());
    QCOMPARE(writtenOn("lcd"), QByteArray());
    QCOMPARE(reports.size(), 8);
    // The first command on the RGB port.
    QCOMPARE(reports.at(0).link, QStringLiteral("rgb"));
    QVERIFY(reports.at(0).written);
    // Lost: the rest of step 1, and step 2 until the Close and Open.
    // Closed: step 2 until the Open: built for the splicing processor's
    // link while the link was closed, it is written neither there nor on the
    // matrix's own port, and ends at the Open.
    const int unwritten = lose ? 4 : 2;
    for (int i = 1; i <= unwritten; ++i)
        QVERIFY2(!reports.at(i).written, qPrintable(reports.at(i).text));
    // The next steps, on the new RGB port.
    for (int i = unwritten + 1; i < 8; ++i) {
        QCOMPARE(reports.at(i).link, QStringLiteral("rgb"));
        QVERIFY(reports.at(i).written);
    }
    QCOMPARE(writtenOn("rgb").size(), 10 * (8 - unwritten));
    const QByteArray afterOpen = writtenOn("rgb").mid(10);
    QCOMPARE(wireAfter(&newRgb, rgbMatrixCom, 0), afterOpen); // that pause has passed
    QCOMPARE(prompts.texts.size(), lose ? 1 : 0);
    // The old RGB port got the first command alone, seconds ago.
    if (!lose)
        QCOMPARE(rgb->readThenFor(10, 300), writtenOn("rgb").left(10));
}

void TestThreePorts::spliceOpenedDuringResponseWait()
{
    // PG_MUL at address 01 on the RGB port, screens 11 and 21 on outputs 5
    // and 7, screen first, 1500 ms before the matrix commands. Splice is
    // clicked while the link is closed; Open comes in the wait and ends the
    // click there: its splice frame was not written, so neither are its
    // matrix commands, on the new ports or anywhere.
    PromptCloser prompts;
    QVERIFY(setUpLinkedSplice(window, { "VGA", "PG_MUL", 100, 1500, false, { "5", "7" }, 2 }));

    QObject scope;
    watch(&scope);
    // The operator opens the link once the splice frame has been handled,
    // inside the response wait.
    bool opened = false;
    connect(&mainCom, &Communication::sendComData, &scope, [&] {
        if (!opened) {
            opened = true;
            QTimer::singleShot(0, this, [this] { open(); });
        }
    });
    get<QPushButton>("single_btn")->click();
    QVERIFY(isComOpen && rgbMatrixOpened);

    // The response wait and the commands after it are over once click()
    // has returned; a command sent a pause late would come 1500 ms (the
    // response wait) after them at most.
    QCOMPARE(wireAfter(lcd, mainCom, 1500), QByteArray());
    QCOMPARE(wireAfter(rgb, rgbMatrixCom, 100), QByteArray());
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.at(0).link, QStringLiteral("lcd"));
    QVERIFY(!reports.at(0).written); // the splice frame, while closed
}

void TestThreePorts::lostMatrixPortClosesAlone_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opened");

    QTest::newRow("English") << false << "Prompt"
                             << "The link %1 was lost!"
                             << "Opened";
}

void TestThreePorts::lostMatrixPortClosesAlone()
{
    QFETCH(bool, chinese);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, opened);
    // AV02 at address 01 on the video port, matrix first: inputs 1 to the
    // outputs 1 and 2 of the screens 11 and 21, 200 ms apart, then 300 ms,
    // then the splice frame. The video pty goes away after the first.
    PromptCloser prompts;
    open();
    QVERIFY(setUpLinkedSplice(window, { "VIDEO", "AV02", 200, 300, true, { "1", "2" }, 0 }));

    QObject scope;
    watch(&scope);
    QStringList promptsAtSplice;
    connect(&videoMatrixCom, &Communication::sendComData, &scope,
            [this](const QString &, Communication::Handed handed) {
                if (handed == Communication::Handed::Whole)
                    vid->kill();
            });
    connect(&mainCom, &Communication::sendComData, &scope,
            [&] { promptsAtSplice = prompts.texts; });
    if (chinese) {
        get<QToolButton>("language_btn")->click();
        QCoreApplication::processEvents();
    }
    get<QPushButton>("single_btn")->click();

    // The batches are over once click() has returned; a frame sent a pause
    // late would come 300 ms (the response wait) after them at most.
    QCOMPARE(wireAfter(lcd, mainCom, 300),
             QByteArray::fromHex("C6112120"
                                 "00BB"));
    QCOMPARE(reports.size(), 3);
    QCOMPARE(reports.at(0).text, QStringLiteral("FF01030101AA"));
    QVERIFY(reports.at(0).written);
    QCOMPARE(reports.at(1).text, QStringLiteral("FF01030102AA"));
    QVERIFY(!reports.at(1).written);
    QCOMPARE(reports.at(2).link, QStringLiteral("lcd"));
    QVERIFY(reports.at(2).written);

    // Told at once: before the splice frame went out.
    const QString told = text.arg(vid->nearEnd().toUpper());
    QCOMPARE(promptsAtSplice, QStringList { told });
    QCOMPARE(prompts.titles, QStringList { title });
    QCOMPARE(prompts.texts, QStringList { told });
    // The other two ports stay open, and the status names them.
    QVERIFY(isComOpen);
    QVERIFY(mainCom.serialPort()->isOpen());
    QVERIFY(rgbMatrixCom.serialPort()->isOpen());
    QVERIFY(!videoMatrixCom.serialPort()->isOpen());
    QCOMPARE(get<QLabel>("show_comstatus")->text(),
             lcd->nearEnd() + " " + rgb->nearEnd() + " " + opened);
    QVERIFY(get<QToolButton>("port_close_btn")->isEnabled());
    get<QToolButton>("port_close_btn")->click();
    QVERIFY(!isComOpen && !videoMatrixOpened && !rgbMatrixOpened);
    QVERIFY(!mainCom.serialPort()->isOpen() && !rgbMatrixCom.serialPort()->isOpen());
}

void TestThreePorts::statusDescribesTheOpenLink()
{
    open();
    const QString openText = lcd->nearEnd() + " " + vid->nearEnd() + " " + rgb->nearEnd() + " ";
    QCOMPARE(get<QLabel>("show_comstatus")->text(), openText + "Opened");

    // The settings change to the RGB port for the processor, video off, OK.
    auto *ports = topLevel<PortSettingWindows>();
    setPortText("lcd_port_cb", rgb->nearEnd());
    part<QCheckBox>(ports, "vlink_cb")->setChecked(false);
    part<QPushButton>(ports, "pt_ok_btn")->click();
    QCOMPARE(get<QLabel>("show_comstatus")->text(), openText + "Opened");

    get<QToolButton>("language_btn")->click();
    QTRY_COMPARE(get<QLabel>("show_comstatus")->text(), openText + QString::fromUtf8("开启"));
    get<QToolButton>("language_btn")->click();
    QTRY_COMPARE(get<QLabel>("show_comstatus")->text(), openText + "Opened");

    // Once closed, the status follows the settings again.
    get<QToolButton>("port_close_btn")->click();
    QCOMPARE(get<QLabel>("show_comstatus")->text(),
             topLevel<PortSettingWindows>()->getPortText() + "Closed");
}

void TestThreePorts::lowerAccountEndsBrowsing_data()
{
    QTest::addColumn<int>("mode"); // the next login's mode, -1 a logout
    QTest::addColumn<bool>("scenes"); // scene browsing runs beside matrix browsing
    QTest::addColumn<bool>("ends");
    QTest::newRow("logout") << -1 << true << true;
    QTest::newRow("login as an administrator") << 0 << true << true;
    QTest::newRow("login as a user") << 2 << true << true;
    QTest::newRow("login of an unknown kind") << 7 << true << true;
    QTest::newRow("login as a user, matrix browsing alone") << 2 << false << true;
    QTest::newRow("login as the highest account again") << 1 << true << false;
}

// The Stop buttons are on the advanced page, which only the highest
// account sees: browsing ends as the page goes.
void TestThreePorts::lowerAccountEndsBrowsing()
{
    QFETCH(int, mode);
    QFETCH(bool, scenes);
    QFETCH(bool, ends);
    // The HDMI03 matrix on the splicing processor's link, so that scene and
    // matrix browsing both reach one wire.
    configure(false, false);
    open();
    auto *matrix = topLevel<MatrixConfigurationWindows>();
    part<QComboBox>(matrix, "hdmi_cb")->setCurrentText(QStringLiteral("HDMI03"));
    part<QLineEdit>(matrix, "hdmi_id")->setText(QStringLiteral("01"));
    auto *signal = get<QComboBox>("signal_type_cb");
    signal->setCurrentIndex(signal->findText(QStringLiteral("HDMI")));
    get<QLineEdit>("matrix_bin_le")->setText("001");
    get<QLineEdit>("matrix_ein_le")->setText("002");
    get<QLineEdit>("matrix_bout_le")->setText("001");
    get<QLineEdit>("matrix_eout_le")->setText("002");
    get<QSpinBox>("matrix_sec")->setValue(1);
    get<QSpinBox>("scene_sec")->setValue(1);

    QVERIFY(QMetaObject::invokeMethod(window, "userLoginChange", Q_ARG(int, 1),
                                      Q_ARG(QString, QString::fromUtf8("管理员"))));
    if (scenes)
        QVERIFY(QMetaObject::invokeMethod(window, "startThreads"));
    QVERIFY(QMetaObject::invokeMethod(window, "startMatrixThreads"));
    QCOMPARE(get<QPushButton>("stopplan_btn")->isEnabled(), scenes);
    QVERIFY(get<QPushButton>("stopmatrix_btn")->isEnabled());

    if (mode < 0)
        QVERIFY(QMetaObject::invokeMethod(window, "userLogoutChange"));
    else
        QVERIFY(QMetaObject::invokeMethod(window, "userLoginChange", Q_ARG(int, mode),
                                          Q_ARG(QString, QStringLiteral("other"))));
    QCOMPARE(get<QPushButton>("stopplan_btn")->isEnabled(), scenes && !ends);
    QCOMPARE(get<QPushButton>("stopmatrix_btn")->isEnabled(), !ends);
    QCOMPARE(get<QPushButton>("beginplan_btn")->isEnabled(), !scenes || ends);
    QCOMPARE(get<QPushButton>("beginmatrix_btn")->isEnabled(), ends);
    // Ended, nothing more reaches the wire; still running, the next steps
    // do. Browsing that went on would send its first matrix step at once,
    // its next command 100 ms after, and its first scene a hold (1 s) after
    // its start.
    const QByteArray later = ends ? wireAfter(lcd, mainCom, 100 + 1000) : lcd->read(1, 30000);
    QCOMPARE(later.isEmpty(), ends);
}

QTEST_MAIN(TestThreePorts)
#include "tst_threeports.moc"
