// "Splice" with matrix linkage on, end to end: the VGA model's switch
// commands arrive on the RGB matrix's port, byte for byte, with the interval
// time after each, then the splice frame on the splicing processor's port;
// after the wall is resized they route the outputs the matrix window shows
// for the selected screens.
#include "config/joinsettingwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "config/portsettingwindows.h"
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "link/communication.h"
#include "link/linkstate.h"
#include "support/consolefixture.h"
#include "support/firstrundatabase.h"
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
#include <QSerialPort>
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
    void wiringFollowsTheWallSize_data();
    void wiringFollowsTheWallSize();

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
    // Not a first start: these cases are about the linked Splice.
    QVERIFY(FirstRunDatabase::copyInto(*config));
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

namespace {

// The wall's size as Splice Setting's OK sets it.
void setWallSize(int rows, int columns)
{
    auto *join = topLevel<JoinSettingWindows>();
    if (!join)
        qFatal("no splice settings window");
    need<QComboBox>(join, "join_row_cb")->setCurrentIndex(rows - 1);
    need<QComboBox>(join, "join_column_cb")->setCurrentIndex(columns - 1);
    need<QPushButton>(join, "confirm_btn")->click();
}

// What the matrix window's output table shows for each screen, in order.
QList<int> shownOutputs(const QStringList &screens)
{
    auto *table = need<QTableWidget>(topLevel<MatrixConfigurationWindows>(), "matr_tablewidget");
    QList<int> outputs;
    for (const QString &screen : screens) {
        const QTableWidgetItem *cell = table->item(screen.mid(1, 1).toInt(nullptr, 16) - 1,
                                                   screen.mid(0, 1).toInt(nullptr, 16) - 1);
        outputs.append(cell ? cell->text().toInt() : -1);
    }
    return outputs;
}

} // namespace

void TestMatrixLinkage::wiringFollowsTheWallSize_data()
{
    QTest::addColumn<QSize>("before"); // columns x rows
    QTest::addColumn<QRect>("selected"); // cells: x column, y row
    QTest::addColumn<QSize>("after");
    QTest::addColumn<QList<int>>("outputs"); // of the screens left selected
    QTest::addColumn<QByteArray>("spliceFrame");

    // The matrix window wires the screens row by row at the wall's width,
    // 1 2 3 / 4 5 6 on a 2 x 3 wall. VGA is 01.
    QTest::newRow("whole 4 x 4 wall cut to 2 x 3")
        << QSize(4, 4) << QRect(0, 0, 4, 4) << QSize(3, 2) << QList<int> { 1, 2, 3, 4, 5, 6 }
        << QByteArray("C6113220 01BB");
    QTest::newRow("block 11-22 of a 2 x 3 wall grown to 4 x 4")
        << QSize(3, 2) << QRect(0, 0, 2, 2) << QSize(4, 4) << QList<int> { 1, 2, 5, 6 }
        << QByteArray("C6112220 01BB");
    QTest::newRow("block 22-33 of a 3 x 3 wall widened to 3 x 5")
        << QSize(3, 3) << QRect(1, 1, 2, 2) << QSize(5, 3) << QList<int> { 7, 8, 12, 13 }
        << QByteArray("C6223320 01BB");
    QTest::newRow("block 23-34 of a 4 x 4 wall narrowed to 4 x 3")
        << QSize(4, 4) << QRect(1, 2, 3, 2) << QSize(3, 4) << QList<int> { 8, 9, 11, 12 }
        << QByteArray("C6233420 01BB");
    QTest::newRow("whole 4 x 4 wall cut to 2 x 4, the width kept")
        << QSize(4, 4) << QRect(0, 0, 4, 4) << QSize(4, 2) << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8 }
        << QByteArray("C6114220 01BB");
}

// A new size of the wall leaves each selected screen with the output the
// output table then shows for it, whether the size took screens out of the
// selection or moved the outputs under them.
void TestMatrixLinkage::wiringFollowsTheWallSize()
{
    QFETCH(QSize, before);
    QFETCH(QRect, selected);
    QFETCH(QSize, after);
    QFETCH(QList<int>, outputs);
    QFETCH(QByteArray, spliceFrame);

    PtyPair lcd, rgb;
    QVERIFY(lcd.start() && rgb.start());
    aimPorts(lcd.nearEnd(), {}, rgb.nearEnd());
    get<QToolButton>("port_open_btn")->click();
    QVERIFY(isComOpen && rgbMatrixOpened);

    setWallSize(before.height(), before.width());
    // PG_MUL at address 01, input 3, no waits; the first two screens keep
    // their outputs 1 and 2, as the table wires them.
    QVERIFY(setUpLinkedSplice(window, { "VGA", "PG_MUL", 0, 0, true, { "1", "2" }, 2 }));
    auto *wall = get<QTableWidget>("cent_tablewidget");
    wall->clearSelection();
    wall->setRangeSelected(QTableWidgetSelectionRange(selected.top(), selected.left(),
                                                      selected.bottom(), selected.right()),
                           true);
    setWallSize(after.height(), after.width());

    QCOMPARE(shownOutputs(selectedScreens), outputs);
    QCOMPARE(matrixOutputs, outputs);
    get<QPushButton>("single_btn")->click();

    QByteArray routes;
    for (int output : outputs)
        routes += pgMulSwitch(output, 3);
    QCOMPARE(rgb.readUpToNow(int(rgbMatrixCom.serialPort()->handle())), routes);
    QCOMPARE(lcd.readUpToNow(int(mainCom.serialPort()->handle())),
             QByteArray::fromHex(spliceFrame));
}

QTEST_MAIN(TestMatrixLinkage)
#include "tst_matrixlinkage.moc"
