// The raw command console on a pty: what a typed text puts on the wire and
// what the console then says. It never reports a failure as success: only
// whole pairs of hexadecimal digits go out, anything else is told as
// refused, and "success!" means every byte was written.

#include "console/resources.h"
#include "features/debugwindows.h"
#include "link/linkstate.h"
#include "support/consolefixture.h"
#include "support/handedreport.h"
#include "support/ptypair.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QtTest>

static const QString NotPairs = QStringLiteral("not hexadecimal byte pairs: nothing sent");

class TestDebugConsole : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void send_data();
    void send();
    void latestResultOnly();
    void partlySent_data();
    void partlySent();
    void refusedInLanguage_data();
    void refusedInLanguage();
    void commandBytes_data();
    void commandBytes();
    void nothingInTheCommandLog();

private:
    PtyPair pty;
};

void TestDebugConsole::initTestCase()
{
    QVERIFY(pty.start());
    QVERIFY(mainCom.openSerialPort(LinkSettings(), pty.nearEnd()));
}

void TestDebugConsole::cleanupTestCase()
{
    isComOpen = false;
    mainCom.closeSerialPort();
}

void TestDebugConsole::init()
{
    isComOpen = true;
    isWirelessMode = false;
}

void TestDebugConsole::send_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("linkOpen");
    QTest::addColumn<QString>("wire"); // bytes on the far end, as hexadecimal
    QTest::addColumn<QString>("result"); // empty: the box keeps its placeholder

    QTest::newRow("valid") << "C6 11 22 20 02 BB" << true
                           << "C61122200"
                              "2BB"
                           << "success!";
    // Lower case, one blank between the fourth and the fifth pair.
    QTest::newRow("lower case") << "c6112220 02bb" << true
                                << "C61122200"
                                   "2BB"
                                << "success!";
    QTest::newRow("blanks anywhere, a tab too") << " C 6\t11  2 2 " << true << "C61122"
                                                << "success!";
    QTest::newRow("one byte") << "FF" << true << "FF"
                              << "success!";
    // Refused texts: told as such, so that a typo is not taken for a dead
    // link.
    QTest::newRow("dangling digit after a pair") << "C6 1" << true << "" << NotPairs;
    QTest::newRow("letters after F") << "ZZ" << true << "" << NotPairs;
    QTest::newRow("prefix 0x") << "0x C6" << true << "" << NotPairs;
    QTest::newRow("invalid character") << "C6 1G 22" << true << "" << NotPairs;
    QTest::newRow("full-width digits") << QString::fromUtf8("Ｃ６ 11") << true << "" << NotPairs;
    QTest::newRow("dangling digit") << "C6 11 2" << true << "" << NotPairs;
    QTest::newRow("a single digit") << "7" << true << "" << NotPairs;
    QTest::newRow("blanks only") << "   " << true << "" << NotPairs;
    QTest::newRow("closed link") << "C6 11 22 20 02 BB" << false << ""
                                 << "failed!";
    QTest::newRow("empty: nothing happens") << "" << true << ""
                                            << "";
}

void TestDebugConsole::send()
{
    QFETCH(QString, typed);
    QFETCH(bool, linkOpen);
    QFETCH(QString, wire);
    QFETCH(QString, result);

    isComOpen = linkOpen;
    DebugWindows console;
    console.setPermitted(true);
    part<QLineEdit>(&console, "command_le")->setText(typed);
    part<QPushButton>(&console, "send_btn")->click();

    const QByteArray expected = QByteArray::fromHex(wire.toLatin1());
    if (expected.isEmpty())
        QCOMPARE(pty.readFor(100), QByteArray());
    else
        QCOMPARE(pty.read(expected.size()).toHex().toUpper(), expected.toHex().toUpper());
    QCOMPARE(part<QTextBrowser>(&console, "result_tb")->toPlainText(), result);
    QCOMPARE(part<QLineEdit>(&console, "command_le")->text(), typed); // kept for the next send
}

