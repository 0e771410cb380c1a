#include "farendreader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <unistd.h>

namespace FarEndReader {

void drain(int fd, QByteArray *into)
{
    if (fd < 0)
        return;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return;
        into->append(buffer, int(n));
    }
}

QByteArray read(int fd, qint64 count, int timeoutMs)
{
    QByteArray data;
    QElapsedTimer clock;
    clock.start();
    while (data.size() < count && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        drain(fd, &data);
        if (data.size() < count)
            QThread::msleep(1);
    }
    return data;
}

QByteArray readFor(int fd, int ms)
{
    QByteArray data;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        drain(fd, &data);
        QThread::msleep(1);
    }
    drain(fd, &data);
    return data;
}

} // namespace FarEndReader
