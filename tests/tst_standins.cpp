// What the main window relies on in the windows it owns: the link choice,
// the status text, the matrix getters and output wiring, the wall
// signals, and the shared frameless window behaviour.

#include "adjust/alienadjustwindows.h"
#include "adjust/edgemeltingwindows.h"
#include "adjust/picturecontrolwindows.h"
#include "config/joinsettingwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "config/portsettingwindows.h"
#include "console/globals.h"
#include "features/fontsetwindows.h"
#include "features/timingsetwindows.h"
#include "link/linkstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <iterator>
#include <memory>

namespace {

template<typename T>
T *child(QWidget *window, const char *objectName)
{
    T *widget = window->findChild<T *>(QLatin1String(objectName));
    if (!widget)
        qFatal("no %s in %s", objectName, qPrintable(window->objectName()));
    return widget;
}

// The whole record on one line, so a mismatch shows every field.
QString describe(const LinkSettings &s)
{
    return QStringLiteral(
               "wireless=%1 serial=%2/%3/%4/%5/%6 tcp=%7 ports=%8,%9,%10 ip=%11 links=%12%13")
        .arg(s.wireless)
        .arg(s.baudRate)
        .arg(s.dataBits)
        .arg(s.parity)
        .arg(s.stopBits)
        .arg(s.flowControl)
        .arg(s.tcpPort)
        .arg(s.lcdPort, s.videoPort, s.rgbPort, s.ipAddress)
        .arg(int(s.videoLink))
        .arg(int(s.rgbLink));
}

struct WindowMaker
{
    const char *name;
    QWidget *(*make)();
};

template<typename T>
QWidget *makeWindow()
{
    return new T;
}

const WindowMaker windowMakers[] = {
    { "PortSettingWindows", makeWindow<PortSettingWindows> },
    { "JoinSettingWindows", makeWindow<JoinSettingWindows> },
    { "MatrixConfigurationWindows", makeWindow<MatrixConfigurationWindows> },
    { "PictureControlWindows", makeWindow<PictureControlWindows> },
    { "AlienAdjustWindows", makeWindow<AlienAdjustWindows> },
    { "EdgeMeltingWindows", makeWindow<EdgeMeltingWindows> },
    { "TimingSetWindows", makeWindow<TimingSetWindows> },
    { "FontSetWindows", makeWindow<FontSetWindows> },
};

} // namespace

class TestStandins : public QObject
{
    Q_OBJECT

private slots:
    void windowChrome_data();
    void windowChrome();
    void linkSettings_data();
    void linkSettings();
    void portText_data();
    void portText();
    void confirmLinkSettings();
    void mapSelectedOutputs_data();
    void mapSelectedOutputs();
    void resizeOutputTable();
    void matrixModel_data();
    void matrixModel();
    void dviModelList();
    void matrixRecords();
    void inputSizeChange_data();
    void inputSizeChange();
    void wallConfirm_data();
    void wallConfirm();
    void adjustRange_data();
    void adjustRange();

private:
    void linkChoiceRows();
    void chooseLink(PortSettingWindows &window);
};

void TestStandins::windowChrome_data()
{
    QTest::addColumn<int>("maker");
    for (int index = 0; index < int(std::size(windowMakers)); ++index)
        QTest::newRow(windowMakers[index].name) << index;
}

void TestStandins::windowChrome()
{
    QFETCH(int, maker);
    std::unique_ptr<QWidget> window(windowMakers[maker].make());

    const QStringList state = {
        window->isHidden() ? "hidden" : "shown",
        window->windowFlags().testFlag(Qt::FramelessWindowHint) ? "frameless" : "framed",
        window->property("CanMove").toBool() ? "moves" : "fixed",
        window->testAttribute(Qt::WA_QuitOnClose) ? "quits" : "stays",
        child<QLabel>(window.get(), "label_title")->text().isEmpty() ? "untitled" : "titled",
    };
    QCOMPARE(state, QStringList({ "hidden", "frameless", "moves", "stays", "titled" }));

    // The title-bar button closes, which hides the window.
    window->show();
    child<QPushButton>(window.get(), "close_pbtn")->click();
    QVERIFY(window->isHidden());
}

