/*
 * Opens a link set from LinkSettings, either one TCP connection for the splicing processor or up
 * to three serial ports, and records the outcome in the program-wide flags isComOpen,
 * isWirelessMode, videoMatrixOpened and rgbMatrixOpened. The settings are stored only after a
 * successful open. lose, openPortsText and close read them later together with those flags, so a
 * matrix sharing the processor's port shows up as its link setting on with its flag false. Every
 * open and every close first ends the batches under way.
 */
#include "console/linkcontroller.h"

#include "link/communication.h"
#include "link/linkstate.h"
#include "link/serialdevice.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QTcpSocket>

// Binds to the global links mainCom, videoMatrixCom and rgbMatrixCom. References are held, so
// those objects must outlive the controller.
LinkController::LinkController()
    : LinkController(mainCom, videoMatrixCom, rgbMatrixCom)
{ }

LinkController::LinkController(Communication &main, Communication &videoMatrix,
                               Communication &rgbMatrix)
    : m_main(main)
    , m_videoMatrix(videoMatrix)
    , m_rgbMatrix(rgbMatrix)
{ }

LinkController::OpenResult LinkController::open(const LinkSettings &settings)
{
    OpenResult result;
    // Sets the reason and, for a serial port, its name. No failure path changes a flag or the
    // stored settings.
    auto fail = [&result](Failure failure, const QString &port = QString()) {
        result.failure = failure;
        result.port = port;
        return result;
    };

    if (settings.wireless) {
        switch (LinkSettings::addressForm(settings.ipAddress)) {
        case LinkSettings::AddressForm::NotFourNumbers:
            return fail(Failure::AddressNotFourNumbers);
        case LinkSettings::AddressForm::LeadingZero:
            return fail(Failure::AddressLeadingZero);
        case LinkSettings::AddressForm::Whole:
            break;
        }
        // Port 0 is refused. The address form is checked first, so an address error is reported
        // before a port error.
        if (settings.tcpPort == 0)
            return fail(Failure::PortOutOfRange);
        if (!m_main.connectWireless(settings.ipAddress, settings.tcpPort))
            return fail(Failure::WirelessAddress);
        endBatchesUnderWay();
        m_settings = settings;
        isComOpen = true;
        isWirelessMode = true;
        return result;
    }

    if (!m_main.openSerialPort(settings, settings.lcdPort)) {
        m_videoMatrix.closeSerialPort();
        m_rgbMatrix.closeSerialPort();
        return fail(Failure::MainPort, settings.lcdPort);
    }
    bool videoOpened = false;
    bool rgbOpened = false;
    // Ports are the devices they open, whatever their names: a second
    // descriptor on the processor's device would write into its stream
    // unread.
    if (settings.videoLink && settings.rgbLink
        && SerialDevice::same(settings.videoPort, settings.rgbPort)) {
        // The clash is judged after the main port opened, so that port is closed again here.
        m_main.closeSerialPort();
        return fail(Failure::MatrixPortsClash);
    }
    // A matrix whose port is the splicing processor's shares that link.
    if (settings.videoLink && !SerialDevice::same(settings.videoPort, settings.lcdPort)) {
        // A failure here also closes the RGB port, which this call has not opened yet.
        if (!m_videoMatrix.openSerialPort(settings, settings.videoPort)) {
            m_main.closeSerialPort();
            m_rgbMatrix.closeSerialPort();
            return fail(Failure::VideoPort, settings.videoPort);
        }
        videoOpened = true;
    }
    if (settings.rgbLink && !SerialDevice::same(settings.rgbPort, settings.lcdPort)) {
        // A failure here also closes the video matrix port that this call may already have opened.
        if (!m_rgbMatrix.openSerialPort(settings, settings.rgbPort)) {
            m_main.closeSerialPort();
            m_videoMatrix.closeSerialPort();
            return fail(Failure::RgbPort, settings.rgbPort);
        }
        rgbOpened = true;
    }
    // Flags and settings change only now, after every port opened, so a failed open leaves the
    // previous state in place.
    endBatchesUnderWay();
    m_settings = settings;
    videoMatrixOpened = videoOpened;
    rgbMatrixOpened = rgbOpened;
    isComOpen = true;
    return result;
}

