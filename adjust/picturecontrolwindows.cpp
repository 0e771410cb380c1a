#include "adjust/picturecontrolwindows.h"

#include "frame/globalobject.h"
#include "frame/windowframe.h"
#include "link/commandtable.h"
#include "link/sendrow.h"
#include "ui_picturecontrolwindows.h"

#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

namespace {

// What a button sends: one frame per command name in this order, each with
// the direction of its place in the steps: '+' sends "add" (one step up),
// '-' sends "red" (one step down).
constexpr auto Steps = SendRow::Rule::Steps;

const SendRow buttonRows[] = {
    // VIDEO: picture, position, reproduction rate
    { "brightsub_btn", "light", "-", 0, Steps },
    { "brightadd_btn", "light", "+", 0, Steps },
    { "contrastsub_btn", "contrast", "-", 0, Steps },
    { "contrastadd_btn", "contrast", "+", 0, Steps },
    { "saturabilitysub_btn", "chroma", "-", 0, Steps },
    { "saturabilityadd_btn", "chroma", "+", 0, Steps },
    { "definitionsub_btn", "definition", "-", 0, Steps },
    { "definitionadd_btn", "definition", "+", 0, Steps },
    { "huesub_btn", "hue", "-", 0, Steps },
    { "hueadd_btn", "hue", "+", 0, Steps },
    { "hpositionsub_btn", "horizonta", "-", 0, Steps },
    { "hpositionadd_btn", "horizonta", "+", 0, Steps },
    { "vpositionsub_btn", "vertical", "-", 0, Steps },
    { "vpositionadd_btn", "vertical", "+", 0, Steps },
    { "ipositionsub_btn", "hor_beginpos", "-", 0, Steps },
    { "ipositionadd_btn", "hor_beginpos", "+", 0, Steps },
    { "hsizesub_btn", "hor_size", "-", 0, Steps },
    { "hsizeadd_btn", "hor_size", "+", 0, Steps },
    { "beginpossub_btn", "ver_beginpos", "-", 0, Steps },
    { "beginposadd_btn", "ver_beginpos", "+", 0, Steps },
    { "vsizesub_btn", "ver_size", "-", 0, Steps },
    { "vsizeadd_btn", "ver_size", "+", 0, Steps },

    // VGA: picture, clock and phase, bright and dark colour balance
    { "brightsub_btn2", "v_light", "-", 0, Steps },
    { "brightadd_btn2", "v_light", "+", 0, Steps },
    { "contrastsub_btn2", "v_gacon", "-", 0, Steps },
    { "contrastadd_btn2", "v_gacon", "+", 0, Steps },
    { "hpositionsub_btn2", "v_hor_adjust", "-", 0, Steps },
    { "hpositionadd_btn2", "v_hor_adjust", "+", 0, Steps },
    { "vpositionsub_btn2", "v_ver_adjust", "-", 0, Steps },
    { "vpositionadd_btn2", "v_ver_adjust", "+", 0, Steps },
    { "clocksub_btn", "clock_aj", "-", 0, Steps },
    { "clockadd_btn", "clock_aj", "+", 0, Steps },
    { "ppossub_btn", "phase_aj", "-", 0, Steps },
    { "pposadd_btn", "phase_aj", "+", 0, Steps },
    { "bredsub_btn", "adc_r_gain_aj", "-", 0, Steps },
    { "bredadd_btn", "adc_r_gain_aj", "+", 0, Steps },
    { "bgreensub_btn", "adc_g_gain_aj", "-", 0, Steps },
    { "bgreenadd_btn", "adc_g_gain_aj", "+", 0, Steps },
    { "bbluesub_btn", "adc_b_gain_aj", "-", 0, Steps },
    { "bblueadd_btn", "adc_b_gain_aj", "+", 0, Steps },
    { "dredsub_btn", "adc_r_offset_aj", "-", 0, Steps },
    { "dredadd_btn", "adc_r_offset_aj", "+", 0, Steps },
    { "dgreensub_btn", "adc_g_offset_aj", "-", 0, Steps },
    { "dgreenadd_btn", "adc_g_offset_aj", "+", 0, Steps },
    { "dbluesub_btn", "adc_b_offset_aj", "-", 0, Steps },
    { "dblueadd_btn", "adc_b_offset_aj", "+", 0, Steps },
    { "autocolor_btn", "auto_color_aj", "+", 0, Steps },
    { "autopos_btn", "auto_local_aj", "+", 0, Steps },

    // DVI/HDMI/YUV: the same commands as the VGA picture
    { "brightsub_btn3", "v_light", "-", 0, Steps },
    { "brightadd_btn3", "v_light", "+", 0, Steps },
    { "contrastsub_btn3", "v_gacon", "-", 0, Steps },
    { "contrastadd_btn3", "v_gacon", "+", 0, Steps },
    { "hpositionsub_btn3", "v_hor_adjust", "-", 0, Steps },
    { "hpositionadd_btn3", "v_hor_adjust", "+", 0, Steps },
    { "vpositionsub_btn3", "v_ver_adjust", "-", 0, Steps },
    { "vpositionadd_btn3", "v_ver_adjust", "+", 0, Steps },

    // Colour temperature, bright step (gains). A mixed colour moves its two
    // component channels one way and the third the other way; gray moves all
    // three, and its minus button is the one that raises them.
    { "bredsub_btn2", "r_gain", "-", 0, Steps },
    { "bredadd_btn2", "r_gain", "+", 0, Steps },
    { "bgreensub_btn2", "g_gain", "-", 0, Steps },
    { "bgreenadd_btn2", "g_gain", "+", 0, Steps },
    { "bbluesub_btn2", "b_gain", "-", 0, Steps },
    { "bblueadd_btn2", "b_gain", "+", 0, Steps },
    { "byellowsub_btn", "r_gain g_gain b_gain", "--+", 0, Steps },
    { "byellowadd_btn", "r_gain g_gain b_gain", "++-", 0, Steps },
    { "bpurplesub_btn", "r_gain g_gain b_gain", "-+-", 0, Steps },
    { "bpurpleadd_btn", "r_gain g_gain b_gain", "+-+", 0, Steps },
    { "bcyansub_btn", "r_gain g_gain b_gain", "+--", 0, Steps },
    { "bcyanadd_btn", "r_gain g_gain b_gain", "-++", 0, Steps },
    { "bgraysub_btn", "r_gain g_gain b_gain", "+++", 0, Steps },
    { "bgrayadd_btn", "r_gain g_gain b_gain", "---", 0, Steps },

    // Colour temperature, dark step (offsets), the same pattern
    { "dredsub_btn2", "r_offset", "-", 0, Steps },
    { "dredadd_btn2", "r_offset", "+", 0, Steps },
    { "dgreensub_btn2", "g_offset", "-", 0, Steps },
    { "dgreenadd_btn2", "g_offset", "+", 0, Steps },
    { "dbluesub_btn2", "b_offset", "-", 0, Steps },
    { "dblueadd_btn2", "b_offset", "+", 0, Steps },
    { "dyellowsub_btn", "r_offset g_offset b_offset", "--+", 0, Steps },
    { "dyellowadd_btn", "r_offset g_offset b_offset", "++-", 0, Steps },
    { "dpurplesub_btn", "r_offset g_offset b_offset", "-+-", 0, Steps },
    { "dpurpleadd_btn", "r_offset g_offset b_offset", "+-+", 0, Steps },
    { "dcyansub_btn", "r_offset g_offset b_offset", "+--", 0, Steps },
    { "dcyanadd_btn", "r_offset g_offset b_offset", "-++", 0, Steps },
    { "dgraysub_btn", "r_offset g_offset b_offset", "+++", 0, Steps },
    { "dgrayadd_btn", "r_offset g_offset b_offset", "---", 0, Steps },

    // Bottom bar: the back light takes two commands per step
    { "blsub_btn", "back_light_aj back_light_aj_1", "--", 0, Steps },
    { "bladd_btn", "back_light_aj back_light_aj_1", "++", 0, Steps },
    { "reset_btn", "sys_reset", "+", 0, Steps },
    { "save_btn", "save", "+", 0, Steps },
};

// "Adjustment" sends the three spin box values, each as its own command;
// each box is read and written under its key of the PictureSetting group.
struct ValueFrame
{
    const char *command;
    QSpinBox *Ui_PictureControlWindows::*box;
    const char *storedKey;
};

const ValueFrame valueFrames[] = {
    { "R", &Ui_PictureControlWindows::r_sb, "Red" },
    { "G", &Ui_PictureControlWindows::g_sb, "Green" },
    { "B", &Ui_PictureControlWindows::b_sb, "Blue" },
};

// The PictureSetting group, whose keys are those of the table above.
const QLatin1String groupName("PictureSetting");

// The swatch rows top to bottom. Every %1 of the sheet takes the same value,
// 255 - 4 i; the channels left at 255 are the ones a click sends, and the
// letters at the start of the name say which (the gray row sends all three).
struct SwatchRow
{
    const char *prefix;
    const char *sheet;
    bool countsDown; // index 36 - i instead of i
};

const SwatchRow swatchRows[] = {
    { "rg_color_", "background-color:rgb(255,255,%1);", false },
    { "r_bcolor_", "background-color:rgb(255,%1,255);", false },
    { "r__color_", "background-color:rgb(255,%1,%1);", false },
    { "_gbcolor_", "background-color:rgb(%1,255,255);", false },
    { "_g_color_", "background-color:rgb(%1,255,%1);", false },
    { "__bcolor_", "background-color:rgb(%1,%1,255);", false },
    // 36 for its white swatch down to 1 for the darkest: the device expects
    // the gray values one above the coloured rows'.
    { "rgbcolor_", "background-color:rgb(%1,%1,%1);", true },
};
constexpr int swatchesPerRow = 36;
// A swatch sends its index plus this as the data code.
constexpr int swatchValueBase = 110;

const char colourPicture[] = ":/images/staticfile/images/rgb.png";

} // namespace

