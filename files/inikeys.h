#ifndef INIKEYS_H
#define INIKEYS_H

#include <QByteArray>
#include <QStringList>

// Keys as QSettings writes them to an INI file, mended where it cannot read
// them back. It writes each '/' of a key as '\', and its reader takes '\'
// for an escape of the next byte: a key ending in '/' ("a/", "/") is
// written "a\=1", whose '=' is escaped, so the line is dropped at the next
// read. Such a last '/' is written "%2F", which QSettings reads as '/'.
// A group "general" in any case but "General" is written "[%General]",
// which reads back as "General"; it is written as it is named.
class IniKeys
{
public:
    // The file QSettings wrote (written) from the top-level groups groups,
    // with each such key and header mended; every other byte as it was,
    // and all of it when nothing needs mending. Two groups that differ from
    // "general" in case alone stay as written: which header is which cannot
    // be told.
    static QByteArray mended(const QByteArray &written, const QStringList &groups);

    // Whether QSettings writes group under the header "[%General]": it is
    // "general" in any case.
    static bool isGeneral(const QString &group);
};

#endif // INIKEYS_H
