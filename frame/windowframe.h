#ifndef WINDOWFRAME_H
#define WINDOWFRAME_H

#include "files/closescope.h"
#include "files/settingsfile.h"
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
// settings group in config.ini, the language change and the splice send.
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

// --- Settings -----------------------------------------------------------------

using Values = QList<QPair<QString, QVariant>>;

// config.ini of the program (or of the test's directory).
QString settingsPath();

// Reads keys of group in order, only when the file exists and has the group
// at its top level (case matters); a missing key reads as an invalid
// variant, which converts to 0 or the empty text. False when the file or
// the group is not there: the form's defaults stay.
bool readGroup(const QString &group, const QStringList &keys, QVariantList *values);

// Writes the group's keys in order (the file is created if missing). False
// when the file could not be written.
bool writeGroup(const QString &group, const Values &values);

// A settings array inside a group, in QSettings' array form
// (elements numbered from 1, the count under "size").
struct GroupArray
{
    QString name;
    QString key; // the element's key
    QVariantList elements; // in order; an element without the key reads invalid
    int limit = 0; // reading stops after this many elements (a hand-edited size)
};

// readGroup, then the array's elements; the array is empty when it is
// missing or has the size 0.
bool readGroup(const QString &group, const QStringList &keys, QVariantList *values,
               GroupArray *array);

// writeGroup, then the array after the keys; the array's earlier elements
// go first, so a shorter array leaves none of them behind.
bool writeGroup(const QString &group, const Values &values, const GroupArray &array);

// A stored number bounded to [low, high]; anything else (missing, not a
// number) gives fallback.
int boundedInt(const QVariant &value, int low, int high, int fallback);

// What a stored text may hold, in characters; the README lists them.
constexpr int NameLength = 64; // a scene, matrix input or port name, the wall title
constexpr int PathLength = 4096; // the logo's file path
constexpr int CaptionLength = 4096; // the subtitle's text
constexpr int NumberLength = 32; // the text of a number box
constexpr int AddressLength = 15; // "255.255.255.255"
constexpr int PortLength = 5; // "65535"

// A stored text of at most most characters: a longer one (a hand-edited
// file) is cut there, or one short of a surrogate pair it would split. A
// list (an unquoted comma) reads joined again.
QString boundedText(const QVariant &value, int most);

// One group of a window's save: its keys in order, then its array if any.
struct GroupWrite
{
    QString group;
    Values values;
    std::shared_ptr<GroupArray> array; // none: the group has no array
};

// Writes every group in one pass over the file (the file is read and
// rewritten once, whatever the number of groups) through
// SettingsFile::write. False when the file was not written.
bool writeGroups(const QList<GroupWrite> &groups);

// What a window's close goes through: writes the groups once and, when the
// file could not be written, tells the operator with one prompt. Returns
// whether the file was written.
bool saveGroups(const QList<GroupWrite> &groups);
bool saveGroup(const QString &group, const Values &values);
bool saveGroup(const QString &group, const Values &values, const GroupArray &array);

// The prompt of a failed write: "Prompt", "The settings could not be saved
// to <config.ini>!" (a modal box), with the cause where one is known
// (SettingsFile::failure: the disk is full); while the write is withheld
// (SettingsFile::withheld), a warning that says why nothing was written and
// how to mend it.
void promptUnsaved();

// A write of groups done or not: a failed one is told (promptUnsaved), and
// while an UnsavedOnce lives both are noted for its prompt.
void noteWrite(const QStringList &groups, bool written);

// While one lives, a failed write is only noted, and the last one to go
// tells it once: a close of the console writes for every window it closes,
// and the operator hears of it once, with the prompt of the first write
// that failed and, when others were done, which groups were not saved and
// which were, its text then not saying that the file is as it was.
// It is a close (CloseScope): another program's config.ini.lock is waited
// for once, and the disk asked for room once. The close has ended when its
// prompt shows: a close started meanwhile is one of its own.
class UnsavedOnce
{
public:
    UnsavedOnce() = default;
    ~UnsavedOnce();
    UnsavedOnce(const UnsavedOnce &) = delete;
    UnsavedOnce &operator=(const UnsavedOnce &) = delete;

private:
    std::optional<CloseScope> close { std::in_place };
};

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
