#ifndef LINKAGESENDER_H
#define LINKAGESENDER_H

#include "link/communication.h"
#include "link/signaltypetable.h"

#include <functional>

// The one order of a command that reaches both the splicing processor and a
// matrix: Splice, scene Save/Load and the scene browsing steps all go out
// through it, so the order and the pause between the halves live in one place.
class LinkageSender
{
public:
    using Half = std::function<void()>;

    // Sends the matrix half and the splice half, the matrix first when the
    // matrix wants it so, with a pause of pauseMs between them that serves
    // events. A close or an open of the link ends the sequence where it is:
    // the half under way, the pause, and the half not yet begun.
    static void send(bool matrixFirst, const Half &matrix, const Half &splice, int pauseMs);

    // A matrix batch goes out on the link it was built on or not at all:
    // once that link no longer carries its port's commands (closed, opened
    // again with the matrix on a port of its own) the rest is reported not
    // written.
    static BatchRoute routeOf(Communication *link, SignalTypeTable::Port port);
};

#endif // LINKAGESENDER_H
