#ifndef SPLICEWIRE_H
#define SPLICEWIRE_H

#include "ptypair.h"

#include <QStringList>

// The splicing processor's serial link on a pty pair, for the tests of the
// windows that send frames: mainCom is opened on the near end and counts as
// open; the test reads what the window wrote at the far end.
class SpliceWire : public PtyPair
{
public:
    // In initTestCase: starts the pair and opens mainCom on it.
    void open();
    // In cleanupTestCase.
    void close();

    // Exactly these frames arrived, and nothing more: the wire up to now
    // (PtyPair::readUpToNow).
    void readWire(const QStringList &frames);
};

#endif // SPLICEWIRE_H
