#include "console/commandsender.h"
#include "ui_vexilo_windows.h"

#include "config/matrixconfigurationwindows.h"
#include "console/commanddispatch.h"
#include "console/mainform.h"
#include "console/ownedwindows.h"
#include "console/signalbox.h"
#include "console/typedchoice.h"
#include "features/aboutdialog.h"
#include "frame/messagebox.h"
#include "link/commandtable.h"
#include "link/communication.h"
#include "link/hexfield.h"
#include "link/linkstate.h"
#include "link/signalkey.h"
#include "link/signaltypetable.h"
#include "matrix/matrixbuilders.h"

#include <QCoreApplication>

namespace {

void sendFrames(const QString &commandCode, const QString &dataCode, bool perScreen, int targetType,
                int pause)
{
    const QList<QByteArray> frames
        = mainCom.getSpliceInstruction(commandCode, dataCode, perScreen, targetType);
    mainCom.sendComList(frames, pause, false);
}

void showPrompt(const QString &text)
{
    MessageBox box;
    box.setText(QCoreApplication::translate("Vexilo_Windows", "Prompt"), text);
    box.exec();
}

// Told without holding up the splice frame, which still goes out.
void tellInputRefused(const MatrixLinkage &record)
{
    auto *box = new MessageBox;
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setText(QCoreApplication::translate("Vexilo_Windows", "Prompt"),
                 QCoreApplication::translate("Vexilo_Windows",
                                             "%1 has no input %2: no matrix command was sent!")
                     .arg(record.matrixModel, QString::number(record.matrixInput)));
    box->open();
}

} // namespace

void CommandSender::sendRow(const QObject *window, const QString &objectName, Access access)
{
    const CommandDispatch::Row *row = CommandDispatch::findRow(objectName);
    if (!row)
        return;
    CommandDispatch::FormState state;
    state.wireless = isWirelessMode;
    state.superAdmin = access.superAdmin;
    state.plainUser = access.plainUser;
    if (!SendRows::admits(*row, state))
        return;
    // The table shows the switch before the frames go out.
    if (row->rule == CommandDispatch::Rule::Single)
        showSwitch();

    form.fillCommandState(window, *row, state);
    state.upCheck = windows.aboutWindow->isUpCheck();

    const CommandDispatch::Plan plan = CommandDispatch::plan(*row, state);
    if (plan.problem == CommandDispatch::Plan::Problem::AddressOutOfRange) {
        showPrompt(QCoreApplication::translate("Vexilo_Windows",
                                               "Row and column addresses must be 0 to 255!"));
        return;
    }
    if (plan.problem == CommandDispatch::Plan::Problem::NumberOutOfRange) {
        // The address window's text: only a program can put such a number here.
        showPrompt(QCoreApplication::translate("AdderSetWindows",
                                               "The sequence number must be 0 to 9999!"));
        return;
    }
    // A delayed power-on still under way ends at a later power command in
    // the link, whichever window sends it.
    for (const CommandDispatch::Frame &frame : plan.frames)
        sendFrames(frame.command, frame.data, frame.perScreen, frame.target, frame.pause);
}

// With the matrix linked, the splice half and the matrix half in the order
// the matrix wants, input 0 for a scene; false (nothing sent) otherwise.
// The link is chosen as the matrix half goes out: a pause before it serves
// events, and the link may have been opened or closed in it.
bool CommandSender::sendLinked(int input, const MatrixHalf &matrixHalf,
                               const LinkageSender::Half &spliceHalf, int pauseMs)
{
    if (!ui->link_cb->isChecked())
        return false;
    const QString type = signal.type();
    const MatrixLinkage record
        = windows.matrixSetWindow->getMatrixLinkage(type, signal.model(), input);
    auto sendMatrix = [&] {
        Communication *link = SignalTypeTable::matrixLinkFor(type);
        link->sendComList(matrixHalf(link, record), record.intervalTime, true, {},
                          LinkageSender::routeOf(link, SignalTypeTable::portFor(type)));
    };
    LinkageSender::send(record.matrixFirst, sendMatrix, spliceHalf,
                        pauseMs < 0 ? record.responseTime : pauseMs);
    return true;
}

void CommandSender::switchSignal()
{
    // The input the box and the cells show is the input routed.
    const int input = TypedChoice::settle(ui->matrix_type_cb) + 1;
    const QString command = commandCode(QStringLiteral("chan_Selec"));
    // empty outside the signal box
    const QString data = commandCode(signalKey(ui->signal_type_cb->currentIndex()));
    auto sendSplice = [&] { sendFrames(command, data, false, 0, 50); };
    auto switchInput = [](Communication *link, const MatrixLinkage &record) {
        const QList<QByteArray> commands = link->getMatrixSwitchInstruction(record);
        if (commands.isEmpty() && MatrixBuilders::refusesInput(record, matrixOutputs))
            tellInputRefused(record);
        return commands;
    };
    auto sendSpliceAndShow = [&] {
        sendSplice();
        showSwitch();
    };
    if (!sendLinked(input, switchInput, sendSpliceAndShow)) {
        showSwitch();
        sendSplice();
    }
}

void CommandSender::sendScene(bool recall)
{
    const int scene = TypedChoice::settle(ui->scene_cb) + 1;
    const QString command
        = commandCode(recall ? QStringLiteral("plan_transfer") : QStringLiteral("plan_save"));
    // Scenes as two upper-case hexadecimal digits (0A..10 above 9), the same
    // numbering that scene browsing recalls.
    const QString data = hexField(scene, 2);
    auto sendSplice = [&] { sendFrames(command, data, false, 1, 50); };
    auto preset = [&](Communication *link, const MatrixLinkage &record) {
        return link->getMatrixPlanInstruction(record, scene, recall);
    };
    if (!sendLinked(0, preset, sendSplice))
        sendSplice();
}

void CommandSender::sendBrowseStep(const QString &d5, int index)
{
    const QString command = commandCode(QStringLiteral("plan_transfer"));
    auto sendSplice = [&] { sendFrames(command, d5, false, 1, 0); };
    auto preset = [&](Communication *link, const MatrixLinkage &record) {
        return link->getMatrixPlanInstruction(record, index, true);
    };
    // A fixed 100 ms between the scene and the matrix preset while browsing.
    if (!sendLinked(0, preset, sendSplice, 100))
        sendSplice();
}
