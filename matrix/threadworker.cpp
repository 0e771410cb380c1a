#include "matrix/threadworker.h"

#include "link/hexfield.h"
#include "matrix/matrixbrowse.h"

#include <QElapsedTimer>
#include <QMutexLocker>

ThreadWorker::ThreadWorker(QObject *parent)
    : QObject(parent)
{ }

void ThreadWorker::stop()
{
    QMutexLocker lock(&mutex);
    isStop = true;
    wake.wakeAll();
}

void ThreadWorker::awaitSending()
{
    paced = true;
}

void ThreadWorker::stepSent()
{
    QMutexLocker lock(&mutex);
    stepOut = false;
    wake.wakeAll();
}

bool ThreadWorker::holdFromStepStart(int ms)
{
    return hold(stepStart.isValid() ? ms - stepStart.elapsed() : ms);
}

bool ThreadWorker::hold(qint64 ms)
{
    QMutexLocker lock(&mutex);
    // The condition is also woken by stepSent(): the hold lasts its time on
    // the clock, whatever wakes it.
    QElapsedTimer clock;
    clock.start();
    for (qint64 left = ms; !isStop && left > 0; left = ms - clock.elapsed())
        wake.wait(&mutex, ulong(left));
    return !isStop;
}

void ThreadWorker::stepGoesOut()
{
    QMutexLocker lock(&mutex);
    stepOut = paced;
}

bool ThreadWorker::waitForSending()
{
    QMutexLocker lock(&mutex);
    while (stepOut && !isStop)
        wake.wait(&mutex);
    return !isStop;
}

void ThreadWorker::plansToBrowse(int begin, int end, int sec)
{
    const int step = begin <= end ? 1 : -1;
    for (int i = begin;; i += step) {
        const int n = i + 1;
        const QString text = hexField(n, 2);
        // The hold before a scene counts from the start of the one before,
        // also across cycles.
        if (!holdFromStepStart(sec * 1000))
            return; // stopped: no more steps, no end signal
        stepStart.start();
        stepGoesOut();
        emit PlanDelayOver(text, n);
        if (!waitForSending())
            return;
        if (i == end)
            break;
    }
    if (!isStop)
        emit SignalPlanOver();
}

void ThreadWorker::matrixToBrowse(int b_in, int e_in, int b_out, int e_out, int sec,
                                  MATRIXBROWSEDATA matrixborwsedata)
{
    const int intervalTime = matrixborwsedata.intervalTime;
    const MatrixBrowse::Selection model = MatrixBrowse::select(matrixborwsedata);
    // A range given backwards has no step; hold once so that the cycles that
    // follow it do not spin.
    if (b_in > e_in && !hold(sec * 1000))
        return;
    // Counted in 64 bits so that a range ending at the largest int ends.
    for (qint64 a = b_in; a <= e_in; ++a) {
        stepStart.start();
        if (model.row) {
            QList<QString> step;
            for (qint64 o = b_out; o <= e_out; ++o) {
                // A step of many outputs must not hold up Stop.
                if (isStop)
                    return;
                step.append(MatrixBrowse::commands(model, int(a), int(o)));
            }
            if (!isStop && MatrixBrowse::mayEmit(model)) {
                stepGoesOut();
                emit MatrixDelayOver(step, model.encoding, model.port, intervalTime);
                // A step longer than its hold is not followed by the next
                // one while it is still being sent.
                if (!waitForSending())
                    return;
            }
        }
        // Without a row the step still holds its time: an unknown model
        // must not make the cycle spin.
        if (!holdFromStepStart(sec * 1000))
            return;
    }
    if (!isStop)
        emit SignalMatrixOver();
}
