// The one evaluator of matrix command templates. A command is built from its
// pieces into one text; check values are written last, in place, over the
// characters their span produced, so a check may cover pieces that follow it
// and no text is ever substituted into a text a second time.
#include "matrix/matrixtemplate.h"

#include "link/communication.h"

#include <QVarLengthArray>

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

// Digits of v (not negative) in base 10 or 16, most significant first.
int digitsOf(quint64 v, int base, bool upper, char *buffer)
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

bool appendNumber(QString *out, qint64 v, int base, bool upper, int width, Fit fit)
{
    char digits[24];
    bool minus = false;
    int n;
    if (v < 0) {
        if (fit == Fit::Exact)
            return false;
        if (base == 16) {
            n = digitsOf(quint64(v), 16, upper, digits); // 64-bit two's complement
        } else {
            minus = true;
            n = digitsOf(quint64(-(v + 1)) + 1, 10, upper, digits);
        }
    } else {
        n = digitsOf(quint64(v), base, upper, digits);
        if (fit == Fit::Exact && width > 0 && n > width)
            return false; // wider than its field: the command would be corrupt
    }
    if (minus) {
        out->append(QLatin1Char('-'));
        --width; // the sign takes one place of the field
    }
    for (int i = n; i < width; ++i)
        out->append(QLatin1Char('0'));
    out->append(QLatin1String(digits, n));
    return true;
}

// One byte of a 16-bit number: the first (high) or last (low) two digits of
// its four-digit hexadecimal form.
bool appendByteOf(QString *out, qint64 v, bool high, Fit fit)
{
    if (fit == Fit::Exact && (v < 0 || v > 0xFFFF))
        return false;
    QString four;
    appendNumber(&four, v, 16, true, 4, Fit::Widen);
    out->append(four.midRef(high ? 0 : 2, 2));
    return true;
}

bool appendJoin(QString *out, const Context &c, const char *separator)
{
    const int n = c.outputs.size();
    for (int i = 0; i < n; ++i) {
        const int x = c.outputs.at(i);
        if (x == 0)
            continue;
        if (!appendNumber(out, x, 10, true, 0, c.fit))
            return false;
        if (i != n - 1) // after every entry but the list's last, even a 0
            out->append(QLatin1String(separator));
    }
    return true;
}

// The bytes of hexadecimal text as Communication::hexStringToBytes reads
// them, folded into the check value.
int checkOver(Kind kind, const QChar *chars, int n)
{
    int sum = 0;
    int exclusive = 0;
    int p = 0;
    while (p < n) {
        if (chars[p] == QLatin1Char(' ')) {
            ++p;
            continue;
        }
        if (p + 1 >= n)
            break;
        const int byte = (16 * Communication::hexDigitValue(chars[p])
                          + Communication::hexDigitValue(chars[p + 1]))
            & 0xFF;
        sum = (sum + byte) & 0xFF;
        exclusive ^= byte;
        p += 2;
    }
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

QChar upperDigit(int v) { return QLatin1Char("0123456789ABCDEF"[v & 0xF]); }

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

    QString out;
    out.reserve(48 + context.address.size());
    int start[MaxPieces + 1];
    int count = 0;
    bool hasCheck = false;
    for (; count < MaxPieces && command.pieces[count].kind != Kind::End; ++count) {
        const Piece &piece = command.pieces[count];
        start[count] = out.size();
        qint64 v = 0;
        bool ok = true;
        switch (piece.kind) {
        case Kind::End:
            break;
        case Kind::Literal:
            out.append(QLatin1String(piece.text));
            break;
        case Kind::Address:
            out.append(context.address);
            break;
        case Kind::Decimal:
        case Kind::Hex:
        case Kind::HexLower:
            ok = valueOf(piece.value, context, &v)
                && appendNumber(&out, v, piece.kind == Kind::Decimal ? 10 : 16,
                                piece.kind != Kind::HexLower, piece.width, context.fit);
            break;
        case Kind::HighByte:
        case Kind::LowByte:
            ok = valueOf(piece.value, context, &v)
                && appendByteOf(&out, v, piece.kind == Kind::HighByte, context.fit);
            break;
        case Kind::Join:
            ok = appendJoin(&out, context, piece.text);
            break;
        case Kind::Sum8:
        case Kind::Xor8:
        case Kind::Sum7:
        case Kind::Neg8:
            out.append(QLatin1String("00")); // written below, once its span is known
            hasCheck = true;
            break;
        }
        if (!ok)
            return false;
    }
    start[count] = out.size();

    if (hasCheck) {
        QVarLengthArray<QChar, 64> span;
        for (int k = 0; k < count; ++k) {
            const Piece &piece = command.pieces[k];
            if (!isCheck(piece.kind))
                continue;
            const int to = piece.to == UpToCheck ? k : qMin(int(piece.to), count);
            span.clear();
            for (int j = piece.from; j < to; ++j) {
                if (!isCheck(command.pieces[j].kind))
                    span.append(out.constData() + start[j], start[j + 1] - start[j]);
            }
            const int value = checkOver(piece.kind, span.constData(), span.size());
            out[start[k]] = upperDigit(value >> 4);
            out[start[k] + 1] = upperDigit(value);
        }
    }
    *text = out;
    return true;
}

QString checkValue(Kind check, const QString &hexText)
{
    if (!isCheck(check))
        return QStringLiteral("00");
    const int value = checkOver(check, hexText.constData(), hexText.size());
    return QString(upperDigit(value >> 4)) + upperDigit(value);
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
