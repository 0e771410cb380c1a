#include "config/matrixconfigurationwindows.h"

#include "console/windowframe.h"
#include "link/linkstate.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>

namespace {

// The model names the matrix command builders know, per signal type, in the
// order the combo boxes offer them. Names are compared exactly: "BTRAN-888"
// and "btran-888" are different models.
const char *const videoModels[] = {
    "ACV",        "AE",      "ANTAI",    "ANTAI2",    "AV01",   "AV02",     "AV03",
    "AV04",       "AV05",    "AV06",     "AV07",      "AV08",   "AV09",     "BAXALL",
    "BTRAN-888",  "CREATEK", "CZ-AV",    "flowvia",   "GALAXY", "Infinova", "LANMA",
    "ODT",        "pangu",   "PEARMAIN", "PEARMAIN2", "PELCO",  "PG_MUL",   "samplex",
    "shenshiyin", "TIANDY",  "VINET",    "VMW-JCAV",  "XM-AV",
};
const char *const vgaModels[] = {
    "AE-VGA",  "AE-VGA-T", "ANTAI",   "ANTAI2",  "ANTAI3",    "btran-888", "CHUANGGAO", "CK-VGA",
    "CREATEK", "CZ-VGA",   "Flowvia", "LANMA",   "MK",        "ODT",       "PC-VGA",    "PEARMAIN",
    "PG_MUL",  "Samplex",  "SISO",    "SISO-02", "Triolion",  "VGA01",     "VGA02",     "VGA03",
    "VGA04",   "VGA05",    "VGA06",   "VGA07",   "VGA08",     "VGA09",     "VGA10",     "VGA11",
    "VGA12",   "VGA13",    "VGA14",   "VGA3",    "VMW-JCVGA", "WDK-VGA",   "XM-VGA",    "YJ_VGA",
};
const char *const dviModels[] = {
    "ANTAI",  "BTRAN-111", "BTRAN-888", "CREATEK",  "CZ-DVI", "DVI01", "DVI02",
    "DVI03",  "DVI04",     "DVI05",     "DVI06",    "DVI07",  "DVI08", "DVI09",
    "JC-DVI", "LANMA",     "PG_MUL",    "SDVI0808", "SISO",   "YJ",
};
const char *const hdmiModels[] = {
    "AE-T",       "ANTAI",      "ANTAI2", "BAK",      "BTRAN-888", "BY-T",   "CREATEK", "CREATEK01",
    "CZ-DVI",     "HDMI01",     "HDMI02", "HDMI03",   "HDMI04",    "HDMI05", "HDMI06",  "HDMI07",
    "HDMI08",     "HDMI09",     "HDMI10", "HDMI11",   "HDMI12",    "HDMI13", "HDMI14",  "HDMI15",
    "HDMI16",     "HDMI-X",     "HDMI4K", "HDMI4K-T", "IM88",      "JC-DVI", "JVZHEN",  "Brontalo",
    "Brontalo01", "Brontalo02", "LANMA",  "MAITUO",   "MTZN",      "ODT",    "PG_MUL",  "QX",
    "SDVI0808",   "SISO",       "SVS",    "SX",       "TK",
};
const char *const sdiModels[] = { "CZ-VGA", "CZ-DVI" };

struct ModelList
{
    const char *signalType;
    const char *objectName;
    const char *label;
    const char *const *names;
    int count;
};

const ModelList modelLists[] = {
    { "VIDEO", "video_cb", QT_TRANSLATE_NOOP("MatrixConfigurationWindows", "Video matrix"),
      videoModels, int(std::size(videoModels)) },
    { "VGA", "vga_cb", QT_TRANSLATE_NOOP("MatrixConfigurationWindows", "VGA matrix"), vgaModels,
      int(std::size(vgaModels)) },
    { "DVI", "dvi_cb", QT_TRANSLATE_NOOP("MatrixConfigurationWindows", "DVI matrix"), dviModels,
      int(std::size(dviModels)) },
    { "HDMI", "hdmi_cb", QT_TRANSLATE_NOOP("MatrixConfigurationWindows", "HDMI matrix"), hdmiModels,
      int(std::size(hdmiModels)) },
    { "SDI", "sdi_cb", QT_TRANSLATE_NOOP("MatrixConfigurationWindows", "SDI matrix"), sdiModels,
      int(std::size(sdiModels)) },
};

// The four matrices with an address and an input amount, in the order of the
// address fields of MatrixLinkage and of getMatrixInputSizes.
struct MatrixField
{
    const char *signalType;
    const char *addressName;
    const char *amountName;
    const char *label;
};

const MatrixField matrixFields[] = {
    { "VIDEO", "video_id", "vinputnum_le",
      QT_TRANSLATE_NOOP("MatrixConfigurationWindows", "Video matrix") },
    { "DVI", "dvi_id", "dinputnum_le",
      QT_TRANSLATE_NOOP("MatrixConfigurationWindows", "DVI matrix") },
    { "VGA", "vga_id", "vgainputnum_le",
      QT_TRANSLATE_NOOP("MatrixConfigurationWindows", "VGA matrix") },
    { "HDMI", "hdmi_id", "hinputnum_le",
      QT_TRANSLATE_NOOP("MatrixConfigurationWindows", "HDMI matrix") },
};

constexpr int largestWall = 15 * 15;

QSpinBox *millisecondBox(const char *objectName, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setRange(0, 9999);
    box->setValue(100);
    return box;
}

} // namespace

