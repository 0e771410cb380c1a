// Timed power: the form, the schedule on an injected clock with the frames
// it writes on a real pty, the running state across a restart, and the
// TimingConfig group.
#include "console/resources.h"
#include "features/timingsetwindows.h"
#include "frame/globalobject.h"
#include "link/linkstate.h"
#include "support/consolefixture.h"
#include "support/framebytes.h"
#include "support/handedreport.h"
#include "support/ptypair.h"
#include "support/tempconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {

// Power frames to the whole wall (target 11..FF): on_off is 10, pow_on 01,
// pow_off 00.
const char *const powerOn = "C6 11 FF 10 01 BB";
// Both strings are spaced hex bytes that schedule() and closedLinkToldOnce() turn into the bytes
// they expect on the pty, one six-byte frame per string; they differ only in the byte before BB.
const char *const powerOff = "C6 11 FF 10 00 BB";

// Looks up each widget of the window once by its object name through part<>, so tests drive and
// read the form by role.
struct Form
{
    explicit Form(TimingSetWindows *window)
        : repeat(part<QComboBox>(window, "model_cb"))
        , bootHour(part<QSpinBox>(window, "bhour_sb"))
        , bootMinute(part<QSpinBox>(window, "bminute_sb"))
        , offHour(part<QSpinBox>(window, "shour_sb"))
        , offMinute(part<QSpinBox>(window, "smimute_sb"))
        , onOff(part<QCheckBox>(window, "on_off_btn"))
        , ok(part<QPushButton>(window, "starttime_btn"))
        , close(part<QPushButton>(window, "close_btn"))
        , state(part<QLabel>(window, "state_lb"))
    { }
    // Index 0 is every day and 1 is once, as the form test reads the items Everyday/Once.
    QComboBox *repeat;
    QSpinBox *bootHour;
    QSpinBox *bootMinute;
    QSpinBox *offHour;
    QSpinBox *offMinute;
    // The box enables or disables the inputs but neither starts nor stops the schedule:
    // okStartsAndStops shows that only OK does that.
    QCheckBox *onOff;
    QPushButton *ok;
    QPushButton *close;
    QLabel *state;
};

// On/Off checked, the repeat type (0 every day, 1 once) and times set, OK.
void start(const Form &f, int repeat, QTime boot, QTime off)
{
    // Checked before OK is clicked, since OK with the box unchecked starts nothing.
    f.onOff->setChecked(true);
    f.repeat->setCurrentIndex(repeat);
    f.bootHour->setValue(boot.hour());
    f.bootMinute->setValue(boot.minute());
    f.offHour->setValue(off.hour());
    f.offMinute->setValue(off.minute());
    // OK also stops a running schedule, so start() is only useful on a window whose schedule is
    // stopped.
    f.ok->click();
}

// Renders a spin box as min..max=value, with " off" when it is disabled. For example, a disabled
// hour box at 8 gives "0..23=8 off", so one string checks range, value and state.
QString spin(const QSpinBox *box)
{
    return QStringLiteral("%1..%2=%3%4")
        .arg(box->minimum())
        .arg(box->maximum())
        .arg(box->value())
        .arg(box->isEnabled() ? "" : " off");
}

// Truncates and rewrites the whole file before a window is built, so the window reads exactly this
// text.
void writeIni(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// "2 08:30:00.500": day of the month (December 2026) and time of day.
QDateTime at(const QString &step)
{
    // fields[0] is the day and fields[1] the time. A third field such as "closed" is not read
    // here: schedule() checks it with endsWith.
    const QStringList fields = step.split(QLatin1Char(' '));
    // The millisecond format is used only when a dot is present, because a string without one
    // would not parse with it. For example, "08:30:00.050" keeps its 50 ms, which the
    // two-ticks-in-second-0 row needs.
    const QTime time
        = QTime::fromString(fields.at(1),
                            fields.at(1).contains(QLatin1Char('.')) ? QStringLiteral("hh:mm:ss.zzz")
                                                                    : QStringLiteral("hh:mm:ss"));
    // For example, "2 08:30:00.500" becomes 2 December 2026 at 08:30:00.500, as a local time with
    // no zone given.
    return QDateTime(QDate(2026, 12, fields.at(0).toInt()), time);
}

} // namespace

