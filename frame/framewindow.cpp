/*
 * Base of the console's frameless windows: revoking permission closes a shown window, a language
 * change re-texts it through retranslate(), and a close writes the window's settings groups before
 * being accepted.
 */
#include "frame/framewindow.h"

#include <QCloseEvent>

FrameWindow::FrameWindow(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint) // see WindowFrame::initWindowStyle
{ }

void FrameWindow::setPermitted(bool allowed)
{
    permitted = allowed;
    if (!permitted)
        WindowFrame::closeShown(this);
}

void FrameWindow::initFrame(QPushButton *closeButton)
{
    WindowFrame::initWindowStyle(this, closeButton);
}

QList<WindowFrame::GroupWrite> FrameWindow::settingsGroups() const
{
    return {};
}

bool FrameWindow::saveSettings()
{
    const QList<WindowFrame::GroupWrite> groups = settingsGroups();
    return groups.isEmpty() || WindowFrame::saveGroups(groups);
}

void FrameWindow::changeEvent(QEvent *event)
{
    if (!WindowFrame::onLanguageChange(this, event, [this] { retranslate(); }))
        QWidget::changeEvent(event);
}

void FrameWindow::closeEvent(QCloseEvent *event)
{
    // The close is accepted even when the write fails; saveGroups has already prompted the
    // operator by then.
    saveSettings();
    event->accept();
}