// Every row: the link choice on the form, then what the main window reads.
void TestStandins::linkChoiceRows()
{
    QTest::addColumn<bool>("wireless");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("videoIndex");
    QTest::addColumn<bool>("videoLink");
    QTest::addColumn<int>("rgbIndex");
    QTest::addColumn<bool>("rgbLink");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("portText");

    QTest::newRow("serial defaults")
        << false << "8899" << 0 << false << 0 << false
        << "wireless=0 serial=9600/3/0/0/0 tcp=8899 ports=COM1,COM1,COM1 ip=127.0.0.1 links=00"
        << "COM1 ";
    QTest::newRow("serial with video matrix")
        << false << "8899" << 2 << true << 4 << false
        << "wireless=0 serial=9600/3/0/0/0 tcp=8899 ports=COM1,COM3,COM5 ip=127.0.0.1 links=10"
        << "COM1 COM3 ";
    QTest::newRow("serial with RGB matrix")
        << false << "8899" << 2 << false << 4 << true
        << "wireless=0 serial=9600/3/0/0/0 tcp=8899 ports=COM1,COM3,COM5 ip=127.0.0.1 links=01"
        << "COM1 COM5 ";
    QTest::newRow("serial with both matrices")
        << false << "8899" << 2 << true << 14 << true
        << "wireless=0 serial=9600/3/0/0/0 tcp=8899 ports=COM1,COM3,COM15 ip=127.0.0.1 links=11"
        << "COM1 COM3 COM15 ";
    QTest::newRow("wireless, port 70000 is no port")
        << true << "70000" << 0 << true << 0 << true
        << "wireless=1 serial=9600/3/0/0/0 tcp=0 ports=COM1,COM1,COM1 ip=127.0.0.1 links=11"
        << "WIRELESS ";
    QTest::newRow("wireless, empty port")
        << true << "" << 0 << false << 0 << false
        << "wireless=1 serial=9600/3/0/0/0 tcp=0 ports=COM1,COM1,COM1 ip=127.0.0.1 links=00"
        << "WIRELESS ";
    QTest::newRow("wireless, highest port")
        << true << "65535" << 0 << false << 0 << false
        << "wireless=1 serial=9600/3/0/0/0 tcp=65535 ports=COM1,COM1,COM1 ip=127.0.0.1 links=00"
        << "WIRELESS ";
}

void TestStandins::chooseLink(PortSettingWindows &window)
{
    QFETCH(bool, wireless);
    QFETCH(QString, port);
    QFETCH(int, videoIndex);
    QFETCH(bool, videoLink);
    QFETCH(int, rgbIndex);
    QFETCH(bool, rgbLink);
    child<QRadioButton>(&window, wireless ? "wire_rbtn" : "seri_rbtn")->setChecked(true);
    child<QLineEdit>(&window, "port_lb")->setText(port);
    child<QComboBox>(&window, "video_cb")->setCurrentIndex(videoIndex);
    child<QCheckBox>(&window, "vlink_cb")->setChecked(videoLink);
    child<QComboBox>(&window, "rvd_cb")->setCurrentIndex(rgbIndex);
    child<QCheckBox>(&window, "dlink_cb")->setChecked(rgbLink);
}

void TestStandins::linkSettings_data()
{
    linkChoiceRows();
}

void TestStandins::linkSettings()
{
    QFETCH(QString, record);
    PortSettingWindows window;
    chooseLink(window);
    QCOMPARE(describe(window.getLinkSettings()), record);
}

void TestStandins::portText_data()
{
    linkChoiceRows();
}

void TestStandins::portText()
{
    QFETCH(QString, portText);
    PortSettingWindows window;
    chooseLink(window);
    QCOMPARE(window.getPortText(), portText);
}

void TestStandins::confirmLinkSettings()
{
    PortSettingWindows window;
    QVERIFY(!window.isAutoOpen());
    QSignalSpy confirmed(&window, &PortSettingWindows::comSelectChange);
    window.show();
    child<QPushButton>(&window, "pt_ok_btn")->click();
    QCOMPARE(confirmed.count(), 1);
    QVERIFY(window.isHidden());
}

void TestStandins::mapSelectedOutputs_data()
{
    QTest::addColumn<QStringList>("screens");
    QTest::addColumn<QList<int>>("outputs");

    // On the 12-row, 10-column wall below, screen (row r, column k) is wired
    // to output r * 10 + k + 1, except for the cells the test edits.
    QTest::newRow("top-left") << QStringList { "11" } << QList<int> { 1 };
    QTest::newRow("column digit first") << QStringList { "21", "12" } << QList<int> { 2, 11 };
    QTest::newRow("hex digits A and C") << QStringList { "AC" } << QList<int> { 120 };
    QTest::newRow("edited cell") << QStringList { "22" } << QList<int> { 42 };
    QTest::newRow("cell without item") << QStringList { "31" } << QList<int> { 0 };
    QTest::newRow("cell not a number") << QStringList { "41" } << QList<int> { 0 };
    QTest::newRow("outside the table") << QStringList { "FF", "B1" } << QList<int> { 0, 0 };
    QTest::newRow("digit 0 is no screen") << QStringList { "01", "10" } << QList<int> { 0, 0 };
    QTest::newRow("selection order kept")
        << QStringList { "AC", "11", "22", "31" } << QList<int> { 120, 1, 42, 0 };
    QTest::newRow("no screens") << QStringList {} << QList<int> {};
}

