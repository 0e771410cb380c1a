#include "config/matrixconfigurationwindows.h"

#include "frame/windowframe.h"
#include "link/linkstate.h"
#include "link/signaltypetable.h"
#include "matrix/matrixcommandtable.h"
#include "ui_matrixconfigurationwindows.h"

#include <QCloseEvent>
#include <QCompleter>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegExp>
#include <QRegExpValidator>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <iterator>

namespace {

using Form = Ui_MatrixConfigurationWindows;

// The MatrixConfig group: its keys are read and written by these names and
// by those of the two tables below.
const QLatin1String groupName("MatrixConfig");
namespace Key {
const QLatin1String ResponseTime("ResponseTime"); // in milliseconds
const QLatin1String IntervalTime("IntervalTime"); // in milliseconds
const QLatin1String Priority("priority"); // 0 "Screen preferred", 1 "Matrix preferred"
// The output of each screen, an array in QSettings' form.
const QLatin1String Wiring("MatrixOut");
const QLatin1String Output("out");
} // namespace Key

// The model box of each signal type with a matrix, in the order of the
// signal types, and where its choice is stored. A box offers the models of
// its type's matrix table, in table order.
struct ModelRow
{
    const char *signalType;
    QComboBox *Form::*box;
    const char *indexKey;
};

const ModelRow modelRows[] = {
    { "VIDEO", &Form::video_cb, "VideoIndex" }, { "VGA", &Form::vga_cb, "VgaIndex" },
    { "DVI", &Form::dvi_cb, "DviIndex" },       { "HDMI", &Form::hdmi_cb, "HdmiIndex" },
    { "SDI", &Form::sdi_cb, "SdiIndex" },
};

// The four matrices with an address and an input amount, in the order of
// the address fields of MatrixLinkage and of getMatrixInputSizes.
struct MatrixRow
{
    const char *signalType;
    QLineEdit *Form::*address;
    QLineEdit *Form::*amount;
    const char *addressKey;
    const char *amountKey;
};

const MatrixRow matrixRows[] = {
    { "VIDEO", &Form::video_id, &Form::vinputnum_le, "VideoId", "VideoInputNum" },
    { "DVI", &Form::dvi_id, &Form::dinputnum_le, "DviId", "DviInputNum" },
    { "VGA", &Form::vga_id, &Form::vgainputnum_le, "VgaId", "VgaInputNum" },
    { "HDMI", &Form::hdmi_id, &Form::hinputnum_le, "HdmiId", "HdmiInputNum" },
};

// Up to three decimal digits, as the ASCII and hexadecimal commands write
// an address.
const char *const addressPattern = "^[0-9]{3}$";
// 1 to 255 inputs, written without leading zeros.
const char *const amountPattern = "[1-9][0-9]?|1[0-9][0-9]|2[0-4][0-9]|25[0-5]";

// A wiring cell: an output number of up to three digits (the largest wall
// has 225 screens); an empty cell wires nothing.
const char *const wiringPattern = "[0-9]{0,3}";

const QString defaultAddress = QStringLiteral("01");
constexpr int defaultAmount = 16;

// The "Matrix repair" frames: fixed codes, not from the command table, to
// the fixed target 11..FF.
struct RepairRow
{
    const char *object;
    const char *commandCode;
    const char *dataCode;
};

const RepairRow repairRows[] = {
    { "on_btn", "EB", "46" },
    { "off_btn", "EB", "45" },
};

// The wiring cells take digits only while the operator types, so no typed
// text can stand for output 0 and unwire a screen unseen.
class WiringDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *field = qobject_cast<QLineEdit *>(editor))
            field->setValidator(new QRegExpValidator(QRegExp(QLatin1String(wiringPattern)), field));
        return editor;
    }
};

// A wiring cell as an output; a negative or non-numeric text wires nothing.
int wiredOutput(const QString &text)
{
    bool ok = false;
    const int output = text.toInt(&ok);
    return ok && output >= 0 ? output : 0;
}

