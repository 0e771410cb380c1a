// The wireless Open as the operator meets it: the address and port that
// config.ini holds (typed earlier, or edited by hand) and the prompt Open
// then shows, in English and in Chinese. A pair refused for its form tries
// nothing: the socket never leaves its unconnected state.
#include "config/portsettingwindows.h"
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "frame/globals.h"
#include "link/communication.h"
#include "link/linkstate.h"
#include "support/consolefixture.h"
#include "support/firstrundatabase.h"
#include "support/promptcloser.h"
#include "support/tempconfig.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <QtTest>

// Each data row writes a wireless [PortConfig] group into a fresh config.ini, builds the main
// window over it, and clicks Open twice, first in English and then in Chinese, so that one row
// checks both prompts.
class TestWirelessOpen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openTellsTheCause_data();
    void openTellsTheCause();

private:
    TempConfig *config = nullptr;
    Vexilo_Windows *window = nullptr;
};

// Defaults are applied once, before any row runs.
void TestWirelessOpen::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

void TestWirelessOpen::init()
{
    // Each row gets its own config directory, and the first-run database is copied into it, so no
    // row sees another row's settings.
    config = new TempConfig;
    QVERIFY(FirstRunDatabase::copyInto(*config));
}

void TestWirelessOpen::cleanup()
{
    // The link is closed before the window goes, so the next row starts unconnected; the globals
    // isComOpen and portStateText outlive the window and are put back by hand.
    if (isComOpen)
        QMetaObject::invokeMethod(window, "closeSerial");
    delete window;
    window = nullptr;
    // The Chinese translators stay installed after a Chinese click, so they are removed here, or
    // the next row's English prompt would come out translated.
    if (isChineseInstalled())
        GlobalObject::removeTranslators();
    delete config;
    config = nullptr;
    portStateText = QStringLiteral("Closed");
}

void TestWirelessOpen::openTellsTheCause_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port"); // "module": the listening server's; "closed": a free one
    QTest::addColumn<QString>("english"); // empty: the link opens
    QTest::addColumn<QString>("chinese");

    // One port prompt serves every refused port: 0, empty, over 65535 and full-width digits all
    // get the same text.
    const QString port = "Please enter a port from 1 to 65535 in the digits 0-9!";
    const QString portZh = QString::fromUtf8("请输入1到65535之间的端口号，使用半角数字0-9！");
    const QString notFour = "The IP address must be four numbers from 0 to 255 separated by "
                            "dots, in the digits 0-9!";
    const QString notFourZh
        = QString::fromUtf8("IP地址须为以点分隔的四个0到255之间的数字，使用半角数字0-9！");
    const QString zero = "Please write the IP address without leading zeros (1, not 01): some "
                         "devices read 010 as 8!";
    const QString zeroZh
        = QString::fromUtf8("请去掉IP地址中数字开头的0（写1，不写01）：有些设备把010当作8！");

    QTest::newRow("port 0") << "127.0.0.1"
                            << "0" << port << portZh;
    QTest::newRow("port empty") << "127.0.0.1"
                                << "" << port << portZh;
    QTest::newRow("port 65536") << "127.0.0.1"
                                << "65536" << port << portZh;
    QTest::newRow("port 99999") << "127.0.0.1"
                                << "99999" << port << portZh;
    QTest::newRow("port in full-width digits")
        << "127.0.0.1" << QString::fromUtf8("８８９９") << port << portZh;
    // Read by some as 127.0.0.1, by others as something else.
    QTest::newRow("leading zero") << "127.0.0.01"
                                  << "module" << zero << zeroZh;
    QTest::newRow("zero padded") << "127.000.000.001"
                                 << "module" << zero << zeroZh;
    QTest::newRow("three numbers") << "127.0.1"
                                   << "module" << notFour << notFourZh;
    QTest::newRow("part over 255") << "127.0.0.256"
                                   << "module" << notFour << notFourZh;
    QTest::newRow("address empty") << ""
                                   << "module" << notFour << notFourZh;
    QTest::newRow("host name") << "localhost"
                               << "module" << notFour << notFourZh;
    QTest::newRow("address in full-width digits")
        << QString::fromUtf8("１２７.0.0.1") << "module" << notFour << notFourZh;
    // The address is told first, as it stands first in the window.
    QTest::newRow("address and port both wrong") << "127.0.1"
                                                 << "0" << notFour << notFourZh;
    // A pair of the right form that nothing answers: the socket's own cause.
    QTest::newRow("nothing listens") << "127.0.0.1"
                                     << "closed"
                                     << "Please confirm that the IP address or port is correct!"
                                     << QString::fromUtf8("请确认IP地址或端口是否正确！");
    // The only row with an empty english column: the link opens, and no prompt is expected.
    QTest::newRow("the module listens") << "127.0.0.1"
                                        << "module" << QString() << QString();
}

