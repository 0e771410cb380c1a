#include "link/textencoding.h"

#include "link/hexpairreader.h"

namespace {

// The byte of two characters, read as every hexadecimal text is.
inline char hexPair(QChar hi, QChar lo)
{
    return char(HexPairReader::byteOf(hi, lo));
}

// Sized once: a batch converts every command of a selection of up to 225
// screens while the operator waits.
QByteArray latin1OrQuestionMark(const QChar *text, int n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    char *out = bytes.data();
    for (int i = 0; i < n; ++i) {
        const ushort u = text[i].unicode();
        out[i] = u > 0xFF ? '?' : char(u);
    }
    return bytes;
}

QByteArray latin1OrQuestionMark(const QString &text)
{
    return latin1OrQuestionMark(text.constData(), text.size());
}

// A command sent twice in a row is one text held twice: it is converted once
// and its bytes are shared too.
bool sharesWithPrevious(const QStringList &texts, int i)
{
    return i > 0 && texts.at(i).isSharedWith(texts.at(i - 1));
}

// Appends without the reference counting of a copy: a batch holds one byte
// array per command of up to 225 screens.
void appendTaken(QList<QByteArray> *list, QByteArray bytes)
{
    list->append(QByteArray());
    list->last().swap(bytes);
}

} // namespace

namespace TextEncoding {

QByteArray hexStringToBytes(const QString &text)
{
    QByteArray bytes(text.size() / 2, Qt::Uninitialized); // no text spells more
    char *out = bytes.data();
    int count = 0;
    HexPairReader().feed(text.utf16(), text.size(),
                         [out, &count](int byte) { out[count++] = char(byte); });
    if (count != bytes.size())
        bytes.resize(count);
    return bytes;
}

QList<QByteArray> hexListToBytes(const QStringList &texts)
{
    QList<QByteArray> list;
    list.reserve(texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        if (sharesWithPrevious(texts, i))
            list.append(list.last());
        else
            appendTaken(&list, hexStringToBytes(texts.at(i)));
    }
    return list;
}

QList<QByteArray> textListToBytes(const QStringList &texts)
{
    QList<QByteArray> list;
    list.reserve(texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        if (sharesWithPrevious(texts, i))
            list.append(list.last());
        else
            appendTaken(&list, latin1OrQuestionMark(texts.at(i)));
    }
    return list;
}

QList<QByteArray> mixedListToBytes(const QStringList &texts)
{
    QList<QByteArray> list;
    list.reserve(texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        if (sharesWithPrevious(texts, i)) {
            list.append(list.last());
            continue;
        }
        const QString &text = texts.at(i);
        const int n = text.size();
        if (n == 0) {
            list.append(QByteArray()); // keeps texts and bytes index for index
            continue;
        }
        QByteArray bytes;
        bytes.append(hexPair(text.at(0), n > 1 ? text.at(1) : QChar()));
        if (n == 3)
            bytes.append(latin1OrQuestionMark(text.constData() + 2, 1));
        else if (n > 4)
            bytes.append(latin1OrQuestionMark(text.constData() + 2, n - 4));
        if (n >= 2)
            bytes.append(hexPair(text.at(n - 2), text.at(n - 1)));
        else
            bytes.append(hexPair(text.at(0), QChar()));
        appendTaken(&list, bytes);
    }
    return list;
}

} // namespace TextEncoding
