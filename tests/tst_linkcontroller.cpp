// Opening the three ports as one set on real pseudo-terminals: a failed open
// names the port and leaves nothing open behind it.
#include "console/linkcontroller.h"
#include "link/communication.h"
#include "link/linkstate.h"
#include "support/ptypair.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

// Metatype registration lets the Failure and AddressForm enums be used as data columns.
Q_DECLARE_METATYPE(LinkController::Failure)
Q_DECLARE_METATYPE(LinkSettings::AddressForm)

class TestLinkController : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void failedOpenClosesEverything_data();
    void failedOpenClosesEverything();
    void sharedMatrixPortOpensOnlyTheOther();
    void portsAreComparedAsDevices_data();
    void portsAreComparedAsDevices();
    void addressForm_data();
    void addressForm();
    void refusedAddressOpensNothing_data();
    void refusedAddressOpensNothing();
};

// These four flags are globals that open() and close() change; init() runs before each test
// function and each of its rows, so no row sees what an earlier one left set.
void TestLinkController::init()
{
    isComOpen = false;
    isWirelessMode = false;
    videoMatrixOpened = false;
    rgbMatrixOpened = false;
}

// Each row gives the three port names and the failure and port name that open() must report. An
// empty RGB name turns the RGB matrix link off, and an empty failedPort maps to an empty path.
void TestLinkController::failedOpenClosesEverything_data()
{
    // Port names: "main"/"other" are live ptys, "gone" does not exist.
    QTest::addColumn<QString>("lcd");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("rgb");
    QTest::addColumn<LinkController::Failure>("failure");
    QTest::addColumn<QString>("failedPort");
    QTest::newRow("main port missing") << "gone"
                                       << "other"
                                       << "" << LinkController::Failure::MainPort << "gone";
    // The main port opens before the video port fails, so this row checks that an already open
    // port is closed again.
    QTest::newRow("video port missing") << "main"
                                        << "gone"
                                        << "" << LinkController::Failure::VideoPort << "gone";
    // Here both the main and the video port are open when the RGB open fails, and both must be
    // closed again.
    QTest::newRow("rgb port missing after video opened")
        << "main"
        << "other"
        << "gone" << LinkController::Failure::RgbPort << "gone";
    // Video and RGB on one pty is refused as a clash, and no single port is to blame, so the
    // reported port is empty.
    QTest::newRow("matrices share one port")
        << "main"
        << "other"
        << "other" << LinkController::Failure::MatrixPortsClash << "";
}

void TestLinkController::failedOpenClosesEverything()
{
    QFETCH(QString, lcd);
    QFETCH(QString, video);
    QFETCH(QString, rgb);
    QFETCH(LinkController::Failure, failure);
    QFETCH(QString, failedPort);
    // Two pseudo-terminals give devices that really open; appending ".gone" to one of their names
    // gives a path that does not exist.
    PtyPair mainPty, otherPty;
    QVERIFY(mainPty.start());
    QVERIFY(otherPty.start());
    const QString gone = mainPty.nearEnd() + QStringLiteral(".gone");
    // Maps "main" and "other" to the pty names, an empty name to an empty string, and any other
    // name to the missing path.
    auto path = [&](const QString &name) {
        if (name == QLatin1String("main"))
            return mainPty.nearEnd();
        if (name == QLatin1String("other"))
            return otherPty.nearEnd();
        return name.isEmpty() ? QString() : gone;
    };
    LinkSettings settings;
    settings.lcdPort = path(lcd);
    settings.videoPort = path(video);
    settings.rgbPort = path(rgb);
    // A matrix link is on exactly when its row gives it a port name.
    settings.videoLink = !video.isEmpty();
    settings.rgbLink = !rgb.isEmpty();

    Communication main, videoMatrix, rgbMatrix;
    LinkController links(main, videoMatrix, rgbMatrix);
    // The result names which step failed and the port it was on.
    const LinkController::OpenResult result = links.open(settings);
    QCOMPARE(result.failure, failure);
    QCOMPARE(result.port, path(failedPort));
    // Whichever step failed, every port and both matrix flags must end up off.
    QVERIFY(!links.isOpen());
    QVERIFY(!main.serialPort()->isOpen());
    QVERIFY(!videoMatrix.serialPort()->isOpen());
    QVERIFY(!rgbMatrix.serialPort()->isOpen());
    QVERIFY(!videoMatrixOpened);
    QVERIFY(!rgbMatrixOpened);
}

