#ifndef WINDOWMAKER_H
#define WINDOWMAKER_H

#include <QWidget>

// A window of a table of windows, built by name: each row a maker of its
// own, so that a test builds only the window its row names.
struct WindowMaker
{
    const char *name;
    QWidget *(*make)();
};

template<typename T>
QWidget *makeWindow()
{
    return new T;
}

#endif // WINDOWMAKER_H
