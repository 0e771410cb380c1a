#ifndef SPLICEFRAME_H
#define SPLICEFRAME_H

#include <QString>
#include <QStringList>

// The splicing processor's six-byte frame: C6, start screen, end screen,
// command code, data code, BB. It stays upper-case hexadecimal text until it
// is written, and that text is what the command log shows.
struct SpliceFrame
{
    // The frame on the wire: its size, first and last byte, and where the
    // command and data codes stand.
    static constexpr int size = 6;
    static constexpr quint8 head = 0xC6;
    static constexpr quint8 tail = 0xBB;
    static constexpr int commandAt = 3;
    static constexpr int dataAt = 4;

    QString startAddress;
    QString endAddress;
    QString commandCode;
    QString dataCode;

    QString text() const;

    // Target types 1 to 7 address fixed pairs instead of the selected
    // screens. Returns false for every other type.
    static bool fixedTarget(int targetType, QString *startAddress, QString *endAddress);

    // The texts of the frames of one command: one frame for a fixed target,
    // one per screen of screens for a per-screen command, else one from the
    // first to the last screen in selection order (none without a screen).
    // Codes that are not two hexadecimal digits build no frame: a frame is
    // six bytes or nothing.
    static QStringList batchTexts(const QString &commandCode, const QString &dataCode,
                                  bool perScreen, int targetType, const QStringList &screens);
};

#endif // SPLICEFRAME_H
