#include "accounts/firstrunfile.h"

#include "accounts/passwordhash.h"
#include "frame/globals.h"
#include "frame/windowframe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QTextCodec>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const DefaultPasswords[] = { "6482", "60918", "790862" };
const char *const Keys[] = { "Mode0Password", "Mode1Password", "Mode2Password" };
constexpr int Roles = int(std::size(Keys));
static_assert(int(std::size(DefaultPasswords)) == Roles, "a default for every key");

// A descriptor closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : fd(fd)
    { }
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd; }

private:
    const int fd;
};

// Opens a file that others may put anything at: O_NONBLOCK, so that a pipe
// is not waited on (a plain file reads as ever), and O_NOCTTY, so that a
// terminal put there does not become the console's.
int openToJudge(const QByteArray &path, int flags)
{
    int fd;
    do
        fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Whether what fd opened is a plain file, and then its identity.
bool plainFile(int fd, struct stat *info)
{
    return ::fstat(fd, info) == 0 && S_ISREG(info->st_mode);
}

// Reads up to blockBytes from fd; -1 when reading failed, 0 at the end.
qint64 readBlock(int fd, QByteArray *block, qint64 blockBytes)
{
    block->resize(int(blockBytes));
    ssize_t got;
    do
        got = ::read(fd, block->data(), size_t(blockBytes));
    while (got < 0 && errno == EINTR);
    block->resize(got > 0 ? int(got) : 0);
    return qint64(got);
}

const qint64 BlockBytes = 64 * 1024;

// Blanks alone make no line worth telling the operator about.
bool blank(const QString &line)
{
    for (const QChar c : line) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    }
    return true;
}

bool holdsControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// A character the password field does not take: one that shows nothing or
// moves text about (a format character such as U+200B, U+FEFF or U+202E; a
// line or paragraph separator), or one that is no character at all (a
// surrogate alone, a non-character, a code point Unicode does not assign).
// Taken by code point: a character beyond the first plane is a surrogate
// pair in the text.
bool holdsUntypable(const QString &text)
{
    for (const uint code : text.toUcs4()) {
        switch (QChar::category(code)) {
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Surrogate:
        case QChar::Other_NotAssigned:
            return true;
        default:
            if (QChar::isNonCharacter(code))
                return true;
        }
    }
    return false;
}

// The line as text; false when its bytes are not UTF-8 (a lone or cut
// sequence, an overlong form, a surrogate).
bool utf8Line(const QByteArray &bytes, QString *text)
{
    // IgnoreHeader: a byte-order mark counts only at the start of the file,
    // where it has already been dropped.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    *text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

int modeOfKey(const QString &key)
{
    for (int mode = 0; mode < Roles; ++mode) {
        if (key == QLatin1String(Keys[mode]))
            return mode;
    }
    return -1;
}

// Blanks before a line's first character: QSettings skips spaces and tabs;
// form feeds and vertical tabs are taken as well, so that no header is
// missed.
bool leadingBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

// The most of a header's name that is kept, after the blanks that open it:
// "FirstRun" takes 48 bytes written in %U-escapes alone, and a line of
// megabytes is never held whole.
const int KeptNameBytes = 256;

// A group name as QSettings decodes a header's: "%XX" and "%UXXXX" are the
// character of that hexadecimal code (read as QByteArray::toInt reads it; an
// escape it cannot read stays as written), and '\' is '/', which parts a
// group from its subgroup.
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

// Whether the text of a header, from after its '[', names a group FirstRun
// in any case: also "[ FirstRun ]", "[FirstRun] ; note", a header without
// its ']', "[FirstRun;x]", which QSettings reads as FirstRun, "[First%52un]"
// and a subgroup of it, "[FirstRun\Old]".
bool firstRunHeader(QByteArray name)
{
    for (const char end : { ']', ';' }) {
        const int at = name.indexOf(end);
        if (at >= 0)
            name.truncate(at);
    }
    const QStringList sections
        = decodedName(name.trimmed()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return !sections.isEmpty()
        && sections.first().trimmed().compare(QLatin1String("FirstRun"), Qt::CaseInsensitive) == 0;
}

// The header scan over the file itself, in blocks: lines end at LF or CR,
// as QSettings ends them, and a header is a line whose first character
// after any number of blanks is '['. False when the file could not be read.
bool scanForHeader(int fd, bool *found)
{
    *found = false;
    enum class At { LineStart, NameStart, Name, Rest };
    At at = At::LineStart;
    QByteArray name;
    QByteArray block;
    bool first = true;
    while (!*found) {
        const qint64 got = readBlock(fd, &block, BlockBytes);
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
                if ((at == At::NameStart || at == At::Name) && firstRunHeader(name)) {
                    *found = true;
                    break;
                }
                at = At::LineStart;
                continue;
            }
            switch (at) {
            case At::LineStart:
                if (c == '[') {
                    name.clear();
                    at = At::NameStart;
                } else if (!leadingBlank(c)) {
                    at = At::Rest;
                }
                break;
            case At::NameStart:
                // The blanks inside the brackets are trimmed as well.
                if (leadingBlank(c))
                    break;
                at = At::Name;
                Q_FALLTHROUGH();
            case At::Name:
                if (name.size() < KeptNameBytes)
                    name.append(c);
                break;
            case At::Rest:
                break;
            }
        }
    }
    if (!*found && (at == At::NameStart || at == At::Name))
        *found = firstRunHeader(name);
    return true;
}

} // namespace

