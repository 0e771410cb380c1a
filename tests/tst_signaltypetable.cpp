// The one table of signal types: the signal box's order, the data codes,
// the matrix tables, the matrices' addresses, input amounts and ports, and the
// link that carries each port's matrix commands.
#include "link/commandtable.h"
#include "link/communication.h"
#include "link/linkstate.h"
#include "link/signaltypetable.h"

#include <QtTest>

using SignalTypeTable::SignalType;

class TestSignalTypeTable : public QObject
{
    Q_OBJECT

private slots:
    // The matrix-open flags are global and matrixLinks sets them for each row; resetting them
    // after each function keeps them from reaching the next row or test.
    void cleanup()
    {
        videoMatrixOpened = false;
        rgbMatrixOpened = false;
    }

    void signalBoxOrder_data();
    void signalBoxOrder();
    void outsideTheBox();
    void addresses_data();
    void addresses();
    void matrixLinks_data();
    void matrixLinks();
};

void TestSignalTypeTable::signalBoxOrder_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("matrixIndex");
    // Position in the list that getMatrixInputSizes returns; -1 marks the three types that have no
    // input-amount slot.
    QTest::addColumn<int>("slot"); // in the order of getMatrixInputSizes
    QTest::addColumn<int>("port");

    // Rows follow the signal box. index is the box position and matrixIndex the position in the
    // matrix tables, and the two differ: VIDEO is 0 in the box and 3 in the tables.
    QTest::newRow("VIDEO") << 0 << "VIDEO"
                           << "video" << 3 << 0 << 1;
    QTest::newRow("VGA") << 1 << "VGA"
                         << "vga" << 2 << 2 << 0;
    QTest::newRow("DVI") << 2 << "DVI"
                         << "dvi" << 0 << 1 << 0;
    QTest::newRow("HDMI") << 3 << "HDMI"
                          << "hdmi" << 1 << 3 << 0;
    QTest::newRow("SDI") << 4 << "SDI"
                         << "sdi" << 5 << -1 << 0;
    QTest::newRow("YUV") << 5 << "YUV"
                         << "yuv" << 6 << -1 << 0;
    QTest::newRow("VIDEO2") << 6 << "VIDEO2"
                            << "video2" << 4 << -1 << 0;
}

void TestSignalTypeTable::signalBoxOrder()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(int, matrixIndex);
    QFETCH(int, slot);
    QFETCH(int, port);

    const SignalType *type = SignalTypeTable::atConsoleIndex(index);
    QVERIFY(type);
    QCOMPARE(QString::fromLatin1(type->name), name);
    QCOMPARE(QString::fromLatin1(type->key), key);
    // The lower-case key must name a data code in the command table.
    QVERIFY2(!commandCode(key).isEmpty(), "the data code is in the command table");
    QCOMPARE(type->matrixIndex, matrixIndex);
    // Communication::signalTypeIndex must agree with the table's matrix index, so both lookups see
    // one order.
    QCOMPARE(Communication::signalTypeIndex(name), matrixIndex);
    QCOMPARE(type->matrixSlot, slot);
    QCOMPARE(int(type->port), port);
    // byName must return the very same entry pointer as the index lookup, so each type has one
    // record.
    QCOMPARE(SignalTypeTable::byName(name), type);
    if (matrixIndex != SignalTypeTable::NoMatrix)
        QCOMPARE(SignalTypeTable::byMatrixIndex(matrixIndex), type);
}

void TestSignalTypeTable::outsideTheBox()
{
    QCOMPARE(SignalTypeTable::count(), 7);
    QVERIFY(!SignalTypeTable::atConsoleIndex(-1));
    QVERIFY(!SignalTypeTable::atConsoleIndex(7));
    // byName matches case exactly: "Video" finds nothing, although VIDEO does.
    QVERIFY(!SignalTypeTable::byName(QStringLiteral("Video")));
    QVERIFY(!SignalTypeTable::byName(QString()));
    QVERIFY(!SignalTypeTable::byMatrixIndex(SignalTypeTable::NoMatrix));
    // Matrix indices run from 0 to 6, so 7 finds nothing.
    QVERIFY(!SignalTypeTable::byMatrixIndex(7));
}

