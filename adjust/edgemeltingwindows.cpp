#include "adjust/edgemeltingwindows.h"

#include "frame/windowframe.h"
#include "link/commandtable.h"
#include "ui_edgemeltingwindows.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace {

// The amount as the device takes it: at least two upper-case hex digits.
QString amountCode(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

EdgeMeltingWindows::EdgeMeltingWindows(QWidget *parent)
    : FrameWindow(parent)
    , ui(new Ui::EdgeMeltingWindows)
{
    ui->setupUi(this);
    initFrame(ui->close_pbtn);
    initConnections();
    loadSettings();
}

EdgeMeltingWindows::~EdgeMeltingWindows()
{
    delete ui;
}

void EdgeMeltingWindows::initConnections()
{
    connect(ui->enable_cb, &QCheckBox::stateChanged, this, &EdgeMeltingWindows::changeEnable);
    connect(ui->hadjust_sb, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &EdgeMeltingWindows::updateSdValue);
    connect(ui->vadjust_sb, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &EdgeMeltingWindows::updateSdValue);
    connect(ui->hadjust_sd, &QSlider::valueChanged, this, &EdgeMeltingWindows::updateSbValue);
    connect(ui->vadjust_sd, &QSlider::valueChanged, this, &EdgeMeltingWindows::updateSbValue);
    connect(ui->apply_btn, &QPushButton::clicked, this,
            &EdgeMeltingWindows::sendInstructionOperation);
}

void EdgeMeltingWindows::changeEnable(int status)
{
    if (status == Qt::Unchecked)
        ui->fuseadjust_gb->setEnabled(false);
    else if (status == Qt::Checked)
        ui->fuseadjust_gb->setEnabled(true);
}

// A pair settles after one round: setting the value a control already has
// emits nothing.
void EdgeMeltingWindows::updateSbValue(int value)
{
    if (sender() == ui->hadjust_sd)
        ui->hadjust_sb->setValue(value);
    else if (sender() == ui->vadjust_sd)
        ui->vadjust_sb->setValue(value);
}

void EdgeMeltingWindows::updateSdValue(int value)
{
    if (sender() == ui->hadjust_sb)
        ui->hadjust_sd->setValue(value);
    else if (sender() == ui->vadjust_sb)
        ui->vadjust_sd->setValue(value);
}

// The vertical amount is read only after the horizontal frame and its
// pause, so a change made meanwhile is what goes out.
void EdgeMeltingWindows::sendInstructionOperation()
{
    const QPointer<EdgeMeltingWindows> alive(this);
    WindowFrame::sendCodes(commandCode(QStringLiteral("hor_border_aj")),
                           amountCode(ui->hadjust_sd->value()), WindowFrame::EmptyCode::Send);
    if (!alive)
        return;
    WindowFrame::sendCodes(commandCode(QStringLiteral("ver_border_aj")),
                           amountCode(ui->vadjust_sd->value()), WindowFrame::EmptyCode::Send);
}

void EdgeMeltingWindows::retranslate()
{
    // Only texts change: the check box, the group and the values stay.
    ui->retranslateUi(this);
}

void EdgeMeltingWindows::loadSettings()
{
    const WindowFrame::StoredGroup stored(QStringLiteral("EdgeSetting"));
    if (!stored.exists())
        return;
    // Not a number reads as 0; the spin boxes hold the rest to 0..100 and
    // the sliders follow.
    ui->hadjust_sb->setValue(stored.readEntry(QStringLiteral("HAdjust")).toInt());
    ui->vadjust_sb->setValue(stored.readEntry(QStringLiteral("VAdjust")).toInt());
}

QList<WindowFrame::GroupWrite> EdgeMeltingWindows::settingsGroups() const
{
    const int horizontal = ui->hadjust_sb->value();
    const int vertical = ui->vadjust_sb->value();
    return { { QStringLiteral("EdgeSetting"),
               { { QStringLiteral("HAdjust"), horizontal },
                 { QStringLiteral("VAdjust"), vertical } },
               nullptr } };
}
