/*
 * Holds the one table of signal types in signal box order and looks entries up by position, exact
 * name or matrix index. matrixLink chooses which Communication carries a port's matrix commands
 * from the opened flags in the link state, falling back to mainCom. portFor and matrixLinkFor
 * chain a type name to that choice.
 */
#include "link/signaltypetable.h"

#include "link/linkstate.h"

#include <iterator>

namespace SignalTypeTable {

namespace {

// VIDEO2 is a signal of the splicing processor's own; it has no matrix.
const SignalType types[] = {
    { "VIDEO", "video", 3, 0, &MatrixLinkage::videoId, &MATRIXBROWSEDATA::videoId,
      VideoMatrixPort },
    { "VGA", "vga", 2, 2, &MatrixLinkage::vgaId, &MATRIXBROWSEDATA::vgaId, RgbMatrixPort },
    { "DVI", "dvi", 0, 1, &MatrixLinkage::dviId, &MATRIXBROWSEDATA::dviId, RgbMatrixPort },
    { "HDMI", "hdmi", 1, 3, &MatrixLinkage::hdmiId, &MATRIXBROWSEDATA::hdmiId, RgbMatrixPort },
    { "SDI", "sdi", 5, -1, nullptr, nullptr, RgbMatrixPort },
    { "YUV", "yuv", NoMatrix, -1, nullptr, nullptr, RgbMatrixPort },
    { "VIDEO2", "video2", 4, -1, nullptr, nullptr, RgbMatrixPort },
};

} // namespace

int count()
{
    return int(std::size(types));
}

const SignalType *atConsoleIndex(int index)
{
    return index >= 0 && index < count() ? &types[index] : nullptr;
}

const SignalType *byName(const QString &name)
{
    // The match is exact and case-sensitive, so "vga" finds nothing.
    for (const SignalType &type : types) {
        if (name == QLatin1String(type.name))
            return &type;
    }
    return nullptr;
}

const SignalType *byMatrixIndex(int index)
{
    // NoMatrix returns null before the scan, so YUV, whose matrixIndex is NoMatrix, is never found
    // this way.
    if (index == NoMatrix)
        return nullptr;
    for (const SignalType &type : types) {
        if (type.matrixIndex == index)
            return &type;
    }
    return nullptr;
}

int matrixIndexOf(const QString &name)
{
    const SignalType *type = byName(name);
    return type ? type->matrixIndex : NoMatrix;
}

Communication *matrixLink(Port port)
{
    // The flags are read at each call, so once a matrix port is closed, later commands go through
    // mainCom.
    if (port == VideoMatrixPort)
        return videoMatrixOpened ? &videoMatrixCom : &mainCom;
    return rgbMatrixOpened ? &rgbMatrixCom : &mainCom;
}

Port portFor(const QString &signalType)
{
    const SignalType *type = byName(signalType);
    // An unknown name is routed like the RGB types.
    return type ? type->port : RgbMatrixPort;
}

Communication *matrixLinkFor(const QString &signalType)
{
    return matrixLink(portFor(signalType));
}

bool carries(Communication *link, Port port)
{
    // The pointers differ once the port's open flag has changed since the link was chosen.
    return matrixLink(port) == link;
}

} // namespace SignalTypeTable
