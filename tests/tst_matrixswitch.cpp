// Matrix switch commands of every model: the texts kept for the command log
// and the bytes returned, per signal type, for the plain rows, the rows with
// a shape or a rule of their own, and values that do not fit their fields;
// which of those leave out a switch for its input alone.
#include "link/communication.h"
#include "link/linkstate.h"
#include "matrix/matrixbuilders.h"
#include "support/framebytes.h"

#include <QtTest>

// Every build reads the selected outputs from the shared matrixOutputs list, which each test sets
// before calling the link.
class TestMatrixSwitch : public QObject
{
    Q_OBJECT

private slots:
    // Resets the shared output list after each test, so one test's selection does not leak into
    // the next.
    void cleanup() { matrixOutputs = QList<int> { 1 }; }

    void commands_data();
    void commands();
    void textsAreClearedByEveryBuild();
    void eachLinkKeepsItsOwnTexts(); // texts belong to the link that sends them
    void inputRefused_data();
    void inputRefused();
};

// in is the matrix input. outputs becomes matrixOutputs before the build. texts and bytes are the
// expected command list and returned frames, both empty when nothing is built.
void TestMatrixSwitch::commands_data()
{
    QTest::addColumn<QString>("signalType");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("in");
    QTest::addColumn<QList<int>>("outputs");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<QByteArray>>("bytes");

    auto row
        = [](const QString &name, const char *type, const char *model, const char *address, int in,
             const QList<int> &outputs, const QStringList &texts, const QList<QByteArray> &bytes) {
              QTest::newRow(qPrintable(name))
                  << QString::fromLatin1(type) << QString::fromLatin1(model)
                  << QString::fromLatin1(address) << in << outputs << texts << bytes;
          };
    // Most rows: input 3 to one screen on output 5, address "01".
    auto ascii = [&row](const char *type, const char *model, const QString &text) {
        row(QStringLiteral("%1 %2").arg(type, model), type, model, "01", 3, { 5 }, { text },
            chars({ text }));
    };
    auto hex = [&row](const char *type, const char *model, const QString &text) {
        row(QStringLiteral("%1 %2").arg(type, model), type, model, "01", 3, { 5 }, { text },
            hexFrames({ text }));
    };
    const QStringList nothing;
    const QList<QByteArray> noBytes;

    // DVI, every row.
    ascii("DVI", "ANTAI", "3*5!");
    hex("DVI", "BTRAN-111", "F6010104A1040200"); // output and input 0-based, closing 00
    ascii("DVI", "BTRAN-888", "<3,5,V>");
    // Under DVI, CREATEK sends each command twice, kept as two equal entries in the list and two
    // frames.
    row("DVI CREATEK twice", "DVI", "CREATEK", "01", 3, { 5 }, { "3V5.", "3V5." },
        chars({ "3V5.", "3V5." }));
    ascii("DVI", "CZ-DVI", "3,5,V");
    ascii("DVI", "DVI01", "0105<03!");
    ascii("DVI", "DVI02", "PV01SW0305NT");
    hex("DVI", "DVI03", "C8A50601030555AA");
    ascii("DVI", "DVI04", "01V03V05");
    ascii("DVI", "DVI05", "PD01SW0305NT");
    row("DVI DVI06 sum8", "DVI", "DVI06", "01", 3, { 5 }, { "A5000101050302B1" },
        hexFrames({ "A5 00 01 01 05 03 02 B1" }));
    ascii("DVI", "DVI07", "3X5.");
    row("DVI DVI08 input and output in one byte", "DVI", "DVI08", "01", 3, { 5 }, { "AA000335FF" },
        hexFrames({ "AA 00 03 35 FF" }));
    ascii("DVI", "DVI09", "<swit,5,3>");
    ascii("DVI", "JC-DVI", "015(3!");
    hex("DVI", "LANMA", "FF01050305AA");
    row("DVI PG_MUL sum8 from BA", "DVI", "PG_MUL", "01", 3, { 5 }, { "BA010104A504026B" },
        hexFrames({ "BA 01 01 04 A5 04 02 6B" }));
    row("DVI SDVI0808 sum8 after EB", "DVI", "SDVI0808", "01", 3, { 5 }, { "EB90020204029A" },
        hexFrames({ "EB 90 02 02 04 02 9A" }));
    row("DVI SISO xor8", "DVI", "SISO", "01", 3, { 5 }, { "F200032205000125" },
        hexFrames({ "F2 00 03 22 05 00 01 25" }));
    ascii("DVI", "YJ", "3*5%");
    // With two outputs, each output's pair is kept together, in selection order.
    row("DVI CREATEK {2, 7} input 1", "DVI", "CREATEK", "01", 1, { 2, 7 },
        { "1V2.", "1V2.", "1V7.", "1V7." }, chars({ "1V2.", "1V2.", "1V7.", "1V7." }));
    // DVI02 pads a one-digit value to two digits, while YJ writes 12 and 3 as they are.
    row("DVI DVI02 two digits at least", "DVI", "DVI02", "01", 12, { 3 }, { "PV01SW1203NT" },
        chars({ "PV01SW1203NT" }));
    row("DVI YJ without fill", "DVI", "YJ", "01", 12, { 3 }, { "12*3%" }, chars({ "12*3%" }));
    // An empty address simply drops out of the text, so the command starts with the output.
    row("DVI DVI01 empty address", "DVI", "DVI01", "", 3, { 5 }, { "05<03!" }, chars({ "05<03!" }));
    // An input of 300 still builds a frame here: the leading input field holds more than one byte,
    // and the end byte changes with it.
    row("DVI SISO input 300", "DVI", "SISO", "01", 300, { 5 }, { "F2012C220500010B" },
        hexFrames({ "F2 01 2C 22 05 00 01 0B" }));

    // SDI: one frame under both names, no address.
    hex("SDI", "CZ-VGA", "C8AA0003030555AA");
    hex("SDI", "CZ-DVI", "C8AA0003030555AA");
    // SDI commands carry no address, so "77" changes nothing.
    row("SDI CZ-DVI ignores the address", "SDI", "CZ-DVI", "77", 3, { 5 }, { "C8AA0003030555AA" },
        hexFrames({ "C8 AA 00 03 03 05 55 AA" }));

    // HDMI, every row.
    row("HDMI AE-T single", "HDMI", "AE-T", "01", 3, { 5 }, { "PV01SW030505" },
        chars({ "PV01SW030505" }));
    ascii("HDMI", "ANTAI", "3*5%");
    ascii("HDMI", "ANTAI2", "3*5!");
    ascii("HDMI", "BAK", "0105<03!");
    ascii("HDMI", "BTRAN-888", "<3,5,V>");
    ascii("HDMI", "BY-T", "3V5.");
    // The HDMI CREATEK row sends one command where the DVI row sends two.
    ascii("HDMI", "CREATEK", "3V5."); // once: the DVI row sends it twice
    ascii("HDMI", "CREATEK01", "3V5.");
    ascii("HDMI", "CZ-DVI", "3,5,V");
    row("HDMI HDMI01 xor8", "HDMI", "HDMI01", "01", 3, { 5 }, { "F200032205000024" },
        hexFrames({ "F2 00 03 22 05 00 00 24" }));
    ascii("HDMI", "HDMI02", "PV01SW0305NT");
    ascii("HDMI", "HDMI03", "PV01SV0305NT");
    row("HDMI HDMI04", "HDMI", "HDMI04", "01", 3, { 5 }, { "BB040102030555" },
        hexFrames({ "BB 04 01 02 03 05 55" }));
    ascii("HDMI", "HDMI05", "PL01SW0305NT");
    ascii("HDMI", "HDMI06", "3X5.");
    row("HDMI HDMI07", "HDMI", "HDMI07", "01", 3, { 5 }, { "96010104A5040247" },
        hexFrames({ "96 01 01 04 A5 04 02 47" }));
    hex("HDMI", "HDMI08", "4105037B21");
    row("HDMI HDMI09 sum8 of input, 22, output", "HDMI", "HDMI09", "01", 3, { 5 },
        { "F30003220500002A" }, hexFrames({ "F3 00 03 22 05 00 00 2A" }));
    // HDMI10 is covered only for outputs 1 to 4 below; output 5 yields a frame of zero bytes, not
    // an empty result.
    row("HDMI HDMI10 output 5: eight zero bytes", "HDMI", "HDMI10", "01", 3, { 5 },
        { "0000000000000000" }, hexFrames({ "00 00 00 00 00 00 00 00" }));
    ascii("HDMI", "HDMI11", "01V03V05");
    ascii("HDMI", "HDMI12", "PH01SW0305NT");
    row("HDMI HDMI13 output 5: five zero bytes", "HDMI", "HDMI13", "01", 3, { 5 }, { "0000000000" },
        hexFrames({ "00 00 00 00 00" }));
    row("HDMI HDMI14", "HDMI", "HDMI14", "01", 3, { 5 }, { "A5000101050302B1" },
        hexFrames({ "A5 00 01 01 05 03 02 B1" }));
    // Here the list holds the frame in hexadecimal while the bytes are plain characters, so texts
    // and bytes are spelled differently.
    row("HDMI HDMI15 cir 42", "HDMI", "HDMI15", "01", 3, { 5 }, { "6369722034320D0A" },
        { QByteArray("cir 42\r\n") });
    // The frame HDMI01 sends as bytes, HDMI16 sends as its hexadecimal characters.
    row("HDMI HDMI16 the HDMI01 text as characters", "HDMI", "HDMI16", "01", 3, { 5 },
        { "F200032205000024" }, chars({ "F200032205000024" }));
    ascii("HDMI", "HDMI4K", "3X5.");
    ascii("HDMI", "HDMI-X", "01M3V5.");
    ascii("HDMI", "HDMI4K-T", "3X5.");
    row("HDMI IM88 sum8 over the trailer", "HDMI", "IM88", "01", 3, { 5 }, { "7B7B01020205FA7D7D" },
        hexFrames({ "7B 7B 01 02 02 05 FA 7D 7D" }));
    ascii("HDMI", "JC-DVI", "015(3!");
    hex("HDMI", "JVZHEN", "C8A50602030555AA");
    row("HDMI Brontalo", "HDMI", "Brontalo", "01", 3, { 5 }, { "A5000101050302B1" },
        hexFrames({ "A5 00 01 01 05 03 02 B1" }));
    // Brontalo writes the same frame for address 07 as for 01, so its address is fixed.
    row("HDMI Brontalo fixed address", "HDMI", "Brontalo", "07", 3, { 5 }, { "A5000101050302B1" },
        hexFrames({ "A5 00 01 01 05 03 02 B1" }));
    ascii("HDMI", "Brontalo01", "3V5.");
    ascii("HDMI", "Brontalo02", "3*5!");
    hex("HDMI", "LANMA", "FF01050305AA");
    ascii("HDMI", "MTZN", "PV01SW0305NT");
    row("HDMI ODT", "HDMI", "ODT", "01", 3, { 5 }, { "F4032105000029" },
        hexFrames({ "F4 03 21 05 00 00 29" }));
    row("HDMI PG_MUL command A6", "HDMI", "PG_MUL", "01", 3, { 5 }, { "BA010104A604026C" },
        hexFrames({ "BA 01 01 04 A6 04 02 6C" }));
    row("HDMI QX twice", "HDMI", "QX", "01", 3, { 5 }, { "3X5.", "3X5." },
        chars({ "3X5.", "3X5." }));
    row("HDMI SDVI0808", "HDMI", "SDVI0808", "01", 3, { 5 }, { "EB90020204029A" },
        hexFrames({ "EB 90 02 02 04 02 9A" }));
    row("HDMI SISO", "HDMI", "SISO", "01", 3, { 5 }, { "F200032205000125" },
        hexFrames({ "F2 00 03 22 05 00 01 25" }));
    row("HDMI SX twice", "HDMI", "SX", "01", 3, { 5 }, { "3V5.", "3V5." },
        chars({ "3V5.", "3V5." }));
    ascii("HDMI", "SVS", "3,5,Y");
    // TK outside its grid gives thirteen zero bytes, the length of its real frames below.
    row("HDMI TK output 5: thirteen zero bytes", "HDMI", "TK", "01", 3, { 5 },
        { "00000000000000000000000000" }, { QByteArray(13, '\0') });

    // These models list every output in one command, joined by their own separator.
    row("HDMI BY-T {2, 7}", "HDMI", "BY-T", "01", 3, { 2, 7 }, { "3V2,7." }, chars({ "3V2,7." }));
    row("HDMI HDMI4K-T {2, 7}", "HDMI", "HDMI4K-T", "01", 3, { 2, 7 }, { "3X2&7." },
        chars({ "3X2&7." }));
    row("HDMI HDMI-X {2, 7}", "HDMI", "HDMI-X", "01", 3, { 2, 7 }, { "01M3V2,7." },
        chars({ "01M3V2,7." }));
    // An inner zero output is skipped with its separator, but a trailing zero leaves a separator
    // before the end, as the next row shows.
    row("HDMI BY-T {4, 0, 6}", "HDMI", "BY-T", "01", 3, { 4, 0, 6 }, { "3V4,6." },
        chars({ "3V4,6." }));
    row("HDMI BY-T {4, 0}", "HDMI", "BY-T", "01", 3, { 4, 0 }, { "3V4,." }, chars({ "3V4,." }));
    // With no output, or only zeros, the command is still sent with an empty output list.
    row("HDMI BY-T {0}", "HDMI", "BY-T", "01", 3, { 0 }, { "3V." }, chars({ "3V." }));
    row("HDMI BY-T no selection", "HDMI", "BY-T", "01", 3, {}, { "3V." }, chars({ "3V." }));
    row("HDMI HDMI-X no selection", "HDMI", "HDMI-X", "01", 3, {}, { "01M3V." },
        chars({ "01M3V." }));
    // The AE-T address is written in hexadecimal, so 10 becomes 0A. The outputs are the first and
    // last of the selection, with the zero ignored.
    row("HDMI AE-T {4, 0, 6} address 10", "HDMI", "AE-T", "10", 3, { 4, 0, 6 }, { "PV0ASW030406" },
        chars({ "PV0ASW030406" }));
    // A lone zero output is written as 00 in both fields.
    row("HDMI AE-T {0}", "HDMI", "AE-T", "01", 3, { 0 }, { "PV01SW030000" },
        chars({ "PV01SW030000" }));
    // With nothing selected there is no first or last output to name.
    row("HDMI AE-T no selection", "HDMI", "AE-T", "01", 3, {}, nothing, noBytes);
    // QX and SX send each output's command twice, whereas the HDMI CREATEK row sends it once.
    row("HDMI QX {2, 7}", "HDMI", "QX", "01", 3, { 2, 7 }, { "3X2.", "3X2.", "3X7.", "3X7." },
        chars({ "3X2.", "3X2.", "3X7.", "3X7." }));
    row("HDMI SX {2, 7}", "HDMI", "SX", "01", 3, { 2, 7 }, { "3V2.", "3V2.", "3V7.", "3V7." },
        chars({ "3V2.", "3V2.", "3V7.", "3V7." }));
    row("HDMI CREATEK {2, 7}", "HDMI", "CREATEK", "01", 3, { 2, 7 }, { "3V2.", "3V7." },
        chars({ "3V2.", "3V7." }));
    // MAITUO sends one short text that depends on both input and output within a 4 x 4 grid.
    // Values outside 1 to 4 build nothing (see the MAITUO rows further down).
    row("HDMI MAITUO input 4 output 3", "HDMI", "MAITUO", "01", 4, { 3 }, { "00b" },
        chars({ "00b" }));
    row("HDMI MAITUO input 1 output 1", "HDMI", "MAITUO", "01", 1, { 1 }, { "000" },
        chars({ "000" }));
    row("HDMI MAITUO input 4 output 4", "HDMI", "MAITUO", "01", 4, { 4 }, { "00f" },
        chars({ "00f" }));
    // These HDMI10 rows pin the value across the 4 x 4 grid and show one command per output.
    row("HDMI HDMI10 input 3 output 2: cir 0a", "HDMI", "HDMI10", "01", 3, { 2 },
        { "6369722030610D0A" }, { QByteArray("cir 0a\r\n") });
    row("HDMI HDMI10 outputs 1 to 4, input 1", "HDMI", "HDMI10", "01", 1, { 1, 2, 3, 4 },
        { "6369722030300D0A", "6369722030380D0A", "6369722031300D0A", "6369722031380D0A" },
        { "cir 00\r\n", "cir 08\r\n", "cir 10\r\n", "cir 18\r\n" });
    row("HDMI HDMI10 outputs 1 to 4, input 4", "HDMI", "HDMI10", "01", 4, { 1, 2, 3, 4 },
        { "6369722030330D0A", "6369722030620D0A", "6369722031330D0A", "6369722031620D0A" },
        { "cir 03\r\n", "cir 0b\r\n", "cir 13\r\n", "cir 1b\r\n" });
    row("HDMI HDMI10 input 2 output 4", "HDMI", "HDMI10", "01", 2, { 4 }, { "6369722031390D0A" },
        { QByteArray("cir 19\r\n") });
    // Input 5 still builds commands, whereas output 5 gives zero bytes in the first HDMI10 row.
    row("HDMI HDMI10 input 5", "HDMI", "HDMI10", "01", 5, { 1, 2 },
        { "6369722030340D0A", "6369722030630D0A" }, { "cir 04\r\n", "cir 0c\r\n" });
    row("HDMI HDMI13 input 3 output 2", "HDMI", "HDMI13", "01", 3, { 2 }, { "0555195977" },
        hexFrames({ "05 55 19 59 77" }));
    row("HDMI HDMI13 corners", "HDMI", "HDMI13", "01", 1, { 1, 4 }, { "0555190977", "0555191877" },
        hexFrames({ "05 55 19 09 77", "05 55 19 18 77" }));
    row("HDMI HDMI13 input 4 output 4", "HDMI", "HDMI13", "01", 4, { 4 }, { "0555195177" },
        hexFrames({ "05 55 19 51 77" }));
    // HDMI13 gives zero bytes for an input beyond its grid, not an empty result.
    row("HDMI HDMI13 input 5", "HDMI", "HDMI13", "01", 5, { 1 }, { "0000000000" },
        { QByteArray(5, '\0') });
    row("HDMI TK input 3 output 2", "HDMI", "TK", "01", 3, { 2 }, { "A55B02030300020000000000F6" },
        hexFrames({ "A5 5B 02 03 03 00 02 00 00 00 00 00 F6" }));
    row("HDMI TK input 1 output 1", "HDMI", "TK", "01", 1, { 1 }, { "A55B02030100010000000000F9" },
        hexFrames({ "A55B02030100010000000000F9" }));
    row("HDMI TK input 4 output 4", "HDMI", "TK", "01", 4, { 4 }, { "A55B02030400040000000000F3" },
        hexFrames({ "A55B02030400040000000000F3" }));
    // TK also answers input 5 with zero bytes, the same as output 5.
    row("HDMI TK input 5 output 1", "HDMI", "TK", "01", 5, { 1 }, { "00000000000000000000000000" },
        { QByteArray(13, '\0') });

    // VGA, every row.
    ascii("VGA", "AE-VGA", "01V03V05");
    // AE-VGA-T sends its input to all outputs in one command, so the selection does not change it.
    ascii("VGA", "AE-VGA-T", "01VM03TOALL");
    ascii("VGA", "ANTAI", "3*5%");
    ascii("VGA", "ANTAI2", "3G5!");
    ascii("VGA", "ANTAI3", "3*5!");
    hex("VGA", "btran-888", "F6010106AF04020402B9");
    ascii("VGA", "CHUANGGAO", "3B5.");
    hex("VGA", "CK-VGA", "FF01040305AA");
    ascii("VGA", "CREATEK", "3V5.");
    ascii("VGA", "CZ-VGA", "3,5,V");
    ascii("VGA", "Flowvia", "PV01SW0305NT");
    hex("VGA", "LANMA", "FF01030305AA");
    hex("VGA", "MK", "BB040102030555");
    hex("VGA", "ODT", "F4032105000029");
    ascii("VGA", "PC-VGA", "^SWI03005$");
    hex("VGA", "PEARMAIN", "F601000500031F");
    hex("VGA", "PG_MUL", "BA010104A0040266");
    ascii("VGA", "Samplex", "PV01SW0305NT");
    hex("VGA", "SISO", "F200032205000125");
    hex("VGA", "SISO-02", "F200032205010124"); // 01 in place of 00 flips the xor
    hex("VGA", "Triolion", "EB01020204020B");
    hex("VGA", "VGA01", "96010106A3040204024D");
    hex("VGA", "VGA02", "96010104A0040200");
    ascii("VGA", "VGA03", "!01:G3*5~");
    ascii("VGA", "VGA04", ".3V5.");
    ascii("VGA", "VGA05", "*3R5#");
    hex("VGA", "VGA06", "BB040102030555");
    ascii("VGA", "VGA07", "01I3O5<!");
    ascii("VGA", "VGA08", "<3,5,V>");
    ascii("VGA", "VGA09", "01V03V05");
    hex("VGA", "VGA10", "C8A50603030555AA");
    ascii("VGA", "VGA11", "3V5");
    ascii("VGA", "VGA12", "01V03M05");
    hex("VGA", "VGA13", "96010104A0040242");
    hex("VGA", "VGA14", "FF01050305AA");
    hex("VGA", "VGA3", "7EFF0305000D");
    ascii("VGA", "VMW-JCVGA", "015(3!");
    hex("VGA", "WDK-VGA", "A5000101050302B1");
    ascii("VGA", "XM-VGA", "0105(03!");
    hex("VGA", "YJ_VGA", "C8AA0003030555AA");

    // VGA04 sends one command per nonzero output, in selection order.
    row("VGA VGA04 {3, 0, 5} input 2", "VGA", "VGA04", "01", 2, { 3, 0, 5 }, { ".2V3.", ".2V5." },
        chars({ ".2V3.", ".2V5." }));
    row("VGA AE-VGA-T {3, 0, 5}: one command", "VGA", "AE-VGA-T", "01", 2, { 3, 0, 5 },
        { "01VM02TOALL" }, chars({ "01VM02TOALL" }));
    // AE-VGA-T still sends with no output or only zero outputs, whereas VGA04 sends nothing in
    // those cases.
    row("VGA AE-VGA-T no selection", "VGA", "AE-VGA-T", "01", 3, {}, { "01VM03TOALL" },
        chars({ "01VM03TOALL" }));
    row("VGA AE-VGA-T only zeros", "VGA", "AE-VGA-T", "01", 3, { 0, 0 }, { "01VM03TOALL" },
        chars({ "01VM03TOALL" }));
    // An empty address drops the prefix, as with DVI01.
    row("VGA AE-VGA-T empty address", "VGA", "AE-VGA-T", "", 3, { 5 }, { "VM03TOALL" },
        chars({ "VM03TOALL" }));
    row("VGA VGA04 no selection", "VGA", "VGA04", "01", 3, {}, nothing, noBytes);
    row("VGA VGA04 only zeros", "VGA", "VGA04", "01", 3, { 0, 0 }, nothing, noBytes);
    row("VGA Flowvia input 12 output 7", "VGA", "Flowvia", "01", 12, { 7 }, { "PV01SW1207NT" },
        chars({ "PV01SW1207NT" }));
    row("VGA XM-VGA input 3 output 12", "VGA", "XM-VGA", "01", 3, { 12 }, { "0112(03!" },
        chars({ "0112(03!" }));
    row("VGA VMW-JCVGA input 3 output 12", "VGA", "VMW-JCVGA", "01", 3, { 12 }, { "0112(3!" },
        chars({ "0112(3!" }));
    row("VGA PC-VGA input 12 output 5", "VGA", "PC-VGA", "01", 12, { 5 }, { "^SWI012005$" },
        chars({ "^SWI012005$" }));
    row("VGA PC-VGA input 3 output 12", "VGA", "PC-VGA", "01", 3, { 12 }, { "^SWI03012$" },
        chars({ "^SWI03012$" }));
    // Inputs 150 and 255 pin the two-byte input field at its upper values. Compare the expected
    // frames, not what the row names suggest.
    row("VGA PEARMAIN input 150", "VGA", "PEARMAIN", "01", 150, { 7 }, { "F601000701961F" },
        hexFrames({ "F6 01 00 07 01 96 1F" }));
    row("VGA PEARMAIN input 255", "VGA", "PEARMAIN", "01", 255, { 7 }, { "F601000702001F" },
        hexFrames({ "F6 01 00 07 02 00 1F" }));
    row("VGA SISO input 300 output 7", "VGA", "SISO", "01", 300, { 7 }, { "F2012C2207000109" },
        hexFrames({ "F2 01 2C 22 07 00 01 09" }));
    row("VGA btran-888 input 1 output 1", "VGA", "btran-888", "01", 1, { 1 },
        { "F6010106AF00000000AD" }, hexFrames({ "F6 01 01 06 AF 00 00 00 00 AD" }));
    // In a hex address field an empty address is written as 00.
    row("VGA CK-VGA empty address is 0", "VGA", "CK-VGA", "", 3, { 5 }, { "FF00040305AA" },
        hexFrames({ "FF 00 04 03 05 AA" }));
    // VGA3 and VGA03 are separate rows with unrelated commands.
    row("VGA VGA3 is not VGA03", "VGA", "VGA3", "01", 3, { 5 }, { "7EFF0305000D" },
        hexFrames({ "7E FF 03 05 00 0D" }));

    // VIDEO, every row.
    hex("VIDEO", "ACV", "F4032105000029");
    row("VIDEO AE input low byte first", "VIDEO", "AE", "01", 3, { 5 }, { "A50300810500018A" },
        hexFrames({ "A5 03 00 81 05 00 01 8A" }));
    ascii("VIDEO", "ANTAI", "3*5%");
    ascii("VIDEO", "ANTAI2", "3R5!");
    hex("VIDEO", "AV01", "96010106A4040204024E");
    hex("VIDEO", "AV02", "FF01030305AA");
    hex("VIDEO", "AV03", "F803008105000089FF"); // the trailer FF after the check
    // The list writes the first and last bytes as two hexadecimal digits while the characters
    // between them stay as they are. The bytes hold those two raw bytes around the characters.
    row("VIDEO AV04 mixed", "VIDEO", "AV04", "01", 3, { 5 }, { "0200F030503" },
        { QByteArray("\x02"
                     "00F0305"
                     "\x03") });
    ascii("VIDEO", "AV05", "*3V5#");
    hex("VIDEO", "AV06", "BB010402000000C2");
    ascii("VIDEO", "AV07", "015<3!");
    ascii("VIDEO", "AV08", "!01:L3*5~");
    // AV09 sends two frames per output, and the second frame is the same for every output here.
    row("VIDEO AV09 pair", "VIDEO", "AV09", "01", 3, { 5 },
        { "BB020104000000C2", "BB020202000000C1" },
        hexFrames({ "BB 02 01 04 00 00 00 C2", "BB 02 02 02 00 00 00 C1" }));
    hex("VIDEO", "BAXALL", "F30003220500002A");
    hex("VIDEO", "BTRAN-888", "F6010106AF04020402B9");
    ascii("VIDEO", "CREATEK", "3V5.");
    ascii("VIDEO", "CZ-AV", "3,5,V");
    ascii("VIDEO", "flowvia", "PA01SW0305NT");
    row("VIDEO GALAXY mixed", "VIDEO", "GALAXY", "01", 3, { 5 }, { "01AS01V0402T0604" },
        { QByteArray("\x01"
                     "AS01V0402T06"
                     "\x04") });
    ascii("VIDEO", "Infinova", "5Ma3#a");
    hex("VIDEO", "LANMA", "FF01050305AA");
    hex("VIDEO", "ODT", "F4032105000029");
    hex("VIDEO", "pangu", "BB010204");
    ascii("VIDEO", "PEARMAIN", "N010010050003031000000B");
    hex("VIDEO", "PEARMAIN2",
        "F60101050003"
        "1F");
    ascii("VIDEO", "PELCO", "4Ma2#a");
    row("VIDEO PG_MUL", "VIDEO", "PG_MUL", "01", 3, { 5 }, { "BA010104A1040267" },
        hexFrames({ "BA 01 01 04 A1 04 02 67" }));
    ascii("VIDEO", "samplex", "PA01SW0305NT");
    row("VIDEO shenshiyin sum7", "VIDEO", "shenshiyin", "01", 3, { 5 }, { "F6880003050111" },
        hexFrames({ "F6 88 00 03 05 01 11" }));
    hex("VIDEO", "TIANDY", "FAFA0C81C00005000301FDFD");
    row("VIDEO VINET sum7", "VIDEO", "VINET", "01", 3, { 5 }, { "FC010002040104" },
        hexFrames({ "FC 01 00 02 04 01 04" }));
    ascii("VIDEO", "VMW-JCAV", "015[3!");
    ascii("VIDEO", "XM-AV", "0105[03!");

    // Three outputs give six frames, one pair per output in selection order.
    row("VIDEO AV09 three outputs", "VIDEO", "AV09", "01", 3, { 1, 2, 3 },
        { "BB020100000000BE", "BB020202000000C1", "BB020101000000BF", "BB020202000000C1",
          "BB020102000000C0", "BB020202000000C1" },
        hexFrames({ "BB020100000000BE", "BB020202000000C1", "BB020101000000BF", "BB020202000000C1",
                    "BB020102000000C0", "BB020202000000C1" }));
    // Inputs 127, 128 and 200 pin the input bytes around 128. Input 384 builds nothing (see its
    // row further down).
    row("VIDEO shenshiyin input 200", "VIDEO", "shenshiyin", "01", 200, { 5 }, { "F6888048050156" },
        hexFrames({ "F6 88 80 48 05 01 56" }));
    row("VIDEO shenshiyin input 127", "VIDEO", "shenshiyin", "01", 127, { 5 }, { "F688007F05010D" },
        hexFrames({ "F6 88 00 7F 05 01 0D" }));
    row("VIDEO shenshiyin input 128", "VIDEO", "shenshiyin", "01", 128, { 5 }, { "F688800005010E" },
        hexFrames({ "F6 88 80 00 05 01 0E" }));
    row("VIDEO flowvia input 12 output 7", "VIDEO", "flowvia", "01", 12, { 7 }, { "PA01SW1207NT" },
        chars({ "PA01SW1207NT" }));
    // The PEARMAIN address appears more than once in the text, so its digits decide the length.
    // "010" is kept as typed and makes a longer command, and "x" is written as zeros.
    row("VIDEO PEARMAIN address 9", "VIDEO", "PEARMAIN", "9", 3, { 5 },
        { "N090090050003031000000B" }, chars({ "N090090050003031000000B" }));
    row("VIDEO PEARMAIN address 10", "VIDEO", "PEARMAIN", "10", 3, { 5 },
        { "N100100050003031000000B" }, chars({ "N100100050003031000000B" }));
    row("VIDEO PEARMAIN address 010 as typed", "VIDEO", "PEARMAIN", "010", 3, { 5 },
        { "N0100100050003031000000B" }, chars({ "N0100100050003031000000B" }));
    row("VIDEO PEARMAIN address not a number", "VIDEO", "PEARMAIN", "x", 3, { 5 },
        { "N000000050003031000000B" }, chars({ "N000000050003031000000B" }));
    // Hexadecimal digits in GALAXY texts are upper case, as 0B and 0A show.
    row("VIDEO GALAXY input 11 output 12 in upper case", "VIDEO", "GALAXY", "01", 11, { 12 },
        { "01AS01V0B0AT0604" },
        { QByteArray("\x01"
                     "AS01V0B0AT06"
                     "\x04") });
    row("VIDEO AV04 input 10 output 11", "VIDEO", "AV04", "01", 10, { 11 }, { "0200F0A0B03" },
        { QByteArray("\x02"
                     "00F0A0B"
                     "\x03") });

    // Every output of the selection, in its order, zeros skipped.
    row("per output {3, 0, 5}", "VIDEO", "ACV", "01", 3, { 3, 0, 5 },
        { "F4032103000027", "F4032105000029" },
        hexFrames({ "F4 03 21 03 00 00 27", "F4 03 21 05 00 00 29" }));
    // An empty selection or only zero outputs build nothing for a model that sends one command per
    // output.
    row("per output, no selection", "VIDEO", "ACV", "01", 3, {}, nothing, noBytes);
    row("per output, only zeros", "DVI", "DVI06", "01", 3, { 0, 0, 0 }, nothing, noBytes);

    // Names and types.
    row("dvi01 under DVI: case counts", "DVI", "dvi01", "01", 3, { 5 }, nothing, noBytes);
    row("DVI01 under HDMI", "HDMI", "DVI01", "01", 3, { 5 }, nothing, noBytes);
    row("vga03 under VGA", "VGA", "vga03", "01", 3, { 5 }, nothing, noBytes);
    row("acv under VIDEO", "VIDEO", "acv", "01", 3, { 5 }, nothing, noBytes);
    row("BTRAN-888 under VGA (it has btran-888)", "VGA", "BTRAN-888", "01", 3, { 5 }, nothing,
        noBytes);
    // Types without a table build nothing, whatever the model.
    row("VIDEO2 has no table", "VIDEO2", "ACV", "01", 3, { 5 }, nothing, noBytes);
    row("YUV has no table", "YUV", "ANTAI", "01", 3, { 5 }, nothing, noBytes);
    row("empty signal type", "", "ANTAI", "01", 3, { 5 }, nothing, noBytes);
    row("empty model", "VGA", "", "01", 3, { 5 }, nothing, noBytes);
    row("model with a trailing space", "VGA", "ODT ", "01", 3, { 5 }, nothing, noBytes);

    // A value that does not fit its field builds no command; the rest of the
    // batch is still built.
    row("input 0 where the row writes I-1", "DVI", "PG_MUL", "01", 0, { 5 }, nothing, noBytes);
    row("input 0 where the row writes I-1, ASCII", "VIDEO", "PELCO", "01", 0, { 5 }, nothing,
        noBytes);
    // Only the oversized output 300 is dropped; outputs 5 and 7 still build their commands, in
    // order.
    row("output 300 in a two-digit hex field, others go", "VGA", "LANMA", "01", 3, { 5, 300, 7 },
        { "FF01030305AA", "FF01030307AA" },
        hexFrames({ "FF 01 03 03 05 AA", "FF 01 03 03 07 AA" }));
    row("input 256 in a two-digit hex field", "VGA", "VGA3", "01", 256, { 5 }, nothing, noBytes);
    row("address 256 in a two-digit hex field", "DVI", "DVI06", "256", 3, { 5 }, nothing, noBytes);
    // 255 is the largest address a one-byte field takes, and 256 builds nothing.
    row("address 255 fits", "DVI", "DVI06", "255", 3, { 5 }, { "A500FF01050302AF" },
        hexFrames({ "A5 00 FF 01 05 03 02 AF" }));
    row("negative address in a hex field", "VGA", "MK", "-1", 3, { 5 }, nothing, noBytes);
    // DVI08 has one digit for the input, so 10 refuses the whole build. An output that does not
    // fit drops only its own command.
    row("DVI08 input 10", "DVI", "DVI08", "01", 10, { 5 }, nothing, noBytes);
    row("DVI08 output 12 left out, output 5 goes", "DVI", "DVI08", "01", 3, { 12, 5 },
        { "AA000335FF" }, hexFrames({ "AA 00 03 35 FF" }));
    row("MAITUO input 5", "HDMI", "MAITUO", "01", 5, { 1 }, nothing, noBytes);
    row("MAITUO output 5", "HDMI", "MAITUO", "01", 3, { 5 }, nothing, noBytes);
    row("MAITUO input 0", "HDMI", "MAITUO", "01", 0, { 2 }, nothing, noBytes);
    row("two-digit decimal field given 100", "VGA", "Flowvia", "01", 100, { 5 }, nothing, noBytes);
    // 1000 overflows the three-digit field and is dropped, while 999 still builds.
    row("three-digit decimal field given 1000", "VGA", "PC-VGA", "01", 3, { 1000, 999 },
        { "^SWI03999$" }, chars({ "^SWI03999$" }));
    // An input above 0xFFFF overflows the high and low bytes and builds nothing.
    row("input above 0xFFFF in hi and lo", "VIDEO", "AE", "01", 0x10000, { 5 }, nothing, noBytes);
    row("HDMI15 character beyond a byte", "HDMI", "HDMI15", "01", 3, { 0xD1 }, nothing, noBytes);
    row("shenshiyin input 384", "VIDEO", "shenshiyin", "01", 384, { 5 }, nothing, noBytes);
    // Only the input frame of the AV09 pair is dropped; the output frame still goes.
    row("AV09 input 0: the output commands still go", "VIDEO", "AV09", "01", 0, { 5 },
        { "BB020104000000C2" }, hexFrames({ "BB 02 01 04 00 00 00 C2" }));
    // A model that puts all outputs in one command drops the whole command when any output does
    // not fit.
    row("single row with a negative output", "HDMI", "BY-T", "01", 3, { 2, -1 }, nothing, noBytes);

    // A text command's number with no other number beside it is read up to
    // the character after it: a wider value is written in full.
    row("AE-VGA input 100 in full", "VGA", "AE-VGA", "01", 100, { 12 }, { "01V100V12" },
        chars({ "01V100V12" }));
    row("VGA09 input 100 in full", "VGA", "VGA09", "01", 100, { 12 }, { "01V100V12" },
        chars({ "01V100V12" }));
    row("VGA12 input 100 in full", "VGA", "VGA12", "01", 100, { 12 }, { "01V100M12" },
        chars({ "01V100M12" }));
    row("XM-VGA input 100 in full", "VGA", "XM-VGA", "01", 100, { 12 }, { "0112(100!" },
        chars({ "0112(100!" }));
    row("DVI01 input 100 in full", "DVI", "DVI01", "01", 100, { 12 }, { "0112<100!" },
        chars({ "0112<100!" }));
    row("AE-VGA output 100 at the end in full", "VGA", "AE-VGA", "01", 5, { 100 }, { "01V05V100" },
        chars({ "01V05V100" }));
    row("AE-VGA-T input 100 before TOALL", "VGA", "AE-VGA-T", "01", 100, { 5 }, { "01VM100TOALL" },
        chars({ "01VM100TOALL" }));
    row("AE-T address 256 before SW", "HDMI", "AE-T", "256", 3, { 5 }, { "PV100SW030505" },
        chars({ "PV100SW030505" }));
    // Beside the address or another number the digits would run together.
    row("XM-VGA output 100 after the address, output 12 goes", "VGA", "XM-VGA", "01", 3,
        { 100, 12 }, { "0112(03!" }, chars({ "0112(03!" }));
    row("DVI01 output 100 after the address", "DVI", "DVI01", "01", 3, { 100 }, nothing, noBytes);
    row("AE-T input 100 beside the outputs", "HDMI", "AE-T", "01", 100, { 5 }, nothing, noBytes);
    row("HDMI16 output 256 beside 0000", "HDMI", "HDMI16", "01", 3, { 256 }, nothing, noBytes);

    // An address is text: "%" and its neighbours are sent as typed, once.
    row("address %1 in DVI02", "DVI", "DVI02", "%1", 3, { 5 }, { "PV%1SW0305NT" },
        chars({ "PV%1SW0305NT" }));
    row("address %2%1 in HDMI-X", "HDMI", "HDMI-X", "%2%1", 3, { 2, 7 }, { "%2%1M3V2,7." },
        chars({ "%2%1M3V2,7." }));
    row("address %1 before the output in DVI01", "DVI", "DVI01", "%1", 3, { 5 }, { "%105<03!" },
        chars({ "%105<03!" }));
    // The adjacent literals join into one text, the same as the text given to chars.
    row("address %1 in VIDEO PEARMAIN", "VIDEO", "PEARMAIN", "%1", 3, { 5 },
        { "N00"
          "000"
          "005"
          "0"
          "003"
          "031000000B" },
        chars({ "N000000050003031000000B" }));
    // Spaces, letters and "%" in an address pass into the command unchanged.
    row("address with spaces and letters", "VGA", "VGA07", "A %L1", 3, { 5 }, { "A %L1I3O5<!" },
        chars({ "A %L1I3O5<!" }));
}

