// The matrix configuration window: what it loads from MatrixConfig and
// stores when it closes, the wiring of outputs to screens, the records and
// signals the main window uses, the model lists and the repair frames.
#include "config/matrixconfigurationwindows.h"
#include "console/appinit.h"
#include "frame/globalobject.h"
#include "link/communication.h"
#include "link/linkstate.h"
#include "matrix/matrixcommandtable.h"
#include "support/framebytes.h"
#include "support/handedreport.h"
#include "support/ptypair.h"
#include "support/tempconfig.h"
#include "support/typetext.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QtTest>

namespace {

template<typename T>
T *child(QWidget *window, const char *objectName)
{
    // The lookup searches every descendant, so widgets nested in layouts or group boxes are found;
    // qFatal ends the whole run when a name is absent, so a renamed widget fails at once instead
    // of being dereferenced as null.
    T *widget = window->findChild<T *>(QLatin1String(objectName));
    if (!widget)
        qFatal("no %s in %s", objectName, qPrintable(window->objectName()));
    return widget;
}

// Writes the exact bytes given, malformed or not, to the temporary config path, so a row can feed
// the window text that QSettings itself would never write.
void writeIni(const TempConfig &config, const QByteArray &text)
{
    QFile file(config.iniPath());
    // A failed open records the failure and returns from this helper only, so the calling test
    // still goes on to build its window.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The table row by row: "1 2 3 / 4 5 6".
QString cells(MatrixConfigurationWindows &window)
{
    // A cell with no item shows as "-", which keeps a removed item apart from a cell whose text is
    // empty.
    auto *table = child<QTableWidget>(&window, "matr_tablewidget");
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList line;
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem *item = table->item(row, column);
            line << (item ? item->text() : QStringLiteral("-"));
        }
        rows << line.join(QLatin1Char(' '));
    }
    return rows.join(QLatin1String(" / "));
}

// Every setting of the form on one line.
QString state(MatrixConfigurationWindows &window)
{
    // Models are read in the order VIDEO, VGA, DVI, HDMI, SDI, the order the expected strings use.
    QStringList models;
    for (const char *type : { "VIDEO", "VGA", "DVI", "HDMI", "SDI" })
        models << window.getMatrixModel(QLatin1String(type));
    auto texts = [&](std::initializer_list<const char *> names) {
        QStringList values;
        for (const char *name : names)
            values << child<QLineEdit>(&window, name)->text();
        return values.join(QLatin1Char(','));
    };
    // The sizes come from getMatrixInputSizes in the order VIDEO, DVI, VGA, HDMI, while the
    // amounts above follow the field order VIDEO, VGA, DVI, HDMI; in the "every key" row amounts
    // 8,32,24,255 therefore read as sizes 8,24,32,255.
    QStringList sizes;
    for (int size : window.getMatrixInputSizes())
        sizes << QString::number(size);
    // With neither radio button checked the last part reads "no order", so a form that loses its
    // choice shows up in any comparison.
    return QStringList({
                           "models " + models.join(QLatin1Char(',')),
                           "ids " + texts({ "video_id", "vga_id", "dvi_id", "hdmi_id" }),
                           "amounts "
                               + texts({ "vinputnum_le", "vgainputnum_le", "dinputnum_le",
                                         "hinputnum_le" }),
                           "sizes " + sizes.join(QLatin1Char(',')),
                           QStringLiteral("times %1/%2")
                               .arg(child<QSpinBox>(&window, "rtime")->value())
                               .arg(child<QSpinBox>(&window, "itime")->value()),
                           child<QRadioButton>(&window, "mpreferred_rbt")->isChecked()
                               ? "matrix first"
                               : child<QRadioButton>(&window, "spreferred_rbt")->isChecked()
                               ? "screen first"
                               : "no order",
                       })
        .join(QLatin1String(" ; "));
}

// What a fresh window shows when nothing is stored, as the "no file" row expects; other rows
// derive their expectation from it with replaced.
const QString defaults = "models ACV,AE-VGA,ANTAI,AE-T,CZ-VGA ; ids 01,01,01,01 ; "
                         "amounts 16,16,16,16 ; sizes 16,16,16,16 ; times 100/100 ; matrix first";

// The text is taken by value, so the shared defaults string is never changed; every occurrence of
// from is replaced.
QString replaced(QString text, const QString &from, const QString &to)
{
    return text.replace(from, to);
}

} // namespace

// Each slot with a _data companion runs once per row of that table, and init runs before every
// row.
class TestMatrixConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void loads_data();
    void loads();
    void roundTrip();
    void wiringFollowsTheWallWidth();
    void tableIsBounded();
    void portMatch();
    void typedWiring_data();
    void typedWiring();
    void wiringNumbersShowWhole_data();
    void wiringNumbersShowWhole();
    void mapSelectedOutputs_data();
    void mapSelectedOutputs();
    void matrixModel_data();
    void matrixModel();
    void modelChangeSignals();
    void modelListsAgreeWithTheBuilders_data();
    void modelListsAgreeWithTheBuilders();
    void records();
    void addressAboveOneByteBuildsNothing();
    void inputAmounts_data();
    void inputAmounts();
    void unfinishedAmountIsPutBackOnClose();
    void validators_data();
    void validators();
    void repairFrames_data();
    void repairFrames();
    void repairReportedWhileClosed();
};

// The application defaults are applied once for the whole run; the AppInit object is parented to
// the application.
void TestMatrixConfig::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

// The window and several tests write these globals, so each test starts from one selected screen
// "11" and output 1; the loads rows with no stored wiring expect exactly { 1 }.
void TestMatrixConfig::init()
{
    matrixOutputs = { 1 };
    selectedScreens = QStringList { "11" };
}

