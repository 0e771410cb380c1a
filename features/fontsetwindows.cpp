#include "features/fontsetwindows.h"
#include "ui_fontsetwindows.h"

#include "features/rollcaptionwindows.h"
#include "frame/windowframe.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListView>
#include <QPixmap>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The FontSetting group: its keys are read and written by these names.
const QLatin1String groupName("FontSetting");
namespace Key {
const QLatin1String Text("Text");
const QLatin1String Interval("TDelay"); // in milliseconds
const QLatin1String Transparent("Transparent");
const QLatin1String Background("BgColorIndex"); // into QColor::colorNames()
} // namespace Key

const QSize swatchSize(70, 20);

// What a key types into a text edit, by the edit's own rule: a line break
// for Enter; the key's text when it is printable, a format character, a
// private-use one, a surrogate pair or a tab; nothing for a move, a
// deletion or a key with Ctrl (or Ctrl and Shift) alone, which is a
// shortcut (Ctrl with Alt is AltGr, which types).
QString typedText(const QKeyEvent *key)
{
    if (key->matches(QKeySequence::InsertParagraphSeparator)
        || key->matches(QKeySequence::InsertLineSeparator))
        return QStringLiteral("\n");
    const QString text = key->text();
    if (text.isEmpty())
        return QString();
    const QChar first = text.at(0);
    if (first.category() == QChar::Other_Format)
        return text;
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return QString();
    const bool typed = first.isPrint() || first.category() == QChar::Other_PrivateUse
        || (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())
        || first == QLatin1Char('\t');
    return typed ? text : QString();
}

// The start of text that fits in room characters, without half a pair.
QString fitting(const QString &text, int room)
{
    QString fits = text.left(qMax(0, room));
    if (!fits.isEmpty() && fits.at(fits.size() - 1).isHighSurrogate())
        fits.chop(1);
    return fits;
}

} // namespace

FontSetWindows::FontSetWindows(QWidget *parent)
    : FrameWindow(parent)
    , ui(new Ui::FontSetWindows)
{
    ui->setupUi(this);
    keepLabelsWhole();
    initWindowStyle();
    initConnections();
    loadSettings();
}

FontSetWindows::~FontSetWindows()
{
    delete ui;
}

// The row labels and the box are at least as wide as the form says; a bold
// English text that needs more keeps it, or the row would clip it to make
// room for its spacer.
void FontSetWindows::keepLabelsWhole()
{
    const struct
    {
        QWidget *widget;
        int minimum;
    } rows[] = { { ui->label_2, 100 }, { ui->label, 100 }, { ui->transparent_cb, 50 } };
    for (const auto &row : rows) {
        row.widget->ensurePolished();
        row.widget->setMinimumWidth(row.minimum);
        row.widget->setMinimumWidth(qMax(row.minimum, row.widget->sizeHint().width()));
    }
}

// The background list: one swatch per named colour, in the toolkit's order;
// an item's index is all that is kept and stored.
void FontSetWindows::initWindowStyle()
{
    for (const QString &name : QColor::colorNames()) {
        QPixmap swatch(swatchSize);
        swatch.fill(QColor(name));
        ui->colorlist_cb->addItem(QIcon(swatch), QString());
    }
    auto *view = new QListView;
    view->setIconSize(swatchSize);
    ui->colorlist_cb->setView(view);
    initFrame(ui->close_pbtn);
}

void FontSetWindows::initConnections()
{
    connect(ui->close_btn, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->setfont_btn, &QPushButton::clicked, this, &FontSetWindows::showFontDialog);
    connect(ui->setcolor_btn, &QPushButton::clicked, this, &FontSetWindows::showColorDialog);
    connect(ui->addfont_btn, &QPushButton::clicked, this, &FontSetWindows::showCaption);
    connect(ui->fonttext_te->document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
                latestEdit = { position, position + added, removed > 0 };
            });
    connect(ui->fonttext_te, &QTextEdit::textChanged, this, &FontSetWindows::boundText);
    ui->fonttext_te->installEventFilter(this);
    boundText();
}

