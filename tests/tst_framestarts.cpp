// The unfinished frame start each device's stream ends with, kept with its
// device while the link is on others, for the 64 devices it left last.

#include "link/framestarts.h"

#include <QtTest>

namespace {

// The start left on device dN by the fill of a row: C6 and an address of
// its own (no C6 nor BB, which would end or restart the frame).
QByteArray startOf(int device)
{
    return QByteArray::fromHex("C6") + char(0x10 + device);
}

} // namespace

class TestFrameStarts : public QObject
{
    Q_OBJECT

private slots:
    void startStaysWithItsDevice_data();
    void startStaysWithItsDevice();
};

void TestFrameStarts::startStaysWithItsDevice_data()
{
    // filled: devices d0, d1, ... opened in turn, each left with startOf(N);
    // the link is on the last of them. Then the steps: a device name opens
    // it ("" is a device that cannot be told), "+hex" is what it is sent.
    QTest::addColumn<int>("filled");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("current");

    QTest::newRow("a new device has no start")
        << 0 << QStringList { "A", "+C61111", "B" } << QByteArray();
    QTest::newRow("the same device again keeps its start")
        << 0 << QStringList { "A", "+C61111", "A" } << QByteArray::fromHex("C61111");
    QTest::newRow("another device, then back")
        << 0 << QStringList { "A", "+C61111", "B", "+C622", "A" } << QByteArray::fromHex("C61111");
    QTest::newRow("the other device keeps its own")
        << 0 << QStringList { "A", "+C61111", "B", "+C622", "A", "B" }
        << QByteArray::fromHex("C622");
    QTest::newRow("a device that cannot be told has none")
        << 0 << QStringList { "A", "+C611", "" } << QByteArray();
    QTest::newRow("back after a device that cannot be told")
        << 0 << QStringList { "A", "+C611", "", "A" } << QByteArray::fromHex("C611");
    QTest::newRow("a finished frame leaves no start")
        << 0 << QStringList { "A", "+C611", "+111000BB", "B", "A" } << QByteArray();
    // 64 devices kept besides the one the link is on.
    QTest::newRow("the same device again at the bound drops none")
        << 64 << QStringList { "X", "+C6AA", "X", "d0" } << startOf(0);
    QTest::newRow("a kept device opened at the bound drops none")
        << 65 << QStringList { "d0" } << startOf(0);
    QTest::newRow("past the bound the device left longest ago has none")
        << 66 << QStringList { "d0" } << QByteArray();
    QTest::newRow("past the bound the next one keeps its start")
        << 66 << QStringList { "d1" } << startOf(1);
}

void TestFrameStarts::startStaysWithItsDevice()
{
    QFETCH(int, filled);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, current);
    FrameStarts starts;
    for (int device = 0; device < filled; ++device) {
        starts.openedOn(QStringLiteral("d%1").arg(device));
        starts.continueWith(startOf(device));
    }
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1Char('+')))
            starts.continueWith(QByteArray::fromHex(step.mid(1).toLatin1()));
        else
            starts.openedOn(step);
    }
    QCOMPARE(starts.current().toHex(' '), current.toHex(' '));
}

QTEST_GUILESS_MAIN(TestFrameStarts)
#include "tst_framestarts.moc"