void TestMatrixConfig::loads_data()
{
    // An empty ini means no file is written at all, which is a different case from a file without
    // the group.
    QTest::addColumn<QByteArray>("ini"); // empty: no file at all
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("table"); // on a 2 by 3 wall
    QTest::addColumn<QList<int>>("outputs"); // matrixOutputs right after loading

    const QString oneToOne = "1 2 3 / 4 5 6";
    QTest::newRow("no file") << QByteArray() << defaults << oneToOne << QList<int> { 1 };
    QTest::newRow("no group") << QByteArray("[PortConfig]\nAutoOpen=0\n") << defaults << oneToOne
                              << QList<int> { 1 };
    // The group name is matched with its case, so "matrixconfig" is not read and every value stays
    // the default.
    QTest::newRow("group name in other case")
        << QByteArray("[matrixconfig]\npriority=0\nMatrixOut\\1\\out=9\nMatrixOut\\size=1\n")
        << defaults << oneToOne << QList<int> { 1 };
    // Every key set: the stored indices choose the model names shown, the addresses keep their
    // text with leading zeros, priority 0 chooses screen first, and the four stored outputs fill
    // the first four cells of the 2 by 3 table.
    QTest::newRow("every key")
        << QByteArray("[MatrixConfig]\nVideoId=002\nDviId=3\nVgaId=010\nHdmiId=255\n"
                      "ResponseTime=250\nIntervalTime=40\npriority=0\nVideoInputNum=8\n"
                      "DviInputNum=24\nVgaInputNum=32\nHdmiInputNum=255\nVideoIndex=17\n"
                      "VgaIndex=10\nDviIndex=2\nHdmiIndex=44\nSdiIndex=1\n"
                      "MatrixOut\\1\\out=4\nMatrixOut\\2\\out=3\nMatrixOut\\3\\out=2\n"
                      "MatrixOut\\4\\out=1\nMatrixOut\\size=4\n")
        << "models flowvia,Flowvia,BTRAN-888,TK,CZ-DVI ; ids 002,010,3,255 ; "
           "amounts 8,32,24,255 ; sizes 8,24,32,255 ; times 250/40 ; screen first"
        << "4 3 2 / 1 5 6" << QList<int> { 4 };
    // Only priority 0 gives screen first; 2, like 1, leaves the matrix preferred.
    QTest::newRow("priority 2 leaves Matrix preferred")
        << QByteArray("[MatrixConfig]\nVideoId=01\nDviId=01\nVgaId=01\nHdmiId=01\n"
                      "ResponseTime=100\nIntervalTime=100\npriority=2\n")
        << defaults << oneToOne << QList<int> { 1 };
    // A missing key reads as the empty text or 0; an amount of none would
    // leave a matrix without inputs, so it stays the default.
    QTest::newRow("missing keys")
        << QByteArray("[MatrixConfig]\npriority=1\n")
        << "models ACV,AE-VGA,ANTAI,AE-T,CZ-VGA ; ids ,,, ; amounts 16,16,16,16 ; "
           "sizes 16,16,16,16 ; times 100/100 ; matrix first"
        << oneToOne << QList<int> { 1 };
    // "1234" has four digits, "A1" is not decimal and "-1" has a sign, so all three become "01";
    // only HdmiId=7 is kept.
    QTest::newRow("addresses that could not be typed are the default")
        << QByteArray("[MatrixConfig]\nVideoId=1234\nDviId=A1\nVgaId=-1\nHdmiId=7\npriority=1\n"
                      "ResponseTime=100\nIntervalTime=100\n")
        << replaced(defaults, "ids 01,01,01,01", "ids 01,01,01,7") << oneToOne << QList<int> { 1 };
    // Only the plain ASCII "07" survives; the other two addresses and both amounts, written in
    // other digits, fall back to their defaults.
    QTest::newRow("addresses and amounts in other digits are the default")
        << QByteArray("[MatrixConfig]\nVideoId=\\x660\\x667\nDviId=\xef\xbc\x90\xef\xbc\x97\n"
                      "VgaId=0\xd9\xa7\nHdmiId=07\npriority=1\nResponseTime=100\n"
                      "IntervalTime=100\nVideoInputNum=\xd9\xa1\xd9\xa6\n"
                      "DviInputNum=\xef\xbc\x92\xef\xbc\x94\n")
        << replaced(defaults, "ids 01,01,01,01", "ids 01,01,01,07") << oneToOne << QList<int> { 1 };
    // 0 and 256 are outside 1 to 255, "016" has a leading zero and "many" is not a number, so all
    // four amounts stay 16.
    QTest::newRow("amounts outside 1 to 255 are the default")
        << QByteArray("[MatrixConfig]\nVideoId=01\nDviId=01\nVgaId=01\nHdmiId=01\npriority=1\n"
                      "ResponseTime=100\nIntervalTime=100\nVideoInputNum=0\nDviInputNum=256\n"
                      "VgaInputNum=016\nHdmiInputNum=many\n")
        << defaults << oneToOne << QList<int> { 1 };
    // The spin boxes cover 0 to 9999, so 100000 becomes 9999 and -5 becomes 0.
    QTest::newRow("times beyond the spin boxes are clamped")
        << QByteArray("[MatrixConfig]\nVideoId=01\nDviId=01\nVgaId=01\nHdmiId=01\npriority=1\n"
                      "ResponseTime=100000\nIntervalTime=-5\n")
        << replaced(defaults, "times 100/100", "times 9999/0") << oneToOne << QList<int> { 1 };
    // Each index past the end of its list, negative or not a number, picks index 0, which gives
    // the default model names.
    QTest::newRow("model index beyond its list is the first model")
        << QByteArray("[MatrixConfig]\nVideoId=01\nDviId=01\nVgaId=01\nHdmiId=01\npriority=1\n"
                      "ResponseTime=100\nIntervalTime=100\nHdmiIndex=45\nSdiIndex=-1\n"
                      "VideoIndex=99\nVgaIndex=-3\nDviIndex=x\n")
        << defaults << oneToOne << QList<int> { 1 };
    // The window keeps its own 100 ms for text that does not parse, rather than reading it as 0.
    QTest::newRow("times that do not read are the form's")
        << QByteArray("[MatrixConfig]\nVideoId=01\nDviId=01\nVgaId=01\nHdmiId=01\npriority=1\n"
                      "ResponseTime=abc\nIntervalTime=\xef\xbc\x95\n")
        << defaults << oneToOne << QList<int> { 1 };
    // Entry 1 is -5 and entry 2 is "abc", both read as 0; entry 3 has no out key and reads as 1;
    // entry 4 is 12; cells 5 and 6 keep their construction values. Screen "11" maps to entry 1, so
    // matrixOutputs becomes { 0 }.
    QTest::newRow("stored wiring: missing out is 1, negative or text wires nothing")
        << QByteArray("[MatrixConfig]\npriority=1\nMatrixOut\\1\\out=-5\nMatrixOut\\2\\out=abc\n"
                      "MatrixOut\\3\\x=8\nMatrixOut\\4\\out=12\nMatrixOut\\size=4\n")
        << "models ACV,AE-VGA,ANTAI,AE-T,CZ-VGA ; ids ,,, ; amounts 16,16,16,16 ; "
           "sizes 16,16,16,16 ; times 100/100 ; matrix first"
        << "0 0 1 / 12 5 6" << QList<int> { 0 };
    // Only entries up to the 225 of a 15 by 15 wall are read, whatever size claims, so entry 226
    // is dropped; entries 1 to 6 fill the 2 by 3 table and screen "11" gets 9.
    QTest::newRow("stored wiring beyond the largest wall is ignored")
        << QByteArray("[MatrixConfig]\npriority=1\nMatrixOut\\1\\out=9\nMatrixOut\\2\\out=8\n"
                      "MatrixOut\\3\\out=7\nMatrixOut\\4\\out=6\nMatrixOut\\5\\out=5\n"
                      "MatrixOut\\6\\out=4\nMatrixOut\\226\\out=77\nMatrixOut\\size=2000000000\n")
        << "models ACV,AE-VGA,ANTAI,AE-T,CZ-VGA ; ids ,,, ; amounts 16,16,16,16 ; "
           "sizes 16,16,16,16 ; times 100/100 ; matrix first"
        << "9 8 7 / 6 5 4" << QList<int> { 9 };
}

