// Browsing steps as they reach the wire, on a real pty: scene steps with
// matrix linkage go out whole and in arrival order, Stop ends the running
// scene step or matrix batch after its current command, a step that was
// already on its way when Stop came is not sent, and a step that takes longer
// than its hold makes the next one wait: the hold counts from its end.
#include "config/matrixconfigurationwindows.h"
#include "config/portsettingwindows.h"
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "link/communication.h"
#include "link/linkstate.h"
#include "support/consolefixture.h"
#include "support/portwindow.h"
#include "support/ptypair.h"
#include "support/tempconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>
#include <QToolButton>
#include <QtTest>

namespace {

// The bytes of commands as they go out: splice frames as the bytes their
// digits spell, the "HDMI03" commands as their characters.
QByteArray wire(const QStringList &commands)
{
    QByteArray bytes;
    for (const QString &command : commands)
        bytes += command.startsWith(QLatin1String("C6")) ? QByteArray::fromHex(command.toLatin1())
                                                         : command.toLatin1();
    return bytes;
}

} // namespace

class TestBrowseSending : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sceneStepsGoOutWholeInArrivalOrder_data();
    void sceneStepsGoOutWholeInArrivalOrder();
    void stopEndsTheRunningMatrixBatch();
    void stepOnItsWayAtStopIsNotSent();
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
    // The HDMI matrix "HDMI03" (or another HDMI model) at address 01 on the
    // splicing processor's link, so that matrix commands and scene frames
    // share one wire.
    void useHdmi03(int intervalMs, const QString &model = QStringLiteral("HDMI03"));
    // Matrix browsing of HDMI03 over inputs 1 and 2 and outputs 1 to 4,
    // intervalMs after each command, held 1 s: a step of 4 commands.
    void useSlowMatrixSteps(int intervalMs);

    TempConfig *config = nullptr;
    Vexilo_Windows *window = nullptr;
    PtyPair *pty = nullptr;
};

void TestBrowseSending::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

void TestBrowseSending::init()
{
    config = new TempConfig;
    window = new Vexilo_Windows;
    pty = new PtyPair;
    QVERIFY(pty->start());
    aimPorts(pty->nearEnd());
    get<QToolButton>("port_open_btn")->click();
    QVERIFY(isComOpen);
}

void TestBrowseSending::cleanup()
{
    endBrowsingAndLink(window);
    delete window;
    delete pty;
    delete config;
}

void TestBrowseSending::useHdmi03(int intervalMs, const QString &model)
{
    auto *matrix = topLevel<MatrixConfigurationWindows>();
    QVERIFY(matrix);
    part<QComboBox>(matrix, "hdmi_cb")->setCurrentText(model);
    part<QLineEdit>(matrix, "hdmi_id")->setText(QStringLiteral("01"));
    part<QSpinBox>(matrix, "itime")->setValue(intervalMs);
    auto *signal = get<QComboBox>("signal_type_cb");
    signal->setCurrentIndex(signal->findText(QStringLiteral("HDMI")));
    QCOMPARE(get<QLabel>("linktitle_lb_2")->text(), model);
}

void TestBrowseSending::useSlowMatrixSteps(int intervalMs)
{
    useHdmi03(intervalMs);
    get<QLineEdit>("matrix_bin_le")->setText("001");
    get<QLineEdit>("matrix_ein_le")->setText("002");
    get<QLineEdit>("matrix_bout_le")->setText("001");
    get<QLineEdit>("matrix_eout_le")->setText("004");
    get<QSpinBox>("matrix_sec")->setValue(1);
}

void TestBrowseSending::sceneStepsGoOutWholeInArrivalOrder_data()
{
    QTest::addColumn<bool>("matrixFirst");
    QTest::addColumn<QStringList>("commands"); // all that reaches the wire

    // Scenes 1 to 4, one per second. Each step takes 100 ms plus two preset
    // commands of 600 ms each, longer than the hold: the second step must
    // wait for the first to be sent completely. Stop comes
    // as the fifth command is written; the rest of that step stays unsent.
    QTest::newRow("matrix preferred")
        << true
        << QStringList { "PV01RF0100NT", "PV01VW0000NT", "C611FF5A01BB", "PV01RF0200NT",
                         "PV01VW0000NT" };
    QTest::newRow("screen preferred")
        << false
        << QStringList { "C611FF5A01BB", "PV01RF0100NT", "PV01VW0000NT", "C611FF5A02BB",
                         "PV01RF0200NT" };
}

