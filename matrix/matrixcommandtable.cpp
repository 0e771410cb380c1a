// Commands of the matrix switchers the wall works with. Each table row is one
// model of one signal type: its name exactly as the model lists hold it, its
// encoding, its shape, its switch command template, its preset commands when
// it has any, and how matrix browsing sends it where that differs. I is the
// input to route, O the output of the step, a the address as a number, A the
// address text as typed, N the preset, F and L the first and the last
// selected output. A width is the device's field: a frame (HexText, and the
// hexadecimal pieces of MixedText) builds no command for a value that does
// not fit, a text command writes it in full where no other number stands
// beside it (Fit::Text).
#include "matrix/matrixcommandtable.h"

#include <iterator>
#include <limits>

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

// A row without presets whose browsing is as given; presets and browse
// commands of its own are added with ModelRow::presets and ModelRow::browsing.
constexpr ModelRow rowOf(const char *model, Encoding encoding, Shape shape, Template command,
                         Template second, Rule rule, Browse browse)
{
    ModelRow row {};
    row.model = model;
    row.encoding = encoding;
    row.shape = shape;
    row.command = command;
    row.second = second;
    row.rule = rule;
    row.browse = browse;
    row.presetEncoding = encoding;
    return row;
}
constexpr ModelRow perOutput(const char *model, Encoding encoding, Template command)
{
    return rowOf(model, encoding, Shape::PerOutput, command, Template(), nullptr, Browse::Same);
}
constexpr ModelRow twice(const char *model, Encoding encoding, Template command)
{
    return rowOf(model, encoding, Shape::Twice, command, Template(), nullptr, Browse::Same);
}
constexpr ModelRow pair(const char *model, Encoding encoding, Template command, Template second)
{
    return rowOf(model, encoding, Shape::Pair, command, second, nullptr, Browse::Same);
}
// Browsing routes to one output at a time: it has no command for the whole
// selection.
constexpr ModelRow single(const char *model, Encoding encoding, Template command)
{
    return rowOf(model, encoding, Shape::Single, command, Template(), nullptr, Browse::Never);
}
constexpr ModelRow ruled(const char *model, Encoding encoding, Rule rule)
{
    return rowOf(model, encoding, Shape::PerOutput, Template(), Template(), rule, Browse::Same);
}

// A command that is one constant text.
constexpr Template fixed(const char *text)
{
    return { lit(text) };
}

// ---------------------------------------------------------------------------
// Rows with a rule of their own

// HDMI10: the text "cir " + crosspoint + CR LF, sent as hexadecimal. The
// second crosspoint character is the input counted from '0' on the odd
// outputs, from '8' on the even ones, where it jumps from '9' to 'a' after
// input 2. Outputs above 4 get eight zero bytes, output 0 and below nothing.
const Template *hdmi10(Context *step)
{
    static constexpr Template low = { lit("6369722030"), hex(I + 0x2F, 2), lit("0D0A") };
    static constexpr Template lowEven = { lit("6369722030"), hex(I + 0x37, 2), lit("0D0A") };
    static constexpr Template lowLetter = { lit("6369722030"), hex(I + 0x5E, 2), lit("0D0A") };
    static constexpr Template high = { lit("6369722031"), hex(I + 0x2F, 2), lit("0D0A") };
    static constexpr Template highEven = { lit("6369722031"), hex(I + 0x37, 2), lit("0D0A") };
    static constexpr Template highLetter = { lit("6369722031"), hex(I + 0x5E, 2), lit("0D0A") };
    static constexpr Template beyond = fixed("0000000000000000");
    switch (step->output) {
    case 1:
        return &low;
    case 2:
        return step->input <= 2 ? &lowEven : &lowLetter;
    case 3:
        return &high;
    case 4:
        return step->input <= 2 ? &highEven : &highLetter;
    default:
        return step->output < 1 ? nullptr : &beyond;
    }
}

// HDMI13: a 4 x 4 switch with one code byte per crosspoint; every other
// crosspoint gets five zero bytes.
const Template *hdmi13(Context *step)
{
    static constexpr Template code[4][4] = {
        // output 1, inputs 1 to 4
        { fixed("0555190977"), fixed("0555191D77"), fixed("0555191F77"), fixed("0555190D77") },
        { fixed("0555191777"), fixed("0555191277"), fixed("0555195977"), fixed("0555190877") },
        { fixed("0555195E77"), fixed("0555190677"), fixed("0555190577"), fixed("0555190377") },
        { fixed("0555191877"), fixed("0555194477"), fixed("0555190F77"), fixed("0555195177") },
    };
    static constexpr Template none = fixed("0000000000");
    if (step->input < 1 || step->input > 4 || step->output < 1 || step->output > 4)
        return &none;
    return &code[step->output - 1][step->input - 1];
}

