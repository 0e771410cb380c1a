#include "accounts/firstrunfile.h"

#include "accounts/passwordhash.h"
#include "files/programpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const DefaultPasswords[] = { "6482", "60918", "790862" };
const char *const Keys[] = { "Mode0Password", "Mode1Password", "Mode2Password" };
constexpr int Roles = int(std::size(Keys));
static_assert(int(std::size(DefaultPasswords)) == Roles, "a default for every key");

// Blanks alone make no line worth telling the operator about.
bool blank(const QString &line)
{
    return std::all_of(line.cbegin(), line.cend(),
                       [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); });
}

// A character nobody types in the password field: a control character, or
// one that shows nothing or moves text about (a format character such as
// U+200B, U+FEFF or U+202E; a line or paragraph separator), or one that is
// no character at all (a surrogate alone, a non-character, a code point
// Unicode does not assign). Taken by code point: a character beyond the
// first plane is a surrogate pair in the text.
FirstRunFile::Fault characterFault(const QString &text)
{
    FirstRunFile::Fault fault = FirstRunFile::Fault::None;
    for (const uint code : text.toUcs4()) {
        switch (QChar::category(code)) {
        case QChar::Other_Control:
            return FirstRunFile::Fault::ControlCharacter;
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Surrogate:
        case QChar::Other_NotAssigned:
            fault = FirstRunFile::Fault::Untypable;
            break;
        default:
            if (QChar::isNonCharacter(code))
                fault = FirstRunFile::Fault::Untypable;
        }
    }
    return fault;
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

} // namespace

QString FirstRunFile::path()
{
    return QFileInfo(databaseFilePath()).absoluteDir().filePath(QStringLiteral("firstrun.txt"));
}

FirstRunFile::Reading FirstRunFile::read()
{
    Reading reading = parse(QByteArray()); // the defaults, nothing named
    // A link is not followed: the file it points to may be anybody's.
    JudgedFile file(path(), JudgedFile::Links::Refuse);
    reading.kind = file.kind();
    if (file.kind() == JudgedFile::Kind::Missing) {
        reading.present = false;
        return reading;
    }
    // A directory, a device or a pipe is no file of passwords, nor is a link.
    if (file.kind() != JudgedFile::Kind::Plain) {
        reading.fault = file.kind() == JudgedFile::Kind::Link ? Fault::Link : Fault::Unreadable;
        return reading;
    }
    // Its passwords would stay in the clear under the other name once this
    // one is deleted.
    if (file.status().st_nlink > 1) {
        reading.fault = Fault::HardLink;
        return reading;
    }
    QByteArray bytes;
    QByteArray block;
    while (bytes.size() <= MaxBytes) {
        const qint64 got = file.read(&block, MaxBytes + 1 - bytes.size());
        if (got < 0) {
            reading.fault = Fault::Unreadable;
            return reading;
        }
        if (got == 0)
            break;
        bytes += block;
    }
    reading = parse(bytes);
    reading.kind = JudgedFile::Kind::Plain;
    reading.regular = true;
    reading.device = quint64(file.status().st_dev);
    reading.inode = quint64(file.status().st_ino);
    return reading;
}

FirstRunFile::Reading FirstRunFile::parse(QByteArray bytes)
{
    Reading reading;
    reading.present = true;
    for (const char *password : DefaultPasswords) {
        reading.passwords << QLatin1String(password);
        reading.named << false;
    }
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

    QList<QPair<int, int>> inOrder; // the modes named, with their lines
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
        const int mode
            = std::find(std::begin(Keys), std::end(Keys), line.left(equals)) - std::begin(Keys);
        if (mode == Roles)
            return refuse(Fault::UnknownKey, number);
        if (reading.named.at(mode))
            return refuse(Fault::Repeated, number);
        const QString password = line.mid(equals + 1);
        if (password.isEmpty())
            return refuse(Fault::Empty, number);
        if (password.size() > PasswordHash::MaxPasswordLength)
            return refuse(Fault::TooLong, number);
        if (characterFault(password) != Fault::None)
            return refuse(characterFault(password), number);
        // Nobody sees a blank at either end, in the file or in the field.
        if (password.front().isSpace() || password.back().isSpace())
            return refuse(Fault::EdgeSpace, number);
        reading.passwords[mode] = password;
        reading.named[mode] = true;
        inOrder.append({ mode, number });
    }

    // Login is by password alone: two accounts must never share one. The
    // line told is the later of the two, or the one equal to a default.
    QStringList taken;
    for (int mode = 0; mode < Roles; ++mode) {
        if (!reading.named.at(mode))
            taken << reading.passwords.at(mode);
    }
    for (const auto &named : qAsConst(inOrder)) {
        if (taken.contains(reading.passwords.at(named.first)))
            return refuse(Fault::Shared, named.second);
        taken << reading.passwords.at(named.first);
    }
    return reading;
}

FirstRunFile::Removal FirstRunFile::remove(const Reading &reading)
{
    const QByteArray file = QFile::encodeName(path());
    struct stat info;
    if (::lstat(file.constData(), &info) != 0)
        return errno == ENOENT ? Removal::Gone : Removal::Left;
    if (!reading.regular)
        return Removal::Left; // not the console's to delete
    if (quint64(info.st_dev) != reading.device || quint64(info.st_ino) != reading.inode)
        return Removal::Replaced;
    // One step, on every filesystem, and nothing left under another name
    // whenever the console stops. Only a process that renames files in this
    // folder at will could come between the comparison and the unlink.
    return ::unlink(file.constData()) == 0 || errno == ENOENT ? Removal::Gone : Removal::Left;
}

QString FirstRunFile::faultText(const Reading &reading)
{
    const QString file = QDir::toNativeSeparators(path());
    QString cause; // of a fault of one line, told after the file and the line
    switch (reading.fault) {
    case Fault::None:
        return QString();
    case Fault::Unreadable:
        return tr("%1 cannot be read!").arg(file);
    case Fault::Link:
        return tr("%1 is a symbolic link, which the console refuses: put the file itself in its "
                  "place!")
            .arg(file);
    case Fault::HardLink:
        return tr("%1 has another name as well (a hard link), where its passwords would stay in "
                  "the clear: the console does not use it!")
            .arg(file);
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
        cause = tr("the key is not Mode0Password, Mode1Password or Mode2Password, written in this "
                   "case!");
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
        cause = tr("the password is also another role's (a role left out keeps its default): the "
                   "three passwords must differ!");
        break;
    }
    return tr("%1, line %2: %3").arg(file, QString::number(reading.line), cause);
}