void TestBrowseSending::sceneStepsGoOutWholeInArrivalOrder()
{
    QFETCH(bool, matrixFirst);
    QFETCH(QStringList, commands);

    useHdmi03(600);
    auto *matrix = topLevel<MatrixConfigurationWindows>();
    part<QRadioButton>(matrix, matrixFirst ? "mpreferred_rbt" : "spreferred_rbt")->setChecked(true);
    get<QCheckBox>("link_cb")->setChecked(true);
    get<QComboBox>("bscene_cb")->setCurrentIndex(0);
    get<QComboBox>("sscene_cb")->setCurrentIndex(3);
    get<QSpinBox>("scene_sec")->setValue(1);

    QStringList reported;
    QObject scope;
    connect(&mainCom, &Communication::sendComData, &scope, [&](const QString &text, bool written) {
        reported << (text + (written ? "" : " (not written)"));
        if (reported.size() == commands.size())
            get<QPushButton>("stopplan_btn")->click();
    });
    QMetaObject::invokeMethod(window, "startThreads");
    QTRY_VERIFY_WITH_TIMEOUT(!get<QPushButton>("stopplan_btn")->isEnabled(), 15000);

    QCOMPARE(pty->readFor(2500), wire(commands));
    QCOMPARE(reported, commands);
}

void TestBrowseSending::stopEndsTheRunningMatrixBatch()
{
    // Inputs 1 and 2 to the outputs 1 to 40, 100 ms after each command: one
    // step is a batch of 40 commands. Stop comes as the fourth is written.
    useHdmi03(100);
    get<QLineEdit>("matrix_bin_le")->setText("001");
    get<QLineEdit>("matrix_ein_le")->setText("002");
    get<QLineEdit>("matrix_bout_le")->setText("001");
    get<QLineEdit>("matrix_eout_le")->setText("040");
    get<QSpinBox>("matrix_sec")->setValue(1);

    QStringList reported;
    QObject scope;
    connect(&mainCom, &Communication::sendComData, &scope, [&](const QString &text) {
        reported << text;
        if (reported.size() == 4)
            get<QPushButton>("stopmatrix_btn")->click();
    });
    QMetaObject::invokeMethod(window, "startMatrixThreads");
    QVERIFY(get<QPushButton>("stopmatrix_btn")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!get<QPushButton>("stopmatrix_btn")->isEnabled(), 10000);

    const QStringList first4 { "PV01SV0101NT", "PV01SV0102NT", "PV01SV0103NT", "PV01SV0104NT" };
    QCOMPARE(pty->readFor(1500), wire(first4));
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
    QCOMPARE(pty->read(6, 2500), QByteArray::fromHex("C611FF5A01BB"));
}

void TestBrowseSending::slowMatrixStepsHoldAfterTheirEnd()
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
    QCOMPARE(pty->readFor(1500), wire(commands));
    QCOMPARE(reported, commands);
    // Each step starts once the one before has been sent (its four pauses)
    // and then held for its second.
    for (int step = 4; step < at.size(); step += 4)
        QVERIFY2(
            at.at(step) - at.at(step - 4) >= 4 * 300 + 1000,
            qPrintable(
                QStringLiteral("step at %1 ms after %2 ms").arg(at.at(step)).arg(at.at(step - 4))));
}

void TestBrowseSending::slowSceneStepsHoldAfterTheirEnd_data()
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

void TestBrowseSending::slowSceneStepsHoldAfterTheirEnd()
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

    QCOMPARE(pty->readFor(1500), wire(commands));
    QCOMPARE(reported, commands);
    for (int step = 3; step < at.size(); step += 3)
        QVERIFY2(
            at.at(step) - at.at(step - 3) >= 100 + 2 * 600 + 1000,
            qPrintable(
                QStringLiteral("step at %1 ms after %2 ms").arg(at.at(step)).arg(at.at(step - 3))));
}

void TestBrowseSending::endingMidStep_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Stop") << "Stop";
    QTest::newRow("logout") << "logout";
    QTest::newRow("window closed") << "close";
}

void TestBrowseSending::endingMidStep()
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
    QCOMPARE(pty->readFor(2500), wire(commands));
    QCOMPARE(reported, commands);
    if (how != QLatin1String("close"))
        QVERIFY(!get<QPushButton>("stopmatrix_btn")->isEnabled());
}

void TestBrowseSending::beginAgainMidStep()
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
    QCOMPARE(pty->readFor(1500), wire(commands));
    QCOMPARE(reported, commands);
    QVERIFY2(at.at(6) - at.at(2) >= 4 * 300 + 1000,
             qPrintable(QStringLiteral("step at %1 ms after %2 ms").arg(at.at(6)).arg(at.at(2))));
}

void TestBrowseSending::emptyStepKeepsBrowsingGoing()
{
    // HDMI02 writes the input in two digits: input 100 builds no command, so
    // its step is empty, sends nothing, and the cycle still goes on to its
    // hold and back to input 99.
    useHdmi03(100, QStringLiteral("HDMI02"));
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
    QCOMPARE(pty->readFor(1500), wire(commands));
    QCOMPARE(reported, commands);
}

QTEST_MAIN(TestBrowseSending)
#include "tst_browsesending.moc"
