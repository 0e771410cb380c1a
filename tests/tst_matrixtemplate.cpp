// The matrix command template evaluator on its own: every kind of piece,
// both fits of a number to its field, check values and their spans, and the
// address text inserted once as typed.
#include "link/communication.h"
#include "matrix/matrixtemplate.h"

#include <QtTest>

using namespace MatrixTemplate;

// Registering these types lets QTest::addColumn and QFETCH carry templates, fits, kinds and
// encodings through the data table.
Q_DECLARE_METATYPE(MatrixTemplate::Template)
Q_DECLARE_METATYPE(MatrixTemplate::Fit)
Q_DECLARE_METATYPE(MatrixTemplate::Kind)
Q_DECLARE_METATYPE(MatrixTemplate::Encoding)

namespace {

// These aliases keep the rows short and read like the templates; arithmetic on them, such as I -
// 1, O + 0x2F or I / 100, builds a derived value.
const Value I = input;
const Value O = output;
const Value a = addressNumber;
const Value N = preset;

// Marks a row whose command must not be built.
const QString none = QStringLiteral("<none>");

} // namespace

// Each _data slot fills a table and its paired slot runs once per row, so a failure names the row
// that broke.
class TestMatrixTemplate : public QObject
{
    Q_OBJECT

private slots:
    void evaluate_data();
    void evaluate();
    void numberOf_data();
    void numberOf();
    void checkValueMatchesChecksumHex_data();
    void checkValueMatchesChecksumHex();
    void encode_data();
    void encode();
};

