#include "files/settingsfile.h"

#include "files/judgedfile.h"
#include "files/ownerfile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// --- Reading the file that was judged -------------------------------------------

// QSettings keeps each file it has read by its name, and reads that name
// again only when the file's size or modification time has changed; under
// /proc/self/fd one name stands for another file at each read. A number is
// used again only for a file QSettings cannot take for the last one read
// under it: the very same file unchanged (its status change time too, which
// nobody can set back), or one of another size or modification time (to
// the second, coarser than QSettings looks).
struct LastRead
{
    dev_t device;
    ino_t inode;
    struct timespec changed;
    off_t size;
    time_t seconds;
};
QMutex lastReadLock;
QHash<int, LastRead> lastRead;

bool mistakable(const LastRead &last, const struct stat &info)
{
    const bool sameFile = last.device == info.st_dev && last.inode == info.st_ino
        && last.changed.tv_sec == info.st_ctim.tv_sec
        && last.changed.tv_nsec == info.st_ctim.tv_nsec;
    return !sameFile && last.size == info.st_size && last.seconds == info.st_mtime;
}

// The number under which QSettings reads fd: fd itself, or a duplicate of
// it in extra (closed by the caller) when fd's number could be mistaken.
// -1 when no duplicate could be had.
int readingNumber(int fd, const struct stat &info, int *extra)
{
    QMutexLocker locker(&lastReadLock);
    *extra = -1;
    int number = fd;
    for (;;) {
        const auto last = lastRead.constFind(number);
        if (last == lastRead.cend() || !mistakable(*last, info))
            break;
        const int next = ::fcntl(fd, F_DUPFD_CLOEXEC, number + 1);
        if (*extra >= 0)
            ::close(*extra);
        *extra = next;
        if (next < 0)
            return -1;
        number = next;
    }
    lastRead.insert(number,
                    { info.st_dev, info.st_ino, info.st_ctim, info.st_size, info.st_mtime });
    return number;
}

// What the plain file opened holds, as QSettings reads it: through
// /proc/self/fd, which opens the very file that was judged, whatever its
// name holds by now, and needs neither a temporary folder nor room on any
// disk. Null when it could not be read.
std::unique_ptr<QSettings> settingsOf(const JudgedFile &file)
{
    int extra = -1;
    const int number = readingNumber(file.descriptor(), file.status(), &extra);
    if (number < 0)
        return nullptr;
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(number);
    std::unique_ptr<QSettings> settings;
    // Without /proc there, QSettings would read nothing and take that for
    // an empty file.
    struct stat named;
    if (::stat(QFile::encodeName(name).constData(), &named) == 0
        && named.st_dev == file.status().st_dev && named.st_ino == file.status().st_ino) {
        settings = SettingsFile::open(name);
        // Read whole now, while the name is the file's: QSettings keeps
        // what it read until another object reads the same name.
        settings->childGroups();
        settings->allKeys();
        if (settings->status() == QSettings::AccessError)
            settings.reset();
    }
    if (extra >= 0)
        ::close(extra);
    return settings;
}

// The files this run found there and could not read: their windows hold
// their defaults, which must not be written over what the operator wrote.
QMutex unreadLock;
QSet<QString> unread;

void noteUnread(const QString &path)
{
    QMutexLocker locker(&unreadLock);
    unread.insert(path);
}

bool wasUnread(const QString &path)
{
    QMutexLocker locker(&unreadLock);
    return unread.contains(path);
}

SettingsFile::Guard guard;

// What a reader or a writer of config.ini makes of what stands at its name.
enum class Stance {
    Nothing, // nothing of the operator's to keep: written anew
    Plain, // a plain file, read and written
    Refused, // neither read nor written
    Unread, // there, but it could not be read: noted, never written over
};

Stance stanceOf(JudgedFile::Kind kind)
{
    switch (kind) {
    case JudgedFile::Kind::Missing:
    case JudgedFile::Kind::Dangling: // its target is created
        return Stance::Nothing;
    case JudgedFile::Kind::Plain:
        return Stance::Plain;
    case JudgedFile::Kind::Link:
    case JudgedFile::Kind::Other: // a pipe or a device would hold the console for good
        return Stance::Refused;
    case JudgedFile::Kind::Unreadable:
        break;
    }
    return Stance::Unread;
}

// --- The check after a write ------------------------------------------------------

// Whether a value held and one read back from the file are the same text
// there: read back, a number is text and a list of one is its element.
bool sameStored(const QVariant &held, const QVariant &read)
{
    if (held.type() == QVariant::StringList || held.type() == QVariant::List)
        return held.toStringList() == read.toStringList();
    return held.toString() == read.toString();
}

