#ifndef LOOPBACKSERVER_H
#define LOOPBACKSERVER_H

#include <QByteArray>
#include <QTcpServer>

class QTcpSocket;

// A TCP server on 127.0.0.1 with a port the kernel chooses, standing in
// for the wireless serial module. It keeps the first connection and collects
// what arrives on it.
class LoopbackServer : public QObject
{
    Q_OBJECT

public:
    LoopbackServer();

    bool listen();
    quint16 port() const { return m_server.serverPort(); }

    // Until count bytes have arrived or timeoutMs passed; the limit only
    // ends a read that fails.
    QByteArray read(int count, int timeoutMs = 10000);
    QByteArray received() const { return m_received; }
    void dropClient(); // the module goes away
    QTcpSocket *client() const { return m_client; } // null until connected

private:
    QTcpServer m_server;
    QTcpSocket *m_client = nullptr;
    QByteArray m_received;
};

#endif // LOOPBACKSERVER_H