void TestMatrixTemplate::evaluate_data()
{
    QTest::addColumn<Template>("command");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");
    // The preset is what hex(N, ...) pieces read.
    QTest::addColumn<int>("number"); // preset
    // The outputs list feeds join, first and last pieces, and nothing else in these rows.
    QTest::addColumn<QList<int>>("outputs");
    QTest::addColumn<Fit>("fit");
    QTest::addColumn<QString>("text");

    const Fit exact = Fit::Exact;
    const Fit widen = Fit::Widen;
    const QList<int> noOutputs;
    // The lambda streams its arguments in the same order as the addColumn calls above, so a column
    // change must be made in both places.
    auto row = [&](const char *name, Template t, const QString &address, int in, int out,
                   int number, const QList<int> &outputs, Fit fit, const QString &text) {
        QTest::newRow(name) << t << address << in << out << number << outputs << fit << text;
    };

    row("literal, address, literal", { lit("PV"), addressText(), lit("SW") }, "01", 0, 0, 0,
        noOutputs, exact, "PV01SW");
    // The address is text: nothing in it is read as a placeholder.
    row("address with % kept as typed", { lit("PV"), addressText(), dec(I, 2), lit("NT") }, "%1%2",
        3, 0, 0, noOutputs, exact, "PV%1%203NT");
    // "%L1" passes through unchanged, and the digits that follow it come only from the dec pieces.
    row("address with %L1 and digits", { addressText(), dec(O, 2), lit("<"), dec(I, 2) }, "%L1", 3,
        5, 0, noOutputs, exact, "%L105<03");
    // An empty address adds no characters, so the command starts with the output digits.
    row("empty address", { addressText(), dec(O, 2), lit("<"), dec(I, 2), lit("!") }, "", 3, 5, 0,
        noOutputs, exact, "05<03!");
    // A character outside Latin-1 survives, so the address is carried as a QString, not narrowed.
    row("non-Latin-1 address kept", { lit("!"), addressText(), lit(":G") }, QString::fromUtf8("中"),
        0, 0, 0, noOutputs, exact, QString::fromUtf8("!中:G"));

    row("dec without fill", { dec(I) }, "", 12, 0, 0, noOutputs, exact, "12");
    row("dec two digits filled", { dec(I, 2) }, "", 3, 0, 0, noOutputs, exact, "03");
    row("dec three digits filled", { dec(O, 3) }, "", 0, 7, 0, noOutputs, exact, "007");
    row("dec filling its field exactly", { dec(I, 2) }, "", 99, 0, 0, noOutputs, exact, "99");
    // 100 needs three digits, and Exact refuses rather than cutting it to fit two.
    row("dec wider than its field", { dec(I, 2) }, "", 100, 0, 0, noOutputs, exact, none);
    // One number that does not fit refuses the whole command, even though every other piece would
    // build.
    row("dec one digit given 10", { lit("AA0003"), dec(I, 1), dec(O, 1), lit("FF") }, "", 10, 5, 0,
        noOutputs, exact, none);
    row("dec wider, widened", { dec(I, 2) }, "", 100, 0, 0, noOutputs, widen, "100");
    // Input 0 minus 1 is -1, and Exact refuses any negative value.
    row("dec of input - 1 at input 0", { dec(I - 1) }, "", 0, 0, 0, noOutputs, exact, none);
    // The sign counts toward the width: -5 in three places fills to "-05", not "-005".
    row("dec negative widened keeps sign before fill", { dec(I, 3) }, "", -5, 0, 0, noOutputs,
        widen, "-05");
    row("dec negative widened without width", { dec(I - 1) }, "", 0, 0, 0, noOutputs, widen, "-1");

    // Text: wider in full only where nothing could be read into the digits.
    const Fit text = Fit::Text;
    // Under Text a number may outgrow its field only where the next character cannot be read as
    // one of its digits; here a letter follows, so "100V" is written.
    row("text: a letter follows", { dec(I, 2), lit("V") }, "", 100, 0, 0, noOutputs, text, "100V");
    row("text: the end follows", { lit("V"), dec(O, 2) }, "", 0, 100, 0, noOutputs, text, "V100");
    row("text: fits, filled", { lit("V"), dec(O, 2) }, "", 0, 5, 0, noOutputs, text, "V05");
    // A digit after the number would run into it, so a wide value is refused.
    row("text: a digit follows", { dec(I, 2), lit("00NT") }, "", 100, 0, 0, noOutputs, text, none);
    row("text: another number follows", { lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }, "", 100, 5,
        0, noOutputs, text, none);
    // The rule looks backward too: digits from the number before would merge with the widened one.
    row("text: another number before", { lit("SW"), dec(I, 2), dec(O, 2), lit("NT") }, "", 5, 100,
        0, noOutputs, text, none);
    // The address before the number is not inspected, so it is treated as possibly ending in
    // digits and the wide value is refused.
    row("text: the address before", { addressText(), dec(O, 2), lit("<") }, "01", 0, 100, 0,
        noOutputs, text, none);
    // Preset 16 in one hex digit widens to "10"; a dot cannot be read as a hex digit.
    row("text: hex with a dot after", { lit("Save"), hex(N, 1), lit(".") }, "", 0, 0, 16, noOutputs,
        text, "Save10.");
    // "F" is a hex digit and would extend "10" into "10F", so the value is refused.
    row("text: hex with a hex letter after", { lit("S"), hex(N, 1), lit("F") }, "", 0, 0, 16,
        noOutputs, text, none);
    // Address "256" reads as 256, which is "100" in hex; "S" is beyond F, and the literal "PV"
    // before has no hex digits.
    row("text: hex with a letter beyond F after", { lit("PV"), hex(a, 2), lit("SW") }, "256", 0, 0,
        0, noOutputs, text, "PV100SW");
    row("text: negative still refuses", { lit("V"), dec(I - 1, 2), lit("V") }, "", 0, 0, 0,
        noOutputs, text, none);
    // Text never widens high and low bytes; a value above 0xFFFF is still refused.
    row("text: bytes stay bytes", { lit("F2"), hi(I), lo(I) }, "", 0x10000, 0, 0, noOutputs, text,
        none);
    // A 300-character address plus "V03V05" gives 306 characters, all kept.
    row("text: a long address grows the buffer",
        { addressText(), lit("V"), dec(I, 2), lit("V"), dec(O, 2) }, QString(300, QLatin1Char('7')),
        3, 5, 0, noOutputs, text, QString(300, QLatin1Char('7')) + QStringLiteral("V03V05"));

    row("HEX two digits", { hex(I, 2) }, "", 171, 0, 0, noOutputs, exact, "AB");
    row("hex lower two digits", { hexLower(I, 2) }, "", 171, 0, 0, noOutputs, exact, "ab");
    // 11 is 0xB, written in lower case after the literal zeros.
    row("hex lower one digit", { lit("00"), hexLower(I, 1) }, "", 11, 0, 0, noOutputs, exact,
        "00b");
    row("HEX filled", { hex(O, 2) }, "", 0, 5, 0, noOutputs, exact, "05");
    row("HEX 256 in two digits", { hex(I, 2) }, "", 256, 0, 0, noOutputs, exact, none);
    row("HEX 256 widened", { hex(I, 2) }, "", 256, 0, 0, noOutputs, widen, "100");
    row("HEX of output - 1 at output 0", { hex(O - 1, 2) }, "", 0, 0, 0, noOutputs, exact, none);
    // -1 widened in hex comes out as all 64 bits set, sixteen F digits.
    row("HEX negative widened, 64-bit two's complement", { hex(O - 1, 2) }, "", 0, 0, 0, noOutputs,
        widen, "FFFFFFFFFFFFFFFF");
    row("address number 256 in two digits", { lit("F6"), hex(a, 2) }, "256", 0, 0, 0, noOutputs,
        exact, none);
    row("address number 255", { lit("F6"), hex(a, 2) }, "255", 0, 0, 0, noOutputs, exact, "F6FF");
    // "0x1" is not read as a number, so the address number is 0.
    row("address not a number is 0", { lit("FF"), hex(a, 2) }, "0x1", 0, 0, 0, noOutputs, exact,
        "FF00");
    // 5 + 0x2F = 0x34 and 3 + 0x2F = 0x32, so output comes first as the template orders it.
    row("offset added", { hex(O + 0x2F, 2), hex(I + 0x2F, 2) }, "", 3, 5, 0, noOutputs, exact,
        "3432");

    // 300 is 0x012C, so hi writes "01" and lo writes "2C", two hex digits each.
    row("hi lo of 300", { hi(I), lo(I) }, "", 300, 0, 0, noOutputs, exact, "012C");
    row("lo hi of 3", { lo(I), hi(I) }, "", 3, 0, 0, noOutputs, exact, "0300");
    row("hi lo of 0xFFFF", { hi(I), lo(I) }, "", 0xFFFF, 0, 0, noOutputs, exact, "FFFF");
    row("hi lo above 0xFFFF", { hi(I), lo(I) }, "", 0x10000, 0, 0, noOutputs, exact, none);
    // Widened, 0x12345 prints as "12345" and the two byte pieces keep only its first four digits.
    row("hi lo above 0xFFFF widened: first four digits", { hi(I), lo(I) }, "", 0x12345, 0, 0,
        noOutputs, widen, "1234");
    row("lo of input - 1 at input 0", { lo(I - 1) }, "", 0, 0, 0, noOutputs, exact, none);

    // 150 / 100 is 1, written "01"; 150 % 255 is 150, written 0x96.
    row("quotient and remainder 150", { dec(I / 100, 2), hex(I % 255, 2) }, "", 150, 0, 0,
        noOutputs, exact, "0196");
    row("quotient and remainder 255", { dec(I / 100, 2), hex(I % 255, 2) }, "", 255, 0, 0,
        noOutputs, exact, "0200");
    // The offset applies before the division: (7 - 1) / 2 = 3.
    row("offset before a quotient", { dec((I - 1) / 2) }, "", 7, 0, 0, noOutputs, exact, "3");
    // Division truncates before the offset: 7 / 2 = 3, plus 1 gives 4.
    row("offset after a quotient", { dec(I / 2 + 1) }, "", 7, 0, 0, noOutputs, exact, "4");

    const Template joined = { dec(I), lit("V"), join(","), lit(".") };
    row("join {2, 7}", joined, "", 3, 0, 0, { 2, 7 }, exact, "3V2,7.");
    // A zero entry writes nothing, and each nonzero entry except the list's last one is followed
    // by the separator, so 0 vanishes without a doubled comma.
    row("join {4, 0, 6}", joined, "", 3, 0, 0, { 4, 0, 6 }, exact, "3V4,6.");
    // Here 4 is not the last entry, so its comma stays even though the 0 after it writes nothing.
    row("join {4, 0}: separator after 4", joined, "", 3, 0, 0, { 4, 0 }, exact, "3V4,.");
    row("join {0}", joined, "", 3, 0, 0, { 0 }, exact, "3V.");
    row("join of nothing", joined, "", 3, 0, 0, noOutputs, exact, "3V.");
    row("join with &", { dec(I), lit("X"), join("&"), lit(".") }, "", 3, 0, 0, { 2, 7 }, exact,
        "3X2&7.");
    // One negative entry refuses the whole command.
    row("join with a negative entry", joined, "", 3, 0, 0, { 2, -7 }, exact, none);

    const Template firstLast
        = { lit("PV"), hex(a, 2), lit("SW"), dec(I, 2), dec(first, 2), dec(last, 2) };
    // Address "10" is 0x0A; first and last are the list's end entries, and the 0 in the middle
    // plays no part.
    row("first and last of {4, 0, 6}", firstLast, "10", 3, 0, 0, { 4, 0, 6 }, exact,
        "PV0ASW030406");
    row("first and last of {5}", firstLast, "01", 3, 0, 0, { 5 }, exact, "PV01SW030505");
    // Unlike join, first keeps a leading 0.
    row("first is 0", firstLast, "01", 3, 0, 0, { 0, 5 }, exact, "PV01SW030005");
    // With no outputs there is no first or last, so the command is refused.
    row("first and last of nothing", firstLast, "01", 3, 0, 0, noOutputs, exact, none);

    // A5 + 00 + 01 + 01 + 05 + 03 + 02 = 0xB1.
    row("sum8 of everything before",
        { lit("A500"), hex(a, 2), lit("01"), hex(O, 2), hex(I, 2), lit("02"), sum8() }, "01", 3, 5,
        0, noOutputs, exact, "A5000101050302B1");
    // A5 + 00 + 01 + 06 + 54 = 0x100, which keeps to 8 bits as 00.
    row("sum8 kept to 8 bits", { lit("A5000106"), hex(N, 2), lit("0000"), sum8() }, "", 0, 0, 84,
        noOutputs, exact,
        "A5000106540000"
        "00");
    // Starting at piece 1 skips EB: 90 + 02 + 02 + 04 + 02 = 0x9A.
    row("sum8 from the second piece",
        { lit("EB"), lit("900202"), hex(O - 1, 2), hex(I - 1, 2), sum8(1) }, "", 3, 5, 0, noOutputs,
        exact, "EB90020204029A");
    // Only the span from the second piece counts: 03 + 22 + 05 + 00 + 00 = 0x2A, and F3 00 is left
    // out.
    row("sum8 of a middle span",
        { lit("F300"), hex(I, 2), lit("22"), hex(O, 2), lit("0000"), sum8(1, 4) }, "", 3, 5, 0,
        noOutputs, exact, "F30003220500002A");
    // The trailer after the check is part of its span.
    row("sum8 over a trailer that follows it",
        { lit("7B7B0102"), hex(I - 1, 2), hex(O, 2), sum8(0, 5), lit("7D7D") }, "", 3, 5, 0,
        noOutputs, exact, "7B7B01020205FA7D7D");
    // XOR from piece 1: 00 ^ 03 ^ 22 ^ 05 ^ 00 ^ 01 = 0x25.
    row("xor8 after the head",
        { lit("F2"), hi(I), lo(I), lit("22"), hex(O, 2), lit("00"), hex(a, 2), xor8(1) }, "01", 3,
        5, 0, noOutputs, exact, "F200032205000125");
    // FC + 01 + 00 + 02 + 04 + 01 = 0x104, masked to 7 bits as 04.
    row("sum7", { lit("FC0100"), hex(I - 1, 2), hex(O - 1, 2), lit("01"), sum7() }, "", 3, 5, 0,
        noOutputs, exact, "FC010002040104");
    // Input 200 - 128 is 0x48; 88 + 80 + 48 + 05 + 01 = 0x156, masked to 7 bits as 0x56.
    row("sum7 above 0x7F",
        { lit("F6"), lit("8880"), hex(I - 128, 2), hex(O, 2), lit("01"), sum7(1) }, "", 200, 5, 0,
        noOutputs, exact, "F6888048050156");
    // The bytes before it sum to 0x107, 07 in 8 bits, and 0x100 - 7 = 0xF9, so the whole frame
    // sums to 0 modulo 256.
    row("neg8: the frame sums to 0",
        { lit("A55B0203"), hex(I, 2), lit("00"), hex(O, 2), lit("0000000000"), neg8() }, "", 1, 1,
        0, noOutputs, exact, "A55B02030100010000000000F9");
    // 01 + 02 = 03: the first check is not part of the second's span.
    row("a check inside a span adds nothing", { lit("01"), sum8(), lit("02"), sum8() }, "", 0, 0, 0,
        noOutputs, exact, "01010203");
    // A check over a value that could not be built refuses the command too.
    row("check of an unbuilt value", { hex(I - 1, 2), sum8() }, "", 0, 0, 0, noOutputs, exact,
        none);

    // A template with no pieces builds nothing and is refused.
    row("empty template", Template(), "01", 3, 5, 0, noOutputs, exact, none);
}

