#ifndef MODULESOCKET_H
#define MODULESOCKET_H

class QElapsedTimer;

// The TCP socket to the wireless serial module as the kernel holds it: how
// much waits for the module, a wait for room below the bound, and the close
// that still delivers what is held.
namespace ModuleSocket {

// The most the kernel may hold for the wireless module, unsent or not yet
// acknowledged, before a command is handed over: about 170 frames, 8.5 s of
// commands at the 50 ms pace and 34 s at 200 ms. A module that stops reading
// is left holding that, beside what its own TCP receive window took, which
// the console cannot see. A healthy module acknowledges within a few ms, so
// at the console's paces the bound is never reached.
constexpr int heldBound = 1024;

// Whether the kernel holds at most heldBound bytes for the socket; true
// when that cannot be asked.
bool belowBound(int fd);
// Waits within boundMs of clock's start until belowBound; false when the
// time ran out first. lowWater: TCP_NOTSENT_LOWAT is set one above the bound.
bool hasRoom(int fd, bool lowWater, const QElapsedTimer &clock, int boundMs);
// Ends the stream to the module in order, waiting half a second at most.
void endInOrder(int fd);

} // namespace ModuleSocket

#endif // MODULESOCKET_H
