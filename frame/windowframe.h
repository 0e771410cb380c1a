#ifndef WINDOWFRAME_H
#define WINDOWFRAME_H

#include "frame/storedgroups.h"
#include "link/sendrow.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QComboBox;
class QEvent;
class QSettings;
class QObject;
class QPushButton;
class QWidget;

// What every frameless console window shares, written once: the chrome, the
// language change and the splice send; its groups of config.ini are in
// frame/storedgroups.h.
// The window base FrameWindow (frame/framewindow.h) calls the chrome, the
// language change and the settings write; windows call the rest from their
// loadSettings, settingsGroups and sendInstructionOperation slots.
namespace WindowFrame {

// --- Chrome -----------------------------------------------------------------

// Closing never ends the program, "CanMove" for the drag filter, frameless
// (and nothing else: a dialog loses its dialog type too), centred; the close
// button, when given, gets the style's close icon and closes the window.
void initWindowStyle(QWidget *window, QPushButton *closeButton = nullptr);

// x = desktop width / 2 - window width / 2 (and y likewise), each operand
// halved on its own; the desktop is the whole virtual desktop, its origin is
// not added.
void centre(QWidget *window);

// Opens a window: shown first, then raised and activated. A hidden window
// raised before it is shown can be taken in by the window manager while its
// frame still sits at the screen's corner, and Qt then keeps that corner as
// the window's place: its lists and menus would open there.
void present(QWidget *window);

// Closes a window that is shown. A hidden one is left as it is: close()
// would run its close handler again, which writes its settings groups.
void closeShown(QWidget *window);

// A plain list view as the combo box's popup, so the skins can style it.
void giveListView(QComboBox *box);

// --- Language change ----------------------------------------------------------

// For changeEvent: on a language change runs retranslate (the form's
// retranslateUi plus whatever the window keeps around it) with the signals
// of the window and of every widget in it blocked, so re-texting and
// restoring report nothing half-done, and returns true; the caller then
// returns without the base handler. Any other event returns false.
template<typename Retranslate>
bool onLanguageChange(QWidget *window, QEvent *event, Retranslate &&retranslate);

// --- Interface font -----------------------------------------------------------

// After a change of the application font under a style sheet. The sheet's
// styling keeps a change of the application font from reaching the widgets
// inside each window, so they are styled again, each once and from the
// window down: those of the windows on screen now, those of a hidden window
// just before it is next shown. (Re-applying the application's sheet would
// do it too, but styles every widget of every window several times over.)
void restyleForFont();

// Styles window and the widgets in it again now (windows inside it, such as
// menus, have their own turn).
void restyleWindow(QWidget *window);

// Whether window waits to be styled again when it is next shown.
bool restylePending(const QWidget *window);

// --- Sending ----------------------------------------------------------------------

// Whether a command or data code that is empty stops the send.
enum class EmptyCode { Skip, Send };

// One control of a window and what it sends (link/sendrow.h): every
// window's table is made of these rows, and the planner there turns a row
// into frames.
using SendRow = ::SendRow;

// One batch of a plan on mainCom: its frames over the selection (or the
// frame's own target), with the frame's pause after each. A frame with
// target 0 goes to targetType. Returns the number of frames written.
int sendFrame(const SendRows::Frame &frame, int targetType = 0);

// A plan's batches in order. Returns the number of frames written.
int sendPlan(const SendRows::Plan &plan, int targetType = 0);

// The frames of command and data codes for the selection (target type 0:
// one frame over the first to the last selected screen), sent on mainCom
// with a 50 ms pause after each. Returns the number of frames written.
int sendCodes(const QString &commandCode, const QString &dataCode, EmptyCode rule,
              int targetType = 0);

// The same with names looked up in the command table.
int sendNames(const QString &command, const QString &data, EmptyCode rule, int targetType = 0);

// The row of rows whose object name is sender's, sent by its names; a
// sender in no row sends nothing (its codes stay empty). Returns the number
// of frames written; -1 when no row matched.
int sendForSender(const QObject *sender, std::initializer_list<SendRow> rows, EmptyCode rule,
                  int targetType = 0);
const SendRow *findRow(const QObject *sender, std::initializer_list<SendRow> rows);

// The same over a window's constant table.
int sendForSender(const QObject *sender, const SendRow *rows, int count, EmptyCode rule,
                  int targetType = 0);
const SendRow *findRow(const QObject *sender, const SendRow *rows, int count);
template<int N>
int sendForSender(const QObject *sender, const SendRow (&rows)[N], EmptyCode rule,
                  int targetType = 0)
{
    return sendForSender(sender, rows, N, rule, targetType);
}
template<int N>
const SendRow *findRow(const QObject *sender, const SendRow (&rows)[N])
{
    return findRow(sender, rows, N);
}

// One row's frames as the planner gives them for a form with nothing
// checked (EmptyCode::Send keeps frames with an empty code), its own target
// where it has one.
int sendRow(const SendRow &row, EmptyCode rule, int targetType = 0);

} // namespace WindowFrame

// --- template body ------------------------------------------------------------

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <vector>

template<typename Retranslate>
bool WindowFrame::onLanguageChange(QWidget *window, QEvent *event, Retranslate &&retranslate)
{
    if (event->type() != QEvent::LanguageChange)
        return false;
    // Re-texting may delete some of them (a text edit rebuilds its document's
    // frames), so each is unblocked only while it still exists.
    struct Blocked
    {
        QPointer<QObject> object;
        bool wasBlocked;
    };
    std::vector<Blocked> blocked;
    const QList<QObject *> children = window->findChildren<QObject *>();
    blocked.reserve(children.size() + 1);
    blocked.push_back({ window, window->blockSignals(true) });
    for (QObject *child : children)
        blocked.push_back({ child, child->blockSignals(true) });
    retranslate();
    for (auto it = blocked.rbegin(); it != blocked.rend(); ++it) {
        if (it->object)
            it->object->blockSignals(it->wasBlocked);
    }
    return true;
}

#endif // WINDOWFRAME_H