QString FirstRunFile::path()
{
    return QFileInfo(databaseFilePath()).absoluteDir().filePath(QStringLiteral("firstrun.txt"));
}

QStringList FirstRunFile::defaultPasswords()
{
    QStringList passwords;
    for (const char *password : DefaultPasswords)
        passwords << QLatin1String(password);
    return passwords;
}

FirstRunFile::Reading FirstRunFile::read()
{
    Reading reading = parse(QByteArray()); // the defaults, nothing named
    // O_NOFOLLOW: a link fails to open (ELOOP), also one that points
    // nowhere; the file it points to may be anybody's.
    const Descriptor file(openToJudge(QFile::encodeName(path()), O_NOFOLLOW));
    if (file.get() < 0) {
        if (errno == ENOENT)
            reading.present = false;
        else
            reading.fault = Fault::Unreadable;
        return reading;
    }
    // A directory, a device or a pipe is no file of passwords.
    struct stat info;
    if (!plainFile(file.get(), &info)) {
        reading.fault = Fault::Unreadable;
        return reading;
    }
    QByteArray bytes;
    QByteArray block;
    while (bytes.size() <= MaxBytes) {
        const qint64 got = readBlock(file.get(), &block, MaxBytes + 1 - bytes.size());
        if (got < 0) {
            reading.fault = Fault::Unreadable;
            return reading;
        }
        if (got == 0)
            break;
        bytes += block;
    }
    reading = parse(bytes);
    reading.regular = true;
    reading.device = quint64(info.st_dev);
    reading.inode = quint64(info.st_ino);
    return reading;
}

FirstRunFile::Reading FirstRunFile::parse(QByteArray bytes)
{
    Reading reading;
    reading.present = true;
    reading.passwords = defaultPasswords();
    for (int mode = 0; mode < Roles; ++mode)
        reading.named << false;
    const auto refuse = [&reading](Fault fault, int line) {
        reading.fault = fault;
        reading.line = line;
        return reading;
    };
    if (bytes.size() > MaxBytes)
        return refuse(Fault::TooLarge, 0);
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes.remove(0, 3);
    // Split at LF, a file of lines ended by CR alone would be one line whose
    // CRs are control characters: told as what it is.
    if (bytes.contains('\r') && !bytes.contains('\n'))
        return refuse(Fault::CrAlone, 0);

    int lineOf[Roles] = {};
    const QList<QByteArray> lines = bytes.split('\n');
    for (int index = 0; index < lines.size(); ++index) {
        const int number = index + 1;
        QByteArray raw = lines.at(index);
        if (raw.endsWith('\r'))
            raw.chop(1); // CRLF; a CR anywhere else is a control character
        QString line;
        if (!utf8Line(raw, &line))
            return refuse(Fault::NotUtf8, number);
        if (blank(line) || line.startsWith(QLatin1Char('#')))
            continue;
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            return refuse(Fault::NoEquals, number);
        const int mode = modeOfKey(line.left(equals));
        if (mode < 0)
            return refuse(Fault::UnknownKey, number);
        if (reading.named.at(mode))
            return refuse(Fault::Repeated, number);
        const QString password = line.mid(equals + 1);
        if (password.isEmpty())
            return refuse(Fault::Empty, number);
        if (password.size() > PasswordHash::MaxPasswordLength)
            return refuse(Fault::TooLong, number);
        if (holdsControlCharacter(password))
            return refuse(Fault::ControlCharacter, number);
        if (holdsUntypable(password))
            return refuse(Fault::Untypable, number);
        // Nobody sees a blank at either end, in the file or in the field.
        if (password.front().isSpace() || password.back().isSpace())
            return refuse(Fault::EdgeSpace, number);
        reading.passwords[mode] = password;
        reading.named[mode] = true;
        lineOf[mode] = number;
    }

    // Login is by password alone: two accounts must never share one. The
    // line told is the later of the two, or the one equal to a default.
    QList<int> byLine;
    for (int mode = 0; mode < Roles; ++mode) {
        if (reading.named.at(mode))
            byLine << mode;
    }
    std::sort(byLine.begin(), byLine.end(),
              [&lineOf](int a, int b) { return lineOf[a] < lineOf[b]; });
    QStringList taken;
    for (int mode = 0; mode < Roles; ++mode) {
        if (!reading.named.at(mode))
            taken << reading.passwords.at(mode);
    }
    for (int mode : qAsConst(byLine)) {
        if (taken.contains(reading.passwords.at(mode)))
            return refuse(Fault::Shared, lineOf[mode]);
        taken << reading.passwords.at(mode);
    }
    return reading;
}