void TestSignalTypeTable::addresses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address"); // of both records, "" for none

    QTest::newRow("VIDEO") << "VIDEO"
                           << "video";
    QTest::newRow("VGA") << "VGA"
                         << "vga";
    QTest::newRow("DVI") << "DVI"
                         << "dvi";
    QTest::newRow("HDMI") << "HDMI"
                          << "hdmi";
    QTest::newRow("SDI takes none") << "SDI"
                                    << "";
    QTest::newRow("YUV") << "YUV"
                         << "";
    QTest::newRow("VIDEO2") << "VIDEO2"
                            << "";
}

// Each record holds its field's own name, so a wrong member shows.
void TestSignalTypeTable::addresses()
{
    QFETCH(QString, name);
    QFETCH(QString, address);

    MatrixLinkage linkage;
    linkage.videoId = QStringLiteral("video");
    linkage.vgaId = QStringLiteral("vga");
    linkage.dviId = QStringLiteral("dvi");
    linkage.hdmiId = QStringLiteral("hdmi");
    MATRIXBROWSEDATA browse;
    browse.videoId = linkage.videoId;
    browse.vgaId = linkage.vgaId;
    browse.dviId = linkage.dviId;
    browse.hdmiId = linkage.hdmiId;

    const SignalType *type = SignalTypeTable::byName(name);
    QVERIFY(type);
    // The member pointers are applied to the two records. A type with no address has null pointers
    // and yields QString(), which compares equal to the empty expected string.
    QCOMPARE(type->linkageAddress ? linkage.*type->linkageAddress : QString(), address);
    QCOMPARE(type->browseAddress ? browse.*type->browseAddress : QString(), address);
    // A type has an input-amount slot exactly when it has an address, so the two columns cannot
    // drift apart.
    QCOMPARE(type->matrixSlot >= 0, !address.isEmpty());
}

void TestSignalTypeTable::matrixLinks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("videoOpen");
    QTest::addColumn<bool>("rgbOpen");
    // Index into the links array built in the test.
    QTest::addColumn<int>("link"); // 0 mainCom, 1 videoMatrixCom, 2 rgbMatrixCom

    QTest::newRow("VIDEO, video port open") << "VIDEO" << true << false << 1;
    // VIDEO uses port 1 and so only the video link; with that port closed it falls back to
    // mainCom, even though the RGB port is open.
    QTest::newRow("VIDEO, only the RGB port open") << "VIDEO" << false << true << 0;
    QTest::newRow("VGA, RGB port open") << "VGA" << false << true << 2;
    QTest::newRow("HDMI, only the video port open") << "HDMI" << true << false << 0;
    QTest::newRow("SDI, RGB port open") << "SDI" << true << true << 2;
    // "Video" is not a name in the table, yet it goes the way of the port-0 types and takes the
    // RGB link.
    QTest::newRow("unknown type, RGB port open") << "Video" << true << true << 2;
    QTest::newRow("VIDEO, no matrix port") << "VIDEO" << false << false << 0;
}

void TestSignalTypeTable::matrixLinks()
{
    QFETCH(QString, name);
    QFETCH(bool, videoOpen);
    QFETCH(bool, rgbOpen);
    QFETCH(int, link);

    videoMatrixOpened = videoOpen;
    rgbMatrixOpened = rgbOpen;
    Communication *const links[] = { &mainCom, &videoMatrixCom, &rgbMatrixCom };
    QCOMPARE(SignalTypeTable::matrixLinkFor(name), links[link]);
    const SignalType *type = SignalTypeTable::byName(name);
    // Unknown names have no entry, so the port lookup is checked only for known types; both
    // lookups must pick the same link.
    if (type)
        QCOMPARE(SignalTypeTable::matrixLink(type->port), links[link]);
}

QTEST_GUILESS_MAIN(TestSignalTypeTable)
#include "tst_signaltypetable.moc"
