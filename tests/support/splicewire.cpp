#include "splicewire.h"

#include "framebytes.h"
#include "link/linkstate.h"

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
    const QByteArray expected = joined(frames);
    QByteArray written = read(expected.size());
    written += readFor(60); // and nothing more
    QCOMPARE(written, expected);
}
