#ifndef SPLICEFRAME_H
#define SPLICEFRAME_H

#include <QString>

// The splicing processor's six-byte frame: C6, start screen, end screen,
// command code, data code, BB. It stays upper-case hexadecimal text until it
// is written, and that text is what the command log shows.
struct SpliceFrame
{
    QString startAddress;
    QString endAddress;
    QString commandCode;
    QString dataCode;

    QString text() const;

    // Target types 1 to 7 address fixed pairs instead of the selected
    // screens. Returns false for every other type.
    static bool fixedTarget(int targetType, QString *startAddress, QString *endAddress);
};

#endif // SPLICEFRAME_H
