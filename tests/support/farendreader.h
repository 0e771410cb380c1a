#ifndef FARENDREADER_H
#define FARENDREADER_H

#include <QByteArray>

// Reading what arrived at the far end of a test's wire: the far side of a
// pty pair or a peer's accepted socket, opened non-blocking. The reads
// serve events meanwhile, so that the console writing in this thread can go
// on (its pauses, a kept rest).
namespace FarEndReader {

// Appends all that fd holds now, or at most `most` bytes of it, without
// waiting.
void drain(int fd, QByteArray *into, qint64 most = -1);
// Reads until count bytes have arrived or timeoutMs passed.
QByteArray read(int fd, qint64 count, int timeoutMs);
// The same, leaving every byte after the first count where it is: a device
// that has read just so much.
QByteArray readExactly(int fd, qint64 count, int timeoutMs);
// Everything that arrives within ms.
QByteArray readFor(int fd, int ms);

} // namespace FarEndReader

#endif // FARENDREADER_H
