#ifndef PORTWINDOW_H
#define PORTWINDOW_H

#include "config/portsettingwindows.h"
#include "consolefixture.h"
#include "link/linkstate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QMetaObject>

// The console's port window; a case cannot go on without it.
inline PortSettingWindows *portWindow()
{
    auto *ports = topLevel<PortSettingWindows>();
    if (!ports)
        qFatal("no port window");
    return ports;
}

// Types a port name into one of the port window's boxes, as an operator
// may for a port its list does not hold (a pty).
inline void setPortText(const char *box, const QString &text)
{
    auto *combo = need<QComboBox>(portWindow(), box);
    combo->setEditable(true);
    combo->setEditText(text);
}

// Aims the console at the splicing processor's port and at each matrix's
// port; a matrix is linked when its port is given.
inline void aimPorts(const QString &lcd, const QString &video = {}, const QString &rgb = {})
{
    setPortText("lcd_port_cb", lcd);
    need<QCheckBox>(portWindow(), "vlink_cb")->setChecked(!video.isEmpty());
    need<QCheckBox>(portWindow(), "dlink_cb")->setChecked(!rgb.isEmpty());
    if (!video.isEmpty())
        setPortText("video_cb", video);
    if (!rgb.isEmpty())
        setPortText("rvd_cb", rgb);
}

// The end of a case with the main window: both browsing modes stopped as
// their Stop buttons stop them, and the link closed.
inline void endBrowsingAndLink(QWidget *mainWindow)
{
    for (const char *stop : { "stopplan_btn", "stopmatrix_btn" }) {
        auto *button = need<QAbstractButton>(mainWindow, stop);
        if (button->isEnabled())
            button->click();
    }
    if (isComOpen)
        QMetaObject::invokeMethod(mainWindow, "closeSerial");
}

#endif // PORTWINDOW_H
