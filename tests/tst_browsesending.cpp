// Browsing steps as they reach the wire, on a real pty: scene steps with
// matrix linkage go out whole and in arrival order, also when Stop or a
// logout comes between their halves, and only a close cuts one; Stop ends
// the running matrix batch after its current command, and a step that was
// already on its way when Stop came is not sent.
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "link/communication.h"
#include "link/linkstate.h"
#include "support/browsewire.h"
#include "support/consolefixture.h"
#include "support/ptypair.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QtTest>

class TestBrowseSending : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sceneStepsGoOutWholeInArrivalOrder_data();
    void sceneStepsGoOutWholeInArrivalOrder();
    void endingBetweenTheHalvesOfASceneStep_data();
    void endingBetweenTheHalvesOfASceneStep();
    void stopEndsTheRunningMatrixBatch();
    void stepOnItsWayAtStopIsNotSent();

private:
    template<typename T>
    T *get(const char *name)
    {
        return part<T>(window, name);
    }
    // The HDMI matrix "HDMI03" on the splicing processor's link.
    void useHdmi03(int intervalMs) { QVERIFY(useHdmiMatrix(window, intervalMs, "HDMI03")); }

    BrowseConsole *console = nullptr;
    Vexilo_Windows *window = nullptr; // the console's
    PtyPair *pty = nullptr; // the console's
};

void TestBrowseSending::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

void TestBrowseSending::init()
{
    console = new BrowseConsole;
    QVERIFY(console->open());
    window = console->window();
    pty = console->pty();
}

void TestBrowseSending::cleanup()
{
    delete console;
}

void TestBrowseSending::sceneStepsGoOutWholeInArrivalOrder_data()
{
    QTest::addColumn<bool>("matrixFirst");
    QTest::addColumn<QStringList>("commands"); // all that reaches the wire

    // Scenes 1 to 4, one per second. Each step takes 100 ms plus two preset
    // commands of 600 ms each, longer than the hold: the second step must
    // wait for the first to be sent completely. Stop comes as the fifth
    // command is written, inside the second step, which still goes out
    // whole; nothing follows it.
    QTest::newRow("matrix preferred")
        << true << QStringList { "PV01RF0100NT", "PV01VW0000NT", "C611FF5A01BB",
                                 "PV01RF0200NT", "PV01VW0000NT", "C611FF5A02BB" };
    QTest::newRow("screen preferred")
        << false << QStringList { "C611FF5A01BB", "PV01RF0100NT", "PV01VW0000NT",
                                  "C611FF5A02BB", "PV01RF0200NT", "PV01VW0000NT" };
}

void TestBrowseSending::sceneStepsGoOutWholeInArrivalOrder()
{
    QFETCH(bool, matrixFirst);
    QFETCH(QStringList, commands);

    useHdmi03(600);
    setLinkedScenes(window, matrixFirst, 4, 1);

    QStringList reported;
    QObject scope;
    connect(&mainCom, &Communication::sendComData, &scope,
            [&](const QString &text, Communication::Handed handed) {
                reported << (text
                             + (handed == Communication::Handed::Whole ? "" : " (not written)"));
                if (reported.size() == 5)
                    get<QPushButton>("stopplan_btn")->click();
            });
    QMetaObject::invokeMethod(window, "startThreads");
    QTRY_VERIFY_WITH_TIMEOUT(!get<QPushButton>("stopplan_btn")->isEnabled(), BrowseEndsWithin);

    const QByteArray wire = browseWire(commands);
    QCOMPARE(wireAfterBrowse(pty), wire);
    QCOMPARE(reported, commands);
}

void TestBrowseSending::endingBetweenTheHalvesOfASceneStep_data()
{
    QTest::addColumn<bool>("matrixFirst");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("commands"); // all that reaches the wire

    // Scene 1 held 1 s, its preset's commands 10 ms apart. Browsing ends
    // 50 ms into the 100 ms between the step's halves.
    const QStringList matrixFirst { "PV01RF0100NT", "PV01VW0000NT", "C611FF5A01BB" };
    const QStringList screenFirst { "C611FF5A01BB", "PV01RF0100NT", "PV01VW0000NT" };
    QTest::newRow("matrix preferred, Stop") << true << "Stop" << matrixFirst;
    QTest::newRow("matrix preferred, logout") << true << "logout" << matrixFirst;
    QTest::newRow("screen preferred, Stop") << false << "Stop" << screenFirst;
    QTest::newRow("screen preferred, logout") << false << "logout" << screenFirst;
    // The console's close ends the step at once: the second half stays
    // unsent.
    QTest::newRow("matrix preferred, close")
        << true << "close" << QStringList(matrixFirst.mid(0, 2));
    QTest::newRow("screen preferred, close")
        << false << "close" << QStringList(screenFirst.mid(0, 1));
}

