#ifndef PORTSETTINGWINDOWS_H
#define PORTSETTINGWINDOWS_H

#include "features/titlebar.h"
#include "link/linksettings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The link settings window: serial port or wireless module, the two matrix
// ports and whether they are used, and "Auto open". It opens nothing itself;
// the main window reads the choice when it opens the link. The choices are
// not kept between runs yet.
class PortSettingWindows : public QWidget
{
    Q_OBJECT

public:
    explicit PortSettingWindows(QWidget *parent = nullptr);

    bool isAutoOpen() const;
    // The form as a link record; the serial parameters are always
    // 9600 8N1 without flow control.
    LinkSettings getLinkSettings() const;
    // The port half of the main window's status label: the ports in use,
    // each followed by a blank, or "WIRELESS ".
    QString getPortText() const;

signals:
    // The operator confirmed the settings; sent just before the window closes.
    void comSelectChange();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    TitleBar frame;
    QGroupBox *modeBox;
    QRadioButton *serialButton;
    QRadioButton *wirelessButton;
    QGroupBox *serialBox;
    QLabel *lcdLabel;
    QLabel *videoLabel;
    QLabel *rgbLabel;
    QComboBox *lcdPortBox;
    QComboBox *videoPortBox;
    QComboBox *rgbPortBox;
    QCheckBox *videoLinkBox;
    QCheckBox *rgbLinkBox;
    QGroupBox *wirelessBox;
    QLabel *addressLabel;
    QLabel *portLabel;
    QLineEdit *addressField;
    QLineEdit *portField;
    QCheckBox *autoOpenBox;
    QPushButton *okButton;
};

#endif // PORTSETTINGWINDOWS_H
