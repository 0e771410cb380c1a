#ifndef COMMUNICATION_H
#define COMMUNICATION_H

#include "link/framestarts.h"
#include "link/linksettings.h"
#include "link/matrixlinkage.h"
#include "link/powerframe.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QSerialPort;
class QSocketNotifier;
class QTcpSocket;

// Asked before each command of a batch and during each pause: true ends the
// batch there (its sender's Stop, a browsing step that is out of date).
using BatchStop = std::function<bool()>;
// Asked before each command of a batch: false means the link the batch was
// built for no longer carries it, and the command is reported not written.
using BatchRoute = std::function<bool()>;

// One outgoing link: a serial port or a TCP connection to the wireless serial
// module. Commands are written as bytes with a pause after each one; what a
// device sends back is read and dropped as it arrives.
//
// Commands go straight to the descriptor: one the port takes none of within its
// wait (handOverWait) is dropped and reported, and the rest of one taken in part
// goes out first; closing or losing the link drops that rest.
//
// The splicing processor reads all its link takes as one stream (PowerFrame),
// its frame start kept for each device (FrameStarts): a power frame so read is
// a power command.
class Communication : public QObject
{
    Q_OBJECT

public:
    // Whose link this is: only the splicing processor's reads its bytes as
    // frames.
    enum class Device { SplicingProcessor, MatrixSwitcher };

    explicit Communication(Device device = Device::SplicingProcessor, QObject *parent = nullptr);
    ~Communication() override;

    // Transport
    bool openSerialPort(LinkSettings settings, const QString &portName);
    void closeSerialPort();
    bool connectWireless(const QString &address, quint16 port);
    void closeWireless();

    // Each returns how many of the commands went out: those the port took
    // whole, and one cut short whose rest is kept to
    // go out next (reported as partly written).
    int sendComList(const QList<QByteArray> &commands, int msec, bool matrix,
                    const BatchStop &stop = {}, const BatchRoute &onRoute = {});
    int sendMatrixComList(const QList<QByteArray> &commands, const QStringList &texts, int msec,
                          const BatchStop &stop = {}, const BatchRoute &onRoute = {});
    void sendDebugData(const QByteArray &bytes);

    // Splicing processor frames for the current selection or a fixed target
    // (SpliceFrame::batchTexts); their texts are kept in spliceComList.
    QList<QByteArray> getSpliceInstruction(const QString &commandCode, const QString &dataCode,
                                           bool perScreen, int targetType);

    // Matrix switch and preset commands for the record's model
    // (MatrixBuilders), the switch to the current selection's outputs; their
    // texts are kept in matrixComList, their signal type in matrixSignalType.
    QList<QByteArray> getMatrixSwitchInstruction(MatrixLinkage linkage);
    QList<QByteArray> getMatrixPlanInstruction(MatrixLinkage linkage, int preset, bool recall);

    // The same as SignalTypeTable::matrixIndexOf, MatrixBuilders::checksumHex
    // and the TextEncoding functions, which read no member: any instance
    // serves, from any thread.
    static int signalTypeIndex(const QString &signalType);
    static QString checksumHex(const QString &hexText, int mode, int mask);
    static int hexDigitValue(QChar c);
    static QByteArray hexStringToBytes(const QString &text);
    static QList<QByteArray> hexListToBytes(const QStringList &texts);
    static QList<QByteArray> textListToBytes(const QStringList &texts);
    static QList<QByteArray> mixedListToBytes(const QStringList &texts);

    // What decides how long a command may wait for its port.
    struct PortState
    {
        bool socket = false; // the wireless module's TCP link, not the serial port
        // The port took nothing of a command within the hand-over bound.
        bool stalled = false;
        bool restKept = false; // the rest of a command cut short waits to go first
        bool belowBound = true; // the kernel holds at most 1 KB for the module
    };
    // How long a command may wait for the port to take it, in ms (0: tried
    // with writes that do not wait), or -1 when it is refused at once.
    static int handOverWait(const PortState &state);

