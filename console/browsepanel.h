#ifndef BROWSEPANEL_H
#define BROWSEPANEL_H

#include "console/browsecontroller.h"
#include "link/matrixbrowsedata.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace Ui {
class Vexilo_Windows;
}

// The advanced page's two browsing modes: scenes one after another, and
// matrix inputs over a range of outputs. Each mode starts from its Begin
// button with a new worker, asks it for round after round while it runs,
// and sends the steps it hands back. Stop ends matrix browsing after the
// command being written; a scene step that has begun goes out whole, so
// that the wall and the matrix end on the same scene.
class BrowsePanel : public QObject
{
    Q_OBJECT

public:
    // What the rounds take from the window: the matrix's browsing record
    // for the signal type in use, and one scene step sent whole.
    struct Sources
    {
        std::function<MATRIXBROWSEDATA()> matrixRecord;
        std::function<void(const QString &d5, int index)> sceneStep;
    };

    BrowsePanel(Ui::Vexilo_Windows *ui, Sources sources, QObject *parent);

    void startScenes();
    void stopScenes(bool linkOpen);
    bool scenesRunning() const { return scenes.isRunning(); }
    // Starts only for a range that goes up on both sides.
    void startMatrix();
    void stopMatrix(bool linkOpen);
    bool matrixRunning() const { return matrix.isRunning(); }
    // Ends both modes and waits for their threads.
    void endAll();

    // One matrix step of the worker's: its texts, encoded for the model, on
    // the port of its signal, after the steps before it; then the worker
    // goes on to its hold.
    void sendMatrixStep(const QList<QString> &texts, int type, int signal, int msec);

signals:
    void planBrowse(int begin, int end, int sec);
    void matrixBrowse(int b_in, int e_in, int b_out, int e_out, int sec,
                      MATRIXBROWSEDATA matrixborwsedata);

private:
    void requestSceneRound();
    void requestMatrixRound();
    void sendSceneStep(const QString &d5, int index);
    // A matrix step as a batch; none for an empty list.
    static BrowseController::Step matrixBatch(const QList<QString> &texts, int type, int signal,
                                              int msec);

    Ui::Vexilo_Windows *ui;
    Sources sources;
    BrowseController scenes { this };
    BrowseController matrix { this };
};

#endif // BROWSEPANEL_H
