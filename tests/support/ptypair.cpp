#include "ptypair.h"

#include "farendreader.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair() = default;

PtyPair::~PtyPair()
{
    kill();
}

bool PtyPair::start()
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

qint64 PtyPair::writeFar(const char *data, qint64 size)
{
    if (m_farFd < 0)
        return 0;
    const ssize_t n = ::write(m_farFd, data, size_t(size));
    return n > 0 ? qint64(n) : 0;
}