void TestLinkController::sharedMatrixPortOpensOnlyTheOther()
{
    PtyPair mainPty, videoPty;
    QVERIFY(mainPty.start());
    QVERIFY(videoPty.start());
    LinkSettings settings;
    settings.lcdPort = mainPty.nearEnd();
    settings.videoPort = videoPty.nearEnd();
    settings.rgbPort = mainPty.nearEnd(); // rides on the processor's link
    settings.videoLink = true;
    settings.rgbLink = true;

    Communication main, videoMatrix, rgbMatrix;
    LinkController links(main, videoMatrix, rgbMatrix);
    // With the RGB matrix on the main port, only the main and video ports open; rgbMatrixOpened
    // stays false even though rgbLink is on.
    QVERIFY(links.open(settings).ok());
    QVERIFY(links.isOpen());
    QVERIFY(main.serialPort()->isOpen());
    QVERIFY(videoMatrix.serialPort()->isOpen());
    QVERIFY(!rgbMatrix.serialPort()->isOpen());
    QVERIFY(videoMatrixOpened);
    QVERIFY(!rgbMatrixOpened);

    // close() must undo the open completely, clearing videoMatrixOpened as well as closing both
    // ports.
    links.close();
    QVERIFY(!links.isOpen());
    QVERIFY(!main.serialPort()->isOpen());
    QVERIFY(!videoMatrix.serialPort()->isOpen());
    QVERIFY(!videoMatrixOpened);
}

// portsText lists, in order, the names openPortsText() must report; a "link" word joins the name
// before it, so "main main link" means the main pty and then its alias.
void TestLinkController::portsAreComparedAsDevices_data()
{
    // "main" and "other" are live ptys, "main link" and "other link"
    // symbolic links to them in another folder.
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("rgb");
    QTest::addColumn<LinkController::Failure>("failure");
    QTest::addColumn<QString>("portsText"); // the names, once the set is open
    const auto none = LinkController::Failure::None;
    QTest::newRow("video matrix on a link to the processor's port: shares its link")
        << "main link"
        << "" << none << "main main link";
    QTest::newRow("RGB matrix on a link to the processor's port: shares its link")
        << "other"
        << "main link" << none << "main other main link";
    // The two names differ but lead to one device, so the clash is still found; the comparison is
    // by device, not by name.
    QTest::newRow("both matrices on one port under two names")
        << "other"
        << "other link" << LinkController::Failure::MatrixPortsClash << "";
}

// One serial device under two names is one port: a second descriptor on it
// would write matrix commands into the processor's stream unread.
void TestLinkController::portsAreComparedAsDevices()
{
    QFETCH(QString, video);
    QFETCH(QString, rgb);
    QFETCH(LinkController::Failure, failure);
    QFETCH(QString, portsText);
    PtyPair mainPty, otherPty;
    QVERIFY(mainPty.start());
    QVERIFY(otherPty.start());
    // The aliases folder holds links named "main" and "other", so path() can pick one by the first
    // word of "main link" or "other link".
    QTemporaryDir aliases;
    QVERIFY(aliases.isValid());
    QVERIFY(QFile::link(mainPty.nearEnd(), aliases.filePath("main")));
    QVERIFY(QFile::link(otherPty.nearEnd(), aliases.filePath("other")));
    auto path = [&](const QString &name) {
        if (name == QLatin1String("main"))
            return mainPty.nearEnd();
        if (name == QLatin1String("other"))
            return otherPty.nearEnd();
        // section(' ', 0, 0) keeps the part before the first space: "other link" becomes
        // aliases/other.
        return name.isEmpty() ? QString() : aliases.filePath(name.section(' ', 0, 0));
    };
    LinkSettings settings;
    settings.lcdPort = mainPty.nearEnd();
    settings.videoPort = path(video);
    settings.rgbPort = path(rgb);
    settings.videoLink = !video.isEmpty();
    settings.rgbLink = !rgb.isEmpty();

    Communication main, videoMatrix, rgbMatrix;
    LinkController links(main, videoMatrix, rgbMatrix);
    QCOMPARE(links.open(settings).failure, failure);
    // Only ports of devices of their own are opened; a matrix on the
    // processor's device rides on its link.
    const bool ok = failure == LinkController::Failure::None;
    QCOMPARE(main.serialPort()->isOpen(), ok);
    // The video matrix opens a port of its own only when it names the other pty directly; on a
    // link to the main pty it shares the main port.
    QCOMPARE(videoMatrix.serialPort()->isOpen(), ok && video == "other");
    // In no row does the RGB matrix open its own port: it either rides on the main link or the
    // open fails.
    QCOMPARE(rgbMatrix.serialPort()->isOpen(), false);
    QCOMPARE(bool(videoMatrixOpened), ok && video == "other");
    QCOMPARE(bool(rgbMatrixOpened), false);
    // For "main other main link" this yields the list main, other, main link; each is then mapped
    // through path() and followed by one space, so the expected text ends in a space. An empty
    // portsText gives an empty string.
    QStringList names;
    for (const QString &name : portsText.split(' ', Qt::SkipEmptyParts)) {
        if (name == QLatin1String("link"))
            names.last() += QStringLiteral(" link");
        else
            names << name;
    }
    QString expected;
    for (const QString &name : names)
        expected += path(name) + QLatin1Char(' ');
    QCOMPARE(links.openPortsText(), expected);
    links.close();
}

