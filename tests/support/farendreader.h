#ifndef FARENDREADER_H
#define FARENDREADER_H

#include <QByteArray>

// Reading what arrived at the far end of a test's wire: the far side of a
// pty pair or a peer's accepted socket, opened non-blocking. The reads
// serve events meanwhile, so that the console writing in this thread can go
// on (its pauses, a kept rest).
namespace FarEndReader {

// Appends all that fd holds now, without waiting.
void drain(int fd, QByteArray *into);
// Reads until count bytes have arrived or timeoutMs passed.
QByteArray read(int fd, qint64 count, int timeoutMs);
// Everything that arrives within ms.
QByteArray readFor(int fd, int ms);

} // namespace FarEndReader

#endif // FARENDREADER_H
