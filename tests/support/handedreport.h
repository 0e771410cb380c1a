#ifndef HANDEDREPORT_H
#define HANDEDREPORT_H

#include "link/communication.h"

#include <QVariant>

// What a spied write report says: sendComData's second argument or
// sendDebug's first.
inline Communication::Handed handedIn(const QVariant &argument)
{
    return argument.value<Communication::Handed>();
}

// The port took every byte: the log's "(OK)".
inline bool wholeIn(const QVariant &argument)
{
    return handedIn(argument) == Communication::Handed::Whole;
}

#endif // HANDEDREPORT_H
