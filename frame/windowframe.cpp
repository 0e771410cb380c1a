#include "frame/windowframe.h"

#include "files/programpaths.h"
#include "files/settingsfile.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "frame/messagebox.h"
#include "link/commandtable.h"
#include "link/linkstate.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QWidget>

#include <memory>
#include <utility>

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
}

QString settingsPath()
{
    return configFilePath();
}

namespace {

bool readInto(const QString &group, const QStringList &keys, QVariantList *values,
              GroupArray *array)
{
    values->clear();
    if (array)
        array->elements.clear();
    const auto settings = SettingsFile::read(settingsPath());
    if (!settings || !settings->childGroups().contains(group, Qt::CaseSensitive))
        return false;
    settings->beginGroup(group);
    for (const QString &key : keys)
        values->append(settings->value(key, QVariant()));
    if (array) {
        const int size = qMin(settings->beginReadArray(array->name), array->limit);
        for (int index = 0; index < size; ++index) {
            settings->setArrayIndex(index);
            array->elements.append(settings->value(array->key, QVariant()));
        }
        settings->endArray();
    }
    settings->endGroup();
    return true;
}

void writeInto(QSettings *settings, const QString &group, const Values &values,
               const GroupArray *array)
{
    settings->beginGroup(group);
    for (const auto &entry : values)
        settings->setValue(entry.first, entry.second);
    if (array) {
        settings->remove(array->name);
        settings->beginWriteArray(array->name);
        for (int index = 0; index < array->elements.size(); ++index) {
            settings->setArrayIndex(index);
            settings->setValue(array->key, array->elements.at(index));
        }
        settings->endArray();
    }
    settings->endGroup();
}

} // namespace

bool readGroup(const QString &group, const QStringList &keys, QVariantList *values)
{
    return readInto(group, keys, values, nullptr);
}

bool readGroup(const QString &group, const QStringList &keys, QVariantList *values,
               GroupArray *array)
{
    return readInto(group, keys, values, array);
}

bool writeGroup(const QString &group, const Values &values)
{
    return writeGroups({ { group, values, nullptr } });
}

bool writeGroup(const QString &group, const Values &values, const GroupArray &array)
{
    return writeGroups({ { group, values, std::make_shared<GroupArray>(array) } });
}

int boundedInt(const QVariant &value, int low, int high, int fallback)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < low || number > high)
        return fallback;
    return number;
}

QString boundedText(const QVariant &value, int most)
{
    const QString text = value.type() == QVariant::StringList
        ? value.toStringList().join(QLatin1Char(','))
        : value.toString();
    int length = qMin(text.size(), qMax(0, most));
    // Not half of a surrogate pair.
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

bool writeGroups(const QList<GroupWrite> &groups)
{
    return SettingsFile::write(settingsPath(), [&groups](QSettings &settings) {
        for (const GroupWrite &write : groups)
            writeInto(&settings, write.group, write.values, write.array.get());
    });
}

bool saveGroups(const QList<GroupWrite> &groups)
{
    QStringList names;
    for (const GroupWrite &write : groups)
        names << write.group;
    const bool written = writeGroups(groups);
    noteWrite(names, written);
    return written;
}

bool saveGroup(const QString &group, const Values &values)
{
    return saveGroups({ { group, values, nullptr } });
}

bool saveGroup(const QString &group, const Values &values, const GroupArray &array)
{
    return saveGroups({ { group, values, std::make_shared<GroupArray>(array) } });
}

namespace {

struct Prompt
{
    QString title;
    QString text;
    // The text where other writes of the same close were done: the file is
    // then not as it was.
    QString besideSaved;
};

// What the close of UnsavedOnce tells: the prompt of its first failed
// write, and the groups of every write.
struct Unsaved
{
    bool noted = false; // a failed write
    Prompt first;
    QStringList saved;
    QStringList unsaved;
};
CloseScope::Kept<Unsaved> unsaved;

// The prompt of the write that has just failed.
Prompt unsavedPrompt()
{
    using ThisClose = SettingsFile::ThisClose;
    const QString withheld = SettingsFile::withheld(settingsPath());
    if (!withheld.isEmpty())
        return { QCoreApplication::translate("Vexilo_Windows", "Warning"), withheld,
                 SettingsFile::withheld(settingsPath(), ThisClose::SavedOtherGroups) };
    const QString prompt = QCoreApplication::translate("Vexilo_Windows", "Prompt");
    const QString failure = SettingsFile::failure(settingsPath());
    if (!failure.isEmpty())
        return { prompt, failure,
                 SettingsFile::failure(settingsPath(), ThisClose::SavedOtherGroups) };
    // The main window's texts: one message, one translation.
    const QString text
        = QCoreApplication::translate("Vexilo_Windows", "The settings could not be saved to %1!")
              .arg(QDir::toNativeSeparators(settingsPath()));
    return { prompt, text, text };
}

void tell(const Prompt &prompt)
{
    MessageBox box;
    box.setText(prompt.title, prompt.text);
    box.exec();
}

} // namespace

void promptUnsaved()
{
    noteWrite({}, false);
}

void noteWrite(const QStringList &groups, bool written)
{
    // Where a close is in progress, only its first failed write makes the
    // prompt.
    enum class Note { Alone, Kept, First };
    const Note note = unsaved.with([&](Unsaved &close) {
        if (!CloseScope::inProgress())
            return Note::Alone;
        (written ? close.saved : close.unsaved) << groups;
        if (written || close.noted)
            return Note::Kept;
        close.noted = true;
        return Note::First;
    });
    if (written || note == Note::Kept)
        return;
    // Made outside the close's lock: it asks the guard, which may read the
    // file.
    const Prompt prompt = unsavedPrompt();
    if (note == Note::Alone)
        tell(prompt);
    else
        unsaved.with([&](Unsaved &close) { close.first = prompt; });
}

UnsavedOnce::~UnsavedOnce()
{
    if (!close->last())
        return;
    const Unsaved notes = unsaved.with([](Unsaved &state) { return std::exchange(state, {}); });
    // The prompt's loop serves events, among them another close.
    close.reset();
    Prompt prompt = notes.first;
    // Where some windows' writes were done and others not (a lock that
    // went stale, or came, between them), which were which.
    if (!notes.unsaved.isEmpty() && !notes.saved.isEmpty())
        prompt.text = prompt.besideSaved + QStringLiteral("\n\n")
            + QCoreApplication::translate("Vexilo_Windows", "Not saved: %1.")
                  .arg(notes.unsaved.join(QStringLiteral(", ")))
            + QStringLiteral("\n")
            + QCoreApplication::translate("Vexilo_Windows", "Saved: %1.")
                  .arg(notes.saved.join(QStringLiteral(", ")));
    if (notes.noted)
        tell(prompt);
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

int sendPlan(const SendRows::Plan &plan, int targetType)
{
    int written = 0;
    for (const SendRows::Frame &frame : plan.frames)
        written += sendFrame(frame, targetType);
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
