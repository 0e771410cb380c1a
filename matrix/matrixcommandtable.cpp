// Switch and preset commands of the matrix switchers the wall works with.
// Each table row is one model of one signal type: its name exactly as the
// model lists hold it, its encoding, its shape and its command template. I is
// the input to route, O the output of the step, a the address as a number, A
// the address text as typed, N the preset, F and L the first and the last
// selected output. Every width is the width of the device's field: a value
// that does not fit builds no command rather than a corrupt one.
#include "matrix/matrixcommandtable.h"

#include <iterator>

namespace MatrixCommandTable {

namespace {

using namespace MatrixTemplate;

constexpr Value I = input;
constexpr Value O = output;
constexpr Value a = addressNumber;
constexpr Value N = preset;
constexpr Value F = first;
constexpr Value L = last;
constexpr Piece A = addressText();

constexpr Encoding Hex = Encoding::HexText;
constexpr Encoding Ascii = Encoding::AsciiText;
constexpr Encoding Mixed = Encoding::MixedText;

constexpr SwitchRow perOutput(const char *model, Encoding encoding, Template command)
{
    return { model, encoding, Shape::PerOutput, command, Template(), nullptr };
}
constexpr SwitchRow twice(const char *model, Encoding encoding, Template command)
{
    return { model, encoding, Shape::Twice, command, Template(), nullptr };
}
constexpr SwitchRow pair(const char *model, Encoding encoding, Template command, Template second)
{
    return { model, encoding, Shape::Pair, command, second, nullptr };
}
constexpr SwitchRow single(const char *model, Encoding encoding, Template command)
{
    return { model, encoding, Shape::Single, command, Template(), nullptr };
}
constexpr SwitchRow ruled(const char *model, Encoding encoding, Rule rule)
{
    return { model, encoding, Shape::PerOutput, Template(), Template(), rule };
}

constexpr PresetRow presets(const char *model, Encoding encoding, Template save, Template recall,
                            Template recallThen = Template())
{
    return { model, encoding, save, recall, recallThen };
}

// ---------------------------------------------------------------------------
// Rows with a rule of their own

// HDMI10: a text command "cir " + crosspoint + CR LF, sent as hexadecimal.
// The crosspoint's characters depend on the output; outputs 2 and 4 jump
// from "9" to "a" between inputs 2 and 3. Outputs above 4 get eight zero
// bytes.
bool hdmi10(const Context &step, QString *text)
{
    static constexpr Template low = { lit("6369722030"), hex(I + 0x2F, 2), lit("0D0A") };
    static constexpr Template lowOdd = { lit("6369722030"), hex(I + 0x37, 2), lit("0D0A") };
    static constexpr Template lowLetter = { lit("6369722030"), hex(I + 0x5E, 2), lit("0D0A") };
    static constexpr Template high = { lit("6369722031"), hex(I + 0x2F, 2), lit("0D0A") };
    static constexpr Template highOdd = { lit("6369722031"), hex(I + 0x37, 2), lit("0D0A") };
    static constexpr Template highLetter = { lit("6369722031"), hex(I + 0x5E, 2), lit("0D0A") };
    switch (step.output) {
    case 1:
        return evaluate(low, step, text);
    case 2:
        return evaluate(step.input <= 2 ? lowOdd : lowLetter, step, text);
    case 3:
        return evaluate(high, step, text);
    case 4:
        return evaluate(step.input <= 2 ? highOdd : highLetter, step, text);
    default:
        if (step.output < 1)
            return false;
        *text = QStringLiteral("0000000000000000");
        return true;
    }
}

// HDMI13: four by four crosspoints, each with its own code byte; any other
// crosspoint gets five zero bytes.
bool hdmi13(const Context &step, QString *text)
{
    static const char *const code[4][4] = {
        { "09", "1D", "1F", "0D" }, // output 1, inputs 1 to 4
        { "17", "12", "59", "08" },
        { "5E", "06", "05", "03" },
        { "18", "44", "0F", "51" },
    };
    if (step.input >= 1 && step.input <= 4 && step.output >= 1 && step.output <= 4)
        *text = QLatin1String("055519") + QLatin1String(code[step.output - 1][step.input - 1])
            + QLatin1String("77");
    else
        *text = QStringLiteral("0000000000");
    return true;
}

// TK: 13-byte frame closed by the byte that makes the sum of all 13 zero;
// the device knows four inputs and four outputs and gets thirteen zero bytes
// for anything else.
bool tk(const Context &step, QString *text)
{
    static constexpr Template frame
        = { lit("A55B0203"), hex(I, 2), lit("00"), hex(O, 2), lit("0000000000"), neg8() };
    if (step.input >= 1 && step.input <= 4 && step.output >= 1 && step.output <= 4)
        return evaluate(frame, step, text);
    *text = QStringLiteral("00000000000000000000000000");
    return true;
}

// MAITUO: a 4 x 4 switch addressed by one lower-case digit, the crosspoint
// 4 * (O - 1) + (I - 1); there is no digit for a fifth input or output.
bool maituo(const Context &step, QString *text)
{
    static constexpr Template command = { lit("00"), hexLower(I, 1) };
    if (step.input < 1 || step.input > 4 || step.output < 1 || step.output > 4)
        return false;
    Context crosspoint = step;
    crosspoint.input = 4 * (step.output - 1) + (step.input - 1);
    return evaluate(command, crosspoint, text);
}

// shenshiyin: inputs above 127 set the top bit of the bank byte and count
// from 128 again.
bool shenshiyin(const Context &step, QString *text)
{
    static constexpr Template lowBank
        = { lit("F6"), lit("8800"), hex(I, 2), hex(O, 2), lit("01"), sum7(1) };
    static constexpr Template highBank
        = { lit("F6"), lit("8880"), hex(I - 128, 2), hex(O, 2), lit("01"), sum7(1) };
    return evaluate(step.input <= 127 ? lowBank : highBank, step, text);
}

// PEARMAIN (video): the address stands twice, first as two digits when it is
// a single digit, otherwise as the operator typed it.
bool pearmainVideo(const Context &step, QString *text)
{
    static constexpr Template shortAddress
        = { lit("N"), dec(a, 2), dec(a, 3), dec(O, 3), lit("0"), dec(I, 3), lit("031000000B") };
    static constexpr Template typedAddress
        = { lit("N"), A, dec(a, 3), dec(O, 3), lit("0"), dec(I, 3), lit("031000000B") };
    return evaluate(step.addressNumber <= 9 ? shortAddress : typedAddress, step, text);
}

// ---------------------------------------------------------------------------
// Switch tables

constexpr SwitchRow dviRows[] = {
    perOutput("ANTAI", Ascii, { dec(I), lit("*"), dec(O), lit("!") }),
    perOutput("BTRAN-111", Hex,
              { lit("F6"), hex(a, 2), lit("0104A1"), hex(O - 1, 2), hex(I - 1, 2), lit("00") }),
    perOutput("BTRAN-888", Ascii, { lit("<"), dec(I), lit(","), dec(O), lit(",V>") }),
    twice("CREATEK", Ascii, { dec(I), lit("V"), dec(O), lit(".") }),
    perOutput("CZ-DVI", Ascii, { dec(I), lit(","), dec(O), lit(",V") }),
    perOutput("DVI01", Ascii, { A, dec(O, 2), lit("<"), dec(I, 2), lit("!") }),
    perOutput("DVI02", Ascii, { lit("PV"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }),
    perOutput("DVI03", Hex, { lit("C8A50601"), hex(I, 2), hex(O, 2), lit("55AA") }),
    perOutput("DVI04", Ascii, { A, lit("V"), dec(I, 2), lit("V"), dec(O, 2) }),
    perOutput("DVI05", Ascii, { lit("PD"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }),
    perOutput("DVI06", Hex,
              { lit("A500"), hex(a, 2), lit("01"), hex(O, 2), hex(I, 2), lit("02"), sum8() }),
    perOutput("DVI07", Ascii, { dec(I), lit("X"), dec(O), lit(".") }),
    // One byte: the input in its high and the output in its low digit.
    perOutput("DVI08", Hex, { lit("AA0003"), dec(I, 1), dec(O, 1), lit("FF") }),
    perOutput("DVI09", Ascii, { lit("<swit,"), dec(O), lit(","), dec(I), lit(">") }),
    perOutput("JC-DVI", Ascii, { A, dec(O), lit("("), dec(I), lit("!") }),
    perOutput("LANMA", Hex, { lit("FF"), hex(a, 2), lit("05"), hex(I, 2), hex(O, 2), lit("AA") }),
    perOutput("PG_MUL", Hex,
              { lit("BA"), hex(a, 2), lit("0104A5"), hex(O - 1, 2), hex(I - 1, 2), sum8() }),
    // The sync byte EB is not summed.
    perOutput("SDVI0808", Hex, { lit("EB"), lit("900202"), hex(O - 1, 2), hex(I - 1, 2), sum8(1) }),
    perOutput("SISO", Hex,
              { lit("F2"), hi(I), lo(I), lit("22"), hex(O, 2), lit("00"), hex(a, 2), xor8(1) }),
    perOutput("YJ", Ascii, { dec(I), lit("*"), dec(O), lit("%") }),
};

constexpr SwitchRow hdmiRows[] = {
    single("AE-T", Ascii, { lit("PV"), hex(a, 2), lit("SW"), dec(I, 2), dec(F, 2), dec(L, 2) }),
    perOutput("ANTAI", Ascii, { dec(I), lit("*"), dec(O), lit("%") }),
    perOutput("ANTAI2", Ascii, { dec(I), lit("*"), dec(O), lit("!") }),
    perOutput("BAK", Ascii, { A, dec(O, 2), lit("<"), dec(I, 2), lit("!") }),
    perOutput("BTRAN-888", Ascii, { lit("<"), dec(I), lit(","), dec(O), lit(",V>") }),
    single("BY-T", Ascii, { dec(I), lit("V"), join(","), lit(".") }),
    perOutput("CREATEK", Ascii, { dec(I), lit("V"), dec(O), lit(".") }),
    perOutput("CREATEK01", Ascii, { dec(I), lit("V"), dec(O), lit(".") }),
    perOutput("CZ-DVI", Ascii, { dec(I), lit(","), dec(O), lit(",V") }),
    perOutput("HDMI01", Hex,
              { lit("F2"), hi(I), lo(I), lit("22"), hex(O, 2), lit("0000"), xor8(1) }),
    perOutput("HDMI02", Ascii, { lit("PV"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }),
    perOutput("HDMI03", Ascii, { lit("PV"), A, lit("SV"), dec(I, 2), dec(O, 2), lit("NT") }),
    perOutput("HDMI04", Hex,
              { lit("BB04"), hex(a, 2), lit("02"), hex(I, 2), hex(O, 2), lit("55") }),
    perOutput("HDMI05", Ascii, { lit("PL"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }),
    perOutput("HDMI06", Ascii, { dec(I), lit("X"), dec(O), lit(".") }),
    perOutput("HDMI07", Hex,
              { lit("96"), hex(a, 2), lit("0104A5"), hex(O - 1, 2), hex(I - 1, 2), sum8() }),
    perOutput("HDMI08", Hex, { lit("41"), hex(O, 2), hex(I, 2), lit("7B21") }),
    perOutput("HDMI09", Hex,
              { lit("F300"), hex(I, 2), lit("22"), hex(O, 2), lit("0000"), sum8(1, 4) }),
    ruled("HDMI10", Hex, hdmi10),
    perOutput("HDMI11", Ascii, { A, lit("V"), dec(I, 2), lit("V"), dec(O, 2) }),
    perOutput("HDMI12", Ascii, { lit("PH"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }),
    ruled("HDMI13", Hex, hdmi13),
    perOutput("HDMI14", Hex,
              { lit("A500"), hex(a, 2), lit("01"), hex(O, 2), hex(I, 2), lit("02"), sum8() }),
    // "cir ", then output and input as the characters from "0" up.
    perOutput("HDMI15", Hex, { lit("63697220"), hex(O + 0x2F, 2), hex(I + 0x2F, 2), lit("0D0A") }),
    // The HDMI01 frame, sent as its hexadecimal characters.
    perOutput("HDMI16", Ascii,
              { lit("F2"), hi(I), lo(I), lit("22"), hex(O, 2), lit("0000"), xor8(1) }),
    perOutput("HDMI4K", Ascii, { dec(I), lit("X"), dec(O), lit(".") }),
    single("HDMI-X", Ascii, { A, lit("M"), dec(I), lit("V"), join(","), lit(".") }),
    single("HDMI4K-T", Ascii, { dec(I), lit("X"), join("&"), lit(".") }),
    // The device sums its trailer 7D7D too, although it follows the check.
    perOutput("IM88", Hex, { lit("7B7B0102"), hex(I - 1, 2), hex(O, 2), sum8(0, 5), lit("7D7D") }),
    perOutput("JC-DVI", Ascii, { A, dec(O), lit("("), dec(I), lit("!") }),
    perOutput("JVZHEN", Hex, { lit("C8A50602"), hex(I, 2), hex(O, 2), lit("55AA") }),
    // The HDMI14 frame with the fixed address 01.
    perOutput("Brontalo", Hex, { lit("A5000101"), hex(O, 2), hex(I, 2), lit("02"), sum8() }),
    perOutput("Brontalo01", Ascii, { dec(I), lit("V"), dec(O), lit(".") }),
    perOutput("Brontalo02", Ascii, { dec(I), lit("*"), dec(O), lit("!") }),
    perOutput("LANMA", Hex, { lit("FF"), hex(a, 2), lit("05"), hex(I, 2), hex(O, 2), lit("AA") }),
    ruled("MAITUO", Ascii, maituo),
    perOutput("MTZN", Ascii, { lit("PV"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }),
    perOutput("ODT", Hex, { lit("F4"), hex(I, 2), lit("21"), hex(O, 2), lit("0000"), sum8(1, 4) }),
    perOutput("PG_MUL", Hex,
              { lit("BA"), hex(a, 2), lit("0104A6"), hex(O - 1, 2), hex(I - 1, 2), sum8() }),
    twice("QX", Ascii, { dec(I), lit("X"), dec(O), lit(".") }),
    perOutput("SDVI0808", Hex, { lit("EB"), lit("900202"), hex(O - 1, 2), hex(I - 1, 2), sum8(1) }),
    perOutput("SISO", Hex,
              { lit("F2"), hi(I), lo(I), lit("22"), hex(O, 2), lit("00"), hex(a, 2), xor8(1) }),
    twice("SX", Ascii, { dec(I), lit("V"), dec(O), lit(".") }),
    perOutput("SVS", Ascii, { dec(I), lit(","), dec(O), lit(",Y") }),
    ruled("TK", Hex, tk),
};

constexpr SwitchRow vgaRows[] = {
    perOutput("AE-VGA", Ascii, { A, lit("V"), dec(I, 2), lit("V"), dec(O, 2) }),
    // Routes the input to every output at once.
    single("AE-VGA-T", Ascii, { A, lit("VM"), dec(I, 2), lit("TOALL") }),
    perOutput("ANTAI", Ascii, { dec(I), lit("*"), dec(O), lit("%") }),
    perOutput("ANTAI2", Ascii, { dec(I), lit("G"), dec(O), lit("!") }),
    perOutput("ANTAI3", Ascii, { dec(I), lit("*"), dec(O), lit("!") }),
    perOutput("btran-888", Hex,
              { lit("F6"), hex(a, 2), lit("0106AF"), hex(O - 1, 2), hex(I - 1, 2), hex(O - 1, 2),
                hex(I - 1, 2), sum8() }),
    perOutput("CHUANGGAO", Ascii, { dec(I), lit("B"), dec(O), lit(".") }),
    perOutput("CK-VGA", Hex, { lit("FF"), hex(a, 2), lit("04"), hex(I, 2), hex(O, 2), lit("AA") }),
    perOutput("CREATEK", Ascii, { dec(I), lit("V"), dec(O), lit(".") }),
    perOutput("CZ-VGA", Ascii, { dec(I), lit(","), dec(O), lit(",V") }),
    perOutput("Flowvia", Ascii, { lit("PV"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }),
    perOutput("LANMA", Hex, { lit("FF"), hex(a, 2), lit("03"), hex(I, 2), hex(O, 2), lit("AA") }),
    perOutput("MK", Hex, { lit("BB04"), hex(a, 2), lit("02"), hex(I, 2), hex(O, 2), lit("55") }),
    perOutput("ODT", Hex, { lit("F4"), hex(I, 2), lit("21"), hex(O, 2), lit("0000"), sum8(1, 4) }),
    perOutput("PC-VGA", Ascii, { lit("^SWI0"), dec(I), dec(O, 3), lit("$") }),
    // The input in two fields: hundreds in decimal, then I modulo 255 (the
    // device's own arithmetic, not 256).
    perOutput("PEARMAIN", Hex,
              { lit("F6"), hex(a, 2), lit("00"), hex(O, 2), dec(I / 100, 2), hex(I % 255, 2),
                lit("1F") }),
    perOutput("PG_MUL", Hex,
              { lit("BA"), hex(a, 2), lit("0104A0"), hex(O - 1, 2), hex(I - 1, 2), sum8() }),
    perOutput("Samplex", Ascii, { lit("PV"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }),
    perOutput("SISO", Hex,
              { lit("F2"), hi(I), lo(I), lit("22"), hex(O, 2), lit("00"), hex(a, 2), xor8(1) }),
    perOutput("SISO-02", Hex,
              { lit("F2"), hi(I), lo(I), lit("22"), hex(O, 2), lit("01"), hex(a, 2), xor8(1) }),
    perOutput("Triolion", Hex,
              { lit("EB"), hex(a, 2), lit("0202"), hex(O - 1, 2), hex(I - 1, 2), sum8(1) }),
    perOutput("VGA01", Hex,
              { lit("96"), hex(a, 2), lit("0106A3"), hex(O - 1, 2), hex(I - 1, 2), hex(O - 1, 2),
                hex(I - 1, 2), sum8() }),
    perOutput("VGA02", Hex,
              { lit("96"), hex(a, 2), lit("0104A0"), hex(O - 1, 2), hex(I - 1, 2), lit("00") }),
    perOutput("VGA03", Ascii, { lit("!"), A, lit(":G"), dec(I), lit("*"), dec(O), lit("~") }),
    perOutput("VGA04", Ascii, { lit("."), dec(I), lit("V"), dec(O), lit(".") }),
    perOutput("VGA05", Ascii, { lit("*"), dec(I), lit("R"), dec(O), lit("#") }),
    perOutput("VGA06", Hex, { lit("BB04"), hex(a, 2), lit("02"), hex(I, 2), hex(O, 2), lit("55") }),
    perOutput("VGA07", Ascii, { A, lit("I"), dec(I), lit("O"), dec(O), lit("<!") }),
    perOutput("VGA08", Ascii, { lit("<"), dec(I), lit(","), dec(O), lit(",V>") }),
    perOutput("VGA09", Ascii, { A, lit("V"), dec(I, 2), lit("V"), dec(O, 2) }),
    perOutput("VGA10", Hex, { lit("C8A50603"), hex(I, 2), hex(O, 2), lit("55AA") }),
    perOutput("VGA11", Ascii, { dec(I), lit("V"), dec(O) }),
    perOutput("VGA12", Ascii, { A, lit("V"), dec(I, 2), lit("M"), dec(O, 2) }),
    perOutput("VGA13", Hex,
              { lit("96"), hex(a, 2), lit("0104A0"), hex(O - 1, 2), hex(I - 1, 2), sum8() }),
    perOutput("VGA14", Hex, { lit("FF"), hex(a, 2), lit("05"), hex(I, 2), hex(O, 2), lit("AA") }),
    perOutput("VGA3", Hex, { lit("7EFF"), hex(I, 2), hex(O, 2), lit("000D") }),
    perOutput("VMW-JCVGA", Ascii, { A, dec(O), lit("("), dec(I), lit("!") }),
    perOutput("WDK-VGA", Hex,
              { lit("A500"), hex(a, 2), lit("01"), hex(O, 2), hex(I, 2), lit("02"), sum8() }),
    perOutput("XM-VGA", Ascii, { A, dec(O, 2), lit("("), dec(I, 2), lit("!") }),
    perOutput("YJ_VGA", Hex, { lit("C8AA0003"), hex(I, 2), hex(O, 2), lit("55AA") }),
};

constexpr SwitchRow videoRows[] = {
    perOutput("ACV", Hex, { lit("F4"), hex(I, 2), lit("21"), hex(O, 2), lit("0000"), sum8(1, 4) }),
    // The input low byte first.
    perOutput("AE", Hex,
              { lit("A5"), lo(I), hi(I), lit("81"), hex(O, 2), lit("00"), hex(a, 2), sum8(1) }),
    perOutput("ANTAI", Ascii, { dec(I), lit("*"), dec(O), lit("%") }),
    perOutput("ANTAI2", Ascii, { dec(I), lit("R"), dec(O), lit("!") }),
    perOutput("AV01", Hex,
              { lit("96"), hex(a, 2), lit("0106A4"), hex(O - 1, 2), hex(I - 1, 2), hex(O - 1, 2),
                hex(I - 1, 2), sum8() }),
    perOutput("AV02", Hex, { lit("FF"), hex(a, 2), lit("03"), hex(I, 2), hex(O, 2), lit("AA") }),
    // The trailer FF follows the check; the zero bytes add nothing to it.
    perOutput("AV03", Hex,
              { lit("F8"), hex(I, 2), lit("0081"), hex(O, 2), lit("0000"), sum8(1, 4), lit("FF") }),
    // STX, "00F", the crosspoint as hexadecimal characters, ETX.
    perOutput("AV04", Mixed, { lit("0200F"), hex(I, 2), hex(O, 2), lit("03") }),
    perOutput("AV05", Ascii, { lit("*"), dec(I), lit("V"), dec(O), lit("#") }),
    perOutput("AV06", Hex,
              { lit("BB01"), hex(O - 1, 2), lo(I - 1), hi(I - 1), lit("0000"), sum8() }),
    perOutput("AV07", Ascii, { A, dec(O), lit("<"), dec(I), lit("!") }),
    perOutput("AV08", Ascii, { lit("!"), A, lit(":L"), dec(I), lit("*"), dec(O), lit("~") }),
    // Selects the output, then routes the input to it.
    pair("AV09", Hex, { lit("BB0201"), hex(O - 1, 2), lit("000000"), sum8(0, 2) },
         { lit("BB0202"), hex(I - 1, 2), lit("000000"), sum8(0, 2) }),
    perOutput("BAXALL", Hex,
              { lit("F300"), hex(I, 2), lit("22"), hex(O, 2), lit("0000"), sum8(1, 4) }),
    perOutput("BTRAN-888", Hex,
              { lit("F6"), hex(a, 2), lit("0106AF"), hex(O - 1, 2), hex(I - 1, 2), hex(O - 1, 2),
                hex(I - 1, 2), sum8() }),
    perOutput("CREATEK", Ascii, { dec(I), lit("V"), dec(O), lit(".") }),
    perOutput("CZ-AV", Ascii, { dec(I), lit(","), dec(O), lit(",V") }),
    perOutput("flowvia", Ascii, { lit("PA"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }),
    // SOH, "AS01V", output and input as hexadecimal characters, "T06", EOT.
    perOutput("GALAXY", Mixed, { lit("01AS01V"), hex(O - 1, 2), hex(I - 1, 2), lit("T0604") }),
    perOutput("Infinova", Ascii, { dec(O), lit("Ma"), dec(I), lit("#a") }),
    perOutput("LANMA", Hex, { lit("FF"), hex(a, 2), lit("05"), hex(I, 2), hex(O, 2), lit("AA") }),
    perOutput("ODT", Hex, { lit("F4"), hex(I, 2), lit("21"), hex(O, 2), lit("0000"), sum8(1, 4) }),
    perOutput("pangu", Hex, { lit("BB"), hex(a, 2), hex(I - 1, 2), hex(O - 1, 2) }),
    ruled("PEARMAIN", Ascii, pearmainVideo),
    perOutput("PEARMAIN2", Hex,
              { lit("F6"), hex(a, 2), lit("01"), hex(O, 2), hi(I), lo(I), lit("1F") }),
    perOutput("PELCO", Ascii, { dec(O - 1), lit("Ma"), dec(I - 1), lit("#a") }),
    perOutput("PG_MUL", Hex,
              { lit("BA"), hex(a, 2), lit("0104A1"), hex(O - 1, 2), hex(I - 1, 2), sum8() }),
    perOutput("samplex", Ascii, { lit("PA"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }),
    ruled("shenshiyin", Hex, shenshiyin),
    perOutput("TIANDY", Hex,
              { lit("FAFA0C81C000"), hex(O, 2), lit("00"), hex(I, 2), hex(a, 2), lit("FDFD") }),
    perOutput("VINET", Hex, { lit("FC0100"), hex(I - 1, 2), hex(O - 1, 2), lit("01"), sum7() }),
    perOutput("VMW-JCAV", Ascii, { A, dec(O), lit("["), dec(I), lit("!") }),
    perOutput("XM-AV", Ascii, { A, dec(O, 2), lit("["), dec(I, 2), lit("!") }),
};

// The same hexadecimal frame under both names; no address.
constexpr SwitchRow sdiRows[] = {
    perOutput("CZ-VGA", Hex, { lit("C8AA0003"), hex(I, 2), hex(O, 2), lit("55AA") }),
    perOutput("CZ-DVI", Hex, { lit("C8AA0003"), hex(I, 2), hex(O, 2), lit("55AA") }),
};

// ---------------------------------------------------------------------------
// Preset tables

// The check byte of ANTAI and ANTAI2 is the 8-bit sum of the frame.
constexpr Template antaiSave = { lit("A5000106"), hex(N, 2), lit("0000"), sum8() };
constexpr Template antaiRecall = { lit("A5000105"), hex(N, 2), lit("0000"), sum8() };
constexpr Template saveDot = { lit("Save"), dec(N), lit(".") };
constexpr Template recallDot = { lit("Recall"), dec(N), lit(".") };
constexpr Template saveNumber = { lit("SAVE"), dec(N) };
constexpr Template callNumber = { lit("CALL"), dec(N) };
// The preset number summed with the head only; the two zero bytes follow.
constexpr Template a5Save = { lit("A5000106"), hex(N, 2), lit("0000"), sum8(0, 2) };
constexpr Template a5Recall = { lit("A5000105"), hex(N, 2), lit("0000"), sum8(0, 2) };
constexpr Template vga01Save = { lit("96"), hex(a, 2), lit("110300"), hex(N, 2), sum8() };
constexpr Template vga01Recall = { lit("96"), hex(a, 2), lit("150300"), hex(N, 2), sum8() };
constexpr Template xmSave = { lit("2A"), hex(N, 2), lit("01000021") };
constexpr Template xmRecall = { lit("2A"), hex(N, 2), lit("02000021") };

constexpr PresetRow dviPresets[] = {
    presets("ANTAI", Hex, antaiSave, antaiRecall),
    presets("CREATEK", Ascii, saveDot, recallDot),
    presets("DVI02", Ascii, { lit("PV"), A, lit("SF"), hex(N, 2), lit("00NT") },
            { lit("PV"), A, lit("RF"), hex(N, 2), lit("00NT") }),
    presets("DVI08", Hex, { lit("AA0005"), hex(N - 1, 2), lit("00FF") },
            { lit("AA0004"), hex(N - 1, 2), lit("00FF") }),
    presets("DVI09", Ascii, { lit("<save,"), dec(N - 1), lit(">") },
            { lit("<call,"), dec(N - 1), lit(">") }),
    presets("YJ", Ascii, saveNumber, callNumber),
};

constexpr PresetRow hdmiPresets[] = {
    presets("AE-T", Ascii, { lit("SF"), dec(N, 2), lit("00") },
            { lit("RF"), dec(N, 2), lit("00") }),
    presets("ANTAI2", Hex, antaiSave, antaiRecall),
    presets("BY-T", Ascii, { lit("SF"), dec(N, 2), lit("00") },
            { lit("RF"), dec(N, 2), lit("00") }),
    presets("CREATEK", Ascii, saveDot, recallDot),
    presets("CREATEK01", Ascii, { lit("SAVE"), dec(N), lit(".") },
            { lit("CALL"), dec(N), lit(".") }),
    presets("HDMI02", Ascii, { lit("PV"), A, lit("SF"), hex(N, 2), lit("00NT") },
            { lit("PV"), A, lit("RF"), hex(N, 2), lit("00NT") }),
    // A recalled preset shows only after the "VW" command.
    presets("HDMI03", Ascii, { lit("PV"), A, lit("SF"), hex(N, 2), lit("00NT") },
            { lit("PV"), A, lit("RF"), hex(N, 2), lit("00NT") }, { lit("PV"), A, lit("VW0000NT") }),
    presets("HDMI05", Ascii, { lit("PL"), A, lit("SF"), hex(N, 2), lit("00NT") },
            { lit("PL"), A, lit("RF"), hex(N, 2), lit("00NT") }),
    // One hexadecimal digit: presets 1 to 15.
    presets("HDMI06", Ascii, { lit("Save"), hex(N, 1), lit(".") },
            { lit("Load"), hex(N, 1), lit(".") }),
    presets("HDMI12", Ascii, { lit("PH"), A, lit("SF"), hex(N, 2), lit("00NT") },
            { lit("PH"), A, lit("RF"), hex(N, 2), lit("00NT") }),
    presets("HDMI14", Hex, a5Save, a5Recall),
    presets("HDMI4K", Ascii, saveDot, recallDot),
    presets("HDMI-X", Ascii, { A, lit("SAVE"), dec(N) }, { A, lit("CALL"), dec(N) }),
    // The trailer 7D7D is summed as well.
    presets("IM88", Hex, { lit("7B7B0201"), hex(N - 1, 2), sum8(0, 4), lit("7D7D") },
            { lit("7B7B0301"), hex(N - 1, 2), sum8(0, 4), lit("7D7D") }),
    presets("Brontalo", Hex, a5Save, a5Recall),
    presets("Brontalo02", Ascii, saveNumber, callNumber),
    presets("MTZN", Ascii, { lit("PV"), A, lit("SF"), dec(N, 2), lit("00NT") },
            { lit("PV"), A, lit("RF"), dec(N, 2), lit("00NT") }),
    presets("QX", Ascii, saveDot, recallDot),
    presets("SX", Ascii, saveNumber, callNumber),
    presets("SVS", Ascii, { dec(N), lit(",S") }, { dec(N), lit(",R") }),
};

constexpr PresetRow vgaPresets[] = {
    presets("AE-VGA", Ascii, { A, lit("VSAVE"), dec(N) }, { A, lit("VRETU"), dec(N) }),
    presets("AE-VGA-T", Ascii, { A, lit("VSAVE"), dec(N) }, { A, lit("VRETU"), dec(N) }),
    presets("ANTAI3", Ascii, saveNumber, callNumber),
    presets("btran-888", Hex, { lit("F6"), hex(a, 2), lit("110300"), hex(N, 2), lit("00") },
            { lit("F6"), hex(a, 2), lit("150300"), hex(N, 2), lit("00") }),
    // Only the recall command of this model is known; a save sends nothing
    // rather than a recall that would overwrite the live routing.
    presets("CHUANGGAO", Ascii, Template(), { lit("<"), dec(N), lit(",R>") }),
    presets("CREATEK", Ascii, saveDot, recallDot),
    presets("Flowvia", Ascii, { lit("PA"), A, lit("SF"), hex(N, 2), lit("00NT") },
            { lit("PA"), A, lit("RF"), hex(N, 2), lit("00NT") }),
    presets("Samplex", Ascii, { lit("PA"), A, lit("SF"), dec(N, 2), lit("00NT") },
            { lit("PA"), A, lit("RF"), dec(N, 2), lit("00NT") }),
    presets("VGA01", Hex, vga01Save, vga01Recall),
    presets("VGA02", Hex, vga01Save, vga01Recall),
    presets("VGA06", Hex, { lit("060006"), hex(N, 2) }, { lit("030004"), hex(N, 2) }),
    presets("VMW-JCVGA", Ascii, { A, lit("PS"), dec(N), lit("!") },
            { A, lit("PL"), dec(N), lit("!") }),
    presets("XM-VGA", Hex, xmSave, xmRecall),
    presets("YJ_VGA", Hex, { lit("C8A50101"), hex(N, 2), lit("0055AA") },
            { lit("C8A50201"), hex(N, 2), lit("0055AA") }),
};

constexpr PresetRow videoPresets[] = {
    presets("AV01", Hex, vga01Save, vga01Recall),
    presets("flowvia", Ascii, { lit("PA"), A, lit("SF"), hex(N, 2), lit("00NT") },
            { lit("PA"), A, lit("RF"), hex(N, 2), lit("00NT") }),
    // Hexadecimal preset number, unlike the VGA "Samplex".
    presets("samplex", Ascii, { lit("PA"), A, lit("SF"), hex(N, 2), lit("00NT") },
            { lit("PA"), A, lit("RF"), hex(N, 2), lit("00NT") }),
    presets("VMW-JCAV", Ascii, { A, lit("PS"), dec(N), lit("!") },
            { A, lit("PL"), dec(N), lit("!") }),
    presets("XM-AV", Hex, xmSave, xmRecall),
};

template<typename Row>
struct Table
{
    const Row *rows = nullptr;
    int count = 0;
};

template<typename Row, int n>
constexpr Table<Row> tableOf(const Row (&rows)[n])
{
    return { rows, n };
}

Table<SwitchRow> switchTable(int signalType)
{
    switch (signalType) {
    case 0:
        return tableOf(dviRows);
    case 1:
        return tableOf(hdmiRows);
    case 2:
        return tableOf(vgaRows);
    case 3:
        return tableOf(videoRows);
    case 5:
        return tableOf(sdiRows);
    default:
        return {}; // VIDEO2 and other types have no matrix
    }
}

// SDI matrices have no presets.
Table<PresetRow> presetTable(int signalType)
{
    switch (signalType) {
    case 0:
        return tableOf(dviPresets);
    case 1:
        return tableOf(hdmiPresets);
    case 2:
        return tableOf(vgaPresets);
    case 3:
        return tableOf(videoPresets);
    default:
        return {};
    }
}

template<typename Row>
const Row *find(const Table<Row> &table, const QString &model)
{
    for (int i = 0; i < table.count; ++i) {
        if (model == QLatin1String(table.rows[i].model))
            return &table.rows[i];
    }
    return nullptr;
}

template<typename Row>
QStringList namesOf(const Table<Row> &table)
{
    QStringList names;
    for (int i = 0; i < table.count; ++i)
        names.append(QLatin1String(table.rows[i].model));
    return names;
}

} // namespace

const SwitchRow *findSwitchRow(int signalType, const QString &model)
{
    return find(switchTable(signalType), model);
}

const PresetRow *findPresetRow(int signalType, const QString &model)
{
    return find(presetTable(signalType), model);
}

QStringList switchModels(int signalType)
{
    return namesOf(switchTable(signalType));
}

QStringList presetModels(int signalType)
{
    return namesOf(presetTable(signalType));
}

QStringList switchTexts(const SwitchRow &row, Context step)
{
    QStringList texts;
    // Each command is built in its own place in the list; one whose values
    // do not fit its fields is taken out again, and the others still go.
    auto build = [&texts, &step](const Template &command, Rule rule) {
        texts.append(QString());
        QString *text = &texts.last();
        if (rule ? rule(step, text) : evaluate(command, step, text))
            return true;
        texts.removeLast();
        return false;
    };
    if (row.shape == Shape::Single) {
        build(row.command, nullptr);
        return texts;
    }
    const QList<int> outputs = step.outputs;
    texts.reserve(row.shape == Shape::PerOutput ? outputs.size() : 2 * outputs.size());
    for (int o : outputs) {
        if (o == 0)
            continue; // a screen without a wired output
        step.output = o;
        if (build(row.command, row.rule) && row.shape == Shape::Twice)
            texts.append(texts.last());
        if (row.shape == Shape::Pair)
            build(row.second, nullptr);
    }
    return texts;
}

QStringList presetTexts(const PresetRow &row, const Context &step, bool recall)
{
    QStringList texts;
    QString text;
    if (evaluate(recall ? row.recall : row.save, step, &text))
        texts.append(text);
    if (recall && evaluate(row.recallThen, step, &text))
        texts.append(text);
    return texts;
}

} // namespace MatrixCommandTable
