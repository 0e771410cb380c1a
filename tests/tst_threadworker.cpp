// The browsing worker: scene cycles, matrix cycles without a row, Stop in the
// middle of a hold, steps that wait for the one before to be sent, and the
// main window's handling of browse steps.
#include "console/appinit.h"
#include "console/browsecontroller.h"
#include "console/browsepanel.h"
#include "console/vexilo_windows.h"
#include "link/linkstate.h"
#include "matrix/threadworker.h"
#include "support/consolefixture.h"
#include "support/tempconfig.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <limits>

namespace {

// Sets *reached in the worker's thread, as the next of its queued calls: a
// call queued after this one runs there right after it, so a test that has
// seen *reached knows the worker is on its way into that call, however late
// a busy machine started the thread.
void inWorkerThread(QObject *worker, std::atomic_bool *reached)
{
    QMetaObject::invokeMethod(
        worker, [reached] { *reached = true; }, Qt::QueuedConnection);
}

} // namespace

class TestThreadWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sceneCycle_data();
    void sceneCycle();
    void matrixCycleWithoutRowHoldsEachStep();
    void backwardsInputRangeStillHolds();
    void stopWakesTheWorkerDuringAHold();
    void stoppedWorkerEmitsNothingMore();
    void stopEndsAStepBeingBuilt();
    void stepWaitsForTheOneBeforeToBeSent_data();
    void stepWaitsForTheOneBeforeToBeSent();
    void slowStepsNeverPileUp_data();
    void slowStepsNeverPileUp();
    void windowStartsAndStopsSceneBrowsing();
    void matrixBatchesNeverNest();
    void closingTheWindowStopsTheWorkers();
};

void TestThreadWorker::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

void TestThreadWorker::sceneCycle_data()
{
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("numbers");
    QTest::newRow("upwards 1..3") << 0 << 2 << QStringList { "01", "02", "03" }
                                  << QList<int> { 1, 2, 3 };
    QTest::newRow("downwards 3..1")
        << 2 << 0 << QStringList { "03", "02", "01" } << QList<int> { 3, 2, 1 };
    QTest::newRow("one scene") << 4 << 4 << QStringList { "05" } << QList<int> { 5 };
    QTest::newRow("scenes 10..16 in hexadecimal")
        << 9 << 15 << QStringList { "0A", "0B", "0C", "0D", "0E", "0F", "10" }
        << QList<int> { 10, 11, 12, 13, 14, 15, 16 };
}

void TestThreadWorker::sceneCycle()
{
    QFETCH(int, begin);
    QFETCH(int, end);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, numbers);
    ThreadWorker worker;
    QSignalSpy steps(&worker, &ThreadWorker::PlanDelayOver);
    QSignalSpy over(&worker, &ThreadWorker::SignalPlanOver);
    worker.plansToBrowse(begin, end, 0);
    QStringList gotTexts;
    QList<int> gotNumbers;
    for (const QList<QVariant> &args : steps) {
        gotTexts << args.at(0).toString();
        gotNumbers << args.at(1).toInt();
    }
    QCOMPARE(gotTexts, texts);
    QCOMPARE(gotNumbers, numbers);
    QCOMPARE(over.size(), 1);
}