FirstRunFile::Removal FirstRunFile::remove(const Reading &reading)
{
    const QByteArray file = QFile::encodeName(path());
    struct stat info;
    if (!reading.regular)
        return ::lstat(file.constData(), &info) != 0 && errno == ENOENT ? Removal::Gone
                                                                        : Removal::Left;
    // Moved aside first, so that the file compared is the file unlinked: one
    // put at the name since the read is moved back, neither read nor deleted.
    const QByteArray aside
        = file + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + ".used";
    if (::renameat2(AT_FDCWD, file.constData(), AT_FDCWD, aside.constData(), RENAME_NOREPLACE)
        != 0)
        return errno == ENOENT ? Removal::Gone : Removal::Left;
    const bool read = ::lstat(aside.constData(), &info) == 0
        && quint64(info.st_dev) == reading.device && quint64(info.st_ino) == reading.inode;
    if (read && ::unlink(aside.constData()) == 0)
        return Removal::Gone;
    // Back under its own name: the one put there is the operator's, and one
    // that could not be deleted is told of there.
    ::renameat2(AT_FDCWD, aside.constData(), AT_FDCWD, file.constData(), RENAME_NOREPLACE);
    return read ? Removal::Left : Removal::Replaced;
}

QString FirstRunFile::faultText(const Reading &reading)
{
    const QString file = QDir::toNativeSeparators(path());
    QString cause;
    switch (reading.fault) {
    case Fault::None:
        return QString();
    case Fault::Unreadable:
        return tr("%1 cannot be read!").arg(file);
    case Fault::TooLarge:
        return tr("%1 is larger than %2 KiB!").arg(file, QString::number(MaxBytes / 1024));
    case Fault::CrAlone:
        return tr("%1 ends its lines in CR alone: end them in LF or CRLF!").arg(file);
    case Fault::NotUtf8:
        cause = tr("the line holds bytes that are not UTF-8!");
        break;
    case Fault::NoEquals:
        cause = tr("the line has no '='!");
        break;
    case Fault::UnknownKey:
        cause = tr("the key is not Mode0Password, Mode1Password or Mode2Password, written in "
                   "this case!");
        break;
    case Fault::Repeated:
        cause = tr("the key is given a second time!");
        break;
    case Fault::Empty:
        cause = tr("the password is empty!");
        break;
    case Fault::EdgeSpace:
        cause = tr("the password starts or ends with white space!");
        break;
    case Fault::ControlCharacter:
        cause = tr("the password holds a control character!");
        break;
    case Fault::Untypable:
        cause = tr("the password holds a character the password field does not take (a format "
                   "character, a line or paragraph separator, a non-character or an unassigned "
                   "code point)!");
        break;
    case Fault::TooLong:
        cause
            = tr("the password is longer than %1 characters!").arg(PasswordHash::MaxPasswordLength);
        break;
    case Fault::Shared:
        cause = tr("the password is also another role's (a role left out keeps its default): "
                   "the three passwords must differ!");
        break;
    }
    return tr("%1, line %2: %3").arg(file, QString::number(reading.line), cause);
}

QString FirstRunFile::withheldText(const QString &iniPath)
{
    return tr("%1 holds a FirstRun group of an earlier version, so the console does not write the "
              "file: the settings were not saved. Remove the group from %1 (the first passwords "
              "go in %2 beside database.db) and the console saves its settings again.")
        .arg(QDir::toNativeSeparators(iniPath), QDir::toNativeSeparators(path()));
}

FirstRunFile::OldGroup FirstRunFile::oldGroup(const QString &iniPath)
{
    const QByteArray name = QFile::encodeName(iniPath);
    const Descriptor file(openToJudge(name, 0));
    if (file.get() < 0) {
        // A link that points nowhere is there, and cannot be read.
        struct stat info;
        return errno == ENOENT && ::lstat(name.constData(), &info) != 0 ? OldGroup::None
                                                                        : OldGroup::Unreadable;
    }
    struct stat info;
    if (!plainFile(file.get(), &info))
        return OldGroup::Unreadable;
    bool found = false;
    if (!scanForHeader(file.get(), &found))
        return OldGroup::Unreadable;
    if (found)
        return OldGroup::Present;
    // What QSettings makes of the same bytes: also FirstRun/... keys under
    // [General], read from what was opened here.
    const auto settings = WindowFrame::settingsCopyOf(file.get());
    if (!settings || settings->status() == QSettings::AccessError)
        return OldGroup::Unreadable;
    for (const QString &group : settings->childGroups()) {
        if (group.compare(QLatin1String("FirstRun"), Qt::CaseInsensitive) == 0)
            return OldGroup::Present;
    }
    return OldGroup::None;
}