MatrixConfigurationWindows::MatrixConfigurationWindows(QWidget *parent)
    : QWidget(parent)
    , frame(TitleBar::build(this))
    , outputs(largestWall)
{
    setObjectName(QStringLiteral("MatrixConfigurationWindows"));
    resize(823, 569);
    QWidget *body = frame.body;

    // Until the operator rewires it, screen p (row by row, from 1) is fed by
    // output p.
    for (int index = 0; index < outputs.size(); ++index)
        outputs[index] = index + 1;

    auto *tableGroup = new QGroupBox(body);
    groupTitles.append({ tableGroup, QT_TR_NOOP("Matrix output to splice connection diagram") });
    outputTable = new QTableWidget(tableGroup);
    outputTable->setObjectName(QStringLiteral("matr_tablewidget"));
    outputTable->horizontalHeader()->setVisible(false);
    outputTable->verticalHeader()->setVisible(false);
    outputTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    outputTable->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto *tableLayout = new QVBoxLayout(tableGroup);
    tableLayout->addWidget(outputTable);
    connect(outputTable, &QTableWidget::itemChanged, this,
            &MatrixConfigurationWindows::storeOutput);

    auto *selectGroup = new QGroupBox(body);
    groupTitles.append({ selectGroup, QT_TR_NOOP("Matrix Select") });
    buildModelBoxes(selectGroup);

    auto *advancedGroup = new QGroupBox(body);
    groupTitles.append({ advancedGroup, QT_TR_NOOP("Advanced settings") });
    buildAdvancedSettings(advancedGroup);

    okButton = new QPushButton(body);
    okButton->setObjectName(QStringLiteral("mat_ok_btn"));
    connect(okButton, &QPushButton::clicked, this, &QWidget::close);

    auto *bodyLayout = new QGridLayout(body);
    bodyLayout->addWidget(tableGroup, 0, 0);
    bodyLayout->addWidget(selectGroup, 0, 1);
    bodyLayout->addWidget(advancedGroup, 1, 0);
    bodyLayout->addWidget(okButton, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    bodyLayout->setColumnStretch(0, 1);

    retranslate();
    WindowFrame::initWindowStyle(this, frame.closeButton);
}

void MatrixConfigurationWindows::buildModelBoxes(QWidget *parent)
{
    auto *layout = new QFormLayout(parent);
    for (const ModelList &list : modelLists) {
        auto *label = new QLabel(parent);
        labelTexts.append({ label, list.label });
        auto *box = new QComboBox(parent);
        box->setObjectName(QLatin1String(list.objectName));
        for (int index = 0; index < list.count; ++index)
            box->addItem(QLatin1String(list.names[index]));
        const QString signalType = QLatin1String(list.signalType);
        connect(
            box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, box, signalType] { emit matrixSelectChange(signalType, box->currentText()); });
        modelBoxes.append(box);
        layout->addRow(label, box);
    }
}