// The amount a text stands for, or 0 when it is none the field accepts.
int amountOf(const QString &text)
{
    QRegExp pattern { QString::fromLatin1(amountPattern) };
    return pattern.exactMatch(text) ? text.toInt() : 0;
}

// An address text the operator could have typed; anything else (a hand-edited
// file) would put other bytes into the matrix commands.
QString checkedAddress(const QString &text)
{
    QRegExpValidator validator { QRegExp(QLatin1String(addressPattern)) };
    QString candidate = text;
    int position = 0;
    return validator.validate(candidate, position) == QValidator::Invalid ? defaultAddress : text;
}

} // namespace

MatrixConfigurationWindows::MatrixConfigurationWindows(QWidget *parent)
    : FrameWindow(parent)
    , ui(new Ui::MatrixConfigurationWindows)
{
    amounts.fill(defaultAmount);
    ui->setupUi(this);
    fillModelBoxes();
    initWindowStyle();
    initConnections();
    initValidators();
    loadSettings();
}

MatrixConfigurationWindows::~MatrixConfigurationWindows()
{
    delete ui;
}

QList<QComboBox *> MatrixConfigurationWindows::modelBoxes() const
{
    QList<QComboBox *> boxes;
    for (const ModelRow &row : modelRows)
        boxes.append(ui->*row.box);
    return boxes;
}

void MatrixConfigurationWindows::fillModelBoxes()
{
    for (const ModelRow &row : modelRows) {
        const QString signalType = QLatin1String(row.signalType);
        (ui->*row.box)
            ->addItems(
                MatrixCommandTable::switchModels(SignalTypeTable::matrixIndexOf(signalType)));
    }
}

QList<QLineEdit *> MatrixConfigurationWindows::addressFields() const
{
    QList<QLineEdit *> fields;
    for (const MatrixRow &row : matrixRows)
        fields.append(ui->*row.address);
    return fields;
}

QList<QLineEdit *> MatrixConfigurationWindows::amountFields() const
{
    QList<QLineEdit *> fields;
    for (const MatrixRow &row : matrixRows)
        fields.append(ui->*row.amount);
    return fields;
}

void MatrixConfigurationWindows::initWindowStyle()
{
    for (QComboBox *box : modelBoxes()) {
        auto *completer = new QCompleter(box->model(), this);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        box->setCompleter(completer);
        completers.append(completer);
        WindowFrame::giveListView(box);
    }
    ui->matr_tablewidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->matr_tablewidget->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    fitWiringColumns();
    // Until the operator rewires it, screen p (row by row, from 1) is fed by
    // output p.
    for (int index = 0; index < wiringSize; ++index)
        outputs[index] = index + 1;
    initFrame(ui->close_pbtn);
}

void MatrixConfigurationWindows::initConnections()
{
    connect(ui->matr_tablewidget, &QTableWidget::itemChanged, this,
            &MatrixConfigurationWindows::updateMNum);
    for (QComboBox *box : modelBoxes()) {
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, box](int index) { selectChange(box->itemText(index)); });
    }
    for (QLineEdit *field : amountFields())
        connect(field, &QLineEdit::textChanged, this, &MatrixConfigurationWindows::InputSizeChange);
    connect(ui->one_to_one, &QPushButton::clicked, this, &MatrixConfigurationWindows::setOneToOne);
    connect(ui->on_btn, &QPushButton::clicked, this,
            &MatrixConfigurationWindows::sendInstructionOperation);
    connect(ui->off_btn, &QPushButton::clicked, this,
            &MatrixConfigurationWindows::sendInstructionOperation);
    connect(ui->mat_ok_btn, &QPushButton::clicked, this, &QWidget::close);
}

void MatrixConfigurationWindows::initValidators()
{
    for (QLineEdit *field : addressFields())
        field->setValidator(new QRegExpValidator(QRegExp(QLatin1String(addressPattern)), field));
    for (QLineEdit *field : amountFields())
        field->setValidator(new QRegExpValidator(QRegExp(QLatin1String(amountPattern)), field));
    ui->matr_tablewidget->setItemDelegate(new WiringDelegate(ui->matr_tablewidget));
}

