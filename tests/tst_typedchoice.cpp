// A name typed into a box without Enter, then a command sent: the scene box
// with Save and Load, the matrix input box with a linked Splice, and the
// scene browsing boxes at Begin and at each new round. What goes out on the
// ptys is the item the box then shows, and the wall's cells show the same;
// a matrix input the model cannot carry is told, and only the splice frame
// goes out.
#include "accounts/loginwindows.h"
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "frame/messagebox.h"
#include "link/communication.h"
#include "link/linkstate.h"
#include "support/consolefixture.h"
#include "support/firstrundatabase.h"
#include "support/linkedsplice.h"
#include "support/portwindow.h"
#include "support/ptypair.h"
#include "support/tempconfig.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

class TestTypedChoice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typedTextIsWhatIsSent_data();
    void typedTextIsWhatIsSent();
    void typedSceneIsWhatIsBrowsed_data();
    void typedSceneIsWhatIsBrowsed();
    void inputTheModelCannotCarryIsTold_data();
    void inputTheModelCannotCarryIsTold();

private:
    template<typename T>
    T *get(const char *name)
    {
        return part<T>(window, name);
    }
    // Replaces the box's text key by key, without Enter; an empty text
    // empties it.
    void typeInto(const char *box, const QString &text);
    // The texts of the screens 11 and 21.
    QStringList firstCells();
    // The texts of the prompts open now, which are then closed.
    static QStringList closeOpenPrompts();
    QByteArray lcdWire() { return lcd->readUpToNow(int(mainCom.serialPort()->handle())); }
    QByteArray rgbWire() { return rgb->readUpToNow(int(rgbMatrixCom.serialPort()->handle())); }

    TempConfig *config = nullptr;
    Vexilo_Windows *window = nullptr;
    PtyPair *lcd = nullptr;
    PtyPair *rgb = nullptr;
};

void TestTypedChoice::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

void TestTypedChoice::init()
{
    config = new TempConfig;
    // Not a first start: these cases are about the main window.
    QVERIFY(FirstRunDatabase::copyInto(*config));
    window = new Vexilo_Windows;
    window->show();
    lcd = new PtyPair;
    rgb = new PtyPair;
    QVERIFY(lcd->start() && rgb->start());
    aimPorts(lcd->nearEnd(), {}, rgb->nearEnd());
    get<QToolButton>("port_open_btn")->click();
    QVERIFY(isComOpen && rgbMatrixOpened);
    // Save is an administrator's.
    emit topLevel<LoginWindows>()->userLogin(Vexilo_Windows::AdminRole, QStringLiteral("x"));
}

void TestTypedChoice::cleanup()
{
    endBrowsingAndLink(window);
    delete window;
    delete lcd;
    delete rgb;
    delete config;
    if (isChineseInstalled())
        setChinese(false);
}

void TestTypedChoice::typeInto(const char *box, const QString &text)
{
    QLineEdit *edit = get<QComboBox>(box)->lineEdit();
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

QStringList TestTypedChoice::firstCells()
{
    auto *wall = get<QTableWidget>("cent_tablewidget");
    QStringList texts;
    for (int column : { 0, 1 }) {
        const QTableWidgetItem *cell = wall->item(0, column);
        texts << (cell ? cell->text() : QString());
    }
    return texts;
}

QStringList TestTypedChoice::closeOpenPrompts()
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<MessageBox *>(widget);
        if (box && box->isVisible()) {
            texts << box->text();
            box->close();
        }
    }
    return texts;
}

