#include "accounts/passwordhash.h"

#include <QRegularExpression>

#include <sodium.h>

namespace PasswordHash {

static_assert(MaxLength + 1 == crypto_pwhash_STRBYTES, "the hash string buffer");

namespace {

// Safe to call again: later calls only report that it is done.
bool ready()
{
    return sodium_init() >= 0;
}

// A usable stored hash in a whole hash-string buffer, as libsodium reads
// one, with its terminating zeros; empty for anything else (classify says
// what a usable one is: shorter than the buffer, without a NUL).
QByteArray buffer(const QByteArray &stored)
{
    if (classify(stored) != Kind::Hash || !ready())
        return QByteArray();
    return stored + QByteArray(int(crypto_pwhash_STRBYTES) - stored.size(), '\0');
}

// The limits of "$argon2id$v=19$m=19456,t=2,p=1$salt$hash" (or "$argon2i$"),
// read strictly: at most 10 ASCII digits without a leading zero each, a salt
// of at least 8 bytes and a hash of at least 16 in unpadded base64.
struct Encoded
{
    unsigned long long memoryKib = 0;
    unsigned long long passes = 0;
    unsigned long long lanes = 0;
};

bool parse(const QByteArray &text, Encoded *encoded)
{
    static const QRegularExpression form(
        QStringLiteral("^\\$argon2id?\\$v=19\\$m=([1-9][0-9]{0,9}),t=([1-9][0-9]{0,9}),"
                       "p=([1-9][0-9]{0,9})\\$[A-Za-z0-9+/]{11,}\\$[A-Za-z0-9+/]{22,}\\z"));
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(text));
    if (!match.hasMatch())
        return false;
    encoded->memoryKib = match.captured(1).toULongLong();
    encoded->passes = match.captured(2).toULongLong();
    encoded->lanes = match.captured(3).toULongLong();
    // libsodium's own lower bound: 8 KiB a lane.
    return encoded->memoryKib >= 8 * encoded->lanes;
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
    const QByteArray stored = buffer(hash);
    const QByteArray text = password.toUtf8();
    return !stored.isEmpty()
        && crypto_pwhash_str_verify(stored.constData(), text.constData(),
                                    (unsigned long long)text.size())
        == 0;
}

bool needsRehash(const QByteArray &hash)
{
    const QByteArray stored = buffer(hash);
    Encoded encoded;
    // 1 for argon2i and for other limits; the lanes it does not look at.
    return !stored.isEmpty() && parse(hash, &encoded)
        && (crypto_pwhash_str_needs_rehash(stored.constData(), OpsLimit, MemLimit) != 0
            || encoded.lanes != 1);
}

} // namespace PasswordHash
