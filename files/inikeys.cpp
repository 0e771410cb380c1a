#include "files/inikeys.h"

namespace {

// The header QSettings writes for a group named "general" in any case.
const QByteArray GeneralHeader("[%General]");

// The header that reads back as the one group of groups named "general" in
// a case of its own; empty when there is none, or more than one.
QByteArray generalHeader(const QStringList &groups)
{
    QByteArray header;
    for (const QString &group : groups) {
        // QSettings compares the escaped name, in which every character
        // beyond ASCII is an escape.
        if (!IniKeys::isGeneral(group) || group.toLatin1() != group.toUtf8())
            continue;
        if (!header.isEmpty())
            return QByteArray();
        header = "[%" + group.toLatin1() + ']';
    }
    return header == GeneralHeader ? QByteArray() : header;
}

} // namespace

QByteArray IniKeys::mended(const QByteArray &written, const QStringList &groups)
{
    const QByteArray general = generalHeader(groups);
    // The common case, at the cost of a search or two.
    if (!written.contains("\\=") && (general.isEmpty() || !written.contains(GeneralHeader)))
        return written;
    QByteArray mended;
    int start = 0; // of the line
    while (start < written.size()) {
        int end = written.indexOf('\n', start);
        end = end < 0 ? written.size() : end + 1;
        // QSettings escapes '=' in a key ("%3D"): a line's first '=' ends
        // its key. A header holds no '/' at all.
        const bool header = written.at(start) == '[';
        const int equals = header ? -1 : written.indexOf('=', start);
        if (header && !general.isEmpty()
            && written.mid(start, end - start).trimmed() == GeneralHeader) {
            mended += general
                + written.mid(start + GeneralHeader.size(), end - start - GeneralHeader.size());
            start = end;
            continue;
        }
        int slashes = 0; // the '\' right before the '='
        while (equals >= 0 && equals < end && equals - slashes > start
               && written.at(equals - slashes - 1) == '\\')
            ++slashes;
        // An even run reads as pairs of '\', each a '/'; the last of an
        // odd one escapes the '='.
        if (slashes % 2 == 1) {
            mended += written.mid(start, equals - 1 - start);
            mended += "%2F";
            mended += written.mid(equals, end - equals);
        } else {
            mended += written.mid(start, end - start);
        }
        start = end;
    }
    return mended;
}

bool IniKeys::isGeneral(const QString &group)
{
    return group.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0;
}
