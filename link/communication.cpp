#include "link/communication.h"

#include "link/linkstate.h"
#include "link/modulesocket.h"
#include "link/powerframe.h"
#include "link/serialdevice.h"
#include "link/signaltypetable.h"
#include "link/spliceframe.h"
#include "link/textencoding.h"
#include "matrix/matrixbuilders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

std::atomic_bool allStopped { false };
quint64 linkChanges = 0; // moved on by each open and each close of the link

// How long a command may wait for the port to take it, in ms.
constexpr int handOverMs = 100;

// Writes as much of bytes as the port takes within boundMs of clock's
// start, straight to the descriptor, so that what was not taken is held
// nowhere. Returns the number of bytes taken, or -1 once the descriptor
// says the link is gone before it took any: bytes taken before it failed
// may have reached the device, and the next write tells the loss.
qint64 writeWithin(int fd, bool socket, const QByteArray &bytes, const QElapsedTimer &clock,
                   int boundMs)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const char *data = bytes.constData() + done;
        const size_t size = size_t(bytes.size() - done);
        // A socket whose peer is gone must not raise SIGPIPE.
        const ssize_t n = socket ? ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT)
                                 : ::write(fd, data, size);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOBUFS)
            return done > 0 ? done : -1;
        const qint64 left = boundMs - clock.elapsed();
        if (left <= 0)
            break;
        pollfd room { fd, POLLOUT, 0 };
        const int ready = ::poll(&room, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        // A hang-up without room is told by the port's own error or
        // disconnection.
        if (ready < 0 || (ready > 0 && !(room.revents & POLLOUT)))
            break;
        // Room, or the bound has run out: the write decides, once more at
        // the end, since a tty's POLLOUT waits for fewer than 256 bytes
        // pending while its write() takes bytes long before.
    }
    return done;
}

// Whether one of the commands is a power frame read on its own.
bool holdsPowerFrame(const QList<QByteArray> &commands)
{
    for (const QByteArray &command : commands) {
        if (PowerFrame::read({}, command).power)
            return true;
    }
    return false;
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

void endBatchesUnderWay()
{
    ++linkChanges;
}

BatchStop untilLinkChanges()
{
    return [now = linkChanges] { return linkChanges != now; };
}

Communication::Communication(Device device, QObject *parent)
    : QObject(parent)
    , m_readsFrames(device == Device::SplicingProcessor)
    , m_serialPort(new QSerialPort)
    , m_tcpSocket(new QTcpSocket)
{
    // The matrix browsing worker's queued step carries its texts as this type.
    qRegisterMetaType<QList<QString>>("QList<QString>");
    qRegisterMetaType<Communication::Handed>("Communication::Handed");

    connect(m_serialPort, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) {
                // A pulled cable or a closed pty raises ResourceError, or ReadError
                // on a hang-up, in a burst of thousands; closing the port ends the
                // burst and the loss is told once.
                if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError
                    || e == QSerialPort::WriteError)
                    serialLost();
            });
    // Replies are never used; reading them keeps neither the kernel's nor
    // our own buffers growing.
    connect(m_serialPort, &QIODevice::readyRead, this, [this] { m_serialPort->readAll(); });
    connect(m_tcpSocket, &QIODevice::readyRead, this, [this] { m_tcpSocket->readAll(); });
    connect(m_tcpSocket, &QTcpSocket::disconnected, this, &Communication::tcpLost);
}

Communication::~Communication()
{
    m_serialUp = false;
    m_tcpUp = false;
    delete m_tcpSocket;
    delete m_serialPort;
}

