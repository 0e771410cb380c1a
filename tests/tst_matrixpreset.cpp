// Matrix preset save and recall commands: every preset model of every
// signal type, the models without presets, and preset numbers that do not
// fit their field.
#include "link/communication.h"
#include "matrix/matrixcommandtable.h"
#include "support/framebytes.h"

#include <QtTest>

namespace {

// Fills only the address field that matches the signal type and sets every other field to "99". A
// builder that read another type's address would then show "99" in the expected text. For SDI,
// VIDEO2, YUV or an empty type every address is "99".
MatrixLinkage recordFor(const QString &signalType, const QString &model, const QString &address)
{
    MatrixLinkage record;
    record.signalType = signalType;
    record.matrixModel = model;
    record.videoId = signalType == QLatin1String("VIDEO") ? address : QStringLiteral("99");
    record.dviId = signalType == QLatin1String("DVI") ? address : QStringLiteral("99");
    record.vgaId = signalType == QLatin1String("VGA") ? address : QStringLiteral("99");
    record.hdmiId = signalType == QLatin1String("HDMI") ? address : QStringLiteral("99");
    record.matrixInput = 0; // as the main window passes it for scenes
    return record;
}

} // namespace

class TestMatrixPreset : public QObject
{
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void modelsWithoutPresets_data();
    void modelsWithoutPresets();
};

