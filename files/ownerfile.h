#ifndef OWNERFILE_H
#define OWNERFILE_H

#include <QString>

// Creates path as an empty file that only its owner may read and write,
// when there is nothing there yet; what exists keeps the mode the operator
// gave it. config.ini and database.db hold the operator's settings and the
// password hashes. False when the file could not be created.
bool createOwnerOnlyFile(const QString &path);

#endif // OWNERFILE_H
