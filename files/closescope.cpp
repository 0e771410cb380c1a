/*
 * Counts nested scopes under one mutex: only the outermost constructor, finding the count at 0,
 * starts a new close number, which current() reports until every scope is destroyed.
 */
#include "files/closescope.h"

namespace {
QMutex scopeLock;
int scopes = 0;
quint64 closes = 0;
} // namespace

CloseScope::CloseScope()
{
    QMutexLocker locker(&scopeLock);
    if (scopes++ == 0)
        ++closes;
}

CloseScope::~CloseScope()
{
    QMutexLocker locker(&scopeLock);
    --scopes;
}

bool CloseScope::inProgress()
{
    return current() != 0;
}

bool CloseScope::last() const
{
    QMutexLocker locker(&scopeLock);
    return scopes == 1;
}

quint64 CloseScope::current()
{
    QMutexLocker locker(&scopeLock);
    return scopes > 0 ? closes : 0;
}
