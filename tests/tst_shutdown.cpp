// Closing the console in the middle of a batch: the batch ends at once, no
// further command is written, the three ports are closed and the event loop
// ends without waiting out the batch's pauses.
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
#include <QPushButton>
#include <QSerialPort>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

class TestShutdown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void closeDuringDelayedPowerOn_data();
    void closeDuringDelayedPowerOn();
};

void TestShutdown::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

void TestShutdown::closeDuringDelayedPowerOn_data()
{
    QTest::addColumn<int>("delaySeconds");
    QTest::addColumn<int>("closeAfterFrames"); // closed in the pause after this frame
    QTest::addColumn<QByteArray>("frames"); // all that reaches the splicing processor

    // Four screens 11, 21, 12, 22 power on one after another.
    const QByteArray first = QByteArray::fromHex("C611111001BB");
    const QByteArray second = QByteArray::fromHex("C621211001BB");
    QTest::newRow("1 s apart, closed after the second screen") << 1 << 2 << first + second;
    QTest::newRow("10 s apart, closed after the first screen") << 10 << 1 << first;
}

void TestShutdown::closeDuringDelayedPowerOn()
{
    QFETCH(int, delaySeconds);
    QFETCH(int, closeAfterFrames);
    QFETCH(QByteArray, frames);

    TempConfig config;
    auto *window = new Vexilo_Windows;
    PtyPair lcd, video, rgb;
    QVERIFY(lcd.start() && video.start() && rgb.start());
    aimPorts(lcd.nearEnd(), video.nearEnd(), rgb.nearEnd());
    part<QToolButton>(window, "port_open_btn")->click();
    QVERIFY(isComOpen && videoMatrixOpened && rgbMatrixOpened);

    auto *wall = part<QTableWidget>(window, "cent_tablewidget");
    wall->clearSelection();
    wall->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    part<QCheckBox>(window, "retard_btn")->setChecked(true);
    part<QSpinBox>(window, "set_sec")->setValue(delaySeconds);
    window->show();

    QElapsedTimer clock;
    qint64 closedAt = -1;
    QTimer::singleShot(0, window, [window] { part<QPushButton>(window, "on_btn")->click(); });
    // The close follows the frame it waits for, not a time: a loaded machine
    // stretches the pauses, never the order of frames and close.
    int reportedFrames = 0;
    const auto closer = connect(&mainCom, &Communication::sendComData, window, [&] {
        if (++reportedFrames != closeAfterFrames)
            return;
        QTimer::singleShot(100, window, [&] {
            closedAt = clock.elapsed();
            window->close();
        });
    });
    // Should the loop never end, this ends it and the checks below fail.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
    guard.start(delaySeconds * 4000 + 5000);
    clock.start();
    qApp->exec();
    const qint64 endedAt = clock.elapsed();
    disconnect(closer);

    QVERIFY(closedAt >= 0);
    QVERIFY(guard.isActive());
    // The rest of the batch waits for nothing: the loop ends well within the
    // next screen's delay.
    QVERIFY2(
        endedAt - closedAt < 1000,
        qPrintable(QStringLiteral("the loop ended %1 ms after the close").arg(endedAt - closedAt)));
    QVERIFY(!isComOpen && !videoMatrixOpened && !rgbMatrixOpened);
    QVERIFY(!mainCom.serialPort()->isOpen());
    QVERIFY(!videoMatrixCom.serialPort()->isOpen());
    QVERIFY(!rgbMatrixCom.serialPort()->isOpen());
    QCOMPARE(lcd.readThenFor(frames.size(), qMin(delaySeconds, 2) * 1000 + 500), frames);
    QCOMPARE(video.readFor(50), QByteArray());
    QCOMPARE(rgb.readFor(50), QByteArray());
    // A console started now finds the ports free.
    Communication next;
    QVERIFY(next.openSerialPort(LinkSettings(), lcd.nearEnd()));
    next.closeSerialPort();
    delete window;
}

QTEST_MAIN(TestShutdown)
#include "tst_shutdown.moc"
