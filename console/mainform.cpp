/*
 * Reads and writes the main window's form widgets for the window and the command sender, which
 * pass plain values in and out. The three scene combos hold one name list and are filled, renamed
 * and indexed together. The four range edits share one validator and keep a fixed order that the
 * kept snapshot relies on. Command state is read from the form just before a row is planned. The
 * log grows by one line per command and is trimmed a thousand lines at a time.
 */
#include "console/mainform.h"
#include "ui_vexilo_windows.h"

#include <iterator>

#include <QAbstractTextDocumentLayout>
#include <QCompleter>
#include <QCoreApplication>
#include <QIcon>
#include <QLineEdit>
#include <QListView>
#include <QRegExpValidator>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// An index means the same scene in each of these three combos.
QList<QComboBox *> sceneCombos(Ui::Vexilo_Windows *ui)
{
    return { ui->scene_cb, ui->bscene_cb, ui->sscene_cb };
}

// Order: begin-in, begin-out, end-in, end-out. Kept::ranges stores the texts in this order and
// restore reads them back by index.
QList<QLineEdit *> rangeEdits(Ui::Vexilo_Windows *ui)
{
    return { ui->matrix_bin_le, ui->matrix_bout_le, ui->matrix_ein_le, ui->matrix_eout_le };
}

// The command log keeps at least its newest LogLines lines. It drops the
// oldest LogDrop of them in one edit when it holds LogLines + LogDrop: the
// shown log lays its whole document out again at each drop, so a drop a line
// (a document's maximum block count) cost each line past the bound 25-75
// times what a line before it costs.
const int LogLines = 10000;
const int LogDrop = 1000;

// The completer works on the combo's own model, so items added later are offered too. owner
// deletes it.
void setCompleter(QComboBox *combo, QObject *owner)
{
    auto *completer = new QCompleter(combo->model(), owner);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    combo->setCompleter(completer);
}

} // namespace

void MainForm::setUp(QObject *owner) const
{
    for (QComboBox *combo :
         { ui->signal_type_cb, ui->matrix_type_cb, ui->scene_cb, ui->bscene_cb, ui->sscene_cb })
        combo->setView(new QListView(combo));
    setCompleter(ui->matrix_type_cb, owner);
    // Exactly the 16 scenes: a typed name renames nothing and adds no scene.
    for (QComboBox *combo : sceneCombos(ui)) {
        combo->setInsertPolicy(QComboBox::NoInsert);
        setCompleter(combo, owner);
    }

    // The log keeps its newest lines, as a terminal keeps its scrollback: a
    // week of browsing would otherwise hold hundreds of MB of them, and as
    // much again of undo history.
    ui->com_textedit->document()->setUndoRedoEnabled(false);

    // One validator is shared by the four range edits and owned by owner; a complete value is
    // exactly three digits, as in 007.
    auto *rangeValidator = new QRegExpValidator(QRegExp(QStringLiteral("^[0-9]{3}$")), owner);
    for (QLineEdit *edit : rangeEdits(ui))
        edit->setValidator(rangeValidator);
    // Up to four digits, so 9999 gets through for the number. An address above 255 is reported
    // from the plan instead.
    auto *addressValidator = new QRegExpValidator(QRegExp(QStringLiteral("^[0-9]{0,4}$")), owner);
    for (QLineEdit *edit : { ui->num_le1, ui->x_le1, ui->y_le1 })
        edit->setValidator(addressValidator);

    // Member pointers into the generated form class pair each tool button with the file name of
    // its icon.
    static const struct
    {
        QToolButton *Ui::Vexilo_Windows::*button;
        const char *icon;
    } icons[] = {
        { &Ui::Vexilo_Windows::port_open_btn, "连接串口" },
        { &Ui::Vexilo_Windows::port_close_btn, "断开串口" },
        { &Ui::Vexilo_Windows::port_set_btn, "通讯配置" },
        { &Ui::Vexilo_Windows::spl_set_btn, "拼接配置" },
        { &Ui::Vexilo_Windows::mat_set_btn, "矩阵配置" },
        { &Ui::Vexilo_Windows::admin_btn, "管理员" },
        { &Ui::Vexilo_Windows::language_btn, "语言" },
        { &Ui::Vexilo_Windows::about_btn, "版本信息" },
        { &Ui::Vexilo_Windows::play_set_btn, "播放设置" },
        { &Ui::Vexilo_Windows::addr_set_btn, "地址设置" },
        { &Ui::Vexilo_Windows::skin_btn, "皮肤" },
        { &Ui::Vexilo_Windows::timi_btn, "定时设置" },
        { &Ui::Vexilo_Windows::font_set_btn, "字幕设置" },
        { &Ui::Vexilo_Windows::control_btn, "虚拟遥控" },
    };
    for (const auto &entry : icons) {
        (ui->*entry.button)
            ->setIcon(QIcon(QStringLiteral(":/images/staticfile/images/")
                            + QString::fromUtf8(entry.icon) + QStringLiteral(".png")));
    }
}

