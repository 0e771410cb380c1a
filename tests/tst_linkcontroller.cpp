// Opening the three ports as one set on real pseudo-terminals: a failed open
// names the port and leaves nothing open behind it.
#include "console/linkcontroller.h"
#include "link/communication.h"
#include "link/linkstate.h"
#include "support/ptypair.h"

#include <QSerialPort>
#include <QtTest>

Q_DECLARE_METATYPE(LinkController::Failure)

class TestLinkController : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void failedOpenClosesEverything_data();
    void failedOpenClosesEverything();
    void sharedMatrixPortOpensOnlyTheOther();
};

void TestLinkController::init()
{
    isComOpen = false;
    isWirelessMode = false;
    videoMatrixOpened = false;
    rgbMatrixOpened = false;
}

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
    QTest::newRow("video port missing") << "main"
                                        << "gone"
                                        << "" << LinkController::Failure::VideoPort << "gone";
    QTest::newRow("rgb port missing after video opened")
        << "main"
        << "other"
        << "gone" << LinkController::Failure::RgbPort << "gone";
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
    PtyPair mainPty, otherPty;
    QVERIFY(mainPty.start());
    QVERIFY(otherPty.start());
    const QString gone = mainPty.nearEnd() + QStringLiteral(".gone");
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
    settings.videoLink = !video.isEmpty();
    settings.rgbLink = !rgb.isEmpty();

    Communication main, videoMatrix, rgbMatrix;
    LinkController links(main, videoMatrix, rgbMatrix);
    const LinkController::OpenResult result = links.open(settings);
    QCOMPARE(result.failure, failure);
    QCOMPARE(result.port, path(failedPort));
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
    QVERIFY(links.open(settings).ok());
    QVERIFY(links.isOpen());
    QVERIFY(main.serialPort()->isOpen());
    QVERIFY(videoMatrix.serialPort()->isOpen());
    QVERIFY(!rgbMatrix.serialPort()->isOpen());
    QVERIFY(videoMatrixOpened);
    QVERIFY(!rgbMatrixOpened);

    links.close();
    QVERIFY(!links.isOpen());
    QVERIFY(!main.serialPort()->isOpen());
    QVERIFY(!videoMatrix.serialPort()->isOpen());
    QVERIFY(!videoMatrixOpened);
}

QTEST_GUILESS_MAIN(TestLinkController)
#include "tst_linkcontroller.moc"
