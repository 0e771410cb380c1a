// The one evaluator of matrix command templates. A command is built from its
// pieces into one text; check values are written last, in place, over the
// characters their span produced, so a check may cover pieces that follow it
// and no text is ever substituted into a text a second time.
#include "matrix/matrixtemplate.h"

#include "link/communication.h"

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

// The command as it is built: UTF-16 code units in a buffer sized once per
// command, on the stack for every command of the tables, so that a command
// costs one allocation, for its finished text.
using Units = QVarLengthArray<ushort, 128>;

struct Writer
{
    ushort *at;
    int size = 0;

    void put(char c) { at[size++] = uchar(c); }
    void put(const char *text)
    {
        while (*text)
            at[size++] = uchar(*text++);
    }
};

// Digits of v, most significant first, into buffer; returns their count.
template<unsigned base>
int digitsOf(quint64 v, bool upper, char *buffer)
{
    const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[24];
    int n = 0;
    do {
        reversed[n++] = digits[v % base];
        v /= base;
    } while (v != 0);
    for (int i = 0; i < n; ++i)
        buffer[i] = reversed[n - 1 - i];
    return n;
}

bool putNumber(Writer *out, qint64 v, bool decimal, bool upper, int width, Fit fit)
{
    char digits[24];
    bool minus = false;
    int n;
    if (v < 0) {
        if (fit == Fit::Exact)
            return false;
        if (decimal) {
            minus = true;
            n = digitsOf<10>(quint64(-(v + 1)) + 1, upper, digits);
        } else {
            n = digitsOf<16>(quint64(v), upper, digits); // 64-bit two's complement
        }
    } else {
        n = decimal ? digitsOf<10>(quint64(v), upper, digits)
                    : digitsOf<16>(quint64(v), upper, digits);
        if (fit == Fit::Exact && width > 0 && n > width)
            return false; // wider than its field: the command would be corrupt
    }
    if (minus) {
        out->put('-');
        --width; // the sign takes one place of the field
    }
    for (int i = n; i < width; ++i)
        out->put('0');
    for (int i = 0; i < n; ++i)
        out->put(digits[i]);
    return true;
}

// One byte of a 16-bit number: the first (high) or the third and fourth (low)
// digits of its four-digit hexadecimal form.
bool putByteOf(Writer *out, qint64 v, bool high, Fit fit)
{
    if (fit == Fit::Exact && (v < 0 || v > 0xFFFF))
        return false;
    ushort units[24];
    Writer four { units };
    putNumber(&four, v, false, true, 4, Fit::Widen);
    out->at[out->size++] = units[high ? 0 : 2];
    out->at[out->size++] = units[high ? 1 : 3];
    return true;
}

bool putJoin(Writer *out, const Context &c, const char *separator)
{
    const int n = c.outputs.size();
    for (int i = 0; i < n; ++i) {
        const int x = c.outputs.at(i);
        if (x == 0)
            continue;
        if (!putNumber(out, x, true, true, 0, c.fit))
            return false;
        if (i != n - 1) // after every entry but the list's last, even a 0
            out->put(separator);
    }
    return true;
}

// The most units a piece can write.
int roomFor(const Piece &piece, const Context &c)
{
    switch (piece.kind) {
    case Kind::End:
        return 0;
    case Kind::Literal:
        return int(qstrlen(piece.text));
    case Kind::Address:
        return c.address.size();
    case Kind::Decimal:
    case Kind::Hex:
    case Kind::HexLower:
        return piece.width + 24;
    case Kind::Join:
        return c.outputs.size() * (24 + int(qstrlen(piece.text)));
    default: // the two digits of a byte or a check value
        return 2;
    }
}