void TestBrowseSending::endingBetweenTheHalvesOfASceneStep()
{
    QFETCH(bool, matrixFirst);
    QFETCH(QString, how);
    QFETCH(QStringList, commands);

    useHdmi03(10);
    setLinkedScenes(window, matrixFirst, 1, 1);
    const int firstHalf = matrixFirst ? 2 : 1;

    QStringList reported;
    bool ended = false;
    QObject scope;
    connect(&mainCom, &Communication::sendComData, &scope, [&](const QString &text) {
        reported << text;
        if (reported.size() != firstHalf)
            return;
        // 10 ms after a preset command, none after the scene frame: then the
        // 100 ms between the halves.
        QTimer::singleShot(firstHalf == 2 ? 60 : 50, &scope, [&] {
            if (how == QLatin1String("Stop"))
                get<QPushButton>("stopplan_btn")->click();
            else if (how == QLatin1String("logout"))
                QMetaObject::invokeMethod(window, "userLogoutChange");
            else
                window->close();
            ended = true;
        });
    });
    QMetaObject::invokeMethod(window, "startThreads");
    QTRY_VERIFY_WITH_TIMEOUT(ended, BrowseEndsWithin);
    if (how != QLatin1String("close"))
        QVERIFY(!get<QPushButton>("stopplan_btn")->isEnabled());

    // Nothing after the step, for longer than its hold.
    const QByteArray wire = browseWire(commands);
    QCOMPARE(wireAfterBrowse(pty), wire);
    QCOMPARE(reported, commands);
}

void TestBrowseSending::stopEndsTheRunningMatrixBatch()
{
    // Inputs 1 and 2 to the outputs 1 to 40, 100 ms after each command: one
    // step is a batch of 40 commands. Stop comes as the fourth is written.
    useHdmi03(100);
    setMatrixRange(window, "001", "002", "001", "040", 1);

    QStringList reported;
    QObject scope;
    connect(&mainCom, &Communication::sendComData, &scope, [&](const QString &text) {
        reported << text;
        if (reported.size() == 4)
            get<QPushButton>("stopmatrix_btn")->click();
    });
    QMetaObject::invokeMethod(window, "startMatrixThreads");
    QVERIFY(get<QPushButton>("stopmatrix_btn")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!get<QPushButton>("stopmatrix_btn")->isEnabled(), BrowseEndsWithin);

    const QStringList first4 { "PV01SV0101NT", "PV01SV0102NT", "PV01SV0103NT", "PV01SV0104NT" };
    const QByteArray wire = browseWire(first4);
    QCOMPARE(wireAfterBrowse(pty), wire);
    QCOMPARE(reported, first4);
}

void TestBrowseSending::stepOnItsWayAtStopIsNotSent()
{
    get<QComboBox>("bscene_cb")->setCurrentIndex(0);
    get<QComboBox>("sscene_cb")->setCurrentIndex(1);
    get<QSpinBox>("scene_sec")->setValue(1);
    QMetaObject::invokeMethod(window, "startThreads");
    // The GUI is busy while the worker hands over scene 1: the step waits in
    // the queue when Stop comes, and a new start follows at once.
    QThread::msleep(1300);
    QMetaObject::invokeMethod(window, "stopThreads");
    QMetaObject::invokeMethod(window, "startThreads");
    QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
    QCOMPARE(pty->readFor(300), QByteArray());
    // Only the new start's first scene, a second after it.
    QCOMPARE(pty->read(6), QByteArray::fromHex("C611FF5A01BB"));
}

QTEST_MAIN(TestBrowseSending)
#include "tst_browsesending.moc"
