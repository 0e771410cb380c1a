// The pace of browsing on a real pty: the hold counts from a step's start,
// so steps come at the hold set; a step that takes longer to send than its
// hold is followed as soon as it has gone out, never while it is sent, in
// scene and matrix browsing alike; browsing ended or begun again in the
// middle of such a step, and an empty step that sends nothing.
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "link/communication.h"
#include "link/linkstate.h"
#include "support/browsewire.h"
#include "support/consolefixture.h"
#include "support/ptypair.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

// The splice link's reports as they come, each with its time since watch().
struct Reports
{
    QStringList texts;
    QList<qint64> at;
    QElapsedTimer clock;
    QObject scope;

    // Records every report, then tells then() how many have come.
    void watch(const std::function<void(int count)> &then)
    {
        QObject::connect(&mainCom, &Communication::sendComData, &scope,
                         [this, then](const QString &text) {
                             texts << text;
                             at << clock.elapsed();
                             then(texts.size());
                         });
        clock.start();
    }

    // Empty when the reports from `from` on, in strides of `stride`, keep
    // to a schedule of one every ms from the report a stride before `from`:
    // none sooner than its place on it, but for one report's delay on a
    // busy machine, and all of them together no later than such a delay
    // after their ms add up to. Else what broke the pace. The early side is
    // judged against the schedule, not against the report before: a report
    // that load delays must not make the next, on time, look early.
    QString paced(int from, int stride, qint64 ms) const
    {
        const qint64 busyDelay = 150; // one report's delay on a busy machine, either way
        const int first = from - stride;
        int last = first;
        for (int i = from; i < at.size(); i += stride) {
            const int steps = (i - first) / stride;
            if (at.at(i) - at.at(first) < steps * ms - busyDelay)
                return QStringLiteral("report %1 at %2 ms, %3 ms after report %4, %5 holds of "
                                      "%6 ms")
                    .arg(i)
                    .arg(at.at(i))
                    .arg(at.at(i) - at.at(first))
                    .arg(first)
                    .arg(steps)
                    .arg(ms);
            last = i;
        }
        const int steps = (last - first) / stride;
        const qint64 took = at.value(last) - at.value(first);
        if (steps < 1 || took > steps * ms + busyDelay)
            return QStringLiteral("%1 steps of %2 ms took %3 ms").arg(steps).arg(ms).arg(took);
        return QString();
    }
};

} // namespace

class TestBrowsePace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stepsComeAtTheHold_data();
    void stepsComeAtTheHold();
    void slowMatrixStepsFollowAsTheyEnd();
    void slowSceneStepsFollowAsTheyEnd_data();
    void slowSceneStepsFollowAsTheyEnd();
    void longStepIsFollowedAtOnce();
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

    BrowseConsole *console = nullptr;
    Vexilo_Windows *window = nullptr; // the console's
    PtyPair *pty = nullptr; // the console's
};

void TestBrowsePace::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

void TestBrowsePace::init()
{
    console = new BrowseConsole;
    QVERIFY(console->open());
    window = console->window();
    pty = console->pty();
}

void TestBrowsePace::cleanup()
{
    delete console;
}

void TestBrowsePace::useSlowMatrixSteps(int intervalMs)
{
    useHdmi03(intervalMs);
    setMatrixRange(window, "001", "002", "001", "004", 1);
}

void TestBrowsePace::stepsComeAtTheHold_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("stride"); // the commands of one step

    // Each held 1 s, and sent in 200 ms: inputs 1 to 3 to outputs 1 and 2,
    // 100 ms after each command; a scene's preset of two commands 50 ms
    // apart and 100 ms before or after its frame.
    QTest::newRow("matrix browsing") << "matrix" << 2;
    QTest::newRow("scenes, matrix preferred") << "matrix preferred" << 3;
    QTest::newRow("scenes, screen preferred") << "screen preferred" << 3;
}

