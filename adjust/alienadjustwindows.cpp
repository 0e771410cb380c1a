#include "adjust/alienadjustwindows.h"

#include "frame/wholecharacters.h"
#include "frame/windowframe.h"
#include "link/commandtable.h"
#include "link/sendrow.h"
#include "ui_alienadjustwindows.h"

#include <QCheckBox>
#include <QDebug>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cmath>

namespace {

using Box = QLineEdit *Ui_AlienAdjustWindows::*;

// An Apply button, the result box it sends (by object name) and the two
// commands that carry the value: the high byte first, then the low byte.
constexpr auto TwoBytes = SendRow::Rule::TwoBytes;

const SendRow applyRows[] = {
    { "hok_btn", "hor_begin_adjust hor_begin_adjust1", "had_le", 0, TwoBytes },
    { "hsizeok_btn", "hor_size_adjust hor_size_adjust1", "hsize_le", 0, TwoBytes },
    { "vok_btn", "ver_begin_adjust ver_begin_adjust1", "vad_le", 0, TwoBytes },
    { "vsizeok_btn", "ver_size_adjust ver_size_adjust1", "vsize_ld", 0, TwoBytes },
};

// The AlienSetting group, whose keys are those of the table below.
const QLatin1String groupName("AlienSetting");

// The twelve boxes as they are stored, results first: loading sets the
// results before the inputs, whose changes then compute the results anew.
struct StoredBox
{
    const char *key;
    Box box;
};

const StoredBox storedBoxes[] = {
    { "HorizontalStart", &Ui_AlienAdjustWindows::had_le },
    { "HorizontalSize", &Ui_AlienAdjustWindows::hsize_le },
    { "VerticalStart", &Ui_AlienAdjustWindows::vad_le },
    { "VerticalSize", &Ui_AlienAdjustWindows::vsize_ld },
    { "WResolution", &Ui_AlienAdjustWindows::RW },
    { "HResolution", &Ui_AlienAdjustWindows::RH },
    { "TotalLenghtL", &Ui_AlienAdjustWindows::PL },
    { "TotalLenghtH", &Ui_AlienAdjustWindows::PH },
    { "SingleLenghtL", &Ui_AlienAdjustWindows::OPL },
    { "SingleLenghtH", &Ui_AlienAdjustWindows::OPH },
    { "IntervalLength", &Ui_AlienAdjustWindows::IL },
    { "IntervalHeight", &Ui_AlienAdjustWindows::IH },
};
constexpr int resultCount = 4;

// What a result's two data bytes carry.
constexpr int widestResult = 0xFFFF;

// A stored result as the window shows and sends it: one that does not read
// as a whole number in ASCII digits as 0, one beyond the frames' two bytes
// clamped to 0..65535. An empty one stays empty, and sends 0 as an emptied
// box does.
QString shownResult(const QString &stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return text;
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(text).hasMatch())
        return QStringLiteral("0");
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok) // more digits than 64 bits hold
        return QString::number(text.startsWith(QLatin1Char('-')) ? 0 : widestResult);
    return QString::number(qBound<qlonglong>(0, value, widestResult));
}

// The inputs: a text that does not read counts as 0. A number too large
// for a double reads as infinite, so that its results are refused like
// those of any other value that does not fit; one too small reads as 0.
float decimalInput(const QLineEdit *edit)
{
    bool ok = false;
    const double value = edit->text().trimmed().toDouble(&ok); // C locale
    if (!ok)
        return std::isinf(value) ? float(value) : 0.0f;
    return float(value);
}

float wholeInput(const QLineEdit *edit)
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? float(value) : 0.0f;
}

} // namespace

AlienAdjustWindows::AlienAdjustWindows(QWidget *parent)
    : FrameWindow(parent)
    , ui(new Ui::AlienAdjustWindows)
{
    ui->setupUi(this);
    initFrame(ui->close_pbtn);
    initConnections();
    initValidators();
    loadSettings();
}

AlienAdjustWindows::~AlienAdjustWindows()
{
    delete ui;
}

void AlienAdjustWindows::initConnections()
{
    connect(ui->startadjust_cb, &QCheckBox::stateChanged, this, &AlienAdjustWindows::changeEnabled);
    for (QPushButton *button : { ui->hok_btn, ui->hsizeok_btn, ui->vok_btn, ui->vsizeok_btn })
        connect(button, &QPushButton::clicked, this, &AlienAdjustWindows::sendInstructionOperation);
    for (QLineEdit *input : { ui->RW, ui->RH, ui->PL, ui->PH, ui->OPL, ui->OPH, ui->IL, ui->IH })
        connect(input, &QLineEdit::textChanged, this, &AlienAdjustWindows::recalculate);
    // What the operator types is his value again, an empty box included.
    for (QLineEdit *result : { ui->had_le, ui->hsize_le, ui->vad_le, ui->vsize_ld })
        connect(result, &QLineEdit::textEdited, this,
                [this, result] { undefinedResults.remove(result); });
}

