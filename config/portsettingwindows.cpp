#include "config/portsettingwindows.h"

#include "frame/windowframe.h"
#include "ui_portsettingwindows.h"

#include <QDebug>
#include <QRegExp>
#include <QRegExpValidator>
#include <QRegularExpression>
#include <QSerialPortInfo>

#include <algorithm>

namespace {

// The PortConfig group: its keys are read and written by these names.
const QLatin1String groupName("PortConfig");
namespace Key {
const QLatin1String Method("ConMethod"); // 0 serial port, 1 wireless module
// The three ports, each as its index into the port list.
const QLatin1String ProcessorPort("LPort");
const QLatin1String VideoPort("VPort");
const QLatin1String RgbPort("DPort");
const QLatin1String VideoLink("VLink");
const QLatin1String RgbLink("DLink");
const QLatin1String Address("Addr");
const QLatin1String Port("Port");
const QLatin1String AutoOpen("AutoOpen");
// The port list, an array in QSettings' form.
const QLatin1String Ports("ComList");
const QLatin1String PortName("Com");
} // namespace Key

// A stored list longer than any machine's ports is a hand-edited file; its
// size must not keep the start-up reading for ever.
constexpr int mostStoredPorts = 1024;

QStringList platformPorts(bool tell)
{
    QStringList names;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports) {
        if (tell)
            qDebug() << "Name: " << port.portName();
        names.append(port.portName());
    }
    return names;
}

PortSettingWindows::PortLister &portLister()
{
    static PortSettingWindows::PortLister lister;
    return lister;
}

// 0 and 1 set a check box; anything else leaves it as the form set it.
void applyTick(QAbstractButton *box, const QVariant &value)
{
    const int tick = value.toInt();
    if (tick == 0 || tick == 1)
        box->setChecked(tick == 1);
}

} // namespace

PortSettingWindows::PortSettingWindows(QWidget *parent)
    : FrameWindow(parent)
    , ui(new Ui::PortSettingWindows)
{
    ui->setupUi(this);
    ui->lcd_port_cb->setCurrentIndex(0);
    initWindowStyle();
    initConnections();
    initValidators();
    loadSettings();
}

PortSettingWindows::~PortSettingWindows()
{
    delete ui;
}

void PortSettingWindows::setPortLister(PortLister lister)
{
    portLister() = std::move(lister);
}

bool PortSettingWindows::isAutoOpen() const
{
    return ui->auto_cb->isChecked();
}

LinkSettings PortSettingWindows::getLinkSettings()
{
    linkSettings = LinkSettings(); // carries the fixed serial parameters
    linkSettings.wireless = ui->wire_rbtn->isChecked() ? 1 : 0;
    linkSettings.tcpPort = LinkSettings::portFromText(ui->port_lb->text());
    linkSettings.lcdPort = ui->lcd_port_cb->currentText();
    linkSettings.videoPort = ui->video_cb->currentText();
    linkSettings.rgbPort = ui->rvd_cb->currentText();
    linkSettings.ipAddress = ui->addrip_lb->text();
    linkSettings.videoLink = ui->vlink_cb->isChecked();
    linkSettings.rgbLink = ui->dlink_cb->isChecked();
    return linkSettings;
}

QString PortSettingWindows::getPortText() const
{
    if (!ui->seri_rbtn->isChecked())
        return QStringLiteral("WIRELESS ");
    QString text = ui->lcd_port_cb->currentText() + QLatin1Char(' ');
    if (ui->vlink_cb->isChecked())
        text += ui->video_cb->currentText() + QLatin1Char(' ');
    if (ui->dlink_cb->isChecked())
        text += ui->rvd_cb->currentText() + QLatin1Char(' ');
    return text;
}

