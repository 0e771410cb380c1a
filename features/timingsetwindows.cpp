#include "features/timingsetwindows.h"
#include "ui_timingsetwindows.h"

#include "frame/windowframe.h"
#include "link/linkstate.h"

#include <QPointer>
#include <QSpinBox>
#include <QTimerEvent>

namespace {

// The TimingConfig group: its keys are read and written by these names.
const QLatin1String groupName("TimingConfig");
namespace Key {
const QLatin1String Repeat("Model"); // 0 every day, 1 once
const QLatin1String BootHour("StartHour");
const QLatin1String BootMinute("StartMin");
const QLatin1String OffHour("EndHour");
const QLatin1String OffMinute("EndMin");
const QLatin1String OnOff("Switch");
// Ours: the schedule's state, so that a restart resumes it.
const QLatin1String Running("Running");
} // namespace Key

} // namespace

TimingSetWindows::TimingSetWindows(QWidget *parent)
    : FrameWindow(parent)
    , ui(new Ui::TimingSetWindows)
    , clock(&QDateTime::currentDateTime)
{
    ui->setupUi(this);
    initWindowStyle();
    initConnections();
    loadSettings();
}

TimingSetWindows::~TimingSetWindows()
{
    delete ui;
}

void TimingSetWindows::setClock(Clock clock)
{
    this->clock = std::move(clock);
}

void TimingSetWindows::initWindowStyle()
{
    timerId = 0;
    bootSent = false;
    offSent = false;
    WindowFrame::giveListView(ui->model_cb);
    initFrame(ui->close_pbtn);
    showScheduleState();
}

void TimingSetWindows::initConnections()
{
    connect(ui->close_btn, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->starttime_btn, &QPushButton::clicked, this, &TimingSetWindows::toggleTimer);
    connect(ui->on_off_btn, &QCheckBox::stateChanged, this, &TimingSetWindows::setInputsEnabled);
}

void TimingSetWindows::loadSettings()
{
    const WindowFrame::StoredGroup stored { groupName };
    if (!stored.exists())
        return;
    // Any other index would leave the repeat type blank.
    ui->model_cb->setCurrentIndex(WindowFrame::boundedInt(stored.readEntry(Key::Repeat), 0, 1, 0));
    loadHour(ui->bhour_sb, stored.readEntry(Key::BootHour), &bootNever);
    ui->bminute_sb->setValue(stored.readEntry(Key::BootMinute).toInt());
    loadHour(ui->shour_sb, stored.readEntry(Key::OffHour), &offNever);
    ui->smimute_sb->setValue(stored.readEntry(Key::OffMinute).toInt());
    const int on = stored.readEntry(Key::OnOff).toInt();
    if (on == 0)
        ui->on_off_btn->setChecked(false);
    else if (on == 1)
        ui->on_off_btn->setChecked(true);
    // A schedule that was running when the window last closed runs again,
    // as long as On/Off still shows it on. Files of older versions have no
    // such key and start stopped.
    if (stored.readEntry(Key::Running).toInt() == 1 && ui->on_off_btn->isChecked())
        startSchedule();
}

QList<WindowFrame::GroupWrite> TimingSetWindows::settingsGroups() const
{
    return { { groupName,
               {
                   { Key::Repeat, ui->model_cb->currentIndex() },
                   { Key::BootHour, savedHour(ui->bhour_sb, bootNever) },
                   { Key::BootMinute, ui->bminute_sb->value() },
                   { Key::OffHour, savedHour(ui->shour_sb, offNever) },
                   { Key::OffMinute, ui->smimute_sb->value() },
                   { Key::OnOff, ui->on_off_btn->isChecked() ? 1 : 0 },
                   { Key::Running, isScheduleRunning() ? 1 : 0 },
               },
               nullptr } };
}

// Earlier versions stored an hour that never comes (24, 99) for an event
// that should not fire. The box cannot show it as an hour, and clamping it
// to 23 would power the wall on or off every evening: the box shows "--"
// below 0 instead, an hour the clock never reaches. A missing hour, or one
// that is no number, reads as 0 as before.
void TimingSetWindows::loadHour(QSpinBox *box, const QVariant &stored, QVariant *never)
{
    *never = QVariant();
    box->setMinimum(0);
    box->setSpecialValueText(QString());
    bool ok = false;
    const int hour = stored.toInt(&ok);
    if (!ok || (hour >= 0 && hour <= 23)) {
        box->setValue(ok ? hour : 0);
        return;
    }
    *never = stored;
    box->setSpecialValueText(QStringLiteral("--"));
    box->setMinimum(-1);
    box->setValue(-1);
}