void TestWirelessOpen::openTellsTheCause()
{
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QString, english);
    QFETCH(QString, chinese);

    QTcpServer module; // stands in for the wireless module
    // Port 0 lets the system choose a free port, which the "module" rows then write into
    // config.ini.
    QVERIFY(module.listen(QHostAddress::LocalHost, 0));
    QSignalSpy reached(&module, &QTcpServer::newConnection);
    QString portText = port;
    if (port == QLatin1String("module")) {
        portText = QString::number(module.serverPort());
    } else if (port == QLatin1String("closed")) {
        // The probe takes a free port and closes it again when this block ends, so the "closed"
        // row names a port that nothing listens on.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        portText = QString::number(probe.serverPort());
    }
    {
        // The file is written before the window is created, so the window reads this pair as it
        // starts; the checks after construction confirm that the wireless button and both fields
        // took it.
        QFile file(config->iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QString group
            = "[PortConfig]\nConMethod=1\nAddr=" + address + "\nPort=" + portText + "\n";
        QVERIFY(file.write(group.toUtf8()) > 0);
    }
    window = new Vexilo_Windows;
    auto *ports = topLevel<PortSettingWindows>();
    QVERIFY(ports);
    QVERIFY(need<QRadioButton>(ports, "wire_rbtn")->isChecked());
    QCOMPARE(need<QLineEdit>(ports, "addrip_lb")->text(), address);
    QCOMPARE(need<QLineEdit>(ports, "port_lb")->text(), portText);

    // The spy is made before any click, so any state change of the socket shows whether Open got
    // as far as trying to connect.
    QSignalSpy tried(mainCom.tcpSocket(), &QAbstractSocket::stateChanged);
    auto *open = need<QToolButton>(window, "port_open_btn");
    PromptCloser prompts;
    // After a refused click the link must stay closed and Open stay enabled, or the Chinese click
    // that follows would test nothing.
    for (const bool inChinese : { false, true }) {
        setChinese(inChinese);
        open->click();
        // A row that opens stops after the English click: the link is then open, and a second
        // click would not be an Open.
        if (english.isEmpty())
            break;
        QVERIFY(!isComOpen);
        QVERIFY(open->isEnabled());
    }
    if (english.isEmpty()) {
        QVERIFY(isComOpen && isWirelessMode);
        // The connection may have arrived while clicking; if it has not, the test waits up to 20
        // seconds for it.
        QVERIFY(reached.count() == 1 || reached.wait(20000));
        QVERIFY(prompts.texts.isEmpty());
        return;
    }
    // Exactly two prompts are expected, one per click, in the order the languages were set.
    QCOMPARE(prompts.titles, QStringList({ "Prompt", QString::fromUtf8("提示") }));
    QCOMPARE(prompts.texts, QStringList({ english, chinese }));
    // A short wait with no connection shows that the refused pair reached nothing, not even the
    // listening module.
    QVERIFY(!reached.wait(50));
    // Only a pair of the right form gets as far as the socket.
    if (port != QLatin1String("closed"))
        QCOMPARE(tried.count(), 0);
    else
        QVERIFY(tried.count() > 0);
}

QTEST_MAIN(TestWirelessOpen)
#include "tst_wirelessopen.moc"
