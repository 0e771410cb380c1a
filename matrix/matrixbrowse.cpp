// Matrix browsing commands of every model, one chain per signal type. I is
// the input of the step, O the output, a the device address as a number, A
// the address text as typed. Every width is the width of the device's field:
// a number that does not fit (negative, or more digits than the field) builds
// no command rather than a corrupt one, and the step keeps its other commands.
// The same model name may stand in several chains with different commands.
#include "matrix/matrixbrowse.h"

#include "link/communication.h"
#include "link/linkstate.h"

#include <limits>

namespace MatrixBrowse {

namespace {

using namespace MatrixTemplate;

constexpr Value I = input;
constexpr Value O = output;
constexpr Value a = addressNumber;
constexpr Piece A = addressText();

constexpr Encoding Hex = Encoding::HexText;
constexpr Encoding Ascii = Encoding::AsciiText;
constexpr Encoding Mixed = Encoding::MixedText;

// Browsing writes its numbers as the switch commands do: to the field.
constexpr Fit browseFit = Fit::Exact;

constexpr Row perOutput(const char *model, Encoding encoding, Template command)
{
    return { model, encoding, Shape::PerOutput, command, Template(), nullptr, false };
}
constexpr Row twice(const char *model, Encoding encoding, Template command)
{
    return { model, encoding, Shape::Twice, command, Template(), nullptr, false };
}
constexpr Row pair(const char *model, Encoding encoding, Template command, Template second)
{
    return { model, encoding, Shape::Pair, command, second, nullptr, false };
}
constexpr Row ruled(const char *model, Encoding encoding, Rule rule)
{
    return { model, encoding, Shape::PerOutput, Template(), Template(), rule, false };
}
constexpr Row rgbPortOnly(const char *model, Encoding encoding, Template command)
{
    return { model, encoding, Shape::PerOutput, command, Template(), nullptr, true };
}

// ---------------------------------------------------------------------------
// Rows with a rule of their own

// A command that is one constant text.
constexpr Template fixed(const char *text)
{
    return { lit(text) };
}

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
    static constexpr Template beyond = { lit("0000000000000000") };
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
    static constexpr Template none = { lit("0000000000") };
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
    static constexpr Template none = { lit("00000000000000000000000000") };
    if (step->input < 1 || step->input > 4 || step->output < 1 || step->output > 4)
        return &none;
    return &frame;
}

// MAITUO: one lower-case hexadecimal number for the crosspoint, a + 4 o - 5,
// as many digits as it needs.
const Template *maituo(Context *step)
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
// Chains, in the order compared

constexpr Row dviRows[] = {
    perOutput("ANTAI", Ascii, { dec(I), lit("*"), dec(O), lit("!") }),
    perOutput("BTRAN-111", Hex,
              { lit("F6"), hexLower(a, 2), lit("0104A1"), hexLower(O - 1, 2), hexLower(I - 1, 2),
                lit("00") }),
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
    // Decimal digits inside the hexadecimal frame, as the device reads them.
    perOutput("DVI08", Hex, { lit("AA0003"), dec(I), dec(O), lit("FF") }),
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

constexpr Row hdmiRows[] = {
    perOutput("ANTAI", Ascii, { dec(I), lit("*"), dec(O), lit("%") }),
    perOutput("ANTAI2", Ascii, { dec(I), lit("*"), dec(O), lit("!") }),
    perOutput("BAK", Ascii, { A, dec(O, 2), lit("<"), dec(I, 2), lit("!") }),
    perOutput("BTRAN-888", Ascii, { lit("<"), dec(I), lit(","), dec(O), lit(",V>") }),
    perOutput("CREATEK", Ascii, { dec(I), lit("V"), dec(O), lit(".") }),
    perOutput("CZ-DVI", Ascii, { dec(I), lit(","), dec(O), lit(",V") }),
    perOutput("HDMI01", Hex,
              { lit("F2"), hi(I), lo(I), lit("22"), hex(O, 2), lit("0000"), xor8(1) }),
    perOutput("HDMI02", Ascii, { lit("PV"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }),
    perOutput("HDMI03", Ascii, { lit("PV"), A, lit("SV"), dec(I, 2), dec(O, 2), lit("NT") }),
    // Only on the matrix's own port: the splicing processor must not see it.
    rgbPortOnly("HDMI04", Hex,
                { lit("BB04"), hex(a, 2), lit("02"), hex(I, 2), hex(O, 2), lit("55") }),
    perOutput("HDMI05", Ascii, { lit("PL"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }),
    perOutput("HDMI06", Ascii, { dec(I), lit("X"), dec(O), lit(".") }),
    perOutput("HDMI07", Hex,
              { lit("96"), hex(a, 2), lit("0104A5"), hex(O - 1, 2), hex(I - 1, 2), sum8() }),
    perOutput("HDMI08", Hex, { lit("41"), hex(O, 2), hex(I, 2), lit("7B21") }),
    // Sums the input, 22 and the output only.
    perOutput("HDMI09", Hex,
              { lit("F300"), hex(I, 2), lit("22"), hex(O, 2), lit("0000"), sum8(1, 4) }),
    ruled("HDMI10", Hex, hdmi10),
    perOutput("HDMI11", Ascii, { A, lit("V"), dec(I, 2), lit("V"), dec(O, 2) }),
    perOutput("HDMI12", Ascii, { lit("PH"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }),
    ruled("HDMI13", Hex, hdmi13),
    perOutput("HDMI14", Hex,
              { lit("A500"), hex(a, 2), lit("01"), hex(O, 2), hex(I, 2), lit("02"), sum8() }),
    // "cir " and the characters O + 47 and I + 47 ('0' for 1), CR LF.
    perOutput("HDMI15", Hex, { lit("63697220"), hex(O + 47, 2), hex(I + 47, 2), lit("0D0A") }),
    // The HDMI01 frame, sent as its sixteen characters.
    perOutput("HDMI16", Ascii,
              { lit("F2"), hi(I), lo(I), lit("22"), hex(O, 2), lit("0000"), xor8(1) }),
    perOutput("HDMI4K", Ascii, { dec(I), lit("X"), dec(O), lit(".") }),
    // The check stands before the trailer but sums it too.
    perOutput("IM88", Hex, { lit("7B7B0102"), hex(I - 1, 2), hex(O, 2), sum8(0, 5), lit("7D7D") }),
    perOutput("JC-DVI", Ascii, { A, dec(O), lit("("), dec(I), lit("!") }),
    perOutput("JVZHEN", Hex, { lit("C8A50602"), hex(I, 2), hex(O, 2), lit("55AA") }),
    // The HDMI14 frame with a fixed address.
    perOutput("Brontalo", Hex,
              { lit("A500"), lit("0101"), hex(O, 2), hex(I, 2), lit("02"), sum8() }),
    perOutput("LANMA", Hex, { lit("FF"), hex(a, 2), lit("05"), hex(I, 2), hex(O, 2), lit("AA") }),
    ruled("MAITUO", Ascii, maituo),
    perOutput("ODT", Hex, { lit("F4"), hex(I, 2), lit("21"), hex(O, 2), lit("0000"), sum8(1, 4) }),
    perOutput("PG_MUL", Hex,
              { lit("BA"), hex(a, 2), lit("0104A6"), hex(O - 1, 2), hex(I - 1, 2), sum8() }),
    perOutput("QX", Ascii, { dec(I), lit("X"), dec(O), lit(".") }),
    perOutput("SDVI0808", Hex, { lit("EB"), lit("900202"), hex(O - 1, 2), hex(I - 1, 2), sum8(1) }),
    perOutput("SISO", Hex,
              { lit("F2"), hi(I), lo(I), lit("22"), hex(O, 2), lit("00"), hex(a, 2), xor8(1) }),
    perOutput("SX", Ascii, { dec(I), lit("V"), dec(O), lit(".") }),
    ruled("TK", Hex, tk),
};

constexpr Row vgaRows[] = {
    perOutput("AE-VGA", Ascii, { A, lit("V"), dec(I, 2), lit("V"), dec(O, 2) }),
    perOutput("ANTAI", Ascii, { dec(I), lit("*"), dec(O), lit("%") }),
    perOutput("ANTAI2", Ascii, { dec(I), lit("G"), dec(O), lit("!") }),
    perOutput("ANTAI3", Ascii, { dec(I), lit("*"), dec(O), lit("!") }),
    // Output and input twice; the name is lower case in this chain only.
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
    // Output in lower case; the input as its hundreds in decimal and its
    // remainder by 255 (not 256) in hexadecimal.
    perOutput("PEARMAIN", Hex,
              { lit("F6"), hex(a, 2), lit("00"), hexLower(O, 2), dec(I / 100, 2), hex(I % 255, 2),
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
    // The VGA13 frame with a constant in place of the check.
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

constexpr Row videoRows[] = {
    // Sums the input, 21 and the output only.
    perOutput("ACV", Hex, { lit("F4"), hex(I, 2), lit("21"), hex(O, 2), lit("0000"), sum8(1, 4) }),
    // Input low byte first.
    perOutput("AE", Hex,
              { lit("A5"), lo(I), hi(I), lit("81"), hex(O, 2), lit("00"), hex(a, 2), sum8(1) }),
    perOutput("ANTAI", Ascii, { dec(I), lit("*"), dec(O), lit("%") }),
    perOutput("ANTAI2", Ascii, { dec(I), lit("R"), dec(O), lit("!") }),
    perOutput("AV01", Hex,
              { lit("96"), hex(a, 2), lit("0106A4"), hex(O - 1, 2), hex(I - 1, 2), hex(O - 1, 2),
                hex(I - 1, 2), sum8() }),
    perOutput("AV02", Hex, { lit("FF"), hex(a, 2), lit("03"), hex(I, 2), hex(O, 2), lit("AA") }),
    // Sums the input, 81 (the 00 before it adds nothing) and the output; the
    // frame closes with FF after the check.
    perOutput("AV03", Hex,
              { lit("F8"), hex(I, 2), lit("0081"), hex(O, 2), lit("0000"), sum8(1, 4), lit("FF") }),
    // Lower-case digits between the two framing bytes, sent as characters.
    perOutput("AV04", Mixed, { lit("0200F"), hexLower(I, 2), hexLower(O, 2), lit("03") }),
    perOutput("AV05", Ascii, { lit("*"), dec(I), lit("V"), dec(O), lit("#") }),
    // Output first, input low byte first.
    perOutput("AV06", Hex,
              { lit("BB01"), hex(O - 1, 2), lo(I - 1), hi(I - 1), lit("0000"), sum8() }),
    perOutput("AV07", Ascii, { A, dec(O), lit("<"), dec(I), lit("!") }),
    perOutput("AV08", Ascii, { lit("!"), A, lit(":L"), dec(I), lit("*"), dec(O), lit("~") }),
    // Selects the output, then the input; each check sums its first four bytes.
    pair("AV09", Hex, { lit("BB0201"), hex(O - 1, 2), lit("000000"), sum8(0, 2) },
         { lit("BB0202"), hex(I - 1, 2), lit("000000"), sum8(0, 2) }),
    perOutput("BAXALL", Hex,
              { lit("F300"), hex(I, 2), lit("22"), hex(O, 2), lit("0000"), sum8(1, 4) }),
    // Lower-case numbers; the check in upper case.
    perOutput("BTRAN-888", Hex,
              { lit("F6"), hexLower(a, 2), lit("0106AF"), hexLower(O - 1, 2), hexLower(I - 1, 2),
                hexLower(O - 1, 2), hexLower(I - 1, 2), sum8() }),
    perOutput("CREATEK", Ascii, { dec(I), lit("V"), dec(O), lit(".") }),
    perOutput("CZ-AV", Ascii, { dec(I), lit(","), dec(O), lit(",V") }),
    perOutput("flowvia", Ascii, { lit("PA"), A, lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }),
    perOutput("GALAXY", Mixed,
              { lit("01AS01V"), hexLower(O - 1, 2), hexLower(I - 1, 2), lit("T0604") }),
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

constexpr Row sdiRows[] = {
    perOutput("CZ-VGA", Hex, { lit("C8AA0003"), hex(I, 2), hex(O, 2), lit("55AA") }),
    perOutput("CZ-DVI", Hex, { lit("C8AA0003"), hex(I, 2), hex(O, 2), lit("55AA") }),
};

struct Chain
{
    const Row *rows = nullptr;
    int count = 0;
    int port = 0;
    QString MATRIXBROWSEDATA::*address = nullptr; // none for SDI
};

template<int N>
Chain chainOf(const Row (&rows)[N], int port, QString MATRIXBROWSEDATA::*address)
{
    return { rows, N, port, address };
}

// By Communication::signalTypeIndex; VIDEO2 and other types have no chain.
Chain chain(int signalType)
{
    switch (signalType) {
    case 0:
        return chainOf(dviRows, 0, &MATRIXBROWSEDATA::dviId);
    case 1:
        return chainOf(hdmiRows, 0, &MATRIXBROWSEDATA::hdmiId);
    case 2:
        return chainOf(vgaRows, 0, &MATRIXBROWSEDATA::vgaId);
    case 3:
        return chainOf(videoRows, 1, &MATRIXBROWSEDATA::videoId);
    case 5:
        return chainOf(sdiRows, 0, nullptr);
    default:
        return {};
    }
}

} // namespace

Selection select(const MATRIXBROWSEDATA &data)
{
    Selection selection;
    const Chain types = chain(Communication::signalTypeIndex(data.signalType));
    for (int i = 0; i < types.count; ++i) {
        const Row &row = types.rows[i];
        if (data.matrixModel == QLatin1String(row.model)) {
            selection.row = &row;
            selection.encoding = int(row.encoding);
            selection.port = types.port;
            if (types.address)
                selection.address = data.*types.address;
            return selection;
        }
    }
    return selection;
}

QStringList commands(const Selection &selection, int a, int o)
{
    QStringList texts;
    const Row *row = selection.row;
    if (!row)
        return texts;
    Context step;
    step.address = selection.address;
    step.addressNumber = numberOf(selection.address);
    step.input = a;
    step.output = o;
    step.fit = browseFit;

    const Template *command = &row->command;
    if (row->rule)
        command = row->rule(&step);
    QString text;
    // A command whose numbers do not fit is left out; the others still go.
    if (command && evaluate(*command, step, &text)) {
        texts.append(text);
        if (row->shape == Shape::Twice)
            texts.append(text);
    }
    if (row->shape == Shape::Pair && evaluate(row->second, step, &text))
        texts.append(text);
    return texts;
}

bool mayEmit(const Selection &selection)
{
    return selection.row && (!selection.row->rgbPortOnly || rgbMatrixOpened);
}

QStringList models(int signalType)
{
    QStringList names;
    const Chain types = chain(signalType);
    for (int i = 0; i < types.count; ++i)
        names.append(QLatin1String(types.rows[i].model));
    return names;
}

} // namespace MatrixBrowse