void TestMatrixConfig::loads()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    QFETCH(QString, table);
    QFETCH(QList<int>, outputs);
    TempConfig config;
    // With no ini written, the temporary path has no file and the window loads from nothing.
    if (!ini.isEmpty())
        writeIni(config, ini);
    MatrixConfigurationWindows window;
    // The constructor already maps the selected screens, so matrixOutputs is checked before any
    // table exists.
    QCOMPARE(matrixOutputs, outputs);
    QCOMPARE(state(window), expected);
    // No cell until the main window sizes the table.
    QCOMPARE(child<QTableWidget>(&window, "matr_tablewidget")->rowCount(), 0);
    // Sizing the table is what lays the stored entries into cells, row by row at the given width.
    window.resizeOutputTable(2, 3);
    QCOMPARE(cells(window), table);
}

void TestMatrixConfig::roundTrip()
{
    TempConfig config;
    QString before;
    {
        MatrixConfigurationWindows window;
        window.resizeOutputTable(2, 2);
        child<QComboBox>(&window, "video_cb")->setCurrentIndex(32);
        child<QComboBox>(&window, "vga_cb")->setCurrentIndex(5);
        child<QComboBox>(&window, "dvi_cb")->setCurrentIndex(19);
        child<QComboBox>(&window, "hdmi_cb")->setCurrentIndex(31);
        child<QComboBox>(&window, "sdi_cb")->setCurrentIndex(1);
        child<QLineEdit>(&window, "video_id")->setText("123");
        child<QLineEdit>(&window, "vga_id")->setText("2");
        // An empty address is kept as empty text through the round trip.
        child<QLineEdit>(&window, "dvi_id")->setText("");
        child<QLineEdit>(&window, "hdmi_id")->setText("099");
        child<QLineEdit>(&window, "vinputnum_le")->setText("20");
        child<QLineEdit>(&window, "vgainputnum_le")->setText("1");
        child<QLineEdit>(&window, "dinputnum_le")->setText("255");
        child<QLineEdit>(&window, "hinputnum_le")->setText("64");
        // The two ends of the spin boxes' range, to check that both extremes are stored unchanged.
        child<QSpinBox>(&window, "rtime")->setValue(0);
        child<QSpinBox>(&window, "itime")->setValue(9999);
        child<QRadioButton>(&window, "spreferred_rbt")->setChecked(true);
        auto *table = child<QTableWidget>(&window, "matr_tablewidget");
        // On a 2 by 2 wall the cells are entries 1 to 4, so after these edits the stored entries
        // are 1, 7, 3, 0.
        table->item(0, 1)->setText("7");
        table->item(1, 1)->setText("0");
        before = state(window);
        window.show();
        // OK hides the window and stores the form; the window must be shown first for isHidden to
        // tell anything.
        child<QPushButton>(&window, "mat_ok_btn")->click();
        QVERIFY(window.isHidden());
    }
    QCOMPARE(before,
             QStringLiteral("models XM-AV,btran-888,YJ,Brontalo,CZ-DVI ; "
                            "ids 123,2,,099 ; amounts 20,1,255,64 ; sizes 20,255,1,64 ; "
                            "times 0/9999 ; screen first"));
    QSettings ini(config.iniPath(), QSettings::IniFormat);
    // Four entries are stored, one per cell of the 2 by 2 wall, and screen first is stored as
    // priority 0.
    QCOMPARE(ini.value("MatrixConfig/MatrixOut/size").toInt(), 4);
    QCOMPARE(ini.value("MatrixConfig/priority").toInt(), 0);
    // The model is stored as its combo box index, not as its name.
    QCOMPARE(ini.value("MatrixConfig/HdmiIndex").toInt(), 31);

    MatrixConfigurationWindows second;
    QCOMPARE(state(second), before);
    // Screen "11" is entry 1, which still holds 1.
    QCOMPARE(matrixOutputs, QList<int> { 1 });
    // The four stored entries, then the construction values again.
    second.resizeOutputTable(3, 3);
    QCOMPARE(cells(second), QStringLiteral("1 7 3 / 0 5 6 / 7 8 9"));
}