void PortSettingWindows::initWindowStyle()
{
    for (int index = 0; index < ui->lcd_port_cb->count(); ++index)
        portNames.append(ui->lcd_port_cb->itemText(index));
    for (QComboBox *box : { ui->lcd_port_cb, ui->video_cb, ui->rvd_cb })
        WindowFrame::giveListView(box);
    initFrame(ui->close_pbtn);
}

void PortSettingWindows::initConnections()
{
    connect(ui->pt_ok_btn, &QPushButton::clicked, this, &PortSettingWindows::sendSignal);
    connect(ui->seri_rbtn, &QRadioButton::clicked, this, &PortSettingWindows::conn_type_choice);
    connect(ui->wire_rbtn, &QRadioButton::clicked, this, &PortSettingWindows::conn_type_choice);
    connect(ui->refresh_btn, &QPushButton::clicked, this, &PortSettingWindows::updataComList);
    connect(ui->vlink_cb, &QCheckBox::stateChanged, this, &PortSettingWindows::CheckStatus);
    connect(ui->dlink_cb, &QCheckBox::stateChanged, this, &PortSettingWindows::CheckStatus);
}

void PortSettingWindows::initValidators()
{
    // Four dot-separated parts of 0 to 255, one or two digits (a leading
    // zero allowed) or three from 100 to 255.
    const QRegExp address(
        QStringLiteral("(?=(\\b|[^0-9]))((([0-9]{1,2})|(1[0-9]{1,2})|(2[0-4][0-9])|(25[0-"
                       "5]))\\.){3}(([0-9]{1,2})|(1[0-9]{1,2})|"
                       "(2[0-4][0-9])|(25[0-5]))(?=(\\b|[^0-9]))"));
    ui->addrip_lb->setValidator(new QRegExpValidator(address, this));
    // 0 to 65535 without leading zeros.
    const QRegExp port(QStringLiteral(
        "0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5]"));
    ui->port_lb->setValidator(new QRegExpValidator(port, this));
}

void PortSettingWindows::loadSettings()
{
    const WindowFrame::StoredGroup stored(groupName);
    if (!stored.exists()) {
        offerFoundPorts();
        return;
    }
    const QVariantList ports = stored.readArray(Key::Ports, Key::PortName, mostStoredPorts);
    if (ports.isEmpty()) {
        offerFoundPorts();
    } else {
        portNames.clear();
        for (const QVariant &name : ports)
            portNames.append(name.isValid()
                                 ? WindowFrame::boundedText(name, WindowFrame::NameLength)
                                 : QStringLiteral("1"));
    }
    fillPortBoxes();
    ui->lcd_port_cb->setCurrentIndex(stored.readEntry(Key::ProcessorPort).toInt());
    ui->video_cb->setCurrentIndex(stored.readEntry(Key::VideoPort).toInt());
    ui->rvd_cb->setCurrentIndex(stored.readEntry(Key::RgbPort).toInt());
    // Cut short, an address or port could name another device: one longer
    // than any the field takes keeps the form's.
    const QString address = stored.readEntry(Key::Address).toString();
    if (address.size() <= WindowFrame::AddressLength)
        ui->addrip_lb->setText(address);
    const QString port = stored.readEntry(Key::Port).toString();
    if (port.size() <= WindowFrame::PortLength)
        ui->port_lb->setText(port);

    const int method = stored.readEntry(Key::Method).toInt();
    if (method == 0 || method == 1) {
        ui->seri_rbtn->setChecked(method == 0);
        ui->wire_rbtn->setChecked(method == 1);
        applyLinkChoice(method == 0);
    }
    // VLink enables its port through CheckStatus.
    applyTick(ui->vlink_cb, stored.readEntry(Key::VideoLink));
    applyTick(ui->dlink_cb, stored.readEntry(Key::RgbLink));
    applyTick(ui->auto_cb, stored.readEntry(Key::AutoOpen));
}