// Every test shares the one pty that initTestCase opens on the global mainCom, so bytes a test
// leaves unread would show up in the next test.
class TstTimingSetWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void form();
    void chrome();
    void onOffEnablesInputs();
    void okStartsAndStops();
    void schedule_data();
    void schedule();
    void closedLinkToldOnce_data();
    void closedLinkToldOnce();
    void editsTakeEffectWhileRunning();
    void hiddenWindowKeepsSending();
    void settingsRoundTrip();
    void storedValues_data();
    void storedValues();
    void restart_data();
    void restart();
    void onceEndIsStored();
    void storedHourBeyondRangeNeverFires();
    void languageChangeKeepsRepeatType();

private:
    // The pty lives for the whole run, and its near end stays open on mainCom across all tests.
    PtyPair pty;
};

void TstTimingSetWindows::initTestCase()
{
    initResources();
    QVERIFY(pty.start());
    // Every frame the windows send goes through mainCom to this pty, where tests read it back.
    QVERIFY(mainCom.openSerialPort(LinkSettings(), pty.nearEnd()));
    isWirelessMode = false;
}

void TstTimingSetWindows::cleanup()
{
    // isComOpen is a global that each test sets as it needs. Clearing it here keeps an open link
    // from carrying into the next test.
    isComOpen = false;
    pty.readFor(60); // nothing of one test reaches the next
}

void TstTimingSetWindows::form()
{
    // Each test builds its window under a TempConfig, so reading and writing the settings touches
    // a fresh ini at config.iniPath().
    TempConfig config;
    TimingSetWindows window;
    Form f(&window);
    QStringList items;
    for (int i = 0; i < f.repeat->count(); ++i)
        items << f.repeat->itemText(i);
    // Gathers the whole initial form into one list so a single compare covers it. The inputs read
    // " off" because On/Off starts unchecked.
    const QStringList state = {
        window.objectName(),
        QStringLiteral("%1x%2").arg(window.width()).arg(window.height()),
        items.join('/') + "=" + QString::number(f.repeat->currentIndex())
            + (f.repeat->isEnabled() ? "" : " off"),
        spin(f.bootHour),
        spin(f.bootMinute),
        spin(f.offHour),
        spin(f.offMinute),
        f.onOff->text() + (f.onOff->isChecked() ? " on" : " unchecked"),
        f.ok->text(),
        f.close->text(),
        f.state->text(),
        part<QLabel>(&window, "label_title")->text(),
        window.windowTitle(),
    };
    // Hours stop at 23: an hour that never comes cannot be set.
    QCOMPARE(state,
             QStringList({ "TimingSetWindows", "346x274", "Everyday/Once=0 off", "0..23=8 off",
                           "0..59=30 off", "0..23=18 off", "0..59=0 off", "On/Off unchecked", "OK",
                           "Close", "Schedule stopped", "Timing settings", "Form" }));
    QVERIFY(qobject_cast<QListView *>(f.repeat->view()));
    // A fresh window with no ini starts stopped.
    QVERIFY(!window.isScheduleRunning());
}

void TstTimingSetWindows::chrome()
{
    TempConfig config;
    TimingSetWindows window;
    // Exactly these two flags. With WA_QuitOnClose cleared, closing this window does not count
    // toward quitting the application.
    QCOMPARE(window.windowFlags(), Qt::Window | Qt::FramelessWindowHint);
    QVERIFY(window.property("CanMove").toBool());
    QVERIFY(!window.testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!part<QPushButton>(&window, "close_pbtn")->icon().isNull());

    // Both close buttons hide the window and write the group.
    for (const char *name : { "close_pbtn", "close_btn" }) {
        // The ini is removed before each click, so the StartMin check proves that this button
        // wrote the group. 30 is the form's default minute.
        QFile::remove(config.iniPath());
        window.show();
        part<QPushButton>(&window, name)->click();
        QVERIFY2(window.isHidden(), name);
        QSettings ini(config.iniPath(), QSettings::IniFormat);
        QCOMPARE(ini.value("TimingConfig/StartMin").toInt(), 30);
    }
}

