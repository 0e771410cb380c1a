#include "ptypair.h"

#include "farendreader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Bytes that no command of the console holds: DEL on either side of text.
const char Marker[] = "\x7f"
                      "the console's last byte was before this"
                      "\x7f";
const qint64 MarkerSize = qint64(sizeof Marker) - 1;

} // namespace

PtyPair::PtyPair() = default;

PtyPair::~PtyPair()
{
    kill();
}

bool PtyPair::start()
{
    return launch() && awaitLinks();
}

bool PtyPair::launch()
{
    if (!m_dir.isValid())
        return false;
    const QString opts = QStringLiteral(",raw,echo=0,link=");
    m_socat.setProgram(QStringLiteral("socat"));
    // socat stands for the cable and the device, which no fault library
    // preloaded into the program under test reaches.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_PRELOAD"));
    m_socat.setProcessEnvironment(environment);
    m_socat.setArguments(
        { QStringLiteral("pty") + opts + nearEnd(), QStringLiteral("pty") + opts + farEnd() });
    m_socat.start();
    // Limits for a machine busy with other work; a pair that comes up
    // returns at once.
    if (!m_socat.waitForStarted(30000))
        return false;
    m_pid = m_socat.processId();
    return true;
}

bool PtyPair::awaitLinks()
{
    if (m_pid == 0)
        return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        if (QFileInfo::exists(nearEnd()) && QFileInfo::exists(farEnd()))
            return openFarEnd();
        QThread::msleep(5);
    }
    return false;
}

bool PtyPair::openFarEnd()
{
    m_farFd = ::open(farEnd().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_farFd < 0)
        return false;
    termios tio;
    if (tcgetattr(m_farFd, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(m_farFd, TCSANOW, &tio);
    }
    return true;
}

void PtyPair::kill()
{
    if (m_farFd >= 0) {
        ::close(m_farFd);
        m_farFd = -1;
    }
    if (m_pid > 0) {
        ::kill(pid_t(m_pid), SIGKILL);
        m_socat.waitForFinished(30000);
        m_pid = 0;
    }
}

QByteArray PtyPair::read(int count, int timeoutMs)
{
    return FarEndReader::read(m_farFd, count, timeoutMs);
}

QByteArray PtyPair::readExactly(int count, int timeoutMs)
{
    return FarEndReader::readExactly(m_farFd, count, timeoutMs);
}

QByteArray PtyPair::readFor(int ms)
{
    return FarEndReader::readFor(m_farFd, ms);
}

QByteArray PtyPair::readThenFor(int count, int ms)
{
    const QByteArray awaited = read(count);
    return awaited + readFor(ms);
}

QByteArray PtyPair::readUpToNow(int consoleFd, int timeoutMs)
{
    if (consoleFd < 0 || m_farFd < 0)
        return QByteArrayLiteral("(the console's port is not open)");
    // Events already due are served first, so that a write the console
    // queued for right away goes out before the marker. Its descriptor does
    // not block: the marker goes out as the terminal takes it, while the
    // far end is read.
    QCoreApplication::processEvents();
    qint64 marked = 0;
    QByteArray data;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (marked < MarkerSize) {
            const ssize_t n = ::write(consoleFd, Marker + marked, size_t(MarkerSize - marked));
            if (n > 0)
                marked += n;
            else if (n < 0 && errno != EAGAIN && errno != EINTR)
                return data + "(the marker could not be written)";
        }
        FarEndReader::drain(m_farFd, &data);
        const int at = data.indexOf(QByteArray::fromRawData(Marker, int(MarkerSize)));
        if (at >= 0)
            return data.remove(at, int(MarkerSize));
        pollfd wake[] = { { m_farFd, POLLIN, 0 }, { consoleFd, POLLOUT, 0 } };
        ::poll(wake, marked < MarkerSize ? 2 : 1, 100);
    }
    return data + "(the marker did not arrive)";
}

QByteArray PtyPair::readAfterPause(int consoleFd, int pauseMs)
{
    QTest::qWait(pauseMs + PauseMargin);
    if (consoleFd >= 0)
        return readUpToNow(consoleFd);
    // The terminal queues what this descriptor writes behind all that the
    // console wrote before it closed its own.
    const int own = ::open(nearEnd().toLocal8Bit().constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (own < 0)
        return QByteArrayLiteral("(the near end could not be opened)");
    const QByteArray data = readUpToNow(own);
    ::close(own);
    return data;
}

qint64 PtyPair::writeFar(const char *data, qint64 size)
{
    if (m_farFd < 0)
        return 0;
    const ssize_t n = ::write(m_farFd, data, size_t(size));
    return n > 0 ? qint64(n) : 0;
}
