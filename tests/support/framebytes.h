#ifndef FRAMEBYTES_H
#define FRAMEBYTES_H

#include <QByteArray>
#include <QList>
#include <QStringList>

// Expected bytes as the protocol writes them: "A5 00 01 ..." frames.
inline QList<QByteArray> hexFrames(const QStringList &frames)
{
    QList<QByteArray> bytes;
    for (const QString &frame : frames)
        bytes.append(QByteArray::fromHex(frame.toLatin1()));
    return bytes;
}

// The frames one after another, as they arrive on the wire.
inline QByteArray joined(const QStringList &frames)
{
    QByteArray bytes;
    for (const QByteArray &frame : hexFrames(frames))
        bytes += frame;
    return bytes;
}

// Expected bytes of texts sent as their characters.
inline QList<QByteArray> chars(const QStringList &texts)
{
    QList<QByteArray> bytes;
    for (const QString &text : texts)
        bytes.append(text.toLatin1());
    return bytes;
}

#endif // FRAMEBYTES_H