// Builds a switch command from a record with only the signal type's own address set, then checks
// the list, the returned frames and the stored type index.
void TestMatrixSwitch::commands()
{
    QFETCH(QString, signalType);
    QFETCH(QString, model);
    QFETCH(QString, address);
    QFETCH(int, in);
    QFETCH(QList<int>, outputs);
    QFETCH(QStringList, texts);
    QFETCH(QList<QByteArray>, bytes);

    MatrixLinkage record;
    record.signalType = signalType;
    record.matrixModel = model;
    // Only the signal type's own address is used.
    record.videoId = signalType == QLatin1String("VIDEO") ? address : QStringLiteral("99");
    record.dviId = signalType == QLatin1String("DVI") ? address : QStringLiteral("99");
    record.vgaId = signalType == QLatin1String("VGA") ? address : QStringLiteral("99");
    record.hdmiId = signalType == QLatin1String("HDMI") ? address : QStringLiteral("99");
    record.matrixInput = in;
    matrixOutputs = outputs;

    Communication link;
    // Seeds the list so that a build that does not replace it fails the comparison.
    link.matrixComList = QStringList { "stale" };
    const QList<QByteArray> built = link.getMatrixSwitchInstruction(record);
    QCOMPARE(link.matrixComList, texts);
    QCOMPARE(built, bytes);
    // The type index is stored even when nothing is built.
    QCOMPARE(link.matrixSignalType, Communication::signalTypeIndex(signalType));
}

