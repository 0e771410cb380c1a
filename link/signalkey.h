#ifndef SIGNALKEY_H
#define SIGNALKEY_H

#include <QString>

// The command-table name of the input-select data code of the type at a
// position of the signal box; empty outside it.
QString signalKey(int index);

#endif // SIGNALKEY_H