void TestStandins::mapSelectedOutputs()
{
    QFETCH(QStringList, screens);
    QFETCH(QList<int>, outputs);

    MatrixConfigurationWindows window;
    window.resizeOutputTable(12, 10);
    auto *table = child<QTableWidget>(&window, "matr_tablewidget");
    table->item(1, 1)->setText(QStringLiteral("42"));
    delete table->takeItem(0, 2);
    table->item(0, 3)->setText(QStringLiteral("x"));

    matrixOutputs = { 99, 99 }; // cleared first, whatever it held
    window.mapSelectedOutputs(screens);
    QCOMPARE(matrixOutputs, outputs);
}

// The table shows the stored outputs row by row at the current width, so a
// wall of another shape shows the same entries at new places.
void TestStandins::resizeOutputTable()
{
    MatrixConfigurationWindows window;
    auto *table = child<QTableWidget>(&window, "matr_tablewidget");
    const auto cells = [table] {
        QStringList rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList line;
            for (int column = 0; column < table->columnCount(); ++column)
                line << table->item(row, column)->text();
            rows << line.join(QLatin1Char(' '));
        }
        return rows.join(QLatin1String(" / "));
    };

    window.resizeOutputTable(2, 3);
    QCOMPARE(cells(), QStringLiteral("1 2 3 / 4 5 6"));
    table->item(0, 1)->setText(QStringLiteral("9")); // rewires entry 1
    window.resizeOutputTable(3, 2);
    QCOMPARE(cells(), QStringLiteral("1 9 / 3 4 / 5 6"));
}

void TestStandins::matrixModel_data()
{
    QTest::addColumn<QString>("signalType");
    QTest::addColumn<QString>("model");

    // Each list starts at its first model.
    QTest::newRow("VIDEO") << "VIDEO"
                           << "ACV";
    QTest::newRow("VGA") << "VGA"
                         << "AE-VGA";
    QTest::newRow("DVI") << "DVI"
                         << "ANTAI";
    QTest::newRow("HDMI") << "HDMI"
                          << "AE-T";
    QTest::newRow("SDI") << "SDI"
                         << "CZ-VGA";
    QTest::newRow("YUV has no matrix") << "YUV"
                                       << "";
    QTest::newRow("VIDEO2 has no matrix") << "VIDEO2"
                                          << "";
    QTest::newRow("case matters") << "hdmi"
                                  << "";
}

void TestStandins::matrixModel()
{
    QFETCH(QString, signalType);
    QFETCH(QString, model);
    MatrixConfigurationWindows window;
    QCOMPARE(window.getMatrixModel(signalType), model);
}

void TestStandins::dviModelList()
{
    MatrixConfigurationWindows window;
    auto *box = child<QComboBox>(&window, "dvi_cb");
    QStringList items;
    for (int index = 0; index < box->count(); ++index)
        items << box->itemText(index);
    QCOMPARE(items, QStringList({ "ANTAI", "BTRAN-111", "BTRAN-888", "CREATEK", "CZ-DVI",
                                  "DVI01", "DVI02",     "DVI03",     "DVI04",   "DVI05",
                                  "DVI06", "DVI07",     "DVI08",     "DVI09",   "JC-DVI",
                                  "LANMA", "PG_MUL",    "SDVI0808",  "SISO",    "YJ" }));

    QSignalSpy changed(&window, &MatrixConfigurationWindows::matrixSelectChange);
    child<QComboBox>(&window, "sdi_cb")->setCurrentIndex(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0), QVariantList({ "SDI", "CZ-DVI" }));
    QCOMPARE(window.getMatrixModel(QStringLiteral("SDI")), QStringLiteral("CZ-DVI"));
}

void TestStandins::matrixRecords()
{
    MatrixConfigurationWindows window;
    child<QLineEdit>(&window, "dvi_id")->setText(QStringLiteral("002"));
    child<QLineEdit>(&window, "hdmi_id")->setText(QStringLiteral("7"));

    const MatrixLinkage linkage
        = window.getMatrixLinkage(QStringLiteral("DVI"), QStringLiteral("LANMA"), 5);
    QCOMPARE(QStringList({ linkage.signalType, linkage.matrixModel, linkage.videoId, linkage.dviId,
                           linkage.vgaId, linkage.hdmiId }),
             QStringList({ "DVI", "LANMA", "01", "002", "01", "7" }));
    // Input 5, 100 ms each, matrix commands first by default.
    QCOMPARE(QList<int>({ linkage.matrixInput, linkage.responseTime, linkage.intervalTime,
                          int(linkage.matrixFirst) }),
             QList<int>({ 5, 100, 100, 1 }));

    const MATRIXBROWSEDATA browse
        = window.getMatrixBrowseData(QStringLiteral("VGA"), QStringLiteral("MK"));
    QCOMPARE(QStringList({ browse.signalType, browse.matrixModel, browse.videoId, browse.dviId,
                           browse.vgaId, browse.hdmiId, QString::number(browse.intervalTime) }),
             QStringList({ "VGA", "MK", "01", "002", "01", "7", "100" }));

    QCOMPARE(window.getMatrixInputSizes(), QList<int>({ 16, 16, 16, 16 }));
}