PictureControlWindows::PictureControlWindows(QWidget *parent)
    : FrameWindow(parent)
    , ui(new Ui::PictureControlWindows)
{
    ui->setupUi(this);
    initWindowStyle();
    initConnections();
    initColorGrid();
    loadSettings();
}

PictureControlWindows::~PictureControlWindows()
{
    delete ui;
}

void PictureControlWindows::initWindowStyle()
{
    expanded = false;
    baseWidth = frameGeometry().width();
    initFrame(ui->close_pbtn);
    showColourPicture();
}

void PictureControlWindows::showColourPicture()
{
    GlobalObject::setLabelImage(ui->show_rgb_image_lb, QLatin1String(colourPicture));
}

void PictureControlWindows::initConnections()
{
    for (QObject *group :
         { ui->groupBox, ui->groupBox_2, ui->groupBox_3, ui->groupBox_4, ui->groupBox_5,
           ui->groupBox_6, ui->groupBox_7, ui->groupBox_8, ui->groupBox_9 })
        connectGroupButtons(group);
    // close_pbtn is connected with the chrome.
    connect(ui->close_btn, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->extend_btn, &QPushButton::clicked, this, &PictureControlWindows::pageTurning);
    for (QPushButton *button : { ui->autocolor_btn, ui->autopos_btn, ui->blsub_btn, ui->bladd_btn,
                                 ui->reset_btn, ui->save_btn, ui->rgbadjust_btn })
        connect(button, &QPushButton::clicked, this,
                &PictureControlWindows::sendInstructionOperation);
}