void TestTypedChoice::typedTextIsWhatIsSent_data()
{
    QTest::addColumn<QString>("signal"); // linked to this type's matrix; empty: not linked
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<int>("chosen"); // the box's index before the typing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("spliceWire");
    QTest::addColumn<QByteArray>("matrixWire");
    QTest::addColumn<QString>("shown"); // the box's text after
    QTest::addColumn<QStringList>("cells"); // of the screens 11 and 21 after

    const QStringList untouched { QString(), QString() };
    // Scene 5 chosen. The scene frames: C6 11 FF, 5A Load or 59 Save, the
    // scene as two hexadecimal digits, BB.
    QTest::newRow("scene box, a scene's name, Load")
        << QString() << QString() << QByteArray("scene_cb") << 4 << "scene9"
        << QByteArray("load_btn") << QByteArray::fromHex("C611FF5A09BB") << QByteArray() << "scene9"
        << untouched;
    QTest::newRow("scene box, a scene's name, Save")
        << QString() << QString() << QByteArray("scene_cb") << 4 << "scene12"
        << QByteArray("save_btn") << QByteArray::fromHex("C611FF590CBB") << QByteArray()
        << "scene12" << untouched;
    QTest::newRow("scene box, a name of no scene, Load")
        << QString() << QString() << QByteArray("scene_cb") << 4 << "scene 9"
        << QByteArray("load_btn") << QByteArray::fromHex("C611FF5A05BB") << QByteArray() << "scene5"
        << untouched;
    QTest::newRow("scene box, a scene's name in other letters, Load")
        << QString() << QString() << QByteArray("scene_cb") << 4 << "Scene9"
        << QByteArray("load_btn") << QByteArray::fromHex("C611FF5A05BB") << QByteArray() << "scene5"
        << untouched;
    QTest::newRow("scene box, emptied, Save")
        << QString() << QString() << QByteArray("scene_cb") << 4 << QString()
        << QByteArray("save_btn") << QByteArray::fromHex("C611FF5905BB") << QByteArray() << "scene5"
        << untouched;
    // DVI08 recalls preset N as AA 00 04, N - 1, 00 FF.
    QTest::newRow("scene box linked, a scene's name, Load")
        << "DVI"
        << "DVI08" << QByteArray("scene_cb") << 4 << "scene9" << QByteArray("load_btn")
        << QByteArray::fromHex("C611FF5A09BB") << QByteArray::fromHex("AA00040800FF") << "scene9"
        << untouched;

    // Input 2 chosen, matrix first; screens 11 and 21 on outputs 1 and 2.
    // The splice frame: C6 11 21, 20 input select, 01 VGA, BB.
    const QByteArray vgaSplice = QByteArray::fromHex("C6112120"
                                                     "01BB");
    QTest::newRow("input box, an input's name, Splice")
        << "VGA"
        << "PG_MUL" << QByteArray("matrix_type_cb") << 1 << "7" << QByteArray("single_btn")
        << vgaSplice << QByteArray(pgMulSwitch(1, 7) + pgMulSwitch(2, 7)) << "7"
        << QStringList { "VGA 7", "VGA 7" };
    QTest::newRow("input box, a number of no input, Splice")
        << "VGA"
        << "PG_MUL" << QByteArray("matrix_type_cb") << 1 << "99" << QByteArray("single_btn")
        << vgaSplice << QByteArray(pgMulSwitch(1, 2) + pgMulSwitch(2, 2)) << "2"
        << QStringList { "VGA 2", "VGA 2" };
    QTest::newRow("input box, emptied, Splice")
        << "VGA"
        << "PG_MUL" << QByteArray("matrix_type_cb") << 1 << QString() << QByteArray("single_btn")
        << vgaSplice << QByteArray(pgMulSwitch(1, 2) + pgMulSwitch(2, 2)) << "2"
        << QStringList { "VGA 2", "VGA 2" };
}

void TestTypedChoice::typedTextIsWhatIsSent()
{
    QFETCH(QString, signal);
    QFETCH(QString, model);
    QFETCH(QByteArray, box);
    QFETCH(int, chosen);
    QFETCH(QString, typed);
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, spliceWire);
    QFETCH(QByteArray, matrixWire);
    QFETCH(QString, shown);
    QFETCH(QStringList, cells);

    if (!signal.isEmpty())
        QVERIFY(setUpLinkedSplice(window, { signal, model, 0, 0, true, { "1", "2" }, 0 }));
    auto *combo = get<QComboBox>(box.constData());
    combo->setCurrentIndex(chosen);
    const int items = combo->count();
    typeInto(box.constData(), typed);
    QCOMPARE(combo->currentText(), typed);
    get<QPushButton>(button.constData())->click();

    QCOMPARE(lcdWire(), spliceWire);
    QCOMPARE(rgbWire(), matrixWire);
    QCOMPARE(combo->currentText(), shown);
    QCOMPARE(combo->itemText(combo->currentIndex()), shown);
    QCOMPARE(combo->count(), items); // typing adds no item
    QCOMPARE(firstCells(), cells);
}

