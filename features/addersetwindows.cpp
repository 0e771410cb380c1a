#include "features/addersetwindows.h"
#include "ui_addersetwindows.h"

#include "frame/messagebox.h"
#include "frame/windowframe.h"
#include "link/sendrow.h"

#include <QRegExpValidator>

namespace {

// The one-frame buttons: queries go to fixed targets, lock and unlock to the
// selected block; "set addr" sends the sequence number, then the row and
// the column address.
const SendRow addressRows[] = {
    { "getnum_btn", "get_address", "get", 3 },
    { "lookadd_btn", "look_address", "look", 4 },
    { "lock_btn", "address_set", "lock", 0 },
    { "unlock_btn", "address_set", "unlock", 0 },
    { "setadder_btn", nullptr, nullptr, 0, SendRow::Rule::SetAddress },
};

} // namespace

AdderSetWindows::AdderSetWindows(QWidget *parent)
    : FrameWindow(parent)
    , ui(new Ui::AdderSetWindows)
{
    ui->setupUi(this);
    initWindowStyle();
    initConnections();
    initValidators();
}

AdderSetWindows::~AdderSetWindows()
{
    delete ui;
}

void AdderSetWindows::showWindow()
{
    ui->num_le->setFocus(Qt::OtherFocusReason);
    WindowFrame::present(this);
}

void AdderSetWindows::initWindowStyle()
{
    ui->num_le->setFocus(Qt::OtherFocusReason);
    initFrame(ui->close_pbtn);
}

void AdderSetWindows::initConnections()
{
    for (QPushButton *button :
         { ui->setadder_btn, ui->getnum_btn, ui->lookadd_btn, ui->lock_btn, ui->unlock_btn })
        connect(button, &QPushButton::clicked, this, &AdderSetWindows::sendInstructionOperation);
}

void AdderSetWindows::initValidators()
{
    // The sequence number has two bytes in its frame (up to 9999 typed), a
    // row or column address one (0 to 255).
    ui->num_le->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("^[0-9]{0,4}$")), this));
    auto *addressValidator = new QRegExpValidator(
        QRegExp(QStringLiteral("^([0-9]{0,2}|[01][0-9][0-9]|2[0-4][0-9]|25[0-5])$")), this);
    ui->x_le->setValidator(addressValidator);
    ui->y_le->setValidator(addressValidator);
}

void AdderSetWindows::sendInstructionOperation()
{
    const SendRow *row = WindowFrame::findRow(sender(), addressRows);
    if (!row)
        return;
    // All three fields are read before the first frame: a field edited
    // during a pause must not slip past the range test into a later frame.
    SendRows::FormState state;
    state.number = ui->num_le->text();
    state.rowAddress = ui->x_le->text();
    state.columnAddress = ui->y_le->text();
    const SendRows::Plan plan = SendRows::plan(*row, state);
    QString problem;
    if (plan.problem == SendRows::Plan::Problem::NumberOutOfRange)
        problem = tr("The sequence number must be 0 to 9999!");
    else if (plan.problem == SendRows::Plan::Problem::AddressOutOfRange)
        problem = tr("Row and column addresses must be 0 to 255!");
    if (!problem.isEmpty()) {
        MessageBox box;
        box.setText(tr("Prompt"), problem);
        box.exec();
        return;
    }
    WindowFrame::sendPlan(plan);
}

void AdderSetWindows::retranslate()
{
    ui->retranslateUi(this);
}
