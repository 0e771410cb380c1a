#include "console/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the registration function that rcc generated for
// the collection "vexilo_resources" (named in cmake/resources.cmake) in the
// scope where it is used, so this stays outside any namespace.
void initResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(vexilo_resources);
        return true;
    }();
    Q_UNUSED(registered)
}
