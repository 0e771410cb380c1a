#include "console/browsecontroller.h"

#include "matrix/threadworker.h"

BrowseController::BrowseController(QObject *owner)
    : m_owner(owner)
{ }

ThreadWorker *BrowseController::start()
{
    end();
    m_thread = new QThread;
    m_worker = new ThreadWorker;
    m_worker->awaitSending();
    m_worker->moveToThread(m_thread);
    const auto queued = Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection);
    QObject::connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater, queued);
    QObject::connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater, queued);
    return m_worker;
}

void BrowseController::launch()
{
    if (m_thread)
        m_thread->start(QThread::InheritPriority);
}

void BrowseController::end()
{
    ++m_generation;
    m_steps.clear();
    if (!m_worker)
        return;
    // The last time the worker is touched: once its thread is asked to quit
    // it finishes its cycle silently and is deleted in that thread.
    QObject::disconnect(m_owner, nullptr, m_worker, nullptr);
    QObject::disconnect(m_worker, nullptr, m_owner, nullptr);
    m_worker->stop();
    m_thread->quit();
    m_ending.removeAll(nullptr);
    m_ending.append(m_thread);
    m_worker = nullptr;
    m_thread = nullptr;
}

void BrowseController::send(Step step)
{
    const BatchStop stop = stopOnMove();
    const auto current = isCurrent();
    m_steps.run([this, step = std::move(step), stop, current] {
        if (step)
            step(stop);
        // A step of an earlier start has no worker left to answer: the one
        // running now waits for its own steps only.
        if (current() && m_worker)
            m_worker->stepSent();
    });
}

std::function<bool()> BrowseController::isCurrent() const
{
    return [this, now = m_generation] { return m_generation == now; };
}

void BrowseController::waitForEnded()
{
    for (const QPointer<QThread> &thread : qAsConst(m_ending)) {
        if (thread)
            thread->wait();
    }
}
