// Every model the operator can choose has its switch row under its own
// signal type, exactly as listed, and the models with preset commands are
// exactly the known ones. The matrix window offers the same names.
#include "config/matrixconfigurationwindows.h"
#include "link/communication.h"
#include "link/signaltypetable.h"
#include "matrix/matrixcommandtable.h"

#include <QComboBox>
#include <QtTest>

namespace {

// The model lists of the matrix configuration window, in combo order.
const QStringList videoModels = {
    "ACV",        "AE",      "ANTAI",    "ANTAI2",    "AV01",   "AV02",     "AV03",
    "AV04",       "AV05",    "AV06",     "AV07",      "AV08",   "AV09",     "BAXALL",
    "BTRAN-888",  "CREATEK", "CZ-AV",    "flowvia",   "GALAXY", "Infinova", "LANMA",
    "ODT",        "pangu",   "PEARMAIN", "PEARMAIN2", "PELCO",  "PG_MUL",   "samplex",
    "shenshiyin", "TIANDY",  "VINET",    "VMW-JCAV",  "XM-AV",
};
// Names are compared case-sensitively everywhere in these checks, so "btran-888" here and
// "BTRAN-888" under VIDEO, DVI and HDMI are different models, as are "VGA3" and "VGA03".
const QStringList vgaModels = {
    "AE-VGA",  "AE-VGA-T", "ANTAI",   "ANTAI2",  "ANTAI3",    "btran-888", "CHUANGGAO", "CK-VGA",
    "CREATEK", "CZ-VGA",   "Flowvia", "LANMA",   "MK",        "ODT",       "PC-VGA",    "PEARMAIN",
    "PG_MUL",  "Samplex",  "SISO",    "SISO-02", "Triolion",  "VGA01",     "VGA02",     "VGA03",
    "VGA04",   "VGA05",    "VGA06",   "VGA07",   "VGA08",     "VGA09",     "VGA10",     "VGA11",
    "VGA12",   "VGA13",    "VGA14",   "VGA3",    "VMW-JCVGA", "WDK-VGA",   "XM-VGA",    "YJ_VGA",
};
const QStringList dviModels = {
    "ANTAI",  "BTRAN-111", "BTRAN-888", "CREATEK",  "CZ-DVI", "DVI01", "DVI02",
    "DVI03",  "DVI04",     "DVI05",     "DVI06",    "DVI07",  "DVI08", "DVI09",
    "JC-DVI", "LANMA",     "PG_MUL",    "SDVI0808", "SISO",   "YJ",
};
const QStringList hdmiModels = {
    "AE-T",       "ANTAI",      "ANTAI2", "BAK",      "BTRAN-888", "BY-T",   "CREATEK", "CREATEK01",
    "CZ-DVI",     "HDMI01",     "HDMI02", "HDMI03",   "HDMI04",    "HDMI05", "HDMI06",  "HDMI07",
    "HDMI08",     "HDMI09",     "HDMI10", "HDMI11",   "HDMI12",    "HDMI13", "HDMI14",  "HDMI15",
    "HDMI16",     "HDMI-X",     "HDMI4K", "HDMI4K-T", "IM88",      "JC-DVI", "JVZHEN",  "Brontalo",
    "Brontalo01", "Brontalo02", "LANMA",  "MAITUO",   "MTZN",      "ODT",    "PG_MUL",  "QX",
    "SDVI0808",   "SISO",       "SVS",    "SX",       "TK",
};
// SDI reuses two names that also appear under VGA and DVI; it has no preset list, which typeLists
// marks with a null pointer.
const QStringList sdiModels = { "CZ-VGA", "CZ-DVI" };

// The models with preset save and recall commands.
const QStringList dviPresets = { "ANTAI", "CREATEK", "DVI02", "DVI08", "DVI09", "YJ" };
// presetModels compares these lists without sorting, so their order must be the order the command
// table returns. Each entry must also appear in the same type's model list, because presetModels
// looks every one of them up as a switch row.
const QStringList hdmiPresets = {
    "AE-T",     "ANTAI2",     "BY-T",   "CREATEK", "CREATEK01", "HDMI02", "HDMI03",
    "HDMI05",   "HDMI06",     "HDMI12", "HDMI14",  "HDMI-X",    "HDMI4K", "IM88",
    "Brontalo", "Brontalo02", "MTZN",   "QX",      "SVS",       "SX",
};
const QStringList vgaPresets = {
    "AE-VGA",  "AE-VGA-T", "ANTAI3", "btran-888", "CHUANGGAO", "CREATEK", "Flowvia",
    "Samplex", "VGA01",    "VGA02",  "VGA06",     "VMW-JCVGA", "XM-VGA",  "YJ_VGA",
};
const QStringList videoPresets = { "AV01", "flowvia", "samplex", "VMW-JCAV", "XM-AV" };

// Ties one signal type to the object name of its combo box in the matrix window and to the
// expected model and preset lists. The data functions and the window checks all walk the same
// entries.
struct TypeLists
{
    const char *signalType;
    const char *comboName;
    const QStringList *models;
    // presetModels_data turns a null pointer into an empty list, so a type without presets expects
    // presetModels to return nothing.
    const QStringList *presets; // null: no presets
};

// Five signal types, in the order their data rows are generated. Their list sizes are 33, 40, 20,
// 45 and 2 models, which sum to the 140 switch rows that oneHundredFortySwitchRows expects, and 6,
// 20, 14, 5 and 0 presets, which sum to 45.
const TypeLists typeLists[] = {
    { "VIDEO", "video_cb", &videoModels, &videoPresets },
    { "VGA", "vga_cb", &vgaModels, &vgaPresets },
    { "DVI", "dvi_cb", &dviModels, &dviPresets },
    { "HDMI", "hdmi_cb", &hdmiModels, &hdmiPresets },
    { "SDI", "sdi_cb", &sdiModels, nullptr },
};

} // namespace

