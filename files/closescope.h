#ifndef CLOSESCOPE_H
#define CLOSESCOPE_H

#include <QMutex>
#include <QtGlobal>

// A close of the console, which writes config.ini once for every window it
// closes: while a scope lives, what one write learnt (a lock's failed wait,
// the disk's answer, the folder searched for leftovers) serves the later
// ones. Scopes nest; the close ends with the last one.
class CloseScope
{
public:
    CloseScope();
    ~CloseScope();
    CloseScope(const CloseScope &) = delete;
    CloseScope &operator=(const CloseScope &) = delete;

    // Whether a close is in progress: a scope lives.
    static bool inProgress();

    // Whether this is the only scope alive: the close ends with it.
    bool last() const;

    // What one user keeps for the close in progress: T() at its start.
    // Outside a close each use has a T() of its own, dropped after it.
    template<typename T>
    class Kept
    {
    public:
        // What use returns, given the value kept, under a lock of its own.
        template<typename Use>
        auto with(Use &&use)
        {
            QMutexLocker locker(&lock);
            const quint64 now = current();
            if (now == 0) {
                T alone {};
                return use(alone);
            }
            if (close != now) {
                value = T();
                close = now;
            }
            return use(value);
        }

    private:
        QMutex lock;
        quint64 close = 0;
        T value {};
    };

private:
    // The number of the close in progress, counted from 1; 0 outside one.
    static quint64 current();
};

#endif // CLOSESCOPE_H
