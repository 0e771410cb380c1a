#ifndef PTYPAIR_H
#define PTYPAIR_H

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A pseudo-terminal pair joined by socat. The program under test opens
// nearEnd(); the test reads what arrived at farEnd().
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();

    bool start(); // launch() and awaitLinks()
    // socat started, and its two links awaited: many pairs come up side by
    // side when each is launched before any is awaited.
    bool launch();
    bool awaitLinks();
    void kill(); // the peer goes away, as a pulled cable would

    QString nearEnd() const { return m_dir.path() + QStringLiteral("/near"); }
    QString farEnd() const { return m_dir.path() + QStringLiteral("/far"); }

    // Reads the far end until `count` bytes have arrived or `timeoutMs`
    // passed, serving events meanwhile so that the writer can flush. The
    // limit only ends a read that fails: it is long enough for a machine
    // busy with other work.
    QByteArray read(int count, int timeoutMs = 10000);
    // The same, leaving what came after the first count bytes unread.
    QByteArray readExactly(int count, int timeoutMs = 10000);
    // Everything that arrives within `ms`.
    QByteArray readFor(int ms);
    // What read(count) reads, then everything that arrives within `ms`:
    // all that came, for a test that compares it whole, the bytes that
    // should come however late they are, and any that should not.
    QByteArray readThenFor(int count, int ms);
    // Everything the console had written to nearEnd() by now, without
    // waiting for a quiet time: a marker goes out on consoleFd, the
    // descriptor the console writes on, after the console's last byte, and
    // the far end is read until the marker arrives. The terminal keeps
    // writes in their order however late socat forwards them, so what came
    // before the marker is all there was. Bytes written later are not seen:
    // for a point where the console has provably finished (the click() that
    // ran a batch has returned).
    QByteArray readUpToNow(int consoleFd, int timeoutMs = 10000);
    // For a check that nothing more is written after a stop, a close or an
    // end: what readUpToNow reads once pauseMs, the longest pause after
    // which the console could still send, and PauseMargin have passed with
    // events served, so that a frame sent one pause late is seen. A
    // consoleFd of -1 is a port the console has closed: the marker then goes
    // out on a descriptor of its own on nearEnd().
    QByteArray readAfterPause(int consoleFd, int pauseMs);
    // For a timer or a thread that a busy machine lets run late, in ms.
    static const int PauseMargin = 100;
    // Writes at the far end, as a device answering would, without waiting:
    // returns how many bytes the pty took (0 while it is full).
    qint64 writeFar(const char *data, qint64 size);

private:
    bool openFarEnd();

    QTemporaryDir m_dir;
    QProcess m_socat;
    qint64 m_pid = 0;
    int m_farFd = -1;
};

#endif // PTYPAIR_H