// TK: a 4 x 4 switch; its 13-byte frame ends with the byte that brings the
// sum of all 13 to zero. Every other crosspoint gets thirteen zero bytes.
const Template *tk(Context *step)
{
    static constexpr Template frame
        = { lit("A55B0203"), hex(I, 2), lit("00"), hex(O, 2), lit("0000000000"), neg8() };
    static constexpr Template none = fixed("00000000000000000000000000");
    if (step->input < 1 || step->input > 4 || step->output < 1 || step->output > 4)
        return &none;
    return &frame;
}

// MAITUO: a 4 x 4 switch addressed by one lower-case digit, the crosspoint
// 4 * (O - 1) + (I - 1); there is no digit for a fifth input or output.
const Template *maituo(Context *step)
{
    static constexpr Template command = { lit("00"), hexLower(I, 1) };
    if (step->input < 1 || step->input > 4 || step->output < 1 || step->output > 4)
        return nullptr;
    step->input = 4 * (step->output - 1) + (step->input - 1);
    return &command;
}

// MAITUO while browsing: the crosspoint a + 4 o - 5 as one lower-case
// hexadecimal number, as many digits as it needs.
const Template *maituoBrowsed(Context *step)
{
    static constexpr Template command = { lit("00"), hexLower(I, 0) };
    const qint64 crosspoint = qint64(step->input) + 4 * qint64(step->output) - 5;
    if (crosspoint < 0 || crosspoint > std::numeric_limits<int>::max())
        return nullptr;
    step->input = int(crosspoint);
    return &command;
}

// shenshiyin: inputs above 127 set the top bit of the bank byte and count
// from 128 again; the 7-bit sum leaves out the sync byte F6.
const Template *shenshiyin(Context *step)
{
    static constexpr Template lowBank
        = { lit("F6"), lit("8800"), hex(I, 2), hex(O, 2), lit("01"), sum7(1) };
    static constexpr Template highBank
        = { lit("F6"), lit("8880"), hex(I - 128, 2), hex(O, 2), lit("01"), sum7(1) };
    return step->input <= 127 ? &lowBank : &highBank;
}

// PEARMAIN (video): the address stands twice, first as two digits when it is
// a single digit, otherwise as the operator typed it.
const Template *pearmainVideo(Context *step)
{
    static constexpr Template shortAddress
        = { lit("N"), dec(a, 2), dec(a, 3), dec(O, 3), lit("0"), dec(I, 3), lit("031000000B") };
    static constexpr Template typedAddress
        = { lit("N"), A, dec(a, 3), dec(O, 3), lit("0"), dec(I, 3), lit("031000000B") };
    return step->addressNumber <= 9 ? &shortAddress : &typedAddress;
}

// ---------------------------------------------------------------------------
// Preset commands that several models share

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
constexpr Template sfTwoDigits = { lit("SF"), dec(N, 2), lit("00") };
constexpr Template rfTwoDigits = { lit("RF"), dec(N, 2), lit("00") };

// ---------------------------------------------------------------------------
// Tables, each in the order the operator's model list shows its models

