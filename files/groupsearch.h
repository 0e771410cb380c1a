#ifndef GROUPSEARCH_H
#define GROUPSEARCH_H

#include <QString>

// The search of config.ini for a group in every form QSettings reads or a
// line of the file shows. The accounts' guard looks for the FirstRun group
// of earlier versions with it.
class GroupSearch
{
public:
    // Whether config.ini at path holds group, in any case: a header line
    // (also one QSettings reads as part of a value), after any blanks and
    // with its name in escapes ("[First%52un]"), a subgroup of it, a key
    // whose first group it is ("group/key" under any header), and a key
    // QSettings reads with it among its groups. None also where nothing is
    // there, or a link points nowhere. Unreadable: the file is there but
    // could not be read, so the group cannot be ruled out; a plain file that
    // could not be read is noted as SettingsFile::read() notes it.
    enum class Found { None, Present, Unreadable };
    static Found find(const QString &path, const QString &group);
};

#endif // GROUPSEARCH_H
