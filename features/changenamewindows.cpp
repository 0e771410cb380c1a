/*
 * Edits one name in a framed window: setText preloads the field, the Modify button emits setname
 * with the field's text and then closes, and Cancel closes without emitting anything.
 */
#include "features/changenamewindows.h"
#include "ui_changenamewindows.h"

#include "frame/wholecharacters.h"
#include "frame/windowframe.h"

ChangeNameWindows::ChangeNameWindows(QWidget *parent)
    : FrameWindow(parent)
    , ui(new Ui::ChangeNameWindows)
{
    // The form must be built first, because the length bound, the frame hook and the connections
    // all reach into its widgets.
    ui->setupUi(this);
    // A scene or input name is stored at most NameLength characters long.
    WholeCharacters::bound(ui->chname_le, WindowFrame::NameLength);
    initFrame(ui->close_pbtn);
    initConnections();
}

ChangeNameWindows::~ChangeNameWindows()
{
    delete ui;
}

void ChangeNameWindows::setText(const QString &text)
{
    ui->chname_le->setText(text);
    ui->chname_le->selectAll();
    ui->chname_le->setFocus(Qt::OtherFocusReason);
}

void ChangeNameWindows::initConnections()
{
    connect(ui->modify_btn, &QPushButton::clicked, this, &ChangeNameWindows::modifyOk);
    connect(ui->cancle_btn, &QPushButton::clicked, this, &QWidget::close);
}

void ChangeNameWindows::modifyOk()
{
    // The name is handed on before the window closes.
    emit setname(ui->chname_le->text());
    close();
}

void ChangeNameWindows::retranslate()
{
    ui->retranslateUi(this);
}
