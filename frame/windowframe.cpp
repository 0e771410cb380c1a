#include "frame/windowframe.h"

#include "frame/globalobject.h"
#include "link/commandtable.h"
#include "link/linkstate.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopWidget>
#include <QLayout>
#include <QListView>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

namespace WindowFrame {

void initWindowStyle(QWidget *window, QPushButton *closeButton)
{
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setProperty("CanMove", true);
    // Windows pass the flag to their constructor: setting flags on a built
    // window re-parents it, which restyles every child under the
    // application's style sheet (about a tenth of the start-up).
    if (!window->windowFlags().testFlag(Qt::FramelessWindowHint))
        window->setWindowFlags(Qt::FramelessWindowHint);
    centre(window);
    if (closeButton) {
        GlobalObject::setTitleButtonIcon(closeButton, QStringLiteral("close"));
        QObject::connect(closeButton, &QPushButton::clicked, window, &QWidget::close);
    }
}

void centre(QWidget *window)
{
    const QRect desktop = QApplication::desktop()->geometry();
    window->move(desktop.width() / 2 - window->width() / 2,
                 desktop.height() / 2 - window->height() / 2);
}

void present(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void closeShown(QWidget *window)
{
    if (window->isVisible())
        window->close();
}

void giveListView(QComboBox *box)
{
    box->setView(new QListView);
}

namespace {

// Restyles the hidden windows of the last font change as they are shown.
class RestyleOnShow : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Show comes before the window is mapped and painted.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            watched->removeEventFilter(this);
            restyleWindow(static_cast<QWidget *>(watched));
        }
        return false;
    }
};

RestyleOnShow *restyler()
{
    static RestyleOnShow *filter = [] {
        auto *made = new RestyleOnShow;
        made->setParent(qApp);
        return made;
    }();
    return filter;
}

const char *const pendingProperty = "_vexilo_restyle_pending";

// Parents before their children: each widget's font is taken from its
// parent's as it is styled. Only widgets styled before, as the style sheet
// itself does; the others get their style when first shown.
void restyleTree(QWidget *widget)
{
    if (widget->testAttribute(Qt::WA_WState_Polished))
        widget->style()->polish(widget);
    for (QObject *child : widget->children()) {
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            restyleTree(static_cast<QWidget *>(child));
    }
}

} // namespace

void restyleWindow(QWidget *window)
{
    if (window->property(pendingProperty).toBool()) {
        window->setProperty(pendingProperty, QVariant());
        window->removeEventFilter(restyler());
    }
    restyleTree(window);
    // Before the first paint: the new fonts' sizes are laid out now.
    if (window->layout())
        window->layout()->activate();
}

bool restylePending(const QWidget *window)
{
    return window->property(pendingProperty).toBool();
}

void restyleForFont()
{
    if (qApp->styleSheet().isEmpty())
        return; // without a sheet the font reaches every widget by itself
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::Desktop)
            continue;
        if (window->isVisible()) {
            restyleWindow(window);
        } else if (!restylePending(window)) {
            window->setProperty(pendingProperty, true);
            window->installEventFilter(restyler());
        }
    }
    // A switch restyles and repaints every window, and under the skin the
    // base style keeps what it draws for a widget (the tab bars' arrows among
    // it) in QPixmapCache under a key that holds the palette it was handed,
    // which the sheet makes afresh: none of it is drawn again, yet each
    // switch would add a set until the cache's 10 MB were full.
    QPixmapCache::clear();
}

int sendCodes(const QString &commandCode, const QString &dataCode, EmptyCode rule, int targetType)
{
    if (rule == EmptyCode::Skip && (commandCode.isEmpty() || dataCode.isEmpty()))
        return 0;
    return mainCom.sendComList(
        mainCom.getSpliceInstruction(commandCode, dataCode, false, targetType), 50, false);
}

int sendNames(const QString &command, const QString &data, EmptyCode rule, int targetType)
{
    return sendCodes(commandCode(command), commandCode(data), rule, targetType);
}

int sendFrame(const SendRows::Frame &frame, int targetType)
{
    return mainCom.sendComList(
        mainCom.getSpliceInstruction(frame.command, frame.data, frame.perScreen,
                                     frame.target ? frame.target : targetType),
        frame.pause, false);
}

// The frames are one command: a close or an open of the link in their
// pauses ends the rest.
int sendPlan(const SendRows::Plan &plan, int targetType)
{
    const BatchStop linkChanged = untilLinkChanges();
    int written = 0;
    for (const SendRows::Frame &frame : plan.frames) {
        if (linkChanged())
            break;
        written += sendFrame(frame, targetType);
    }
    return written;
}

const SendRow *findRow(const QObject *sender, const SendRow *rows, int count)
{
    if (!sender)
        return nullptr;
    return SendRows::find(sender->objectName(), rows, rows + count);
}

const SendRow *findRow(const QObject *sender, std::initializer_list<SendRow> rows)
{
    return findRow(sender, rows.begin(), int(rows.size()));
}

int sendRow(const SendRow &row, EmptyCode rule, int targetType)
{
    SendRows::FormState state;
    state.keepEmpty = rule == EmptyCode::Send;
    return sendPlan(SendRows::plan(row, state), targetType);
}

int sendForSender(const QObject *sender, const SendRow *rows, int count, EmptyCode rule,
                  int targetType)
{
    const SendRow *row = findRow(sender, rows, count);
    if (!row)
        return -1;
    return sendRow(*row, rule, targetType);
}

int sendForSender(const QObject *sender, std::initializer_list<SendRow> rows, EmptyCode rule,
                  int targetType)
{
    return sendForSender(sender, rows.begin(), int(rows.size()), rule, targetType);
}

} // namespace WindowFrame