// Every button of a group, whatever layout holds it.
void PictureControlWindows::connectGroupButtons(QObject *parent)
{
    for (QObject *child : parent->children()) {
        if (!child->children().isEmpty()) {
            connectGroupButtons(child);
        } else if (auto *button = qobject_cast<QPushButton *>(child)) {
            connect(button, &QPushButton::clicked, this,
                    &PictureControlWindows::sendInstructionOperation);
        }
    }
}

void PictureControlWindows::initColorGrid()
{
    for (const SwatchRow &row : swatchRows) {
        for (int i = 0; i < swatchesPerRow; ++i) {
            const QString name = QLatin1String(row.prefix) + QString::number(i);
            const QString sheet = QString::fromLatin1(row.sheet).arg(255 - 4 * i);
            swatchIndex.insert(name, row.countsDown ? swatchesPerRow - i : i);
            auto *swatch = ui->color_widget->findChild<QPushButton *>(name);
            if (!swatch)
                continue;
            // "background-color:rgb(" is 21 characters; every value has three
            // digits, so the triple is the next 11.
            swatch->setToolTip(sheet.mid(21, 11));
            swatch->setStyleSheet(sheet);
            connect(swatch, &QPushButton::clicked, this,
                    &PictureControlWindows::colorInstructionOperation);
        }
    }
}

