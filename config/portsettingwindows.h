#ifndef PORTSETTINGWINDOWS_H
#define PORTSETTINGWINDOWS_H

#include "link/linksettings.h"

#include "frame/framewindow.h"

#include <QStringList>

#include <functional>

namespace Ui {
class PortSettingWindows;
}

// The link settings window: serial port or wireless module, the two matrix
// ports and whether they are used, and "Auto open". It opens nothing itself;
// the main window reads the choice each time it opens the link. The choices
// live in the PortConfig group of config.ini, written when the window closes.
class PortSettingWindows : public FrameWindow
{
    Q_OBJECT

public:
    explicit PortSettingWindows(QWidget *parent = nullptr);
    ~PortSettingWindows() override;

    bool isAutoOpen() const;
    // The form as a link record; the serial parameters are always
    // 9600 8N1 without flow control.
    LinkSettings getLinkSettings();
    // The port half of the main window's status label: the ports in use,
    // each followed by a blank, or "WIRELESS ".
    QString getPortText() const;

    // Where "Port refresh" learns the machine's serial ports; an empty
    // function goes back to asking the platform.
    using PortLister = std::function<QStringList()>;
    static void setPortLister(PortLister lister);

signals:
    // The operator confirmed the settings; sent just before the window closes.
    void comSelectChange();

private slots:
    void conn_type_choice();
    void updataComList();
    void sendSignal();
    void CheckStatus(int status);

protected:
    void retranslate() override;
    QList<WindowFrame::GroupWrite> settingsGroups() const override;

private:
    void initWindowStyle();
    void initConnections();
    void initValidators();
    void loadSettings();
    void fillPortBoxes();
    static QStringList foundPorts(bool tell);
    void offerFoundPorts();
    void applyLinkChoice(bool serial);

    Ui::PortSettingWindows *ui;
    LinkSettings linkSettings;
    QStringList portNames; // what all three port lists offer, in order
};

#endif // PORTSETTINGWINDOWS_H
