#include "files/inikeys.h"

QByteArray IniKeys::readable(const QByteArray &written)
{
    // The common case, at the cost of one search.
    if (!written.contains("\\="))
        return written;
    QByteArray mended;
    int start = 0; // of the line
    while (start < written.size()) {
        int end = written.indexOf('\n', start);
        end = end < 0 ? written.size() : end + 1;
        // QSettings escapes '=' in a key ("%3D"): a line's first '=' ends
        // its key. A header holds no '/' at all.
        const int equals = written.at(start) == '[' ? -1 : written.indexOf('=', start);
        int slashes = 0; // the '\' right before the '='
        while (equals >= 0 && equals < end && equals - slashes > start
               && written.at(equals - slashes - 1) == '\\')
            ++slashes;
        // An even run reads as pairs of '\', each a '/'; the last of an
        // odd one escapes the '='.
        if (slashes % 2 == 1) {
            mended += written.mid(start, equals - 1 - start);
            mended += "%2F";
            mended += written.mid(equals, end - equals);
        } else {
            mended += written.mid(start, end - start);
        }
        start = end;
    }
    return mended;
}
