// The three text-to-bytes encodings, including how they treat spaces, odd
// digits and characters that are not hexadecimal digits.
#include "link/communication.h"

#include <QtTest>

// Tests the static encoders and helpers of Communication, so no widgets are needed and the
// GUI-less main is enough.
class TestEncoders : public QObject
{
    Q_OBJECT

private slots:
    void hexString_data();
    void hexString();
    void textList();
    void mixed_data();
    void mixed();
    void listsKeepIndexForIndex();
    void checksum_data();
    void checksum();
    void signalTypeIndex_data();
    void signalTypeIndex();
};

void TestEncoders::hexString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray frame = QByteArray::fromHex("C611222002BB");
    QTest::newRow("spaced frame") << "C6 11 22 20 02 BB" << frame;
    // Spaces are skipped only where a new pair would start, so one between pairs changes nothing.
    QTest::newRow("space only between pairs") << "C6112220 02BB" << frame;
    QTest::newRow("lower case, two spaces") << "c6 11  22 20 02 bb" << frame;
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("spaces only") << "   " << QByteArray();
    QTest::newRow("odd digit dropped") << "C61" << QByteArray::fromHex("C6");
    QTest::newRow("leading space") << " C6" << QByteArray::fromHex("C6");
    // The space sits where a low digit belongs: C, then -1; the 6 is dropped.
    QTest::newRow("space inside a pair") << "C 6" << QByteArray::fromHex("BF");
    QTest::newRow("lower ff") << "ff" << QByteArray::fromHex("FF");
    QTest::newRow("upper FF") << "FF" << QByteArray::fromHex("FF");
    // A character that is not a hex digit counts as -1, and the byte is high * 16 + low cut to 8
    // bits: G5 gives -16 + 5 = -11, which is F5.
    QTest::newRow("invalid high digit") << "G5" << QByteArray::fromHex("F5");
    // 5 * 16 - 1 = 79 = 4F.
    QTest::newRow("invalid low digit") << "5G" << QByteArray::fromHex("4F");
    // -16 - 1 = -17, which is EF.
    QTest::newRow("both invalid") << "GG" << QByteArray::fromHex("EF");
    QTest::newRow("character above U+00FF")
        << QString::fromUtf8("中5") << QByteArray::fromHex("F5");
}

void TestEncoders::hexString()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Communication::hexStringToBytes(text), bytes);
    // The list form must give the same bytes, one array for each text.
    QCOMPARE(Communication::hexListToBytes({ text }), QList<QByteArray>({ bytes }));
}

void TestEncoders::textList()
{
    const QList<QByteArray> bytes
        = Communication::textListToBytes({ QString::fromUtf8("AB中"), QStringLiteral("*1V2.") });
    // Characters outside Latin-1 become '?', while plain ASCII passes through unchanged.
    QCOMPARE(bytes, QList<QByteArray>({ QByteArray("AB?"), QByteArray("*1V2.") }));
}

void TestEncoders::mixed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // The first two and the last two characters are read as hex pairs, and what lies between is
    // sent as character codes. With under four characters these pairs overlap, so "AB" gives AB
    // twice.
    QTest::newRow("two characters") << "AB" << QByteArray::fromHex("ABAB");
    // "ABC" gives AB, then 43 for the C between the pairs, then BC.
    QTest::newRow("three characters") << "ABC" << QByteArray::fromHex("AB43BC");
    QTest::newRow("four characters") << "ABCD" << QByteArray::fromHex("ABCD");
    QTest::newRow("body") << "0Axyz0D" << QByteArray::fromHex("0A78797A0D");
    // A second character that is missing counts -1.
    QTest::newRow("one character") << "A" << QByteArray::fromHex("9F9F");
    QTest::newRow("empty text gives nothing") << "" << QByteArray();
    // The spaces around 1 are kept as 20 because they are in the body.
    QTest::newRow("spaces are body") << "0A 1 0D" << QByteArray::fromHex("0A2031200D");
}

void TestEncoders::mixed()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Communication::mixedListToBytes({ text }), QList<QByteArray>({ bytes }));
}

void TestEncoders::listsKeepIndexForIndex()
{
    const QStringList texts { QStringLiteral("0A1B"), QString(), QStringLiteral("0C0D") };
    QCOMPARE(Communication::hexListToBytes(texts).size(), 3);
    // An empty text gives an empty array at its own index, so the results line up with the input
    // list.
    QCOMPARE(Communication::hexListToBytes(texts).at(1), QByteArray());
    QCOMPARE(Communication::textListToBytes(texts).at(1), QByteArray());
    QCOMPARE(Communication::mixedListToBytes(texts),
             QList<QByteArray>(
                 { QByteArray::fromHex("0A1B"), QByteArray(), QByteArray::fromHex("0C0D") }));
}

void TestEncoders::checksum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("check");

    QTest::newRow("sum") << "01 02 03" << 0 << 0xFF << "06";
    // FF + 02 = 101, and the mask keeps 01.
    QTest::newRow("sum wraps") << "FF02" << 0 << 0xFF << "01";
    // 7F + 7F = FE, and FE & 7F = 7E.
    QTest::newRow("sum masked 7F") << "7F7F" << 0 << 0x7F << "7E";
    // In mode 1 the bytes are XORed: A5 ^ 0F = AA. The result is always upper-case hex.
    QTest::newRow("xor") << "A5 0F" << 1 << 0xFF << "AA";
    QTest::newRow("lower case digits") << "a5 0f" << 1 << 0xFF << "AA";
    // A mode other than 0 or 1 gives 00.
    QTest::newRow("other mode") << "A5" << 2 << 0xFF << "00";
    QTest::newRow("no bytes") << "" << 0 << 0xFF << "00";
    // FF & 1FF is still FF, printed as two digits.
    QTest::newRow("wide mask kept to 8 bits") << "FF" << 0 << 0x1FF << "FF";
}

void TestEncoders::checksum()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(int, mask);
    QFETCH(QString, check);
    QCOMPARE(Communication::checksumHex(text, mode, mask), check);
}

void TestEncoders::signalTypeIndex_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("index");
    QTest::newRow("DVI") << "DVI" << 0;
    QTest::newRow("HDMI") << "HDMI" << 1;
    QTest::newRow("VGA") << "VGA" << 2;
    QTest::newRow("VIDEO") << "VIDEO" << 3;
    QTest::newRow("VIDEO2") << "VIDEO2" << 4;
    QTest::newRow("SDI") << "SDI" << 5;
    // YUV shares 6 with every name that does not match, so 6 alone does not say which one was
    // given.
    QTest::newRow("YUV") << "YUV" << 6;
    // Names are matched with their case, so "dvi" does not count as DVI.
    QTest::newRow("lower case") << "dvi" << 6;
    QTest::newRow("empty") << "" << 6;
}

void TestEncoders::signalTypeIndex()
{
    QFETCH(QString, type);
    QFETCH(int, index);
    QCOMPARE(Communication::signalTypeIndex(type), index);
}

QTEST_GUILESS_MAIN(TestEncoders)
#include "tst_encoders.moc"
