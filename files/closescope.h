#ifndef CLOSESCOPE_H
#define CLOSESCOPE_H

#include <QMutex>
#include <QtGlobal>

// A close of the console, which writes config.ini for every window it
// closes: what one write learnt (a lock's failed wait, the disk's answer)
// serves the later ones. Scopes nest; the close ends with the last.
class CloseScope
{
public:
    CloseScope();
    ~CloseScope();
    CloseScope(const CloseScope &) = delete;
    CloseScope &operator=(const CloseScope &) = delete;

    static bool inProgress();
    bool last() const; // the close ends with this scope

    // A value kept for the close in progress, T() at its start; outside one
    // each use has a T() of its own.
    template<typename T>
    class Kept
    {
    public:
        template<typename Use>
        auto with(Use &&use)
        {
            QMutexLocker locker(&lock);
            const quint64 now = current();
            T alone {};
            if (now != 0 && close != now) {
                value = T();
                close = now;
            }
            return use(now == 0 ? alone : value);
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
