#ifndef BROWSEWIRE_H
#define BROWSEWIRE_H

#include "config/matrixconfigurationwindows.h"
#include "console/vexilo_windows.h"
#include "consolefixture.h"
#include "link/communication.h"
#include "link/linkstate.h"
#include "portwindow.h"
#include "ptypair.h"
#include "tempconfig.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSerialPort>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <QToolButton>

// The bytes of browsing commands as they go out: splice frames as the bytes
// their digits spell, the HDMI text models' commands as their characters.
inline QByteArray browseWire(const QStringList &commands)
{
    QByteArray bytes;
    for (const QString &command : commands)
        bytes += command.startsWith(QLatin1String("C6")) ? QByteArray::fromHex(command.toLatin1())
                                                         : command.toLatin1();
    return bytes;
}

// How long a test waits for browsing of a few seconds to reach its end, in
// ms: the limit only ends a run that fails, on a machine busy with other
// work.
const int BrowseEndsWithin = 30000;

// The longest pause after which a browse of these cases could still send,
// in ms: the pause after its last command (600 ms at most) and the hold of
// 1 s before its next step.
const int LongestBrowsePause = 600 + 1000;

// For a browse that has ended: all it wrote on the splicing processor's
// wire, the far end of pty, with nothing sent one pause late missed
// (PtyPair::readAfterPause, on mainCom's descriptor while it is open).
inline QByteArray wireAfterBrowse(PtyPair *pty)
{
    const QSerialPort *port = mainCom.serialPort();
    return pty->readAfterPause(port->isOpen() ? int(port->handle()) : -1, LongestBrowsePause);
}

// An HDMI matrix model at address 01, intervalMs after each command, in use
// for the main window's signal type. With no matrix port aimed its commands
// go out on the splicing processor's link, so that matrix commands and scene
// frames share one wire. False when the main window does not show the model.
inline bool useHdmiMatrix(QWidget *mainWindow, int intervalMs, const QString &model)
{
    auto *matrix = topLevel<MatrixConfigurationWindows>();
    if (!matrix)
        return false;
    need<QComboBox>(matrix, "hdmi_cb")->setCurrentText(model);
    need<QLineEdit>(matrix, "hdmi_id")->setText(QStringLiteral("01"));
    need<QSpinBox>(matrix, "itime")->setValue(intervalMs);
    auto *signal = need<QComboBox>(mainWindow, "signal_type_cb");
    signal->setCurrentIndex(signal->findText(QStringLiteral("HDMI")));
    return need<QLabel>(mainWindow, "linktitle_lb_2")->text() == model;
}

// Matrix browsing over the inputs and outputs given as the main window's
// fields take them (three digits), each step held sec seconds.
inline void setMatrixRange(QWidget *mainWindow, const QString &firstInput, const QString &lastInput,
                           const QString &firstOutput, const QString &lastOutput, int sec)
{
    need<QLineEdit>(mainWindow, "matrix_bin_le")->setText(firstInput);
    need<QLineEdit>(mainWindow, "matrix_ein_le")->setText(lastInput);
    need<QLineEdit>(mainWindow, "matrix_bout_le")->setText(firstOutput);
    need<QLineEdit>(mainWindow, "matrix_eout_le")->setText(lastOutput);
    need<QSpinBox>(mainWindow, "matrix_sec")->setValue(sec);
}

// Scene browsing from scene 1 to lastScene, each held sec seconds, with the
// matrix linked (useHdmiMatrix) and its preset sent first or after the
// scene frame.
inline void setLinkedScenes(QWidget *mainWindow, bool matrixFirst, int lastScene, int sec)
{
    auto *matrix = topLevel<MatrixConfigurationWindows>();
    need<QRadioButton>(matrix, matrixFirst ? "mpreferred_rbt" : "spreferred_rbt")->setChecked(true);
    need<QCheckBox>(mainWindow, "link_cb")->setChecked(true);
    need<QComboBox>(mainWindow, "bscene_cb")->setCurrentIndex(0);
    need<QComboBox>(mainWindow, "sscene_cb")->setCurrentIndex(lastScene - 1);
    need<QSpinBox>(mainWindow, "scene_sec")->setValue(sec);
}

// A browsing case's console: the main window in a settings directory of its
// own, its link open on a fresh pty pair. Gone, it ends browsing and the
// link first.
class BrowseConsole
{
public:
    BrowseConsole() = default;
    ~BrowseConsole()
    {
        if (m_window)
            endBrowsingAndLink(m_window);
        delete m_window;
        delete m_pty;
    }
    BrowseConsole(const BrowseConsole &) = delete;
    BrowseConsole &operator=(const BrowseConsole &) = delete;

    // False when the pty pair or the link does not open.
    bool open()
    {
        m_window = new Vexilo_Windows;
        m_pty = new PtyPair;
        if (!m_pty->start())
            return false;
        aimPorts(m_pty->nearEnd());
        need<QToolButton>(m_window, "port_open_btn")->click();
        return isComOpen;
    }
    Vexilo_Windows *window() const { return m_window; }
    PtyPair *pty() const { return m_pty; }

private:
    TempConfig m_config;
    Vexilo_Windows *m_window = nullptr;
    PtyPair *m_pty = nullptr;
};

#endif // BROWSEWIRE_H
