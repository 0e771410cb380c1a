#ifndef FIRSTRUNDATABASE_H
#define FIRSTRUNDATABASE_H

#include <QByteArray>

class TempConfig;

// database.db as the console's first start leaves it when there is no
// firstrun.txt: both tables and the three first-run accounts with their
// default passwords. UserDatabase::createTables makes it once per test
// program; each call copies that file into a test's own directory.
//
// A first start hashes the three passwords with argon2id, slow on purpose
// (19 MiB, two passes each). A test that opens a fresh main window for every
// row, and is not about the first start itself, starts from this copy and
// pays for the hashes once instead of once a row. The window still reads the
// copy through UserDatabase as at any later start, and a login still
// verifies against real hashes.
namespace FirstRunDatabase {

// Copies the database into config's directory, which must not hold a
// database.db yet. Whether it could be made and copied.
bool copyInto(const TempConfig &config);

// The made database's bytes, empty when it could not be made. Called
// while no TempConfig is alive: it leaves both directories unset.
QByteArray bytes();

} // namespace FirstRunDatabase

#endif // FIRSTRUNDATABASE_H