void TstTimingSetWindows::onOffEnablesInputs()
{
    TempConfig config;
    TimingSetWindows window;
    Form f(&window);
    const auto enabled = [&f] {
        return QList<bool>({ f.repeat->isEnabled(), f.bootHour->isEnabled(),
                             f.bootMinute->isEnabled(), f.offHour->isEnabled(),
                             f.offMinute->isEnabled(), f.ok->isEnabled(), f.close->isEnabled() });
    };
    f.onOff->setChecked(true);
    QCOMPARE(enabled(), QList<bool>({ true, true, true, true, true, true, true }));
    f.onOff->setChecked(false);
    // OK and Close stay enabled while the box is unchecked: OK is still how a running schedule is
    // stopped after the box is cleared.
    QCOMPARE(enabled(), QList<bool>({ false, false, false, false, false, true, true }));
    QVERIFY(!window.isScheduleRunning()); // the box alone starts nothing
}

void TstTimingSetWindows::okStartsAndStops()
{
    TempConfig config;
    TimingSetWindows window;
    Form f(&window);
    // A new QSettings on each call, so the value read is what is on disk at that moment.
    const auto stored = [&config] {
        QSettings ini(config.iniPath(), QSettings::IniFormat);
        return ini.value("TimingConfig/Running").toInt();
    };

    window.show();
    f.ok->click(); // On/Off unchecked: nothing starts
    QVERIFY(!window.isScheduleRunning());
    QVERIFY(window.isHidden());

    f.onOff->setChecked(true);
    window.show();
    f.ok->click();
    QVERIFY(window.isScheduleRunning());
    QVERIFY(window.isHidden());
    QCOMPARE(f.state->text(), QStringLiteral("Schedule running"));
    // Running=1 on disk is what lets a later start resume the schedule, as restart() checks.
    QCOMPARE(stored(), 1);

    // Unchecking does not stop it; OK does, checked or not.
    f.onOff->setChecked(false);
    QVERIFY(window.isScheduleRunning());
    window.show();
    f.ok->click();
    QVERIFY(!window.isScheduleRunning());
    QCOMPARE(f.state->text(), QStringLiteral("Schedule stopped"));
    QCOMPARE(stored(), 0);

    f.onOff->setChecked(true);
    f.ok->click();
    QVERIFY(window.isScheduleRunning());
    f.ok->click(); // OK while running stops, it does not restart
    QVERIFY(!window.isScheduleRunning());
}

