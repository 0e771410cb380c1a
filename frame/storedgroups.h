#ifndef STOREDGROUPS_H
#define STOREDGROUPS_H

#include "files/closescope.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

// The windows' groups of config.ini: read by key, written once a close,
// and a failed write told with one prompt a close.
namespace WindowFrame {

using Values = QList<QPair<QString, QVariant>>;

// config.ini of the program (or of the test's directory).
QString settingsPath();

// A group of config.ini as it was stored when read, read by key with a
// default, as KConfigGroup::readEntry(key, default) does.
class StoredGroup
{
public:
    explicit StoredGroup(const QString &group);

    // Whether the file has the group at its top level (case matters): when
    // not, every key reads its default and the form's values stay.
    bool exists() const { return found; }

    // The stored value of key, or fallback when it is missing.
    QVariant readEntry(const QString &key, const QVariant &fallback = QVariant()) const;

    // The elements of an array in QSettings' form (numbered from 1, the
    // count under "size"), at most limit: a hand-edited size reads no more.
    // An element without the key reads as an invalid variant.
    QVariantList readArray(const QString &array, const QString &key, int limit) const;

private:
    bool found = false;
    QVariantMap entries;
};

// Writes the group's keys in order (the file is created if missing). False
// when the file could not be written.
bool writeGroup(const QString &group, const Values &values);

// An array written inside a group, in QSettings' array form.
struct GroupArray
{
    QString name;
    QString key; // the element's key
    QVariantList elements; // in order
};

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

// Once the console has started: where config.ini stood but could not be
// read (SettingsFile::unread), a warning that the windows hold their
// defaults and that nothing set in this run will be saved. Each close says
// so again (promptUnsaved).
void promptUnreadAtStart();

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

} // namespace WindowFrame

#endif // STOREDGROUPS_H
