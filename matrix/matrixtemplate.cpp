// The one evaluator of matrix command templates. A command is built from its
// pieces into one text; check values are written last, in place, over the
// characters their span produced, so a check may cover pieces that follow it
// and no text is ever substituted into a text a second time.
#include "matrix/matrixtemplate.h"

#include "link/hexpairreader.h"
#include "link/textencoding.h"

#include <QVarLengthArray>

#include <cstring>

namespace MatrixTemplate {

namespace {

bool isCheck(Kind kind)
{
    return kind == Kind::Sum8 || kind == Kind::Xor8 || kind == Kind::Sum7 || kind == Kind::Neg8;
}

bool valueOf(const Value &v, const Context &c, qint64 *result)
{
    qint64 x = 0;
    switch (v.source) {
    case Source::None:
        return false;
    case Source::Input:
        x = c.input;
        break;
    case Source::Output:
        x = c.output;
        break;
    case Source::AddressNumber:
        x = c.addressNumber;
        break;
    case Source::Preset:
        x = c.preset;
        break;
    case Source::First:
    case Source::Last:
        if (c.outputs.isEmpty())
            return false; // no selection: there is no first or last output
        x = v.source == Source::First ? c.outputs.first() : c.outputs.last();
        break;
    }
    x += v.before;
    if (v.op != Op::None) {
        if (v.operand == 0)
            return false;
        x = v.op == Op::Quotient ? x / v.operand : x % v.operand;
    }
    *result = x + v.after;
    return true;
}

// The command as it is built: UTF-16 code units, on the stack for every
// command of the tables, so that a command costs one allocation, for its
// finished text. Every piece asks for its room before it writes, and the
// buffer grows when a piece needs more than is left (a long address).
class Writer
{
public:
    Writer()
        : units(128)
    { }

    int size() const { return count; }
    ushort *at(int index) { return units.data() + index; }

