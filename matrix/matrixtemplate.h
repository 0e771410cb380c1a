#ifndef MATRIXTEMPLATE_H
#define MATRIXTEMPLATE_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Matrix switcher commands as data: a command is a template, a short row of
// pieces read left to right (literal text, the device address as typed,
// formatted numbers, check values over a span of pieces), and one evaluator
// turns a template and the values of one step into the command's text.
// The switch, preset and browsing tables of the matrix dialects all use it.
//
// Writing a template (the tables alias the values to their own letters):
//
//     using namespace MatrixTemplate;
//     constexpr Value I = input, O = output, a = addressNumber;
//     const Template pgMul = { lit("BA"), hex(a, 2), lit("0104A5"),
//                              hex(O - 1, 2), hex(I - 1, 2), sum8() };
//
//     Context step;
//     step.addressNumber = numberOf(QStringLiteral("01"));
//     step.input = 3;
//     step.output = 5;
//     QString text;
//     if (evaluate(pgMul, step, &text)) ... // text == "BA010104A504026B"
//
// Pieces:
//   lit("F6")         the characters, exactly as sent ("\r\n" included)
//   addressText()     the device address text as the operator typed it,
//                     inserted once, never read as a template itself
//   dec(v), dec(v, w) v in decimal; w = the digits of the field, '0'-filled
//                     (Fit says what a wider value does)
//   hex(v, w)         v in upper-case hexadecimal, w digits
//   hexLower(v, w)    the same in lower case
//   hi(v), lo(v)      the first and the last two digits of hex(v, 4): the
//                     high and the low byte of a 16-bit number
//   join(",")         the non-zero entries of Context::outputs in decimal, each
//                     followed by the separator unless it is the list's last
//                     entry ({4, 0} gives "4,")
//   sum8, xor8, sum7, neg8   a check value, two upper-case hexadecimal digits,
//                     over the bytes that the pieces of its span spell: the
//                     8-bit sum, the exclusive or, the sum AND 0x7F, and the
//                     byte that brings the 8-bit sum of span and check to 0.
//                     sum8() spans every piece before the check, sum8(f) the
//                     pieces from index f up to the check, sum8(f, t) the
//                     pieces f to t - 1; check pieces inside a span add nothing
//                     (a span may reach past its check, as trailers that the
//                     device sums do).
//
// Values: input, output, addressNumber, preset, first and last (the first
// and the last entry of Context::outputs), with + and - of a constant and
// one / or % by a constant ((input - 1) / 2, input % 255 + 1).
//
// The evaluator writes into a buffer that checks its room before every
// piece and grows when a piece needs more, so no template, address or value
// can write past it.
namespace MatrixTemplate {

enum class Source : quint8 { None, Input, Output, AddressNumber, Preset, First, Last };
enum class Op : quint8 { None, Quotient, Remainder };

// A number of the step: ((source + before) op operand) + after.
struct Value
{
    Source source = Source::None;
    Op op = Op::None;
    qint16 operand = 0;
    qint16 before = 0;
    qint16 after = 0;

    constexpr Value operator+(int n) const
    {
        return op == Op::None ? Value { source, op, operand, qint16(before + n), after }
                              : Value { source, op, operand, before, qint16(after + n) };
    }
    constexpr Value operator-(int n) const { return *this + (-n); }
    constexpr Value operator/(int n) const
    {
        return { source, Op::Quotient, qint16(n), before, after };
    }
    constexpr Value operator%(int n) const
    {
        return { source, Op::Remainder, qint16(n), before, after };
    }
};

constexpr Value input { Source::Input };
constexpr Value output { Source::Output };
constexpr Value addressNumber { Source::AddressNumber };
constexpr Value preset { Source::Preset };
constexpr Value first { Source::First };
constexpr Value last { Source::Last };

enum class Kind : quint8 {
    End, // closes a template shorter than MaxPieces
    Literal,
    Address,
    Decimal,
    Hex,
    HexLower,
    HighByte,
    LowByte,
    Join,
    Sum8,
    Xor8,
    Sum7,
    Neg8,
};

// Up to the check piece itself.
constexpr quint8 UpToCheck = 0xFF;

struct Piece
{
    Kind kind = Kind::End;
    // Digits of a number field (0: as many as the value needs); the length of
    // a literal or of a join's separator (the tables' are a few characters).
    quint8 width = 0;
    quint8 from = 0; // span of a check: pieces from .. to - 1
    quint8 to = UpToCheck;
    Value value;
    const char *text = nullptr; // literal, or the separator of a join
};

constexpr quint8 lengthOf(const char *text)
{
    int n = 0;
    while (text[n] != '\0')
        ++n;
    return quint8(n);
}

constexpr Piece lit(const char *text)
{
    return { Kind::Literal, lengthOf(text), 0, UpToCheck, Value(), text };
}
constexpr Piece addressText()
{
    return { Kind::Address, 0, 0, UpToCheck, Value(), nullptr };
}
constexpr Piece dec(Value v, int width = 0)
{
    return { Kind::Decimal, quint8(width), 0, UpToCheck, v, nullptr };
}
constexpr Piece hex(Value v, int width)
{
    return { Kind::Hex, quint8(width), 0, UpToCheck, v, nullptr };
}
constexpr Piece hexLower(Value v, int width)
{
    return { Kind::HexLower, quint8(width), 0, UpToCheck, v, nullptr };
}
constexpr Piece hi(Value v)
{
    return { Kind::HighByte, 2, 0, UpToCheck, v, nullptr };
}
constexpr Piece lo(Value v)
{
    return { Kind::LowByte, 2, 0, UpToCheck, v, nullptr };
}
constexpr Piece join(const char *separator)
{
    return { Kind::Join, lengthOf(separator), 0, UpToCheck, Value(), separator };
}
constexpr Piece check(Kind kind, int from, int to)
{
    return { kind, 2, quint8(from), quint8(to), Value(), nullptr };
}
constexpr Piece sum8(int from = 0, int to = UpToCheck)
{
    return check(Kind::Sum8, from, to);
}
constexpr Piece xor8(int from = 0, int to = UpToCheck)
{
    return check(Kind::Xor8, from, to);
}
constexpr Piece sum7(int from = 0, int to = UpToCheck)
{
    return check(Kind::Sum7, from, to);
}
constexpr Piece neg8(int from = 0, int to = UpToCheck)
{
    return check(Kind::Neg8, from, to);
}

constexpr int MaxPieces = 10;

// A command template; the pieces after the last one given are End. A template
// without pieces builds no command.
struct Template
{
    Piece pieces[MaxPieces];

