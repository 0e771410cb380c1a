#ifndef BATCHQUEUE_H
#define BATCHQUEUE_H

#include "link/communication.h"

#include <QList>

#include <functional>

// Runs batches one after another in arrival order. The pauses of a batch
// serve events, so the next batch may arrive while one is running: it waits
// until that one has been sent completely instead of starting inside its
// pause.
class BatchQueue
{
public:
    // Sends the batch now, or after the ones before it.
    void run(std::function<void()> batch);
    // Drops the batches not yet started.
    void clear() { m_pending.clear(); }

private:
    QList<std::function<void()>> m_pending;
    bool m_running = false;
};

// A stop for a batch that ends it once generation has moved on from the
// value it has now (each Stop or start of a mode moves it on).
inline BatchStop untilMoved(const quint64 &generation)
{
    return [&generation, now = generation] { return generation != now; };
}

#endif // BATCHQUEUE_H
