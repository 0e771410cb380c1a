#ifndef INIKEYS_H
#define INIKEYS_H

#include <QByteArray>

// Keys as QSettings writes them to an INI file, mended where it cannot read
// them back. It writes each '/' of a key as '\', and its reader takes '\'
// for an escape of the next byte: a key ending in '/' ("a/", "/") is
// written "a\=1", whose '=' is escaped, so the line is dropped at the next
// read. Such a last '/' is written "%2F", which QSettings reads as '/'.
class IniKeys
{
public:
    // The file QSettings wrote (written), with each such key mended; every
    // other byte as it was, and all of it when nothing needs mending.
    static QByteArray readable(const QByteArray &written);
};

#endif // INIKEYS_H
