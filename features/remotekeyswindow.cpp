/*
 * Ties every button named in the table to one slot, which looks up the clicked button's row and
 * sends it.
 */
#include "features/remotekeyswindow.h"

#include <QAbstractButton>

// Keeps the caller's table by pointer, so the table must outlive the window.
RemoteKeysWindow::RemoteKeysWindow(QWidget *parent, const WindowFrame::SendRow *rows, int count)
    : FrameWindow(parent)
    , rows(rows)
    , count(count)
{ }

void RemoteKeysWindow::connectKeys()
{
    for (int index = 0; index < count; ++index) {
        auto *key = findChild<QAbstractButton *>(QLatin1String(rows[index].object));
        connect(key, &QAbstractButton::clicked, this, &RemoteKeysWindow::sendInstructionOperation);
    }
}

void RemoteKeysWindow::sendInstructionOperation()
{
    if (!isPermitted())
        return;
    WindowFrame::sendForSender(sender(), rows, count, WindowFrame::EmptyCode::Skip);
}
