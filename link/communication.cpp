#include "link/communication.h"

#include "link/linkstate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QTcpSocket>
#include <QThread>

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
                // burst and the loss is told once.
                const bool lost = e == QSerialPort::ResourceError || e == QSerialPort::ReadError
                    || e == QSerialPort::WriteError;
                if (lost && m_serialUp) {
                    m_serialUp = false;
                    m_serialPort->close();
                    reportLoss();
                }
            });
    connect(m_tcpSocket, &QTcpSocket::disconnected, this, [this] {
        if (m_tcpUp) {
            m_tcpUp = false;
            reportLoss();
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

    m_serialPort->setBaudRate(settings.baudRate, QSerialPort::AllDirections);

    static const QSerialPort::DataBits dataBits[]
        = { QSerialPort::Data5, QSerialPort::Data6, QSerialPort::Data7, QSerialPort::Data8 };
    if (settings.dataBits >= 0 && settings.dataBits < 4)
        m_serialPort->setDataBits(dataBits[settings.dataBits]);
    if (settings.parity == 0)
        m_serialPort->setParity(QSerialPort::NoParity);
    if (settings.stopBits == 0)
        m_serialPort->setStopBits(QSerialPort::OneStop);
    else if (settings.stopBits == 1)
        m_serialPort->setStopBits(QSerialPort::TwoStop);
    if (settings.flowControl == 0)
        m_serialPort->setFlowControl(QSerialPort::NoFlowControl);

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

void Communication::reportLoss()
{
    emit linkLost();
}

// A command counts as written only when the link is open now and the
// transport took every byte.
bool Communication::writeCommand(const QByteArray &bytes)
{
    if (!isComOpen)
        return false;
    if (isWirelessMode) {
        if (!m_tcpUp || m_tcpSocket->state() != QAbstractSocket::ConnectedState)
            return false;
        return m_tcpSocket->write(bytes) == bytes.size();
    }
    if (!m_serialUp || !m_serialPort->isOpen())
        return false;
    return m_serialPort->write(bytes) == bytes.size();
}

int Communication::sendBatch(const QList<QByteArray> &commands, const QStringList &texts, int msec,
                             bool matrix)
{
    int writtenCount = 0;
    // texts is this batch's own copy: a batch sent from inside one of our
    // pauses replaces the member lists but not what we report.
    for (int i = 0; i < commands.size(); ++i) {
        const bool written = writeCommand(commands.at(i));
        writtenCount += written ? 1 : 0;
        emit sendComData(texts.value(i), written, matrix);
        pauseWithEvents(msec);
    }
    return writtenCount;
}

int Communication::sendComList(const QList<QByteArray> &commands, int msec, bool matrix)
{
    // A copy, taken now: a nested batch may rebuild the member list.
    const QStringList texts = matrix ? matrixComList : spliceComList;
    return sendBatch(commands, texts, msec, matrix);
}

int Communication::sendMatrixComList(const QList<QByteArray> &commands, const QStringList &texts,
                                     int msec)
{
    return sendBatch(commands, texts, msec, true);
}

void Communication::sendDebugData(const QByteArray &bytes)
{
    emit sendDebug(writeCommand(bytes));
}

void pauseWithEvents(int msec)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < msec) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        QThread::msleep(1);
    }
}