void AlienAdjustWindows::initValidators()
{
    // ASCII digits only: a full-width digit would read as no number and go
    // out as 0.
    auto *digits
        = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{4}$")), this);
    for (QLineEdit *result : { ui->had_le, ui->hsize_le, ui->vad_le, ui->vsize_ld })
        result->setValidator(digits);
    // Each box is stored at most NumberLength characters long.
    for (const StoredBox &stored : storedBoxes)
        WholeCharacters::bound(ui->*stored.box, WindowFrame::NumberLength);
}

bool AlienAdjustWindows::geometryValue(float part, float total, float resolution, int *value)
{
    if (total == 0.0f)
        return false;
    // Extended precision, rounded after each step, quotient first: 525 / 1000
    // x 1920 comes out just below 1008 and truncates to 1007, as the screens
    // were set up with.
    const long double exact = (static_cast<long double>(part) / static_cast<long double>(total))
        * static_cast<long double>(resolution);
    if (!std::isfinite(exact))
        return false;
    const long double whole = std::trunc(exact);
    if (whole < 0 || whole > widestResult)
        return false;
    *value = static_cast<int>(whole);
    return true;
}

void AlienAdjustWindows::recalculate()
{
    const float rw = decimalInput(ui->RW);
    const float rh = wholeInput(ui->RH);
    const float pl = wholeInput(ui->PL);
    const float ph = wholeInput(ui->PH);
    const float opl = wholeInput(ui->OPL);
    const float oph = wholeInput(ui->OPH);
    const float il = wholeInput(ui->IL);
    const float ih = wholeInput(ui->IH);

    const struct
    {
        QLineEdit *box;
        float part, total, resolution;
    } results[resultCount] = {
        { ui->had_le, il, pl, rw },
        { ui->hsize_le, opl, pl, rw },
        { ui->vad_le, ih, ph, rh },
        { ui->vsize_ld, oph, ph, rh },
    };
    QStringList shown;
    for (const auto &result : results) {
        int value = 0;
        if (geometryValue(result.part, result.total, result.resolution, &value)) {
            undefinedResults.remove(result.box);
            result.box->setText(QString::number(value));
        } else {
            undefinedResults.insert(result.box);
            result.box->clear();
        }
        shown.append(result.box->text());
    }
    qDebug().noquote() << shown.join(QStringLiteral(" , "));
}

void AlienAdjustWindows::sendInstructionOperation()
{
    const SendRow *row = WindowFrame::findRow(sender(), applyRows);
    if (!row)
        return;
    const QLineEdit *result = findChild<QLineEdit *>(QLatin1String(row->data));
    if (!result || undefinedResults.contains(result))
        return;
    SendRows::FormState state;
    bool ok = false;
    state.value = result->text().trimmed().toInt(&ok);
    if (!ok)
        state.value = 0; // an emptied box sends 0
    // Typed, computed and loaded values fit the two bytes; a wider text
    // (set by code) gets an empty plan.
    const SendRows::Plan plan = SendRows::plan(*row, state);
    const QPointer<AlienAdjustWindows> alive(this);
    for (const SendRows::Frame &frame : plan.frames) {
        WindowFrame::sendFrame(frame);
        if (!alive)
            return;
    }
}

void AlienAdjustWindows::changeEnabled(int status)
{
    if (status == Qt::Checked) {
        ui->Alienadjust_gb->setEnabled(true);
        WindowFrame::sendNames(QStringLiteral("Different_adjust"), QStringLiteral("pow_on"),
                               WindowFrame::EmptyCode::Send);
    } else if (status == Qt::Unchecked) {
        ui->Alienadjust_gb->setEnabled(false);
        WindowFrame::sendNames(QStringLiteral("Different_adjust"), QStringLiteral("pow_off"),
                               WindowFrame::EmptyCode::Send);
    }
}

void AlienAdjustWindows::retranslate()
{
    // Re-texting puts "0" back into the inputs; every box shows what it
    // showed before, and nothing is computed meanwhile.
    QStringList texts;
    for (const StoredBox &stored : storedBoxes)
        texts.append((ui->*stored.box)->text());
    ui->retranslateUi(this);
    int index = 0;
    for (const StoredBox &stored : storedBoxes)
        (ui->*stored.box)->setText(texts.at(index++));
}

void AlienAdjustWindows::loadSettings()
{
    const WindowFrame::StoredGroup group(groupName);
    if (!group.exists())
        return;
    int index = 0;
    for (const StoredBox &stored : storedBoxes) {
        const QString text = WindowFrame::boundedText(group.readEntry(QLatin1String(stored.key)),
                                                      WindowFrame::NumberLength);
        (ui->*stored.box)->setText(index < resultCount ? shownResult(text) : text);
        ++index;
    }
}

QList<WindowFrame::GroupWrite> AlienAdjustWindows::settingsGroups() const
{
    WindowFrame::Values values;
    for (const StoredBox &stored : storedBoxes)
        values.append({ QLatin1String(stored.key), (ui->*stored.box)->text() });
    return { { groupName, values, nullptr } };
}
