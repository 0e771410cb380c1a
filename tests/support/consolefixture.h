#ifndef CONSOLEFIXTURE_H
#define CONSOLEFIXTURE_H

#include <QApplication>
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

#endif // CONSOLEFIXTURE_H
