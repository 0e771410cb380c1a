#include "config/portsettingwindows.h"

#include "console/windowframe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QComboBox *portComboBox(const char *objectName, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    for (int number = 1; number <= 15; ++number)
        box->addItem(QStringLiteral("COM%1").arg(number));
    return box;
}

QCheckBox *namedCheckBox(const char *objectName, QWidget *parent)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(objectName));
    return box;
}

} // namespace

PortSettingWindows::PortSettingWindows(QWidget *parent)
    : QWidget(parent)
    , frame(TitleBar::build(this))
{
    setObjectName(QStringLiteral("PortSettingWindows"));
    resize(550, 471);
    QWidget *body = frame.body;

    modeBox = new QGroupBox(body);
    serialButton = new QRadioButton(modeBox);
    serialButton->setObjectName(QStringLiteral("seri_rbtn"));
    serialButton->setChecked(true);
    wirelessButton = new QRadioButton(modeBox);
    wirelessButton->setObjectName(QStringLiteral("wire_rbtn"));
    auto *modeLayout = new QHBoxLayout(modeBox);
    modeLayout->addWidget(serialButton);
    modeLayout->addWidget(wirelessButton);

    serialBox = new QGroupBox(body);
    lcdLabel = new QLabel(serialBox);
    videoLabel = new QLabel(serialBox);
    rgbLabel = new QLabel(serialBox);
    lcdPortBox = portComboBox("lcd_port_cb", serialBox);
    videoPortBox = portComboBox("video_cb", serialBox);
    rgbPortBox = portComboBox("rvd_cb", serialBox);
    videoLinkBox = namedCheckBox("vlink_cb", serialBox);
    rgbLinkBox = namedCheckBox("dlink_cb", serialBox);
    auto *serialLayout = new QGridLayout(serialBox);
    serialLayout->addWidget(lcdLabel, 0, 0);
    serialLayout->addWidget(lcdPortBox, 0, 1);
    serialLayout->addWidget(videoLabel, 1, 0);
    serialLayout->addWidget(videoPortBox, 1, 1);
    serialLayout->addWidget(videoLinkBox, 1, 2);
    serialLayout->addWidget(rgbLabel, 2, 0);
    serialLayout->addWidget(rgbPortBox, 2, 1);
    serialLayout->addWidget(rgbLinkBox, 2, 2);

    // The wireless module is never looked for: the default address is this
    // machine, and the operator types the module's own.
    wirelessBox = new QGroupBox(body);
    addressLabel = new QLabel(wirelessBox);
    portLabel = new QLabel(wirelessBox);
    addressField = new QLineEdit(QStringLiteral("127.0.0.1"), wirelessBox);
    addressField->setObjectName(QStringLiteral("addrip_lb"));
    portField = new QLineEdit(QStringLiteral("8899"), wirelessBox);
    portField->setObjectName(QStringLiteral("port_lb"));
    auto *wirelessLayout = new QGridLayout(wirelessBox);
    wirelessLayout->addWidget(addressLabel, 0, 0);
    wirelessLayout->addWidget(addressField, 0, 1);
    wirelessLayout->addWidget(portLabel, 1, 0);
    wirelessLayout->addWidget(portField, 1, 1);

    autoOpenBox = namedCheckBox("auto_cb", body);
    okButton = new QPushButton(body);
    okButton->setObjectName(QStringLiteral("pt_ok_btn"));
    auto *lastLine = new QHBoxLayout;
    lastLine->addWidget(autoOpenBox);
    lastLine->addStretch();
    lastLine->addWidget(okButton);

    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->addWidget(modeBox);
    bodyLayout->addWidget(serialBox);
    bodyLayout->addWidget(wirelessBox);
    bodyLayout->addLayout(lastLine);

    retranslate();
    WindowFrame::initWindowStyle(this, frame.closeButton);
    connect(okButton, &QPushButton::clicked, this, [this] {
        emit comSelectChange();
        close();
    });
}

bool PortSettingWindows::isAutoOpen() const
{
    return autoOpenBox->isChecked();
}

LinkSettings PortSettingWindows::getLinkSettings() const
{
    LinkSettings settings; // carries the fixed serial parameters
    settings.wireless = wirelessButton->isChecked() ? 1 : 0;
    settings.tcpPort = LinkSettings::portFromText(portField->text());
    settings.lcdPort = lcdPortBox->currentText();
    settings.videoPort = videoPortBox->currentText();
    settings.rgbPort = rgbPortBox->currentText();
    settings.ipAddress = addressField->text();
    settings.videoLink = videoLinkBox->isChecked();
    settings.rgbLink = rgbLinkBox->isChecked();
    return settings;
}

QString PortSettingWindows::getPortText() const
{
    if (!serialButton->isChecked())
        return QStringLiteral("WIRELESS ");
    QString text = lcdPortBox->currentText() + QLatin1Char(' ');
    if (videoLinkBox->isChecked())
        text += videoPortBox->currentText() + QLatin1Char(' ');
    if (rgbLinkBox->isChecked())
        text += rgbPortBox->currentText() + QLatin1Char(' ');
    return text;
}

void PortSettingWindows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PortSettingWindows::retranslate()
{
    frame.title->setText(tr("Port Setting"));
    modeBox->setTitle(tr("Connection mode"));
    serialButton->setText(tr("Serial port"));
    wirelessButton->setText(tr("Wireless network"));
    serialBox->setTitle(tr("Serial port setting"));
    lcdLabel->setText(tr("Lcd"));
    videoLabel->setText(tr("Video"));
    rgbLabel->setText(tr("RGB/VGA/DVI/HDMI"));
    videoLinkBox->setText(tr("Matrix linkage"));
    rgbLinkBox->setText(tr("Matrix linkage"));
    wirelessBox->setTitle(tr("Wireless settings"));
    addressLabel->setText(tr("IP Address"));
    portLabel->setText(tr("Port"));
    autoOpenBox->setText(tr("Auto open"));
    okButton->setText(tr("OK"));
}
