#ifndef HEXPAIRREADER_H
#define HEXPAIRREADER_H

#include "link/textencoding.h"

#include <QChar>

// How hexadecimal text is read as bytes, for the bytes that are written and
// for the check values computed over them alike: two characters make one
// byte, a space is skipped only where a pair would begin, and a last digit
// without a partner is dropped. An invalid high digit counts -16 and an
// invalid low digit -1, modulo 256: devices never see such text from our
// builders, but the debug console sends whatever the operator typed.
class HexPairReader
{
public:
    static int byteOf(QChar high, QChar low)
    {
        return (16 * TextEncoding::hexDigitValue(high) + TextEncoding::hexDigitValue(low)) & 0xFF;
    }

    // Reads n more units, handing each byte to take(int). A pair may be
    // split between two calls: a text is read where it stands, across its
    // pieces. Whole pairs are read at a time where a pair begins, since the
    // check values of the slowest frames are most of their cost.
    template<typename Take>
    void feed(const ushort *units, int n, Take &&take)
    {
        int i = 0;
        if (inPair && n > 0) {
            take((16 * high + TextEncoding::hexDigitValue(QChar(units[i++]))) & 0xFF);
            inPair = false;
        }
        while (i + 1 < n) {
            if (units[i] == ' ') {
                ++i;
                continue;
            }
            take(byteOf(QChar(units[i]), QChar(units[i + 1])));
            i += 2;
        }
        if (i < n && units[i] != ' ') {
            high = TextEncoding::hexDigitValue(QChar(units[i]));
            inPair = true;
        }
    }

private:
    int high = 0;
    bool inPair = false;
};

#endif // HEXPAIRREADER_H