void TestMatrixTemplate::evaluate()
{
    QFETCH(Template, command);
    QFETCH(QString, address);
    QFETCH(int, in);
    QFETCH(int, out);
    QFETCH(int, number);
    QFETCH(QList<int>, outputs);
    QFETCH(Fit, fit);
    QFETCH(QString, text);

    Context step;
    step.address = address;
    // The address number is derived here with numberOf, so hex(a, ...) rows also depend on its
    // parsing.
    step.addressNumber = MatrixTemplate::numberOf(address);
    step.input = in;
    step.output = out;
    step.preset = number;
    step.outputs = outputs;
    step.fit = fit;
    // The output is preset to "stale" so a refusal is shown to empty it and a success to replace
    // it.
    QString built = QStringLiteral("stale");
    const bool ok = MatrixTemplate::evaluate(command, step, &built);
    QCOMPARE(ok ? built : none, text);
    if (!ok)
        QVERIFY(built.isEmpty());
}

void TestMatrixTemplate::numberOf_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("number");
    QTest::newRow("01") << "01" << 1;
    QTest::newRow("012") << "012" << 12;
    QTest::newRow("255") << "255" << 255;
    // An empty address, letters or a percent sign all read as 0, the fallback the address-number
    // rows rely on.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letters") << "A1" << 0;
    QTest::newRow("percent") << "%1" << 0;
    // A leading minus sign is accepted.
    QTest::newRow("negative") << "-3" << -3;
}