// texts is what matrixComList must hold after the call, and bytes is what getMatrixPlanInstruction
// must return. Both are empty when no command is built.
void TestMatrixPreset::commands_data()
{
    QTest::addColumn<QString>("signalType");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("recall");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<QByteArray>>("bytes");

    // Adds one row. The name must be unique, since QtTest identifies rows by name.
    auto row
        = [](const QString &name, const char *type, const char *model, const char *address,
             int number, bool recall, const QStringList &texts, const QList<QByteArray> &bytes) {
              QTest::newRow(qPrintable(name))
                  << QString::fromLatin1(type) << QString::fromLatin1(model)
                  << QString::fromLatin1(address) << number << recall << texts << bytes;
          };
    // Preset 3, address "01": save, then recall.
    auto ascii
        = [&row](const char *type, const char *model, const QString &save, const QString &recall) {
              row(QStringLiteral("%1 %2 save").arg(type, model), type, model, "01", 3, false,
                  { save }, chars({ save }));
              row(QStringLiteral("%1 %2 recall").arg(type, model), type, model, "01", 3, true,
                  { recall }, chars({ recall }));
          };
    // Like ascii, but the expected bytes come from the text through hexFrames.
    auto hex
        = [&row](const char *type, const char *model, const QString &save, const QString &recall) {
              row(QStringLiteral("%1 %2 save").arg(type, model), type, model, "01", 3, false,
                  { save }, hexFrames({ save }));
              row(QStringLiteral("%1 %2 recall").arg(type, model), type, model, "01", 3, true,
                  { recall }, hexFrames({ recall }));
          };
    // Expected results when nothing is built. The link's command list must then be emptied, not
    // left holding the "stale" entry.
    const QStringList nothing;
    const QList<QByteArray> noBytes;

    // DVI
    row("DVI ANTAI save, worked example", "DVI", "ANTAI", "01", 3, false, { "A5000106030000AF" },
        hexFrames({ "A5 00 01 06 03 00 00 AF" }));
    hex("DVI", "ANTAI", "A5000106030000AF", "A5000105030000AE");
    ascii("DVI", "CREATEK", "Save3.", "Recall3.");
    ascii("DVI", "DVI02", "PV01SF0300NT", "PV01RF0300NT");
    hex("DVI", "DVI08", "AA00050200FF", "AA00040200FF"); // 0-based preset
    ascii("DVI", "DVI09", "<save,2>", "<call,2>");
    ascii("DVI", "YJ", "SAVE3", "CALL3");

    // HDMI
    ascii("HDMI", "AE-T", "SF0300", "RF0300");
    hex("HDMI", "ANTAI2", "A5000106030000AF", "A5000105030000AE");
    ascii("HDMI", "BY-T", "SF0300", "RF0300");
    ascii("HDMI", "CREATEK", "Save3.", "Recall3.");
    ascii("HDMI", "CREATEK01", "SAVE3.", "CALL3.");
    ascii("HDMI", "HDMI02", "PV01SF0300NT", "PV01RF0300NT");
    row("HDMI HDMI03 save", "HDMI", "HDMI03", "01", 3, false, { "PV01SF0300NT" },
        chars({ "PV01SF0300NT" }));
    // Recall here builds two commands, kept in this order both in the list and in the returned
    // frames.
    row("HDMI HDMI03 recall: two commands", "HDMI", "HDMI03", "01", 3, true,
        { "PV01RF0300NT", "PV01VW0000NT" }, chars({ "PV01RF0300NT", "PV01VW0000NT" }));
    ascii("HDMI", "HDMI05", "PL01SF0300NT", "PL01RF0300NT");
    ascii("HDMI", "HDMI06", "Save3.", "Load3.");
    ascii("HDMI", "HDMI12", "PH01SF0300NT", "PH01RF0300NT");
    hex("HDMI", "HDMI14", "A5000106030000AF", "A5000105030000AE");
    ascii("HDMI", "HDMI4K", "Save3.", "Recall3.");
    ascii("HDMI", "HDMI-X", "01SAVE3", "01CALL3");
    // The save and recall rows differ in one field and in the byte near the end, which shows that
    // the end byte changes with the command.
    row("HDMI IM88 save, worked example", "HDMI", "IM88", "01", 3, false, { "7B7B020102F57D7D" },
        hexFrames({ "7B 7B 02 01 02 F5 7D 7D" }));
    row("HDMI IM88 recall, worked example", "HDMI", "IM88", "01", 3, true, { "7B7B030102F67D7D" },
        hexFrames({ "7B 7B 03 01 02 F6 7D 7D" }));
    row("HDMI Brontalo save, worked example", "HDMI", "Brontalo", "01", 3, false,
        { "A5000106030000AF" }, hexFrames({ "A5 00 01 06 03 00 00 AF" }));
    hex("HDMI", "Brontalo", "A5000106030000AF", "A5000105030000AE");
    ascii("HDMI", "Brontalo02", "SAVE3", "CALL3");
    ascii("HDMI", "MTZN", "PV01SF0300NT", "PV01RF0300NT");
    ascii("HDMI", "QX", "Save3.", "Recall3.");
    ascii("HDMI", "SX", "SAVE3", "CALL3");
    ascii("HDMI", "SVS", "3,S", "3,R");

    // VGA
    ascii("VGA", "AE-VGA", "01VSAVE3", "01VRETU3");
    ascii("VGA", "AE-VGA-T", "01VSAVE3", "01VRETU3");
    ascii("VGA", "ANTAI3", "SAVE3", "CALL3");
    hex("VGA", "btran-888", "F6011103000300", "F6011503000300");
    row("VGA CHUANGGAO recall", "VGA", "CHUANGGAO", "01", 3, true, { "<3,R>" }, chars({ "<3,R>" }));
    // Its save command is unknown: nothing rather than a recall.
    row("VGA CHUANGGAO save sends nothing", "VGA", "CHUANGGAO", "01", 3, false, nothing, noBytes);
    ascii("VGA", "CREATEK", "Save3.", "Recall3.");
    ascii("VGA", "Flowvia", "PA01SF0300NT", "PA01RF0300NT");
    ascii("VGA", "Samplex", "PA01SF0300NT", "PA01RF0300NT");
    // Duplicates the hex row's recall with a spaced frame. The two rows have different names, so
    // both run.
    row("VGA VGA01 recall, worked example", "VGA", "VGA01", "01", 3, true, { "960115030003B2" },
        hexFrames({ "96 01 15 03 00 03 B2" }));
    hex("VGA", "VGA01", "960111030003AE", "960115030003B2");
    hex("VGA", "VGA02", "960111030003AE", "960115030003B2");
    hex("VGA", "VGA06", "06000603", "03000403");
    row("VGA VMW-JCVGA save, worked example", "VGA", "VMW-JCVGA", "01", 3, false, { "01PS3!" },
        chars({ "01PS3!" }));
    ascii("VGA", "VMW-JCVGA", "01PS3!", "01PL3!");
    hex("VGA", "XM-VGA", "2A0301000021", "2A0302000021");
    hex("VGA", "YJ_VGA", "C8A50101030055AA", "C8A50201030055AA");

    // VIDEO
    hex("VIDEO", "AV01", "960111030003AE", "960115030003B2");
    ascii("VIDEO", "flowvia", "PA01SF0300NT", "PA01RF0300NT");
    ascii("VIDEO", "samplex", "PA01SF0300NT", "PA01RF0300NT");
    ascii("VIDEO", "VMW-JCAV", "01PS3!", "01PL3!");
    hex("VIDEO", "XM-AV", "2A0301000021", "2A0302000021");

    // Numbers.
    row("DVI02 recall, worked example", "DVI", "DVI02", "01", 3, true, { "PV01RF0300NT" },
        chars({ "PV01RF0300NT" }));
    // "samplex" under VIDEO and "Samplex" under VGA share the template but write preset 12
    // differently, as 0C and as 12. The spelling, not only the type, selects the row.
    row("samplex (VIDEO) 12 in hexadecimal", "VIDEO", "samplex", "01", 12, false,
        { "PA01SF0C00NT" }, chars({ "PA01SF0C00NT" }));
    row("Samplex (VGA) 12 in decimal", "VGA", "Samplex", "01", 12, false, { "PA01SF1200NT" },
        chars({ "PA01SF1200NT" }));
    // MTZN writes the number in decimal and HDMI02 in hexadecimal, although both use the same PV01
    // template.
    row("MTZN 12 in decimal", "HDMI", "MTZN", "01", 12, true, { "PV01RF1200NT" },
        chars({ "PV01RF1200NT" }));
    row("HDMI02 12 in hexadecimal", "HDMI", "HDMI02", "01", 12, true, { "PV01RF0C00NT" },
        chars({ "PV01RF0C00NT" }));
    // Presets 12 and 15 each fit in one hexadecimal digit, C and F.
    row("HDMI06 save 12", "HDMI", "HDMI06", "01", 12, false, { "SaveC." }, chars({ "SaveC." }));
    row("HDMI06 save 15", "HDMI", "HDMI06", "01", 15, false, { "SaveF." }, chars({ "SaveF." }));
    // One hexadecimal digit for presets 1 to 15; the "." after it ends the
    // number, so 16 is written whole.
    row("HDMI06 save 16 in full", "HDMI", "HDMI06", "01", 16, false, { "Save10." },
        chars({ "Save10." }));
    row("HDMI06 recall 16 in full", "HDMI", "HDMI06", "01", 16, true, { "Load10." },
        chars({ "Load10." }));
    // "00NT" follows the number: a third digit would run into it.
    row("HDMI02 save 256 beside 00NT", "HDMI", "HDMI02", "01", 256, false, nothing, noBytes);
    // 100 is three decimal digits, so this recall builds nothing and the list is still cleared.
    row("MTZN recall 100 beside 00NT", "HDMI", "MTZN", "01", 100, true, nothing, noBytes);
    // This model numbers presets from zero, so preset 1 is written as 00 and preset 0 has no place
    // (see the "does not fit" row below).
    row("DVI08 preset 1 is 00", "DVI", "DVI08", "01", 1, false, { "AA00050000FF" },
        hexFrames({ "AA 00 05 00 00 FF" }));
    // The byte near the end changes with the preset: F3 here against F5 for preset 3 in the IM88
    // rows above.
    row("IM88 preset 1 is 00", "HDMI", "IM88", "01", 1, false, { "7B7B020100F37D7D" },
        hexFrames({ "7B 7B 02 01 00 F3 7D 7D" }));
    row("DVI09 preset 1 is 0", "DVI", "DVI09", "01", 1, true, { "<call,0>" },
        chars({ "<call,0>" }));
    row("DVI08 preset 0 does not fit", "DVI", "DVI08", "01", 0, false, nothing, noBytes);
    // Preset 16 fits one byte as 10, while 256 does not and builds nothing.
    row("XM-VGA preset 16", "VGA", "XM-VGA", "01", 16, true, { "2A1002000021" },
        hexFrames({ "2A 10 02 00 00 21" }));
    row("XM-VGA preset 256 does not fit", "VGA", "XM-VGA", "01", 256, true, nothing, noBytes);
    // An address above one byte builds nothing, just as an oversized preset does.
    row("VGA01 address 256 does not fit", "VGA", "VGA01", "256", 3, true, nothing, noBytes);
    // An address that is not a number is written as 00, not refused.
    row("VGA01 address not a number is 0", "VGA", "VGA01", "one", 3, true, { "960015030003B1" },
        hexFrames({ "96 00 15 03 00 03 B1" }));
    // The check byte stays a byte: 0xAC + 84 = 0x100.
    row("ANTAI save 84: check byte kept to 8 bits", "DVI", "ANTAI", "01", 84, false,
        { "A500010654000000" }, hexFrames({ "A5 00 01 06 54 00 00 00" }));
    // One below the wrap in the row above, the check byte reaches FF.
    row("ANTAI save 83", "DVI", "ANTAI", "01", 83, false, { "A5000106530000FF" },
        hexFrames({ "A5 00 01 06 53 00 00 FF" }));
    row("ANTAI2 save 100", "HDMI", "ANTAI2", "01", 100, false, { "A500010664000010" },
        hexFrames({ "A5 00 01 06 64 00 00 10" }));
    // Recall wraps the same way at 85, one above the save command's 84, because the two command
    // bytes differ by one.
    row("ANTAI recall 85", "DVI", "ANTAI", "01", 85, true, { "A500010555000000" },
        hexFrames({ "A5 00 01 05 55 00 00 00" }));
    // When the preset does not fit, only the recall command is dropped; the second command, which
    // has no preset number, is still sent.
    row("HDMI03 recall 256: only the VW command", "HDMI", "HDMI03", "01", 256, true,
        { "PV01VW0000NT" }, chars({ "PV01VW0000NT" }));

    // Address texts are sent as typed.
    row("DVI02 address %1", "DVI", "DVI02", "%1", 3, false, { "PV%1SF0300NT" },
        chars({ "PV%1SF0300NT" }));
    // Two placeholders side by side also stay as typed.
    row("HDMI-X address %1%2", "HDMI", "HDMI-X", "%1%2", 3, true, { "%1%2CALL3" },
        chars({ "%1%2CALL3" }));

    // Types and names.
    row("CREATEK under VIDEO has no preset", "VIDEO", "CREATEK", "01", 3, false, nothing, noBytes);
    row("SDI has no presets", "SDI", "CZ-VGA", "01", 3, true, nothing, noBytes);
    row("SDI CZ-DVI", "SDI", "CZ-DVI", "01", 3, false, nothing, noBytes);
    // VIDEO2 and YUV have no preset lists, so even models that keep presets elsewhere build
    // nothing.
    row("VIDEO2", "VIDEO2", "AV01", "01", 3, true, nothing, noBytes);
    row("YUV", "YUV", "ANTAI", "01", 3, true, nothing, noBytes);
    // Only "ANTAI" in capitals keeps presets; lower case finds no row.
    row("antai: case counts", "DVI", "antai", "01", 3, true, nothing, noBytes);
    // An empty model name matches no row.
    row("empty model", "HDMI", "", "01", 3, true, nothing, noBytes);
}