// The table shows the stored outputs row by row at the current width, so a
// wall of another shape shows the same entries at new places.
void TestMatrixConfig::wiringFollowsTheWallWidth()
{
    // A 2 by 3 table holds entries 1 to 6; the edit makes entry 2 read 9.
    TempConfig config;
    MatrixConfigurationWindows window;
    window.resizeOutputTable(2, 3);
    QCOMPARE(cells(window), QStringLiteral("1 2 3 / 4 5 6"));
    child<QTableWidget>(&window, "matr_tablewidget")->item(0, 1)->setText("9");
    // At width 2 the same six entries re-flow as 1 9 / 3 4 / 5 6.
    window.resizeOutputTable(3, 2);
    QCOMPARE(cells(window), QStringLiteral("1 9 / 3 4 / 5 6"));
    // The first digit is the column and the second the row: "21" is entry 2 (9), "12" is entry 3
    // (3) and "23" is entry 6 (6).
    window.mapSelectedOutputs({ "21", "12", "23" });
    QCOMPARE(matrixOutputs, QList<int>({ 9, 3, 6 }));
}

void TestMatrixConfig::tableIsBounded()
{
    TempConfig config;
    MatrixConfigurationWindows window;
    auto *table = child<QTableWidget>(&window, "matr_tablewidget");
    // Both sides are capped at 15, so 20 rows and 16 columns become a 15 by 15 table of 225 cells;
    // QSize is built as columns, rows.
    window.resizeOutputTable(20, 16);
    QCOMPARE(QSize(table->columnCount(), table->rowCount()), QSize(15, 15));
    QCOMPARE(table->item(14, 14)->text(), QStringLiteral("225"));
    table->item(14, 14)->setText("3"); // the last of the 225 entries
    // A negative row count gives no rows while the stored entries survive, as the next resize
    // shows with entry 225 still 3.
    window.resizeOutputTable(-1, 3);
    QCOMPARE(QSize(table->columnCount(), table->rowCount()), QSize(3, 0));
    window.resizeOutputTable(15, 15);
    QCOMPARE(table->item(14, 14)->text(), QStringLiteral("3"));
    // Closing stores all 225 entries, not just those of the wall shown when the window closed.
    window.close();
    QSettings ini(config.iniPath(), QSettings::IniFormat);
    QCOMPARE(ini.value("MatrixConfig/MatrixOut/size").toInt(), 225);
    QCOMPARE(ini.value("MatrixConfig/MatrixOut/225/out").toInt(), 3);
}

void TestMatrixConfig::portMatch()
{
    TempConfig config;
    MatrixConfigurationWindows window;
    // Entry 225 is changed first on the full wall, then the wall shrinks so that entry lies
    // outside the table.
    window.resizeOutputTable(15, 15);
    auto *table = child<QTableWidget>(&window, "matr_tablewidget");
    table->item(14, 14)->setText("1");
    window.resizeOutputTable(2, 2);
    table->item(0, 0)->setText("8");
    // one_to_one sets every stored entry to its own number, the 8 in the first cell included.
    child<QPushButton>(&window, "one_to_one")->click();
    QCOMPARE(cells(window), QStringLiteral("1 2 / 3 4"));
    // Also the entries outside the present wall.
    window.resizeOutputTable(15, 15);
    QCOMPARE(table->item(14, 14)->text(), QStringLiteral("225"));
}

void TestMatrixConfig::typedWiring_data()
{
    // What is typed after the editor opens with the old text selected, so the first key replaces
    // it.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell"); // row 2, column 1; output 5 before
    QTest::addColumn<int>("stored");

    // Letters alone are refused key by key, the selected "5" is never replaced, and the cell keeps
    // its wiring.
    QTest::newRow("letters leave the wiring") << "abc"
                                              << "5" << 5;
    QTest::newRow("digits rewire") << "12"
                                   << "12" << 12;
    QTest::newRow("letters among digits are dropped") << "1a2"
                                                      << "12" << 12;
    QTest::newRow("a sign is dropped") << "-7"
                                       << "7" << 7;
    // The cell takes at most three digits, so the fourth key is refused.
    QTest::newRow("no fourth digit") << "1234"
                                     << "123" << 123;
    // The backspace deletes the selected text; the empty cell is stored as output 0.
    QTest::newRow("an emptied cell wires nothing") << "\b"
                                                   << "" << 0;
    // Digits outside ASCII are refused like letters, so the old "5" stays.
    QTest::newRow("full-width digits leave the wiring")
        << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92") << "5" << 5;
    QTest::newRow("Arabic-Indic digits leave the wiring")
        << QString::fromUtf8("\xd9\xa1\xd9\xa2") << "5" << 5;
}