void TestThreadWorker::matrixCycleWithoutRowHoldsEachStep()
{
    ThreadWorker worker;
    QSignalSpy steps(&worker, &ThreadWorker::MatrixDelayOver);
    QSignalSpy over(&worker, &ThreadWorker::SignalMatrixOver);
    MATRIXBROWSEDATA data;
    data.signalType = "YUV";
    data.matrixModel = "ANY";
    // Real one-second holds would make this slow; the hold is what keeps an
    // unknown model from spinning, so measure it with a small cycle.
    QElapsedTimer clock;
    clock.start();
    worker.matrixToBrowse(1, 2, 1, 2, 1, data);
    QVERIFY2(clock.elapsed() >= 2000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(steps.size(), 0);
    QCOMPARE(over.size(), 1);
}

void TestThreadWorker::backwardsInputRangeStillHolds()
{
    ThreadWorker worker;
    QSignalSpy over(&worker, &ThreadWorker::SignalMatrixOver);
    QElapsedTimer clock;
    clock.start();
    worker.matrixToBrowse(5, 1, 1, 2, 1, MATRIXBROWSEDATA());
    QVERIFY(clock.elapsed() >= 1000);
    QCOMPARE(over.size(), 1);
}

void TestThreadWorker::stopWakesTheWorkerDuringAHold()
{
    auto *thread = new QThread;
    auto *worker = new ThreadWorker;
    worker->moveToThread(thread);
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    QPointer<ThreadWorker> alive(worker);
    QSignalSpy steps(worker, &ThreadWorker::PlanDelayOver);
    thread->start();
    std::atomic_bool started { false };
    inWorkerThread(worker, &started);
    QMetaObject::invokeMethod(worker, "plansToBrowse", Qt::QueuedConnection, Q_ARG(int, 0),
                              Q_ARG(int, 15), Q_ARG(int, 30));
    QTRY_VERIFY_WITH_TIMEOUT(started, 20000);
    QTest::qWait(100); // the worker is in its first 30 s hold
    QElapsedTimer clock;
    clock.start();
    worker->stop();
    thread->quit();
    QVERIFY(thread->wait(5000));
    // Far below the 30 s hold, whatever the load.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(thread->isFinished());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(alive.isNull()); // the worker was deleted with its thread
    QCOMPARE(steps.size(), 0);
    delete thread;
}

void TestThreadWorker::stoppedWorkerEmitsNothingMore()
{
    ThreadWorker worker;
    worker.stop();
    QSignalSpy steps(&worker, &ThreadWorker::PlanDelayOver);
    QSignalSpy over(&worker, &ThreadWorker::SignalPlanOver);
    QSignalSpy matrixOver(&worker, &ThreadWorker::SignalMatrixOver);
    worker.plansToBrowse(0, 3, 0);
    worker.matrixToBrowse(1, 3, 1, 2, 0, MATRIXBROWSEDATA());
    QCOMPARE(steps.size() + over.size() + matrixOver.size(), 0);
}

void TestThreadWorker::stopEndsAStepBeingBuilt()
{
    auto *thread = new QThread;
    auto *worker = new ThreadWorker;
    worker->moveToThread(thread);
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    QSignalSpy steps(worker, &ThreadWorker::MatrixDelayOver);
    MATRIXBROWSEDATA data;
    data.signalType = "HDMI";
    data.matrixModel = "HDMI06"; // "1X2." and so on, numbers of any width
    data.intervalTime = 100;
    thread->start();
    std::atomic_bool started { false };
    inWorkerThread(worker, &started);
    // A step of every output an int counts: built whole it would take many
    // minutes and far more memory than the machine has, so the thread ends
    // within the limit below only if Stop ends the build.
    QMetaObject::invokeMethod(
        worker, "matrixToBrowse", Qt::QueuedConnection, Q_ARG(int, 1), Q_ARG(int, 2), Q_ARG(int, 1),
        Q_ARG(int, std::numeric_limits<int>::max()), Q_ARG(int, 1), Q_ARG(MATRIXBROWSEDATA, data));
    QTRY_VERIFY_WITH_TIMEOUT(started, 20000);
    // The worker is on its way into the step, or building it: Stop ends it
    // either way.
    worker->stop();
    thread->quit();
    // The limit only ends a case that fails: it is long enough for a
    // machine busy with other work.
    // A thread that goes on building would take the machine's memory:
    // the program ends here instead.
    if (!thread->wait(20000))
        qFatal("Stop did not end the step being built");
    QCOMPARE(steps.size(), 0);
    delete thread;
}

void TestThreadWorker::stepWaitsForTheOneBeforeToBeSent_data()
{
    QTest::addColumn<bool>("scenes");
    QTest::newRow("scene browsing") << true;
    QTest::newRow("matrix browsing") << false;
}

void TestThreadWorker::stepWaitsForTheOneBeforeToBeSent()
{
    QFETCH(bool, scenes);
    auto *thread = new QThread;
    auto *worker = new ThreadWorker;
    worker->awaitSending();
    worker->moveToThread(thread);
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    // Counted in this thread, as the main window takes them.
    QObject receiver;
    int steps = 0;
    int ends = 0;
    connect(worker, &ThreadWorker::PlanDelayOver, &receiver, [&] { ++steps; });
    connect(worker, &ThreadWorker::MatrixDelayOver, &receiver, [&] { ++steps; });
    connect(worker, &ThreadWorker::SignalPlanOver, &receiver, [&] { ++ends; });
    connect(worker, &ThreadWorker::SignalMatrixOver, &receiver, [&] { ++ends; });
    MATRIXBROWSEDATA data;
    data.signalType = "HDMI";
    data.matrixModel = "HDMI03";
    thread->start();
    // No hold at all: only the answers pace the steps.
    if (scenes)
        QMetaObject::invokeMethod(worker, "plansToBrowse", Qt::QueuedConnection, Q_ARG(int, 0),
                                  Q_ARG(int, 5), Q_ARG(int, 0));
    else
        QMetaObject::invokeMethod(worker, "matrixToBrowse", Qt::QueuedConnection, Q_ARG(int, 1),
                                  Q_ARG(int, 5), Q_ARG(int, 1), Q_ARG(int, 2), Q_ARG(int, 0),
                                  Q_ARG(MATRIXBROWSEDATA, data));
    QTRY_COMPARE(steps, 1);
    QTest::qWait(300);
    QCOMPARE(steps, 1); // the first step is not sent yet
    worker->stepSent();
    QTRY_COMPARE(steps, 2);
    QTest::qWait(300);
    QCOMPARE(steps, 2);
    // Stop wakes a worker that waits for its step.
    worker->stop();
    thread->quit();
    QVERIFY(thread->wait(5000));
    QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);
    QCOMPARE(steps, 2);
    QCOMPARE(ends, 0);
    delete thread;
}

