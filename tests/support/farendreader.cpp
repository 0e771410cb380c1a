/*
 * Reads what the console wrote to a non-blocking far-end descriptor while serving this thread's
 * events, so that writes made in the same thread can go on. drain takes only what is there now;
 * read and readExactly repeat it until count bytes or the timeout, and readFor repeats it for a
 * fixed time.
 */
#include "farendreader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <unistd.h>

namespace FarEndReader {

void drain(int fd, QByteArray *into, qint64 most)
{
    if (fd < 0)
        return;
    char buffer[65536];
    // A negative most never reaches zero, so the loop ends only when read gives nothing more, an
    // error or end of file.
    for (qint64 left = most; left != 0;) {
        const size_t size = left < 0 ? sizeof buffer : size_t(qMin<qint64>(left, sizeof buffer));
        const ssize_t n = ::read(fd, buffer, size);
        if (n <= 0)
            return;
        into->append(buffer, int(n));
        if (left > 0)
            left -= n;
    }
}

namespace {

QByteArray readUpTo(int fd, qint64 count, int timeoutMs, bool exactly)
{
    QByteArray data;
    QElapsedTimer clock;
    clock.start();
    while (data.size() < count && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // readExactly asks only for the missing bytes: with count 10 and 7 held, at most 3 are
        // read and the rest stay in fd.
        drain(fd, &data, exactly ? count - data.size() : -1);
        if (data.size() < count)
            QThread::msleep(1);
    }
    return data;
}

} // namespace

QByteArray read(int fd, qint64 count, int timeoutMs)
{
    return readUpTo(fd, count, timeoutMs, false);
}

QByteArray readExactly(int fd, qint64 count, int timeoutMs)
{
    return readUpTo(fd, count, timeoutMs, true);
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
    // Takes what arrived during the last sleep, after the deadline passed.
    drain(fd, &data);
    return data;
}

} // namespace FarEndReader