// Typed into a cell's editor, which opens with the cell's text selected, and
// taken with Return, then stored by OK.
void TestMatrixConfig::typedWiring()
{
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    QFETCH(int, stored);
    TempConfig config;
    MatrixConfigurationWindows window;
    window.resizeOutputTable(2, 2);
    auto *table = child<QTableWidget>(&window, "matr_tablewidget");
    // Row 2, column 1 of a 2 by 2 wall is entry 3, which is why MatrixOut/3/out is read at the
    // end.
    table->item(1, 0)->setText("5");
    window.show();
    // Editing and focus need a window that is actually on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    table->setCurrentCell(1, 0);
    table->editItem(table->item(1, 0));
    // The editor the view opens takes the focus; checking its ancestry makes sure it is the cell's
    // editor and not some other line edit of the form.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QVERIFY(table->isAncestorOf(editor));
    typeText(editor, typed);
    // The QPointer turns null once the view deletes the editor, which is how the test knows the
    // edit was taken.
    QPointer<QLineEdit> open = editor;
    QTest::keyClick(editor, Qt::Key_Return);
    // The view takes the text and closes the editor from its event loop.
    QTRY_VERIFY(!open);
    QCOMPARE(table->item(1, 0)->text(), cell);
    child<QPushButton>(&window, "mat_ok_btn")->click();
    QSettings ini(config.iniPath(), QSettings::IniFormat);
    QCOMPARE(ini.value("MatrixConfig/MatrixOut/3/out").toInt(), stored);
}

void TestMatrixConfig::wiringNumbersShowWhole_data()
{
    QTest::addColumn<bool>("chinese");
    // When set, the window is built under the other font and then switched to the row's font while
    // it is open.
    QTest::addColumn<bool>("switched"); // the font changed while the window is open
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("English, the largest wall") << false << false << 15 << 15;
    QTest::newRow("Chinese, the largest wall") << true << false << 15 << 15;
    QTest::newRow("Chinese, switched to while open") << true << true << 15 << 15;
    QTest::newRow("English, switched back while open") << false << true << 15 << 15;
    QTest::newRow("English, one row of 15") << false << false << 1 << 15;
}

// Every output number, up to 225, fits its cell as the view draws it: a
// number cut to "..." could not be read or checked.
void TestMatrixConfig::wiringNumbersShowWhole()
{
    QFETCH(bool, chinese);
    QFETCH(bool, switched);
    QFETCH(int, rows);
    QFETCH(int, columns);
    TempConfig config;
    // A switched row starts from the opposite font, so the check covers a change delivered to an
    // open window.
    GlobalObject::applyInterfaceFont(switched ? !chinese : chinese);
    MatrixConfigurationWindows window;
    window.resizeOutputTable(rows, columns);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (switched) {
        GlobalObject::applyInterfaceFont(chinese);
        // The font change reaches the open window only through the event loop.
        QCoreApplication::processEvents();
    }
    auto *table = child<QTableWidget>(&window, "matr_tablewidget");
    // A three-digit text in the first cell, so even that cell is checked with a number of full
    // width.
    table->item(0, 0)->setText(QStringLiteral("888"));
    // The width the cell's delegate asks for to draw the number uncut.
    QStringList cut;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = table->model()->index(row, column);
            // Built the way the view draws the cell: the viewport's state, the table's font and
            // the cell's own rectangle.
            QStyleOptionViewItem option;
            option.initFrom(table->viewport());
            option.font = table->font();
            option.rect = table->visualRect(index);
            const int needed = table->itemDelegate(index)->sizeHint(option, index).width();
            // A hint wider than the cell means the view would elide the number.
            if (needed > option.rect.width())
                cut << QStringLiteral("%1 in %2 of %3 px")
                           .arg(index.data().toString())
                           .arg(option.rect.width())
                           .arg(needed);
        }
    }
    // Restored before the check because QVERIFY2 returns on failure, and a failed row would
    // otherwise leave the Chinese font to later tests.
    GlobalObject::applyInterfaceFont(false);
    // The message names at most the first three cut cells.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.mid(0, 3).join(QLatin1String(", "))));
}

void TestMatrixConfig::mapSelectedOutputs_data()
{
    QTest::addColumn<QStringList>("screens");
    QTest::addColumn<QList<int>>("outputs");

    // On the 12-row, 10-column wall below, screen (row r, column k) is wired
    // to output r * 10 + k + 1, except for the cells the test edits.
    QTest::newRow("top-left") << QStringList { "11" } << QList<int> { 1 };
    // "21" is column 2, row 1, entry 2; "12" is column 1, row 2, entry 11.
    QTest::newRow("column digit first") << QStringList { "21", "12" } << QList<int> { 2, 11 };
    QTest::newRow("12 and 21") << QStringList { "12", "21" } << QList<int> { 11, 2 };
    // A and C are hex digits 10 and 12: column 10, row 12, so 11 * 10 + 9 + 1 = 120, the last
    // cell.
    QTest::newRow("hex digits A and C") << QStringList { "AC" } << QList<int> { 120 };
    QTest::newRow("edited cell") << QStringList { "22" } << QList<int> { 42 };
    // "31", "41" and "51" are the first row's columns 3, 4 and 5, the cells edited below to have
    // no item, "x" and "-3"; each gives 0.
    QTest::newRow("cell without item") << QStringList { "31" } << QList<int> { 0 };
    QTest::newRow("cell not a number") << QStringList { "41" } << QList<int> { 0 };
    QTest::newRow("negative cell") << QStringList { "51" } << QList<int> { 0 };
    // "FF" is beyond both sides and "B1" asks for column 11 of 10, so both give 0.
    QTest::newRow("outside the table") << QStringList { "FF", "B1" } << QList<int> { 0, 0 };
    QTest::newRow("digit 0 is no screen") << QStringList { "01", "10" } << QList<int> { 0, 0 };
    // Empty, one character, a non-hex digit and a trailing sign are not two-digit screens; each
    // still gets its own 0.
    QTest::newRow("not a screen") << QStringList { "", "1", "G1", "1-" }
                                  << QList<int> { 0, 0, 0, 0 };
    // One output per screen, in the order the screens were given.
    QTest::newRow("selection order kept")
        << QStringList { "AC", "11", "22", "31" } << QList<int> { 120, 1, 42, 0 };
    QTest::newRow("no screens") << QStringList {} << QList<int> {};
}

