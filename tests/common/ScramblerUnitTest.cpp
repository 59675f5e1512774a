/*
 * Pins down the scrambler's arithmetic: each character is added to the key character at its place,
 * the key starts over when it runs out, and a sum above 255 loses 255. Unscrambling reverses this
 * exactly for characters 1 to 255. The product-key pair does the same with the global
 * ScramblerKeyWord, which its test must restore.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "common/ScramblerUnit.h"

static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString Key = QStringLiteral("AbCdEfGhIj");

TEST(ScrambleText, AddsTheKeyCharacterToEachCharacter)
{
    // 'a' is 97 and 'A' is 65, which gives 162, or 0xA2; the next two pairs give 164 and 166.
    EXPECT_EQ(ScrambleText("abc", "ABC"), QString::fromUtf16(u"\u00A2\u00A4\u00A6"));
    EXPECT_EQ(UnscrambleText(QString::fromUtf16(u"\u00A2\u00A4\u00A6"), "ABC"), "abc");
}

TEST(ScrambleText, EmptyTextOrKeyGivesEmpty)
{
    EXPECT_TRUE(ScrambleText("", Key).isEmpty());
    EXPECT_TRUE(ScrambleText("secret", "").isEmpty());
    EXPECT_TRUE(UnscrambleText("", Key).isEmpty());
    EXPECT_TRUE(UnscrambleText("secret", "").isEmpty());
}

TEST(ScrambleText, ReusesTheKeyFromItsFirstLetter)
{
    // The key has ten letters, so characters 10 and 11 of the text meet key letters 0 and 1 again.
    const QString out = ScrambleText(QString(12, QLatin1Char('x')), Key);
    ASSERT_EQ(out.size(), 12);
    EXPECT_EQ(out.at(0), out.at(10));
    EXPECT_EQ(out.at(1), out.at(11));
    EXPECT_NE(out.at(0), out.at(1));
}

struct EdgeCase {
    char16_t text;
    char16_t key;
    char16_t scrambled;
};

class ScramblerEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(ScramblerEdgeTest, WrapsPast255AndComesBack)
{
    const QString text(QChar(GetParam().text));
    const QString key(QChar(GetParam().key));
    const QString scrambled = ScrambleText(text, key);
    EXPECT_EQ(scrambled, QString(QChar(GetParam().scrambled)));
    EXPECT_EQ(UnscrambleText(scrambled, key), text);
}

// 190 + 65 is 255 and stays; 191 + 65 is 256 and becomes 1, so no sum in this range wraps to 0.
// With 'z' (122), 255 gives 377 - 255 = 122, which is 'z' itself.
INSTANTIATE_TEST_SUITE_P(Cases, ScramblerEdgeTest,
                         ::testing::Values(EdgeCase{190, 'A', 255}, EdgeCase{191, 'A', 1}, EdgeCase{'a', 'A', 162},
                                           EdgeCase{255, 'z', 'z'}, EdgeCase{254, 'z', 'y'}));

TEST(ScrambleText, RoundTripsEveryCharacterFrom1To255)
{
    QString text;
    for (int c = 1; c <= 255; ++c)
        text += QChar(char16_t(c));
    EXPECT_EQ(UnscrambleText(ScrambleText(text, Key), Key), text);
}

TEST(ScrambleText, CharactersAbove255ComeBackLess255)
{
    const QString persian = QString::fromUtf16(u"\u06CC\u0627");
    const QString scrambled = ScrambleText(persian, "AB");
    EXPECT_EQ(scrambled, QString(QChar(char16_t(0x06CC + 'A' - 255))) + QChar(char16_t(0x0627 + 'B' - 255)));
    // The 255 taken off is not put back here: 0x06CC is 1740, scrambled to 1740 + 65 - 255 = 1550,
    // and 1550 - 65 gives 1485, which needs no wrap.
    EXPECT_EQ(UnscrambleText(scrambled, "AB"), QString(QChar(char16_t(0x06CC - 255))) + QChar(char16_t(0x0627 - 255)));
}

TEST(ScrambleText, IsDeterministic)
{
    EXPECT_EQ(ScrambleText("p@ss-word", Key), ScrambleText("p@ss-word", Key));
    EXPECT_NE(ScrambleText("p@ss-word", Key), ScrambleText("p@ss-word", "OtherKeyWd"));
}

TEST(ScrambleWithProductKey, UsesTheInstallationKeyWord)
{
    const QString saved = ScramblerKeyWord;
    ScramblerKeyWord = Key;
    EXPECT_EQ(ScrambleWithProductKey("secret"), ScrambleText("secret", Key));
    EXPECT_EQ(UnscrambleWithProductKey(ScrambleWithProductKey("secret")), "secret");
    ScramblerKeyWord.clear();
    EXPECT_TRUE(ScrambleWithProductKey("secret").isEmpty());
    ScramblerKeyWord = saved;
}

} // namespace