QVariant TimingSetWindows::savedHour(const QSpinBox *box, const QVariant &never) const
{
    if (box->value() >= 0)
        return box->value();
    return never.isValid() ? never : QVariant(24);
}

// OK: starts the schedule when On/Off is on and it is stopped, stops it
// otherwise; closing writes the settings.
void TimingSetWindows::toggleTimer()
{
    if (ui->on_off_btn->isChecked() && timerId == 0)
        startSchedule();
    else
        stopSchedule();
    close();
}

void TimingSetWindows::setInputsEnabled(int state)
{
    if (state == Qt::PartiallyChecked)
        return;
    const bool enabled = state == Qt::Checked;
    const QList<QWidget *> inputs
        = { ui->model_cb, ui->bhour_sb, ui->bminute_sb, ui->shour_sb, ui->smimute_sb };
    for (QWidget *input : inputs)
        input->setEnabled(enabled);
}

void TimingSetWindows::startSchedule()
{
    if (timerId == 0)
        timerId = startTimer(1000, Qt::PreciseTimer);
    showScheduleState();
}

void TimingSetWindows::stopSchedule()
{
    if (timerId != 0)
        killTimer(timerId);
    timerId = 0;
    showScheduleState();
}

void TimingSetWindows::showScheduleState()
{
    ui->state_lb->setText(isScheduleRunning() ? tr("Schedule running") : tr("Schedule stopped"));
}

void TimingSetWindows::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timerId) {
        QWidget::timerEvent(event);
        return;
    }
    tick();
}

// Due in the first tick inside the set minute that has not yet sent it: a
// tick that misses second 0 still sends, a second tick in the minute does
// not. After a frame not written, the minute waits for the link to be open.
bool TimingSetWindows::powerDue(const QDateTime &minute, int hour, int minuteOfHour,
                                const QDateTime &lastSent, const QDateTime &lastUnwritten) const
{
    return minute.time().hour() == hour && minute.time().minute() == minuteOfHour
        && minute != lastSent && (minute != lastUnwritten || isComOpen);
}

// True only when the frame was written: a closed link leaves the event due
// within its minute.
bool TimingSetWindows::sendPower(const QString &dataName)
{
    return WindowFrame::sendNames(QStringLiteral("on_off"), dataName, WindowFrame::EmptyCode::Send,
                                  1)
        > 0;
}

void TimingSetWindows::tick()
{
    // A tick can arrive inside the pause after a frame; the running one
    // finishes the minute first.
    if (timerId == 0 || ticking)
        return;
    ticking = true;
    QPointer<TimingSetWindows> self(this);

    const QDateTime now = clock();
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    const int repeat = ui->model_cb->currentIndex();

    if (powerDue(minute, ui->bhour_sb->value(), ui->bminute_sb->value(), bootMinute,
                 bootUnwritten)) {
        const bool written = sendPower(QStringLiteral("pow_on"));
        if (!self)
            return;
        if (written) {
            bootMinute = minute;
            bootSent = true;
        } else {
            bootUnwritten = minute;
        }
    }
    // Read after the power-on frame's pause: an edit made during it counts.
    if (powerDue(minute, ui->shour_sb->value(), ui->smimute_sb->value(), offMinute, offUnwritten)) {
        const bool written = sendPower(QStringLiteral("pow_off"));
        if (!self)
            return;
        if (written) {
            offMinute = minute;
            offSent = true;
        } else {
            offUnwritten = minute;
        }
    }
    bool unsaved = false;
    if (bootSent && offSent) {
        bootSent = false;
        offSent = false;
        // OK may have stopped the schedule during a pause already.
        if (repeat == 1 && timerId != 0) {
            stopSchedule();
            unsaved = !WindowFrame::writeGroup(groupName, { { Key::Running, 0 } });
        }
    }
    ticking = false;
    // Told once the tick is over: the prompt runs its own event loop.
    if (unsaved)
        WindowFrame::promptUnsaved();
}

void TimingSetWindows::retranslate()
{
    // Re-texting refills the repeat list, which loses its index.
    const int repeat = ui->model_cb->currentIndex();
    ui->retranslateUi(this);
    ui->model_cb->setCurrentIndex(repeat);
    showScheduleState();
}
