#ifndef PASSWORDHASH_H
#define PASSWORDHASH_H

#include <QByteArray>
#include <QString>

// Salted argon2id hashes of the account passwords (libsodium's password
// hash string, which carries its own salt and limits). The typed text is
// hashed as UTF-8.
namespace PasswordHash {

// Work of one hash: 2 passes over 19 MiB.
constexpr unsigned long long OpsLimit = 2;
constexpr size_t MemLimit = size_t(19) * 1024 * 1024;

// The hash string of password, with a fresh salt; empty when it could not
// be computed (libsodium unusable, memory refused).
QByteArray hash(const QString &password);

// Whether password is the one stored as hash. A stored value that is no
// hash string never matches.
bool verify(const QByteArray &hash, const QString &password);

// Whether the stored value is a hash string at all (and not a password
// kept in the clear by an earlier version).
bool isHash(const QByteArray &stored);

} // namespace PasswordHash

#endif // PASSWORDHASH_H