void LinkController::close()
{
    // Batches end before any port closes. In wireless mode only the TCP link is closed; the serial
    // branch closes all three ports and clears both matrix flags.
    endBatchesUnderWay();
    if (isWirelessMode) {
        m_main.closeWireless();
        isWirelessMode = false;
    } else {
        m_main.closeSerialPort();
        m_videoMatrix.closeSerialPort();
        m_rgbMatrix.closeSerialPort();
        videoMatrixOpened = false;
        rgbMatrixOpened = false;
    }
    isComOpen = false;
}

bool LinkController::isOpen() const
{
    return isComOpen;
}

bool LinkController::isUp(const Communication &link) const
{
    // The main link in wireless mode is up only while its socket is connected. Every other link is
    // judged by its serial port.
    if (&link == &m_main && isWirelessMode)
        return link.tcpSocket()->state() == QAbstractSocket::ConnectedState;
    return link.serialPort()->isOpen();
}

QString LinkController::lose(Communication *link)
{
    if (!isComOpen)
        return QString();
    // Only the lost port is closed and isComOpen stays true, so anyPortOpen can still tell whether
    // the set has a port left.
    if (link == &m_main) {
        if (isWirelessMode) {
            m_main.closeWireless();
            return m_settings.ipAddress + QLatin1Char(':') + QString::number(m_settings.tcpPort);
        }
        m_main.closeSerialPort();
        return m_settings.lcdPort;
    }
    // A matrix sharing the processor's port has its flag false and so falls through to the empty
    // result.
    if (link == &m_videoMatrix && videoMatrixOpened) {
        m_videoMatrix.closeSerialPort();
        return m_settings.videoPort;
    }
    if (link == &m_rgbMatrix && rgbMatrixOpened) {
        m_rgbMatrix.closeSerialPort();
        return m_settings.rgbPort;
    }
    return QString();
}

bool LinkController::anyPortOpen() const
{
    if (!isComOpen)
        return false;
    return isUp(m_main) || (videoMatrixOpened && isUp(m_videoMatrix))
        || (rgbMatrixOpened && isUp(m_rgbMatrix));
}

QString LinkController::openPortsText() const
{
    if (!isComOpen)
        return QString();
    if (isWirelessMode)
        return isUp(m_main) ? QStringLiteral("WIRELESS ") : QString();
    const QLatin1Char blank(' ');
    // Example: lcdPort COM1 up, video on COM2 opened and up, and RGB linked on COM1, sharing it.
    // The text is "COM1 COM2 COM1 ".
    const bool mainUp = isUp(m_main);
    QString text;
    if (mainUp)
        text += m_settings.lcdPort + blank;
    // A matrix on the splicing processor's port is listed with that port.
    if (m_settings.videoLink && (videoMatrixOpened ? isUp(m_videoMatrix) : mainUp))
        text += m_settings.videoPort + blank;
    if (m_settings.rgbLink && (rgbMatrixOpened ? isUp(m_rgbMatrix) : mainUp))
        text += m_settings.rgbPort + blank;
    return text;
}

LinkController::Prompt LinkController::promptFor(const OpenResult &result)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("Vexilo_Windows", text); };
    switch (result.failure) {
    case Failure::None:
        break;
    case Failure::WirelessAddress:
        return { tr("Prompt"), tr("Please confirm that the IP address or port is correct!") };
    case Failure::AddressNotFourNumbers:
        return { tr("Prompt"),
                 tr("The IP address must be four numbers from 0 to 255 separated by dots, "
                    "in the digits 0-9!") };
    case Failure::AddressLeadingZero:
        return { tr("Prompt"),
                 tr("Please write the IP address without leading zeros (1, not 01): "
                    "some devices read 010 as 8!") };
    case Failure::PortOutOfRange:
        return { tr("Prompt"), tr("Please enter a port from 1 to 65535 in the digits 0-9!") };
    case Failure::MatrixPortsClash:
        return { tr("Warning"), tr("The video matrix port conflicts with the RGB matrix port!") };
    case Failure::MainPort:
    case Failure::VideoPort:
    case Failure::RgbPort:
        return {
            tr("Prompt"),
            tr("Please confirm whether %1 exists or has been occupied!").arg(result.port.toUpper())
        };
    }
    // Reached for Failure::None, giving an empty title and text.
    return {};
}