// The loss may be noticed inside a write of ours or of Qt's, so the port is
// closed once that has returned.
void Communication::serialLost()
{
    if (!m_serialUp)
        return;
    m_serialUp = false;
    forget(&m_serial);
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

void Communication::tcpLost()
{
    if (!m_tcpUp)
        return;
    m_tcpUp = false;
    forget(&m_tcp);
    // Told once the socket call that noticed it has returned.
    QMetaObject::invokeMethod(this, &Communication::linkLost, Qt::QueuedConnection);
}

bool Communication::openSerialPort(LinkSettings settings, const QString &portName)
{
    // A port already open refuses to open again and stays as it is, its
    // kept rest with it.
    if (m_serialPort->isOpen())
        return false;
    forget(&m_serial);
    m_serialPort->setPortName(portName);
    if (!m_serialPort->open(QIODevice::ReadWrite))
        return false;
    // Our writes must never block the GUI, whatever the port's driver.
    const int fd = int(m_serialPort->handle());
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        m_serialPort->close();
        return false;
    }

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

    m_starts.openedOn(SerialDevice::ofDescriptor(fd));
    m_serialUp = true;
    return true;
}

void Communication::closeSerialPort()
{
    m_serialUp = false;
    forget(&m_serial);
    m_serialPort->close();
}