void TestTypedChoice::typedSceneIsWhatIsBrowsed_data()
{
    QTest::addColumn<int>("first"); // the boxes' indexes before the typing
    QTest::addColumn<int>("last");
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("whileBrowsing"); // typed after the first step, else before Begin
    QTest::addColumn<QStringList>("frames"); // the steps, after which browsing stops
    QTest::addColumn<QString>("shown"); // the typed box's text after

    // Recalls: C6 11 FF 5A, the scene as two hexadecimal digits, BB.
    QTest::newRow("first scene box, a scene's name, at Begin")
        << 0 << 2 << QByteArray("bscene_cb") << "scene3" << false
        << QStringList { "C611FF5A03BB", "C611FF5A03BB" } << "scene3";
    QTest::newRow("last scene box, a scene's name, at Begin")
        << 1 << 1 << QByteArray("sscene_cb") << "scene3" << false
        << QStringList { "C611FF5A02BB", "C611FF5A03BB" } << "scene3";
    QTest::newRow("first scene box, a name of no scene, at Begin")
        << 1 << 1 << QByteArray("bscene_cb") << "scene33" << false
        << QStringList { "C611FF5A02BB", "C611FF5A02BB" } << "scene2";
    // Scene 1 alone; then the last scene is typed as 3: the next round runs
    // from 1 to 3.
    QTest::newRow("last scene box, a scene's name, at a new round")
        << 0 << 0 << QByteArray("sscene_cb") << "scene3" << true
        << QStringList { "C611FF5A01BB", "C611FF5A01BB", "C611FF5A02BB" } << "scene3";
}

void TestTypedChoice::typedSceneIsWhatIsBrowsed()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QByteArray, box);
    QFETCH(QString, typed);
    QFETCH(bool, whileBrowsing);
    QFETCH(QStringList, frames);
    QFETCH(QString, shown);

    get<QComboBox>("bscene_cb")->setCurrentIndex(first);
    get<QComboBox>("sscene_cb")->setCurrentIndex(last);
    get<QSpinBox>("scene_sec")->setValue(1);
    if (!whileBrowsing)
        typeInto(box.constData(), typed);

    QStringList reported;
    QObject scope; // the connection ends with this case
    connect(&mainCom, &Communication::sendComData, &scope, [&](const QString &text) {
        reported << text;
        if (reported.size() == 1 && whileBrowsing)
            typeInto(box.constData(), typed);
        if (reported.size() == frames.size())
            get<QPushButton>("stopplan_btn")->click();
    });
    get<QPushButton>("beginplan_btn")->click();
    // The limit only ends a run that fails, on a machine busy with other
    // work.
    QTRY_VERIFY_WITH_TIMEOUT(!get<QPushButton>("stopplan_btn")->isEnabled(), 30000);

    QByteArray wire;
    for (const QString &frame : frames)
        wire += QByteArray::fromHex(frame.toLatin1());
    // Nothing after the last step, for longer than a hold.
    QCOMPARE(lcd->readAfterPause(int(mainCom.serialPort()->handle()), 1000), wire);
    QCOMPARE(reported, frames);
    QCOMPARE(get<QComboBox>(box.constData())->currentText(), shown);
    QCOMPARE(get<QComboBox>(box.constData())->count(), 16);
}

void TestTypedChoice::inputTheModelCannotCarryIsTold_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QByteArray>("matrixWire");
    QTest::addColumn<QStringList>("prompts");

    // DVI08 writes the input and the output as one decimal digit each:
    // AA 00 03, then the digits, then FF.
    QTest::newRow("DVI08, input 9: routed") << 9 << false
                                            << QByteArray::fromHex("AA000391FF"
                                                                   "AA000392FF")
                                            << QStringList();
    QTest::newRow("DVI08, input 12: told")
        << 12 << false << QByteArray()
        << QStringList { "DVI08 has no input 12: no matrix command was sent!" };
    QTest::newRow("DVI08, input 12: told in Chinese")
        << 12 << true << QByteArray()
        << QStringList { QString::fromUtf8("DVI08 没有输入 12：未发送矩阵指令！") };
}

void TestTypedChoice::inputTheModelCannotCarryIsTold()
{
    QFETCH(int, input);
    QFETCH(bool, chinese);
    QFETCH(QByteArray, matrixWire);
    QFETCH(QStringList, prompts);

    if (chinese)
        setChinese(true);
    // Matrix first: the prompt comes before the splice frame, which still
    // goes out. Screens 11 and 21 on outputs 1 and 2.
    QVERIFY(setUpLinkedSplice(window, { "DVI", "DVI08", 0, 0, true, { "1", "2" }, input - 1 }));
    get<QPushButton>("single_btn")->click();

    // C6 11 21, 20 input select, 02 DVI, BB.
    QCOMPARE(lcdWire(),
             QByteArray::fromHex("C6112120"
                                 "02BB"));
    QCOMPARE(rgbWire(), matrixWire);
    const QString cell = QStringLiteral("DVI %1").arg(input);
    QCOMPARE(firstCells(), QStringList({ cell, cell }));
    // The prompt did not hold up the click: it is still open after it.
    QCOMPARE(closeOpenPrompts(), prompts);
}

QTEST_MAIN(TestTypedChoice)
#include "tst_typedchoice.moc"