// Each step is one tick at "day hh:mm:ss", optionally with the link closed;
// each expected entry lists what that tick reported, a frame marked "(lost)"
// when it was reported as not written.
void TstTimingSetWindows::schedule_data()
{
    // Each row gives the repeat type, the two times, the ticks, what each tick reported, and
    // whether the schedule still runs at the end.
    QTest::addColumn<int>("repeat"); // 0 every day, 1 once
    QTest::addColumn<QTime>("boot");
    QTest::addColumn<QTime>("off");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<bool>("runningAfter");

    // With every day, each event fires in its own minute only and fires again the next day.
    QTest::newRow("every day: each event once a day")
        << 0 << QTime(8, 30) << QTime(18, 0)
        << QStringList { "1 08:29:59", "1 08:30:00", "1 08:30:01", "1 08:30:59", "1 08:31:00",
                         "1 18:00:00", "1 18:00:01", "2 08:30:00", "2 18:00:00" }
        << QStringList { "", "on", "", "", "", "off", "", "on", "off" } << true;
    // With once, the schedule ends after the off event, so the next day's 08:30 sends nothing.
    QTest::newRow("once, started before the starting time")
        << 1 << QTime(8, 30) << QTime(18, 0)
        << QStringList { "1 07:00:00", "1 08:30:00", "1 12:00:00", "1 18:00:00", "2 08:30:00" }
        << QStringList { "", "on", "", "off", "" } << false;
    // Started at noon, once sends off at 18:00 and on the next morning, then stops before that
    // day's off.
    QTest::newRow("once, started between: off today, on tomorrow")
        << 1 << QTime(8, 30) << QTime(18, 0)
        << QStringList { "1 12:00:00", "1 18:00:00", "2 08:30:00", "2 18:00:00" }
        << QStringList { "", "off", "on", "" } << false;
    // Same times: one tick sends on and then off, in that order, and with once that tick ends the
    // schedule.
    QTest::newRow("once, same times: one tick sends both")
        << 1 << QTime(8, 30) << QTime(8, 30) << QStringList { "1 08:30:00", "1 08:30:01" }
        << QStringList { "on off", "" } << false;
    QTest::newRow("every day, same times: once per minute")
        << 0 << QTime(8, 30) << QTime(8, 30)
        << QStringList { "1 08:30:00", "1 08:30:01", "1 08:31:00", "2 08:30:30" }
        << QStringList { "on off", "", "", "on off" } << true;
    // An event fires on the first tick inside its minute even if second 0 was missed, at most once
    // per minute, and never after its minute has passed.
    QTest::newRow("second 0 skipped: the next tick in the minute sends")
        << 0 << QTime(8, 30) << QTime(18, 0)
        << QStringList { "1 08:29:59", "1 08:30:01", "1 08:30:02", "1 18:00:59" }
        << QStringList { "", "on", "", "off" } << true;
    QTest::newRow("two ticks inside second 0: sent once")
        << 0 << QTime(8, 30) << QTime(18, 0) << QStringList { "1 08:30:00.050", "1 08:30:00.950" }
        << QStringList { "on", "" } << true;
    QTest::newRow("minute missed entirely: no catching up")
        << 0 << QTime(8, 30) << QTime(18, 0) << QStringList { "1 08:29:59", "1 08:31:00" }
        << QStringList { "", "" } << true;
    // At 08:30:00, closed, the frame is reported lost and not counted, so 08:30:01 sends it again
    // and 08:30:02 sends nothing. Off at 18:00 behaves the same: reported lost once at 18:00:00,
    // silent at 18:00:01 while still closed, sent at 18:00:02.
    QTest::newRow("link closed: told once, not counted, tried again once open")
        << 1 << QTime(8, 30) << QTime(18, 0)
        << QStringList { "1 08:30:00 closed", "1 08:30:01", "1 08:30:02", "1 18:00:00 closed",
                         "1 18:00:01 closed", "1 18:00:02", "1 18:00:03" }
        << QStringList { "on(lost)", "on", "", "off(lost)", "", "off", "" } << false;
    // A minute that stays closed loses the off, yet the once cycle goes on. The next day's 08:30
    // and 18:00 both fire, and only after that does day 3 send nothing.
    QTest::newRow("link closed all minute: the once cycle goes on")
        << 1 << QTime(8, 30) << QTime(18, 0)
        << QStringList { "1 08:30:00", "1 18:00:00 closed", "1 18:01:00",
                         "2 08:30:00", "2 18:00:00",        "3 08:30:00" }
        << QStringList { "on", "off(lost)", "", "on", "off", "" } << false;
    // Once across midnight: on at 23:59 on day 1 and off at 00:00 on day 2, after which the cycle
    // is over.
    QTest::newRow("once across midnight")
        << 1 << QTime(23, 59) << QTime(0, 0)
        << QStringList { "1 23:59:00", "2 00:00:00", "2 23:59:00" }
        << QStringList { "on", "off", "" } << false;
    QTest::newRow("midnight hours: 0 and 23 both come")
        << 0 << QTime(0, 0) << QTime(23, 59)
        << QStringList { "1 00:00:00", "1 23:59:59", "2 00:00:00" }
        << QStringList { "on", "off", "on" } << true;
}