bool Communication::connectWireless(const QString &address, quint16 port)
{
    endWireless();
    m_tcpSocket->abort();
    m_tcpSocket->connectToHost(address, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    if (!m_tcpSocket->waitForConnected(1000))
        return false;
    // POLLOUT then waits for the kernel's unsent bytes to fall to the
    // bound, which is part of what a command waits for (ModuleSocket::hasRoom).
    // The kernel takes a write only while fewer than the low-water mark are
    // unsent: one above the bound, or a module left holding the bound
    // exactly, which ModuleSocket::belowBound lets through, would take no command
    // and hold each up for the whole hand-over bound.
    const int fd = int(m_tcpSocket->socketDescriptor());
    const int lowWater = ModuleSocket::heldBound + 1;
    m_tcpLowWater
        = ::setsockopt(fd, IPPROTO_TCP, TCP_NOTSENT_LOWAT, &lowWater, sizeof lowWater) == 0;
    m_starts.openedOn(QStringLiteral("t%1:%2")
                          .arg(m_tcpSocket->peerAddress().toString())
                          .arg(m_tcpSocket->peerPort()));
    m_tcpUp = true;
    return true;
}

void Communication::closeWireless()
{
    endWireless();
    m_tcpSocket->close();
}

void Communication::endWireless()
{
    m_tcpUp = false;
    forget(&m_tcp);
    if (m_tcpSocket->state() == QAbstractSocket::ConnectedState && m_tcpSocket->isValid()
        && m_tcpSocket->socketDescriptor() >= 0)
        ModuleSocket::endInOrder(int(m_tcpSocket->socketDescriptor()));
}

// The serial port or the TCP socket, if it is up. While Qt reports a remote
// close it has already closed the descriptor, yet still says connected and
// still returns the old number, which the next open may reuse: only a
// socket Qt still holds open is written to.
bool Communication::portOf(bool socket, Port *port)
{
    if (socket) {
        if (!m_tcpUp || m_tcpSocket->state() != QAbstractSocket::ConnectedState
            || !m_tcpSocket->isValid())
            return false;
        *port = { int(m_tcpSocket->socketDescriptor()), true, &m_tcp };
    } else {
        if (!m_serialUp || !m_serialPort->isOpen())
            return false;
        *port = { int(m_serialPort->handle()), false, &m_serial };
    }
    return port->fd >= 0;
}

void Communication::portLost(const Port &port)
{
    if (port.socket)
        tcpLost();
    else
        serialLost();
}

// Reads bytes as the device will, after what the bytes before them leave
// waiting (a kept rest goes out first), and counts a power command found
// so, written or not: it was the operator's last.
Communication::Handed Communication::writeCommand(const QByteArray &bytes)
{
    if (m_readsFrames) {
        const KeptRest &rest = (isWirelessMode ? m_tcp : m_serial).rest;
        const QByteArray &before = rest.bytes.isEmpty() ? m_starts.current() : rest.unfinished;
        if (PowerFrame::read(before, bytes).power)
            ++m_powerGeneration;
    }
    return handOver(bytes);
}

// The device's stream goes on with bytes a port took.
void Communication::advanceStream(const QByteArray &taken)
{
    if (m_readsFrames)
        m_starts.continueWith(taken);
}

// A command is written only when the link is open now and the port took
// every byte within the hand-over bound. What it did not take is dropped,
// unless it took part of the command: the rest is kept and goes first, so
// that no other command follows half of one while the link stays open.
// Closing or losing the link drops the rest all the same (see the class).
Communication::Handed Communication::handOver(const QByteArray &bytes)
{
    Port port;
    if (!isComOpen || batchesStopped() || !portOf(isWirelessMode, &port))
        return Handed::None;
    Transport *transport = port.transport;
    KeptRest *rest = &transport->rest;
    const int bound = handOverBound(port);
    if (bound < 0)
        return Handed::None;
    transport->stalled = false;
    QElapsedTimer clock;
    clock.start();
    if (!rest->bytes.isEmpty()) {
        const qint64 n = writeWithin(port.fd, port.socket, rest->bytes, clock, bound);
        if (n < 0) {
            portLost(port);
            return Handed::None;
        }
        advanceStream(rest->bytes.left(int(n)));
        rest->bytes.remove(0, int(n));
        // The command itself got nothing: it is refused as by a stalled
        // port, and so are the next ones until the port takes bytes of
        // their own.
        if (!rest->bytes.isEmpty()) {
            transport->stalled = true;
            return Handed::None;
        }
        dropRest(rest);
    }
    if (port.socket && !ModuleSocket::hasRoom(port.fd, m_tcpLowWater, clock, bound)) {
        transport->stalled = true;
        return Handed::None;
    }
    const qint64 n = writeWithin(port.fd, port.socket, bytes, clock, bound);
    if (n < 0) {
        portLost(port);
        return Handed::None;
    }
    if (n == 0) {
        transport->stalled = true;
        return Handed::None;
    }
    advanceStream(bytes.left(int(n)));
    if (n == bytes.size())
        return Handed::Whole;
    keepRest(port, bytes.mid(int(n)));
    return Handed::Part;
}

// A kept rest drains through its notifier, so no command waits behind it; a
// stalled serial port is tried with writes that do not wait (a tty's POLLOUT
// does not mean room for a frame), a stalled socket refused above the bound.
int Communication::handOverWait(const PortState &state)
{
    if (state.restKept)
        return 0;
    if (!state.stalled)
        return handOverMs;
    if (!state.socket)
        return 0;
    return state.belowBound ? handOverMs : -1;
}

// What the kernel is asked only where the answer decides.
int Communication::handOverBound(const Port &port)
{
    PortState state;
    state.socket = port.socket;
    state.stalled = port.transport->stalled;
    state.restKept = !port.transport->rest.bytes.isEmpty();
    if (state.socket && state.stalled && !state.restKept)
        state.belowBound = ModuleSocket::belowBound(port.fd);
    return handOverWait(state);
}

// The rest waits for a notifier on its descriptor, not for a timer: while
// the device stalls, nothing runs.
void Communication::keepRest(const Port &port, const QByteArray &bytes)
{
    KeptRest *rest = &port.transport->rest;
    rest->bytes = bytes;
    if (m_readsFrames)
        rest->unfinished = PowerFrame::read(m_starts.current(), bytes).unfinished;
    if (rest->room)
        return;
    rest->room = new QSocketNotifier(port.fd, QSocketNotifier::Write, this);
    connect(rest->room, &QSocketNotifier::activated, this,
            [this, socket = port.socket] { writeRest(socket); });
}

// The device keeps what it was sent: the stream it reads is not forgotten.
void Communication::forget(Transport *transport)
{
    dropRest(&transport->rest);
    transport->stalled = false;
}

void Communication::dropRest(KeptRest *rest)
{
    rest->bytes.clear();
    rest->unfinished.clear();
    if (!rest->room)
        return;
    // It may be the notifier whose signal is being served.
    rest->room->setEnabled(false);
    rest->room->deleteLater();
    rest->room = nullptr;
}

// The port has room: as much of the kept rest as it takes now.
void Communication::writeRest(bool socket)
{
    Port port;
    if (!portOf(socket, &port)) {
        // Gone meanwhile: its notifier must not stay on a closed descriptor.
        dropRest(socket ? &m_tcp.rest : &m_serial.rest);
        return;
    }
    QElapsedTimer noWait;
    noWait.start();
    KeptRest *rest = &port.transport->rest;
    const qint64 n = writeWithin(port.fd, port.socket, rest->bytes, noWait, 0);
    if (n < 0) {
        portLost(port);
        return;
    }
    // A stalled port stays so until a command's own bytes are taken: the
    // kernel may still hold more than the bound once the rest is in.
    advanceStream(rest->bytes.left(int(n)));
    rest->bytes.remove(0, int(n));
    if (rest->bytes.isEmpty())
        dropRest(rest);
}

int Communication::sendBatch(const QList<QByteArray> &commands, const QStringList &texts, int msec,
                             bool matrix, const BatchStop &stop, const BatchRoute &onRoute)
{
    int writtenCount = 0;
    // A batch belongs to the link as it was at its start: it ends at the
    // next close or open. So none crosses a Close or an Open, and one begun
    // on a closed link writes nothing.
    const BatchStop linkChanged = untilLinkChanges();
    // The power generation this batch holds, 0 while it holds none: a later
    // power frame of any other sender moves it on, and this batch ends
    // there, since the last power command is what the wall ends in.
    quint64 ownPower = 0;
    const BatchStop ended = [&] {
        return linkChanged() || (stop && stop())
            || (ownPower != 0 && ownPower != m_powerGeneration);
    };
    // A batch of power commands (a delayed power-on) holds the wall from
    // its start, whatever the device makes of its first bytes, which may
    // join a frame start left on the stream into no power frame.
    if (m_readsFrames && !batchesStopped() && !ended() && holdsPowerFrame(commands))
        ownPower = ++m_powerGeneration;
    // texts is this batch's own copy: a batch sent from inside one of our
    // pauses replaces the member lists but not what we report.
    for (int i = 0; i < commands.size(); ++i) {
        // An ended batch writes and reports nothing more.
        if (batchesStopped() || ended())
            break;
        const quint64 before = m_powerGeneration;
        // A command whose own link is gone is not written anywhere else.
        const Handed handed = !onRoute || onRoute() ? writeCommand(commands.at(i)) : Handed::None;
        // A power frame the command's bytes make, its own or one that
        // earlier bytes began, is this batch's power command: it ends every
        // earlier batch, never this one.
        if (m_powerGeneration != before)
            ownPower = m_powerGeneration;
        writtenCount += handed != Handed::None ? 1 : 0;
        emit sendComData(texts.value(i), handed, matrix);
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
    // Typed power frames are power commands like any other, read as the
    // device reads them (writeCommand).
    emit sendDebug(writeCommand(bytes));
}

QList<QByteArray> Communication::getSpliceInstruction(const QString &commandCode,
                                                      const QString &dataCode, bool perScreen,
                                                      int targetType)
{
    spliceComList
        = SpliceFrame::batchTexts(commandCode, dataCode, perScreen, targetType, selectedScreens);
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
    if (msec <= 0 || ended())
        return;
    QElapsedTimer clock;
    clock.start();
    const qint64 length = qint64(msec) * 1000000; // ns
    // Asleep until the end or the next event: the timer is the end's event.
    // A precise one, since a coarse timer may fire 5 % late.
    QTimer end;
    end.setTimerType(Qt::PreciseTimer);
    end.setSingleShot(true);
    for (;;) {
        const qint64 left = length - clock.nsecsElapsed();
        if (left <= 0 || ended())
            return;
        // Fired inside a nested pause, or a shade early: set again for what
        // is left.
        if (!end.isActive())
            end.start(int((left + 999999) / 1000000));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}