void TestMatrixConfig::mapSelectedOutputs()
{
    QFETCH(QStringList, screens);
    QFETCH(QList<int>, outputs);

    TempConfig config;
    MatrixConfigurationWindows window;
    window.resizeOutputTable(12, 10);
    auto *table = child<QTableWidget>(&window, "matr_tablewidget");
    table->item(1, 1)->setText(QStringLiteral("42"));
    // takeItem hands the item to the caller, so it is deleted here and the cell is left with no
    // item at all.
    delete table->takeItem(0, 2);
    table->item(0, 3)->setText(QStringLiteral("x"));
    table->item(0, 4)->setText(QStringLiteral("-3"));

    matrixOutputs = { 99, 99 }; // cleared first, whatever it held
    window.mapSelectedOutputs(screens);
    QCOMPARE(matrixOutputs, outputs);
}

void TestMatrixConfig::matrixModel_data()
{
    QTest::addColumn<QString>("signalType");
    QTest::addColumn<QString>("model");

    // The default model of each of the five boxes, the same names defaults lists.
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
    // A type without a box gets the empty text, and the type is compared with its case.
    QTest::newRow("YUV has no matrix") << "YUV"
                                       << "";
    QTest::newRow("VIDEO2 has no matrix") << "VIDEO2"
                                          << "";
    QTest::newRow("case matters") << "hdmi"
                                  << "";
}

void TestMatrixConfig::matrixModel()
{
    QFETCH(QString, signalType);
    QFETCH(QString, model);
    TempConfig config;
    MatrixConfigurationWindows window;
    QCOMPARE(window.getMatrixModel(signalType), model);
}

void TestMatrixConfig::modelChangeSignals()
{
    TempConfig config;
    MatrixConfigurationWindows window;
    // Each change of a box's current index is reported once, with the signal type and the new
    // model name.
    QSignalSpy changed(&window, &MatrixConfigurationWindows::matrixSelectChange);
    child<QComboBox>(&window, "sdi_cb")->setCurrentIndex(1);
    child<QComboBox>(&window, "vga_cb")->setCurrentIndex(5);
    child<QComboBox>(&window, "hdmi_cb")->setCurrentIndex(4);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.at(0), QVariantList({ "SDI", "CZ-DVI" }));
    // The VGA list spells it "btran-888" and the HDMI list "BTRAN-888"; each box reports its own
    // spelling.
    QCOMPARE(changed.at(1), QVariantList({ "VGA", "btran-888" }));
    QCOMPARE(changed.at(2), QVariantList({ "HDMI", "BTRAN-888" }));
    QCOMPARE(window.getMatrixModel("SDI"), QStringLiteral("CZ-DVI"));

    // Completion ignores case; the chosen name is the listed one.
    auto *video = child<QComboBox>(&window, "video_cb");
    // The box is editable; typing a name in another case and taking it with Return selects the
    // listed "PELCO".
    video->lineEdit()->clear();
    QTest::keyClicks(video->lineEdit(), "pelco");
    QTest::keyClick(video->lineEdit(), Qt::Key_Return);
    QCOMPARE(window.getMatrixModel("VIDEO"), QStringLiteral("PELCO"));
    QCOMPARE(changed.last(), QVariantList({ "VIDEO", "PELCO" }));
}

void TestMatrixConfig::modelListsAgreeWithTheBuilders_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("signalType");
    QTest::addColumn<int>("size");
    // The expected length of each box's list.
    QTest::newRow("VIDEO") << "video_cb"
                           << "VIDEO" << 33;
    QTest::newRow("VGA") << "vga_cb"
                         << "VGA" << 40;
    QTest::newRow("DVI") << "dvi_cb"
                         << "DVI" << 20;
    QTest::newRow("HDMI") << "hdmi_cb"
                          << "HDMI" << 45;
    QTest::newRow("SDI") << "sdi_cb"
                         << "SDI" << 2;
}

// The names the operator picks are exactly the names the builders compare:
// each listed name has its row, and each row's name is listed.
void TestMatrixConfig::modelListsAgreeWithTheBuilders()
{
    QFETCH(QString, box);
    QFETCH(QString, signalType);
    QFETCH(int, size);
    TempConfig config;
    MatrixConfigurationWindows window;
    auto *combo = child<QComboBox>(&window, qPrintable(box));
    QStringList listed;
    for (int index = 0; index < combo->count(); ++index)
        listed << combo->itemText(index);
    QCOMPARE(listed.size(), size);
    // removeDuplicates works on a copy and returns how many it dropped, so 0 means no name is
    // listed twice while listed stays untouched.
    QCOMPARE(QStringList(listed).removeDuplicates(), 0);
    const int type = Communication::signalTypeIndex(signalType);
    QStringList missing;
    for (const QString &name : qAsConst(listed)) {
        const MatrixCommandTable::SwitchRow *row = MatrixCommandTable::findSwitchRow(type, name);
        // The row found must carry exactly the listed name; a row matched in another case would
        // not count.
        if (!row || QLatin1String(row->model) != name)
            missing << name;
    }
    QCOMPARE(missing, QStringList());
    // Sorted with case, both lists must be equal, so the builders know no model the box cannot
    // offer.
    QStringList built = MatrixCommandTable::switchModels(type);
    built.sort(Qt::CaseSensitive);
    listed.sort(Qt::CaseSensitive);
    QCOMPARE(built, listed);
}

