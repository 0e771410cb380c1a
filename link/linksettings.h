#ifndef LINKSETTINGS_H
#define LINKSETTINGS_H

#include <QString>

// The link choice handed from the link settings window to the main window
// each time the link is opened. The four serial indexes are not operator
// settings: every record carries 9600 baud, 8 data bits (index 3), no parity,
// one stop bit and no flow control.
struct LinkSettings
{
    int wireless = 0; // 1: TCP to the wireless serial module, 0: serial port
    int baudRate = 9600;
    int dataBits = 3; // 0..3 stand for 5..8 data bits
    int parity = 0; // 0: none
    int stopBits = 0; // 0: one, 1: two
    int flowControl = 0; // 0: none
    quint16 tcpPort = 8899;
    QString lcdPort;
    QString videoPort;
    QString rgbPort;
    QString ipAddress;
    bool videoLink = false;
    bool rgbLink = false;

    // The port field's text as a decimal port number. Anything that is not a
    // number in 0..65535 gives 0 rather than a wrapped value (70000 must not
    // become 4464 and reach some other service).
    static quint16 portFromText(const QString &text);

    // How the address field's text reads as an IPv4 address. Only a whole
    // one is connected to: the socket reads shorter or other forms
    // differently ("10.1" as 10.0.0.1, other digits as a host name), and
    // some devices read a part with a leading zero as octal ("010" as 8).
    enum class AddressForm {
        Whole, // four parts 0..255 in ASCII digits, separated by dots
        NotFourNumbers,
        LeadingZero, // four numbers 0..255, but one written as "01" or "010"
    };
    static AddressForm addressForm(const QString &text);
};

#endif // LINKSETTINGS_H
