#pragma once

// User passwords: stored as Argon2id hashes (libsodium), checked in the program. A stored
// value that is not a hash was written by an earlier installation in scrambled form: it is
// checked once through the scrambler and the caller then stores a hash in its place.
// Neither the typed password nor the stored value is ever logged or shown.

#include <QString>

enum class TPasswordCheck {
    Rejected,
    Accepted,
    AcceptedReplaceStored, // accepted against a scrambled value: store HashPassword(typed) now
};

// An Argon2id hash with the interactive limits; empty when the hash could not be made
// (libsodium unavailable or out of memory), which callers treat as a failed save.
QString HashPassword(const QString &Password);

// Whether a stored value is a password hash rather than a scrambled text.
bool IsPasswordHash(const QString &Stored);

TPasswordCheck VerifyPassword(const QString &Password, const QString &Stored);
