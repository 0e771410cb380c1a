#ifndef BROWSECONTROLLER_H
#define BROWSECONTROLLER_H

#include "link/batchqueue.h"

#include <QList>
#include <QPointer>
#include <QThread>

#include <functional>

class ThreadWorker;

// One browsing mode's worker/thread pair. Each start makes a new pair; a
// finished thread deletes both. A worker is finishing in its own thread once
// Stop asked its thread to quit, so the controller lets go of it there and
// tells its late steps apart by the generation, which every start and stop
// moves on. The worker waits for each of its steps to be sent, and counts
// its hold from the step's start: a step slower than its hold is followed
// once its sending has ended (the pause after its last command included),
// and steps never pile up behind it.
class BrowseController
{
public:
    // owner is the window wired to the workers; end() cuts those wires.
    explicit BrowseController(QObject *owner);

    // Ends any earlier pair (a mode never has two workers) and makes a new
    // one; the caller wires it, then calls launch().
    ThreadWorker *start();
    void launch();
    // The running step's stop turns true (a matrix step ends after its
    // command; a scene step goes out whole), late steps are dropped, the
    // worker is retired.
    void end();
    bool isRunning() const { return m_worker != nullptr; }

    // True while no start or stop has come since it was made.
    std::function<bool()> isCurrent() const;
    // Ends a step's batch once a start or stop comes.
    BatchStop stopOnMove() const { return untilMoved(m_generation); }

    // One step of the current worker's: sent after the steps before it, with
    // a stop that says when a start or stop has come; then the worker goes
    // on to its hold. An empty step sends nothing but is answered in its
    // turn.
    using Step = std::function<void(const BatchStop &stop)>;
    void send(Step step);

    // Waits for the retired threads; a stopped worker wakes at once.
    void waitForEnded();

private:
    QObject *m_owner;
    ThreadWorker *m_worker = nullptr;
    QThread *m_thread = nullptr;
    QList<QPointer<QThread>> m_ending;
    quint64 m_generation = 0;
    BatchQueue m_steps;
};

#endif // BROWSECONTROLLER_H
