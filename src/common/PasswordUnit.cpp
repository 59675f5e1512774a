/*
 * Makes Argon2id hashes and checks typed passwords against stored values of two forms. The prefix
 * of the stored value alone picks the path: a hash goes to libsodium, anything else is compared
 * with the scrambled typed text. Both hash paths first make sure the library is initialised.
 */
#include "common/PasswordUnit.h"

#include <QByteArray>

#include <utility>

#include <sodium.h>

#include "common/ScramblerUnit.h"

namespace {

bool SodiumReady()
{
    // Runs once, on first use; sodium_init gives 1 when the library was already initialised, so
    // only a negative value is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The password's UTF-8 bytes, wiped when they go out of scope.
class SecretBytes
{
public:
    explicit SecretBytes(const QString &text) : m_bytes(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
    // Without copies the buffer stays unshared; on a shared QByteArray, data() would detach and
    // the wipe would hit the new copy.
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;
    const char *data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

TPasswordHashCost g_hashCost = TPasswordHashCost::Interactive;

} // namespace

TPasswordHashCost SetPasswordHashCost(TPasswordHashCost Cost)
{
    return std::exchange(g_hashCost, Cost);
}

QString HashPassword(const QString &Password)
{
    if (!SodiumReady())
        return QString();
    const SecretBytes secret(Password);
    char hash[crypto_pwhash_STRBYTES];
    const bool lowest = g_hashCost == TPasswordHashCost::Lowest;
    if (crypto_pwhash_str(hash, secret.data(), secret.size(),
                          lowest ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          lowest ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(hash);
}

bool IsPasswordHash(const QString &Stored)
{
    return Stored.startsWith(QLatin1String("$argon2"));
}

TPasswordCheck VerifyPassword(const QString &Password, const QString &Stored)
{
    if (IsPasswordHash(Stored)) {
        const QByteArray hash = Stored.toLatin1();
        // The limit counts the closing zero byte, so a text of that length or more cannot be a
        // hash made here. It is rejected at once and not tried as scrambled text.
        if (!SodiumReady() || hash.size() >= crypto_pwhash_STRBYTES)
            return TPasswordCheck::Rejected;
        const SecretBytes secret(Password);
        return crypto_pwhash_str_verify(hash.constData(), secret.data(), secret.size()) == 0
                   ? TPasswordCheck::Accepted
                   : TPasswordCheck::Rejected;
    }
    // Without the key word every text scrambles to empty, which would match any empty value.
    if (ScramblerKeyWord.isEmpty())
        return TPasswordCheck::Rejected;
    return ScrambleWithProductKey(Password) == Stored ? TPasswordCheck::AcceptedReplaceStored
                                                      : TPasswordCheck::Rejected;
}
