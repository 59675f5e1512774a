/*
 * Pins the exact results of the amount helpers: grouped and rounded figures, Persian words,
 * wrapped lines, quick-key multiplication, digit counts and numbers typed in a box. Texts are
 * compared character for character, so trailing blanks, direction marks and the choice of letter
 * forms are part of what callers get. Most groups keep their inputs and expected results in a
 * small case struct and run them through one parameterized test body, so a new case is a new row.
 * The functions under test are free functions, and the tests pass no state to one another.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <ostream>

#include <cstdint>
#include <limits>

#include "common/AmountUnit.h"

// Readable failures for Qt texts.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
// gtest finds PrintTo by argument-dependent lookup, so these overloads sit in the global namespace
// beside the Qt types and not in the anonymous one below. The bar between items shows where one
// line ends and the next begins when a split goes wrong.
static void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(" | ").toStdString() << ']'; }

namespace {

// Held as a QString so that M + "0" + M joins text instead of doing arithmetic on a character or a
// pointer.
const QString M = QString(RLM);

// The separator is a string because an empty one is a valid choice: 1234567 then prints with no
// grouping at all.
struct GroupCase {
    std::int64_t value;
    QString separator;
    QString expected;
};

class FormatAmountTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(FormatAmountTest, GroupsDigitsInsideMarks)
{
    EXPECT_EQ(FormatAmount(GetParam().separator, GetParam().value), GetParam().expected);
}

// The minus and a blank stand before the first mark, so -1500 gives "- ", mark, 1,500, mark. The
// lowest 64-bit value is the hard row: its magnitude, 9,223,372,036,854,775,808, is one more than
// a signed 64-bit integer can hold, so negating the value before printing would overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatAmountTest,
    ::testing::Values(GroupCase{0, ",", M + "0" + M}, GroupCase{123, ",", M + "123" + M},
                      GroupCase{1234, ",", M + "1,234" + M}, GroupCase{1234567, ",", M + "1,234,567" + M},
                      GroupCase{123456, ",", M + "123,456" + M}, GroupCase{-1500, ",", "- " + M + "1,500" + M},
                      GroupCase{1234567, "", M + "1234567" + M},
                      GroupCase{std::numeric_limits<std::int64_t>::max(), ",", M + "9,223,372,036,854,775,807" + M},
                      GroupCase{std::numeric_limits<std::int64_t>::min(), ",",
                                "- " + M + "9,223,372,036,854,775,808" + M}));

TEST(GroupThousands, KeepsTheMinusInsideTheMarks)
{
    // Unlike FormatAmount, the minus stays between the marks and has no blank after it, so the two
    // functions are not interchangeable for negative amounts.
    EXPECT_EQ(GroupThousands(",", -1234), M + "-1,234" + M);
    EXPECT_EQ(GroupThousands(".", 1234567), M + "1.234.567" + M);
}

TEST(FormatAmountFloat, RoundsHalvesToEven)
{
    // 2.5 is the row that tells the rounding modes apart: half-to-even gives 2, while rounding
    // halves away from zero would give 3. 3.5 becomes 4 under both.
    EXPECT_EQ(FormatAmountFloat(",", 2.5), M + "2" + M);
    EXPECT_EQ(FormatAmountFloat(",", 3.5), M + "4" + M);
    EXPECT_EQ(FormatAmountFloat(",", 1234.4), M + "1,234" + M);
    EXPECT_EQ(FormatAmountFloat(",", -1500.6), "- " + M + "1,501" + M);
}

// The precision sets how many fraction digits the value is rounded to before it is split into its
// two parts.
struct DecimalCase {
    double value;
    int precision;
    QString expected;
};

class FormatDecimalAmountTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(FormatDecimalAmountTest, ShowsFractionBeforeTheIntegerPart)
{
    EXPECT_EQ(FormatDecimalAmount(",", GetParam().value, GetParam().precision), GetParam().expected);
}

// The fraction is padded to the precision, so 1234.5 at 2 shows 50 and 3.05 shows 05. A fraction
// that rounds to zero drops out along with its slash, and 1.999 at 2 carries over into 2. The sign
// is decided after rounding: -0.001 prints as a plain 0. Ties go to even, so -2.25 at 1 shows 2 as
// its fraction. A precision of 9 still shows four digits, 3457 for 12.3456789.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDecimalAmountTest,
    ::testing::Values(DecimalCase{1234.5, 2, M + "50/" + M + "1,234" + M}, DecimalCase{3.05, 2, M + "05/" + M + "3" + M},
                      DecimalCase{7, 2, M + "7" + M}, DecimalCase{-0.001, 2, M + "0" + M},
                      DecimalCase{-2.25, 1, "- " + M + "2/" + M + "2" + M},
                      DecimalCase{1234.5678, 0, M + "1,235" + M}, DecimalCase{0.5, 0, M + "0" + M},
                      DecimalCase{0.0001, 4, M + "0001/" + M + "0" + M},
                      DecimalCase{12.3456789, 9, M + "3457/" + M + "12" + M},
                      DecimalCase{1.999, 2, M + "2" + M}));

struct WordsCase {
    std::int64_t value;
    QString expected;
};

class NumberToPersianWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(NumberToPersianWordsTest, SpellsTheMagnitude)
{
    EXPECT_EQ(NumberToPersianWords(GetParam().value), GetParam().expected);
}

// The trailing blank is significant: it follows the words of the last three digits, so 1500 ends
// with one, while 1000, 1000000 and 0 do not. The sign is dropped, and -1500 reads like 1500.
// Fifteen digits are the most that is spelled; from 1,000,000,000,000,000 on, a fixed message
// comes back instead, and so it does for the lowest 64-bit value, whose magnitude has no positive
// 64-bit counterpart.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberToPersianWordsTest,
    ::testing::Values(WordsCase{0LL, QStringLiteral(u"صفر")},
                      WordsCase{1LL, QStringLiteral(u"يک ")},
                      WordsCase{11LL, QStringLiteral(u"يازده ")},
                      WordsCase{20LL, QStringLiteral(u"بيست ")},
                      WordsCase{21LL, QStringLiteral(u"بيست و يک ")},
                      WordsCase{100LL, QStringLiteral(u"يکصد ")},
                      WordsCase{101LL, QStringLiteral(u"يکصد و يک ")},
                      WordsCase{115LL, QStringLiteral(u"يکصد و پانزده ")},
                      WordsCase{1000LL, QStringLiteral(u"يک هزار")},
                      WordsCase{1500LL, QStringLiteral(u"يک هزار و پانصد ")},
                      WordsCase{1234567LL, QStringLiteral(u"يک ميليون و دويست و سي و چهار هزار و پانصد و شصت و هفت ")},
                      WordsCase{1000000LL, QStringLiteral(u"يک ميليون")},
                      WordsCase{1000001LL, QStringLiteral(u"يک ميليون و يک ")},
                      WordsCase{999999999999999LL, QStringLiteral(u"نهصد و نود و نه تريليون و نهصد و نود و نه ميليارد و نهصد و نود و نه ميليون و نهصد و نود و نه هزار و نهصد و نود و نه ")},
                      WordsCase{1000000000000000LL, QStringLiteral(u"عدد مورد نظر بسيار بزرگ است و يا معتبر نيست")},
                      WordsCase{-1500LL, QStringLiteral(u"يک هزار و پانصد ")},
                      WordsCase{std::numeric_limits<std::int64_t>::min(), QStringLiteral(u"عدد مورد نظر بسيار بزرگ است و يا معتبر نيست")},
                      WordsCase{9223372036854775807LL, QStringLiteral(u"عدد مورد نظر بسيار بزرگ است و يا معتبر نيست")}));

TEST(AmountToPersianWords, AppendsTheCurrencyWord)
{
    // The currency word is added after a blank of its own. The words for 21 already end in a
    // blank, so two appear here, while 1000 below gets just one. A first argument of 1 selects the
    // first currency word; 2 and 0 both give the other.
    EXPECT_EQ(AmountToPersianWords(1, 21), QStringLiteral(u"بيست و يک  تومان"));
    EXPECT_EQ(AmountToPersianWords(2, 1000), QStringLiteral(u"يک هزار ريال"));
    EXPECT_EQ(AmountToPersianWords(0, -1500), QStringLiteral(u"يک هزار و پانصد  ريال"));
    // Zero and the out-of-range message come back without a currency word.
    EXPECT_EQ(AmountToPersianWords(1, 0), QStringLiteral(u"صفر"));
    EXPECT_EQ(AmountToPersianWords(1, 1000000000000000LL), QStringLiteral(u"عدد مورد نظر بسيار بزرگ است و يا معتبر نيست"));
}

// The amount arrives as text, so the empty and non-numeric inputs can be tested too.
struct DigitsCase {
    QString digits;
    QString expected;
};

class DigitsToPersianWordsTest : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(DigitsToPersianWordsTest, SpellsInvoiceAmounts)
{
    EXPECT_EQ(DigitsToPersianWords(GetParam().digits), GetParam().expected);
}

// The output differs from NumberToPersianWords in small ways that these rows fix: 120 ends in two
// blanks, 1002 in none, 2000 in one, and the word for one hundred is written with another form of
// the letter kaf. Sharing one speller between the two would change these texts. Empty text and
// text with a letter in it give an empty string, not the too-large message.
INSTANTIATE_TEST_SUITE_P(
    Cases, DigitsToPersianWordsTest,
    ::testing::Values(DigitsCase{"22", QStringLiteral(u"بيست و دو ")},
                      DigitsCase{"120", QStringLiteral(u"يكصد و بيست  ")},
                      DigitsCase{"1002", QStringLiteral(u"يک هزار و دو")},
                      DigitsCase{"2000", QStringLiteral(u"دو هزار ")},
                      DigitsCase{"", QString()},
                      DigitsCase{"12a", QString()},
                      DigitsCase{"12", QStringLiteral(u"دوازده ")},
                      DigitsCase{"115", QStringLiteral(u"يكصد و پانزده ")},
                      DigitsCase{"1000000", QStringLiteral(u"يک ميليون ")},
                      DigitsCase{"1000000000000", QStringLiteral(u"يک تريليون ")},
                      DigitsCase{"2002000", QStringLiteral(u"دو ميليون و دو هزار ")},
                      DigitsCase{"1000000000000000", QStringLiteral(u"عدد مورد نظر بسيار بزرگ است و يا معتبر نيست")}));

TEST(SplitAtWidth, ShortTextComesBackWhole)
{
    QString first, rest;
    // Text that needs no split is still trimmed at both ends.
    SplitAtWidth("  short text  ", 20, first, rest);
    EXPECT_EQ(first, "short text");
    EXPECT_TRUE(rest.isEmpty());
}

TEST(SplitAtWidth, BreaksAfterBlanksAndJoinsTheRest)
{
    QString first, rest;
    // The first five letters, a blank, four letters and another blank make exactly 11 characters,
    // so the break falls after the second blank. Trimming then leaves 10 characters in the first
    // line.
    SplitAtWidth("alpha beta gamma delta", 11, first, rest);
    EXPECT_EQ(first, "alpha beta");
    EXPECT_EQ(rest, "gamma delta");
}

TEST(SplitAtWidth, NeverBreaksInsideAWord)
{
    QString first, rest;
    // The first word has 12 letters against a width of 5, and the break waits for the blank after
    // it. The first line can thus be longer than the width, and callers must not size a buffer by
    // it.
    SplitAtWidth("abcdefghijkl mn", 5, first, rest);
    EXPECT_EQ(first, "abcdefghijkl");
    EXPECT_EQ(rest, "mn");
}

TEST(SplitAtWidth, LineMarkEndsTheFirstLine)
{
    QString first, rest;
    SplitAtWidth("one\\two three\\four", 50, first, rest);
    // Shorter than the width: whole, marks included.
    EXPECT_EQ(first, "one\\two three\\four");
    // The text has 18 characters, so at width 5 it has to be split. The backslash ends the first
    // line after three characters, before the width is used up, and the second backslash turns
    // into a blank in the rest.
    SplitAtWidth("one\\two three\\four", 5, first, rest);
    EXPECT_EQ(first, "one");
    EXPECT_EQ(rest, "two three four");
}

struct WrapCase {
    QString text;
    int width;
    QStringList expected;
};

class WrapTextToListTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextToListTest, FillsTrimmedLines)
{
    // Starts with an old entry to prove that the list is replaced, not appended to.
    QStringList list{"stale"};
    WrapTextToList(GetParam().text, GetParam().width, list);
    EXPECT_EQ(list, GetParam().expected);
}

// Blank text gives one empty line, never an empty list. The blank at a break does not count
// towards the width: "aaa bbb" fits in 7 but not in 6. A hyphen or a dot also allows a break and
// stays at the end of its line, as in "first-", while a tab is dropped like a blank. A backslash
// forces a new line even when the whole text would fit. A word wider than the width stays whole,
// as "separated" does at 4, though a run of 150 letters gives one line of 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTextToListTest,
    ::testing::Values(WrapCase{"", 10, {""}}, WrapCase{"   ", 10, {""}},
                      WrapCase{"aaa bbb ccc", 4, {"aaa", "bbb", "ccc"}},
                      WrapCase{"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
                      WrapCase{"aaa bbb ccc", 6, {"aaa", "bbb", "ccc"}},
                      WrapCase{"first-second.third", 7, {"first-", "second.", "third"}},
                      WrapCase{"tab\tseparated", 4, {"tab", "separated"}},
                      WrapCase{"one\\two", 50, {"one", "two"}},
                      WrapCase{"wide    gap", 5, {"wide", "gap"}},
                      WrapCase{QString(150, QLatin1Char('x')), 20, {QString(100, QLatin1Char('x'))}},
                      WrapCase{"مبلغ فاکتور فروش", 6, {"مبلغ", "فاکتور", "فروش"}}));

struct QuickKeyCase {
    QString text;
    QChar key;
    QString expected;
};

class AmountEditQuickKeysTest : public ::testing::TestWithParam<QuickKeyCase> {};

TEST_P(AmountEditQuickKeysTest, MultipliesTheTypedAmount)
{
    EXPECT_EQ(AmountEditQuickKeys(GetParam().text, GetParam().key), GetParam().expected);
}

// Plus multiplies by 1000 and the dot by 100; another key returns the text as it was. Separators
// and marks are removed before reading, and the result carries none. Text without a number counts
// as zero. A product that would pass 9223372036854775807 is not made and the text stays unchanged:
// 9223372036854775 times 1000 still fits, 9223372036854776 times 1000 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, AmountEditQuickKeysTest,
    ::testing::Values(QuickKeyCase{"25", '+', "25000"}, QuickKeyCase{"25", '.', "2500"},
                      QuickKeyCase{"1,250", '+', "1250000"}, QuickKeyCase{M + "1,250" + M, '.', "125000"},
                      QuickKeyCase{"abc", '+', "0"}, QuickKeyCase{"25", '5', "25"},
                      QuickKeyCase{"-3", '+', "-3000"},
                      QuickKeyCase{"9223372036854775", '+', "9223372036854775000"},
                      QuickKeyCase{"9223372036854776", '+', "9223372036854776"},
                      QuickKeyCase{"92233720368547759", '.', "92233720368547759"}));

TEST(DigitCount, CountsDecimalDigitsOfPositiveValues)
{
    EXPECT_EQ(DigitCount(1000), 4);
    EXPECT_EQ(DigitCount(9), 1);
    // Zero and negative values report no digits at all, so a caller that needs at least one place
    // has to see to it.
    EXPECT_EQ(DigitCount(0), 0);
    EXPECT_EQ(DigitCount(-25), 0);
    EXPECT_EQ(DigitCount(std::numeric_limits<std::int64_t>::max()), 19);
}

// ---- numbers typed in a box ----

// What a person types or pastes reads as the number meant, or as no number with the reason.
TEST(NumberBox, ReadsWhatAPersonTypesAndRefusesTheRest)
{
    // Built from the same constants and formatter as the real message, so the expected text
    // follows a change of the limit. The second line tells the user the largest amount allowed.
    const QString tooLarge = MsgBoxTooLarge + QStringLiteral("\r\n")
                             + QStringLiteral("بيشترين مقدار مجاز: ") + AmountInMessage(MaxBoxNumber);
    // A refused row expects zero as its whole number, so a caller must look at the refusal before
    // using the value. Rows that leave out the box get its default settings, which refuse negative
    // numbers and fractions.
    struct Case {
        QString text;
        std::int64_t whole;
        QString refusal;
        TNumberBox box = {};
    };
    // Commas must split the digits into exact groups of three, which is why 5,00 and 1,2345 are
    // refused. The value counts, not the way it is written: 5.00 is whole and -0 is not negative,
    // so both pass. Twenty digits exceed 64 bits yet are reported as too large, not as no number.
    // When decimals are allowed, the whole part of 1.5 is 1, with the fraction cut off.
    const QList<Case> cases{
        {QString(), 0, {}},
        {QStringLiteral("   "), 0, {}},
        {QStringLiteral("5000"), 5000, {}},
        {QStringLiteral(" 5,000 "), 5000, {}},
        {QStringLiteral("1,234,567"), 1234567, {}},
        {QStringLiteral("\u06F5\u06F0\u06F0\u06F0"), 5000, {}},                 // Persian digits
        {QStringLiteral("\u0665\u0660\u0660\u0660"), 5000, {}},                 // Arabic-Indic digits
        {QStringLiteral("\u06F5\u066C\u06F0\u06F0\u06F0"), 5000, {}},          // with the Arabic thousands separator
        {QStringLiteral("\u200F5,000\u200F"), 5000, {}},                        // as the program's own figures print
        {QStringLiteral("007"), 7, {}},
        {QStringLiteral("5.00"), 5, {}},
        {QStringLiteral("999,999,999,999,999"), MaxBoxNumber, {}},
        {QStringLiteral("5000abc"), 0, MsgBoxNotANumber},
        {QStringLiteral("2x"), 0, MsgBoxNotANumber},
        {QStringLiteral("abc"), 0, MsgBoxNotANumber},
        {QStringLiteral("5,00"), 0, MsgBoxNotANumber},
        {QStringLiteral(",500"), 0, MsgBoxNotANumber},
        {QStringLiteral("1,2345"), 0, MsgBoxNotANumber},
        {QStringLiteral("5 000"), 0, MsgBoxNotANumber},
        {QStringLiteral("+5"), 0, MsgBoxNotANumber},
        {QStringLiteral("-"), 0, MsgBoxNotANumber},
        {QStringLiteral("."), 0, MsgBoxNotANumber},
        {QStringLiteral("1.2.3"), 0, MsgBoxNotANumber},
        {QString(QChar(u'\0')), 0, MsgBoxNotANumber},
        {QStringLiteral("1.5"), 0, MsgBoxNotWhole},
        {QStringLiteral("\u06F1\u066B\u06F5"), 0, MsgBoxNotWhole},             // 1.5 with the Arabic decimal point
        {QStringLiteral("-5"), 0, MsgBoxNotNegative},
        {QStringLiteral("\u22125"), 0, MsgBoxNotNegative},
        {QStringLiteral("-0"), 0, {}},
        {QStringLiteral("1,000,000,000,000,000"), 0, tooLarge},
        {QStringLiteral("12345678901234567890"), 0, tooLarge},
        {QStringLiteral("-5"), -5, {}, {.Signed = true}},
        {QStringLiteral("1.5"), 1, {}, {.Decimal = true}},
        {QStringLiteral("101"), 0, MsgBoxTooLarge + QStringLiteral("\r\n") + QStringLiteral("بيشترين مقدار مجاز: ") + AmountInMessage(100),
         {.Largest = 100}},
    };
    for (const Case &c : cases) {
        // The rows share the same assertions, so the trace is what names the typed text in a
        // failure.
        SCOPED_TRACE(c.text.toStdString());
        const TBoxNumber read = ReadBoxNumber(c.text, c.box);
        EXPECT_EQ(read.Refusal, c.refusal);
        EXPECT_EQ(read.Whole, c.whole);
        // A blank box and a typed 0 both read as zero; this flag is the one thing that tells them
        // apart.
        EXPECT_EQ(read.Empty, c.text.trimmed().isEmpty());
    }
    EXPECT_DOUBLE_EQ(ReadBoxNumber(QStringLiteral("\u06F1\u06F2\u066B\u06F5"), {.Decimal = true}).Decimal, 12.5);
    // The whole part here is zero and cannot carry a sign, so the minus has to reach the decimal
    // value separately.
    EXPECT_DOUBLE_EQ(ReadBoxNumber(QStringLiteral("-0.25"), {.Signed = true, .Decimal = true}).Decimal, -0.25);
}

} // namespace
