// The cost of the password hashes: wall time of one login check and of one
// password change, and the resident memory each adds at its peak and still
// holds afterwards. Runs on a fresh user database in a temporary directory.
#include "accounts/passwordhash.h"
#include "accounts/userdatabase.h"
#include "tests/support/tempconfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// kB of a line of /proc/self/status ("VmRSS", "VmHWM").
long statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Sets the peak back to the present, so the next peak is the operation's.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

struct Figures
{
    double medianMs = 0;
    double worstMs = 0;
    long peakAddedKb = 0; // the largest of the runs
    long keptKb = 0; // resident after the last run, over before the first
};

Figures measure(int runs, const std::function<void(int)> &operation)
{
    Figures figures;
    std::vector<double> times;
    const long before = statusKb("VmRSS");
    for (int run = 0; run < runs; ++run) {
        const long start = statusKb("VmRSS");
        resetPeak();
        QElapsedTimer clock;
        clock.start();
        operation(run);
        times.push_back(clock.nsecsElapsed() / 1e6);
        figures.peakAddedKb = std::max(figures.peakAddedKb, statusKb("VmHWM") - start);
    }
    figures.keptKb = statusKb("VmRSS") - before;
    std::sort(times.begin(), times.end());
    figures.medianMs = times[times.size() / 2];
    figures.worstMs = times.back();
    return figures;
}

void print(const char *what, const Figures &f, bool target = true)
{
    std::printf("%-40s median %6.1f ms, worst %6.1f ms%s; peak +%.1f MiB, kept %+.1f MiB\n", what,
                f.medianMs, f.worstMs, target ? " (target < 300 ms)" : "", f.peakAddedKb / 1024.0,
                f.keptKb / 1024.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TempConfig config;
    UserDatabase database;
    const int runs = 10;

    // The unit of all that follows: a login check costs one hash per account
    // tried, a change four (the old password, the two other accounts, the
    // new hash).
    print("one hash", measure(runs, [](int) { PasswordHash::hash(QStringLiteral("6482")); }),
          false);
    print("first start (three first-run hashes)",
          measure(1, [&database](int) { database.createTables(); }), false);

    // Account 2 is found by the second hash check; a wrong password tries
    // all three.
    print("login check, mode 1 password", measure(runs, [&database](int) {
              Account account;
              database.open();
              database.login(QStringLiteral("60918"), &account);
              database.close();
          }));
    print("login check, wrong password", measure(runs, [&database](int) {
              Account account;
              database.open();
              database.login(QStringLiteral("0000"), &account);
              database.close();
          }));

    // As the change window does it: the old password of the account, the
    // new one against the two others, then the new hash written.
    print("password change", measure(runs, [&database](int run) {
              const QString old = run == 0 ? QStringLiteral("6482") : QString::number(run - 1);
              bool matches = false;
              bool taken = true;
              database.open();
              database.checkPassword(1, old, &matches);
              database.passwordExists(QString::number(run), 1, &taken);
              if (matches && !taken)
                  database.updatePassword(1, QString::number(run));
              database.close();
              if (!matches || taken)
                  std::printf("password change %d was refused\n", run);
          }));
    return 0;
}
