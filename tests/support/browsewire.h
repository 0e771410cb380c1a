#ifndef BROWSEWIRE_H
#define BROWSEWIRE_H

#include "config/matrixconfigurationwindows.h"
#include "consolefixture.h"

#include <QByteArray>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>
#include <QStringList>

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

#endif // BROWSEWIRE_H