void TstTimingSetWindows::schedule()
{
    QFETCH(int, repeat);
    QFETCH(QTime, boot);
    QFETCH(QTime, off);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, reports);
    QFETCH(bool, runningAfter);

    TempConfig config;
    TimingSetWindows window;
    Form f(&window);
    // The clock lambda reads now by reference, so assigning now before each tick sets the time
    // that tick sees.
    QDateTime now;
    window.setClock([&now] { return now; });
    start(f, repeat, boot, off);
    QVERIFY(window.isScheduleRunning());

    // One report per frame, with its text and how it was handed over. The spy is cleared for each
    // step, so each tick's reports stand alone.
    QSignalSpy sent(&mainCom, &Communication::sendComData);
    QStringList seen;
    QStringList written;
    for (const QString &step : steps) {
        now = at(step);
        // The closed state comes from the global isComOpen and not from the pty. A closed step's
        // frame is reported as not written while the pty itself stays open.
        isComOpen = !step.endsWith(QLatin1String("closed"));
        sent.clear();
        window.tick();
        QStringList tick;
        for (const QList<QVariant> &report : sent) {
            const QString frame = report.at(0).toString();
            // Reports are named on or off by their hex text. Any other frame keeps its raw text,
            // so an unexpected frame shows up in the failure.
            const QString name = frame == QLatin1String("C611FF1001BB") ? QStringLiteral("on")
                : frame == QLatin1String("C611FF1000BB")                ? QStringLiteral("off")
                                                                        : frame;
            tick << name + (wholeIn(report.at(1)) ? "" : "(lost)");
            // Only frames reported whole are expected on the pty; lost ones must not appear there.
            if (wholeIn(report.at(1)))
                written << QLatin1String(name == "on" ? powerOn : powerOff);
        }
        seen << tick.join(' ');
    }
    QCOMPARE(seen, reports);
    QCOMPARE(window.isScheduleRunning(), runningAfter);
    QCOMPARE(f.onOff->isChecked(), true); // the schedule never unchecks it
    QByteArray wire;
    for (const QByteArray &frame : hexFrames(written))
        wire += frame;
    // The pty must hold exactly the written frames in tick order; rows with none expect nothing.
    QCOMPARE(pty.readThenFor(wire.size(), 150), wire);
}

// A tick every second through the set minute, the link closed until the
// second opensAt (-1: all minute): the command log's lines and the wire.
void TstTimingSetWindows::closedLinkToldOnce_data()
{
    // opensAt is the second from which the link is open; -1 keeps it closed all minute.
    QTest::addColumn<int>("opensAt");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("wire");

    QTest::newRow("closed all minute: one line")
        << -1 << QStringList { ">C6,11,FF,10,01,BB" } << QStringList();
    QTest::newRow("opened at second 15: one line, then the frame once")
        << 15 << QStringList { ">C6,11,FF,10,01,BB", ">C6,11,FF,10,01,BB(OK)" }
        << QStringList { powerOn };
    QTest::newRow("open all minute: the frame once")
        << 0 << QStringList { ">C6,11,FF,10,01,BB(OK)" } << QStringList { powerOn };
}

void TstTimingSetWindows::closedLinkToldOnce()
{
    QFETCH(int, opensAt);
    QFETCH(QStringList, log);
    QFETCH(QStringList, wire);

    TempConfig config;
    TimingSetWindows window;
    Form f(&window);
    QDateTime now;
    window.setClock([&now] { return now; });
    start(f, 0, QTime(8, 30), QTime(18, 0));

    QSignalSpy sent(&mainCom, &Communication::sendComData);
    // Sixty ticks, one per second from 08:30:00 to 08:30:59.
    for (int second = 0; second < 60; ++second) {
        now = at("1 08:30:00").addSecs(second);
        // With opensAt 15, ticks 0 to 14 are closed. The log still holds a single unwritten
        // report, then one written one, so a closed link is reported once rather than every
        // second.
        isComOpen = opensAt >= 0 && second >= opensAt;
        window.tick();
    }
    // As the console's log writes a report: byte pairs, "(OK)" when written.
    QStringList lines;
    for (const QList<QVariant> &report : sent) {
        QString line = QStringLiteral(">");
        const QString text = report.at(0).toString();
        // For example, "C611FF1001BB" becomes ">C6,11,FF,10,01,BB".
        for (int i = 0; i < text.size(); i += 2)
            line += (i ? "," : "") + text.mid(i, 2);
        lines << line + (wholeIn(report.at(1)) ? "(OK)" : "");
    }
    QCOMPARE(lines, log);
    const QByteArray expected = joined(wire);
    QCOMPARE(pty.readThenFor(expected.size(), 150), expected);
}

