#include "link/batchqueue.h"

void BatchQueue::run(std::function<void()> batch)
{
    m_pending.append(std::move(batch));
    if (m_running)
        return; // the loop below, further out, picks it up
    m_running = true;
    while (!m_pending.isEmpty())
        m_pending.takeFirst()();
    m_running = false;
}