void MatrixConfigurationWindows::buildAdvancedSettings(QWidget *parent)
{
    auto *addressLayout = new QFormLayout;
    auto *amountLayout = new QFormLayout;
    // Input amounts are 1 to 255, written without leading zeros.
    const QRegularExpression amountPattern(QStringLiteral("25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]\\d?"));
    for (const MatrixField &field : matrixFields) {
        auto *addressLabel = new QLabel(parent);
        labelTexts.append({ addressLabel, field.label });
        auto *address = new QLineEdit(QStringLiteral("01"), parent);
        address->setObjectName(QLatin1String(field.addressName));
        addressFields.append(address);
        addressLayout->addRow(addressLabel, address);

        auto *amountLabel = new QLabel(parent);
        labelTexts.append({ amountLabel, field.label });
        auto *amount = new QLineEdit(QStringLiteral("16"), parent);
        amount->setObjectName(QLatin1String(field.amountName));
        amount->setValidator(new QRegularExpressionValidator(amountPattern, amount));
        const QString signalType = QLatin1String(field.signalType);
        connect(amount, &QLineEdit::textChanged, this, [this, signalType](const QString &text) {
            emit matrixInputSizeChange(signalType, text.toInt());
        });
        amountFields.append(amount);
        amountLayout->addRow(amountLabel, amount);
    }
    auto *addressGroup = new QGroupBox(parent);
    groupTitles.append({ addressGroup, QT_TR_NOOP("ID") });
    addressGroup->setLayout(addressLayout);
    auto *amountGroup = new QGroupBox(parent);
    groupTitles.append({ amountGroup, QT_TR_NOOP(" Matrix input amount ") });
    amountGroup->setLayout(amountLayout);

    responseTimeBox = millisecondBox("rtime", parent);
    intervalTimeBox = millisecondBox("itime", parent);
    auto *timeLayout = new QGridLayout;
    const QPair<QSpinBox *, const char *> times[] = {
        { responseTimeBox, QT_TR_NOOP("Response time") },
        { intervalTimeBox, QT_TR_NOOP("Interval time") },
    };
    for (int row = 0; row < int(std::size(times)); ++row) {
        auto *label = new QLabel(parent);
        labelTexts.append({ label, times[row].second });
        auto *unit = new QLabel(parent);
        labelTexts.append({ unit, QT_TR_NOOP("ms") });
        timeLayout->addWidget(label, row, 0);
        timeLayout->addWidget(times[row].first, row, 1);
        timeLayout->addWidget(unit, row, 2);
    }
    auto *orderGroup = new QGroupBox(parent);
    groupTitles.append({ orderGroup, QT_TR_NOOP("Instruction sending sequence") });
    screenFirstButton = new QRadioButton(orderGroup);
    screenFirstButton->setObjectName(QStringLiteral("spreferred_rbt"));
    matrixFirstButton = new QRadioButton(orderGroup);
    matrixFirstButton->setObjectName(QStringLiteral("mpreferred_rbt"));
    matrixFirstButton->setChecked(true);
    auto *orderLayout = new QHBoxLayout(orderGroup);
    orderLayout->addWidget(screenFirstButton);
    orderLayout->addWidget(matrixFirstButton);

    auto *layout = new QGridLayout(parent);
    layout->addWidget(addressGroup, 0, 0);
    layout->addWidget(amountGroup, 0, 1, 2, 1);
    layout->addLayout(timeLayout, 1, 0);
    layout->addWidget(orderGroup, 2, 0, 1, 2);
}