void TestBrowsePace::stepsComeAtTheHold()
{
    QFETCH(QString, mode);
    QFETCH(int, stride);
    const bool scenes = mode != QLatin1String("matrix");
    if (scenes) {
        useHdmi03(50);
        setLinkedScenes(window, mode == QLatin1String("matrix preferred"), 2, 1);
    } else {
        useHdmi03(100);
        setMatrixRange(window, "001", "003", "001", "002", 1);
    }
    // Five steps: four holds, over a cycle's end.
    const int count = 4 * stride + 1;
    Reports reported;
    reported.watch([&](int n) {
        if (n == count)
            get<QPushButton>(scenes ? "stopplan_btn" : "stopmatrix_btn")->click();
    });
    QMetaObject::invokeMethod(window, scenes ? "startThreads" : "startMatrixThreads");
    QTRY_VERIFY_WITH_TIMEOUT(
        !get<QPushButton>(scenes ? "stopplan_btn" : "stopmatrix_btn")->isEnabled(),
        BrowseEndsWithin);
    // A step a second, from the start of one to the start of the next.
    // The first step's report may come late (the worker's thread starting,
    // the console busy): the pace is judged from the second on.
    const QString offPace = reported.paced(2 * stride, stride, 1000);
    QVERIFY2(offPace.isEmpty(), qPrintable(offPace));
}

void TestBrowsePace::slowMatrixStepsFollowAsTheyEnd()
{
    // A step takes 4 x 300 ms to send, longer than its 1 s hold. Stop comes
    // with the first command of the third step (input 1 of the next cycle).
    useSlowMatrixSteps(300);
    Reports reported;
    reported.watch([this](int count) {
        if (count == 9)
            get<QPushButton>("stopmatrix_btn")->click();
    });
    QMetaObject::invokeMethod(window, "startMatrixThreads");
    QTRY_VERIFY_WITH_TIMEOUT(!get<QPushButton>("stopmatrix_btn")->isEnabled(), BrowseEndsWithin);

    const QStringList commands { "PV01SV0101NT", "PV01SV0102NT", "PV01SV0103NT",
                                 "PV01SV0104NT", "PV01SV0201NT", "PV01SV0202NT",
                                 "PV01SV0203NT", "PV01SV0204NT", "PV01SV0101NT" };
    const QByteArray wire = browseWire(commands);
    QCOMPARE(wireAfterBrowse(pty), wire);
    QCOMPARE(reported.texts, commands);
    // Each step starts once the one before has been sent (its four pauses),
    // which takes longer than its hold of a second.
    const QString offPace = reported.paced(4, 4, 4 * 300);
    QVERIFY2(offPace.isEmpty(), qPrintable(offPace));
}

void TestBrowsePace::slowSceneStepsFollowAsTheyEnd_data()
{
    QTest::addColumn<bool>("matrixFirst");
    QTest::addColumn<QStringList>("commands"); // all that reaches the wire

    // Scenes 1 and 2, held 1 s each; a step takes 100 ms plus two preset
    // commands of 600 ms each. Stop comes with the first command of the
    // third step (scene 1 of the next cycle), which still goes out whole.
    QTest::newRow("matrix preferred")
        << true << QStringList { "PV01RF0100NT", "PV01VW0000NT", "C611FF5A01BB",
                                 "PV01RF0200NT", "PV01VW0000NT", "C611FF5A02BB",
                                 "PV01RF0100NT", "PV01VW0000NT", "C611FF5A01BB" };
    QTest::newRow("screen preferred")
        << false << QStringList { "C611FF5A01BB", "PV01RF0100NT", "PV01VW0000NT",
                                  "C611FF5A02BB", "PV01RF0200NT", "PV01VW0000NT",
                                  "C611FF5A01BB", "PV01RF0100NT", "PV01VW0000NT" };
}

void TestBrowsePace::slowSceneStepsFollowAsTheyEnd()
{
    QFETCH(bool, matrixFirst);
    QFETCH(QStringList, commands);

    useHdmi03(600);
    setLinkedScenes(window, matrixFirst, 2, 1);

    Reports reported;
    reported.watch([&](int count) {
        if (count == 7)
            get<QPushButton>("stopplan_btn")->click();
    });
    QMetaObject::invokeMethod(window, "startThreads");
    QTRY_VERIFY_WITH_TIMEOUT(!get<QPushButton>("stopplan_btn")->isEnabled(), BrowseEndsWithin);

    const QByteArray wire = browseWire(commands);
    QCOMPARE(wireAfterBrowse(pty), wire);
    QCOMPARE(reported.texts, commands);
    const QString offPace = reported.paced(3, 3, 100 + 2 * 600);
    QVERIFY2(offPace.isEmpty(), qPrintable(offPace));
}

