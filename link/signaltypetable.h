#ifndef SIGNALTYPETABLE_H
#define SIGNALTYPETABLE_H

#include "link/matrixbrowsedata.h"
#include "link/matrixlinkage.h"

#include <QString>

class Communication;

// The console's signal types, in the order of its signal box. Every list
// that is kept per signal type (the input-select data codes, the matrix
// tables, the matrices' addresses and input amounts, the matrix ports)
// takes its place from this one table.
namespace SignalTypeTable {

// Where a matrix command goes out (the codes of the browsing steps).
enum Port { RgbMatrixPort = 0, VideoMatrixPort = 1 };

struct SignalType
{
    const char *name; // as the signal box and the records hold it, case included
    const char *key; // command-table name of its input-select data code
    int matrixIndex; // matrixIndexOf: selects the matrix tables
    // Position among the matrices that have an address and an input amount,
    // in the order of MatrixConfigurationWindows::getMatrixInputSizes; -1
    // for the types without.
    int matrixSlot;
    QString MatrixLinkage::*linkageAddress; // null: the type's matrix takes none
    QString MATRIXBROWSEDATA::*browseAddress;
    Port port;
};

// The index of a type that has no matrix tables: "YUV" and any unknown text.
constexpr int NoMatrix = 6;

int count();
// The type at a position of the signal box; null outside it.
const SignalType *atConsoleIndex(int index);
// The type of a name, compared exactly; null for any other text.
const SignalType *byName(const QString &name);
// The type whose matrix tables have that index; null for NoMatrix.
const SignalType *byMatrixIndex(int index);
// The matrix-table index of a name, compared exactly; NoMatrix for "YUV"
// and any other text.
int matrixIndexOf(const QString &name);

// The link that carries a port's matrix commands: the matrix's own serial
// port while it is open, the splicing processor's link otherwise.
Communication *matrixLink(Port port);
// The same for a signal type's matrix: "VIDEO" on the video-matrix port,
// every other type on the RGB-matrix port.
Communication *matrixLinkFor(const QString &signalType);
// True while link is still the one that carries a port's matrix commands:
// a batch built for one link is never written on another.
bool carries(Communication *link, Port port);
// The port of a signal type's matrix.
Port portFor(const QString &signalType);

} // namespace SignalTypeTable

#endif // SIGNALTYPETABLE_H