QList<WindowFrame::GroupWrite> PortSettingWindows::settingsGroups() const
{
    QVariantList items;
    for (int index = 0; index < ui->lcd_port_cb->count(); ++index)
        items.append(ui->lcd_port_cb->itemText(index));
    const WindowFrame::Values values = {
        { Key::Method, ui->seri_rbtn->isChecked() ? 0 : 1 },
        { Key::ProcessorPort, ui->lcd_port_cb->currentIndex() },
        { Key::VideoPort, ui->video_cb->currentIndex() },
        { Key::RgbPort, ui->rvd_cb->currentIndex() },
        { Key::VideoLink, ui->vlink_cb->isChecked() ? 1 : 0 },
        { Key::RgbLink, ui->dlink_cb->isChecked() ? 1 : 0 },
        { Key::Address, ui->addrip_lb->text() },
        { Key::Port, ui->port_lb->text() },
        { Key::AutoOpen, ui->auto_cb->isChecked() ? 1 : 0 },
    };
    return { { groupName, values,
               std::make_shared<WindowFrame::GroupArray>(
                   WindowFrame::GroupArray { Key::Ports, Key::PortName, items }) } };
}

void PortSettingWindows::fillPortBoxes()
{
    for (QComboBox *box : { ui->lcd_port_cb, ui->video_cb, ui->rvd_cb }) {
        box->clear();
        box->addItems(portNames);
    }
}

void PortSettingWindows::applyLinkChoice(bool serial)
{
    ui->wir_gb->setEnabled(!serial);
    ui->serialset_gb->setEnabled(serial);
}

void PortSettingWindows::conn_type_choice()
{
    applyLinkChoice(sender() == ui->seri_rbtn);
}

void PortSettingWindows::CheckStatus(int status)
{
    const bool on = status != 0;
    if (sender() == ui->vlink_cb) {
        ui->label_4->setEnabled(on);
        ui->video_cb->setEnabled(on);
    } else if (sender() == ui->dlink_cb) {
        ui->label_5->setEnabled(on);
        ui->rvd_cb->setEnabled(on);
    }
}

QStringList PortSettingWindows::foundPorts(bool tell)
{
    QStringList names = portLister() ? portLister()() : platformPorts(tell);
    // Plain code-unit order, as the operator has always seen it
    // ("COM10" before "COM2").
    std::sort(names.begin(), names.end());
    return names;
}

// With nothing stored, the form's COM1 to COM15 are right only where ports
// go by those names; elsewhere (ttyS0, ttyUSB0, ...) the first Open would
// always fail, so the list starts as "Port refresh" would make it. A
// machine without any port keeps the form's names.
void PortSettingWindows::offerFoundPorts()
{
    const QStringList found = foundPorts(false);
    static const QRegularExpression comName(QStringLiteral("^COM[0-9]+$"));
    if (found.isEmpty() || !found.filter(comName).isEmpty())
        return;
    portNames = found;
    fillPortBoxes();
}

// The earlier choices are not kept: the names may all be new.
void PortSettingWindows::updataComList()
{
    portNames = foundPorts(true);
    fillPortBoxes();
}

void PortSettingWindows::sendSignal()
{
    emit comSelectChange();
    close();
}

void PortSettingWindows::retranslate()
{
    // retranslateUi writes the fifteen default names over the items.
    const int lcd = ui->lcd_port_cb->currentIndex();
    const int video = ui->video_cb->currentIndex();
    const int rgb = ui->rvd_cb->currentIndex();
    const QString address = ui->addrip_lb->text();
    const QString port = ui->port_lb->text();
    portNames.clear();
    for (int index = 0; index < ui->lcd_port_cb->count(); ++index)
        portNames.append(ui->lcd_port_cb->itemText(index));
    ui->retranslateUi(this);
    fillPortBoxes();
    ui->lcd_port_cb->setCurrentIndex(lcd);
    ui->video_cb->setCurrentIndex(video);
    ui->rvd_cb->setCurrentIndex(rgb);
    ui->addrip_lb->setText(address);
    ui->port_lb->setText(port);
}