    // Room for n more units, counted as written; the caller fills all n.
    ushort *take(int n)
    {
        if (units.size() - count < n)
            units.resize(qMax(2 * units.size(), count + n));
        ushort *slot = units.data() + count;
        count += n;
        return slot;
    }
    void put(const char *text, int n)
    {
        ushort *slot = take(n);
        for (int i = 0; i < n; ++i)
            slot[i] = uchar(text[i]);
    }
    void put(const QString &text)
    {
        const int n = text.size();
        memcpy(take(n), text.utf16(), size_t(n) * sizeof(ushort));
    }

private:
    QVarLengthArray<ushort, 128> units;
    int count = 0;
};

// Digits of v, most significant first, at the end of buffer: returns where
// they begin; buffer + Digits is their end.
constexpr int Digits = 24;
template<unsigned base>
int digitsOf(quint64 v, bool upper, char *buffer)
{
    const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    int p = Digits;
    do {
        buffer[--p] = digits[v % base];
        v /= base;
    } while (v != 0);
    return p;
}

// What a field does with a value that does not fit it.
enum class Overflow : quint8 {
    Refuse, // no command
    Positive, // a wider positive value in full; a negative one refuses
    Any, // in full, negative values too
};

Overflow overflowOf(Fit fit, bool standsAlone)
{
    switch (fit) {
    case Fit::Exact:
        return Overflow::Refuse;
    case Fit::Text:
        return standsAlone ? Overflow::Positive : Overflow::Refuse;
    case Fit::Widen:
        return Overflow::Any;
    }
    return Overflow::Refuse;
}

bool putNumber(Writer *out, qint64 v, bool decimal, bool upper, int width, Overflow overflow)
{
    char digits[Digits];
    bool minus = false;
    int from;
    if (v < 0) {
        if (overflow != Overflow::Any)
            return false;
        if (decimal) {
            minus = true;
            from = digitsOf<10>(quint64(-(v + 1)) + 1, upper, digits);
        } else {
            from = digitsOf<16>(quint64(v), upper, digits); // 64-bit two's complement
        }
    } else {
        from = decimal ? digitsOf<10>(quint64(v), upper, digits)
                       : digitsOf<16>(quint64(v), upper, digits);
        if (overflow == Overflow::Refuse && width > 0 && Digits - from > width)
            return false; // wider than its field: the command would be corrupt
    }
    const int n = Digits - from;
    const int fill = qMax(width - (minus ? 1 : 0) - n, 0); // the sign takes one place
    ushort *slot = out->take((minus ? 1 : 0) + fill + n);
    if (minus)
        *slot++ = '-';
    for (int i = 0; i < fill; ++i)
        *slot++ = '0';
    for (int i = from; i < Digits; ++i)
        *slot++ = uchar(digits[i]);
    return true;
}

// One byte of a 16-bit number: the first (high) or the third and fourth (low)
// digits of its four-digit hexadecimal form. Never widened but in Fit::Widen:
// the two digits are a byte of a frame.
bool putByteOf(Writer *out, qint64 v, bool high, Fit fit)
{
    if (fit != Fit::Widen && (v < 0 || v > 0xFFFF))
        return false;
    char digits[Digits] = {};
    int from = digitsOf<16>(quint64(v), true, digits);
    while (Digits - from < 4)
        digits[--from] = '0';
    ushort *slot = out->take(2);
    slot[0] = uchar(digits[from + (high ? 0 : 2)]);
    slot[1] = uchar(digits[from + (high ? 1 : 3)]);
    return true;
}

bool putJoin(Writer *out, const Context &c, const Piece &piece)
{
    const Overflow overflow = c.fit == Fit::Widen ? Overflow::Any : Overflow::Positive;
    const int n = c.outputs.size();
    for (int i = 0; i < n; ++i) {
        const int x = c.outputs.at(i);
        if (x == 0)
            continue;
        if (!putNumber(out, x, true, true, 0, overflow))
            return false;
        if (i != n - 1) // after every entry but the list's last, even a 0
            out->put(piece.text, piece.width);
    }
    return true;
}

bool isNumberPiece(Kind kind)
{
    return kind != Kind::End && kind != Kind::Literal;
}

// Whether a number field has nothing beside it that a device could read as
// part of it: no number or address text before it (a literal before it is a
// keyword, read as such), and after it the end of the command or a literal
// whose first character cannot continue the number.
bool standsAlone(const Template &command, int k, int count)
{
    if (k > 0 && isNumberPiece(command.pieces[k - 1].kind))
        return false;
    if (k + 1 >= count)
        return true;
    const Piece &next = command.pieces[k + 1];
    if (next.kind != Kind::Literal)
        return false;
    const QChar c = QLatin1Char(next.text[0]);
    if (command.pieces[k].kind == Kind::Decimal)
        return !(c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    return TextEncoding::hexDigitValue(c) < 0;
}

// Folds the bytes of hexadecimal text into the check values, read as the
// bytes that are written are. Fed span by span, so a span is read where it
// stands, across its pieces.
struct CheckReader
{
    ByteFold fold;
    HexPairReader pairs;

    void feed(const ushort *units, int n)
    {
        pairs.feed(units, n, [this](int byte) {
            fold.sum = (fold.sum + byte) & 0xFF;
            fold.exclusive ^= byte;
        });
    }
};

int checkOf(Kind kind, const ByteFold &fold)
{
    switch (kind) {
    case Kind::Sum8:
        return fold.sum;
    case Kind::Xor8:
        return fold.exclusive;
    case Kind::Sum7:
        return fold.sum & 0x7F;
    case Kind::Neg8:
        return (0x100 - fold.sum) & 0xFF;
    default:
        return 0;
    }
}

ushort upperDigit(int v)
{
    return uchar("0123456789ABCDEF"[v & 0xF]);
}

} // namespace

bool readsOutput(const Template &command)
{
    for (const Piece &piece : command.pieces) {
        const Source source = piece.value.source;
        if (piece.kind == Kind::Join || source == Source::Output || source == Source::First
            || source == Source::Last)
            return true;
    }
    return false;
}

int numberOf(const QString &address)
{
    bool ok = false;
    const int value = address.toInt(&ok, 10);
    return ok ? value : 0;
}

bool evaluate(const Template &command, const Context &context, QString *text)
{
    text->clear();
    if (command.isEmpty())
        return false;

    int count = 0;
    while (count < MaxPieces && command.pieces[count].kind != Kind::End)
        ++count;
    Writer out;
    int start[MaxPieces + 1];
    bool hasCheck = false;
    for (int k = 0; k < count; ++k) {
        const Piece &piece = command.pieces[k];
        start[k] = out.size();
        qint64 v = 0;
        bool ok = true;
        switch (piece.kind) {
        case Kind::End:
            break;
        case Kind::Literal:
            out.put(piece.text, piece.width);
            break;
        case Kind::Address:
            out.put(context.address); // as typed, once: never read as a template
            break;
        case Kind::Decimal:
        case Kind::Hex:
        case Kind::HexLower:
            ok = valueOf(piece.value, context, &v)
                && putNumber(
                     &out, v, piece.kind == Kind::Decimal, piece.kind != Kind::HexLower,
                     piece.width,
                     overflowOf(context.fit,
                                context.fit == Fit::Text && standsAlone(command, k, count)));
            break;
        case Kind::HighByte:
        case Kind::LowByte:
            ok = valueOf(piece.value, context, &v)
                && putByteOf(&out, v, piece.kind == Kind::HighByte, context.fit);
            break;
        case Kind::Join:
            ok = putJoin(&out, context, piece);
            break;
        case Kind::Sum8:
        case Kind::Xor8:
        case Kind::Sum7:
        case Kind::Neg8:
            out.put("00", 2); // written below, once its span is known
            hasCheck = true;
            break;
        }
        if (!ok)
            return false;
    }
    start[count] = out.size();

    if (hasCheck) {
        for (int k = 0; k < count; ++k) {
            const Piece &piece = command.pieces[k];
            if (!isCheck(piece.kind))
                continue;
            const int to = piece.to == UpToCheck ? k : qMin(int(piece.to), count);
            CheckReader span;
            for (int j = piece.from; j < to; ++j) {
                if (!isCheck(command.pieces[j].kind))
                    span.feed(out.at(start[j]), start[j + 1] - start[j]);
            }
            const int value = checkOf(piece.kind, span.fold);
            *out.at(start[k]) = upperDigit(value >> 4);
            *out.at(start[k] + 1) = upperDigit(value);
        }
    }
    *text = QString(reinterpret_cast<const QChar *>(out.at(0)), out.size());
    return true;
}

ByteFold foldHexText(const QString &hexText)
{
    CheckReader reader;
    reader.feed(hexText.utf16(), hexText.size());
    return reader.fold;
}

QString checkValue(Kind check, const QString &hexText)
{
    if (!isCheck(check))
        return QStringLiteral("00");
    const int value = checkOf(check, foldHexText(hexText));
    return QString(QChar(upperDigit(value >> 4))) + QChar(upperDigit(value));
}

QList<QByteArray> encode(Encoding encoding, const QStringList &texts)
{
    switch (encoding) {
    case Encoding::HexText:
        return TextEncoding::hexListToBytes(texts);
    case Encoding::AsciiText:
        return TextEncoding::textListToBytes(texts);
    case Encoding::MixedText:
        return TextEncoding::mixedListToBytes(texts);
    }
    return QList<QByteArray>();
}

} // namespace MatrixTemplate