void TestLinkController::addressForm_data()
{
    using Form = LinkSettings::AddressForm;
    QTest::addColumn<QString>("address");
    QTest::addColumn<Form>("form");
    QTest::newRow("loopback") << "127.0.0.1" << Form::Whole;
    QTest::newRow("all 255") << "255.255.255.255" << Form::Whole;
    QTest::newRow("all 0") << "0.0.0.0" << Form::Whole;
    QTest::newRow("three parts") << "192.168.1" << Form::NotFourNumbers;
    QTest::newRow("two parts") << "10.1" << Form::NotFourNumbers;
    QTest::newRow("one number") << "2130706433" << Form::NotFourNumbers;
    QTest::newRow("five parts") << "1.2.3.4.5" << Form::NotFourNumbers;
    QTest::newRow("leading zero") << "192.168.01.10" << Form::LeadingZero;
    QTest::newRow("zero padded") << "127.000.0.1" << Form::LeadingZero;
    QTest::newRow("four digits, 1 zero padded") << "1.2.3.0001" << Form::LeadingZero;
    QTest::newRow("part 256") << "1.2.3.256" << Form::NotFourNumbers;
    QTest::newRow("zero padded 256") << "1.2.3.0256" << Form::NotFourNumbers;
    QTest::newRow("four digits") << "1.2.3.1000" << Form::NotFourNumbers;
    QTest::newRow("leading zero and part 256") << "01.2.3.256" << Form::NotFourNumbers;
    QTest::newRow("empty part") << "1..3.4" << Form::NotFourNumbers;
    QTest::newRow("trailing dot") << "1.2.3.4." << Form::NotFourNumbers;
    QTest::newRow("empty") << "" << Form::NotFourNumbers;
    QTest::newRow("blank before") << " 1.2.3.4" << Form::NotFourNumbers;
    QTest::newRow("sign") << "+1.2.3.4" << Form::NotFourNumbers;
    QTest::newRow("hexadecimal") << "0x7f.0.0.1" << Form::NotFourNumbers;
    QTest::newRow("host name") << "localhost" << Form::NotFourNumbers;
    // Digits outside ASCII are not taken as numbers, even though they are digits in Unicode.
    QTest::newRow("full-width digits") << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92\xef\xbc\x97"
                                                            ".0.0.1")
                                       << Form::NotFourNumbers;
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\xd9\xa1"
                                                              ".0.0.1")
                                         << Form::NotFourNumbers;
}

void TestLinkController::addressForm()
{
    QFETCH(QString, address);
    QFETCH(LinkSettings::AddressForm, form);
    QCOMPARE(LinkSettings::addressForm(address), form);
}

// Each row gives an address and a port; open() must refuse every malformed address and an
// out-of-range port before any connection is tried.
void TestLinkController::refusedAddressOpensNothing_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port"); // -1: the server's
    QTest::addColumn<LinkController::Failure>("failure");
    const auto notFour = LinkController::Failure::AddressNotFourNumbers;
    // The socket would take each of these for 127.0.0.1.
    QTest::newRow("127.1") << "127.1" << -1 << notFour;
    QTest::newRow("127.0.1") << "127.0.1" << -1 << notFour;
    QTest::newRow("leading zeros")
        << "127.000.000.001" << -1 << LinkController::Failure::AddressLeadingZero;
    QTest::newRow("one number") << "2130706433" << -1 << notFour;
    QTest::newRow("full-width") << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92\xef\xbc\x97"
                                                     ".0.0.1")
                                << -1 << notFour;
    // The address is whole here, yet port 0 is refused as out of range.
    QTest::newRow("port 0") << "127.0.0.1" << 0 << LinkController::Failure::PortOutOfRange;
    QTest::newRow("complete") << "127.0.0.1" << -1 << LinkController::Failure::None;
}

void TestLinkController::refusedAddressOpensNothing()
{
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(LinkController::Failure, failure);
    QTcpServer server; // stands in for the wireless module
    // Listening on port 0 lets the system pick a free port, which rows with -1 then read back
    // through serverPort().
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QSignalSpy connected(&server, &QTcpServer::newConnection);
    Communication main;
    Communication video;
    Communication rgb;
    LinkController links(main, video, rgb);
    LinkSettings settings;
    // A nonzero wireless value selects the TCP link, so no serial port takes part.
    settings.wireless = 1;
    settings.ipAddress = address;
    settings.tcpPort = port < 0 ? server.serverPort() : quint16(port);
    const LinkController::OpenResult result = links.open(settings);
    QCOMPARE(result.failure, failure);
    // isComOpen must be set exactly when the open succeeds.
    QCOMPARE(isComOpen, result.ok());
    if (result.ok()) {
        // The connection may already have been counted by the time open() returns; if not, wait up
        // to 20 seconds for it.
        QVERIFY(connected.count() == 1 || connected.wait(20000));
        links.close();
    } else {
        QVERIFY(!connected.wait(100)); // nothing was tried
    }
}

QTEST_GUILESS_MAIN(TestLinkController)
#include "tst_linkcontroller.moc"