// Scene names are appended, so values.scenes should arrive empty. Every other field is
// overwritten.
void MainForm::collect(MainSettings::Values &values) const
{
    values.rows = ui->cent_tablewidget->rowCount();
    values.columns = ui->cent_tablewidget->columnCount();
    values.signalIndex = ui->signal_type_cb->currentIndex();
    values.matrixInputIndex = ui->matrix_type_cb->currentIndex();
    values.sceneIndex = ui->scene_cb->currentIndex();
    values.delayOn = ui->retard_btn->isChecked();
    values.matrixSelect = ui->link_cb->isChecked();
    values.fan1 = ui->fan_sp1->value();
    values.fan2 = ui->fan_sp2->value();
    values.matrixBeginIn = ui->matrix_bin_le->text();
    values.matrixEndIn = ui->matrix_ein_le->text();
    values.matrixBeginOut = ui->matrix_bout_le->text();
    values.matrixEndOut = ui->matrix_eout_le->text();
    values.matrixSec = ui->matrix_sec->value();
    values.sceneBegin = ui->bscene_cb->currentIndex();
    values.sceneEnd = ui->sscene_cb->currentIndex();
    values.sceneSec = ui->scene_sec->value();
    for (int i = 0; i < ui->scene_cb->count(); ++i)
        values.scenes.append(ui->scene_cb->itemText(i));
}

// rangeText is the begin-in edit's validator, which setUp gave to all four range edits.
MainSettings::Limits MainForm::limits() const
{
    auto bound = [](const QSpinBox *box) {
        return MainSettings::Bound { box->minimum(), box->maximum() };
    };
    MainSettings::Limits limits;
    limits.signalTypes = ui->signal_type_cb->count();
    limits.fan1 = bound(ui->fan_sp1);
    limits.fan2 = bound(ui->fan_sp2);
    limits.matrixSec = bound(ui->matrix_sec);
    limits.sceneSec = bound(ui->scene_sec);
    limits.rangeText = ui->matrix_bin_le->validator();
    return limits;
}

