/*
 * Prepares the environment, creates the application and its defaults, then shows the main window
 * and runs the event loop.
 */
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "frame/windowframe.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    AppInit::prepareEnvironment();
    QApplication app(argc, argv);
    AppInit *appInit = new AppInit; // lives until the process ends
    appInit->applyDefaults();

    int result = 0;
    {
        // Destroyed at the block's end, before app.
        Vexilo_Windows window;
        WindowFrame::present(&window);
        if (window.autoOpen)
            window.openSerial();
        result = app.exec();
    }
    return result;
}