MatrixLinkage MatrixConfigurationWindows::getMatrixLinkage(const QString &signalType,
                                                           const QString &model, int input) const
{
    MatrixLinkage linkage;
    linkage.signalType = signalType;
    linkage.matrixModel = model;
    linkage.videoId = addressFields.at(0)->text();
    linkage.dviId = addressFields.at(1)->text();
    linkage.vgaId = addressFields.at(2)->text();
    linkage.hdmiId = addressFields.at(3)->text();
    linkage.matrixInput = input;
    linkage.responseTime = responseTimeBox->text().toInt();
    linkage.intervalTime = intervalTimeBox->text().toInt();
    linkage.matrixFirst = matrixFirstButton->isChecked();
    return linkage;
}

MATRIXBROWSEDATA MatrixConfigurationWindows::getMatrixBrowseData(const QString &signalType,
                                                                 const QString &model) const
{
    // The same fields as a switch record, without input and timing of a switch.
    const MatrixLinkage linkage = getMatrixLinkage(signalType, model, 0);
    MATRIXBROWSEDATA data;
    data.signalType = linkage.signalType;
    data.matrixModel = linkage.matrixModel;
    data.videoId = linkage.videoId;
    data.dviId = linkage.dviId;
    data.vgaId = linkage.vgaId;
    data.hdmiId = linkage.hdmiId;
    data.intervalTime = linkage.intervalTime;
    return data;
}

QString MatrixConfigurationWindows::getMatrixModel(const QString &signalType)
{
    currentSignalType = signalType;
    for (int index = 0; index < modelBoxes.size(); ++index) {
        if (signalType == QLatin1String(modelLists[index].signalType))
            return modelBoxes.at(index)->currentText();
    }
    return QString(); // YUV, VIDEO2: no matrix
}

QList<int> MatrixConfigurationWindows::getMatrixInputSizes() const
{
    QList<int> sizes;
    for (const QLineEdit *field : amountFields)
        sizes.append(field->text().toInt());
    return sizes;
}

void MatrixConfigurationWindows::mapSelectedOutputs(const QStringList &screens)
{
    matrixOutputs.clear();
    for (const QString &screen : screens)
        matrixOutputs.append(outputAt(screen));
}

int MatrixConfigurationWindows::outputAt(const QString &screen) const
{
    if (screen.size() < 2)
        return 0;
    bool columnOk = false;
    bool rowOk = false;
    const int column = QString(screen.at(0)).toInt(&columnOk, 16) - 1;
    const int row = QString(screen.at(1)).toInt(&rowOk, 16) - 1;
    if (!columnOk || !rowOk)
        return 0;
    const QTableWidgetItem *cell = outputTable->item(row, column);
    return cell ? cell->text().toInt() : 0;
}

void MatrixConfigurationWindows::resizeOutputTable(int rows, int columns)
{
    outputTable->clear();
    outputTable->setRowCount(rows);
    outputTable->setColumnCount(columns);
    fillOutputTable(rows, columns);
}

void MatrixConfigurationWindows::fillOutputTable(int rows, int columns)
{
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto *cell
                = new QTableWidgetItem(QString::number(outputs.value(row * columns + column)));
            cell->setTextAlignment(Qt::AlignCenter);
            outputTable->setItem(row, column, cell);
        }
    }
}

// An edited cell rewires its screen at once; matrixOutputs follows at the next
// selection change or when the window closes.
void MatrixConfigurationWindows::storeOutput(QTableWidgetItem *item)
{
    const int index = item->row() * outputTable->columnCount() + item->column();
    if (index >= 0 && index < outputs.size())
        outputs[index] = item->text().toInt();
}

void MatrixConfigurationWindows::closeEvent(QCloseEvent *event)
{
    // Cells edited while the window was open reach the current selection.
    mapSelectedOutputs(selectedScreens);
    event->accept();
}

void MatrixConfigurationWindows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void MatrixConfigurationWindows::retranslate()
{
    frame.title->setText(tr("Matrix Setting"));
    for (const auto &entry : qAsConst(labelTexts))
        entry.first->setText(tr(entry.second));
    for (const auto &entry : qAsConst(groupTitles))
        entry.first->setTitle(tr(entry.second));
    screenFirstButton->setText(tr("Screen preferred"));
    matrixFirstButton->setText(tr("Matrix preferred"));
    okButton->setText(tr("OK"));
}