int PictureControlWindows::swatchIndexOf(const QString &name) const
{
    return swatchIndex.value(name, -1);
}

void PictureControlWindows::setAdjustRange(const QString &first, const QString &last)
{
    if (first.size() < 2 || last.size() < 2) {
        ui->showrange_lb->clear();
        return;
    }
    // One pass over the pattern: a '%' in an entry stays text.
    ui->showrange_lb->setText(
        QStringLiteral("%1,%2 ~ %3,%4")
            .arg(first.mid(0, 1), first.mid(1, 1), last.mid(0, 1), last.mid(1, 1)));
}

void PictureControlWindows::setResetEnabled(bool enabled)
{
    ui->reset_btn->setEnabled(enabled);
}

void PictureControlWindows::pageTurning()
{
    const QRect frame = frameGeometry();
    const int height = frame.bottom() - frame.top() + 1;
    if (expanded) {
        expanded = false;
        resize(baseWidth, height);
        ui->extend_btn->setText(QStringLiteral(">>"));
    } else {
        expanded = true;
        // Wide enough for the whole colour grid.
        resize(baseWidth * 1285 / 820, height);
        ui->extend_btn->setText(QStringLiteral("<<"));
    }
}

void PictureControlWindows::sendInstructionOperation()
{
    const QObject *button = sender();
    if (!button)
        return;
    if (button == ui->rgbadjust_btn) {
        sendSpinValues();
        return;
    }
    const SendRow *row = WindowFrame::findRow(button, buttonRows);
    if (!row)
        return;
    // Each frame pauses with events served; the window may go meanwhile.
    const QPointer<PictureControlWindows> alive(this);
    const SendRows::Plan plan = SendRows::plan(*row, {});
    for (const SendRows::Frame &frame : plan.frames) {
        if (!isPermitted())
            return;
        WindowFrame::sendFrame(frame);
        if (!alive)
            return;
    }
}

// Each value is read just before its own frame, so a change made during the
// pause after one frame reaches the next.
void PictureControlWindows::sendSpinValues()
{
    const QPointer<PictureControlWindows> alive(this);
    for (const ValueFrame &frame : valueFrames) {
        if (!isPermitted())
            return;
        const int value = (ui->*frame.box)->value();
        WindowFrame::sendCodes(commandCode(QLatin1String(frame.command)),
                               QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(),
                               WindowFrame::EmptyCode::Skip);
        if (!alive)
            return;
    }
}

void PictureControlWindows::colorInstructionOperation()
{
    const QObject *swatch = sender();
    if (!swatch || !swatchIndex.contains(swatch->objectName()))
        return;
    const QString name = swatch->objectName();
    const QString channels = name.left(3);
    const QString data = QString::number(swatchIndex.value(name) + swatchValueBase, 16).toUpper();
    static const char *const commands[][2] = { { "r", "R" }, { "g", "G" }, { "b", "B" } };
    const QPointer<PictureControlWindows> alive(this);
    for (const auto &channel : commands) {
        if (!channels.contains(QLatin1String(channel[0]), Qt::CaseSensitive))
            continue;
        if (!isPermitted())
            return;
        WindowFrame::sendCodes(commandCode(QLatin1String(channel[1])), data,
                               WindowFrame::EmptyCode::Skip);
        if (!alive)
            return;
    }
}

void PictureControlWindows::retranslate()
{
    // Re-texting empties the range, the picture and the arrow's direction.
    const QString range = ui->showrange_lb->text();
    ui->retranslateUi(this);
    ui->showrange_lb->setText(range);
    ui->extend_btn->setText(expanded ? QStringLiteral("<<") : QStringLiteral(">>"));
    showColourPicture();
}

void PictureControlWindows::loadSettings()
{
    const WindowFrame::StoredGroup stored(groupName);
    if (!stored.exists())
        return;
    // Missing or not a number reads as 0; the spin boxes hold the rest to
    // 0..255.
    for (const ValueFrame &row : valueFrames)
        (ui->*row.box)->setValue(stored.readEntry(QLatin1String(row.storedKey)).toInt());
}

QList<WindowFrame::GroupWrite> PictureControlWindows::settingsGroups() const
{
    WindowFrame::Values values;
    for (const ValueFrame &row : valueFrames)
        values.append({ QLatin1String(row.storedKey), (ui->*row.box)->value() });
    return { { groupName, values, nullptr } };
}
