#ifndef STALLINGPEER_H
#define STALLINGPEER_H

#include <QByteArray>

// A TCP peer on 127.0.0.1 that takes one connection and reads nothing until
// the test starts reading: a wireless module whose serial side has stopped.
// Its receive buffer is small, so that the sender's buffers fill soon.
class StallingPeer
{
public:
    StallingPeer() = default;
    ~StallingPeer();
    StallingPeer(const StallingPeer &) = delete;
    StallingPeer &operator=(const StallingPeer &) = delete;

    // Listens with a receive buffer of about receiveBuffer bytes, which
    // the accepted connection inherits.
    bool listen(int receiveBuffer = 1024);
    quint16 port() const { return m_port; }
    // The most the accepted connection's receive buffer holds, in bytes, as
    // the kernel counts it (at least what a sender can have handed it).
    int receiveBuffer() const;
    // Takes the connection a client has made meanwhile.
    bool accept(int timeoutMs = 2000);

    // Reads until count bytes have arrived or timeoutMs passed, serving
    // events meanwhile so that the writer can go on.
    QByteArray read(qint64 count, int timeoutMs = 5000);
    // Everything that arrives within ms.
    QByteArray readFor(int ms);
    // What has arrived by now, at most `most` bytes (-1: all), without
    // waiting or serving events: a module that reads at a pace of its own,
    // or from a thread of its own.
    QByteArray readNow(qint64 most = -1);
    // Writes bytes back at once, as a module's reply; returns how many the
    // socket took.
    qint64 write(const QByteArray &bytes);
    // Goes away at once, as a module that restarts does: the connection is
    // reset, and whatever it still held for the module is dropped.
    void reset();

private:
    int m_listenFd = -1;
    int m_fd = -1;
    quint16 m_port = 0;
};

#endif // STALLINGPEER_H
