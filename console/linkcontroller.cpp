#include "console/linkcontroller.h"

#include "link/communication.h"
#include "link/linkstate.h"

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
    auto fail = [&result](Failure failure, const QString &port = QString()) {
        result.failure = failure;
        result.port = port;
        return result;
    };

    if (settings.wireless) {
        if (!LinkSettings::isCompleteAddress(settings.ipAddress) || settings.tcpPort == 0)
            return fail(Failure::IncompleteAddress);
        if (!m_main.connectWireless(settings.ipAddress, settings.tcpPort))
            return fail(Failure::WirelessAddress);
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
    if (settings.videoLink && settings.rgbLink && settings.videoPort == settings.rgbPort) {
        m_main.closeSerialPort();
        return fail(Failure::MatrixPortsClash);
    }
    // A matrix whose port is the splicing processor's shares that link.
    if (settings.videoLink && settings.videoPort != settings.lcdPort) {
        if (!m_videoMatrix.openSerialPort(settings, settings.videoPort)) {
            m_main.closeSerialPort();
            m_rgbMatrix.closeSerialPort();
            return fail(Failure::VideoPort, settings.videoPort);
        }
        videoOpened = true;
    }
    if (settings.rgbLink && settings.rgbPort != settings.lcdPort) {
        if (!m_rgbMatrix.openSerialPort(settings, settings.rgbPort)) {
            m_main.closeSerialPort();
            m_videoMatrix.closeSerialPort();
            return fail(Failure::RgbPort, settings.rgbPort);
        }
        rgbOpened = true;
    }
    videoMatrixOpened = videoOpened;
    rgbMatrixOpened = rgbOpened;
    isComOpen = true;
    return result;
}

void LinkController::close()
{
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