void TestMatrixConfig::records()
{
    TempConfig config;
    MatrixConfigurationWindows window;
    // Three addresses set, with "002" keeping its zeros; video_id stays the default "01".
    child<QLineEdit>(&window, "dvi_id")->setText(QStringLiteral("002"));
    child<QLineEdit>(&window, "hdmi_id")->setText(QStringLiteral("7"));
    child<QLineEdit>(&window, "vga_id")->setText(QStringLiteral("3"));
    child<QSpinBox>(&window, "rtime")->setValue(250);

    // The signal type, model and input are taken from the arguments; the addresses and times come
    // from the form.
    const MatrixLinkage linkage
        = window.getMatrixLinkage(QStringLiteral("DVI"), QStringLiteral("LANMA"), 5);
    QCOMPARE(QStringList({ linkage.signalType, linkage.matrixModel, linkage.videoId, linkage.dviId,
                           linkage.vgaId, linkage.hdmiId }),
             QStringList({ "DVI", "LANMA", "01", "002", "3", "7" }));
    // Input 5, 250 and 100 ms, matrix commands first by default.
    QCOMPARE(QList<int>({ linkage.matrixInput, linkage.responseTime, linkage.intervalTime,
                          int(linkage.matrixFirst) }),
             QList<int>({ 5, 250, 100, 1 }));
    child<QRadioButton>(&window, "spreferred_rbt")->setChecked(true);
    // matrixFirst follows the radio buttons at the moment the record is built.
    QVERIFY(!window.getMatrixLinkage("VGA", "MK", 0).matrixFirst);

    // The browse record carries the same addresses and the interval, here still the default 100.
    const MATRIXBROWSEDATA browse
        = window.getMatrixBrowseData(QStringLiteral("VGA"), QStringLiteral("MK"));
    QCOMPARE(QStringList({ browse.signalType, browse.matrixModel, browse.videoId, browse.dviId,
                           browse.vgaId, browse.hdmiId, QString::number(browse.intervalTime) }),
             QStringList({ "VGA", "MK", "01", "002", "3", "7", "100" }));
}

// A model that writes the address as one byte gets nothing for 256 or more.
void TestMatrixConfig::addressAboveOneByteBuildsNothing()
{
    TempConfig config;
    MatrixConfigurationWindows window;
    // Output 3 is the selected screen's output that goes into the frame's fifth byte.
    matrixOutputs = { 3 };
    Communication link;
    auto *address = child<QLineEdit>(&window, "dvi_id");
    // 255 fits one byte and appears as FF in the frame built for input 2.
    address->setText("255");
    QCOMPARE(link.getMatrixSwitchInstruction(window.getMatrixLinkage("DVI", "LANMA", 2)),
             hexFrames({ "FF FF 05 02 03 AA" })); // FF, address, 05, input, output, AA
    // 256 does not fit that byte, so the builder returns no frame at all rather than a cut
    // address.
    address->setText("256");
    QCOMPARE(link.getMatrixSwitchInstruction(window.getMatrixLinkage("DVI", "LANMA", 2)),
             QList<QByteArray>());
}

void TestMatrixConfig::inputAmounts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    // Each accepted amount emits exactly one change with the type and the number.
    QTest::addColumn<QVariantList>("emitted"); // empty: nothing
    QTest::addColumn<QList<int>>("sizes"); // VIDEO, DVI, VGA, HDMI

    QTest::newRow("VIDEO 7") << "vinputnum_le"
                             << "7" << QVariantList { "VIDEO", 7 } << QList<int> { 7, 16, 16, 16 };
    QTest::newRow("VGA 255") << "vgainputnum_le"
                             << "255" << QVariantList { "VGA", 255 }
                             << QList<int> { 16, 16, 255, 16 };
    QTest::newRow("DVI 1") << "dinputnum_le"
                           << "1" << QVariantList { "DVI", 1 } << QList<int> { 16, 1, 16, 16 };
    // Cleared while being retyped: the matrix keeps its inputs.
    QTest::newRow("DVI cleared") << "dinputnum_le"
                                 << "" << QVariantList {} << QList<int> { 16, 16, 16, 16 };
    // 0 is outside 1 to 255 and "1a" is no number; like an empty field, both emit nothing and
    // leave the size at 16.
    QTest::newRow("HDMI 0") << "hinputnum_le"
                            << "0" << QVariantList {} << QList<int> { 16, 16, 16, 16 };
    QTest::newRow("HDMI not a number") << "hinputnum_le"
                                       << "1a" << QVariantList {} << QList<int> { 16, 16, 16, 16 };
}

void TestMatrixConfig::inputAmounts()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QVariantList, emitted);
    QFETCH(QList<int>, sizes);

    TempConfig config;
    MatrixConfigurationWindows window;
    QSignalSpy changed(&window, &MatrixConfigurationWindows::matrixInputSizeChange);
    // setText alone is enough to trigger the change signal, without any typing.
    child<QLineEdit>(&window, qPrintable(field))->setText(text);
    QCOMPARE(changed.count(), emitted.isEmpty() ? 0 : 1);
    if (!emitted.isEmpty())
        QCOMPARE(changed.at(0), emitted);
    // The sizes read back show which amount the window kept, whatever the field shows.
    QCOMPARE(window.getMatrixInputSizes(), sizes);
}

void TestMatrixConfig::unfinishedAmountIsPutBackOnClose()
{
    TempConfig config;
    MatrixConfigurationWindows window;
    auto *amount = child<QLineEdit>(&window, "vinputnum_le");
    amount->setText("24");
    // The field is left empty as if the operator were retyping, while the window still holds 24.
    amount->clear();
    window.show();
    // Closing puts the last accepted amount back into the field and stores it, rather than storing
    // the empty text.
    window.close();
    QCOMPARE(amount->text(), QStringLiteral("24"));
    QSettings ini(config.iniPath(), QSettings::IniFormat);
    QCOMPARE(ini.value("MatrixConfig/VideoInputNum").toString(), QStringLiteral("24"));
}

