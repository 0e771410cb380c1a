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

// The EdgeSetting group: each box is read and written under its key.
const QLatin1String groupName("EdgeSetting");

struct StoredBox
{
    const char *key;
    QSpinBox *Ui_EdgeMeltingWindows::*box;
};

const StoredBox storedBoxes[] = {
    { "HAdjust", &Ui_EdgeMeltingWindows::hadjust_sb },
    { "VAdjust", &Ui_EdgeMeltingWindows::vadjust_sb },
};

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
    const WindowFrame::StoredGroup stored(groupName);
    if (!stored.exists())
        return;
    // Not a number reads as 0; the spin boxes hold the rest to 0..100 and
    // the sliders follow.
    for (const StoredBox &row : storedBoxes)
        (ui->*row.box)->setValue(stored.readEntry(QLatin1String(row.key)).toInt());
}

QList<WindowFrame::GroupWrite> EdgeMeltingWindows::settingsGroups() const
{
    WindowFrame::Values values;
    for (const StoredBox &row : storedBoxes)
        values.append({ QLatin1String(row.key), (ui->*row.box)->value() });
    return { { groupName, values, nullptr } };
}
