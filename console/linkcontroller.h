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
        // The three below are judged before anything is tried.
        AddressNotFourNumbers,
        AddressLeadingZero,
        PortOutOfRange, // no port 1..65535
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
    // The prompt's title and text for a failed open, in the interface
    // language (the main window's catalogue); empty for none.
    struct Prompt
    {
        QString title;
        QString text;
    };
    static Prompt promptFor(const OpenResult &result);

    // Defaults to the program-wide links.
    LinkController();
    LinkController(Communication &main, Communication &videoMatrix, Communication &rgbMatrix);

    // On failure every port this call opened is closed again. An open, as
    // a close, ends every batch under way (endBatchesUnderWay): none begun on
    // the closed link goes out on the open one.
    OpenResult open(const LinkSettings &settings);
    void close();
    bool isOpen() const;

    // A port of the open set went away: it alone is closed. The matrix
    // flags stay as they are, so that its matrix's commands are reported not
    // written rather than sent on another port. Returns the name of the
    // lost port (empty when link is none of the set's open ones).
    QString lose(Communication *link);
    // True while at least one port of the set is still open.
    bool anyPortOpen() const;
    // The ports of the open set that are still open, each followed by a
    // blank; "WIRELESS " for the TCP link. Empty while closed.
    QString openPortsText() const;

private:
    bool isUp(const Communication &link) const;

    LinkSettings m_settings; // of the open set
    Communication &m_main;
    Communication &m_videoMatrix;
    Communication &m_rgbMatrix;
};

#endif // LINKCONTROLLER_H
