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
    // sends them returns: all of them are on the wire by now.
    QCOMPARE(readUpToNow(int(mainCom.serialPort()->handle())), joined(frames));
}
