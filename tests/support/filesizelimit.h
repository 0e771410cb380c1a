#ifndef FILESIZELIMIT_H
#define FILESIZELIMIT_H

#include <csignal>
#include <sys/resource.h>

// Makes every write of this process past bytes fail, for the lifetime of
// the object. Tests run as root, whom file modes do not stop: a size limit
// holds for root as well. Unless asked to leave it as it is, the signal such
// a write raises is ignored, so the write fails with an error instead of
// ending the test.
class FileSizeLimit
{
public:
    enum Signal { SignalIgnored, SignalAsItIs };

    explicit FileSizeLimit(rlim_t bytes, Signal signal = SignalIgnored)
    {
        m_got = ::getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        struct rlimit limited = m_before;
        limited.rlim_cur = bytes;
        m_previous = signal == SignalIgnored ? std::signal(SIGXFSZ, SIG_IGN) : SIG_ERR;
        m_set = m_got && ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_set)
            ::setrlimit(RLIMIT_FSIZE, &m_before);
        if (m_previous != SIG_ERR)
            std::signal(SIGXFSZ, m_previous);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return m_set; }

private:
    struct rlimit m_before
    {
    };
    void (*m_previous)(int) = SIG_DFL;
    bool m_got = false;
    bool m_set = false;
};

#endif // FILESIZELIMIT_H
