#include "console/browsepanel.h"
#include "ui_vexilo_windows.h"

#include "console/linkagesender.h"
#include "console/typedchoice.h"
#include "link/signaltypetable.h"
#include "matrix/matrixtemplate.h"
#include "matrix/threadworker.h"

BrowsePanel::BrowsePanel(Ui::Vexilo_Windows *ui, Sources sources, QObject *parent)
    : QObject(parent)
    , ui(ui)
    , sources(std::move(sources))
{ }

// Both modes start alike: a new worker, the requests queued to it, its
// answers taken only while it is the current one.
void BrowsePanel::startScenes()
{
    ThreadWorker *worker = scenes.start();
    const auto current = scenes.isCurrent();
    const auto queued = Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection);
    connect(this, &BrowsePanel::planBrowse, worker, &ThreadWorker::plansToBrowse, queued);
    connect(worker, &ThreadWorker::SignalPlanOver, this, [this, current] {
        if (current() && scenes.isRunning())
            requestSceneRound();
    });
    connect(worker, &ThreadWorker::PlanDelayOver, this,
            [this, current](const QString &d5, int index) {
                if (current())
                    sendSceneStep(d5, index);
            });
    scenes.launch();
    requestSceneRound();
    ui->beginplan_btn->setEnabled(false);
    ui->stopplan_btn->setEnabled(true);
}

void BrowsePanel::stopScenes(bool linkOpen)
{
    scenes.end();
    ui->beginplan_btn->setEnabled(linkOpen);
    ui->stopplan_btn->setEnabled(false);
}

void BrowsePanel::requestSceneRound()
{
    // The boxes show the first and the last scene of the round.
    const int begin = TypedChoice::settle(ui->bscene_cb);
    const int end = TypedChoice::settle(ui->sscene_cb);
    emit planBrowse(begin, end, ui->scene_sec->value());
}

void BrowsePanel::sendSceneStep(const QString &d5, int index)
{
    // Steps go out one after another in arrival order. One that has begun
    // goes out whole, its preset and its scene frame with the pause between
    // them, whatever Stop or a logout says meanwhile: a scene browsing cut
    // in half leaves the matrix on one scene and the wall on another.
    scenes.send([=](const BatchStop &) { sources.sceneStep(d5, index); });
}

void BrowsePanel::startMatrix()
{
    if (!(ui->matrix_bin_le->text().toInt() < ui->matrix_ein_le->text().toInt()
          && ui->matrix_bout_le->text().toInt() < ui->matrix_eout_le->text().toInt()))
        return;
    ThreadWorker *worker = matrix.start();
    const auto current = matrix.isCurrent();
    const auto queued = Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection);
    connect(this, &BrowsePanel::matrixBrowse, worker, &ThreadWorker::matrixToBrowse, queued);
    connect(worker, &ThreadWorker::SignalMatrixOver, this, [this, current] {
        if (current() && matrix.isRunning())
            requestMatrixRound();
    });
    connect(worker, &ThreadWorker::MatrixDelayOver, this,
            [this, current](const QList<QString> &texts, int type, int signal, int msec) {
                if (current())
                    sendMatrixStep(texts, type, signal, msec);
            });
    matrix.launch();
    requestMatrixRound();
    ui->beginmatrix_btn->setEnabled(false);
    ui->stopmatrix_btn->setEnabled(true);
}

void BrowsePanel::stopMatrix(bool linkOpen)
{
    matrix.end();
    ui->beginmatrix_btn->setEnabled(linkOpen);
    ui->stopmatrix_btn->setEnabled(false);
}

void BrowsePanel::requestMatrixRound()
{
    const MATRIXBROWSEDATA record = sources.matrixRecord();
    emit matrixBrowse(ui->matrix_bin_le->text().toInt(), ui->matrix_ein_le->text().toInt(),
                      ui->matrix_bout_le->text().toInt(), ui->matrix_eout_le->text().toInt(),
                      ui->matrix_sec->value(), record);
}

void BrowsePanel::sendMatrixStep(const QList<QString> &texts, int type, int signal, int msec)
{
    matrix.send(matrixBatch(texts, type, signal, msec));
}

BrowseController::Step BrowsePanel::matrixBatch(const QList<QString> &texts, int type, int signal,
                                                int msec)
{
    if (texts.isEmpty())
        return {};
    const QList<QByteArray> commands
        = MatrixTemplate::encode(MatrixTemplate::encodingOf(type), texts);
    const SignalTypeTable::Port port
        = signal != 0 ? SignalTypeTable::VideoMatrixPort : SignalTypeTable::RgbMatrixPort;

    // Stop ends the batch after the command being written. The link is
    // chosen when the batch's turn comes, not when it arrived.
    return [=](const BatchStop &stop) {
        Communication *link = SignalTypeTable::matrixLink(port);
        link->sendMatrixComList(commands, texts, msec, stop, LinkageSender::routeOf(link, port));
    };
}

void BrowsePanel::endAll()
{
    scenes.end();
    matrix.end();
    scenes.waitForEnded();
    matrix.waitForEnded();
}