constexpr ModelRow dviRows[] = {
    perOutput("ANTAI", Ascii, { dec(I), lit("*"), dec(O), lit("!") })
        .presets(Hex, antaiSave, antaiRecall),
    perOutput("BTRAN-111", Hex,
              { lit("F6"), hex(a, 2), lit("0104A1"), hex(O - 1, 2), hex(I - 1, 2), lit("00") })
        .browsing({ lit("F6"), hexLower(a, 2), lit("0104A1"), hexLower(O - 1, 2),
                    hexLower(I - 1, 2), lit("00") }),
    perOutput("BTRAN-888", Ascii, { lit("<"), dec(I), lit(","), dec(O), lit(",V>") }),
    twice("CREATEK", Ascii, { dec(I), lit("V"), dec(O), lit(".") })
        .presets(Ascii, saveDot, recallDot),
    perOutput("CZ-DVI", Ascii, { dec(I), lit(","), dec(O), lit(",V") }),
    perOutput("DVI01", Ascii, { A, dec(O, 2), lit("<"), dec(I, 2), lit("!") }),
    perOutput("DVI02", Ascii, { lit("PV"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") })
        .presets(Ascii, { lit("PV"), A, lit("SF"), hex(N, 2), lit("00NT") },
                 { lit("PV"), A, lit("RF"), hex(N, 2), lit("00NT") }),
    perOutput("DVI03", Hex, { lit("C8A50601"), hex(I, 2), hex(O, 2), lit("55AA") }),
    perOutput("DVI04", Ascii, { A, lit("V"), dec(I, 2), lit("V"), dec(O, 2) }),
    perOutput("DVI05", Ascii, { lit("PD"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }),
    perOutput("DVI06", Hex,
              { lit("A500"), hex(a, 2), lit("01"), hex(O, 2), hex(I, 2), lit("02"), sum8() }),
    perOutput("DVI07", Ascii, { dec(I), lit("X"), dec(O), lit(".") }),
    // One byte: the input in its high and the output in its low digit.
    // Browsing writes the decimal digits as they come.
    perOutput("DVI08", Hex, { lit("AA0003"), dec(I, 1), dec(O, 1), lit("FF") })
        .browsing({ lit("AA0003"), dec(I), dec(O), lit("FF") })
        .presets(Hex, { lit("AA0005"), hex(N - 1, 2), lit("00FF") },
                 { lit("AA0004"), hex(N - 1, 2), lit("00FF") }),
    perOutput("DVI09", Ascii, { lit("<swit,"), dec(O), lit(","), dec(I), lit(">") })
        .browsing(Browse::Never)
        .presets(Ascii, { lit("<save,"), dec(N - 1), lit(">") },
                 { lit("<call,"), dec(N - 1), lit(">") }),
    perOutput("JC-DVI", Ascii, { A, dec(O), lit("("), dec(I), lit("!") }),
    perOutput("LANMA", Hex, { lit("FF"), hex(a, 2), lit("05"), hex(I, 2), hex(O, 2), lit("AA") }),
    perOutput("PG_MUL", Hex,
              { lit("BA"), hex(a, 2), lit("0104A5"), hex(O - 1, 2), hex(I - 1, 2), sum8() }),
    // The sync byte EB is not summed.
    perOutput("SDVI0808", Hex, { lit("EB"), lit("900202"), hex(O - 1, 2), hex(I - 1, 2), sum8(1) }),
    perOutput("SISO", Hex,
              { lit("F2"), hi(I), lo(I), lit("22"), hex(O, 2), lit("00"), hex(a, 2), xor8(1) }),
    perOutput("YJ", Ascii, { dec(I), lit("*"), dec(O), lit("%") })
        .presets(Ascii, saveNumber, callNumber),
};

constexpr ModelRow hdmiRows[] = {
    single("AE-T", Ascii, { lit("PV"), hex(a, 2), lit("SW"), dec(I, 2), dec(F, 2), dec(L, 2) })
        .presets(Ascii, sfTwoDigits, rfTwoDigits),
    perOutput("ANTAI", Ascii, { dec(I), lit("*"), dec(O), lit("%") }),
    perOutput("ANTAI2", Ascii, { dec(I), lit("*"), dec(O), lit("!") })
        .presets(Hex, antaiSave, antaiRecall),
    perOutput("BAK", Ascii, { A, dec(O, 2), lit("<"), dec(I, 2), lit("!") }),
    perOutput("BTRAN-888", Ascii, { lit("<"), dec(I), lit(","), dec(O), lit(",V>") }),
    single("BY-T", Ascii, { dec(I), lit("V"), join(","), lit(".") })
        .presets(Ascii, sfTwoDigits, rfTwoDigits),
    perOutput("CREATEK", Ascii, { dec(I), lit("V"), dec(O), lit(".") })
        .presets(Ascii, saveDot, recallDot),
    perOutput("CREATEK01", Ascii, { dec(I), lit("V"), dec(O), lit(".") })
        .browsing(Browse::Never)
        .presets(Ascii, { lit("SAVE"), dec(N), lit(".") }, { lit("CALL"), dec(N), lit(".") }),
    perOutput("CZ-DVI", Ascii, { dec(I), lit(","), dec(O), lit(",V") }),
    perOutput("HDMI01", Hex,
              { lit("F2"), hi(I), lo(I), lit("22"), hex(O, 2), lit("0000"), xor8(1) }),
    perOutput("HDMI02", Ascii, { lit("PV"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") })
        .presets(Ascii, { lit("PV"), A, lit("SF"), hex(N, 2), lit("00NT") },
                 { lit("PV"), A, lit("RF"), hex(N, 2), lit("00NT") }),
    // A recalled preset shows only after the "VW" command.
    perOutput("HDMI03", Ascii, { lit("PV"), A, lit("SV"), dec(I, 2), dec(O, 2), lit("NT") })
        .presets(Ascii, { lit("PV"), A, lit("SF"), hex(N, 2), lit("00NT") },
                 { lit("PV"), A, lit("RF"), hex(N, 2), lit("00NT") },
                 { lit("PV"), A, lit("VW0000NT") }),
    // Browsed only on the matrix's own port: the splicing processor must not
    // see it.
    perOutput("HDMI04", Hex, { lit("BB04"), hex(a, 2), lit("02"), hex(I, 2), hex(O, 2), lit("55") })
        .browsing(Browse::RgbPortOnly),
    perOutput("HDMI05", Ascii, { lit("PL"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") })
        .presets(Ascii, { lit("PL"), A, lit("SF"), hex(N, 2), lit("00NT") },
                 { lit("PL"), A, lit("RF"), hex(N, 2), lit("00NT") }),
    // The preset as one hexadecimal digit, presets 16 and up in full.
    perOutput("HDMI06", Ascii, { dec(I), lit("X"), dec(O), lit(".") })
        .presets(Ascii, { lit("Save"), hex(N, 1), lit(".") }, { lit("Load"), hex(N, 1), lit(".") }),
    perOutput("HDMI07", Hex,
              { lit("96"), hex(a, 2), lit("0104A5"), hex(O - 1, 2), hex(I - 1, 2), sum8() }),
    perOutput("HDMI08", Hex, { lit("41"), hex(O, 2), hex(I, 2), lit("7B21") }),
    // Sums the input, 22 and the output only.
    perOutput("HDMI09", Hex,
              { lit("F300"), hex(I, 2), lit("22"), hex(O, 2), lit("0000"), sum8(1, 4) }),
    ruled("HDMI10", Hex, hdmi10),
    perOutput("HDMI11", Ascii, { A, lit("V"), dec(I, 2), lit("V"), dec(O, 2) }),
    perOutput("HDMI12", Ascii, { lit("PH"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") })
        .presets(Ascii, { lit("PH"), A, lit("SF"), hex(N, 2), lit("00NT") },
                 { lit("PH"), A, lit("RF"), hex(N, 2), lit("00NT") }),
    ruled("HDMI13", Hex, hdmi13),
    perOutput("HDMI14", Hex,
              { lit("A500"), hex(a, 2), lit("01"), hex(O, 2), hex(I, 2), lit("02"), sum8() })
        .presets(Hex, a5Save, a5Recall),
    // "cir ", then output and input as the characters from "0" up.
    perOutput("HDMI15", Hex, { lit("63697220"), hex(O + 0x2F, 2), hex(I + 0x2F, 2), lit("0D0A") }),
    // The HDMI01 frame, sent as its hexadecimal characters.
    perOutput("HDMI16", Ascii,
              { lit("F2"), hi(I), lo(I), lit("22"), hex(O, 2), lit("0000"), xor8(1) }),
    single("HDMI-X", Ascii, { A, lit("M"), dec(I), lit("V"), join(","), lit(".") })
        .presets(Ascii, { A, lit("SAVE"), dec(N) }, { A, lit("CALL"), dec(N) }),
    perOutput("HDMI4K", Ascii, { dec(I), lit("X"), dec(O), lit(".") })
        .presets(Ascii, saveDot, recallDot),
    single("HDMI4K-T", Ascii, { dec(I), lit("X"), join("&"), lit(".") }),
    // The device sums its trailer 7D7D too, although it follows the check.
    perOutput("IM88", Hex, { lit("7B7B0102"), hex(I - 1, 2), hex(O, 2), sum8(0, 5), lit("7D7D") })
        .presets(Hex, { lit("7B7B0201"), hex(N - 1, 2), sum8(0, 4), lit("7D7D") },
                 { lit("7B7B0301"), hex(N - 1, 2), sum8(0, 4), lit("7D7D") }),
    perOutput("JC-DVI", Ascii, { A, dec(O), lit("("), dec(I), lit("!") }),
    perOutput("JVZHEN", Hex, { lit("C8A50602"), hex(I, 2), hex(O, 2), lit("55AA") }),
    // The HDMI14 frame with the fixed address 01.
    perOutput("Brontalo", Hex, { lit("A5000101"), hex(O, 2), hex(I, 2), lit("02"), sum8() })
        .presets(Hex, a5Save, a5Recall),
    perOutput("Brontalo01", Ascii, { dec(I), lit("V"), dec(O), lit(".") }).browsing(Browse::Never),
    perOutput("Brontalo02", Ascii, { dec(I), lit("*"), dec(O), lit("!") })
        .browsing(Browse::Never)
        .presets(Ascii, saveNumber, callNumber),
    perOutput("LANMA", Hex, { lit("FF"), hex(a, 2), lit("05"), hex(I, 2), hex(O, 2), lit("AA") }),
    ruled("MAITUO", Ascii, maituo).browsing(maituoBrowsed),
    perOutput("MTZN", Ascii, { lit("PV"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") })
        .browsing(Browse::Never)
        .presets(Ascii, { lit("PV"), A, lit("SF"), dec(N, 2), lit("00NT") },
                 { lit("PV"), A, lit("RF"), dec(N, 2), lit("00NT") }),
    perOutput("ODT", Hex, { lit("F4"), hex(I, 2), lit("21"), hex(O, 2), lit("0000"), sum8(1, 4) }),
    perOutput("PG_MUL", Hex,
              { lit("BA"), hex(a, 2), lit("0104A6"), hex(O - 1, 2), hex(I - 1, 2), sum8() }),
    twice("QX", Ascii, { dec(I), lit("X"), dec(O), lit(".") })
        .browsing(Browse::Once)
        .presets(Ascii, saveDot, recallDot),
    perOutput("SDVI0808", Hex, { lit("EB"), lit("900202"), hex(O - 1, 2), hex(I - 1, 2), sum8(1) }),
    perOutput("SISO", Hex,
              { lit("F2"), hi(I), lo(I), lit("22"), hex(O, 2), lit("00"), hex(a, 2), xor8(1) }),
    perOutput("SVS", Ascii, { dec(I), lit(","), dec(O), lit(",Y") })
        .browsing(Browse::Never)
        .presets(Ascii, { dec(N), lit(",S") }, { dec(N), lit(",R") }),
    twice("SX", Ascii, { dec(I), lit("V"), dec(O), lit(".") })
        .browsing(Browse::Once)
        .presets(Ascii, saveNumber, callNumber),
    ruled("TK", Hex, tk),
};

constexpr ModelRow vgaRows[] = {
    perOutput("AE-VGA", Ascii, { A, lit("V"), dec(I, 2), lit("V"), dec(O, 2) })
        .presets(Ascii, { A, lit("VSAVE"), dec(N) }, { A, lit("VRETU"), dec(N) }),
    // Routes the input to every output at once.
    single("AE-VGA-T", Ascii, { A, lit("VM"), dec(I, 2), lit("TOALL") })
        .presets(Ascii, { A, lit("VSAVE"), dec(N) }, { A, lit("VRETU"), dec(N) }),
    perOutput("ANTAI", Ascii, { dec(I), lit("*"), dec(O), lit("%") }),
    perOutput("ANTAI2", Ascii, { dec(I), lit("G"), dec(O), lit("!") }),
    perOutput("ANTAI3", Ascii, { dec(I), lit("*"), dec(O), lit("!") })
        .presets(Ascii, saveNumber, callNumber),
    // Output and input twice; the name is lower case under VGA only.
    perOutput("btran-888", Hex,
              { lit("F6"), hex(a, 2), lit("0106AF"), hex(O - 1, 2), hex(I - 1, 2), hex(O - 1, 2),
                hex(I - 1, 2), sum8() })
        .presets(Hex, { lit("F6"), hex(a, 2), lit("110300"), hex(N, 2), lit("00") },
                 { lit("F6"), hex(a, 2), lit("150300"), hex(N, 2), lit("00") }),
    // Only the recall command of this model is known; a save sends nothing
    // rather than a recall that would overwrite the live routing.
    perOutput("CHUANGGAO", Ascii, { dec(I), lit("B"), dec(O), lit(".") })
        .presets(Ascii, Template(), { lit("<"), dec(N), lit(",R>") }),
    perOutput("CK-VGA", Hex, { lit("FF"), hex(a, 2), lit("04"), hex(I, 2), hex(O, 2), lit("AA") }),
    perOutput("CREATEK", Ascii, { dec(I), lit("V"), dec(O), lit(".") })
        .presets(Ascii, saveDot, recallDot),
    perOutput("CZ-VGA", Ascii, { dec(I), lit(","), dec(O), lit(",V") }),
    perOutput("Flowvia", Ascii, { lit("PV"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") })
        .presets(Ascii, { lit("PA"), A, lit("SF"), hex(N, 2), lit("00NT") },
                 { lit("PA"), A, lit("RF"), hex(N, 2), lit("00NT") }),
    perOutput("LANMA", Hex, { lit("FF"), hex(a, 2), lit("03"), hex(I, 2), hex(O, 2), lit("AA") }),
    perOutput("MK", Hex, { lit("BB04"), hex(a, 2), lit("02"), hex(I, 2), hex(O, 2), lit("55") }),
    perOutput("ODT", Hex, { lit("F4"), hex(I, 2), lit("21"), hex(O, 2), lit("0000"), sum8(1, 4) }),
    perOutput("PC-VGA", Ascii, { lit("^SWI0"), dec(I), dec(O, 3), lit("$") }),
    // The input in two fields: hundreds in decimal, then I modulo 255 (the
    // device's own arithmetic, not 256). Browsing writes the output in lower
    // case.
    perOutput(
        "PEARMAIN", Hex,
        { lit("F6"), hex(a, 2), lit("00"), hex(O, 2), dec(I / 100, 2), hex(I % 255, 2), lit("1F") })
        .browsing({ lit("F6"), hex(a, 2), lit("00"), hexLower(O, 2), dec(I / 100, 2),
                    hex(I % 255, 2), lit("1F") }),
    perOutput("PG_MUL", Hex,
              { lit("BA"), hex(a, 2), lit("0104A0"), hex(O - 1, 2), hex(I - 1, 2), sum8() }),
    perOutput("Samplex", Ascii, { lit("PV"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") })
        .presets(Ascii, { lit("PA"), A, lit("SF"), dec(N, 2), lit("00NT") },
                 { lit("PA"), A, lit("RF"), dec(N, 2), lit("00NT") }),
    perOutput("SISO", Hex,
              { lit("F2"), hi(I), lo(I), lit("22"), hex(O, 2), lit("00"), hex(a, 2), xor8(1) }),
    perOutput("SISO-02", Hex,
              { lit("F2"), hi(I), lo(I), lit("22"), hex(O, 2), lit("01"), hex(a, 2), xor8(1) }),
    perOutput("Triolion", Hex,
              { lit("EB"), hex(a, 2), lit("0202"), hex(O - 1, 2), hex(I - 1, 2), sum8(1) }),
    perOutput("VGA01", Hex,
              { lit("96"), hex(a, 2), lit("0106A3"), hex(O - 1, 2), hex(I - 1, 2), hex(O - 1, 2),
                hex(I - 1, 2), sum8() })
        .presets(Hex, vga01Save, vga01Recall),
    // The VGA13 frame with a constant in place of the check.
    perOutput("VGA02", Hex,
              { lit("96"), hex(a, 2), lit("0104A0"), hex(O - 1, 2), hex(I - 1, 2), lit("00") })
        .presets(Hex, vga01Save, vga01Recall),
    perOutput("VGA03", Ascii, { lit("!"), A, lit(":G"), dec(I), lit("*"), dec(O), lit("~") }),
    perOutput("VGA04", Ascii, { lit("."), dec(I), lit("V"), dec(O), lit(".") }),
    perOutput("VGA05", Ascii, { lit("*"), dec(I), lit("R"), dec(O), lit("#") }),
    perOutput("VGA06", Hex, { lit("BB04"), hex(a, 2), lit("02"), hex(I, 2), hex(O, 2), lit("55") })
        .presets(Hex, { lit("060006"), hex(N, 2) }, { lit("030004"), hex(N, 2) }),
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
    perOutput("VMW-JCVGA", Ascii, { A, dec(O), lit("("), dec(I), lit("!") })
        .presets(Ascii, { A, lit("PS"), dec(N), lit("!") }, { A, lit("PL"), dec(N), lit("!") }),
    perOutput("WDK-VGA", Hex,
              { lit("A500"), hex(a, 2), lit("01"), hex(O, 2), hex(I, 2), lit("02"), sum8() }),
    perOutput("XM-VGA", Ascii, { A, dec(O, 2), lit("("), dec(I, 2), lit("!") })
        .presets(Hex, xmSave, xmRecall),
    perOutput("YJ_VGA", Hex, { lit("C8AA0003"), hex(I, 2), hex(O, 2), lit("55AA") })
        .presets(Hex, { lit("C8A50101"), hex(N, 2), lit("0055AA") },
                 { lit("C8A50201"), hex(N, 2), lit("0055AA") }),
};

constexpr ModelRow videoRows[] = {
    perOutput("ACV", Hex, { lit("F4"), hex(I, 2), lit("21"), hex(O, 2), lit("0000"), sum8(1, 4) }),
    // The input low byte first.
    perOutput("AE", Hex,
              { lit("A5"), lo(I), hi(I), lit("81"), hex(O, 2), lit("00"), hex(a, 2), sum8(1) }),
    perOutput("ANTAI", Ascii, { dec(I), lit("*"), dec(O), lit("%") }),
    perOutput("ANTAI2", Ascii, { dec(I), lit("R"), dec(O), lit("!") }),
    perOutput("AV01", Hex,
              { lit("96"), hex(a, 2), lit("0106A4"), hex(O - 1, 2), hex(I - 1, 2), hex(O - 1, 2),
                hex(I - 1, 2), sum8() })
        .presets(Hex, vga01Save, vga01Recall),
    perOutput("AV02", Hex, { lit("FF"), hex(a, 2), lit("03"), hex(I, 2), hex(O, 2), lit("AA") }),
    // The trailer FF follows the check; the zero bytes add nothing to it.
    perOutput("AV03", Hex,
              { lit("F8"), hex(I, 2), lit("0081"), hex(O, 2), lit("0000"), sum8(1, 4), lit("FF") }),
    // STX, "00F", the crosspoint as hexadecimal characters, ETX; browsing
    // writes the letters in lower case.
    perOutput("AV04", Mixed, { lit("0200F"), hex(I, 2), hex(O, 2), lit("03") })
        .browsing({ lit("0200F"), hexLower(I, 2), hexLower(O, 2), lit("03") }),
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
    // Browsing writes the numbers in lower case, the check in upper case.
    perOutput("BTRAN-888", Hex,
              { lit("F6"), hex(a, 2), lit("0106AF"), hex(O - 1, 2), hex(I - 1, 2), hex(O - 1, 2),
                hex(I - 1, 2), sum8() })
        .browsing({ lit("F6"), hexLower(a, 2), lit("0106AF"), hexLower(O - 1, 2),
                    hexLower(I - 1, 2), hexLower(O - 1, 2), hexLower(I - 1, 2), sum8() }),
    perOutput("CREATEK", Ascii, { dec(I), lit("V"), dec(O), lit(".") }),
    perOutput("CZ-AV", Ascii, { dec(I), lit(","), dec(O), lit(",V") }),
    perOutput("flowvia", Ascii, { lit("PA"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") })
        .presets(Ascii, { lit("PA"), A, lit("SF"), hex(N, 2), lit("00NT") },
                 { lit("PA"), A, lit("RF"), hex(N, 2), lit("00NT") }),
    // SOH, "AS01V", output and input as hexadecimal characters, "T06", EOT;
    // browsing writes the letters in lower case.
    perOutput("GALAXY", Mixed, { lit("01AS01V"), hex(O - 1, 2), hex(I - 1, 2), lit("T0604") })
        .browsing({ lit("01AS01V"), hexLower(O - 1, 2), hexLower(I - 1, 2), lit("T0604") }),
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
    // Its preset number in hexadecimal, unlike the VGA "Samplex".
    perOutput("samplex", Ascii, { lit("PA"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") })
        .presets(Ascii, { lit("PA"), A, lit("SF"), hex(N, 2), lit("00NT") },
                 { lit("PA"), A, lit("RF"), hex(N, 2), lit("00NT") }),
    ruled("shenshiyin", Hex, shenshiyin),
    perOutput("TIANDY", Hex,
              { lit("FAFA0C81C000"), hex(O, 2), lit("00"), hex(I, 2), hex(a, 2), lit("FDFD") }),
    perOutput("VINET", Hex, { lit("FC0100"), hex(I - 1, 2), hex(O - 1, 2), lit("01"), sum7() }),
    perOutput("VMW-JCAV", Ascii, { A, dec(O), lit("["), dec(I), lit("!") })
        .presets(Ascii, { A, lit("PS"), dec(N), lit("!") }, { A, lit("PL"), dec(N), lit("!") }),
    perOutput("XM-AV", Ascii, { A, dec(O, 2), lit("["), dec(I, 2), lit("!") })
        .presets(Hex, xmSave, xmRecall),
};

// The same hexadecimal frame under both names; no address, no presets.
constexpr ModelRow sdiRows[] = {
    perOutput("CZ-VGA", Hex, { lit("C8AA0003"), hex(I, 2), hex(O, 2), lit("55AA") }),
    perOutput("CZ-DVI", Hex, { lit("C8AA0003"), hex(I, 2), hex(O, 2), lit("55AA") }),
};

struct Table
{
    const ModelRow *rows = nullptr;
    int count = 0;
};

template<int n>
constexpr Table tableOf(const ModelRow (&rows)[n])
{
    return { rows, n };
}

// By SignalTypeTable::matrixIndexOf; VIDEO2 and the other types have no
// matrix.
Table tableFor(int signalType)
{
    static constexpr Table tables[] = {
        tableOf(dviRows), tableOf(hdmiRows), tableOf(vgaRows), tableOf(videoRows),
        Table(), // VIDEO2
        tableOf(sdiRows),
    };
    return signalType >= 0 && signalType < int(std::size(tables)) ? tables[signalType] : Table();
}

bool any(const ModelRow &)
{
    return true;
}
bool presetRow(const ModelRow &row)
{
    return row.hasPresets();
}
bool browseRow(const ModelRow &row)
{
    return row.browse != Browse::Never;
}

const ModelRow *find(int signalType, const QString &model, bool (*wanted)(const ModelRow &))
{
    const Table table = tableFor(signalType);
    for (int i = 0; i < table.count; ++i) {
        const ModelRow &row = table.rows[i];
        if (model == QLatin1String(row.model))
            return wanted(row) ? &row : nullptr; // names are unique within a type
    }
    return nullptr;
}

QStringList namesOf(int signalType, bool (*wanted)(const ModelRow &))
{
    const Table table = tableFor(signalType);
    QStringList names;
    for (int i = 0; i < table.count; ++i) {
        if (wanted(table.rows[i]))
            names.append(QLatin1String(table.rows[i].model));
    }
    return names;
}

// Builds one command at the end of texts; one whose values do not fit its
// fields is taken out again. A rule works on its own copy of the values, so
// that the next output starts from the step's own.
bool appendCommand(QStringList *texts, const Template &command, Rule rule, const Context &step)
{
    texts->append(QString());
    QString *text = &texts->last();
    bool built;
    if (rule) {
        Context values = step;
        const Template *chosen = rule(&values);
        built = chosen && evaluate(*chosen, values, text);
    } else {
        built = evaluate(command, step, text);
    }
    if (!built)
        texts->removeLast();
    return built;
}

} // namespace

const ModelRow *findSwitchRow(int signalType, const QString &model)
{
    return find(signalType, model, any);
}

const ModelRow *findPresetRow(int signalType, const QString &model)
{
    return find(signalType, model, presetRow);
}

const ModelRow *findBrowseRow(int signalType, const QString &model)
{
    return find(signalType, model, browseRow);
}

QStringList switchModels(int signalType)
{
    return namesOf(signalType, any);
}

QStringList presetModels(int signalType)
{
    return namesOf(signalType, presetRow);
}

QStringList browseModels(int signalType)
{
    return namesOf(signalType, browseRow);
}

bool switchesAllOutputs(const ModelRow &row)
{
    return row.shape == Shape::Single && !row.rule && !readsOutput(row.command);
}

QStringList switchTexts(const ModelRow &row, Context step)
{
    step.fit = fitFor(row.encoding);
    QStringList texts;
    if (row.shape == Shape::Single) {
        appendCommand(&texts, row.command, row.rule, step);
        return texts;
    }
    const QList<int> outputs = step.outputs;
    texts.reserve(row.shape == Shape::PerOutput ? outputs.size() : 2 * outputs.size());
    // A pair's second command that does not name the output (AV09 routes the
    // input after selecting each output) is one text for every output.
    const bool secondPerOutput = row.shape == Shape::Pair && readsOutput(row.second);
    bool secondTried = false;
    bool secondBuilt = false;
    QString second;
    for (int o : outputs) {
        if (o == 0)
            continue; // a screen without a wired output
        step.output = o;
        // Each command in its own place; the others of the batch still go.
        if (appendCommand(&texts, row.command, row.rule, step) && row.shape == Shape::Twice)
            texts.append(texts.last());
        if (row.shape != Shape::Pair)
            continue;
        if (secondPerOutput || !secondTried) {
            secondTried = true;
            secondBuilt = appendCommand(&texts, row.second, nullptr, step);
            if (secondBuilt)
                second = texts.last();
        } else if (secondBuilt) {
            texts.append(second);
        }
    }
    return texts;
}

QStringList presetTexts(const ModelRow &row, const Context &step, bool recall)
{
    Context values = step;
    values.fit = fitFor(row.presetEncoding);
    QStringList texts;
    QString text;
    if (evaluate(recall ? row.recall : row.save, values, &text))
        texts.append(text);
    if (recall && evaluate(row.recallThen, values, &text))
        texts.append(text);
    return texts;
}

QStringList browseTexts(const ModelRow &row, Context step)
{
    step.fit = fitFor(row.encoding);
    const bool own = row.browse == Browse::Own;
    QStringList texts;
    if (appendCommand(&texts, own ? row.browseCommand : row.command,
                      own ? row.browseRule : row.rule, step)
        && row.shape == Shape::Twice && row.browse != Browse::Once)
        texts.append(texts.last());
    if (row.shape == Shape::Pair)
        appendCommand(&texts, row.second, nullptr, step);
    return texts;
}

} // namespace MatrixCommandTable
