#include "accounts/passwordhash.h"

#include <sodium.h>

#include <cstring>

namespace PasswordHash {

static_assert(MaxLength + 1 == crypto_pwhash_STRBYTES, "the hash string buffer");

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

// The parts of "$argon2id$v=19$m=19456,t=2,p=1$salt$hash", read strictly.
struct Encoded
{
    bool argon2id = false;
    unsigned long long memoryKib = 0;
    unsigned long long passes = 0;
    unsigned long long lanes = 0;
};

// "name=digits" at *at, at most 10 ASCII digits without a leading zero.
bool readNumber(const QByteArray &text, int *at, const char *name, unsigned long long *number)
{
    const int nameLength = int(std::strlen(name));
    if (text.mid(*at, nameLength) != name)
        return false;
    int position = *at + nameLength;
    const int first = position;
    unsigned long long value = 0;
    while (position < text.size() && text.at(position) >= '0' && text.at(position) <= '9'
           && position - first < 10) {
        value = value * 10 + (unsigned long long)(text.at(position) - '0');
        ++position;
    }
    const int digits = position - first;
    if (digits == 0 || (digits > 1 && text.at(first) == '0'))
        return false;
    if (position < text.size() && text.at(position) >= '0' && text.at(position) <= '9')
        return false; // more than 10 digits
    *number = value;
    *at = position;
    return true;
}

bool isBase64(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+'
        || c == '/';
}

// A run of unpadded base64 of at least minimum characters, ending the text
// or followed by end.
bool readBase64(const QByteArray &text, int *at, int minimum, char end)
{
    int position = *at;
    while (position < text.size() && isBase64(text.at(position)))
        ++position;
    if (position - *at < minimum)
        return false;
    if (end == '\0') {
        if (position != text.size())
            return false;
    } else if (position >= text.size() || text.at(position) != end) {
        return false;
    }
    *at = position + (end == '\0' ? 0 : 1);
    return true;
}

bool parse(const QByteArray &text, Encoded *encoded)
{
    int at = 0;
    if (text.startsWith("$argon2id$")) {
        encoded->argon2id = true;
        at = 10;
    } else if (text.startsWith("$argon2i$")) {
        at = 9;
    } else {
        return false;
    }
    unsigned long long version = 0;
    if (!readNumber(text, &at, "v=", &version) || version != 19)
        return false;
    if (!readNumber(text, &at, "$m=", &encoded->memoryKib)
        || !readNumber(text, &at, ",t=", &encoded->passes)
        || !readNumber(text, &at, ",p=", &encoded->lanes))
        return false;
    if (at >= text.size() || text.at(at) != '$')
        return false;
    ++at;
    // Salt of at least 8 bytes, hash of at least 16.
    if (!readBase64(text, &at, 11, '$') || !readBase64(text, &at, 22, '\0'))
        return false;
    // libsodium's own lower bounds: 8 KiB, one pass, one lane.
    return encoded->memoryKib >= 8 && encoded->passes >= 1 && encoded->lanes >= 1
        && encoded->memoryKib >= 8 * encoded->lanes;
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

Kind classify(const QByteArray &stored)
{
    if (!stored.startsWith("$argon2"))
        return Kind::Clear;
    Encoded encoded;
    if (stored.size() > MaxLength || !parse(stored, &encoded))
        return Kind::Malformed;
    if (encoded.memoryKib > MaxMemLimit / 1024 || encoded.passes > MaxOpsLimit || encoded.lanes > 8)
        return Kind::Costly;
    return Kind::Hash;
}

bool verify(const QByteArray &hash, const QString &password)
{
    char buffer[crypto_pwhash_STRBYTES];
    if (classify(hash) != Kind::Hash || !ready() || !toBuffer(hash, buffer))
        return false;
    const QByteArray text = password.toUtf8();
    return crypto_pwhash_str_verify(buffer, text.constData(), (unsigned long long)text.size()) == 0;
}

bool isHash(const QByteArray &stored)
{
    return classify(stored) == Kind::Hash;
}

bool needsRehash(const QByteArray &hash)
{
    char buffer[crypto_pwhash_STRBYTES];
    Encoded encoded;
    if (classify(hash) != Kind::Hash || !parse(hash, &encoded) || !ready()
        || !toBuffer(hash, buffer))
        return false;
    // 1 for argon2i and for other limits; the lanes it does not look at.
    return crypto_pwhash_str_needs_rehash(buffer, OpsLimit, MemLimit) != 0 || encoded.lanes != 1;
}

} // namespace PasswordHash
