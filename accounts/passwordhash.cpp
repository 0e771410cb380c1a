#include "accounts/passwordhash.h"

#include <sodium.h>

#include <cstring>

namespace PasswordHash {

namespace {

bool ready()
{
    // Safe to call again: later calls only report that it is done.
    return sodium_init() >= 0;
}

// libsodium reads a whole hash-string buffer, so a stored value is copied
// into one with its terminating zero; a value too long for it is no hash.
bool toBuffer(const QByteArray &stored, char (&buffer)[crypto_pwhash_STRBYTES])
{
    std::memset(buffer, 0, sizeof buffer);
    if (stored.isEmpty() || stored.size() >= int(sizeof buffer) || stored.contains('\0'))
        return false;
    std::memcpy(buffer, stored.constData(), size_t(stored.size()));
    return true;
}

} // namespace

QByteArray hash(const QString &password)
{
    if (!ready())
        return QByteArray();
    const QByteArray text = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, text.constData(), (unsigned long long)text.size(), OpsLimit,
                          MemLimit)
        != 0)
        return QByteArray();
    return QByteArray(out);
}

bool verify(const QByteArray &hash, const QString &password)
{
    char buffer[crypto_pwhash_STRBYTES];
    if (!ready() || !toBuffer(hash, buffer))
        return false;
    const QByteArray text = password.toUtf8();
    return crypto_pwhash_str_verify(buffer, text.constData(), (unsigned long long)text.size()) == 0;
}

bool isHash(const QByteArray &stored)
{
    char buffer[crypto_pwhash_STRBYTES];
    if (!ready() || !toBuffer(stored, buffer))
        return false;
    // -1: neither an argon2id nor an argon2i hash string; 0 or 1 (other
    // limits) both verify.
    return crypto_pwhash_str_needs_rehash(buffer, OpsLimit, MemLimit) != -1;
}

} // namespace PasswordHash
