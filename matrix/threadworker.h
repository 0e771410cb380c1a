#ifndef THREADWORKER_H
#define THREADWORKER_H

#include "link/matrixbrowsedata.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

#include <atomic>

// Runs one browsing mode in a thread of its own: scene browsing or matrix
// browsing. It sends nothing; each step is one queued signal that the main
// window turns into commands in the GUI thread. Between steps it sleeps on a
// wait condition, so stop() wakes it at once.
class ThreadWorker : public QObject
{
    Q_OBJECT

public:
    explicit ThreadWorker(QObject *parent = nullptr);

    // Called from the GUI thread.
    void stop();
    bool isStopped() const { return isStop; }
    // Paces the steps by their sending: from now on, after each step the
    // worker waits until stepSent() says it has gone out. The hold still
    // counts from the step's start, so a step that takes longer to send than
    // its hold is followed once its sending has ended, and steps never pile
    // up behind it. Called before the first cycle; without it the steps
    // follow the holds alone.
    void awaitSending();
    // The step emitted last has been sent (or will never be).
    void stepSent();

public slots:
    void plansToBrowse(int begin, int end, int sec);
    void matrixToBrowse(int b_in, int e_in, int b_out, int e_out, int sec,
                        MATRIXBROWSEDATA matrixborwsedata);

signals:
    void SignalMatrixOver();
    void SignalPlanOver();
    void PlanDelayOver(const QString &scene, int index);
    void MatrixDelayOver(const QList<QString> &matrixComList, int type, int signal, int msec);

private:
    // Sleeps until ms milliseconds after the last step's start (after now
    // before the first step); returns at once when that time has passed,
    // and early (false) once stopped.
    bool holdFromStepStart(int ms);
    // Sleeps ms milliseconds; returns early (false) once stopped.
    bool hold(qint64 ms);
    // Marks a step as out before its emit, so that an answer coming at once
    // is not lost.
    void stepGoesOut();
    // Waits until the step that went out last has been sent; false once
    // stopped.
    bool waitForSending();

    std::atomic_bool isStop { false };
    std::atomic_bool paced { false };
    bool stepOut = false; // under mutex
    QElapsedTimer stepStart; // the worker's thread alone
    QMutex mutex;
    QWaitCondition wake;
};

#endif // THREADWORKER_H
