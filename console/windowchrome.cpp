/*
 * Gives a console window the shared frameless setup and centres it on the desktop.
 */
#include "console/windowchrome.h"

#include "console/globalobject.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QPushButton>
#include <QWidget>

namespace WindowChrome {

void apply(QWidget *window, QPushButton *closeButton)
{
    // Closing this window never counts toward quitting the application.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setProperty("CanMove", true);
    window->setWindowFlags(Qt::FramelessWindowHint);
    centre(window);
    if (closeButton) {
        GlobalObject::setTitleButtonIcon(closeButton, QStringLiteral("close"));
        QObject::connect(closeButton, &QPushButton::clicked, window, &QWidget::close);
    }
}

void centre(QWidget *window)
{
    const QRect desktop = QApplication::desktop()->geometry();
    // Integer halves: a 1920-wide desktop and an 800-wide window give x = 960 - 400 = 560.
    window->move(desktop.width() / 2 - window->width() / 2,
                 desktop.height() / 2 - window->height() / 2);
}

} // namespace WindowChrome
