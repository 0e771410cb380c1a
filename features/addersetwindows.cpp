#include "features/addersetwindows.h"
#include "ui_addersetwindows.h"

#include "frame/messagebox.h"
#include "frame/windowframe.h"
#include "link/commandtable.h"
#include "link/hexfield.h"

#include <QRegExpValidator>

namespace {

using WindowFrame::SendRow;

// The one-frame buttons: queries go to fixed targets, lock and unlock to the
// selected block.
const SendRow addressRows[] = {
    { "getnum_btn", "get_address", "get", nullptr, 3 },
    { "lookadd_btn", "look_address", "look", nullptr, 4 },
    { "lock_btn", "address_set", "lock", nullptr, 0 },
    { "unlock_btn", "address_set", "unlock", nullptr, 0 },
};

// Target types of the three frames of "set addr".
enum { SequenceTarget = 7, RowTarget = 5, ColumnTarget = 6 };

// A field as a number from 0 to high; an empty field is 0. False for text
// that is not a plain decimal number in range (it can only get there past
// the validator, by program).
bool fieldValue(const QString &text, int high, int *value)
{
    if (text.isEmpty()) {
        *value = 0;
        return true;
    }
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    if (text.size() > 4)
        return false;
    *value = text.toInt();
    return *value <= high;
}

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
    raise();
    show();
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
    if (sender() == ui->setadder_btn) {
        sendAddress();
        return;
    }
    WindowFrame::sendForSender(sender(), addressRows, WindowFrame::EmptyCode::Skip);
}

void AdderSetWindows::sendAddress()
{
    // All three are read before the first frame: a field edited during a
    // pause must not slip past the range test into a later frame.
    int number = 0;
    int row = 0;
    int column = 0;
    QString problem;
    if (!fieldValue(ui->num_le->text(), 9999, &number))
        problem = tr("The sequence number must be 0 to 9999!");
    else if (!fieldValue(ui->x_le->text(), 255, &row)
             || !fieldValue(ui->y_le->text(), 255, &column))
        problem = tr("Row and column addresses must be 0 to 255!");
    if (!problem.isEmpty()) {
        MessageBox box;
        box.setText(tr("Prompt"), problem);
        box.exec();
        return;
    }

    using WindowFrame::EmptyCode;
    const QString sequence = hexField(number, 4);
    const QString set = commandCode(QStringLiteral("set"));
    WindowFrame::sendCodes(sequence.left(2), sequence.mid(2), EmptyCode::Send, SequenceTarget);
    WindowFrame::sendCodes(hexField(row, 2), set, EmptyCode::Send, RowTarget);
    WindowFrame::sendCodes(hexField(column, 2), set, EmptyCode::Send, ColumnTarget);
}

void AdderSetWindows::retranslate()
{
    ui->retranslateUi(this);
}
