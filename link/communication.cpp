#include "link/communication.h"

#include "link/linkstate.h"
#include "link/powerframe.h"
#include "link/signaltypetable.h"
#include "link/spliceframe.h"
#include "link/textencoding.h"
#include "matrix/matrixbuilders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QTcpSocket>
#include <QThread>

#include <atomic>

namespace {

std::atomic_bool allStopped { false };

// How long a command may take to leave the port's buffer, in ms.
constexpr int handOverMs = 100;

// write() only queues the bytes; they count once the transport has handed
// every one of them to the system.
bool handOver(QIODevice *device, const QByteArray &bytes)
{
    if (device->write(bytes) != bytes.size())
        return false;
    QElapsedTimer clock;
    clock.start();
    while (device->bytesToWrite() > 0) {
        const qint64 left = handOverMs - clock.elapsed();
        if (left <= 0 || !device->waitForBytesWritten(int(left)))
            break;
    }
    return device->bytesToWrite() == 0;
}

} // namespace

void setBatchesStopped(bool stopped)
{
    allStopped = stopped;
}

bool batchesStopped()
{
    return allStopped;
}

Communication::Communication(QObject *parent)
    : QObject(parent)
    , m_serialPort(new QSerialPort)
    , m_tcpSocket(new QTcpSocket)
{
    // The matrix browsing worker's queued step carries its texts as this type.
    qRegisterMetaType<QList<QString>>("QList<QString>");

    connect(m_serialPort, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) {
                // A pulled cable or a closed pty raises ResourceError, or ReadError
                // on a hang-up, in a burst of thousands; closing the port ends the
                // burst and the loss is told once. The error may come from inside
                // a write of ours, so the port is closed once that has returned.
                const bool lost = e == QSerialPort::ResourceError || e == QSerialPort::ReadError
                    || e == QSerialPort::WriteError;
                if (lost && m_serialUp) {
                    m_serialUp = false;
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            if (m_serialUp)
                                return; // opened again meanwhile: nothing lost
                            m_serialPort->close();
                            emit linkLost();
                        },
                        Qt::QueuedConnection);
                }
            });
    // Replies are never used; reading them keeps neither the system's nor
    // our own buffers growing.
    connect(m_serialPort, &QIODevice::readyRead, this, [this] { m_serialPort->readAll(); });
    connect(m_tcpSocket, &QIODevice::readyRead, this, [this] { m_tcpSocket->readAll(); });
    connect(m_tcpSocket, &QTcpSocket::disconnected, this, [this] {
        if (m_tcpUp) {
            m_tcpUp = false;
            // Told once the socket call that noticed it has returned.
            QMetaObject::invokeMethod(this, &Communication::linkLost, Qt::QueuedConnection);
        }
    });
}

Communication::~Communication()
{
    m_serialUp = false;
    m_tcpUp = false;
    delete m_tcpSocket;
    delete m_serialPort;
}

bool Communication::openSerialPort(LinkSettings settings, const QString &portName)
{
    m_serialPort->setPortName(portName);
    if (!m_serialPort->open(QIODevice::ReadWrite))
        return false;

    // A port that refuses a setting would talk to the device at some other
    // one: it is not open for us.
    bool set = m_serialPort->setBaudRate(settings.baudRate, QSerialPort::AllDirections);
    static const QSerialPort::DataBits dataBits[]
        = { QSerialPort::Data5, QSerialPort::Data6, QSerialPort::Data7, QSerialPort::Data8 };
    if (settings.dataBits >= 0 && settings.dataBits < 4)
        set = set && m_serialPort->setDataBits(dataBits[settings.dataBits]);
    if (settings.parity == 0)
        set = set && m_serialPort->setParity(QSerialPort::NoParity);
    if (settings.stopBits == 0)
        set = set && m_serialPort->setStopBits(QSerialPort::OneStop);
    else if (settings.stopBits == 1)
        set = set && m_serialPort->setStopBits(QSerialPort::TwoStop);
    if (settings.flowControl == 0)
        set = set && m_serialPort->setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        m_serialPort->close();
        return false;
    }

    m_serialUp = true;
    return true;
}

void Communication::closeSerialPort()
{
    m_serialUp = false;
    m_serialPort->close();
}