void TstTimingSetWindows::editsTakeEffectWhileRunning()
{
    TempConfig config;
    TimingSetWindows window;
    Form f(&window);
    // The clock is at 09:15 while boot stays at the default 08:30, so the first tick sends
    // nothing.
    QDateTime now(QDate(2026, 12, 1), QTime(9, 15));
    window.setClock([&now] { return now; });
    f.onOff->setChecked(true);
    f.ok->click();
    isComOpen = true;
    QSignalSpy sent(&mainCom, &Communication::sendComData);
    window.tick();
    QCOMPARE(sent.count(), 0);
    // Editing the spin boxes alone moves boot into the current minute, so the next tick in that
    // same minute sends power on.
    f.bootHour->setValue(9);
    f.bootMinute->setValue(15);
    window.tick(); // no OK needed
    QCOMPARE(sent.count(), 1);
    QCOMPARE(pty.read(6), QByteArray::fromHex("C611FF1001BB"));
}

void TstTimingSetWindows::hiddenWindowKeepsSending()
{
    TempConfig config;
    TimingSetWindows window;
    Form f(&window);
    // 18:00 is the form's default off time, so the first tick of the real timer sends power off.
    QDateTime now(QDate(2026, 12, 1), QTime(18, 0));
    window.setClock([&now] { return now; });
    window.show();
    f.onOff->setChecked(true);
    f.ok->click();
    QVERIFY(window.isHidden());
    isComOpen = true;
    // The real timer, not a direct call: the first tick comes within a second.
    QSignalSpy sent(&mainCom, &Communication::sendComData);
    // wait() runs the event loop so the window's own timer can fire while it is hidden. 20 s
    // leaves room for a busy machine.
    QVERIFY(sent.wait(20000));
    QCOMPARE(sent.at(0).at(0).toString(), QStringLiteral("C611FF1000BB"));
    QCOMPARE(pty.read(6), QByteArray::fromHex("C611FF1000BB"));
}

void TstTimingSetWindows::settingsRoundTrip()
{
    TempConfig config;
    {
        // Built in its own scope, so the second window reads what Close wrote with no first window
        // still alive.
        TimingSetWindows window;
        Form f(&window);
        f.onOff->setChecked(true);
        f.repeat->setCurrentIndex(1);
        f.bootHour->setValue(23);
        f.bootMinute->setValue(59);
        f.offHour->setValue(0);
        f.offMinute->setValue(1);
        f.close->click();
    }
    QSettings ini(config.iniPath(), QSettings::IniFormat);
    ini.beginGroup("TimingConfig");
    // The group holds exactly these seven keys, which childKeys lists sorted.
    QCOMPARE(ini.childKeys(),
             QStringList(
                 { "EndHour", "EndMin", "Model", "Running", "StartHour", "StartMin", "Switch" }));
    QCOMPARE(QList<int>({ ini.value("Model").toInt(), ini.value("StartHour").toInt(),
                          ini.value("StartMin").toInt(), ini.value("EndHour").toInt(),
                          ini.value("EndMin").toInt(), ini.value("Switch").toInt(),
                          ini.value("Running").toInt() }),
             QList<int>({ 1, 23, 59, 0, 1, 1, 0 }));

    TimingSetWindows again;
    Form f(&again);
    QCOMPARE(QStringList({ QString::number(f.repeat->currentIndex()), spin(f.bootHour),
                           spin(f.bootMinute), spin(f.offHour), spin(f.offMinute),
                           f.onOff->isChecked() ? "on" : "unchecked" }),
             QStringList({ "1", "0..23=23", "0..59=59", "0..23=0", "0..59=1", "on" }));
    QVERIFY(!again.isScheduleRunning()); // Close, not OK: it was not running
}

