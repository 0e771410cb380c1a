#include "files/inicodec.h"

namespace {

// Qt's own UTF-8 codec, which does all but the joining.
QTextCodec *utf8()
{
    static QTextCodec *const codec = QTextCodec::codecForMib(106);
    return codec;
}

// The high surrogate last handed as the last unit of a call, and where it
// stood: its low surrogate, if any, comes in the next call, from the unit
// right after it. Each thread writes its own file.
thread_local const QChar *heldAt = nullptr;
thread_local QChar heldHigh;

} // namespace

QTextCodec *IniCodec::instance()
{
    static IniCodec *const codec = new IniCodec;
    return codec;
}

QString IniCodec::convertToUnicode(const char *in, int length, ConverterState *state) const
{
    return utf8()->toUnicode(in, length, state);
}

QByteArray IniCodec::convertFromUnicode(const QChar *in, int length, ConverterState *state) const
{
    // A caller that keeps a state gets the halves joined by Qt's codec.
    if (state)
        return utf8()->fromUnicode(in, length, state);
    QByteArray bytes;
    int from = 0;
    const QChar *high = heldAt;
    heldAt = nullptr;
    if (high && length > 0 && in == high + 1 && in[0].isLowSurrogate()) {
        const QChar pair[2] = { heldHigh, in[0] };
        bytes = utf8()->fromUnicode(pair, 2);
        from = 1;
    }
    int to = length;
    if (to > from && in[to - 1].isHighSurrogate()) {
        heldAt = in + to - 1;
        heldHigh = in[to - 1];
        --to;
    }
    if (to > from)
        bytes += utf8()->fromUnicode(in + from, to - from);
    return bytes;
}
