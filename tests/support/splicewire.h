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

    // Exactly these frames arrived, and nothing more, not even a frame sent
    // one pause after the last (PtyPair::readAfterPause).
    void readWire(const QStringList &frames);

    // The pause after each frame the windows send on the serial link, in ms.
    static const int FramePause = 50;
};

#endif // SPLICEWIRE_H
