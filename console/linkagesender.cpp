#include "console/linkagesender.h"

void LinkageSender::send(bool matrixFirst, const Half &matrix, const Half &splice, int pauseMs,
                         const BatchStop &stop)
{
    const Half &first = matrixFirst ? matrix : splice;
    const Half &second = matrixFirst ? splice : matrix;
    first();
    pauseWithEvents(pauseMs, stop);
    second();
}
