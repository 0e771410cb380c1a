/*
 * Maps a signal box position to its input-select command-table name through the type table.
 */
#include "link/signalkey.h"

#include "link/signaltypetable.h"

QString signalKey(int index)
{
    const SignalTypeTable::SignalType *type = SignalTypeTable::atConsoleIndex(index);
    return type ? QLatin1String(type->key) : QString();
}