// A key typed, or an input method's text, into the text box without room
// for it is refused before it goes in, and only what fits goes in. Taken
// out after it went in, it would stay in undo: a typed character shares the
// undo step of those typed before it, so it came back with each undo to be
// taken out again, and an input method's text left a step that changes
// nothing.
bool FontSetWindows::eventFilter(QObject *watched, QEvent *event)
{
    const bool typing = event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod;
    if (watched != ui->fonttext_te || !typing || ui->fonttext_te->textCursor().hasSelection())
        return FrameWindow::eventFilter(watched, event);
    const int room
        = WindowFrame::CaptionLength - (ui->fonttext_te->document()->characterCount() - 1);
    if (event->type() == QEvent::KeyPress) {
        const QString typed = typedText(static_cast<QKeyEvent *>(event));
        if (typed.size() <= room)
            return false;
        const QString fits = fitting(typed, room);
        if (!fits.isEmpty())
            ui->fonttext_te->insertPlainText(fits);
        return true;
    }
    if (event->type() == QEvent::InputMethod) {
        auto *input = static_cast<QInputMethodEvent *>(event);
        const QString commit = input->commitString();
        const int replaced = input->replacementLength();
        if (commit.size() > room + replaced)
            input->setCommitString(fitting(commit, room + replaced), input->replacementStart(),
                                   replaced);
        return false;
    }
    return FrameWindow::eventFilter(watched, event);
}

// The text box holds at most CaptionLength characters, however they come
// in: what does not fit is the end of the latest insertion, and it is taken
// out again in the same undo step. An insertion of which nothing fits (a
// paste or a drop, each an undo step of its own) is undone instead, so that
// undo then takes back the last edit the box took. A full box, or one that
// just refused a text, says so.
void FontSetWindows::boundText()
{
    QTextDocument *document = ui->fonttext_te->document();
    const int length = document->characterCount() - 1; // less the closing paragraph
    const int over = length - WindowFrame::CaptionLength;
    if (over > 0) {
        const int end = qBound(over, latestEdit.insertedTo, length);
        int start = end - over;
        // Not half of a surrogate pair.
        if (document->characterAt(start - 1).isHighSurrogate())
            --start;
        if (start <= latestEdit.from && end == latestEdit.insertedTo && !latestEdit.removed) {
            document->undo();
        } else {
            QTextCursor cut(document);
            cut.joinPreviousEditBlock();
            cut.setPosition(start);
            cut.setPosition(end, QTextCursor::KeepAnchor);
            cut.removeSelectedText();
            cut.endEditBlock();
        }
    }
    ui->textfull_lb->setText(
        tr("Full: a caption holds at most %1 characters").arg(WindowFrame::CaptionLength));
    ui->textfull_lb->setVisible(over > 0
                                || document->characterCount() - 1 >= WindowFrame::CaptionLength);
}

void FontSetWindows::loadSettings()
{
    const WindowFrame::StoredGroup stored { groupName };
    if (!stored.exists())
        return;
    ui->fonttext_te->setPlainText(
        WindowFrame::boundedText(stored.readEntry(Key::Text), WindowFrame::CaptionLength));
    ui->msvalue_sp->setValue(stored.readEntry(Key::Interval).toInt());
    // An index outside the list would leave no background to look up.
    ui->colorlist_cb->setCurrentIndex(WindowFrame::boundedInt(stored.readEntry(Key::Background), 0,
                                                              ui->colorlist_cb->count() - 1, 0));
    ui->transparent_cb->setChecked(stored.readEntry(Key::Transparent).toInt() != 0);
}

QList<WindowFrame::GroupWrite> FontSetWindows::settingsGroups() const
{
    return { { groupName,
               {
                   { Key::Text, ui->fonttext_te->toPlainText() },
                   { Key::Interval, ui->msvalue_sp->value() },
                   { Key::Transparent, ui->transparent_cb->isChecked() ? 1 : 0 },
                   { Key::Background, ui->colorlist_cb->currentIndex() },
               },
               nullptr } };
}

// Starts from the application font, not from the last choice.
void FontSetWindows::showFontDialog()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, nullptr);
    if (ok)
        captionFont = font;
}

// A cancel gives an invalid colour, which the caption draws black.
void FontSetWindows::showColorDialog()
{
    captionColor
        = QColorDialog::getColor(Qt::black, nullptr, QString(), QColorDialog::ColorDialogOptions());
}

void FontSetWindows::showCaption()
{
    const QString text = ui->fonttext_te->toPlainText();
    if (text.isEmpty())
        return;
    // Deletes itself when closed.
    auto *caption = new RollCaptionWindows;
    caption->setCaptionFont(captionFont);
    caption->setColor(captionColor);
    caption->setInterval(ui->msvalue_sp->value());
    caption->setText(text);
    if (ui->transparent_cb->isChecked()) {
        caption->setTranslucent();
    } else {
        const QStringList names = QColor::colorNames();
        caption->setBackgroundColor(
            QColor(names.value(ui->colorlist_cb->currentIndex(), names.value(0))));
    }
    WindowFrame::present(caption);
}

void FontSetWindows::retranslate()
{
    // Re-texting empties the text box: keep the characters.
    const QString text = ui->fonttext_te->toPlainText();
    ui->retranslateUi(this);
    ui->fonttext_te->setPlainText(text);
    boundText(); // not run by the text box here: its signals are blocked
    keepLabelsWhole();
}