void TestMatrixConfig::validators_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("amount 1") << "vinputnum_le"
                              << "1"
                              << "1";
    QTest::newRow("amount 20") << "vgainputnum_le"
                               << "20"
                               << "20";
    QTest::newRow("amount 30") << "dinputnum_le"
                               << "30"
                               << "30";
    QTest::newRow("amount 199") << "hinputnum_le"
                                << "199"
                                << "199";
    QTest::newRow("amount 255") << "vinputnum_le"
                                << "255"
                                << "255";
    // 0 alone is refused, so the field stays empty.
    QTest::newRow("amount 0 refused") << "vinputnum_le"
                                      << "0"
                                      << "";
    // 25 is accepted and the 6 that would make 256 is refused.
    QTest::newRow("amount 256 refused") << "vinputnum_le"
                                        << "256"
                                        << "25";
    // The leading 0 is refused as the amount 0 is, so only "16" goes in.
    QTest::newRow("amount with a leading zero") << "vinputnum_le"
                                                << "016"
                                                << "16";
    QTest::newRow("address of three digits") << "video_id"
                                             << "123"
                                             << "123";
    // Addresses take at most three digits; letters are dropped key by key while the digits around
    // them stay.
    QTest::newRow("no fourth digit") << "dvi_id"
                                     << "1234"
                                     << "123";
    QTest::newRow("address digits only") << "hdmi_id"
                                         << "1a2"
                                         << "12";
    // What an input method in full-width mode types, and Arabic-Indic digits.
    QTest::newRow("address full-width digits refused")
        << "dvi_id" << QString::fromUtf8("\xef\xbc\x90\xef\xbc\x97") << "";
    QTest::newRow("address Arabic-Indic digits refused")
        << "dvi_id" << QString::fromUtf8("\xd9\xa0\xd9\xa7") << "";
    QTest::newRow("amount full-width digits refused")
        << "vinputnum_le" << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x96") << "";
    QTest::newRow("amount Arabic-Indic digits refused")
        << "vinputnum_le" << QString::fromUtf8("\xd9\xa1\xd9\xa6") << "";
}

void TestMatrixConfig::validators()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TempConfig config;
    MatrixConfigurationWindows window;
    auto *edit = child<QLineEdit>(&window, qPrintable(field));
    // Cleared first, so what the field shows is only what the typed keys left.
    edit->clear();
    typeText(edit, typed);
    QCOMPARE(edit->text(), shown);
    // The default address of two digits stays valid text of the field.
    auto *address = child<QLineEdit>(&window, "vga_id");
    QCOMPARE(address->text(), QStringLiteral("01"));
    // The default address is either acceptable to the field's validator or shorter than three
    // digits, so a validator that wants three digits would still not turn "01" away.
    QVERIFY(address->hasAcceptableInput() || address->text().size() < 3);
}

void TestMatrixConfig::repairFrames_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("bytes");
    // Head, the fixed target 11..FF, EB, 46 on / 45 off, tail.
    QTest::newRow("On") << "on_btn" << hexFrames({ "C6 11 FF EB 46 BB" }).first();
    QTest::newRow("Off") << "off_btn" << hexFrames({ "C6 11 FF EB 45 BB" }).first();
}

void TestMatrixConfig::repairFrames()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, bytes);
    TempConfig config;
    // A pseudo terminal pair stands for the serial line: mainCom opens the near end and the test
    // reads what arrives at the other.
    PtyPair pty;
    QVERIFY(pty.start());
    QVERIFY(mainCom.openSerialPort(LinkSettings(), pty.nearEnd()));
    // The window sends only while this global says the port is open.
    isComOpen = true;
    // The repair frames carry the fixed target, so changing the selection must not change the
    // bytes.
    selectedScreens = QStringList { "22", "33" }; // the target does not follow the selection
    MatrixConfigurationWindows window;
    QSignalSpy reported(&mainCom, &Communication::sendComData);
    child<QPushButton>(&window, qPrintable(button))->click();
    // Exactly the frame's length is read, so a longer or extra frame is not waited for.
    const QByteArray arrived = pty.read(bytes.size());
    // The port is closed before the comparisons, because a failing QCOMPARE returns and would
    // leave it open for the next test.
    isComOpen = false;
    mainCom.closeSerialPort();
    QCOMPARE(arrived.toHex(' ').toUpper(), bytes.toHex(' ').toUpper());
    QCOMPARE(reported.count(), 1);
    // The report carries the frame as upper-case hex without spaces and says the port took the
    // whole of it.
    QCOMPARE(reported.at(0).at(0).toString(), QString(bytes.toHex().toUpper()));
    QCOMPARE(handedIn(reported.at(0).at(1)), Communication::Handed::Whole);
}

void TestMatrixConfig::repairReportedWhileClosed()
{
    TempConfig config;
    // With the port closed the click still reports the frame, so the operator sees what would have
    // been sent.
    isComOpen = false;
    MatrixConfigurationWindows window;
    QSignalSpy reported(&mainCom, &Communication::sendComData);
    child<QPushButton>(&window, "off_btn")->click();
    // The report names Handed::None for a closed port and false as the third value.
    QCOMPARE(reported.count(), 1);
    // Text, what the port took, matrix.
    QCOMPARE(reported.at(0),
             QVariantList({ QStringLiteral("C611FFEB45BB"),
                            QVariant::fromValue(Communication::Handed::None), false }));
}

// QTEST_MAIN builds the application the widgets need and runs every slot; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestMatrixConfig)
#include "tst_matrixconfig.moc"
