// The pace of browsing on a real pty: a step that takes longer to send than
// its hold makes the next one wait, and the hold counts from its end, in
// scene and matrix browsing alike; browsing ended or begun again in the
// middle of such a step, and an empty step that sends nothing.
#include "config/matrixconfigurationwindows.h"
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "link/communication.h"
#include "link/linkstate.h"
#include "support/browsewire.h"
#include "support/consolefixture.h"
#include "support/portwindow.h"
#include "support/ptypair.h"
#include "support/tempconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

class TestBrowsePace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void slowMatrixStepsHoldAfterTheirEnd();
    void slowSceneStepsHoldAfterTheirEnd_data();
    void slowSceneStepsHoldAfterTheirEnd();
    void endingMidStep_data();
    void endingMidStep();
    void beginAgainMidStep();
    void emptyStepKeepsBrowsingGoing();

private:
    template<typename T>
    T *get(const char *name)
    {
        return part<T>(window, name);
    }
    void useHdmi03(int intervalMs) { QVERIFY(useHdmiMatrix(window, intervalMs, "HDMI03")); }
    // Matrix browsing of HDMI03 over inputs 1 and 2 and outputs 1 to 4,
    // intervalMs after each command, held 1 s: a step of 4 commands.
    void useSlowMatrixSteps(int intervalMs);

    TempConfig *config = nullptr;
    Vexilo_Windows *window = nullptr;
    PtyPair *pty = nullptr;
};

void TestBrowsePace::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

void TestBrowsePace::init()
{
    config = new TempConfig;
    window = new Vexilo_Windows;
    pty = new PtyPair;
    QVERIFY(pty->start());
    aimPorts(pty->nearEnd());
    get<QToolButton>("port_open_btn")->click();
    QVERIFY(isComOpen);
}

void TestBrowsePace::cleanup()
{
    endBrowsingAndLink(window);
    delete window;
    delete pty;
    delete config;
}

void TestBrowsePace::useSlowMatrixSteps(int intervalMs)
{
    useHdmi03(intervalMs);
    get<QLineEdit>("matrix_bin_le")->setText("001");
    get<QLineEdit>("matrix_ein_le")->setText("002");
    get<QLineEdit>("matrix_bout_le")->setText("001");
    get<QLineEdit>("matrix_eout_le")->setText("004");
    get<QSpinBox>("matrix_sec")->setValue(1);
}

void TestBrowsePace::slowMatrixStepsHoldAfterTheirEnd()
{
    // A step takes 4 x 300 ms to send, longer than its 1 s hold. Stop comes
    // with the first command of the third step (input 1 of the next cycle).
    useSlowMatrixSteps(300);
    QStringList reported;
    QList<qint64> at;
    QElapsedTimer clock;
    QObject scope;
    connect(&mainCom, &Communication::sendComData, &scope, [&](const QString &text) {
        reported << text;
        at << clock.elapsed();
        if (reported.size() == 9)
            get<QPushButton>("stopmatrix_btn")->click();
    });
    clock.start();
    QMetaObject::invokeMethod(window, "startMatrixThreads");
    QTRY_VERIFY_WITH_TIMEOUT(!get<QPushButton>("stopmatrix_btn")->isEnabled(), 20000);

    const QStringList commands { "PV01SV0101NT", "PV01SV0102NT", "PV01SV0103NT",
                                 "PV01SV0104NT", "PV01SV0201NT", "PV01SV0202NT",
                                 "PV01SV0203NT", "PV01SV0204NT", "PV01SV0101NT" };
    QCOMPARE(pty->readFor(1500), browseWire(commands));
    QCOMPARE(reported, commands);
    // Each step starts once the one before has been sent (its four pauses)
    // and then held for its second.
    for (int step = 4; step < at.size(); step += 4)
        QVERIFY2(
            at.at(step) - at.at(step - 4) >= 4 * 300 + 1000,
            qPrintable(
                QStringLiteral("step at %1 ms after %2 ms").arg(at.at(step)).arg(at.at(step - 4))));
}

void TestBrowsePace::slowSceneStepsHoldAfterTheirEnd_data()
{
    QTest::addColumn<bool>("matrixFirst");
    QTest::addColumn<QStringList>("commands"); // all that reaches the wire

    // Scenes 1 and 2, held 1 s each; a step takes 100 ms plus two preset
    // commands of 600 ms each. Stop comes with the first command of the
    // third step (scene 1 of the next cycle).
    QTest::newRow("matrix preferred")
        << true << QStringList { "PV01RF0100NT", "PV01VW0000NT", "C611FF5A01BB", "PV01RF0200NT",
                                 "PV01VW0000NT", "C611FF5A02BB", "PV01RF0100NT" };
    QTest::newRow("screen preferred")
        << false << QStringList { "C611FF5A01BB", "PV01RF0100NT", "PV01VW0000NT", "C611FF5A02BB",
                                  "PV01RF0200NT", "PV01VW0000NT", "C611FF5A01BB" };
}

