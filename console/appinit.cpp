#include "console/appinit.h"

#include "console/resources.h"
#include "frame/globalobject.h"
#include "frame/globals.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <csignal>

AppInit::AppInit(QObject *parent)
    : QObject(parent)
{
    initResources();
    qApp->installEventFilter(this);
}

void AppInit::prepareEnvironment()
{
    // A write past the process's file-size limit (prlimit --fsize) raises
    // SIGXFSZ, which would end the program in the middle of a write of
    // config.ini or database.db: ignored, it is a write that fails with
    // EFBIG, and is told.
    std::signal(SIGXFSZ, SIG_IGN);
    // Nothing here draws with OpenGL, yet Qt's xcb platform loads its GL
    // integration, and with it a software OpenGL of about 50 MiB, when the
    // first window shows. Whoever needs it sets the variable themselves.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    // With shared-memory images, every repaint first waits for the X server
    // to finish the previous one: a round trip per clock tick and per step
    // of a scrolling caption, which cost more than sending the few pixels
    // these repaints change. Qt reads any value as "no shared memory", so
    // "0", the operator's way to have it back, is taken away again.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    else if (qgetenv("QT_XCB_NO_MITSHM") == "0")
        qunsetenv("QT_XCB_NO_MITSHM");
}

void AppInit::applyDefaults()
{
    GlobalObject::applyInterfaceFont(false);
    GlobalObject::loadStyleSheet(QStringLiteral(":/qss/staticfile/qss/blue.css"));
}

bool AppInit::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of every object passes here: the type is a cheap test,
    // the property lookup by name is not.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove
        && type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->property("CanMove").toBool())
        return false;
    QWidget *window = qobject_cast<QWidget *>(watched);
    if (!window)
        return false;

    switch (type) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false; // context menus still open
        pressed = true;
        dragOffset = mouse->globalPos() - window->pos();
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (pressed && mouse->buttons() != Qt::NoButton) {
            window->move(mouse->globalPos() - dragOffset);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        pressed = false;
        return true;
    default:
        return false;
    }
}
