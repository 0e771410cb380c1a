#include "files/readback.h"

#include "files/closescope.h"
#include "files/inikeys.h"
#include "files/settingsbytes.h"
#include "files/settingscause.h"

#include <QFile>
#include <QSet>
#include <QSettings>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

// A text as UTF-8 holds it: without the halves of a character beyond
// U+FFFF that stand without their other half.
QString inUtf8(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (int at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
            kept += c;
            kept += text.at(++at);
        } else if (!c.isSurrogate()) {
            kept += c;
        }
    }
    return kept;
}

// Whether a value held and one read back from the file are the same text
// there: read back, a number is text and a list of one is its element.
bool sameStored(const QVariant &held, const QVariant &read)
{
    if (held.type() == QVariant::StringList || held.type() == QVariant::List) {
        const QStringList heldList = held.toStringList();
        const QStringList readList = read.toStringList();
        if (heldList.size() != readList.size())
            return false;
        for (int at = 0; at < heldList.size(); ++at) {
            if (inUtf8(heldList.at(at)) != inUtf8(readList.at(at)))
                return false;
        }
        return true;
    }
    return inUtf8(held.toString()) == inUtf8(read.toString());
}

// A key as QSettings names it to whoever asks for it: without empty
// sections. A header with no name ("[") gives the keys under it a leading
// '/' while QSettings holds them; it writes them under [General], and read
// back they have none.
QString normalizedKey(const QString &key)
{
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// Whether held has two groups "general" that differ in case alone: QSettings
// writes both as [%General], and they read back as one group "General".
bool generalsMerge(const QSettings &held)
{
    int generals = 0;
    for (const QString &group : held.childGroups())
        generals += IniKeys::isGeneral(group);
    return generals > 1;
}

// A key as it reads back: normalised, and in a group "general" of any case
// the one group "General" where the groups merge.
QString readBackKey(const QString &key, bool merged)
{
    const QString name = normalizedKey(key);
    const int slash = name.indexOf(QLatin1Char('/'));
    if (!merged || slash < 0 || !IniKeys::isGeneral(name.left(slash)))
        return name;
    return QStringLiteral("General") + name.mid(slash);
}

QStringList normalizedKeys(const QStringList &keys, bool merged = false)
{
    QStringList asked;
    for (const QString &key : keys)
        asked << readBackKey(key, merged);
    asked.removeDuplicates();
    asked.sort();
    return asked;
}

// Whether the file came out short: its last line has no end (QSettings ends
// every line it writes), or it holds fewer of held's keys, with their
// values, and nothing else.
bool cutShort(const QByteArray &bytes, const QSettings &held, const QSettings &read)
{
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        return true;
    const QStringList heldNames = normalizedKeys(held.allKeys());
    const QSet<QString> heldKeys(heldNames.cbegin(), heldNames.cend());
    const QStringList readKeys = read.allKeys();
    if (normalizedKeys(readKeys).size() >= heldKeys.size())
        return false;
    for (const QString &key : readKeys) {
        const QString name = normalizedKey(key);
        if (!heldKeys.contains(name)
            || (name == key && !sameStored(held.value(key), read.value(key))))
            return false;
    }
    return true;
}

// What the disk says when asked for more room at the end of the file.
int shortfallCause(const QString &name)
{
    const int fd
        = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const QByteArray zeros(int(SettingsBytes::BlockBytes), '\0');
    int cause = SettingsCause::NotWhole;
    for (int block = 0; block < 16 && cause == SettingsCause::NotWhole; ++block) {
        int error = 0;
        if (!SettingsBytes::writeAll(fd, zeros, &error))
            cause = error;
    }
    if (cause == SettingsCause::NotWhole && ::fdatasync(fd) != 0)
        cause = errno;
    ::close(fd);
    return cause;
}

// The disk's answer in the close in progress, once it was asked.
CloseScope::Kept<std::optional<int>> probed;

} // namespace

bool ReadBack::sameKeys(const QSettings &held, const QSettings &read)
{
    const QStringList keys = held.allKeys();
    const bool merged = generalsMerge(held);
    if (normalizedKeys(read.allKeys(), merged) != normalizedKeys(keys, merged))
        return false;
    // Keys held under one name as well as another ("x", and "/x" from under
    // a header with no name): QSettings answers the value of one and writes
    // that of the other.
    QSet<QString> seen;
    QSet<QString> shared;
    for (const QString &key : keys) {
        const QString name = readBackKey(key, merged);
        if (seen.contains(name))
            shared.insert(name);
        seen.insert(name);
    }
    for (const QString &key : keys) {
        const QString name = readBackKey(key, merged);
        // QSettings answers no value for a key it holds under another name
        // than it is asked by: such a key is only found in the file.
        if (normalizedKey(key) != key || shared.contains(name))
            continue;
        if (name != key && !read.contains(key)) {
            // A key of a merged group "general" reads back under "General".
            if (!sameStored(held.value(key), read.value(name)))
                return false;
            continue;
        }
        if (!sameStored(held.value(key), read.value(key)))
            return false;
    }
    return true;
}

int ReadBack::mismatch(const QString &name, const QByteArray &bytes, const QSettings &held,
                       const QSettings &read)
{
    // QSettings' sync writes nothing when its lock (<file>.lock) or its save
    // file could not be written, and does not tell why: a full disk may be.
    const bool unsaved = held.status() == QSettings::AccessError;
    if (!unsaved && !cutShort(bytes, held, read))
        return SettingsCause::NotWhole;
    const std::optional<int> answer = probed.with([](std::optional<int> &kept) { return kept; });
    if (answer)
        return *answer;
    const int cause = shortfallCause(name);
    probed.with([cause](std::optional<int> &kept) { kept = cause; });
    return cause;
}
