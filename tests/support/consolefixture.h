#ifndef CONSOLEFIXTURE_H
#define CONSOLEFIXTURE_H

#include "frame/globalobject.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

// Finds one of the console's top-level windows by class.
template<typename T>
T *topLevel(int skip = 0)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (T *window = qobject_cast<T *>(widget)) {
            if (skip-- == 0)
                return window;
        }
    }
    return nullptr;
}

// A form widget of a window by object name.
template<typename T>
T *part(QWidget *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

// The same, for a part the test cannot go on without.
template<typename T>
T *need(QWidget *window, const char *name)
{
    T *widget = part<T>(window, name);
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

// Switches the console's texts to Chinese or back to English, as the
// language setting does.
inline void setChinese(bool chinese)
{
    if (chinese)
        GlobalObject::installTranslators();
    else
        GlobalObject::removeTranslators();
    // The application posts the change to every window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// Whether the Chinese texts are installed: the main window's "Save" is
// translated then.
inline bool isChineseInstalled()
{
    return QCoreApplication::translate("Vexilo_Windows", "Save") != QLatin1String("Save");
}

#endif // CONSOLEFIXTURE_H