class TestMatrixModels : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs each slot once per row added by the slot of the same name with the _data suffix.
    // Rows are pulled out with QFETCH in the same column types.
    void everyListedNameHasItsRow_data();
    void everyListedNameHasItsRow();
    void tablesHoldTheListedNames_data();
    void tablesHoldTheListedNames();
    void presetModels_data();
    void presetModels();
    void oneHundredFortySwitchRows();
    void matrixWindowOffersTheListedNames();
    void matrixWindowListsTheTablesInOrder_data();
    void matrixWindowListsTheTablesInOrder();
};

// One row per model of every type, named "TYPE model", so a failure names the pair that has no
// row.
void TestMatrixModels::everyListedNameHasItsRow_data()
{
    QTest::addColumn<QString>("signalType");
    QTest::addColumn<QString>("model");
    for (const TypeLists &lists : typeLists) {
        for (const QString &model : *lists.models)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(lists.signalType, model)))
                << QString::fromLatin1(lists.signalType) << model;
    }
}

void TestMatrixModels::everyListedNameHasItsRow()
{
    QFETCH(QString, signalType);
    QFETCH(QString, model);
    // The lookup takes the numeric index of the signal type, not its name, so signalTypeIndex must
    // map each name in typeLists to the index the command table uses.
    const MatrixCommandTable::ModelRow *row
        = MatrixCommandTable::findSwitchRow(Communication::signalTypeIndex(signalType), model);
    QVERIFY(row);
    // The row found must carry the exact name asked for, so a lookup that returned a row of
    // another spelling fails here.
    QCOMPARE(QString::fromLatin1(row->model), model);
    // A row is usable only if it has a rule to build its command or a fixed command text. A row
    // with neither would send nothing.
    QVERIFY(row->rule || !row->command.isEmpty());
}

void TestMatrixModels::tablesHoldTheListedNames_data()
{
    QTest::addColumn<int>("signalType");
    QTest::addColumn<QStringList>("models");
    for (const TypeLists &lists : typeLists)
        QTest::newRow(lists.signalType)
            << Communication::signalTypeIndex(QLatin1String(lists.signalType)) << *lists.models;
    // Indices 4 and 6 have no table at all; any switch model listed under them fails this row.
    // oneHundredFortySwitchRows also loops over these indices, so they must stay empty for its
    // totals to hold.
    QTest::newRow("VIDEO2") << 4 << QStringList();
    QTest::newRow("other") << 6 << QStringList();
}

// The same names, each once. Names are unique within a type, so the order of
// comparison changes nothing; the order of the rows is the window's
// (matrixWindowListsTheTablesInOrder).
void TestMatrixModels::tablesHoldTheListedNames()
{
    QFETCH(int, signalType);
    QFETCH(QStringList, models);
    QStringList names = MatrixCommandTable::switchModels(signalType);
    // removeDuplicates returns how many entries it dropped, so zero proves each name occurs once.
    // The check runs before sorting, which would not change the count anyway.
    QCOMPARE(names.removeDuplicates(), 0);
    // Both lists are sorted the same way, so only membership is compared here. Order is checked
    // against the window's combo box in matrixWindowListsTheTablesInOrder.
    names.sort(Qt::CaseSensitive);
    models.sort(Qt::CaseSensitive);
    QCOMPARE(names, models);
}

