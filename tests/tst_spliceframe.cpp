// Splice frames for the selected screens and for the fixed targets.
#include "link/communication.h"
#include "link/linkstate.h"

#include <QtTest>

class TestSpliceFrame : public QObject
{
    Q_OBJECT

private slots:
    // selectedScreens is global state read by getSpliceInstruction. Each test function sets it,
    // and cleanup puts back the single screen 11 so no selection outlives its test.
    void cleanup() { selectedScreens = QStringList { QStringLiteral("11") }; }
    void frames_data();
    void frames();
    void bytesFollowTexts();
};

void TestSpliceFrame::frames_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("perScreen");
    QTest::addColumn<int>("target");
    // The expected frames as hexadecimal text; the adjacent literals join into one twelve-digit
    // text per frame.
    QTest::addColumn<QStringList>("texts");

    const QStringList three { "11", "12", "21" };
    // A block frame names the first and last screens of the list, here 11 and 22, followed by the
    // command and data codes, all between C6 and BB.
    QTest::newRow("block 11..22 DVI") << QStringList { "11", "21", "12", "22" } << "20"
                                      << "02" << false << 0
                                      << QStringList { "C6112220"
                                                       "02BB" };
    // List order, not numeric order, picks the pair: for 11, 12, 21 the frame names 11 and 21.
    QTest::newRow("block in list order") << three << "10"
                                         << "01" << false << 0
                                         << QStringList { "C6112110"
                                                          "01BB" };
    // Per screen, each selected screen gets its own frame, with that screen written as both first
    // and last.
    QTest::newRow("per screen") << three << "10"
                                << "01" << true << 0
                                << QStringList { "C6111110"
                                                 "01BB",
                                                 "C6121210"
                                                 "01BB",
                                                 "C6212110"
                                                 "01BB" };
    QTest::newRow("one screen block") << QStringList { "35" } << "30"
                                      << "40" << false << 0
                                      << QStringList { "C6353530"
                                                       "40BB" };
    // With no screens selected and target 0, nothing is built, either as a block or per screen.
    QTest::newRow("empty selection block") << QStringList() << "20"
                                           << "02" << false << 0 << QStringList();
    QTest::newRow("empty selection per screen") << QStringList() << "20"
                                                << "02" << true << 0 << QStringList();
    // Every type outside 1..7 addresses the selection.
    QTest::newRow("type 8 is the selection") << three << "20"
                                             << "02" << false << 8
                                             << QStringList { "C6112120"
                                                              "02BB" };
    QTest::newRow("type -1 is the selection") << three << "20"
                                              << "02" << false << -1
                                              << QStringList { "C6112120"
                                                               "02BB" };
    // Fixed targets ignore the selection. Type 1 always writes 11 and FF, so it builds a frame
    // even when nothing is selected.
    QTest::newRow("type 1 scene recall, empty selection") << QStringList() << "5A"
                                                          << "03" << false << 1
                                                          << QStringList { "C611FF5A"
                                                                           "03BB" };
    QTest::newRow("type 1 ignores per screen") << three << "59"
                                               << "01" << true << 1
                                               << QStringList { "C611FF59"
                                                                "01BB" };
    // Types 2 to 7 also write fixed pairs: 00 FF for type 2, then FF followed by 22, 24, 20, 21
    // and 23 for types 3 to 7.
    QTest::newRow("type 2 4K power on") << three << "10"
                                        << "01" << false << 2
                                        << QStringList { "C600FF10"
                                                         "01BB" };
    QTest::newRow("type 3 address query") << three << "00"
                                          << "00" << false << 3
                                          << QStringList { "C6FF2200"
                                                           "00BB" };
    QTest::newRow("type 4 address look-up") << three << "01"
                                            << "01" << false << 4
                                            << QStringList { "C6FF2401"
                                                             "01BB" };
    QTest::newRow("type 5 row address") << three << "03"
                                        << "01" << false << 5
                                        << QStringList { "C6FF2003"
                                                         "01BB" };
    QTest::newRow("type 6 column address") << three << "0F"
                                           << "01" << false << 6
                                           << QStringList { "C6FF210F"
                                                            "01BB" };
    // A frame is six bytes or nothing: a code that is not two hexadecimal
    // digits builds no frame, whatever the target.
    QTest::newRow("empty command code, block") << three << ""
                                               << "02" << false << 0 << QStringList();
    QTest::newRow("empty data code, per screen") << three << "20"
                                                 << "" << true << 0 << QStringList();
    QTest::newRow("empty data code, fixed target 1") << three << "5A"
                                                     << "" << false << 1 << QStringList();
    QTest::newRow("one-digit command code") << three << "5"
                                            << "01" << false << 0 << QStringList();
    QTest::newRow("three-digit command code, target 5") << three << "12C"
                                                        << "01" << false << 5 << QStringList();
    QTest::newRow("code that is not hexadecimal") << three << "20"
                                                  << "0G" << false << 0 << QStringList();
    // The data code is the two digits 2C. 12C, the hexadecimal form of 300, would build nothing,
    // as the three-digit row above shows.
    QTest::newRow("type 7 screen number 300") << three << "01"
                                              << "2C" << false << 7
                                              << QStringList { "C6FF2301"
                                                               "2CBB" };
}

void TestSpliceFrame::frames()
{
    QFETCH(QStringList, selection);
    QFETCH(QString, command);
    QFETCH(QString, data);
    QFETCH(bool, perScreen);
    QFETCH(int, target);
    QFETCH(QStringList, texts);

    Communication link;
    selectedScreens = selection;
    const QList<QByteArray> bytes = link.getSpliceInstruction(command, data, perScreen, target);
    // The texts are kept in spliceComList on the link object, so a test can check them as well as
    // the returned bytes.
    QCOMPARE(link.spliceComList, texts);
    // hexListToBytes turns each text into its bytes, so the returned frames must be exactly the
    // texts converted, six bytes each.
    QCOMPARE(bytes, Communication::hexListToBytes(texts));
}

void TestSpliceFrame::bytesFollowTexts()
{
    Communication link;
    selectedScreens = QStringList { "11", "22" };
    const QList<QByteArray> bytes = link.getSpliceInstruction("20", "02", false, 0);
    // The two literals join to C611222002BB; the split falls mid-byte only in the source text.
    QCOMPARE(bytes,
             QList<QByteArray>({ QByteArray::fromHex("C61122200"
                                                     "2BB") }));
    // A new batch replaces the texts of the last one.
    link.getSpliceInstruction("10", "00", false, 1);
    // Target 1 gives the fixed 11 FF pair, even though 11 and 22 are still selected.
    QCOMPARE(link.spliceComList, QStringList({ "C611FF1000BB" }));
}

QTEST_GUILESS_MAIN(TestSpliceFrame)
#include "tst_spliceframe.moc"