void TestMatrixTemplate::numberOf()
{
    QFETCH(QString, address);
    QFETCH(int, number);
    QCOMPARE(MatrixTemplate::numberOf(address), number);
}

void TestMatrixTemplate::checkValueMatchesChecksumHex_data()
{
    QTest::addColumn<QString>("text");
    // The texts cover spaces, lower case, odd length, a non-hex letter and an empty string, which
    // takes the row name "empty".
    for (const char *text : { "A5000106", "", "F0 F0", "c6 11 22 20 02 bb", "C61", "G5", "FFFFFF",
                              "7B7B01020205"
                              "7D7D",
                              "C 6", "00" })
        QTest::newRow(*text ? text : "empty") << QString::fromLatin1(text);
}

// One reading of hexadecimal text for the evaluator and the link object.
void TestMatrixTemplate::checkValueMatchesChecksumHex()
{
    QFETCH(QString, text);
    // Xor8 pairs with a second argument of 1 and Sum7 with a mask of 0x7F, so both readers must
    // treat every odd text alike.
    QCOMPARE(checkValue(Kind::Sum8, text), Communication::checksumHex(text, 0, 0xFF));
    QCOMPARE(checkValue(Kind::Xor8, text), Communication::checksumHex(text, 1, 0xFF));
    QCOMPARE(checkValue(Kind::Sum7, text), Communication::checksumHex(text, 0, 0x7F));
    // Neg8 is compared as a number, the 8-bit complement of the sum: a sum of 0x07 gives 0xF9, and
    // 0 gives 0.
    const int sum = Communication::checksumHex(text, 0, 0xFF).toInt(nullptr, 16);
    QCOMPARE(checkValue(Kind::Neg8, text).toInt(nullptr, 16), (0x100 - sum) & 0xFF);
    // A Literal kind has no check, and its check value is "00".
    QCOMPARE(checkValue(Kind::Literal, text), QStringLiteral("00"));
}

