#ifndef FRAMESTARTS_H
#define FRAMESTARTS_H

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The unfinished frame start each device's stream ends with, which the
// device joins to the next bytes it receives (PowerFrame). The link is on
// one device at a time; besides its own, the starts of the 64 it was on
// last are kept.
class FrameStarts
{
public:
    // The link is on device now, with the start it left there (SerialDevice,
    // or the module's address and port; empty: one it cannot tell, which
    // has none).
    void openedOn(const QString &device);
    // The current device's stream goes on with bytes a port took.
    void continueWith(const QByteArray &bytes);
    const QByteArray &current() const { return m_current; }

private:
    QByteArray m_current;
    QString m_device; // the device the link is on
    // The starts of the other devices, the one the link left last at the end.
    QList<QPair<QString, QByteArray>> m_elsewhere;
};

#endif // FRAMESTARTS_H