// Builds with a fresh link and compares the command list, the returned frames and the stored
// signal type index.
void TestMatrixPreset::commands()
{
    QFETCH(QString, signalType);
    QFETCH(QString, model);
    QFETCH(QString, address);
    QFETCH(int, number);
    QFETCH(bool, recall);
    QFETCH(QStringList, texts);
    QFETCH(QList<QByteArray>, bytes);

    Communication link;
    // Seeds the list so that a build leaving it untouched, or appending to it, fails the
    // comparison.
    link.matrixComList = QStringList { "stale" };
    const QList<QByteArray> built
        = link.getMatrixPlanInstruction(recordFor(signalType, model, address), number, recall);
    QCOMPARE(link.matrixComList, texts);
    QCOMPARE(built, bytes);
    // The index is stored even when nothing is built, for example 6 for YUV according to
    // tst_matrixswitch.
    QCOMPARE(link.matrixSignalType, Communication::signalTypeIndex(signalType));
}

void TestMatrixPreset::modelsWithoutPresets_data()
{
    QTest::addColumn<QString>("signalType");
    QTest::addColumn<QString>("model");
    // Each list is that type's models from tst_matrixmodels minus its presets: 14 for DVI, 25 for
    // HDMI, 26 for VGA, 28 for VIDEO and both SDI names.
    const QList<QPair<const char *, QStringList>> lists = {
        { "DVI",
          { "BTRAN-111", "BTRAN-888", "CZ-DVI", "DVI01", "DVI03", "DVI04", "DVI05", "DVI06",
            "DVI07", "JC-DVI", "LANMA", "PG_MUL", "SDVI0808", "SISO" } },
        { "HDMI", { "ANTAI",    "BAK",      "BTRAN-888", "CZ-DVI",     "HDMI01", "HDMI04", "HDMI07",
                    "HDMI08",   "HDMI09",   "HDMI10",    "HDMI11",     "HDMI13", "HDMI15", "HDMI16",
                    "HDMI4K-T", "JC-DVI",   "JVZHEN",    "Brontalo01", "LANMA",  "MAITUO", "ODT",
                    "PG_MUL",   "SDVI0808", "SISO",      "TK" } },
        { "VGA", { "ANTAI",  "ANTAI2",   "CK-VGA", "CZ-VGA", "LANMA",   "MK",       "ODT",
                   "PC-VGA", "PEARMAIN", "PG_MUL", "SISO",   "SISO-02", "Triolion", "VGA03",
                   "VGA04",  "VGA05",    "VGA07",  "VGA08",  "VGA09",   "VGA10",    "VGA11",
                   "VGA12",  "VGA13",    "VGA14",  "VGA3",   "WDK-VGA" } },
        { "VIDEO",
          { "ACV",      "AE",        "ANTAI",  "ANTAI2",   "AV02",       "AV03",   "AV04",
            "AV05",     "AV06",      "AV07",   "AV08",     "AV09",       "BAXALL", "BTRAN-888",
            "CREATEK",  "CZ-AV",     "GALAXY", "Infinova", "LANMA",      "ODT",    "pangu",
            "PEARMAIN", "PEARMAIN2", "PELCO",  "PG_MUL",   "shenshiyin", "TIANDY", "VINET" } },
        { "SDI", { "CZ-VGA", "CZ-DVI" } },
    };
    for (const auto &list : lists) {
        for (const QString &model : list.second)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(list.first, model)))
                << QString::fromLatin1(list.first) << model;
    }
}

// Models that switch but keep no presets: save and recall build nothing.
void TestMatrixPreset::modelsWithoutPresets()
{
    QFETCH(QString, signalType);
    QFETCH(QString, model);
    // Confirms the model has a switch row, so the empty result below comes from the lack of
    // presets and not from an unknown name.
    QVERIFY(MatrixCommandTable::findSwitchRow(Communication::signalTypeIndex(signalType), model));
    Communication link;
    // The same link serves both calls, so the second check also shows that each build empties the
    // list again.
    for (bool recall : { false, true }) {
        QCOMPARE(link.getMatrixPlanInstruction(recordFor(signalType, model, "01"), 3, recall),
                 QList<QByteArray>());
        QCOMPARE(link.matrixComList, QStringList());
    }
}

// No widgets are built here, so no QApplication is needed.
QTEST_GUILESS_MAIN(TestMatrixPreset)
#include "tst_matrixpreset.moc"