void TestThreadWorker::slowStepsNeverPileUp_data()
{
    QTest::addColumn<bool>("scenes");
    QTest::newRow("scene browsing") << true;
    QTest::newRow("matrix browsing") << false;
}

void TestThreadWorker::slowStepsNeverPileUp()
{
    QFETCH(bool, scenes);
    // Steps that take 1.2 s each to send against a hold of 1 s: a worker
    // that did not wait for them would hand over the second step while the
    // first is still being sent, and fall further behind with every step.
    QObject owner;
    BrowseController controller(&owner);
    ThreadWorker *worker = controller.start();
    int arrived = 0;
    int sent = 0;
    int mostUnsent = 0; // steps not sent yet when another arrived
    auto take = [&] {
        mostUnsent = qMax(mostUnsent, arrived - sent);
        ++arrived;
        controller.send([&](const BatchStop &stop) {
            pauseWithEvents(1200, stop);
            ++sent;
        });
    };
    connect(worker, &ThreadWorker::PlanDelayOver, &owner, take);
    connect(worker, &ThreadWorker::MatrixDelayOver, &owner, take);
    MATRIXBROWSEDATA data;
    data.signalType = "HDMI";
    data.matrixModel = "HDMI03";
    controller.launch();
    if (scenes)
        QMetaObject::invokeMethod(worker, "plansToBrowse", Qt::QueuedConnection, Q_ARG(int, 0),
                                  Q_ARG(int, 15), Q_ARG(int, 1));
    else
        QMetaObject::invokeMethod(worker, "matrixToBrowse", Qt::QueuedConnection, Q_ARG(int, 1),
                                  Q_ARG(int, 16), Q_ARG(int, 1), Q_ARG(int, 2), Q_ARG(int, 1),
                                  Q_ARG(MATRIXBROWSEDATA, data));
    QTRY_VERIFY_WITH_TIMEOUT(arrived >= 3, 30000);
    controller.end();
    controller.waitForEnded();
    QCOMPARE(mostUnsent, 0);
    // Nothing more once ended, not even a step that was on its way. The
    // worker's thread has ended, so no step can be sent after those already
    // posted: a brief wait serves the events once more.
    QCoreApplication::sendPostedEvents(&owner, QEvent::MetaCall);
    const int atEnd = arrived;
    QTest::qWait(50);
    QCOMPARE(arrived, atEnd);
}

void TestThreadWorker::windowStartsAndStopsSceneBrowsing()
{
    TempConfig config;
    Vexilo_Windows window;
    auto *begin = part<QPushButton>(&window, "beginplan_btn");
    auto *stop = part<QPushButton>(&window, "stopplan_btn");
    part<QSpinBox>(&window, "scene_sec")->setValue(1);
    QSignalSpy spy(&mainCom, &Communication::sendComData);
    QMetaObject::invokeMethod(&window, "startThreads");
    QVERIFY(!begin->isEnabled());
    QVERIFY(stop->isEnabled());
    // Both scene combos start on scene1: one recall per cycle, one per second.
    QTRY_VERIFY_WITH_TIMEOUT(spy.size() >= 2, 20000);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("C611FF5A01BB"));
    stop->click();
    QVERIFY(!stop->isEnabled());
    const int afterStop = spy.size();
    QTest::qWait(1500);
    QCOMPARE(spy.size(), afterStop);
}

void TestThreadWorker::matrixBatchesNeverNest()
{
    TempConfig config;
    Vexilo_Windows window;
    // The steps go the way the worker's steps go: through the browsing
    // panel's matrix step.
    auto *browsing = window.findChild<BrowsePanel *>();
    QVERIFY(browsing);
    QSignalSpy spy(&mainCom, &Communication::sendComData);
    // A second step arrives while the first batch is in its pauses.
    QTimer::singleShot(30, &window, [browsing] {
        browsing->sendMatrixStep({ "B1", "B2" }, 1, 0, 20);
    });
    browsing->sendMatrixStep({ "A1", "A2", "A3" }, 1, 0, 40);
    QTRY_COMPARE(spy.size(), 5);
    QStringList order;
    for (const QList<QVariant> &args : spy)
        order << args.at(0).toString();
    QCOMPARE(order, QStringList({ "A1", "A2", "A3", "B1", "B2" }));
}

void TestThreadWorker::closingTheWindowStopsTheWorkers()
{
    TempConfig config;
    auto *window = new Vexilo_Windows;
    part<QSpinBox>(window, "scene_sec")->setValue(60);
    QMetaObject::invokeMethod(window, "startThreads");
    QTest::qWait(50);
    QElapsedTimer clock;
    clock.start();
    window->close();
    // Far below the 60 s hold, whatever the load.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    delete window;
}

QTEST_MAIN(TestThreadWorker)
#include "tst_threadworker.moc"