void MatrixConfigurationWindows::loadSettings()
{
    const WindowFrame::StoredGroup stored(groupName);
    if (!stored.exists())
        return;
    // Elements beyond the largest wall wire no screen: they are not read.
    const QVariantList wiring = stored.readArray(Key::Wiring, Key::Output, wiringSize);
    for (int index = 0; index < wiring.size(); ++index) {
        const QVariant &out = wiring.at(index);
        outputs[index] = out.isValid() ? wiredOutput(out.toString()) : 1;
    }
    // The top-left screen is the selection at start.
    matrixOutputs = { outputs[0] };

    for (const MatrixRow &row : matrixRows)
        (ui->*row.address)
            ->setText(checkedAddress(stored.readEntry(QLatin1String(row.addressKey)).toString()));
    // A missing or unreadable time keeps the form's (0 ms would send the
    // matrix and splice commands back to back); the box holds a number to
    // its range.
    const std::pair<QSpinBox *, QLatin1String> times[]
        = { { ui->rtime, Key::ResponseTime }, { ui->itime, Key::IntervalTime } };
    for (const auto &time : times) {
        bool ok = false;
        const int milliseconds = stored.readEntry(time.second).toInt(&ok);
        if (ok)
            time.first->setValue(milliseconds);
    }
    const int priority = stored.readEntry(Key::Priority).toInt();
    if (priority == 0)
        ui->spreferred_rbt->setChecked(true);
    else if (priority == 1)
        ui->mpreferred_rbt->setChecked(true);
    // An amount of 0 or none would leave a matrix without inputs.
    for (const MatrixRow &row : matrixRows) {
        const int amount = amountOf(stored.readEntry(QLatin1String(row.amountKey)).toString());
        (ui->*row.amount)->setText(QString::number(amount > 0 ? amount : defaultAmount));
    }
    // An index off the list would leave the signal type without a model.
    for (const ModelRow &row : modelRows) {
        QComboBox *box = ui->*row.box;
        box->setCurrentIndex(WindowFrame::boundedInt(stored.readEntry(QLatin1String(row.indexKey)),
                                                     0, box->count() - 1, 0));
    }
    fillOutputTable(ui->matr_tablewidget->rowCount(), ui->matr_tablewidget->columnCount());
}

QList<WindowFrame::GroupWrite> MatrixConfigurationWindows::settingsGroups() const
{
    const int count = ui->matr_tablewidget->rowCount() * ui->matr_tablewidget->columnCount();
    WindowFrame::Values values;
    for (const MatrixRow &row : matrixRows)
        values.append({ QLatin1String(row.addressKey), (ui->*row.address)->text() });
    values.append({ Key::ResponseTime, ui->rtime->value() });
    values.append({ Key::IntervalTime, ui->itime->value() });
    values.append({ Key::Priority, ui->spreferred_rbt->isChecked() ? 0 : 1 });
    for (const MatrixRow &row : matrixRows)
        values.append({ QLatin1String(row.amountKey), (ui->*row.amount)->text() });
    for (const ModelRow &row : modelRows)
        values.append({ QLatin1String(row.indexKey), (ui->*row.box)->currentIndex() });
    QVariantList wiring;
    for (int index = 0; index < count && index < wiringSize; ++index)
        wiring.append(outputs[index]);
    return { { groupName, values,
               std::make_shared<WindowFrame::GroupArray>(
                   WindowFrame::GroupArray { Key::Wiring, Key::Output, wiring }) } };
}

void MatrixConfigurationWindows::resizeOutputTable(int rows, int columns)
{
    // One hexadecimal digit per coordinate: no wall is larger than 15 by 15.
    rows = qBound(0, rows, 15);
    columns = qBound(0, columns, 15);
    ui->matr_tablewidget->clear();
    ui->matr_tablewidget->setRowCount(rows);
    ui->matr_tablewidget->setColumnCount(columns);
    fillOutputTable(rows, columns);
}

