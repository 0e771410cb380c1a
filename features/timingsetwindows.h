#ifndef TIMINGSETWINDOWS_H
#define TIMINGSETWINDOWS_H

#include "frame/framewindow.h"

#include <QDateTime>

#include <functional>

#include <QVariant>

class QSpinBox;

namespace Ui {
class TimingSetWindows;
}

// Timed power: once a day (or once only) the wall is switched on at the
// starting time and off at the off time. The schedule runs on a one-second
// timer of its own, also while the window is hidden.
class TimingSetWindows : public FrameWindow
{
    Q_OBJECT

public:
    // Local date and time as the schedule sees it; tests put their own in.
    using Clock = std::function<QDateTime()>;

    explicit TimingSetWindows(QWidget *parent = nullptr);
    ~TimingSetWindows() override;

    void setClock(Clock clock);
    bool isScheduleRunning() const { return timerId != 0; }
    // One step of the schedule, as the timer runs it every second. Does
    // nothing while the schedule is stopped.
    void tick();

protected:
    void timerEvent(QTimerEvent *event) override;
    void retranslate() override;
    QList<WindowFrame::GroupWrite> settingsGroups() const override;

private:
    void initWindowStyle();
    void initConnections();
    void loadSettings();

    void toggleTimer();
    void setInputsEnabled(int state);
    void startSchedule();
    void stopSchedule();
    void showScheduleState();
    bool powerDue(const QDateTime &minute, int hour, int minuteOfHour, const QDateTime &lastSent,
                  const QDateTime &lastUnwritten) const;
    bool sendPower(const QString &dataName);
    void loadHour(QSpinBox *box, const QVariant &stored, QVariant *never);
    QVariant savedHour(const QSpinBox *box, const QVariant &never) const;

    Ui::TimingSetWindows *ui;
    int timerId = 0;
    bool bootSent = false;
    bool offSent = false;
    // The minute (date and time of day) whose power-on or power-off frame
    // went out, so each event goes out once per day and minute however
    // many ticks fall inside it.
    QDateTime bootMinute;
    QDateTime offMinute;
    // The minute whose frame was reported not written: it is tried again
    // only while the link is open, so a closed one is told once.
    QDateTime bootUnwritten;
    QDateTime offUnwritten;
    bool ticking = false;
    // A stored hour outside 0..23 as it was stored: its event never comes,
    // and it is written back unchanged until the operator sets an hour.
    QVariant bootNever;
    QVariant offNever;
    Clock clock;
};

#endif // TIMINGSETWINDOWS_H