void TestMatrixTemplate::encode_data()
{
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<QByteArray>>("bytes");
    // Each text becomes its own byte array, two hex digits per byte.
    QTest::newRow("HexText") << Encoding::HexText << QStringList { "F4032105000029", "BB" }
                             << QList<QByteArray> { QByteArray::fromHex("F4032105000029"),
                                                    QByteArray::fromHex("BB") };
    // Characters go out as their own bytes, so "F2" stays two characters rather than one byte.
    QTest::newRow("AsciiText") << Encoding::AsciiText << QStringList { "3*5%", "F2" }
                               << QList<QByteArray> { "3*5%", "F2" };
    // The leading and trailing pairs become the bytes 0x02 and 0x03, while the middle stays as
    // characters.
    QTest::newRow("MixedText") << Encoding::MixedText << QStringList { "0200F030503" }
                               << QList<QByteArray> { QByteArray("\x02"
                                                                 "00F0305"
                                                                 "\x03") };
    QTest::newRow("nothing") << Encoding::HexText << QStringList() << QList<QByteArray>();
}

void TestMatrixTemplate::encode()
{
    QFETCH(Encoding, encoding);
    QFETCH(QStringList, texts);
    QFETCH(QList<QByteArray>, bytes);
    QCOMPARE(MatrixTemplate::encode(encoding, texts), bytes);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestMatrixTemplate)
#include "tst_matrixtemplate.moc"
