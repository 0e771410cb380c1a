// The program-wide link state, built during static initialisation in this
// file's order, before main and before any window.
#include "link/linkstate.h"

// The top-left screen, wired to the first matrix output, until the operator
// selects on the wall.
QStringList selectedScreens { QStringLiteral("11") };
QList<int> matrixOutputs { 1 };

std::atomic_bool isComOpen { false };
std::atomic_bool isWirelessMode { false };
std::atomic_bool videoMatrixOpened { false };
std::atomic_bool rgbMatrixOpened { false };

// Destroyed in reverse order at exit: rgbMatrixCom first, mainCom last.
Communication mainCom;
Communication videoMatrixCom { Communication::Device::MatrixSwitcher };
Communication rgbMatrixCom { Communication::Device::MatrixSwitcher };