    QSerialPort *serialPort() const { return m_serialPort; }
    QTcpSocket *tcpSocket() const { return m_tcpSocket; }

    QStringList spliceComList; // texts of the last splice batch
    QStringList matrixComList; // texts of the last matrix batch
    int matrixSignalType = 6; // signal-type index of the last matrix batch

    // What a write did: the port took every byte ("(OK)"), only some (the
    // rest goes out before anything else), or none.
    enum class Handed { Whole, Part, None };
    Q_ENUM(Handed)

signals:
    void sendComData(const QString &text, Communication::Handed handed, bool matrix);
    void sendDebug(Communication::Handed handed);
    // The open transport went away (cable pulled, module gone, peer closed);
    // reported once per loss.
    void linkLost();

private:
    // The rest of a command a transport took only in part, and the notifier
    // that tells when its descriptor has room again (there only while a rest
    // is kept).
    struct KeptRest
    {
        QByteArray bytes;
        QSocketNotifier *room = nullptr;
        // The unfinished frame start the device's stream ends with once
        // the rest is out.
        QByteArray unfinished;
    };
    // What the link knows of one transport beyond its descriptor,
    // forgotten whenever the transport is opened, closed or lost.
    struct Transport
    {
        KeptRest rest;
        // The port took nothing of a command within the hand-over bound,
        // and no bytes of a command since.
        bool stalled = false;
    };
    // A transport as the writes see it.
    struct Port
    {
        int fd = -1;
        bool socket = false;
        Transport *transport = nullptr;
    };

    Handed writeCommand(const QByteArray &bytes);
    Handed handOver(const QByteArray &bytes);
    void advanceStream(const QByteArray &taken);
    bool portOf(bool socket, Port *port);
    void portLost(const Port &port);
    static int handOverBound(const Port &port);
    void keepRest(const Port &port, const QByteArray &bytes);
    static void dropRest(KeptRest *rest);
    static void forget(Transport *transport);
    void writeRest(bool socket);
    void serialLost();
    void tcpLost();
    // The TCP link ends in order (ModuleSocket::endInOrder), its socket left to close.
    void endWireless();
    int sendBatch(const QList<QByteArray> &commands, const QStringList &texts, int msec,
                  bool matrix, const BatchStop &stop, const BatchRoute &onRoute);

    const bool m_readsFrames;
    QSerialPort *m_serialPort;
    QTcpSocket *m_tcpSocket;
    bool m_serialUp = false;
    bool m_tcpUp = false;
    Transport m_serial;
    Transport m_tcp;
    // TCP_NOTSENT_LOWAT was set on the socket, so that POLLOUT tells when
    // the kernel's unsent bytes have fallen.
    bool m_tcpLowWater = false;
    // The frame start the bytes the ports took so far end with, for each
    // device.
    FrameStarts m_starts;
    // Moved on by every power command about to go out on this link, written
    // or not, and by the start of a batch of power commands.
    quint64 m_powerGeneration = 0;
};

// Waits msec milliseconds while the GUI keeps serving events, asleep in the
// event loop until its end or the next event. It ends early when stop says so
// or once all batches are stopped, looked at after every event (a Stop, a
// close, a logout, a later power command).
void pauseWithEvents(int msec, const BatchStop &stop = {});

// Closing the console stops all batches: from then on no batch writes
// another command and no pause waits, so that batches nested in each other's
// pauses all unwind at once and the program can end.
void setBatchesStopped(bool stopped);
bool batchesStopped();

// Closing or opening the link ends every batch under way, nested ones
// included, and every sequence of batches sent as one command (a linked
// Splice, a button's frames): each notes the link's changes at its start and
// writes and reports nothing more once another has come. So nothing held at
// a Close goes out after the next Open, and nothing begun on a closed link
// goes out once it opens. GUI thread only, as all sending.
void endBatchesUnderWay();
// A stop that turns true at the next close or open of the link.
BatchStop untilLinkChanges();

#endif // COMMUNICATION_H
