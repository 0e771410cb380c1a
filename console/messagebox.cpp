/*
 * A frameless, movable dialog that shows a title and a message set through setText and closes from
 * either its close button or its OK button.
 */
#include "console/messagebox.h"
#include "ui_messagebox.h"

#include "console/globalobject.h"
#include "console/windowframe.h"

#include <QEvent>

MessageBox::MessageBox(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint) // see WindowFrame::initWindowStyle
    , ui(new Ui::MessageBox)
{
    ui->setupUi(this);
    setProperty("CanMove", true);
    WindowFrame::centre(this);
    GlobalObject::setTitleButtonIcon(ui->close_pbtn, QStringLiteral("close"));
    connect(ui->close_pbtn, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->ok, &QPushButton::clicked, this, &QDialog::close);
}

MessageBox::~MessageBox()
{
    delete ui;
}

void MessageBox::setText(const QString &title, const QString &text)
{
    ui->label_title->setText(title);
    ui->text_lb->setText(text);
}

void MessageBox::changeEvent(QEvent *event)
{
    // Every event other than a language change goes to QDialog unchanged.
    if (event->type() != QEvent::LanguageChange) {
        QDialog::changeEvent(event);
        return;
    }
    // The form would blank the caller's title and message.
    const QString title = ui->label_title->text();
    const QString text = ui->text_lb->text();
    // The texts are saved before retranslateUi and set back after it, so these three steps must
    // keep this order.
    ui->retranslateUi(this);
    setText(title, text);
}