void TestMatrixModels::presetModels_data()
{
    QTest::addColumn<int>("signalType");
    QTest::addColumn<QStringList>("models");
    for (const TypeLists &lists : typeLists)
        QTest::newRow(lists.signalType)
            << Communication::signalTypeIndex(QLatin1String(lists.signalType))
            << (lists.presets ? *lists.presets : QStringList());
    QTest::newRow("VIDEO2") << 4 << QStringList();
    QTest::newRow("other") << 6 << QStringList();
}

void TestMatrixModels::presetModels()
{
    QFETCH(int, signalType);
    QFETCH(QStringList, models);
    // An exact comparison, so preset order matters as well as membership.
    QCOMPARE(MatrixCommandTable::presetModels(signalType), models);
    // Every preset model also switches under the same type.
    for (const QString &model : models)
        QVERIFY2(MatrixCommandTable::findSwitchRow(signalType, model), qPrintable(model));
}

void TestMatrixModels::oneHundredFortySwitchRows()
{
    int rows = 0;
    int presets = 0;
    QStringList names;
    // Covers every index from 0 to 6. The totals match the five typeLists only if their indices
    // fall in this range and indices 4 and 6 stay empty.
    for (int type = 0; type <= 6; ++type) {
        rows += MatrixCommandTable::switchModels(type).size();
        presets += MatrixCommandTable::presetModels(type).size();
        names += MatrixCommandTable::switchModels(type);
    }
    // Drops names repeated across types, case-sensitively. For example, ANTAI, listed under four
    // types, counts once here, while btran-888 and BTRAN-888 still count as two.
    names.removeDuplicates();
    QCOMPARE(rows, 140);
    // 114 distinct names out of the 140 rows.
    QCOMPARE(names.size(), 114);
    QCOMPARE(presets, 45);
}

void TestMatrixModels::matrixWindowOffersTheListedNames()
{
    // Builds the whole configuration window, which needs a QApplication. That is why this file
    // uses QTEST_MAIN while the other test files are guiless.
    MatrixConfigurationWindows window;
    for (const TypeLists &lists : typeLists) {
        // findChild searches all descendants by object name. A renamed combo box fails with its
        // expected name as the message.
        auto *combo = window.findChild<QComboBox *>(QLatin1String(lists.comboName));
        QVERIFY2(combo, lists.comboName);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        // Compares item by item in order, so the combo box must list the names exactly as in
        // typeLists, case and all.
        QCOMPARE(items, *lists.models);
    }
}

void TestMatrixModels::matrixWindowListsTheTablesInOrder_data()
{
    QTest::addColumn<int>("consoleIndex");
    // One row per signal type of the console's signal box, named after the type's name.
    for (int index = 0; index < SignalTypeTable::count(); ++index)
        QTest::newRow(SignalTypeTable::atConsoleIndex(index)->name) << index;
}

// Each signal type of the signal box that has a matrix table has its model
// box, which offers exactly the table's models in table order; a type
// without one has no box.
void TestMatrixModels::matrixWindowListsTheTablesInOrder()
{
    QFETCH(int, consoleIndex);
    const SignalTypeTable::SignalType *type = SignalTypeTable::atConsoleIndex(consoleIndex);
    // matrixIndex maps the console's signal type to the command table's index. An empty result
    // means the type has no matrix table.
    const QStringList models = MatrixCommandTable::switchModels(type->matrixIndex);
    MatrixConfigurationWindows window;
    // A model box's object name is the type's key followed by "_cb", the same pattern as the
    // comboName entries in typeLists.
    auto *combo = window.findChild<QComboBox *>(QLatin1String(type->key) + QLatin1String("_cb"));
    if (models.isEmpty()) {
        QVERIFY(!combo);
        // A type without a model box reports an empty model name from the window.
        QCOMPARE(window.getMatrixModel(QLatin1String(type->name)), QString());
        return;
    }
    QVERIFY(combo);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    QCOMPARE(items, models);
    // Whatever model the window selects by default must be one the table can switch.
    QVERIFY(models.contains(window.getMatrixModel(QLatin1String(type->name))));
}

// QTEST_MAIN creates the application object that matrixWindowOffersTheListedNames and
// matrixWindowListsTheTablesInOrder need, and then runs every private slot in order.
QTEST_MAIN(TestMatrixModels)
#include "tst_matrixmodels.moc"
