/*
 * Sends a linked command's two halves in the matrix's order, stopping once the link changes, and
 * ties a matrix batch to the link it was built on.
 */
#include "console/linkagesender.h"

void LinkageSender::send(bool matrixFirst, const Half &matrix, const Half &splice, int pauseMs)
{
    const BatchStop linkChanged = untilLinkChanges();
    const Half &first = matrixFirst ? matrix : splice;
    const Half &second = matrixFirst ? splice : matrix;
    first();
    if (linkChanged())
        return;
    pauseWithEvents(pauseMs, linkChanged);
    if (!linkChanged())
        second();
}

BatchRoute LinkageSender::routeOf(Communication *link, SignalTypeTable::Port port)
{
    return [link, port] { return SignalTypeTable::carries(link, port); };
}
