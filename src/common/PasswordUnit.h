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

// The work a new hash costs. The program hashes at the interactive limits always; a test
// program lowers them once at its start, so the hundreds of users its tests store do not cost
// minutes, and keeps one test at the real cost. A check reads the cost from the stored hash,
// so either verifies against either.
enum class TPasswordHashCost {
    Interactive,
    Lowest, // libsodium's minimum limits: for tests only
};
// Sets the cost of the hashes made from now on and returns the cost set before.
TPasswordHashCost SetPasswordHashCost(TPasswordHashCost Cost);

// An Argon2id hash at the current cost (the interactive limits unless a test lowered them);
// empty when the hash could not be made (libsodium unavailable or out of memory), which callers
// treat as a failed save.
QString HashPassword(const QString &Password);

// Whether a stored value is a password hash rather than a scrambled text.
bool IsPasswordHash(const QString &Stored);

TPasswordCheck VerifyPassword(const QString &Password, const QString &Stored);
