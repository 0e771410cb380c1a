#include "link/modulesocket.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <cerrno>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace ModuleSocket {

namespace {

// While only bytes sent but not acknowledged keep the kernel above the
// bound, it is asked again after this many ms: no notifier tells of an
// acknowledgement, and only a peer slow to acknowledge ever needs it.
constexpr int acknowledgeStepMs = 5;

// The most closing the wireless link waits for the module to acknowledge
// what the kernel still holds for it, in ms. It is the GUI thread's wait:
// a module that reads acknowledges within a round trip, or tens of ms later
// when it delays its acknowledgement; one that has stopped reading, or that
// sends without end, holds each close this long, once, and no more.
constexpr int closeDrainMs = 500;

} // namespace

// Whether the kernel's socket buffer holds at most heldBound bytes
// for the socket (SIOCOUTQ: unsent and unacknowledged alike). This is what
// caps what the kernel takes for the module: TCP_NOTSENT_LOWAT bounds only
// the unsent part, and bytes sent but not acknowledged are held as well.
// When the size cannot be asked, the write that follows tells whether the
// socket has failed.
bool belowBound(int fd)
{
    int held = 0;
    return ::ioctl(fd, SIOCOUTQ, &held) != 0 || held <= heldBound;
}

// Waits within boundMs of clock's start until belowBound. With
// TCP_NOTSENT_LOWAT set one above the bound (lowWater), POLLOUT waits for
// the unsent part to fall to it; recent kernels report it once less than
// half of the bound is unsent. Without it POLLOUT would come at once, so the
// wait then asks again in steps, like for unacknowledged bytes.
bool hasRoom(int fd, bool lowWater, const QElapsedTimer &clock, int boundMs)
{
    for (;;) {
        if (belowBound(fd))
            return true;
        const qint64 left = boundMs - clock.elapsed();
        if (left <= 0)
            return false;
        int unsent = 0;
        const bool unsentAbove
            = lowWater && ::ioctl(fd, SIOCOUTQNSD, &unsent) == 0 && unsent > heldBound;
        pollfd room { fd, POLLOUT, 0 };
        const int ready = unsentAbove
            ? ::poll(&room, 1, int(left))
            : ::poll(nullptr, 0, int(qMin<qint64>(left, acknowledgeStepMs)));
        if (ready < 0 && errno != EINTR)
            return true;
        if (ready > 0 && (room.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return true;
    }
}

// Ends the stream to the module in order, so that what the kernel holds for
// it is still delivered. Linux resets a connection that is closed with
// bytes unread, or that receives bytes after its close, and drops what it
// held: so what the module sent is read and dropped, the write side is shut
// down (its end follows the held bytes), and the socket stays open,
// dropping what comes, until the module has acknowledged every byte, has
// ended its side, or closeDrainMs have passed. Closed after that, the
// kernel goes on delivering what it holds, unless the module sends more.
void endInOrder(int fd)
{
    // The stream's end is counted as held until the module acknowledges it,
    // which Linux puts off to join it to an answer: once only the end is
    // left, every byte before it has arrived.
    const int end = ::shutdown(fd, SHUT_WR) == 0 ? 1 : 0;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        char dropped[4096];
        ssize_t n;
        // A module that sends without end is read no longer than the bound.
        while ((n = ::recv(fd, dropped, sizeof dropped, MSG_DONTWAIT)) > 0
               && clock.elapsed() < closeDrainMs) { }
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return; // the module ended its side, or reset it
        int held = 0;
        if (::ioctl(fd, SIOCOUTQ, &held) != 0 || held <= end)
            return;
        const qint64 left = closeDrainMs - clock.elapsed();
        if (left <= 0)
            return;
        // An acknowledgement wakes no poll: asked again in steps.
        pollfd reply { fd, POLLIN, 0 };
        ::poll(&reply, 1, int(qMin<qint64>(left, acknowledgeStepMs)));
    }
}

} // namespace ModuleSocket
