/*
 * Reads and writes the windows' groups in config.ini. StoredGroup reads one group into memory
 * once, and every later lookup is served from that copy. writeGroups puts any number of groups
 * into the file in a single SettingsFile::write, so they succeed or fail together. saveGroups also
 * passes the outcome to noteWrite. Outside a close, a failure is prompted at once. Inside a
 * CloseScope, only the first failure's prompt is kept, and UnsavedOnce shows it when the last
 * scope ends, naming saved and unsaved groups if they differ.
 */
#include "frame/storedgroups.h"

#include "files/programpaths.h"
#include "files/settingsfile.h"
#include "frame/messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include <utility>

namespace WindowFrame {

QString settingsPath()
{
    return configFilePath();
}

namespace {

void writeInto(QSettings *settings, const QString &group, const Values &values,
               const GroupArray *array)
{
    settings->beginGroup(group);
    for (const auto &entry : values)
        settings->setValue(entry.first, entry.second);
    if (array) {
        // Removing the array first means a shorter new list leaves no elements of a longer old one
        // in the file.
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

StoredGroup::StoredGroup(const QString &group)
{
    // A missing or unreadable file, or one without this group, leaves found false and entries
    // empty, so every readEntry returns its fallback.
    const auto settings = SettingsFile::read(settingsPath());
    found = settings && settings->childGroups().contains(group, Qt::CaseSensitive);
    if (!found)
        return;
    settings->beginGroup(group);
    // Keys are relative to the group, so array elements sit under name/index/key beside name/size.
    for (const QString &key : settings->allKeys())
        entries.insert(key, settings->value(key));
}

QVariant StoredGroup::readEntry(const QString &key, const QVariant &fallback) const
{
    return entries.value(key, fallback);
}

QVariantList StoredGroup::readArray(const QString &array, const QString &key, int limit) const
{
    QVariantList elements;
    // QSettings numbers array elements from 1. A missing, non-numeric or negative size yields no
    // elements, and limit caps a large one: size 500 with limit 16 reads 16 elements.
    const int size = qMin(readEntry(array + QStringLiteral("/size")).toInt(), limit);
    for (int index = 1; index <= size; ++index)
        elements.append(readEntry(QStringLiteral("%1/%2/%3").arg(array).arg(index).arg(key)));
    return elements;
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
    // Unconvertible or out-of-range values give the fallback: boundedInt("12", 0, 10, 5) returns
    // 5.
    if (!ok || number < low || number > high)
        return fallback;
    return number;
}

QString boundedText(const QVariant &value, int most)
{
    // QSettings reads an unquoted INI value containing commas as a string list; joining it with
    // commas restores the text.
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
    // The group names are collected so noteWrite can file them under saved or unsaved for the
    // close.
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
    // A file withheld since the start gets a warning; otherwise the recorded failure text is used,
    // and failing that a generic message with the path.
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

void promptUnreadAtStart()
{
    const QString text = SettingsFile::unread(settingsPath());
    if (!text.isEmpty())
        tell({ QCoreApplication::translate("Vexilo_Windows", "Warning"), text, text });
}

void promptUnsaved()
{
    // A failure that names no group: prompted at once, or kept as the close's first failure.
    noteWrite({}, false);
}

void noteWrite(const QStringList &groups, bool written)
{
    // Where a close is in progress, only its first failed write makes the
    // prompt.
    enum class Note { Alone, Kept, First };
    // Alone means no close is in progress and the prompt is shown now. Kept covers a success or a
    // repeated failure. First marks the close's first failure, whose prompt is stored for
    // UnsavedOnce.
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
    const Prompt prompt = unsavedPrompt();
    if (note == Note::Alone)
        tell(prompt);
    else
        unsaved.with([&](Unsaved &close) { close.first = prompt; });
}

UnsavedOnce::~UnsavedOnce()
{
    // Only the outermost scope reports; inner ones leave the collected state to it.
    if (!close->last())
        return;
    // Taking and resetting the state in one step lets a close started from the prompt's event loop
    // begin empty.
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
    // No prompt when every write of the close succeeded.
    if (notes.noted)
        tell(prompt);
}

} // namespace WindowFrame