void TstTimingSetWindows::storedValues_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("form"); // repeat, hours and minutes, On/Off

    // An hour the clock never reaches shows "--" (-1): that event never comes.
    QTest::newRow("hours beyond 23 never come")
        << "Model=1\nStartHour=24\nStartMin=5\nEndHour=99\nEndMin=7\nSwitch=1\n"
        << QStringList { "1", "-1", "5", "-1", "7", "on" };
    // Negative hours also read as -1, while minutes are clamped to 0..59: -1 gives 0 and 70 gives
    // 59.
    QTest::newRow("negative hours never come, minutes clamp")
        << "Model=0\nStartHour=-3\nStartMin=-1\nEndHour=-9\nEndMin=70\nSwitch=0\n"
        << QStringList { "0", "-1", "0", "-1", "59", "unchecked" };
    // Only EndMin is present, so every other field reads as 0 and the box stays unchecked.
    QTest::newRow("missing keys read as 0") << "EndMin=5\n"
                                            << QStringList { "0", "0", "0", "0", "5", "unchecked" };
    // Model 5 is outside the two items and falls back to index 0.
    QTest::newRow("repeat type outside the list is every day")
        << "Model=5\nStartHour=8\nStartMin=30\nEndHour=18\nEndMin=0\nSwitch=1\n"
        << QStringList { "0", "8", "30", "18", "0", "on" };
    // Only Switch=1 checks the box.
    QTest::newRow("Switch 2 leaves the box as the form set it")
        << "Model=1\nStartHour=8\nStartMin=30\nEndHour=18\nEndMin=0\nSwitch=2\n"
        << QStringList { "1", "8", "30", "18", "0", "unchecked" };
    QTest::newRow("not numbers read as 0")
        << "Model=x\nStartHour=x\nStartMin=x\nEndHour=x\nEndMin=x\nSwitch=x\n"
        << QStringList { "0", "0", "0", "0", "0", "unchecked" };
}

void TstTimingSetWindows::storedValues()
{
    QFETCH(QString, group);
    QFETCH(QStringList, form);
    TempConfig config;
    // The group header is added here, so each row gives only its keys.
    writeIni(config.iniPath(), "[TimingConfig]\n" + group);
    TimingSetWindows window;
    Form f(&window);
    QCOMPARE(
        QStringList({ QString::number(f.repeat->currentIndex()),
                      QString::number(f.bootHour->value()), QString::number(f.bootMinute->value()),
                      QString::number(f.offHour->value()), QString::number(f.offMinute->value()),
                      f.onOff->isChecked() ? "on" : "unchecked" }),
        form);
    // Inputs follow the box.
    QCOMPARE(f.bootHour->isEnabled(), f.onOff->isChecked());
}

void TstTimingSetWindows::restart_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("running");

    // Only Switch=1 together with Running=1 resumes the schedule on start.
    QTest::newRow("running and on: resumes") << "[TimingConfig]\nSwitch=1\nRunning=1\n" << true;
    QTest::newRow("running but off: stays stopped") << "[TimingConfig]\nSwitch=0\nRunning=1\n"
                                                    << false;
    QTest::newRow("stopped and on: waits for OK") << "[TimingConfig]\nSwitch=1\nRunning=0\n"
                                                  << false;
    QTest::newRow("no running key (older file): waits for OK") << "[TimingConfig]\nSwitch=1\n"
                                                               << false;
    // A group spelt in other case is not read, so the window starts stopped.
    QTest::newRow("group with other case is not read") << "[timingconfig]\nSwitch=1\nRunning=1\n"
                                                       << false;
    QTest::newRow("no file") << QString() << false;
}

void TstTimingSetWindows::restart()
{
    QFETCH(QString, ini);
    QFETCH(bool, running);
    TempConfig config;
    // A null string means no file at all, which is not the same as an empty file.
    if (!ini.isNull())
        writeIni(config.iniPath(), ini);
    TimingSetWindows window;
    QCOMPARE(window.isScheduleRunning(), running);
    QCOMPARE(part<QLabel>(&window, "state_lb")->text(),
             running ? QStringLiteral("Schedule running") : QStringLiteral("Schedule stopped"));
    // Resuming the schedule does not show the window.
    QVERIFY(window.isHidden());
}