void MatrixConfigurationWindows::fillOutputTable(int rows, int columns)
{
    if (rows < 1 || columns < 1)
        return;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int index = row * columns + column;
            auto *cell
                = new QTableWidgetItem(QString::number(index < wiringSize ? outputs[index] : 0));
            cell->setTextAlignment(Qt::AlignCenter);
            ui->matr_tablewidget->setItem(row, column, cell);
        }
    }
}

// No column narrower than three digits and the cell's margins: a wide wall
// would otherwise show every output from 100 on cut to "...", and the table
// scrolls instead.
void MatrixConfigurationWindows::fitWiringColumns()
{
    QTableWidget *table = ui->matr_tablewidget;
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.font = table->font();
    option.fontMetrics = QFontMetrics(table->font());
    option.features = QStyleOptionViewItem::HasDisplay;
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (option.fontMetrics.horizontalAdvance(QLatin1Char(digit))
            > option.fontMetrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    }
    option.text = QString(3, widest);
    const QSize needed
        = table->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), table);
    // The grid line is drawn inside the section.
    table->horizontalHeader()->setMinimumSectionSize(needed.width() + (table->showGrid() ? 1 : 0));
}

// An edited cell rewires its screen at once; matrixOutputs follows at the
// next selection change or when the window closes.
void MatrixConfigurationWindows::updateMNum(QTableWidgetItem *item)
{
    const int index = item->row() * ui->matr_tablewidget->columnCount() + item->column();
    if (index >= 0 && index < wiringSize)
        outputs[index] = wiredOutput(item->text());
}

void MatrixConfigurationWindows::setOneToOne()
{
    const int rows = ui->matr_tablewidget->rowCount();
    const int columns = ui->matr_tablewidget->columnCount();
    for (int index = 0; index < wiringSize; ++index)
        outputs[index] = index + 1;
    ui->matr_tablewidget->clearContents();
    fillOutputTable(rows, columns);
}

void MatrixConfigurationWindows::mapSelectedOutputs(const QStringList &screens)
{
    matrixOutputs.clear();
    for (const QString &screen : screens) {
        bool columnOk = false;
        bool rowOk = false;
        const int column = screen.mid(0, 1).toInt(&columnOk, 16) - 1;
        const int row = screen.mid(1, 1).toInt(&rowOk, 16) - 1;
        const QTableWidgetItem *cell
            = columnOk && rowOk ? ui->matr_tablewidget->item(row, column) : nullptr;
        matrixOutputs.append(cell ? wiredOutput(cell->text()) : 0);
    }
}

QString MatrixConfigurationWindows::getMatrixModel(const QString &signalType) const
{
    for (const ModelRow &row : modelRows) {
        if (signalType == QLatin1String(row.signalType))
            return (ui->*row.box)->currentText();
    }
    return QString(); // YUV, VIDEO2: no matrix
}

MatrixLinkage MatrixConfigurationWindows::getMatrixLinkage(const QString &signalType,
                                                           const QString &model, int input) const
{
    MatrixLinkage linkage;
    linkage.signalType = signalType;
    linkage.matrixModel = model;
    linkage.videoId = ui->video_id->text();
    linkage.dviId = ui->dvi_id->text();
    linkage.vgaId = ui->vga_id->text();
    linkage.hdmiId = ui->hdmi_id->text();
    linkage.matrixInput = input;
    linkage.responseTime = ui->rtime->value();
    linkage.intervalTime = ui->itime->value();
    linkage.matrixFirst = ui->mpreferred_rbt->isChecked();
    return linkage;
}

MATRIXBROWSEDATA MatrixConfigurationWindows::getMatrixBrowseData(const QString &signalType,
                                                                 const QString &model) const
{
    MATRIXBROWSEDATA data;
    data.signalType = signalType;
    data.matrixModel = model;
    data.videoId = ui->video_id->text();
    data.dviId = ui->dvi_id->text();
    data.vgaId = ui->vga_id->text();
    data.hdmiId = ui->hdmi_id->text();
    data.intervalTime = ui->itime->value();
    return data;
}

