#ifndef LINKCONTROLLER_H
#define LINKCONTROLLER_H

#include "link/linksettings.h"

#include <QString>

class Communication;

// Opens and closes the splicing processor's link and the two matrix ports
// as one set, keeping the program-wide link flags in step. It leaves the
// prompts to its window: a failed open only says which port it was.
class LinkController
{
public:
    enum class Failure {
        None,
        WirelessAddress, // the TCP connection was refused or timed out
        IncompleteAddress, // not a whole address or no port 1..65535: nothing tried
        MainPort,
        VideoPort,
        RgbPort,
        MatrixPortsClash, // both matrices were given the same port
    };
    struct OpenResult
    {
        Failure failure = Failure::None;
        QString port; // the serial port that would not open
        bool ok() const { return failure == Failure::None; }
    };

    // Defaults to the program-wide links.
    LinkController();
    LinkController(Communication &main, Communication &videoMatrix, Communication &rgbMatrix);

    // On failure every port this call opened is closed again.
    OpenResult open(const LinkSettings &settings);
    void close();
    bool isOpen() const;

private:
    Communication &m_main;
    Communication &m_videoMatrix;
    Communication &m_rgbMatrix;
};

#endif // LINKCONTROLLER_H