// A key as QSettings names it to whoever asks for it: without empty
// sections. A header with no name ("[") gives the keys under it a leading
// '/' while QSettings holds them; it writes them under [General], and read
// back they have none.
QString askedKey(const QString &key)
{
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

QStringList askedKeys(const QStringList &keys)
{
    QStringList asked;
    for (const QString &key : keys)
        asked << askedKey(key);
    asked.removeDuplicates();
    asked.sort();
    return asked;
}

// Whether the file reads without fault and holds exactly the keys and values
// of settings. Read afresh: QSettings answers a path it knows from its own
// copy of the file, even after a write that failed.
bool fileHolds(const QSettings &settings)
{
    const auto read = SettingsFile::read(settings.fileName());
    if (!read)
        return false;
    const QStringList readKeys = askedKeys(read->allKeys());
    const QStringList held = settings.allKeys();
    if (read->status() != QSettings::NoError)
        return false; // still the file before the write, with its bad line
    if (readKeys != askedKeys(held))
        return false;
    for (const QString &key : held) {
        // QSettings answers no value for a key it holds under another name
        // than it is asked by: such a key is only found in the file.
        if (askedKey(key) != key)
            continue;
        if (!sameStored(settings.value(key), read->value(key)))
            return false;
    }
    return true;
}

// QSettings waits for its lock file, config.ini.lock, with no limit, and
// reads whatever stands there as one: a pipe would hold the close for good,
// and a directory or a lock it cannot remove is waited on for ever. Only a
// plain file is taken for a lock, and it is taken here first, within
// LockWait (QLockFile's own rules telling a stale one, which it removes),
// and dropped again for QSettings. Whether it could be taken.
bool takeAndDropLock(const QString &path)
{
    const QString lock = path + QStringLiteral(".lock");
    struct stat info;
    if (::lstat(QFile::encodeName(lock).constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return false;
    QLockFile file(lock);
    if (!file.tryLock(SettingsFile::LockWait))
        return false;
    file.unlock();
    return true;
}

// --- The search for a group -------------------------------------------------------

// Blanks before a line's first character: QSettings skips spaces and tabs;
// form feeds and vertical tabs are taken as well, so that nothing is missed.
bool leadingBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

// The most of a header's name or a key that is kept, after the blanks that
// open it: a group name of 8 characters takes 48 bytes written in %U-escapes
// alone, and a line of megabytes is never held whole.
const int KeptNameBytes = 256;

const qint64 BlockBytes = 64 * 1024;

// A group name or key as QSettings decodes one: "%XX" and "%UXXXX" are the
// character of that hexadecimal code (read as QByteArray::toInt reads it; an
// escape it cannot read stays as written), and '\' is '/', which parts a
// group from its subgroup or key.
QString decodedName(const QByteArray &name)
{
    QString decoded;
    int at = 0;
    while (at < name.size()) {
        const char c = name.at(at);
        if (c == '\\') {
            decoded += QLatin1Char('/');
            ++at;
            continue;
        }
        if (c != '%' || at == name.size() - 1) {
            decoded += QLatin1Char(c);
            ++at;
            continue;
        }
        const bool wide = name.at(at + 1) == 'U';
        const int digits = wide ? 4 : 2;
        const int first = at + (wide ? 2 : 1);
        bool ok = false;
        const int code = first + digits <= name.size() ? name.mid(first, digits).toInt(&ok, 16) : 0;
        if (!ok) {
            decoded += QLatin1Char('%');
            ++at;
            continue;
        }
        decoded += QChar(code);
        at = first + digits;
    }
    return decoded;
}

// Whether the first of name's sections is group, in any case, when name has
// at least sections of them.
bool startsWithGroup(const QByteArray &name, const QString &group, int sections)
{
    const QStringList parts
        = decodedName(name.trimmed()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.size() >= sections
        && parts.first().trimmed().compare(group, Qt::CaseInsensitive) == 0;
}

// Whether the text of a header, from after its '[', names group or a
// subgroup of it: also "[ FirstRun ]", "[FirstRun] ; note", a header without
// its ']', "[FirstRun;x]", which QSettings reads as FirstRun, "[First%52un]"
// and "[FirstRun\Old]".
bool namesGroup(QByteArray name, const QString &group)
{
    for (const char end : { ']', ';' }) {
        const int at = name.indexOf(end);
        if (at >= 0)
            name.truncate(at);
    }
    return startsWithGroup(name, group, 1);
}

// The scan over the file itself, in blocks, whatever QSettings makes of its
// lines: they end at LF or CR, as QSettings ends them; a header is a line
// whose first character after any number of blanks is '[', a key is what
// stands before the '=' of any other line. False when the file could not be
// read.
bool scanLines(JudgedFile &file, const QString &group, bool *found)
{
    *found = false;
    enum class At { LineStart, NameStart, Name, Key, Rest };
    At at = At::LineStart;
    QByteArray name;
    QByteArray block;
    bool first = true;
    const auto lineNames
        = [&]() { return (at == At::NameStart || at == At::Name) && namesGroup(name, group); };
    // A run of separators is one to QSettings ("FirstRun///A" is
    // "FirstRun/A"), so it is kept as one: no run of them pushes a name's
    // sections out of what is kept.
    const auto separator = [](char c) { return c == '/' || c == '\\'; };
    const auto keep = [&](char c) {
        if (name.size() >= KeptNameBytes
            || (separator(c) && !name.isEmpty() && separator(name.back())))
            return;
        name.append(c);
    };
    while (!*found) {
        const qint64 got = file.read(&block, BlockBytes);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        // A byte-order mark counts only at the start of the file.
        if (first && block.startsWith("\xef\xbb\xbf"))
            block.remove(0, 3);
        first = false;
        for (const char c : qAsConst(block)) {
            if (c == '\n' || c == '\r') {
                if (lineNames()) {
                    *found = true;
                    break;
                }
                at = At::LineStart; // a line without '=' is no key
                continue;
            }
            switch (at) {
            case At::LineStart:
                if (leadingBlank(c))
                    break;
                name.clear();
                at = c == '[' ? At::NameStart : At::Key;
                if (at == At::Key)
                    name.append(c);
                break;
            case At::NameStart:
                // The blanks inside the brackets are trimmed as well.
                if (leadingBlank(c))
                    break;
                at = At::Name;
                Q_FALLTHROUGH();
            case At::Name:
                keep(c);
                break;
            case At::Key:
                if (c == '=') {
                    // "FirstRun/Mode0Password=" under any header, or none.
                    if (startsWithGroup(name, group, 2)) {
                        *found = true;
                        break;
                    }
                    at = At::Rest;
                } else {
                    keep(c);
                }
                break;
            case At::Rest:
                break;
            }
            if (*found)
                break;
        }
    }
    if (!*found)
        *found = lineNames();
    return true;
}

// Whether QSettings reads a key with group among its groups: "FirstRun/A"
// under [General], or "Paths/FirstRun/A" from a "FirstRun/A" under [Paths].
bool keysInGroup(const QSettings &settings, const QString &group)
{
    for (const QString &key : settings.allKeys()) {
        const QStringList sections = key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (int at = 0; at + 1 < sections.size(); ++at) {
            if (sections.at(at).compare(group, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<QSettings> SettingsFile::open(const QString &path)
{
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    settings->setIniCodec("UTF-8");
    return settings;
}

std::unique_ptr<QSettings> SettingsFile::read(const QString &path)
{
    const JudgedFile file(path, JudgedFile::Links::Follow);
    switch (stanceOf(file.kind())) {
    case Stance::Nothing:
        return nullptr;
    case Stance::Plain:
        break;
    case Stance::Refused:
    case Stance::Unread:
        // The windows hold their defaults.
        noteUnread(path);
        return nullptr;
    }
    auto settings = settingsOf(file);
    if (!settings)
        noteUnread(path);
    return settings;
}

bool SettingsFile::sync(QSettings &settings)
{
    settings.sync();
    if (settings.status() == QSettings::FormatError)
        return fileHolds(settings);
    return settings.status() == QSettings::NoError;
}

bool SettingsFile::write(const QString &path, const std::function<void(QSettings &)> &fill)
{
    // Checked before QSettings holds a change: it writes whatever it holds
    // when it goes, synced or not.
    if (!withheld(path).isEmpty())
        return false;
    {
        const JudgedFile file(path, JudgedFile::Links::Follow);
        switch (stanceOf(file.kind())) {
        case Stance::Nothing:
        case Stance::Plain:
            break;
        case Stance::Unread:
            // QSettings could not read it either, and would write what it
            // holds over it.
            noteUnread(path);
            return false;
        case Stance::Refused:
            return false;
        }
    }
    if (!takeAndDropLock(path))
        return false;
    createOwnerOnlyFile(path);
    const auto settings = open(path);
    fill(*settings);
    return sync(*settings);
}

QString SettingsFile::withheld(const QString &path)
{
    if (guard) {
        const QString why = guard(path);
        if (!why.isEmpty())
            return why;
    }
    if (wasUnread(path))
        return tr("%1 could not be read, so the console does not write it: the settings were not "
                  "saved, and the file is as it was. Make it a readable file and start the "
                  "console again.")
            .arg(QDir::toNativeSeparators(path));
    return QString();
}

void SettingsFile::setGuard(Guard rule)
{
    guard = std::move(rule);
}

SettingsFile::Found SettingsFile::findGroup(const QString &path, const QString &group)
{
    JudgedFile file(path, JudgedFile::Links::Follow);
    if (file.kind() == JudgedFile::Kind::Dangling)
        return Found::Unreadable; // its target may be where the group is
    switch (stanceOf(file.kind())) {
    case Stance::Nothing:
        return Found::None;
    case Stance::Plain:
        break;
    case Stance::Refused:
    case Stance::Unread:
        return Found::Unreadable;
    }
    bool found = false;
    if (!scanLines(file, group, &found))
        return Found::Unreadable;
    if (found)
        return Found::Present;
    // What QSettings makes of the same file, read through what was opened.
    // The windows' own reads note a file they cannot read; this search
    // serves the guard of every write as well, and notes nothing.
    const auto settings = settingsOf(file);
    if (!settings)
        return Found::Unreadable;
    return keysInGroup(*settings, group) ? Found::Present : Found::None;
}
