// The three text-to-bytes encodings of Communication. Commands are built and
// logged as text and only turned into bytes right before they are written.
#include "link/communication.h"

namespace {

// Byte from two characters: an invalid high digit counts -16 and an invalid
// low digit -1, modulo 256. Devices never see such text from our builders, but
// the debug console sends whatever the operator typed.
char hexPair(QChar hi, QChar lo)
{
    return char((16 * Communication::hexDigitValue(hi) + Communication::hexDigitValue(lo)) & 0xFF);
}

QByteArray latin1OrQuestionMark(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes.append(c.unicode() > 0xFF ? '?' : char(c.unicode()));
    return bytes;
}

} // namespace

int Communication::hexDigitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

QByteArray Communication::hexStringToBytes(const QString &text)
{
    QByteArray bytes;
    const int n = text.size();
    int p = 0;
    while (p < n) {
        // A space is skipped only where a pair would begin.
        if (text.at(p) == QLatin1Char(' ')) {
            ++p;
            continue;
        }
        if (p + 1 >= n)
            break; // a last digit without a partner is dropped
        bytes.append(hexPair(text.at(p), text.at(p + 1)));
        p += 2;
    }
    return bytes;
}

QList<QByteArray> Communication::hexListToBytes(const QStringList &texts)
{
    QList<QByteArray> list;
    list.reserve(texts.size());
    for (const QString &text : texts)
        list.append(hexStringToBytes(text));
    return list;
}

QList<QByteArray> Communication::textListToBytes(const QStringList &texts)
{
    QList<QByteArray> list;
    list.reserve(texts.size());
    for (const QString &text : texts)
        list.append(latin1OrQuestionMark(text));
    return list;
}

// Head byte and tail byte as hexadecimal digits, the body as characters.
QList<QByteArray> Communication::mixedListToBytes(const QStringList &texts)
{
    QList<QByteArray> list;
    list.reserve(texts.size());
    for (const QString &text : texts) {
        const int n = text.size();
        if (n == 0) {
            list.append(QByteArray()); // keeps texts and bytes index for index
            continue;
        }
        QByteArray bytes;
        bytes.append(hexPair(text.at(0), n > 1 ? text.at(1) : QChar()));
        if (n == 3)
            bytes.append(latin1OrQuestionMark(text.mid(2, 1)));
        else if (n > 4)
            bytes.append(latin1OrQuestionMark(text.mid(2, n - 4)));
        if (n >= 2)
            bytes.append(hexPair(text.at(n - 2), text.at(n - 1)));
        else
            bytes.append(hexPair(text.at(0), QChar()));
        list.append(bytes);
    }
    return list;
}