bool Communication::connectWireless(const QString &address, quint16 port)
{
    m_tcpUp = false;
    m_tcpSocket->abort();
    m_tcpSocket->connectToHost(address, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    m_tcpUp = m_tcpSocket->waitForConnected(1000);
    return m_tcpUp;
}

void Communication::closeWireless()
{
    m_tcpUp = false;
    m_tcpSocket->close();
}

// A command counts as written only when the link is open now and the
// transport handed every byte to the system (and did not fail doing it).
bool Communication::writeCommand(const QByteArray &bytes)
{
    if (!isComOpen || batchesStopped())
        return false;
    if (isWirelessMode) {
        if (!m_tcpUp || m_tcpSocket->state() != QAbstractSocket::ConnectedState)
            return false;
        return handOver(m_tcpSocket, bytes) && m_tcpUp;
    }
    if (!m_serialUp || !m_serialPort->isOpen())
        return false;
    return handOver(m_serialPort, bytes) && m_serialUp;
}

int Communication::sendBatch(const QList<QByteArray> &commands, const QStringList &texts, int msec,
                             bool matrix, const BatchStop &stop, const BatchRoute &onRoute)
{
    int writtenCount = 0;
    // The power generation after this batch's latest power frame, 0 before
    // its first: a later power frame of any other sender moves it on, and
    // this batch ends there, since the last power command is what the wall
    // ends in.
    quint64 ownPower = 0;
    const BatchStop ended
        = [&] { return (stop && stop()) || (ownPower != 0 && ownPower != m_powerGeneration); };
    // texts is this batch's own copy: a batch sent from inside one of our
    // pauses replaces the member lists but not what we report.
    for (int i = 0; i < commands.size(); ++i) {
        // An ended batch writes and reports nothing more.
        if (batchesStopped() || ended())
            break;
        const QByteArray &command = commands.at(i);
        if (!matrix && PowerFrame::carriesPower(command))
            ownPower = ++m_powerGeneration;
        // A command whose own link is gone is not written anywhere else.
        const bool written = (!onRoute || onRoute()) && writeCommand(command);
        writtenCount += written ? 1 : 0;
        emit sendComData(texts.value(i), written, matrix);
        pauseWithEvents(msec, ended);
    }
    return writtenCount;
}

int Communication::sendComList(const QList<QByteArray> &commands, int msec, bool matrix,
                               const BatchStop &stop, const BatchRoute &onRoute)
{
    // A copy, taken now: a nested batch may rebuild the member list.
    const QStringList texts = matrix ? matrixComList : spliceComList;
    return sendBatch(commands, texts, msec, matrix, stop, onRoute);
}

int Communication::sendMatrixComList(const QList<QByteArray> &commands, const QStringList &texts,
                                     int msec, const BatchStop &stop, const BatchRoute &onRoute)
{
    return sendBatch(commands, texts, msec, true, stop, onRoute);
}

void Communication::sendDebugData(const QByteArray &bytes)
{
    // Typed power frames are power commands like any other.
    if (PowerFrame::carriesPower(bytes))
        ++m_powerGeneration;
    emit sendDebug(writeCommand(bytes));
}

QList<QByteArray> Communication::getSpliceInstruction(const QString &commandCode,
                                                      const QString &dataCode, bool perScreen,
                                                      int targetType)
{
    spliceComList = SpliceFrame::batchTexts(commandCode, dataCode, perScreen, targetType,
                                            selectedScreens);
    return TextEncoding::hexListToBytes(spliceComList);
}

QList<QByteArray> Communication::getMatrixSwitchInstruction(MatrixLinkage linkage)
{
    // The selection as it is now.
    MatrixBuilders::Batch batch = MatrixBuilders::switchBatch(linkage, matrixOutputs);
    matrixComList.swap(batch.texts);
    matrixSignalType = batch.signalType;
    return batch.commands;
}

QList<QByteArray> Communication::getMatrixPlanInstruction(MatrixLinkage linkage, int preset,
                                                          bool recall)
{
    MatrixBuilders::Batch batch = MatrixBuilders::planBatch(linkage, preset, recall);
    matrixComList.swap(batch.texts);
    matrixSignalType = batch.signalType;
    return batch.commands;
}

int Communication::signalTypeIndex(const QString &signalType)
{
    return SignalTypeTable::matrixIndexOf(signalType);
}

QString Communication::checksumHex(const QString &hexText, int mode, int mask)
{
    return MatrixBuilders::checksumHex(hexText, mode, mask);
}

int Communication::hexDigitValue(QChar c)
{
    return TextEncoding::hexDigitValue(c);
}

QByteArray Communication::hexStringToBytes(const QString &text)
{
    return TextEncoding::hexStringToBytes(text);
}

QList<QByteArray> Communication::hexListToBytes(const QStringList &texts)
{
    return TextEncoding::hexListToBytes(texts);
}

QList<QByteArray> Communication::textListToBytes(const QStringList &texts)
{
    return TextEncoding::textListToBytes(texts);
}

QList<QByteArray> Communication::mixedListToBytes(const QStringList &texts)
{
    return TextEncoding::mixedListToBytes(texts);
}

void pauseWithEvents(int msec, const BatchStop &stop)
{
    // A close or a Stop served by the events below ends the wait at once.
    auto ended = [&stop] { return batchesStopped() || (stop && stop()); };
    QElapsedTimer clock;
    clock.start();
    const qint64 length = qint64(msec) * 1000000; // ns
    while (clock.nsecsElapsed() < length && !ended()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        const qint64 left = length - clock.nsecsElapsed();
        if (left <= 0 || ended())
            break;
        // 1 ms between passes; the last one no longer than what is left.
        QThread::usleep(ulong(qMin<qint64>(1000, (left + 999) / 1000)));
    }
}
