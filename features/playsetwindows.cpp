/*
 * Builds the media player window from its form and the static playRows table. The base class keeps
 * the table and its row count. connectKeys finds each row's button by its object name, radio
 * buttons and push buttons alike, and ties it to the shared send slot. A click then sends the row
 * of the clicked button.
 */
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
    { "bvp_rbtn0", "vir_control", "50", 0, SendRow::Rule::LiteralData }, // loop
    { "bvp_rbtn1", "vir_control", "51", 0, SendRow::Rule::LiteralData }, // 10 s
    { "bvp_rbtn2", "vir_control", "52", 0, SendRow::Rule::LiteralData }, // 20 s
    { "bvp_rbtn3", "vir_control", "53", 0, SendRow::Rule::LiteralData }, // 30 s
    { "no1_btn", "vir_control", "31", 0, SendRow::Rule::LiteralData },
    { "no2_btn", "vir_control", "32", 0, SendRow::Rule::LiteralData },
    { "no3_btn", "vir_control", "33", 0, SendRow::Rule::LiteralData },
    { "no4_btn", "vir_control", "34", 0, SendRow::Rule::LiteralData },
    { "no5_btn", "vir_control", "35", 0, SendRow::Rule::LiteralData },
    { "no6_btn", "vir_control", "36", 0, SendRow::Rule::LiteralData },
    { "no7_btn", "vir_control", "37", 0, SendRow::Rule::LiteralData },
    { "auto_btn", "vir_control", "30", 0, SendRow::Rule::LiteralData },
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
    { "cycle_btn", "vir_control", "21", 0, SendRow::Rule::LiteralData },
    { "manual_btn", "vir_control", "20", 0, SendRow::Rule::LiteralData },
    { "deg_rbtn0", "vir_control", "deg0" },
    { "deg_rbtn1", "vir_control", "deg1" },
    { "deg_rbtn2", "vir_control", "deg2" },
    { "deg_rbtn3", "vir_control", "deg3" },
};

} // namespace

// The count is the table's element count worked out by sizeof, 30 here. The table is static, so
// the pointer the base keeps stays valid for the window's whole life.
PlaySetWindows::PlaySetWindows(QWidget *parent)
    : RemoteKeysWindow(parent, playRows, int(sizeof playRows / sizeof playRows[0]))
    , ui(new Ui::PlaySetWindows)
{
    // setupUi comes first because initFrame and connectKeys use buttons that the form creates, and
    // connectKeys looks them up by the object names in playRows.
    ui->setupUi(this);
    initFrame(ui->close_pbtn);
    connectKeys();
}

PlaySetWindows::~PlaySetWindows()
{
    delete ui;
}

// Only the form's texts change here; the key connections made in the constructor stay as they are.
void PlaySetWindows::retranslate()
{
    ui->retranslateUi(this);
}