void TestBrowsePace::slowSceneStepsHoldAfterTheirEnd()
{
    QFETCH(bool, matrixFirst);
    QFETCH(QStringList, commands);

    useHdmi03(600);
    auto *matrix = topLevel<MatrixConfigurationWindows>();
    part<QRadioButton>(matrix, matrixFirst ? "mpreferred_rbt" : "spreferred_rbt")->setChecked(true);
    get<QCheckBox>("link_cb")->setChecked(true);
    get<QComboBox>("bscene_cb")->setCurrentIndex(0);
    get<QComboBox>("sscene_cb")->setCurrentIndex(1);
    get<QSpinBox>("scene_sec")->setValue(1);

    QStringList reported;
    QList<qint64> at;
    QElapsedTimer clock;
    QObject scope;
    connect(&mainCom, &Communication::sendComData, &scope, [&](const QString &text) {
        reported << text;
        at << clock.elapsed();
        if (reported.size() == commands.size())
            get<QPushButton>("stopplan_btn")->click();
    });
    clock.start();
    QMetaObject::invokeMethod(window, "startThreads");
    QTRY_VERIFY_WITH_TIMEOUT(!get<QPushButton>("stopplan_btn")->isEnabled(), 20000);

    QCOMPARE(pty->readFor(1500), browseWire(commands));
    QCOMPARE(reported, commands);
    for (int step = 3; step < at.size(); step += 3)
        QVERIFY2(
            at.at(step) - at.at(step - 3) >= 100 + 2 * 600 + 1000,
            qPrintable(
                QStringLiteral("step at %1 ms after %2 ms").arg(at.at(step)).arg(at.at(step - 3))));
}

void TestBrowsePace::endingMidStep_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Stop") << "Stop";
    QTest::newRow("logout") << "logout";
    QTest::newRow("window closed") << "close";
}

void TestBrowsePace::endingMidStep()
{
    QFETCH(QString, how);
    // A slow step ends after the command being written, however browsing
    // ends, and nothing follows it: neither the rest of the step nor the next.
    useSlowMatrixSteps(300);
    QStringList reported;
    QObject scope;
    connect(&mainCom, &Communication::sendComData, &scope, [&](const QString &text) {
        reported << text;
        if (reported.size() != 2)
            return;
        if (how == QLatin1String("Stop"))
            get<QPushButton>("stopmatrix_btn")->click();
        else if (how == QLatin1String("logout"))
            QMetaObject::invokeMethod(window, "userLogoutChange");
        else
            window->close();
    });
    QMetaObject::invokeMethod(window, "startMatrixThreads");
    QTRY_COMPARE_WITH_TIMEOUT(reported.size(), 2, 10000);
    const QStringList commands { "PV01SV0101NT", "PV01SV0102NT" };
    QCOMPARE(pty->readFor(2500), browseWire(commands));
    QCOMPARE(reported, commands);
    if (how != QLatin1String("close"))
        QVERIFY(!get<QPushButton>("stopmatrix_btn")->isEnabled());
}

void TestBrowsePace::beginAgainMidStep()
{
    // Stop and Begin at once while the first step is being sent: the old
    // step ends after its command, the new start's steps follow each other
    // a hold after each one's end.
    useSlowMatrixSteps(300);
    QStringList reported;
    QList<qint64> at;
    QElapsedTimer clock;
    QObject scope;
    connect(&mainCom, &Communication::sendComData, &scope, [&](const QString &text) {
        reported << text;
        at << clock.elapsed();
        if (reported.size() == 2) {
            get<QPushButton>("stopmatrix_btn")->click();
            get<QPushButton>("beginmatrix_btn")->click();
        } else if (reported.size() == 7) {
            get<QPushButton>("stopmatrix_btn")->click();
        }
    });
    clock.start();
    QMetaObject::invokeMethod(window, "startMatrixThreads");
    QTRY_COMPARE_WITH_TIMEOUT(reported.size(), 7, 20000);
    QTRY_VERIFY(!get<QPushButton>("stopmatrix_btn")->isEnabled());

    const QStringList commands { "PV01SV0101NT", "PV01SV0102NT", "PV01SV0101NT", "PV01SV0102NT",
                                 "PV01SV0103NT", "PV01SV0104NT", "PV01SV0201NT" };
    QCOMPARE(pty->readFor(1500), browseWire(commands));
    QCOMPARE(reported, commands);
    QVERIFY2(at.at(6) - at.at(2) >= 4 * 300 + 1000,
             qPrintable(QStringLiteral("step at %1 ms after %2 ms").arg(at.at(6)).arg(at.at(2))));
}

void TestBrowsePace::emptyStepKeepsBrowsingGoing()
{
    // HDMI02 writes the input in two digits: input 100 builds no command, so
    // its step is empty, sends nothing, and the cycle still goes on to its
    // hold and back to input 99.
    QVERIFY(useHdmiMatrix(window, 100, "HDMI02"));
    get<QLineEdit>("matrix_bin_le")->setText("099");
    get<QLineEdit>("matrix_ein_le")->setText("100");
    get<QLineEdit>("matrix_bout_le")->setText("001");
    get<QLineEdit>("matrix_eout_le")->setText("002");
    get<QSpinBox>("matrix_sec")->setValue(1);
    QStringList reported;
    QObject scope;
    connect(&mainCom, &Communication::sendComData, &scope, [&](const QString &text) {
        reported << text;
        if (reported.size() == 3)
            get<QPushButton>("stopmatrix_btn")->click();
    });
    QMetaObject::invokeMethod(window, "startMatrixThreads");
    QTRY_VERIFY_WITH_TIMEOUT(!get<QPushButton>("stopmatrix_btn")->isEnabled(), 10000);

    const QStringList commands { "PV01SW9901NT", "PV01SW9902NT", "PV01SW9901NT" };
    QCOMPARE(pty->readFor(1500), browseWire(commands));
    QCOMPARE(reported, commands);
}

QTEST_MAIN(TestBrowsePace)
#include "tst_browsepace.moc"
