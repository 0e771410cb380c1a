#ifndef TEXTENCODING_H
#define TEXTENCODING_H

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// The three text-to-bytes encodings. Commands are built and logged as text
// and only turned into bytes right before they are written; none of these
// reads any state, so they serve from any thread.
namespace TextEncoding {

// The value of a hexadecimal digit of either case, -1 for any other
// character. Defined here so that the check values, which read every digit
// of every frame of a batch, have it inlined.
inline int hexDigitValue(QChar c)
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

// Hexadecimal text as the bytes it spells, read as HexPairReader reads it.
QByteArray hexStringToBytes(const QString &text);
QList<QByteArray> hexListToBytes(const QStringList &texts);
// Each character as one byte; characters beyond Latin-1 become '?'.
QList<QByteArray> textListToBytes(const QStringList &texts);
// Head byte and tail byte as hexadecimal digits, the body as characters.
QList<QByteArray> mixedListToBytes(const QStringList &texts);

} // namespace TextEncoding

#endif // TEXTENCODING_H
