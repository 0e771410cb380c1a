// "Splice" with matrix linkage on, end to end: the VGA model's switch
// commands arrive on the RGB matrix's port, byte for byte, with the interval
// time after each, then the splice frame on the splicing processor's port.
#include "config/matrixconfigurationwindows.h"
#include "config/portsettingwindows.h"
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "link/communication.h"
#include "link/linkstate.h"
#include "support/consolefixture.h"
#include "support/linkedsplice.h"
#include "support/portwindow.h"
#include "support/ptypair.h"
#include "support/tempconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

class TestMatrixLinkage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void spliceRoutesTheInputOnTheRgbMatrix();
    void inputsOfAStoredGroupWithoutNames_data();
    void inputsOfAStoredGroupWithoutNames();

private:
    template<typename T>
    T *get(const char *name)
    {
        return part<T>(window, name);
    }

    TempConfig *config = nullptr;
    Vexilo_Windows *window = nullptr;
};

void TestMatrixLinkage::initTestCase()
{
    auto *appInit = new AppInit(qApp);
    appInit->applyDefaults();
}

void TestMatrixLinkage::init()
{
    config = new TempConfig;
    window = new Vexilo_Windows;
}

void TestMatrixLinkage::cleanup()
{
    endBrowsingAndLink(window);
    delete window;
    delete config;
}

void TestMatrixLinkage::spliceRoutesTheInputOnTheRgbMatrix()
{
    PtyPair lcd, rgb;
    QVERIFY(lcd.start() && rgb.start());
    aimPorts(lcd.nearEnd(), {}, rgb.nearEnd());
    get<QToolButton>("port_open_btn")->click();
    QVERIFY(isComOpen && rgbMatrixOpened);

    // The VGA matrix: PG_MUL at address 01, screens 11 and 21 wired to
    // outputs 5 and 7, 120 ms after each matrix command, 200 ms before the
    // splice frame.
    QVERIFY(setUpLinkedSplice(window, { "VGA", "PG_MUL", 120, 200, true, { "5", "7" }, 2 }));
    QCOMPARE(matrixOutputs, QList<int>({ 5, 7 }));

    struct Sent
    {
        qint64 at;
        QString text;
        bool written;
        bool matrix;
    };
    QList<Sent> matrixSent, spliceSent;
    QElapsedTimer clock;
    QObject scope; // the connections end with this test
    connect(&rgbMatrixCom, &Communication::sendComData, &scope,
            [&](const QString &text, Communication::Handed handed, bool isMatrix) {
                matrixSent.append(
                    { clock.elapsed(), text, handed == Communication::Handed::Whole, isMatrix });
            });
    connect(&mainCom, &Communication::sendComData, &scope,
            [&](const QString &text, Communication::Handed handed, bool isMatrix) {
                spliceSent.append(
                    { clock.elapsed(), text, handed == Communication::Handed::Whole, isMatrix });
            });
    clock.start();
    get<QPushButton>("single_btn")->click();

    // BA addr 01 04 A0, output - 1, input - 1, 8-bit sum from BA on.
    QCOMPARE(rgb.read(16),
             QByteArray::fromHex("BA010104A0040266"
                                 "BA010104A0060268"));
    QCOMPARE(lcd.read(6),
             QByteArray::fromHex("C6112120"
                                 "01BB"));
    QCOMPARE(rgb.readFor(100), QByteArray());
    QCOMPARE(lcd.readFor(100), QByteArray());

    QCOMPARE(matrixSent.size(), 2);
    QCOMPARE(matrixSent.at(0).text, QStringLiteral("BA010104A0040266"));
    QCOMPARE(matrixSent.at(1).text, QStringLiteral("BA010104A0060268"));
    QVERIFY(matrixSent.at(0).written && matrixSent.at(0).matrix);
    QVERIFY(matrixSent.at(1).written && matrixSent.at(1).matrix);
    QCOMPARE(spliceSent.size(), 1);
    QVERIFY(spliceSent.at(0).written && !spliceSent.at(0).matrix);

    // Interval time after each matrix command, then the response time.
    const qint64 between = matrixSent.at(1).at - matrixSent.at(0).at;
    const qint64 toSplice = spliceSent.at(0).at - matrixSent.at(1).at;
    // At least the stated waits; an upper bound would only measure the load.
    QVERIFY2(between >= 120, qPrintable(QString::number(between)));
    QVERIFY2(toSplice >= 320, qPrintable(QString::number(toSplice)));
}

void TestMatrixLinkage::inputsOfAStoredGroupWithoutNames_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("wall size alone") << QByteArray("[MainSetting]\nRow=15\nColumn=15\n");
    QTest::newRow("empty VGA names")
        << QByteArray("[MainSetting]\nRow=15\nColumn=15\nSignalIndex=1\nVgaMatrixIn\\size=0\n");
}

// A settings group written by hand, or by a version without input names:
// the input box still offers the matrix's inputs, and Splice routes the
// first of them.
void TestMatrixLinkage::inputsOfAStoredGroupWithoutNames()
{
    QFETCH(QByteArray, ini);
    delete window;
    {
        QFile file(config->iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    window = new Vexilo_Windows;
    PtyPair lcd, rgb;
    QVERIFY(lcd.start() && rgb.start());
    aimPorts(lcd.nearEnd(), {}, rgb.nearEnd());
    get<QToolButton>("port_open_btn")->click();
    QVERIFY(isComOpen && rgbMatrixOpened);

    QVERIFY(setUpLinkedSplice(window, { "VGA", "PG_MUL", 0, 0, true, { "5", "7" }, 0 }));
    auto *inputs = get<QComboBox>("matrix_type_cb");
    QCOMPARE(inputs->count(), 16); // the VGA matrix's input amount
    QCOMPARE(inputs->currentText(), QStringLiteral("1"));
    get<QPushButton>("single_btn")->click();

    // BA addr 01 04 A0, output - 1, input 1 - 1, 8-bit sum from BA on.
    QCOMPARE(rgb.read(16),
             QByteArray::fromHex("BA010104A0040064"
                                 "BA010104A0060066"));
    QCOMPARE(lcd.read(6),
             QByteArray::fromHex("C6112120"
                                 "01BB"));
}

QTEST_MAIN(TestMatrixLinkage)
#include "tst_matrixlinkage.moc"
