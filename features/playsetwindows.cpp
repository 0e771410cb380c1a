#include "features/playsetwindows.h"
#include "ui_playsetwindows.h"

#include "frame/windowframe.h"

namespace {

using WindowFrame::SendRow;

// Every control sends the remote key command; the data codes do not follow
// the labels ("10" seconds is 51, "Auto" is one below "NO.1").
const SendRow playRows[] = {
    { "pic_rbtn", "vir_control", "picture_model" },
    { "video_rbtn", "vir_control", "video_model" },
    { "bvp_rbtn0", "vir_control", nullptr, "50" }, // loop
    { "bvp_rbtn1", "vir_control", nullptr, "51" }, // 10 s
    { "bvp_rbtn2", "vir_control", nullptr, "52" }, // 20 s
    { "bvp_rbtn3", "vir_control", nullptr, "53" }, // 30 s
    { "no1_btn", "vir_control", nullptr, "31" },
    { "no2_btn", "vir_control", nullptr, "32" },
    { "no3_btn", "vir_control", nullptr, "33" },
    { "no4_btn", "vir_control", nullptr, "34" },
    { "no5_btn", "vir_control", nullptr, "35" },
    { "no6_btn", "vir_control", nullptr, "36" },
    { "no7_btn", "vir_control", nullptr, "37" },
    { "auto_btn", "vir_control", nullptr, "30" },
    { "up_btn", "vir_control", "vup" },
    { "left_btn", "vir_control", "vleft" },
    { "enter_btn", "vir_control", "venter" },
    { "right_btn", "vir_control", "vrigth" },
    { "down_btn", "vir_control", "vdown" },
    { "play_btn", "vir_control", "vpaly" },
    { "pause_btn", "vir_control", "vpause" },
    { "pre_btn", "vir_control", "vpre" },
    { "next_btn", "vir_control", "vnext" },
    { "exit_btn", "vir_control", "vexit" },
    { "cycle_btn", "vir_control", nullptr, "21" },
    { "manual_btn", "vir_control", nullptr, "20" },
    { "deg_rbtn0", "vir_control", "deg0" },
    { "deg_rbtn1", "vir_control", "deg1" },
    { "deg_rbtn2", "vir_control", "deg2" },
    { "deg_rbtn3", "vir_control", "deg3" },
};

} // namespace

PlaySetWindows::PlaySetWindows(QWidget *parent)
    : RemoteKeysWindow(parent, playRows, int(sizeof playRows / sizeof playRows[0]))
    , ui(new Ui::PlaySetWindows)
{
    ui->setupUi(this);
    initFrame(ui->close_pbtn);
    connectKeys();
}

PlaySetWindows::~PlaySetWindows()
{
    delete ui;
}

void PlaySetWindows::retranslate()
{
    ui->retranslateUi(this);
}
