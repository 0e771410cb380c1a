// The power rule: which bytes the device reads as a power command, frame by
// frame and across sends, whoever wrote them.
#include "link/powerframe.h"

#include <QRandomGenerator>
#include <QtTest>

class TestPowerFrame : public QObject
{
    Q_OBJECT

private slots:
    void readsAsTheDevice_data();
    void readsAsTheDevice();
    void splitSendsReadAsOneStream();
};

void TestPowerFrame::readsAsTheDevice_data()
{
    QTest::addColumn<QString>("unfinished"); // left by the send before
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<bool>("power");
    QTest::addColumn<QString>("left"); // what the next send continues

    QTest::newRow("power-off") << ""
                               << "C6 11 FF 10 00 BB" << true << "";
    QTest::newRow("power-on") << ""
                              << "C6 11 11 10 01 BB" << true << "";
    QTest::newRow("remote power key") << ""
                                      << "C6 11 FF EB 0E BB" << true << "";
    QTest::newRow("remote, another key") << ""
                                         << "C6 11 FF EB 0D BB" << false << "";
    QTest::newRow("signal") << ""
                            << "C6 11 22 20 03 BB" << false << "";
    QTest::newRow("power-off, a byte after") << ""
                                             << "C6 11 FF 10 00 BB 00" << true << "";
    QTest::newRow("power-off, a byte before") << ""
                                              << "00 C6 11 FF 10 00 BB" << true << "";
    // The first C6 starts no whole frame and is passed over.
    QTest::newRow("remote key after a broken start") << ""
                                                     << "C6 BB 00 C6 11 FF EB 0E BB" << true << "";
    QTest::newRow("power-off after a broken frame")
        << ""
        << "C6 11 11 10 00 00 C6 11 FF 10 00 BB" << true << "";
    // Power bytes that stand across two whole frames are no power frame.
    QTest::newRow("power bytes across a signal frame and the next")
        << ""
        << "C6 11 FF 20 C6 BB C6 10 22 BB 00 BB" << false << "";
    QTest::newRow("power bytes across a frame and stray bytes")
        << ""
        << "C6 11 FF 20 C6 BB 11 10 00 BB" << false << "";
    QTest::newRow("first half of a power-off") << ""
                                               << "C6 11 FF" << false << "C6 11 FF";
    QTest::newRow("second half of a power-off") << "C6 11 FF"
                                                << "10 00 BB" << true << "";
    QTest::newRow("power-off split after four bytes") << "C6 11 FF 10"
                                                      << "00 BB" << true << "";
    QTest::newRow("start after stray bytes") << ""
                                             << "00 00 C6 11" << false << "C6 11";
    QTest::newRow("start after a whole frame") << ""
                                               << "C6 11 FF 10 00 BB C6 11" << true << "C6 11";
    QTest::newRow("five bytes left at most")
        << ""
        << "00 00 00 00 00 00 00 C6 11 FF 10 00" << false << "C6 11 FF 10 00";
    QTest::newRow("six bytes that are no frame leave nothing")
        << ""
        << "C6 00 00 00 00 00" << false << "";
    // The device passes over a start that does not end as a frame and
    // finds the next one inside it.
    QTest::newRow("second start inside an unfinished one") << "C6 01 C6 02 03"
                                                           << "10 00 BB" << true << "";
    QTest::newRow("unfinished start completed as a signal frame") << "C6 11 22 20"
                                                                  << "03 BB" << false << "";
    QTest::newRow("unfinished start not completed") << "C6 11 FF"
                                                    << "00 00 00" << false << "";
    QTest::newRow("unfinished start, more bytes still unfinished") << "C6 11"
                                                                   << "FF" << false << "C6 11 FF";
    // What the link's earlier bytes left, whoever wrote them: typed bytes, a
    // batch's frame or a matrix command, before or after the link was
    // closed and opened again.
    QTest::newRow("a typed start finished by a batch's power-on")
        << "C6 11 FF 10"
        << "C6 BB BB 10 01 BB" << true << "";
    // C6 11 FF C6 BB BB is a whole frame, whose command C6 is no power; the
    // rest of the power-on is stray bytes.
    QTest::newRow("a typed start finished as no power frame") << "C6 11 FF"
                                                              << "C6 BB BB 10 01 BB" << false << "";
    QTest::newRow("a typed start finished by a matrix command")
        << "C6 11 FF 10"
        << "00 BB 31 56 31 2E" << true << "";
    QTest::newRow("a matrix command's text") << ""
                                             << "2A 31 56 32 2E" << false << "";
    QTest::newRow("a matrix command holding a power frame")
        << ""
        << "31 C6 11 FF 10 00 BB 2E" << true << "";
    QTest::newRow("a matrix command ending in a frame start")
        << ""
        << "31 56 C6 11 FF" << false << "C6 11 FF";
    // 11 11 BB 15 C6, then, after the link was opened again,
    // C6 6E 10 10 BB 10 C6: the device reads C6 C6 6E 10 10 BB.
    QTest::newRow("a start sent before the link was closed") << ""
                                                             << "11 11 BB 15 C6" << false << "C6";
    QTest::newRow("the bytes after the link was opened again finish it")
        << "C6"
        << "C6 6E 10 10 BB 10 C6" << true << "C6";
    QTest::newRow("nothing") << ""
                             << "" << false << "";
}

void TestPowerFrame::readsAsTheDevice()
{
    QFETCH(QString, unfinished);
    QFETCH(QString, bytes);
    QFETCH(bool, power);
    QFETCH(QString, left);
    const PowerFrame::Reading reading = PowerFrame::read(QByteArray::fromHex(unfinished.toLatin1()),
                                                         QByteArray::fromHex(bytes.toLatin1()));
    QCOMPARE(reading.power, power);
    QCOMPARE(reading.unfinished.toHex(' ').toUpper(), left.toLatin1());
}

// However bytes are cut into sends, the device reads the same frames: the
// power found and what is left are those of the bytes sent at once.
void TestPowerFrame::splitSendsReadAsOneStream()
{
    // Bytes that make frames, power frames and broken ones likely.
    const char alphabet[] = { char(0xC6), char(0xBB), char(0x10), char(0x00),
                              char(0x11), char(0xFF), char(0xEB), char(0x0E) };
    QRandomGenerator random(20261216);
    for (int round = 0; round < 20000; ++round) {
        QByteArray stream;
        const int size = random.bounded(1, 30);
        for (int i = 0; i < size; ++i)
            stream += alphabet[random.bounded(int(sizeof alphabet))];
        const PowerFrame::Reading whole = PowerFrame::read(QByteArray(), stream);
        QVERIFY(whole.unfinished.size() < 6);

        bool power = false;
        QByteArray unfinished;
        for (int at = 0; at < stream.size();) {
            const int piece = random.bounded(1, 8);
            const PowerFrame::Reading reading = PowerFrame::read(unfinished, stream.mid(at, piece));
            power = power || reading.power;
            unfinished = reading.unfinished;
            at += piece;
        }
        QVERIFY2(power == whole.power && unfinished == whole.unfinished,
                 stream.toHex(' ').constData());
    }
}

QTEST_GUILESS_MAIN(TestPowerFrame)
#include "tst_powerframe.moc"
