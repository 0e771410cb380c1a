#ifndef PASSWORDHASH_H
#define PASSWORDHASH_H

#include <QByteArray>
#include <QString>

#include <cstddef>

// Salted argon2id hashes of the account passwords (libsodium's password
// hash string, which carries its own salt and limits). The typed text is
// hashed as UTF-8.
namespace PasswordHash {

// Work of one hash: 2 passes over 19 MiB.
constexpr unsigned long long OpsLimit = 2;
constexpr size_t MemLimit = size_t(19) * 1024 * 1024;

// The most a stored hash may ask for: a little over the console's own.
// More would let a hand-made database stall every login.
constexpr unsigned long long MaxOpsLimit = 8;
constexpr size_t MaxMemLimit = size_t(64) * 1024 * 1024;

// The longest hash string there is (libsodium's buffer less its zero).
constexpr int MaxLength = 127;

// The longest password the console takes: what its password fields take
// (QLineEdit's own maxLength, which the forms keep).
constexpr int MaxPasswordLength = 32767;

// The hash string of password, with a fresh salt; empty when it could not
// be computed (libsodium unusable, memory refused).
QByteArray hash(const QString &password);

// What a stored value is.
enum class Kind {
    Clear, // no hash string: a password an earlier version kept in the clear
    Hash, // an argon2id or argon2i hash string within the limits above
    Costly, // a well-formed hash string asking for more than the limits
    Malformed, // starts as a hash string but is none (or is too long for one)
};
Kind classify(const QByteArray &stored);

// Whether password is the one stored as hash. A stored value that is no
// usable hash never matches, and is never run.
bool verify(const QByteArray &hash, const QString &password);

// Whether a usable hash was made otherwise than the console makes them now
// (argon2i, other limits): it is made again at the next login that matches.
bool needsRehash(const QByteArray &hash);

} // namespace PasswordHash

#endif // PASSWORDHASH_H