// A build that finds no row must still empty the list left by the previous build and store its
// type index: 2 for VGA and 6 for YUV.
void TestMatrixSwitch::textsAreClearedByEveryBuild()
{
    Communication link;
    MatrixLinkage record;
    record.signalType = QStringLiteral("VGA");
    record.matrixModel = QStringLiteral("VGA04");
    record.matrixInput = 2;
    matrixOutputs = { 3, 5 };
    // VGA04 sends one command for each of outputs 3 and 5.
    QCOMPARE(link.getMatrixSwitchInstruction(record).size(), 2);
    record.matrixModel = QStringLiteral("none");
    QCOMPARE(link.getMatrixSwitchInstruction(record), QList<QByteArray>());
    QCOMPARE(link.matrixComList, QStringList());
    QCOMPARE(link.matrixSignalType, 2);
    record.signalType = QStringLiteral("YUV");
    link.getMatrixSwitchInstruction(record);
    QCOMPARE(link.matrixSignalType, 6);
}

// Two links build in turn; each keeps only its own command in matrixComList, so the later build
// does not overwrite the earlier link's list.
void TestMatrixSwitch::eachLinkKeepsItsOwnTexts()
{
    Communication video, rgb;
    MatrixLinkage record;
    record.signalType = QStringLiteral("VGA");
    record.matrixModel = QStringLiteral("VGA04");
    record.matrixInput = 2;
    matrixOutputs = { 3 };
    rgb.getMatrixSwitchInstruction(record);
    record.signalType = QStringLiteral("VIDEO");
    record.matrixModel = QStringLiteral("ANTAI");
    video.getMatrixSwitchInstruction(record);
    QCOMPARE(rgb.matrixComList, QStringList { ".2V3." });
    QCOMPARE(video.matrixComList, QStringList { "2*3%" });
}