void MainForm::apply(const MainSettings::Values &values, const QStringList &inputs) const
{
    ui->fan_sp1->setValue(values.fan1);
    ui->fan_sp2->setValue(values.fan2);
    auto setRange = [](QLineEdit *edit, const QString &text) {
        // An edit that already holds the text is left alone, so its cursor and undo history are
        // kept.
        if (edit->text() != text)
            edit->setText(text);
    };
    setRange(ui->matrix_bin_le, values.matrixBeginIn);
    setRange(ui->matrix_ein_le, values.matrixEndIn);
    setRange(ui->matrix_bout_le, values.matrixBeginOut);
    setRange(ui->matrix_eout_le, values.matrixEndOut);
    ui->matrix_sec->setValue(values.matrixSec);
    // The combos are filled before the scene indexes below, since refilling a combo loses its
    // current index.
    fillSceneCombos(values.scenes);
    ui->scene_cb->setCurrentIndex(values.sceneIndex);
    ui->bscene_cb->setCurrentIndex(values.sceneBegin);
    ui->sscene_cb->setCurrentIndex(values.sceneEnd);
    ui->scene_sec->setValue(values.sceneSec);
    ui->show_username->setText(values.username);
    ui->matrix_type_cb->clear();
    ui->matrix_type_cb->addItems(inputs);
    ui->matrix_type_cb->setCurrentIndex(values.matrixInputIndex);
    ui->retard_btn->setChecked(values.delayOn);
    ui->link_cb->setChecked(values.matrixSelect);
}

MainForm::Kept MainForm::keep() const
{
    // The brace order must match Kept's field order. ranges starts empty and is filled below in
    // rangeEdits order.
    Kept kept { ui->signal_type_cb->currentIndex(),
                ui->matrix_type_cb->currentIndex(),
                ui->scene_cb->currentIndex(),
                ui->bscene_cb->currentIndex(),
                ui->sscene_cb->currentIndex(),
                ui->fan_sp1->value(),
                ui->fan_sp2->value(),
                {} };
    for (const QLineEdit *edit : rangeEdits(ui))
        kept.ranges << edit->text();
    return kept;
}

void MainForm::restore(const Kept &kept) const
{
    ui->signal_type_cb->setCurrentIndex(kept.signalIndex);
    ui->scene_cb->setCurrentIndex(kept.sceneIndex);
    ui->fan_sp1->setValue(kept.fan1);
    ui->fan_sp2->setValue(kept.fan2);
    ui->bscene_cb->setCurrentIndex(kept.beginScene);
    ui->sscene_cb->setCurrentIndex(kept.endScene);
    const QList<QLineEdit *> edits = rangeEdits(ui);
    for (int i = 0; i < edits.size(); ++i)
        edits[i]->setText(kept.ranges.value(i));
    // Restoring the signal type refilled the inputs; the chosen one stays.
    ui->matrix_type_cb->setCurrentIndex(kept.inputIndex);
}

void MainForm::fillCommandState(const QObject *window, const CommandDispatch::Row &row,
                                CommandDispatch::FormState &state) const
{
    // Walks the row's choices up to the array's end or to the first entry without a radio name.
    // The first checked radio found under window sets checkedChoice. For fan_apply with fan_close
    // checked, checkedChoice is 1. If a radio is not found or none is checked, checkedChoice keeps
    // FormState's value.
    for (int i = 0; i < int(std::size(row.choices)) && row.choices[i].radio; ++i) {
        auto *radio = window->findChild<QAbstractButton *>(QLatin1String(row.choices[i].radio));
        if (radio && radio->isChecked()) {
            state.checkedChoice = i;
            break;
        }
    }
    state.signalIndex = ui->signal_type_cb->currentIndex();
    state.fourK = ui->_4k_btn->isChecked();
    state.delayed = ui->retard_btn->isChecked();
    state.delaySeconds = ui->set_sec->value();
    state.fanSpeed1 = ui->fan_sp1->value();
    state.fanSpeed2 = ui->fan_sp2->value();
    // The text fields go in as strings, unchecked. Their ranges are judged in the plan.
    state.number = ui->num_le1->text();
    state.rowAddress = ui->x_le1->text();
    state.columnAddress = ui->y_le1->text();
}

void MainForm::setLinkOpen(bool open) const
{
    ui->port_close_btn->setEnabled(open);
    ui->on_btn->setEnabled(open);
    ui->off_btn->setEnabled(open);
    // A start button is enabled only while the link is open and its stop button is disabled.
    ui->beginmatrix_btn->setEnabled(open && !ui->stopmatrix_btn->isEnabled());
    ui->beginplan_btn->setEnabled(open && !ui->stopplan_btn->isEnabled());
    ui->port_open_btn->setEnabled(!open);
}

