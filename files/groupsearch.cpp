#include "files/groupsearch.h"

#include "files/settingsfile.h"

#include <QSettings>
#include <QStringList>

namespace {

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

// The scan over the file itself, whatever QSettings makes of its lines: they
// end at LF or CR, as QSettings ends them; a header is a line whose first
// character after any number of blanks is '[', a key is what stands before
// the '=' of any other line. One byte at a time, it keeps where it stands in
// a line and the header's name or the key read so far.
class LineScan
{
public:
    explicit LineScan(const QString &group)
        : group(group)
    { }

    // Takes the file's next byte; whether group is found with it.
    bool take(char c)
    {
        if (c == '\n' || c == '\r') {
            if (headerNamesGroup())
                return true;
            at = At::LineStart; // a line without '=' is no key
            return false;
        }
        switch (at) {
        case At::LineStart:
            startLine(c);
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
            return takeKey(c);
        case At::Rest:
            break;
        }
        return false;
    }

    // Whether the line read so far is a header that names group.
    bool headerNamesGroup() const
    {
        return (at == At::NameStart || at == At::Name) && namesGroup(name, group);
    }

private:
    enum class At { LineStart, NameStart, Name, Key, Rest };

    void startLine(char c)
    {
        if (leadingBlank(c))
            return;
        name.clear();
        at = c == '[' ? At::NameStart : At::Key;
        if (at == At::Key)
            name.append(c);
    }

    // Whether c ends a key whose first group is group
    // ("FirstRun/Mode0Password=" under any header, or none).
    bool takeKey(char c)
    {
        if (c != '=') {
            keep(c);
            return false;
        }
        at = At::Rest;
        return startsWithGroup(name, group, 2);
    }

    // A run of separators is one to QSettings ("FirstRun///A" is
    // "FirstRun/A"), so it is kept as one: no run of them pushes a name's
    // sections out of what is kept.
    void keep(char c)
    {
        const auto separator = [](char s) { return s == '/' || s == '\\'; };
        if (name.size() >= KeptNameBytes
            || (separator(c) && !name.isEmpty() && separator(name.back())))
            return;
        name.append(c);
    }

    const QString &group;
    At at = At::LineStart;
    QByteArray name;
};

// Whether the file's lines name group, as LineScan reads them.
bool scanLines(QByteArray block, const QString &group)
{
    // A byte-order mark counts only at the start of the file.
    if (block.startsWith("\xef\xbb\xbf"))
        block.remove(0, 3);
    LineScan scan(group);
    for (const char c : qAsConst(block)) {
        if (scan.take(c))
            return true;
    }
    return scan.headerNamesGroup();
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

GroupSearch::Found GroupSearch::find(const QString &path, const QString &group)
{
    // A link to nothing holds no group: its target is created anew, as
    // reading and writing take it. A plain file that could not be read is
    // noted: the search is the guard of every write, and a group it could
    // not rule out must not be written over by the write that reads the file
    // next. What is no plain file no write touches.
    QByteArray bytes;
    switch (SettingsFile::readBytes(path, &bytes)) {
    case SettingsFile::Bytes::Nothing:
        return Found::None;
    case SettingsFile::Bytes::Read:
        break;
    case SettingsFile::Bytes::NotPlain:
    case SettingsFile::Bytes::Unread:
        return Found::Unreadable;
    }
    if (scanLines(bytes, group))
        return Found::Present;
    // What QSettings makes of the same bytes; a failure of the console's own
    // means is noted as such, not as the file's.
    const auto settings = SettingsFile::parse(path, bytes);
    if (!settings)
        return Found::Unreadable;
    return keysInGroup(*settings, group) ? Found::Present : Found::None;
}