// refused tells whether refusesInput blames the input for a build that would send nothing.
void TestMatrixSwitch::inputRefused_data()
{
    QTest::addColumn<QString>("signalType");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("in");
    QTest::addColumn<QList<int>>("outputs");
    QTest::addColumn<bool>("refused");

    // DVI08 writes the input and the output as one decimal digit each.
    QTest::newRow("DVI08, input 9") << "DVI"
                                    << "DVI08" << 9 << QList<int> { 1, 2 } << false;
    // The input is refused only when it does not fit and at least one wired output would fit.
    QTest::newRow("DVI08, input 12") << "DVI"
                                     << "DVI08" << 12 << QList<int> { 1, 2 } << true;
    QTest::newRow("DVI08, input 12, one output beyond a digit")
        << "DVI"
        << "DVI08" << 12 << QList<int> { 1, 12 } << true;
    // When no wired output fits either, the input is not blamed, and zero outputs count as not
    // wired.
    QTest::newRow("DVI08, outputs beyond a digit: not the input")
        << "DVI"
        << "DVI08" << 12 << QList<int> { 10, 12 } << false;
    QTest::newRow("DVI08, no output wired") << "DVI"
                                            << "DVI08" << 12 << QList<int> { 0, 0 } << false;
    // PG_MUL sends input - 1 as one byte.
    QTest::newRow("PG_MUL, input 256") << "VGA"
                                       << "PG_MUL" << 256 << QList<int> { 1 } << false;
    QTest::newRow("PG_MUL, input 257") << "VGA"
                                       << "PG_MUL" << 257 << QList<int> { 1 } << true;
    // 4 x 4 switches: one has no command for a fifth input, the other sends
    // zero bytes for it.
    QTest::newRow("MAITUO, input 5") << "HDMI"
                                     << "MAITUO" << 5 << QList<int> { 1 } << true;
    QTest::newRow("HDMI13, input 5") << "HDMI"
                                     << "HDMI13" << 5 << QList<int> { 1 } << false;
    // With no row for the model, or no matrix for the type, nothing is ever refused.
    QTest::newRow("a model without a row") << "VGA"
                                           << "none" << 300 << QList<int> { 1 } << false;
    QTest::newRow("a type without a matrix") << "YUV"
                                             << "DVI08" << 12 << QList<int> { 1 } << false;
}

void TestMatrixSwitch::inputRefused()
{
    QFETCH(QString, signalType);
    QFETCH(QString, model);
    QFETCH(int, in);
    QFETCH(QList<int>, outputs);
    QFETCH(bool, refused);

    MatrixLinkage record;
    record.signalType = signalType;
    record.matrixModel = model;
    // The DVI, VGA and HDMI addresses are all "01", while the VIDEO address keeps its default
    // value.
    record.dviId = record.vgaId = record.hdmiId = QStringLiteral("01");
    record.matrixInput = in;
    // The outputs are passed in directly, not through matrixOutputs.
    QCOMPARE(MatrixBuilders::refusesInput(record, outputs), refused);
}

QTEST_GUILESS_MAIN(TestMatrixSwitch)
#include "tst_matrixswitch.moc"
