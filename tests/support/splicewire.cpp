#include "splicewire.h"

#include "framebytes.h"
#include "link/linkstate.h"

#include <QSerialPort>
#include <QtTest>

void SpliceWire::open()
{
    QVERIFY(start());
    QVERIFY(mainCom.openSerialPort(LinkSettings(), nearEnd()));
    isComOpen = true;
}

void SpliceWire::close()
{
    isComOpen = false;
    mainCom.closeSerialPort();
}

void SpliceWire::readWire(const QStringList &frames)
{
    // The windows send their frames before the click or the change that
    // sends them returns; a frame after those would come a pause later.
    QCOMPARE(readAfterPause(int(mainCom.serialPort()->handle()), FramePause), joined(frames));
}
