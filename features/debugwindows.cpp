#include "features/debugwindows.h"
#include "ui_debugwindows.h"

#include "frame/windowframe.h"
#include "link/linkstate.h"

DebugWindows::DebugWindows(QWidget *parent)
    : FrameWindow(parent)
    , ui(new Ui::DebugWindows)
{
    ui->setupUi(this);
    initWindowStyle();
    initConnections();
}

DebugWindows::~DebugWindows()
{
    delete ui;
}

void DebugWindows::showWindow()
{
    ui->command_le->setFocus(Qt::OtherFocusReason);
    WindowFrame::present(this);
}

bool DebugWindows::commandBytes(const QString &text, QByteArray *bytes)
{
    bytes->clear();
    QString digits;
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
        if (!hex)
            return false;
        digits.append(c);
    }
    if (digits.isEmpty() || digits.size() % 2 != 0)
        return false;
    *bytes = Communication::hexStringToBytes(digits);
    return true;
}

void DebugWindows::initWindowStyle()
{
    ui->command_le->setFocus(Qt::OtherFocusReason);
    initFrame(ui->close_pbtn);
}

void DebugWindows::initConnections()
{
    connect(ui->close_btn, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->send_btn, &QPushButton::clicked, this, &DebugWindows::debugSend);
    // Only this console writes raw bytes, so every report is the answer to
    // its own send, delivered before sendDebugData returns.
    connect(&mainCom, &Communication::sendDebug, this, &DebugWindows::showResult);
}

void DebugWindows::debugSend()
{
    const QString text = ui->command_le->text();
    if (text.isEmpty())
        return;
    // A send without the role is refused as a closed link is.
    if (!isPermitted()) {
        showResult(Communication::Handed::None);
        return;
    }
    QByteArray bytes;
    // A text that is not whole byte pairs would go out as bytes nobody
    // typed; told apart from a failed send, so a typo is not taken for a
    // dead link.
    if (!commandBytes(text, &bytes)) {
        ui->result_tb->setPlainText(tr("not hexadecimal byte pairs: nothing sent"));
        return;
    }
    mainCom.sendDebugData(bytes);
}

void DebugWindows::showResult(Communication::Handed handed)
{
    // The port took only part: the rest goes out before anything else, so
    // the bytes are not to be sent again.
    if (handed == Communication::Handed::Part)
        ui->result_tb->setPlainText(tr("partly sent, the rest follows!"));
    else
        ui->result_tb->setPlainText(handed == Communication::Handed::Whole
                                        ? QStringLiteral("success!")
                                        : QStringLiteral("failed!"));
}

void DebugWindows::retranslate()
{
    ui->retranslateUi(this);
}
