/*
 * Checks passwords against two stored forms: an Argon2id hash, whose text carries its own salt and
 * limits, and a scrambled value, which depends on the global ScramblerKeyWord. The fixture swaps
 * in a known key word and puts the earlier one back after each test, because the global outlives
 * it. A matching scrambled value gives a result of its own, which asks the caller to store a hash
 * in its place.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "common/PasswordUnit.h"
#include "common/ScramblerUnit.h"

// GoogleTest finds this printer by argument-dependent lookup, so it stands in the global namespace
// beside QString; inside the unnamed namespace it would not be found.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class PasswordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = ScramblerKeyWord;
        ScramblerKeyWord = QStringLiteral("QwErTyUiOp");
    }
    void TearDown() override { ScramblerKeyWord = saved; }
    QString saved;
};

TEST_F(PasswordTest, HashVerifiesOnlyTheSamePassword)
{
    const QString hash = HashPassword(QStringLiteral(u"رمز-عبور 1403"));
    ASSERT_TRUE(IsPasswordHash(hash));
    EXPECT_TRUE(hash.startsWith("$argon2id$"));
    EXPECT_FALSE(hash.contains(QStringLiteral(u"رمز")));
    EXPECT_EQ(VerifyPassword(QStringLiteral(u"رمز-عبور 1403"), hash), TPasswordCheck::Accepted);
    EXPECT_EQ(VerifyPassword(QStringLiteral(u"رمز-عبور 1404"), hash), TPasswordCheck::Rejected);
    EXPECT_EQ(VerifyPassword(QString(), hash), TPasswordCheck::Rejected);
}

// The program's hashes cost the interactive limits; the tests' own cost the least. A hash
// records its limits, so a check verifies it whatever the cost of the hashes made now.
TEST_F(PasswordTest, EachCostWritesItsLimitsIntoTheHashAndEitherVerifiesUnderTheOther)
{
    const struct {
        TPasswordHashCost made, checkedUnder;
        const char *limits;
    } cases[] = {
        {TPasswordHashCost::Interactive, TPasswordHashCost::Lowest, "$m=65536,t=2,p=1$"},
        {TPasswordHashCost::Lowest, TPasswordHashCost::Interactive, "$m=8,t=1,p=1$"},
    };
    for (const auto &c : cases) {
        // The setter returns the cost it replaces. Each pass puts that back at its end, since the
        // setting is shared and would otherwise carry over into later tests.
        const TPasswordHashCost before = SetPasswordHashCost(c.made);
        const QString hash = HashPassword(QStringLiteral(u"رمز-عبور 1403"));
        SetPasswordHashCost(c.checkedUnder);
        EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$v=19") + QLatin1String(c.limits))) << hash.toStdString();
        EXPECT_EQ(VerifyPassword(QStringLiteral(u"رمز-عبور 1403"), hash), TPasswordCheck::Accepted);
        EXPECT_EQ(VerifyPassword(QStringLiteral(u"رمز-عبور 1404"), hash), TPasswordCheck::Rejected);
        SetPasswordHashCost(before);
    }
}

TEST_F(PasswordTest, SamePasswordGetsDifferentSalts)
{
    const QString a = HashPassword("secret");
    const QString b = HashPassword("secret");
    EXPECT_NE(a, b);
    EXPECT_EQ(VerifyPassword("secret", a), TPasswordCheck::Accepted);
    EXPECT_EQ(VerifyPassword("secret", b), TPasswordCheck::Accepted);
}

TEST_F(PasswordTest, ScrambledValueIsAcceptedOnceAndAskedToBeReplaced)
{
    const QString legacy = ScrambleWithProductKey("secret");
    ASSERT_FALSE(IsPasswordHash(legacy));
    EXPECT_EQ(VerifyPassword("secret", legacy), TPasswordCheck::AcceptedReplaceStored);
    EXPECT_EQ(VerifyPassword("Secret", legacy), TPasswordCheck::Rejected);
    // A stored value equal to the typed text is no match: it is not a hash, so it is compared as a
    // scrambled value, and "secret" scrambled with the key word is a different text.
    EXPECT_EQ(VerifyPassword("secret", "secret"), TPasswordCheck::Rejected);

    const QString replaced = HashPassword("secret");
    EXPECT_EQ(VerifyPassword("secret", replaced), TPasswordCheck::Accepted);
}

TEST_F(PasswordTest, WithoutAKeyWordNoScrambledValueMatches)
{
    ScramblerKeyWord.clear();
    // Scrambling with an empty key gives an empty text, which would equal an empty stored value,
    // so this match has to be refused.
    EXPECT_EQ(VerifyPassword("anything", QString()), TPasswordCheck::Rejected);
    EXPECT_EQ(VerifyPassword(QString(), QString()), TPasswordCheck::Rejected);
}

TEST_F(PasswordTest, MalformedHashIsRejected)
{
    EXPECT_EQ(VerifyPassword("secret", "$argon2id$v=19$broken"), TPasswordCheck::Rejected);
    EXPECT_EQ(VerifyPassword("secret", "$argon2id$" + QString(200, QLatin1Char('a'))), TPasswordCheck::Rejected);
}

} // namespace
