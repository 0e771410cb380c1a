#include "features/remotecontrolwindows.h"
#include "ui_remotecontrolwindows.h"

#include "frame/windowframe.h"

namespace {

using WindowFrame::SendRow;

// The keys in form order. Power off goes as a remote key code to the
// selected block; power on as the plain power command to every unit
// (00..FF), whatever is selected.
const SendRow remoteRows[] = {
    { "off_btn", "vir_control", "vpower" },     { "on_btn", "on_off", "pow_on", nullptr, 2 },
    { "adjust_btn", "vir_control", "vadjust" }, { "mode_btn", "vir_control", "vmode" },
    { "up_btn", "vir_control", "vup" },         { "menu_btn", "vir_control", "vmenu" },
    { "left_btn", "vir_control", "vleft" },     { "enter_btn", "vir_control", "venter" },
    { "right_btn", "vir_control", "vrigth" },   { "down_btn", "vir_control", "vdown" },
    { "exit_btn", "vir_control", "vexit" },     { "play_btn", "vir_control", "vpaly" },
    { "pause_btn", "vir_control", "vpause" },   { "pre_btn", "vir_control", "vpre" },
    { "next_btn", "vir_control", "vnext" },
};

} // namespace

RemoteControlWindows::RemoteControlWindows(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint) // see WindowFrame::initWindowStyle
    , ui(new Ui::RemoteControl)
{
    ui->setupUi(this);
    initWindowStyle();
    initConnections();
}

RemoteControlWindows::~RemoteControlWindows()
{
    delete ui;
}

void RemoteControlWindows::setPermitted(bool allowed)
{
    permitted = allowed;
    if (!permitted)
        close();
}

void RemoteControlWindows::initWindowStyle()
{
    WindowFrame::initWindowStyle(this, ui->close_pbtn);
}

void RemoteControlWindows::initConnections()
{
    for (const SendRow &row : remoteRows) {
        auto *key = findChild<QPushButton *>(QLatin1String(row.object));
        connect(key, &QPushButton::clicked, this, &RemoteControlWindows::sendInstructionOperation);
    }
}

void RemoteControlWindows::sendInstructionOperation()
{
    if (!permitted)
        return;
    WindowFrame::sendForSender(sender(), remoteRows, WindowFrame::EmptyCode::Skip);
}

void RemoteControlWindows::changeEvent(QEvent *event)
{
    if (!WindowFrame::onLanguageChange(this, event, [this] { ui->retranslateUi(this); }))
        QWidget::changeEvent(event);
}
