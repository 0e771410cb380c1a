#include "frame/messagebox.h"
#include "ui_messagebox.h"

#include "frame/globalobject.h"
#include "frame/windowframe.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QTextBoundaryFinder>

MessageBox::MessageBox(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint) // see WindowFrame::initWindowStyle
    , ui(new Ui::MessageBox)
{
    ui->setupUi(this);
    setProperty("CanMove", true);
    WindowFrame::centre(this);
    GlobalObject::setTitleButtonIcon(ui->close_pbtn, QStringLiteral("close"));
    connect(ui->close_pbtn, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->ok, &QPushButton::clicked, this, &QDialog::close);
}

MessageBox::~MessageBox()
{
    delete ui;
}

void MessageBox::setText(const QString &title, const QString &text)
{
    ui->label_title->setText(title);
    message = text;
    QLabel *label = ui->text_lb;
    if (!textArea.isValid())
        textArea = label->geometry();
    label->setGeometry(textArea);
    ensurePolished(); // the style sheet may give the message its own font
    label->setText(breakable(text, label->fontMetrics(), label->contentsRect().width()));
    balanceLines();
    fitHeight();
}

namespace {

const QChar ZeroWidthSpace(0x200B);

// The runs of text between the places where a line may break, each with
// the blanks that follow it.
QStringList unbreakableRuns(const QString &text)
{
    QStringList runs;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    int start = 0;
    for (int end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        runs << text.mid(start, end - start);
        start = end;
    }
    if (start < text.size())
        runs << text.mid(start);
    return runs;
}

} // namespace

// QLabel breaks lines only where a line may break: a word wider than the
// message area (a long path or key) would run over both sides of the
// centred message and be cut. Such a word gets a zero-width space between
// its characters, where a line may break too.
QString MessageBox::breakable(const QString &text, const QFontMetrics &metrics, int width)
{
    QString shown;
    for (const QString &run : unbreakableRuns(text)) {
        if (metrics.horizontalAdvance(run.trimmed()) <= width) {
            shown += run;
            continue;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, run);
        int start = 0;
        for (int end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
            if (start > 0)
                shown += ZeroWidthSpace;
            shown += run.mid(start, end - start);
            start = end;
        }
    }
    return shown;
}

// A message that wraps is given the narrowest width that keeps its number
// of lines, centred where the form puts it: the lines then come out about
// equally long, where the full width could leave one or two characters
// alone on the last line (Chinese breaks between any two characters).
void MessageBox::balanceLines()
{
    QLabel *label = ui->text_lb;
    const int fullWidth = textArea.width();
    const int height = label->heightForWidth(fullWidth);
    if (height <= 0 || label->heightForWidth(1) <= height)
        return; // empty, or nothing to balance
    if (height <= label->heightForWidth(QWIDGETSIZE_MAX))
        return; // one line
    // Never narrower than the widest run that cannot break: a narrower
    // label keeps the number of lines and cuts that run.
    int widest = 0;
    for (const QString &run : unbreakableRuns(label->text()))
        widest = qMax(widest, label->fontMetrics().horizontalAdvance(run.trimmed()));
    const int margins = label->width() - label->contentsRect().width();
    int narrow = qBound(1, widest + margins - 1, fullWidth); // too narrow: more lines
    int wide = fullWidth; // as many lines as at the full width
    while (wide - narrow > 1) {
        const int middle = (narrow + wide) / 2;
        if (label->heightForWidth(middle) > height)
            narrow = middle;
        else
            wide = middle;
    }
    label->setGeometry(textArea.x() + (fullWidth - wide) / 2, textArea.y(), wide,
                       textArea.height());
}

// The form's message area holds two or three lines; a longer message makes
// the box taller, OK moving down with it, so that no line of it is cut. A
// shorter one gives the box its form's size again. The box grows about its
// middle, so it stays centred where it stood.
void MessageBox::fitHeight()
{
    if (!formSize.isValid()) {
        formSize = size();
        okArea = ui->ok->geometry();
        mainHeight = ui->widget_main->minimumHeight();
    }
    QLabel *label = ui->text_lb;
    const int extra = qMax(0, label->heightForWidth(label->width()) - textArea.height());
    label->resize(label->width(), textArea.height() + extra);
    ui->ok->move(okArea.x(), okArea.y() + extra);
    ui->widget_main->setMinimumHeight(mainHeight + extra);
    layout()->activate(); // the box's own minimum follows before it shrinks
    const int grown = formSize.height() + extra - height();
    if (grown == 0)
        return;
    resize(formSize.width(), formSize.height() + extra);
    move(x(), y() - grown / 2);
}

void MessageBox::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::LanguageChange) {
        QDialog::changeEvent(event);
        return;
    }
    // The form would blank the caller's title and message.
    const QString title = ui->label_title->text();
    const QString text = message;
    ui->retranslateUi(this);
    setText(title, text);
}