// The box holds the outcome of the last send only.
void TestDebugConsole::latestResultOnly()
{
    DebugWindows console;
    console.setPermitted(true);
    auto *result = part<QTextBrowser>(&console, "result_tb");
    part<QLineEdit>(&console, "command_le")->setText(QStringLiteral("C6 11 22 20 02 BB"));
    part<QPushButton>(&console, "send_btn")->click();
    QCOMPARE(result->toPlainText(), QStringLiteral("success!"));
    QCOMPARE(pty.read(6),
             QByteArray::fromHex("C61122200"
                                 "2BB"));
    isComOpen = false;
    part<QPushButton>(&console, "send_btn")->click();
    QCOMPARE(result->toPlainText(), QStringLiteral("failed!"));
    // A blank-only text after a success does not leave the success standing.
    isComOpen = true;
    part<QPushButton>(&console, "send_btn")->click();
    QCOMPARE(pty.read(6),
             QByteArray::fromHex("C61122200"
                                 "2BB"));
    part<QLineEdit>(&console, "command_le")->setText(QStringLiteral(" "));
    part<QPushButton>(&console, "send_btn")->click();
    QCOMPARE(result->toPlainText(), NotPairs);
}

void TestDebugConsole::partlySent_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("result");
    QTest::newRow("English") << false << "partly sent, the rest follows!";
    QTest::newRow("Chinese") << true << QString::fromUtf8("部分发送，其余随后发送！");
}

// The port took part of the bytes: neither a success nor a failure, so that
// nobody sends them again.
void TestDebugConsole::partlySent()
{
    QFETCH(bool, chinese);
    QFETCH(QString, result);
    initResources();
    setChinese(chinese);
    DebugWindows console;
    emit mainCom.sendDebug(Communication::Handed::Part);
    QCOMPARE(part<QTextBrowser>(&console, "result_tb")->toPlainText(), result);
    setChinese(false);
}

void TestDebugConsole::refusedInLanguage_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("result");
    QTest::newRow("English") << false << NotPairs;
    QTest::newRow("Chinese after a switch")
        << true << QString::fromUtf8("不是成对的十六进制数字：未发送");
}

// A typo is told in the language the console shows at the send.
void TestDebugConsole::refusedInLanguage()
{
    QFETCH(bool, chinese);
    QFETCH(QString, result);
    initResources();
    DebugWindows console;
    console.setPermitted(true);
    setChinese(chinese);
    part<QLineEdit>(&console, "command_le")->setText(QStringLiteral("C6 1"));
    part<QPushButton>(&console, "send_btn")->click();
    const QString shown = part<QTextBrowser>(&console, "result_tb")->toPlainText();
    setChinese(false);
    QCOMPARE(shown, result);
    QCOMPARE(pty.readFor(100), QByteArray());
}

void TestDebugConsole::commandBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("pairs") << "0a1B" << true << QByteArray::fromHex("0A1B");
    QTest::newRow("blank inside a pair") << "0 a" << true << QByteArray::fromHex("0A");
    QTest::newRow("newline is a blank") << "AA\nBB" << true << QByteArray::fromHex("AABB");
    QTest::newRow("letter after F") << "AG" << false << QByteArray();
    QTest::newRow("sign") << "-1" << false << QByteArray();
    QTest::newRow("prefix 0x") << "0x10" << false << QByteArray();
    QTest::newRow("three digits") << "ABC" << false << QByteArray();
    QTest::newRow("empty") << "" << false << QByteArray();
    QTest::newRow("character above U+00FF")
        << QString::fromUtf8("A\u4e00") << false << QByteArray();
}

void TestDebugConsole::commandBytes()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, bytes);
    QByteArray out("stale");
    QCOMPARE(DebugWindows::commandBytes(text, &out), accepted);
    QCOMPARE(out, bytes);
}

// Raw bytes are reported to the console alone, never to the command log.
void TestDebugConsole::nothingInTheCommandLog()
{
    DebugWindows console;
    console.setPermitted(true);
    QSignalSpy logged(&mainCom, &Communication::sendComData);
    QSignalSpy raw(&mainCom, &Communication::sendDebug);
    part<QLineEdit>(&console, "command_le")->setText(QStringLiteral("C6 11 22 20 02 BB"));
    part<QPushButton>(&console, "send_btn")->click();
    QCOMPARE(pty.read(6),
             QByteArray::fromHex("C61122200"
                                 "2BB"));
    QCOMPARE(logged.count(), 0);
    QCOMPARE(raw.count(), 1);
    QCOMPARE(handedIn(raw.at(0).at(0)), Communication::Handed::Whole);
}

QTEST_MAIN(TestDebugConsole)
#include "tst_debugconsole.moc"
