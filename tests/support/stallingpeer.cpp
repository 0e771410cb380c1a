/*
 * Wraps raw POSIX sockets for a loopback peer: listen() opens a small-buffered socket on a
 * kernel-chosen port, accept() takes one connection, and the reads hand its descriptor to
 * FarEndReader; reset() closes it abruptly.
 */
#include "stallingpeer.h"

#include "farendreader.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

StallingPeer::~StallingPeer()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_listenFd >= 0)
        ::close(m_listenFd);
}

bool StallingPeer::listen(int receiveBuffer)
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listenFd < 0)
        return false;
    // Set before listen(): the window is agreed on at the handshake.
    if (::setsockopt(m_listenFd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer) != 0)
        return false;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname reads it back.
    address.sin_port = 0;
    if (::bind(m_listenFd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listenFd, 1) != 0)
        return false;
    socklen_t length = sizeof address;
    if (::getsockname(m_listenFd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return false;
    m_port = ntohs(address.sin_port);
    return true;
}

int StallingPeer::receiveBuffer() const
{
    int size = 0;
    socklen_t length = sizeof size;
    if (::getsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &size, &length) != 0)
        return -1;
    return size;
}

bool StallingPeer::accept(int timeoutMs)
{
    pollfd wait { m_listenFd, POLLIN, 0 };
    // Only a pending connection goes on; a timeout or poll error returns false.
    if (::poll(&wait, 1, timeoutMs) != 1)
        return false;
    m_fd = ::accept(m_listenFd, nullptr, nullptr);
    if (m_fd < 0)
        return false;
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    return true;
}

QByteArray StallingPeer::read(qint64 count, int timeoutMs)
{
    return FarEndReader::read(m_fd, count, timeoutMs);
}

QByteArray StallingPeer::readFor(int ms)
{
    return FarEndReader::readFor(m_fd, ms);
}

QByteArray StallingPeer::readNow(qint64 most)
{
    QByteArray bytes;
    FarEndReader::drain(m_fd, &bytes, most);
    return bytes;
}

qint64 StallingPeer::write(const QByteArray &bytes)
{
    // MSG_NOSIGNAL makes a send on a broken connection return -1 instead of raising SIGPIPE.
    return ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
}

void StallingPeer::reset()
{
    // A zero linger makes close() send a reset instead of a FIN.
    const linger now { 1, 0 };
    ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    ::close(m_fd);
    m_fd = -1;
}
