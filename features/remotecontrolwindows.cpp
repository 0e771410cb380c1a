#include "features/remotecontrolwindows.h"
#include "ui_remotecontrolwindows.h"

#include "frame/windowframe.h"

namespace {

using WindowFrame::SendRow;

// The keys in form order. Power off goes as a remote key code to the
// selected block; power on as the plain power command to every unit
// (00..FF), whatever is selected.
const SendRow remoteRows[] = {
    { "off_btn", "vir_control", "vpower" },     { "on_btn", "on_off", "pow_on", 2 },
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
    : RemoteKeysWindow(parent, remoteRows, int(sizeof remoteRows / sizeof remoteRows[0]))
    , ui(new Ui::RemoteControl)
{
    ui->setupUi(this);
    initFrame(ui->close_pbtn);
    connectKeys();
}

RemoteControlWindows::~RemoteControlWindows()
{
    delete ui;
}

void RemoteControlWindows::retranslate()
{
    ui->retranslateUi(this);
}