QList<int> MatrixConfigurationWindows::getMatrixInputSizes() const
{
    return { amounts[0], amounts[1], amounts[2], amounts[3] };
}

void MatrixConfigurationWindows::selectChange(const QString &text)
{
    QString signalType = QStringLiteral("SDI");
    for (const ModelRow &row : modelRows) {
        if (sender() == ui->*row.box)
            signalType = QLatin1String(row.signalType);
    }
    emit matrixSelectChange(signalType, text);
}

// Only an amount the field accepts is reported: while the operator retypes
// it (an empty field), the matrix keeps the inputs it had.
void MatrixConfigurationWindows::InputSizeChange(const QString &text)
{
    for (int index = 0; index < int(std::size(matrixRows)); ++index) {
        if (sender() != ui->*matrixRows[index].amount)
            continue;
        const int amount = amountOf(text);
        if (amount > 0) {
            amounts[index] = amount;
            emit matrixInputSizeChange(QLatin1String(matrixRows[index].signalType), amount);
        }
        return;
    }
}

void MatrixConfigurationWindows::sendInstructionOperation()
{
    const QString name = sender() ? sender()->objectName() : QString();
    for (const RepairRow &row : repairRows) {
        if (name == QLatin1String(row.object)) {
            WindowFrame::sendCodes(QLatin1String(row.commandCode), QLatin1String(row.dataCode),
                                   WindowFrame::EmptyCode::Send, 1);
            return;
        }
    }
}

// A field left empty or unfinished shows the amount in use again, so what
// is stored is what the main window has.
void MatrixConfigurationWindows::restoreAmounts()
{
    const QList<QLineEdit *> fields = amountFields();
    for (int index = 0; index < fields.size(); ++index) {
        if (amountOf(fields.at(index)->text()) != amounts[index])
            fields.at(index)->setText(QString::number(amounts[index]));
    }
}

void MatrixConfigurationWindows::closeEvent(QCloseEvent *event)
{
    // Cells edited while the window was open reach the current selection.
    mapSelectedOutputs(selectedScreens);
    restoreAmounts();
    FrameWindow::closeEvent(event);
}

// After a language change the main window hears the final choices only,
// never the defaults that re-texting passes through.
void MatrixConfigurationWindows::reportState()
{
    for (const ModelRow &row : modelRows)
        emit matrixSelectChange(QLatin1String(row.signalType), (ui->*row.box)->currentText());
    for (int index = 0; index < int(std::size(matrixRows)); ++index)
        emit matrixInputSizeChange(QLatin1String(matrixRows[index].signalType), amounts[index]);
}

void MatrixConfigurationWindows::retranslate()
{
    // retranslateUi writes the model names over the items, and with them
    // over a model name typed into a box and not yet taken.
    QList<int> indexes;
    QStringList modelTexts;
    for (QComboBox *box : modelBoxes()) {
        indexes.append(box->currentIndex());
        modelTexts.append(box->currentText());
    }
    QStringList addresses;
    for (QLineEdit *field : addressFields())
        addresses.append(field->text());
    QStringList amountTexts;
    for (QLineEdit *field : amountFields())
        amountTexts.append(field->text());
    ui->retranslateUi(this);
    const QList<QComboBox *> boxes = modelBoxes();
    for (int index = 0; index < boxes.size(); ++index) {
        QComboBox *box = boxes.at(index);
        box->setCurrentIndex(indexes.at(index));
        if (box->isEditable() && box->currentText() != modelTexts.at(index))
            box->setEditText(modelTexts.at(index));
    }
    const QList<QLineEdit *> fields = addressFields();
    for (int index = 0; index < fields.size(); ++index)
        fields.at(index)->setText(addresses.at(index));
    const QList<QLineEdit *> amountEdits = amountFields();
    for (int index = 0; index < amountEdits.size(); ++index)
        amountEdits.at(index)->setText(amountTexts.at(index));
}

void MatrixConfigurationWindows::changeEvent(QEvent *event)
{
    FrameWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        reportState();
    else if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitWiringColumns();
}