    constexpr bool isEmpty() const { return pieces[0].kind == Kind::End; }
};

// What a number does that does not fit its field.
enum class Fit : quint8 {
    // The width is the field: a value with more digits than the width, a
    // negative value or a value that does not exist (first of an empty
    // list) builds no command. Frames of bytes use this: a wider value
    // would shift every byte after it.
    Exact,
    // Text commands: as Exact, except that a number field with no number
    // beside it is written in full when the value is wider. A device reading
    // text takes a number up to the first character that cannot belong to
    // it, so "01V100V12" is read as it is meant; beside another number field
    // or the address ("PV01SW10005NT") the digits would run into each other,
    // and such a field still builds nothing.
    Text,
    // The width is a minimum: more digits are written in full; a negative
    // decimal keeps its sign in front of the fill ("-05" for dec(-5, 3)), a
    // negative hexadecimal is written as the sixteen digits of its 64-bit
    // two's complement.
    Widen,
};

// The values of one command.
struct Context
{
    QString address; // the device address text, as typed
    int addressNumber = 0; // that text as a decimal number (numberOf)
    int input = 0;
    int output = 0;
    int preset = 0;
    QList<int> outputs; // for join, first and last
    Fit fit = Fit::Exact;
};

// Whether a template's text depends on the output of the step (output,
// first, last or the joined outputs).
bool readsOutput(const Template &command);

// The address text read as a decimal integer; 0 when it is not one.
int numberOf(const QString &address);

// Builds the template's text for the context into *text. Returns false, and
// leaves *text empty, when the template is empty or a value does not fit
// (see Fit); the caller then sends nothing for this command.
bool evaluate(const Template &command, const Context &context, QString *text);

// The bytes that hexadecimal text spells, read as
// TextEncoding::hexStringToBytes reads them, folded into their 8-bit sum
// and their exclusive or: what every check value is made of.
struct ByteFold
{
    int sum = 0;
    int exclusive = 0;
};
ByteFold foldHexText(const QString &hexText);

// A check value over hexadecimal text: two upper-case hexadecimal digits
// ("00" for a non-check kind).
QString checkValue(Kind check, const QString &hexText);

// How a model's texts become bytes; the codes of the browsing rows.
enum class Encoding : quint8 { HexText = 0, AsciiText = 1, MixedText = 2 };

// The encoding of a browsing step's code: 0 and 1 as above, any other code
// mixed, as the receiver of a step has always read it.
constexpr Encoding encodingOf(int code)
{
    return code == 0 ? Encoding::HexText : code == 1 ? Encoding::AsciiText : Encoding::MixedText;
}

// How the numbers of a model's commands meet their fields: text commands
// widen where nothing else could be read into the digits, frames never do.
constexpr Fit fitFor(Encoding encoding)
{
    return encoding == Encoding::AsciiText ? Fit::Text : Fit::Exact;
}

// The texts as bytes, one byte array per text, index for index.
QList<QByteArray> encode(Encoding encoding, const QStringList &texts);

} // namespace MatrixTemplate

#endif // MATRIXTEMPLATE_H
