#include "loopbackserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>

LoopbackServer::LoopbackServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        QTcpSocket *socket = m_server.nextPendingConnection();
        // Later clients are discarded, so only the first connection's bytes are collected.
        if (m_client) {
            socket->deleteLater();
            return;
        }
        m_client = socket;
        connect(socket, &QTcpSocket::readyRead, this,
                [this] { m_received += m_client->readAll(); });
    });
}

bool LoopbackServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QByteArray LoopbackServer::read(int count, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Returns everything collected so far, which may be more or fewer than count bytes.
    while (m_received.size() < count && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return m_received;
}

void LoopbackServer::dropClient()
{
    if (m_client) {
        m_client->abort();
        m_client->deleteLater();
        m_client = nullptr;
    }
    m_server.close();
}