void TestStandins::inputSizeChange_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantList>("emitted");
    QTest::addColumn<QList<int>>("sizes"); // VIDEO, DVI, VGA, HDMI

    QTest::newRow("VIDEO 7") << "vinputnum_le"
                             << "7" << QVariantList { "VIDEO", 7 } << QList<int> { 7, 16, 16, 16 };
    QTest::newRow("DVI cleared") << "dinputnum_le"
                                 << "" << QVariantList { "DVI", 0 } << QList<int> { 16, 0, 16, 16 };
    QTest::newRow("VGA 255") << "vgainputnum_le"
                             << "255" << QVariantList { "VGA", 255 }
                             << QList<int> { 16, 16, 255, 16 };
    QTest::newRow("HDMI not a number")
        << "hinputnum_le"
        << "1a" << QVariantList { "HDMI", 0 } << QList<int> { 16, 16, 16, 0 };
}

void TestStandins::inputSizeChange()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QVariantList, emitted);
    QFETCH(QList<int>, sizes);

    MatrixConfigurationWindows window;
    QSignalSpy changed(&window, &MatrixConfigurationWindows::matrixInputSizeChange);
    child<QLineEdit>(&window, qPrintable(field))->setText(text);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0), emitted);
    QCOMPARE(window.getMatrixInputSizes(), sizes);
}

void TestStandins::wallConfirm_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("joinrow");
    QTest::addColumn<QString>("joincolumn");

    QTest::newRow("4 by 15") << 4 << 15 << "Control room"
                             << "4"
                             << "15";
    QTest::newRow("1 by 1, empty title") << 1 << 1 << ""
                                         << "1"
                                         << "1";
    QTest::newRow("0 rows selects no item") << 0 << 3 << "Wall"
                                            << ""
                                            << "3";
}

void TestStandins::wallConfirm()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, title);
    QFETCH(QString, joinrow);
    QFETCH(QString, joincolumn);

    const QString keptTitle = titleText;
    const QString keptLogo = logoPath;
    JoinSettingWindows window;
    QHash<QString, QString> sent;
    QString titleWhenSent;
    int emissions = 0;
    connect(&window, &JoinSettingWindows::senddata, this, [&](const QHash<QString, QString> &data) {
        sent = data;
        titleWhenSent = titleText;
        ++emissions;
    });
    window.setUserName(title);
    window.setWallSize(rows, columns);
    window.show();
    child<QPushButton>(&window, "confirm_btn")->click();

    const QHash<QString, QString> expected { { "joinrow", joinrow }, { "joincolumn", joincolumn } };
    const QString titleAfter = titleText;
    const QString logo = logoPath;
    titleText = keptTitle;
    logoPath = keptLogo;
    QCOMPARE(emissions, 1);
    QCOMPARE(sent, expected);
    QCOMPARE(titleWhenSent, title); // set before the signal
    QCOMPARE(titleAfter, title);
    QCOMPARE(logo, keptLogo); // no logo chosen: the one in use stays
    QVERIFY(window.isHidden());
}

void TestStandins::adjustRange_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("range");

    QTest::newRow("11 to 23") << "11"
                              << "23"
                              << "1,1 ~ 2,3";
    QTest::newRow("column 10") << "A1"
                               << "FF"
                               << "A,1 ~ F,F";
    QTest::newRow("percent stays text") << "%1"
                                        << "%2"
                                        << "%,1 ~ %,2";
}

void TestStandins::adjustRange()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, range);

    PictureControlWindows window;
    auto *reset = child<QPushButton>(&window, "reset_btn");
    QVERIFY(!reset->isEnabled());
    window.setAdjustRange(first, last);
    QCOMPARE(child<QLabel>(&window, "showrange_lb")->text(), range);
    window.setResetEnabled(true);
    QVERIFY(reset->isEnabled());
    window.setResetEnabled(false);
    QVERIFY(!reset->isEnabled());
}

QTEST_MAIN(TestStandins)
#include "tst_standins.moc"
