#ifndef LINKSTATE_H
#define LINKSTATE_H

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

#include "link/communication.h"

// Program-wide link state. The GUI thread writes all of it; the matrix
// browsing worker reads rgbMatrixOpened, hence the atomics.

// Selected wall screens, row by row through the selected block, each two
// upper-case hexadecimal digits: column + 1, then row + 1 ("11" top-left).
extern QStringList selectedScreens;
// The matrix output wired to each entry of selectedScreens (0 = none).
extern QList<int> matrixOutputs;

extern std::atomic_bool isComOpen;
extern std::atomic_bool isWirelessMode;
extern std::atomic_bool videoMatrixOpened;
extern std::atomic_bool rgbMatrixOpened;

// Command and parameter names to their two-digit codes.
extern QHash<QString, QString> commandTable;

extern Communication mainCom; // splicing processor: serial or TCP
extern Communication videoMatrixCom; // video matrix: serial
extern Communication rgbMatrixCom; // RGB matrix: serial

#endif // LINKSTATE_H