// A hexadecimal digit as Communication::hexDigitValue reads it (-1 for any
// other character), here where the compiler can inline it: the check values
// read every digit of every frame of a batch.
inline int digitValue(ushort u)
{
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// Reads hexadecimal text as Communication::hexStringToBytes does (a space
// where a pair would begin is skipped, a last digit without a partner is
// dropped) and folds the bytes into the check values. Fed unit by unit, so a
// span is read where it stands, across its pieces.
struct CheckReader
{
    int sum = 0;
    int exclusive = 0;
    int high = 0;
    bool inPair = false;

    void feed(ushort u)
    {
        if (!inPair) {
            if (u == ' ')
                return;
            high = digitValue(u);
            inPair = true;
            return;
        }
        const int byte = (16 * high + digitValue(u)) & 0xFF;
        sum = (sum + byte) & 0xFF;
        exclusive ^= byte;
        inPair = false;
    }
    void feed(const ushort *units, int n)
    {
        for (int i = 0; i < n; ++i)
            feed(units[i]);
    }
    int value(Kind kind) const
    {
        switch (kind) {
        case Kind::Sum8:
            return sum;
        case Kind::Xor8:
            return exclusive;
        case Kind::Sum7:
            return sum & 0x7F;
        case Kind::Neg8:
            return (0x100 - sum) & 0xFF;
        default:
            return 0;
        }
    }
};

ushort upperDigit(int v)
{
    return uchar("0123456789ABCDEF"[v & 0xF]);
}

} // namespace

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
    int room = 0;
    for (; count < MaxPieces && command.pieces[count].kind != Kind::End; ++count)
        room += roomFor(command.pieces[count], context);
    Units units(room);
    Writer out { units.data() };

    int start[MaxPieces + 1];
    bool hasCheck = false;
    for (int k = 0; k < count; ++k) {
        const Piece &piece = command.pieces[k];
        start[k] = out.size;
        qint64 v = 0;
        bool ok = true;
        switch (piece.kind) {
        case Kind::End:
            break;
        case Kind::Literal:
            out.put(piece.text);
            break;
        case Kind::Address:
            // As typed, once: the text is copied, never read as a template.
            memcpy(out.at + out.size, context.address.utf16(),
                   size_t(context.address.size()) * sizeof(ushort));
            out.size += context.address.size();
            break;
        case Kind::Decimal:
        case Kind::Hex:
        case Kind::HexLower:
            ok = valueOf(piece.value, context, &v)
                && putNumber(&out, v, piece.kind == Kind::Decimal, piece.kind != Kind::HexLower,
                             piece.width, context.fit);
            break;
        case Kind::HighByte:
        case Kind::LowByte:
            ok = valueOf(piece.value, context, &v)
                && putByteOf(&out, v, piece.kind == Kind::HighByte, context.fit);
            break;
        case Kind::Join:
            ok = putJoin(&out, context, piece.text);
            break;
        case Kind::Sum8:
        case Kind::Xor8:
        case Kind::Sum7:
        case Kind::Neg8:
            out.put("00"); // written below, once its span is known
            hasCheck = true;
            break;
        }
        if (!ok)
            return false;
    }
    start[count] = out.size;

    if (hasCheck) {
        for (int k = 0; k < count; ++k) {
            const Piece &piece = command.pieces[k];
            if (!isCheck(piece.kind))
                continue;
            const int to = piece.to == UpToCheck ? k : qMin(int(piece.to), count);
            CheckReader span;
            for (int j = piece.from; j < to; ++j) {
                if (!isCheck(command.pieces[j].kind))
                    span.feed(out.at + start[j], start[j + 1] - start[j]);
            }
            const int value = span.value(piece.kind);
            out.at[start[k]] = upperDigit(value >> 4);
            out.at[start[k] + 1] = upperDigit(value);
        }
    }
    *text = QString(reinterpret_cast<const QChar *>(out.at), out.size);
    return true;
}

QString checkValue(Kind check, const QString &hexText)
{
    if (!isCheck(check))
        return QStringLiteral("00");
    CheckReader reader;
    reader.feed(hexText.utf16(), hexText.size());
    const int value = reader.value(check);
    return QString(QChar(upperDigit(value >> 4))) + QChar(upperDigit(value));
}

QList<QByteArray> encode(Encoding encoding, const QStringList &texts)
{
    switch (encoding) {
    case Encoding::HexText:
        return Communication::hexListToBytes(texts);
    case Encoding::AsciiText:
        return Communication::textListToBytes(texts);
    case Encoding::MixedText:
        return Communication::mixedListToBytes(texts);
    }
    return QList<QByteArray>();
}

} // namespace MatrixTemplate