void MainForm::setRoleControls(bool admin, bool superAdmin) const
{
    for (QWidget *control :
         { static_cast<QWidget *>(ui->mat_set_btn), static_cast<QWidget *>(ui->play_set_btn),
           static_cast<QWidget *>(ui->control_btn), static_cast<QWidget *>(ui->save_btn) })
        control->setEnabled(admin);
    // A super administrator gets page 1 of the stacked widget; everyone else gets page 0.
    ui->stackedWidget->setCurrentIndex(superAdmin ? 1 : 0);
}

void MainForm::followDelayCheck() const
{
    const bool on = ui->retard_btn->isChecked();
    ui->set_sec->setEnabled(on);
    ui->sec_lb->setEnabled(on);
}

void MainForm::followLinkCheck() const
{
    const bool on = ui->link_cb->isChecked();
    ui->matrix_type_cb->setEnabled(on);
    ui->linktitle_lb->setVisible(on);
    ui->linktitle_lb_2->setVisible(on);
}

void MainForm::followFanChoice() const
{
    const bool manual = ui->fan_manual->isChecked();
    ui->fan_sp1->setEnabled(manual);
    ui->fan_sp2->setEnabled(manual);
}

void MainForm::fillSceneCombos(const QStringList &names) const
{
    for (QComboBox *combo : sceneCombos(ui)) {
        // Clearing drops each combo's current index, so callers set the indexes afterwards.
        combo->clear();
        combo->addItems(names);
    }
}

void MainForm::renameScene(const QString &text) const
{
    const int i = ui->scene_cb->currentIndex();
    // With no current scene nothing is renamed. Otherwise the same index is renamed in all three
    // combos, which match only while they hold the same list.
    if (i < 0)
        return;
    for (QComboBox *combo : sceneCombos(ui))
        combo->setItemText(i, text);
}

void MainForm::appendLog(const QString &command, Communication::Handed handed, bool matrix) const
{
    QString line;
    // Matrix commands are logged as given, followed by a blank. Splice frames are split into
    // two-character pieces after a '>': A5B6C7 becomes >A5,B6,C7, and an odd length leaves a
    // single last character.
    if (matrix) {
        line = command + QLatin1Char(' ');
    } else {
        QStringList pieces;
        for (int i = 0; i < command.size(); i += 2)
            pieces.append(command.mid(i, 2));
        line = QLatin1Char('>') + pieces.join(QLatin1Char(','));
    }
    if (handed == Communication::Handed::Whole)
        line += QLatin1String("(OK)");
    else if (handed == Communication::Handed::Part)
        line += QCoreApplication::translate("Vexilo_Windows", "(partly written, the rest follows)");
    QTextEdit *log = ui->com_textedit;
    log->append(line);
    QTextDocument *document = log->document();
    // Trimming starts at 11000 blocks and leaves 10000.
    if (document->blockCount() < LogLines + LogDrop)
        return;
    // Each line is one block. A view away from the end keeps the lines it
    // shows: it moves up by the height of those dropped.
    QTextCursor oldest(document);
    // Selects from the document start across LogDrop block boundaries, ending at the start of the
    // first line that is kept.
    oldest.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, LogDrop);
    QScrollBar *bar = log->verticalScrollBar();
    const int value = bar->value();
    // A view at the bottom follows the end, so removing the lines needs no scroll correction.
    if (value == bar->maximum()) {
        oldest.removeSelectedText();
        return;
    }
    // The top of the first kept block is the height of the lines about to go. With 1000 lines of
    // 15 px that is 15000, so a view at 40000 moves to 25000 and still shows the same lines.
    const qreal droppedHeight = document->documentLayout()->blockBoundingRect(oldest.block()).top();
    oldest.removeSelectedText();
    bar->setValue(value - qRound(droppedHeight));
}
