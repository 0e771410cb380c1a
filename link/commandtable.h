#ifndef COMMANDTABLE_H
#define COMMANDTABLE_H

#include "link/linkstate.h"

// Code of a command or parameter name; empty for a name not in the table.
inline QString commandCode(const QString &name)
{
    return commandTable.value(name);
}

#endif // COMMANDTABLE_H
