#ifndef OWNERFILE_H
#define OWNERFILE_H

#include <QString>

// Creates path (database.db, which holds the password hashes) as an empty
// file only its owner may read and write, when nothing is there yet; what
// exists keeps its mode. False when the file could not be created.
bool createOwnerOnlyFile(const QString &path);

#endif // OWNERFILE_H
