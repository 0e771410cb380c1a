#ifndef MAINWINDOWCASE_H
#define MAINWINDOWCASE_H

#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "consolefixture.h"
#include "firstrundatabase.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "link/linkstate.h"
#include "tempconfig.h"

#include <QApplication>
#include <QObject>
#include <QtTest>

// The test object of a main-window program: every case gets a fresh main
// window over its own temporary config.ini and a database.db that is no
// first start, and leaves the shared texts as the next case expects them.
// QtTest finds these slots in the base class.
class MainWindowCase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { (new AppInit(qApp))->applyDefaults(); }

    void init()
    {
        config = new TempConfig;
        // Not a first start: these cases are about the main window.
        QVERIFY(FirstRunDatabase::copyInto(*config));
        selectedScreens = QStringList { "11" };
        window = new Vexilo_Windows;
    }

    void cleanup()
    {
        delete window;
        window = nullptr;
        if (isChineseInstalled())
            GlobalObject::removeTranslators();
        delete config;
        config = nullptr;
        userTypeText = QStringLiteral("User");
        portStateText = QStringLiteral("Closed");
        titleText = QStringLiteral("Tiled-wall software");
    }

protected:
    template<typename T>
    T *get(const char *name)
    {
        return part<T>(window, name);
    }

    TempConfig *config = nullptr;
    Vexilo_Windows *window = nullptr;
};

#endif // MAINWINDOWCASE_H