void TestBrowsePace::longStepIsFollowedAtOnce()
{
    // Input 1, then 2, to the outputs 1 to 16, 300 ms after each command:
    // a step takes 4.8 s against its hold of 1 s. Stop comes with the first
    // command of the second step, which ends there.
    useHdmi03(300);
    setMatrixRange(window, "001", "002", "001", "016", 1);
    Reports reported;
    reported.watch([this](int count) {
        if (count == 17)
            get<QPushButton>("stopmatrix_btn")->click();
    });
    QMetaObject::invokeMethod(window, "startMatrixThreads");
    QTRY_VERIFY_WITH_TIMEOUT(!get<QPushButton>("stopmatrix_btn")->isEnabled(), BrowseEndsWithin);

    // No step waited behind the first: the second came as it ended, and
    // nothing came after Stop.
    QStringList commands;
    for (int output = 1; output <= 16; ++output)
        commands << QStringLiteral("PV01SV01%1NT").arg(output, 2, 10, QLatin1Char('0'));
    commands << QStringLiteral("PV01SV0201NT");
    QCOMPARE(wireAfterBrowse(pty), browseWire(commands));
    QCOMPARE(reported.texts, commands);
    const QString offPace = reported.paced(16, 16, 16 * 300);
    QVERIFY2(offPace.isEmpty(), qPrintable(offPace));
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
    Reports reported;
    reported.watch([&](int count) {
        if (count != 2)
            return;
        if (how == QLatin1String("Stop"))
            get<QPushButton>("stopmatrix_btn")->click();
        else if (how == QLatin1String("logout"))
            QMetaObject::invokeMethod(window, "userLogoutChange");
        else
            window->close();
    });
    QMetaObject::invokeMethod(window, "startMatrixThreads");
    QTRY_COMPARE_WITH_TIMEOUT(reported.texts.size(), 2, BrowseEndsWithin);
    const QStringList commands { "PV01SV0101NT", "PV01SV0102NT" };
    const QByteArray wire = browseWire(commands);
    QCOMPARE(wireAfterBrowse(pty), wire);
    QCOMPARE(reported.texts, commands);
    if (how != QLatin1String("close"))
        QVERIFY(!get<QPushButton>("stopmatrix_btn")->isEnabled());
}

void TestBrowsePace::beginAgainMidStep()
{
    // Stop and Begin at once while the first step is being sent: the old
    // step ends after its command, the new start's steps follow each other
    // a hold after each one's end.
    useSlowMatrixSteps(300);
    Reports reported;
    reported.watch([this](int count) {
        if (count == 2) {
            get<QPushButton>("stopmatrix_btn")->click();
            get<QPushButton>("beginmatrix_btn")->click();
        } else if (count == 7) {
            get<QPushButton>("stopmatrix_btn")->click();
        }
    });
    QMetaObject::invokeMethod(window, "startMatrixThreads");
    QTRY_COMPARE_WITH_TIMEOUT(reported.texts.size(), 7, BrowseEndsWithin);
    QTRY_VERIFY(!get<QPushButton>("stopmatrix_btn")->isEnabled());

    const QStringList commands { "PV01SV0101NT", "PV01SV0102NT", "PV01SV0101NT", "PV01SV0102NT",
                                 "PV01SV0103NT", "PV01SV0104NT", "PV01SV0201NT" };
    const QByteArray wire = browseWire(commands);
    QCOMPARE(wireAfterBrowse(pty), wire);
    QCOMPARE(reported.texts, commands);
    // The new start's second step (report 6) as its first (report 2) has
    // been sent.
    const QString offPace = reported.paced(6, 4, 4 * 300);
    QVERIFY2(offPace.isEmpty(), qPrintable(offPace));
}

void TestBrowsePace::emptyStepKeepsBrowsingGoing()
{
    // HDMI02 writes the input in two digits: input 100 builds no command, so
    // its step is empty, sends nothing, and the cycle still goes on to its
    // hold and back to input 99.
    QVERIFY(useHdmiMatrix(window, 100, "HDMI02"));
    setMatrixRange(window, "099", "100", "001", "002", 1);
    Reports reported;
    reported.watch([this](int count) {
        if (count == 3)
            get<QPushButton>("stopmatrix_btn")->click();
    });
    QMetaObject::invokeMethod(window, "startMatrixThreads");
    QTRY_VERIFY_WITH_TIMEOUT(!get<QPushButton>("stopmatrix_btn")->isEnabled(), BrowseEndsWithin);

    const QStringList commands { "PV01SW9901NT", "PV01SW9902NT", "PV01SW9901NT" };
    const QByteArray wire = browseWire(commands);
    QCOMPARE(wireAfterBrowse(pty), wire);
    QCOMPARE(reported.texts, commands);
}

QTEST_MAIN(TestBrowsePace)
#include "tst_browsepace.moc"