void TstTimingSetWindows::onceEndIsStored()
{
    TempConfig config;
    {
        TimingSetWindows window;
        Form f(&window);
        QDateTime now(QDate(2026, 12, 1), QTime(8, 30));
        window.setClock([&now] { return now; });
        f.onOff->setChecked(true);
        f.repeat->setCurrentIndex(1);
        // Once, with off at 08:30 and the clock at 08:30 while boot keeps its default 08:30: one
        // tick sends on and off, and that ends the once cycle.
        f.offHour->setValue(8);
        f.offMinute->setValue(30);
        f.ok->click();
        QSettings before(config.iniPath(), QSettings::IniFormat);
        QCOMPARE(before.value("TimingConfig/Running").toInt(), 1);
        isComOpen = true;
        window.tick();
        QVERIFY(!window.isScheduleRunning());
        QCOMPARE(f.state->text(), QStringLiteral("Schedule stopped"));
        // Drains the two six-byte frames, on and off.
        pty.read(12);
    }
    // The program ended without another close: the next start waits for OK.
    TimingSetWindows window;
    // Running=1 was on disk after OK; the window must start stopped here now that the once cycle
    // has ended.
    QVERIFY(!window.isScheduleRunning());
}

// Older files stored an hour that never comes for an event that should not
// fire: it stays so, through a whole day of ticks and a close.
void TstTimingSetWindows::storedHourBeyondRangeNeverFires()
{
    TempConfig config;
    writeIni(config.iniPath(),
             "[TimingConfig]\nModel=0\nStartHour=24\nStartMin=5\nEndHour=23\nEndMin=5\n"
             "Switch=1\nRunning=1\n");
    TimingSetWindows window;
    Form f(&window);
    // Switch=1 and Running=1 make the window resume at once, even with an out-of-range hour
    // stored.
    QVERIFY(window.isScheduleRunning());
    // Hour 24 reads as -1, which the box shows as "--".
    QCOMPARE(f.bootHour->text(), QStringLiteral("--"));
    QDateTime now = at("2 00:00:00.000");
    window.setClock([&now] { return now; });
    isComOpen = true;
    // One tick at second 0 of each of the 1440 minutes of day 2, so both events' minutes are
    // reached if they could fire.
    for (int minute = 0; minute < 24 * 60; ++minute) {
        now = at("2 00:00:00.000").addSecs(minute * 60);
        window.tick();
    }
    // Only the power-off at 23:05 went out.
    const QByteArray written = pty.readThenFor(6, 200);
    // Only the six bytes of power off at 23:05 reached the pty. Boot at hour 24 never came, so no
    // power on went out.
    QCOMPARE(written.toHex().toUpper(), QByteArray("C611FF1000BB"));
    window.close();
    QSettings ini(config.iniPath(), QSettings::IniFormat);
    // The out-of-range hour is written back as 24 and not replaced by a valid hour.
    QCOMPARE(ini.value("TimingConfig/StartHour").toString(), QStringLiteral("24"));
    QCOMPARE(ini.value("TimingConfig/EndHour").toInt(), 23);
}

void TstTimingSetWindows::languageChangeKeepsRepeatType()
{
    TempConfig config;
    TimingSetWindows window;
    Form f(&window);
    f.repeat->setCurrentIndex(1);
    f.onOff->setChecked(true);
    f.bootHour->setValue(7);
    f.ok->click();

    // Switches the texts to Chinese while the schedule is running with the once type selected.
    GlobalObject::installTranslators();
    QCoreApplication::processEvents(); // the change reaches windows as posted events
    const QStringList chinese = { f.repeat->currentText(),
                                  f.state->text(),
                                  part<QLabel>(&window, "label_title")->text(),
                                  f.ok->text(),
                                  f.onOff->text(),
                                  window.windowTitle() };
    GlobalObject::removeTranslators();
    QCoreApplication::processEvents();
    // Compared only after the translators are removed, so a failure still leaves the application
    // in English.
    QCOMPARE(chinese,
             QStringList({ "单次不重复", "定时运行中", "定时设置", "确定", "开/关", "Form" }));
    // After the round trip, the repeat type, its two items, the hour, the box and the running
    // state are all kept.
    QCOMPARE(f.repeat->currentText(), QStringLiteral("Once"));
    QCOMPARE(f.repeat->count(), 2);
    QCOMPARE(f.bootHour->value(), 7);
    QVERIFY(f.onOff->isChecked());
    QCOMPARE(f.state->text(), QStringLiteral("Schedule running"));
}

// QTEST_MAIN creates the application object that the widgets need and runs each private slot in
// declaration order.
QTEST_MAIN(TstTimingSetWindows)
#include "tst_timingsetwindows.moc"
