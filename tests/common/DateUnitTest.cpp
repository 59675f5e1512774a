/*
 * Checks the date conversion, parsing, day arithmetic and clock-based texts of TFarDate against
 * fixed examples and against Qt's own calendar. Small helpers build records, texts and moments;
 * tables of cases feed the parameterised tests, and two long loops walk whole ranges of days
 * through both conversions. A refused date shows up as a zero record or an empty string, and some
 * entry points also raise a warning. Tests that expect a warning create a ScriptedDialogs first so
 * that the message is recorded, and tests of the current day create a PinnedClock before they ask
 * for it.
 */
#include <QDate>
#include <gtest/gtest.h>

#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "support/PinnedClock.h"
#include "support/ScriptedDialogs.h"

namespace {

// The casts narrow the ints to the field types, so a part too large for its field would wrap
// silently. Pass only parts that fit; oversized numbers are tested as text instead.
RecDate D(int y, int m, int d) { return RecDate{Word(y), Byte(m), Byte(d)}; }

// Comparing through text makes a failed check print a date such as 1399/12/30 rather than raw
// record fields.
std::string Str(const RecDate &r) { return TFarDate::FDateToStr(r).toStdString(); }

// The time of day defaults to 10:05:03 for tests where only the day matters.
QDateTime At(int y, int m, int d, int hh = 10, int mm = 5, int ss = 3)
{
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss));
}

} // namespace

// ---- Conversions ----

struct KnownDay {
    RecDate gregorian;
    RecDate solar;
};

class KnownDays : public ::testing::TestWithParam<KnownDay> {};

TEST_P(KnownDays, ConvertBothWays)
{
    // One table row drives both directions, so a pair that holds one way only still fails.
    const KnownDay k = GetParam();
    EXPECT_EQ(Str(TFarDate::MiladiToShamsi(k.gregorian)), Str(k.solar));
    EXPECT_EQ(Str(TFarDate::ShamsiToMiladi(k.solar)), Str(k.gregorian));
}

// Most rows sit on the two sides of a Solar new year, where a wrong leap year shows first.
// 2024-03-20 is 1403/01/01, and 365 days later 2025-03-20 is still 1403/12/30 because 1403 has 366
// days; 1404 has 365, so it ends on 12/29.
INSTANTIATE_TEST_SUITE_P(
    DateUnit, KnownDays,
    ::testing::Values(KnownDay{D(2021, 3, 20), D(1399, 12, 30)}, KnownDay{D(2021, 3, 21), D(1400, 1, 1)},
                      KnownDay{D(2022, 3, 21), D(1401, 1, 1)}, KnownDay{D(2021, 1, 1), D(1399, 10, 12)},
                      KnownDay{D(2024, 3, 20), D(1403, 1, 1)}, KnownDay{D(2025, 3, 20), D(1403, 12, 30)},
                      KnownDay{D(2025, 3, 21), D(1404, 1, 1)}, KnownDay{D(2026, 3, 20), D(1404, 12, 29)},
                      KnownDay{D(2026, 3, 21), D(1405, 1, 1)}, KnownDay{D(2026, 12, 16), D(1405, 9, 25)},
                      KnownDay{D(2000, 1, 1), D(1378, 10, 11)}, KnownDay{D(1979, 2, 11), D(1357, 11, 22)},
                      KnownDay{D(1921, 3, 21), D(1300, 1, 1)}, KnownDay{D(2024, 2, 29), D(1402, 12, 10)}));

TEST(DateUnit, ImpossibleDatesConvertToZero)
{
    // 1400 is a common year, so its month 12 stops at day 29 and day 30 must be refused rather
    // than rolled over to 1401/01/01.
    EXPECT_EQ(TFarDate::ShamsiToMiladi(D(1400, 12, 30)), RecDate{});
    EXPECT_EQ(TFarDate::ShamsiToMiladi(D(1400, 13, 1)), RecDate{});
    EXPECT_EQ(TFarDate::MiladiToShamsi(D(2023, 2, 29)), RecDate{});
    // A zero record converts to a zero record, so a failed conversion stays recognisable when its
    // result is passed on to the other one.
    EXPECT_EQ(TFarDate::MiladiToShamsi(RecDate{}), RecDate{});
}

// Every Solar day of the accepted years follows the one before it, and both conversions
// lead back to it through the system's own Gregorian calendar.
TEST(DateUnit, EveryAcceptedSolarDayRoundTrips)
{
    // DayNumber's result is dereferenced directly, so both ends of the range have to be valid
    // dates.
    const qint64 first = *TFarDate::DayNumber(Shamsi, D(1300, 1, 1));
    const qint64 last = *TFarDate::DayNumber(Shamsi, D(1500, 12, TFarDate::DaysInMonth(Shamsi, 1500, 12)));
    // Starting one day before the range gives the first pass a predecessor. That day lies in 1299,
    // so FromDayNumber and DaysInMonth must also work just outside the years that text validation
    // accepts.
    RecDate prev = TFarDate::FromDayNumber(Shamsi, first - 1);
    ASSERT_EQ(Str(prev), "1299/12/29");
    int leapYears = 0;
    for (qint64 jd = first; jd <= last; ++jd) {
        const RecDate s = TFarDate::FromDayNumber(Shamsi, jd);
        ASSERT_TRUE(TFarDate::IsValidDate(Shamsi, s)) << jd;
        // Exactly one of two steps is legal: the day grows by one within the same month, or the
        // month turns.
        const bool nextDay = s.Day == prev.Day + 1 && s.Month == prev.Month && s.Year == prev.Year;
        // A turn counts only if the previous day was the last of its month, so 1400/06/30 followed
        // by 1400/07/01 would fail while 1400/06/31 followed by it passes. This ties FromDayNumber
        // to DaysInMonth.
        const bool nextMonth = s.Day == 1 && prev.Day == TFarDate::DaysInMonth(Shamsi, prev.Year, prev.Month)
            && ((s.Month == prev.Month + 1 && s.Year == prev.Year) || (s.Month == 1 && prev.Month == 12 && s.Year == prev.Year + 1));
        ASSERT_TRUE(nextDay || nextMonth) << Str(prev) << " then " << Str(s);

        const RecDate g = TFarDate::ShamsiToMiladi(s);
        // The day number is used as a Julian day, which lets QDate supply the Gregorian answer
        // independently of the conversion under test.
        const QDate q = QDate::fromJulianDay(jd);
        ASSERT_EQ(Str(g), Str(D(q.year(), q.month(), q.day())));
        ASSERT_EQ(Str(TFarDate::MiladiToShamsi(g)), Str(s));
        // QDate counts Monday as 1 up to Sunday as 7; the remainder turns Sunday into 0 and leaves
        // the others alone, which is the numbering DayOfWeek uses.
        ASSERT_EQ(TFarDate::DayOfWeek(Shamsi, s), q.dayOfWeek() % 7);
        // Day 30 of month 12 exists only in a leap year, so it is met once for each. The 201 years
        // from 1300 to 1500 times 8/33 give about 48.7, close to the 49 expected below.
        if (s.Month == 12 && s.Day == 30)
            ++leapYears;
        prev = s;
    }
    // Eight leap years in every 33, give or take the cycle breaks.
    EXPECT_EQ(leapYears, 49);
}

TEST(DateUnit, EveryAcceptedGregorianDayRoundTrips)
{
    // The range begins in Solar 1278, earlier than the 1300 at which text validation starts, so
    // the record conversions must accept those years as well.
    for (QDate q(1900, 1, 1); q <= QDate(2100, 12, 31); q = q.addDays(1)) {
        const RecDate g = D(q.year(), q.month(), q.day());
        const RecDate s = TFarDate::MiladiToShamsi(g);
        // Testing for the zero record first separates a refused day from one converted wrongly.
        // The ASSERT forms stop at the first bad day instead of reporting tens of thousands.
        ASSERT_NE(s, RecDate{}) << q.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(TFarDate::ShamsiToMiladi(s), g) << q.toString(Qt::ISODate).toStdString();
    }
}

// ---- Leap years and month bounds ----

struct LeapCase {
    TDateKind kind;
    int year;
    bool leap;
};

class LeapYears : public ::testing::TestWithParam<LeapCase> {};

TEST_P(LeapYears, FollowTheOfficialCalendar)
{
    const LeapCase c = GetParam();
    EXPECT_EQ(TFarDate::IsMyLeapYear(c.kind, Word(c.year)), c.leap) << c.year;
    // The leap flag and the length of month 12 must agree, since parsing and month bounds depend
    // on that length. Other calendars are left out because this 30 or 29 rule is Solar only.
    if (c.kind == Shamsi)
        EXPECT_EQ(TFarDate::DaysInMonth(Shamsi, c.year, 12), c.leap ? 30 : 29);
}

// The Solar leap years here run 1395, 1399, 1403 and then 1408, a gap of five, so a plain
// every-fourth-year rule would fail. Gregorian 1900 and 2100 cover the century exception and 2000
// the exception to it. Qamari and Kurdi years are expected to give false.
INSTANTIATE_TEST_SUITE_P(DateUnit, LeapYears,
                         ::testing::Values(LeapCase{Shamsi, 1395, true}, LeapCase{Shamsi, 1399, true},
                                           LeapCase{Shamsi, 1400, false}, LeapCase{Shamsi, 1401, false},
                                           LeapCase{Shamsi, 1402, false}, LeapCase{Shamsi, 1403, true},
                                           LeapCase{Shamsi, 1404, false}, LeapCase{Shamsi, 1408, true},
                                           LeapCase{Miladi, 2000, true}, LeapCase{Miladi, 1900, false},
                                           LeapCase{Miladi, 2024, true}, LeapCase{Miladi, 2023, false},
                                           LeapCase{Miladi, 2100, false}, LeapCase{Qamari, 1445, false},
                                           LeapCase{Kurdi, 2724, false}));

TEST(DateUnit, MonthLengths)
{
    // Six months of 31 days and five of 30 are the same in every Solar year; month 12 varies and
    // is checked with the leap years.
    for (int m = 1; m <= 6; ++m)
        EXPECT_EQ(TFarDate::DaysInMonth(Shamsi, 1400, m), 31) << m;
    for (int m = 7; m <= 11; ++m)
        EXPECT_EQ(TFarDate::DaysInMonth(Shamsi, 1400, m), 30) << m;
    EXPECT_EQ(TFarDate::DaysInMonth(Miladi, 2024, 2), 29);
    EXPECT_EQ(TFarDate::DaysInMonth(Miladi, 2023, 2), 28);
    // A length of 0 stands for a month that does not exist or a calendar without month lengths, so
    // no day from 1 upwards can fit in it.
    EXPECT_EQ(TFarDate::DaysInMonth(Shamsi, 0, 1), 0);
    EXPECT_EQ(TFarDate::DaysInMonth(Shamsi, 1400, 0), 0);
    EXPECT_EQ(TFarDate::DaysInMonth(Shamsi, 1400, 13), 0);
    EXPECT_EQ(TFarDate::DaysInMonth(Qamari, 1445, 1), 0);
}

struct MonthBoundsCase {
    const char *source, *start, *end;
};

class MonthBounds : public ::testing::TestWithParam<MonthBoundsCase> {};

TEST_P(MonthBounds, AreTheFirstAndTrueLastDay)
{
    const MonthBoundsCase c = GetParam();
    // The outputs start as "x" so that the empty results expected for bad input prove the call
    // cleared them.
    QString start = QStringLiteral("x"), end = QStringLiteral("x");
    TFarDate::GetStartEndMonthDate(QString::fromUtf8(c.source), start, end);
    EXPECT_EQ(start.toStdString(), c.start);
    EXPECT_EQ(end.toStdString(), c.end);
}

// The end comes from the real month length, not from the source day: 1403/12/29 gives 1403/12/30,
// while 1400/12/10 gives 1400/12/29. Text that does not parse empties both bounds.
INSTANTIATE_TEST_SUITE_P(DateUnit, MonthBounds,
                         ::testing::Values(MonthBoundsCase{"1399/12/10", "1399/12/01", "1399/12/30"},
                                           MonthBoundsCase{"1400/12/10", "1400/12/01", "1400/12/29"},
                                           MonthBoundsCase{"1403/12/29", "1403/12/01", "1403/12/30"},
                                           MonthBoundsCase{"1404/12/01", "1404/12/01", "1404/12/29"},
                                           MonthBoundsCase{"1400/07/15", "1400/07/01", "1400/07/30"},
                                           MonthBoundsCase{"1400/01/31", "1400/01/01", "1400/01/31"},
                                           MonthBoundsCase{"1400/ab/01", "", ""}, MonthBoundsCase{"", "", ""}));

// ---- Parsing, validation and normal form ----

struct ValidationCase {
    const char *text;
    TDateKind kind;
    const char *normal; // empty when refused
};

class Validation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(Validation, AcceptsRealDatesOfTheAcceptedYears)
{
    const ValidationCase c = GetParam();
    // The check rewrites its argument: a good date is left in padded form, so 1400/1/5 becomes
    // 1400/01/05, and a refused one is left empty.
    QString text = QString::fromUtf8(c.text);
    const bool expectOk = *c.normal != '\0';
    EXPECT_EQ(TFarDate::CheckStrDateValid2(text, c.kind), expectOk) << c.text;
    EXPECT_EQ(text.toStdString(), c.normal);

    // The record starts as a non-zero value, so the zero record expected after a refusal must have
    // been written by the call.
    RecDate r = D(1, 1, 1);
    // The original text is passed again because the first check has already changed the local
    // copy.
    EXPECT_EQ(TFarDate::EncodeStrDate2(QString::fromUtf8(c.text), c.kind, r), expectOk);
    if (!expectOk)
        EXPECT_EQ(r, RecDate{});
}

// The accepted years are 1300 to 1500 for Solar and 1900 to 2100 for Gregorian, with cases just
// inside or outside the limits. The oversized numbers catch narrowing before the range check:
// 66936 is 65536 + 1400 and 257 is 256 + 1, so cut to 16 and 8 bits they would pass as year 1400
// and month or day 1. Persian and Arabic digits must come out as ASCII digits.
INSTANTIATE_TEST_SUITE_P(
    DateUnit, Validation,
    ::testing::Values(ValidationCase{"1399/12/30", Shamsi, "1399/12/30"}, ValidationCase{"1400/12/30", Shamsi, ""},
                      ValidationCase{"1403/12/30", Shamsi, "1403/12/30"}, ValidationCase{"1404/12/30", Shamsi, ""},
                      ValidationCase{"1400/1/5", Shamsi, "1400/01/05"}, ValidationCase{"1400/13/01", Shamsi, ""},
                      ValidationCase{"1400/00/10", Shamsi, ""}, ValidationCase{"1400/01/00", Shamsi, ""},
                      ValidationCase{"1400/06/31", Shamsi, "1400/06/31"}, ValidationCase{"1400/07/31", Shamsi, ""},
                      ValidationCase{"1299/01/01", Shamsi, ""}, ValidationCase{"1300/01/01", Shamsi, "1300/01/01"},
                      ValidationCase{"1500/12/29", Shamsi, "1500/12/29"}, ValidationCase{"1501/01/01", Shamsi, ""},
                      ValidationCase{"abcd/01/01", Shamsi, ""}, ValidationCase{"1400/01", Shamsi, ""},
                      ValidationCase{"1400/01/01/01", Shamsi, ""}, ValidationCase{"", Shamsi, ""},
                      ValidationCase{"1400-01-01", Shamsi, ""}, ValidationCase{"66936/01/01", Shamsi, ""},
                      ValidationCase{"1400/257/01", Shamsi, ""}, ValidationCase{"1400/01/257", Shamsi, ""},
                      ValidationCase{"2024/2/29", Miladi, "2024/02/29"}, ValidationCase{"2023/02/29", Miladi, ""},
                      ValidationCase{"1899/12/31", Miladi, ""}, ValidationCase{"2101/01/01", Miladi, ""},
                      ValidationCase{"1400/01/01", Qamari, ""},
                      // Typed on a Persian or an Arabic keyboard.
                      ValidationCase{"۱۴۰۰/۱/۵", Shamsi, "1400/01/05"}, ValidationCase{"١٤٠٣/١٢/٣٠", Shamsi, "1403/12/30"},
                      ValidationCase{"۱۴۰۰/۱۳/۰۱", Shamsi, ""}));

TEST(DateUnit, EncodeStrDateTakesTheDelimiterGiven)
{
    RecDate r;
    // The same hyphenated form is refused in the validation cases, where no delimiter is given and
    // the slash applies.
    EXPECT_TRUE(TFarDate::EncodeStrDate(QStringLiteral("1400-1-5"), Shamsi, r, u'-'));
    EXPECT_EQ(r, D(1400, 1, 5));
}

TEST(DateUnit, InvalidDateWarnsOnceOnlyFromTheLoudForms)
{
    // The recorder must exist before the first call that can warn, because it takes the messages
    // only while it is installed.
    ScriptedDialogs dialogs;
    RecDate r = D(1400, 1, 1);
    EXPECT_FALSE(TFarDate::EncodeStrDate(QStringLiteral("1400/12/30"), Shamsi, r));
    EXPECT_EQ(r, RecDate{});
    QString text = QStringLiteral("1400/13/01");
    EXPECT_FALSE(TFarDate::CheckStrDateValid(text, Shamsi));
    EXPECT_TRUE(text.isEmpty());
    // One message for each of the two failed calls; a second warning for the same mistake would
    // raise the count.
    ASSERT_EQ(dialogs.messages().size(), 2u);
    for (const auto &s : dialogs.messages()) {
        EXPECT_EQ(s.text, TFarDate::InvalidDateText);
        EXPECT_EQ(s.kind, mtWarning);
        EXPECT_EQ(s.buttons, mbOK);
    }

    // The forms ending in 2 refuse silently, and a loud form given a good date says nothing
    // either, so the count checked at the end is still two.
    text = QStringLiteral("1400/12/30");
    EXPECT_FALSE(TFarDate::CheckStrDateValid2(text, Shamsi));
    EXPECT_FALSE(TFarDate::EncodeStrDate2(QStringLiteral("x"), Shamsi, r));
    text = QStringLiteral("1400/1/5");
    EXPECT_TRUE(TFarDate::CheckStrDateValid(text, Shamsi));
    EXPECT_EQ(text, QStringLiteral("1400/01/05"));
    EXPECT_EQ(dialogs.messages().size(), 2u);
}

TEST(DateUnit, GetFarsiRecordDateValidatesTheGregorianDay)
{
    ScriptedDialogs dialogs;
    EXPECT_EQ(TFarDate::GetFarsiRecordDate(2021, 3, 20), D(1399, 12, 30));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // 30 February does not exist, so the day must be refused with one warning before any
    // conversion, while the good date above leaves no message.
    EXPECT_EQ(TFarDate::GetFarsiRecordDate(2021, 2, 30), RecDate{});
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, TFarDate::InvalidDateText);
}

TEST(DateUnit, FDateToStrPadsMonthAndDayOnly)
{
    EXPECT_EQ(TFarDate::FDateToStr(D(1400, 1, 5)), QStringLiteral("1400/01/05"));
    // A three-digit year stays three digits long; only month and day are filled to two.
    EXPECT_EQ(TFarDate::FDateToStr(D(999, 11, 25), u'-'), QStringLiteral("999-11-25"));
}

struct CompareCase {
    const char *first, *second;
    int result;
};

class CompareDates : public ::testing::TestWithParam<CompareCase> {};

// Text order matches date order only because month and day are padded: 1400/02/01 sorts before
// 1400/11/01, whereas an unpadded 1400/2/1 would sort after it. The result must be exactly -1, 0
// or 1, and an empty string sorts before a date.
TEST_P(CompareDates, OrderAsText)
{
    const CompareCase c = GetParam();
    EXPECT_EQ(TFarDate::CompareFDateStr(QString::fromUtf8(c.first), QString::fromUtf8(c.second)), c.result);
}

INSTANTIATE_TEST_SUITE_P(DateUnit, CompareDates,
                         ::testing::Values(CompareCase{"1400/01/05", "1400/01/05", 0},
                                           CompareCase{"1399/12/30", "1400/01/01", -1},
                                           CompareCase{"1400/01/01", "1399/12/30", 1},
                                           CompareCase{"1400/02/01", "1400/11/01", -1}, CompareCase{"", "1400/01/01", -1}));

// ---- Day arithmetic ----

struct IncrementCase {
    const char *source;
    TDateKind kind;
    // 1 moves forward, while 0 and -1 both move back; days holds the distance as a count that is
    // not negative in these cases.
    int isIncrement, days;
    const char *result;
};

class Increment : public ::testing::TestWithParam<IncrementCase> {};

TEST_P(Increment, MovesOverTrueMonthLengths)
{
    const IncrementCase c = GetParam();
    // The table includes an invalid source, 1400/12/30, whose warning is taken by this recorder.
    ScriptedDialogs dialogs;
    QString result = QStringLiteral("x");
    TFarDate::DateIncrement(QString::fromUtf8(c.source), c.kind, result, c.isIncrement, c.days);
    EXPECT_EQ(result.toStdString(), c.result);
}

// Adding 10 days to 1399/12/25 uses five to reach 12/30 of that leap year and five more to reach
// 1400/01/05; going back 10 days returns to the start. Only the source has to lie in the accepted
// years, since 1500/12/29 plus one day gives 1501/01/01.
INSTANTIATE_TEST_SUITE_P(
    DateUnit, Increment,
    ::testing::Values(IncrementCase{"1399/12/25", Shamsi, 1, 10, "1400/01/05"},
                      IncrementCase{"1400/01/05", Shamsi, 0, 10, "1399/12/25"},
                      IncrementCase{"1400/01/05", Shamsi, -1, 10, "1399/12/25"},
                      IncrementCase{"1399/12/29", Shamsi, 1, 1, "1399/12/30"},
                      IncrementCase{"1400/12/29", Shamsi, 1, 1, "1401/01/01"},
                      IncrementCase{"1403/12/29", Shamsi, 1, 1, "1403/12/30"},
                      IncrementCase{"1404/12/29", Shamsi, 1, 1, "1405/01/01"},
                      IncrementCase{"1405/01/01", Shamsi, 0, 1, "1404/12/29"},
                      IncrementCase{"1400/06/31", Shamsi, 1, 1, "1400/07/01"},
                      IncrementCase{"1400/07/01", Shamsi, 0, 1, "1400/06/31"},
                      IncrementCase{"1399/01/01", Shamsi, 1, 366, "1400/01/01"},
                      IncrementCase{"1400/01/01", Shamsi, 1, 365, "1401/01/01"},
                      IncrementCase{"1400/05/17", Shamsi, 1, 0, "1400/05/17"},
                      IncrementCase{"1500/12/29", Shamsi, 1, 1, "1501/01/01"},
                      IncrementCase{"2024/02/28", Miladi, 1, 1, "2024/02/29"},
                      IncrementCase{"2024/01/01", Miladi, 0, 1, "2023/12/31"},
                      IncrementCase{"1400/12/30", Shamsi, 1, 1, ""}));

TEST(DateUnit, IncrementOfAnInvalidDateWarns)
{
    ScriptedDialogs dialogs;
    QString result = QStringLiteral("x");
    TFarDate::DateIncrement(QStringLiteral("1400/13/01"), Shamsi, result, 1, 3);
    EXPECT_TRUE(result.isEmpty());
    // The bad source is reported once, and the result is emptied rather than left at its earlier
    // value.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, TFarDate::InvalidDateText);
}

// ---- Today, names and times ----

TEST(DateUnit, TodayFollowsTheClock)
{
    // With the clock pinned, the expected day can be written out: 2026-12-16 is 1405/09/25, as in
    // the table of known days.
    PinnedClock clock(At(2026, 12, 16));
    EXPECT_EQ(TFarDate::GetFarsiDateNow(), QStringLiteral("1405/09/25"));
    EXPECT_EQ(TFarDate::GetFarsiDateNow(u'-'), QStringLiteral("1405-09-25"));
    EXPECT_EQ(TFarDate::GetFarsiRecordDateNow(), D(1405, 9, 25));
}

TEST(DateUnit, TodayOutsideTheAcceptedYearsIsEmpty)
{
    // This is the first day after the accepted Gregorian years. Its Solar year, 1479, is inside
    // the Solar limits, so the Gregorian limit has to be the one that refuses it, even for the
    // Solar texts.
    PinnedClock clock(At(2101, 1, 1));
    EXPECT_TRUE(TFarDate::GetFarsiDateNow().isEmpty());
    EXPECT_EQ(TFarDate::GetFarsiRecordDateNow(), RecDate{});
    EXPECT_TRUE(TFarDate::GetTodayString(Shamsi).isEmpty());
    EXPECT_TRUE(TFarDate::GetTodayString(Miladi).isEmpty());
}

TEST(DateUnit, WeekdaysStartOnSunday)
{
    // 2026-12-16 is a Wednesday, 2024-03-20 (1403/01/01) too; 1405/09/28 is a Saturday.
    EXPECT_EQ(TFarDate::DayOfWeek(Shamsi, D(1405, 9, 25)), 3);
    EXPECT_EQ(TFarDate::DayOfWeek(Miladi, D(2024, 3, 20)), 3);
    // Saturday has index 6, the last, because the names begin with Sunday at 0.
    EXPECT_EQ(TFarDate::WeekDayNames[TFarDate::DayOfWeek(Shamsi, D(1405, 9, 28))], QStringLiteral("شنبه"));
    // An invalid date gives -1, which is no index into WeekDayNames, so test for it before looking
    // up a name.
    EXPECT_EQ(TFarDate::DayOfWeek(Shamsi, D(1400, 12, 30)), -1);

    PinnedClock clock(At(2026, 12, 16));
    EXPECT_EQ(TFarDate::GetTodayDayOfWeek(), TFarDate::WeekDayNames[3]);
    // The expected name is spelled with the Arabic forms of yeh and kaf. QString compares code
    // points, so retyping it with the Persian letters would break the match even though it looks
    // the same.
    EXPECT_EQ(TFarDate::WeekDayNames[0], QStringLiteral("يكشنبه"));
}

TEST(DateUnit, TodayInWords)
{
    PinnedClock clock(At(2026, 3, 5));
    // 2026-03-05 is a Thursday, 1404/12/14.
    EXPECT_EQ(TFarDate::GetTodayString(Shamsi),
              TFarDate::WeekDayNames[4] + QStringLiteral("، 14 ") + SolarMonthNames[12] + QStringLiteral(" 1404"));
    // The text starts with a right-to-left mark because its first visible character is a digit,
    // which sets no direction by itself. The Solar text starts with a weekday name and needs no
    // mark.
    EXPECT_EQ(TFarDate::GetTodayString(Miladi), QChar(0x200F) + QStringLiteral("5 ") + TFarDate::MiladiMonthNames[3]
                                                    + QStringLiteral(" 2026 ميلادي"));
    EXPECT_TRUE(TFarDate::GetTodayString(Qamari).isEmpty());
}

TEST(DateUnit, MonthNameTables)
{
    // Comparing addresses requires both names to refer to one table, not to two tables with equal
    // contents.
    EXPECT_EQ(&SolarMonthNames, &PersianMonthNames);
    // Month names are indexed from 1 to 12, so a month number is used without subtracting one.
    EXPECT_EQ(SolarMonthNames[1], QStringLiteral("فروردين"));
    EXPECT_EQ(SolarMonthNames[12], QStringLiteral("اسفند"));
    EXPECT_EQ(TFarDate::MiladiMonthNames[1], QStringLiteral("ژانويه"));
    EXPECT_EQ(TFarDate::MiladiMonthNames[12], QStringLiteral("دسامبر"));
}

TEST(DateUnit, TimeTexts)
{
    // The fourth field of the record, 2 here, has no effect on the text.
    EXPECT_EQ(TFarDate::FTimeToStr(RecTime{9, 7, 3, 2}, u'-'), QStringLiteral("09-07-03"));
    PinnedClock clock(At(2021, 3, 25, 9, 7, 3));
    EXPECT_EQ(TFarDate::GetSimpleTimeNow(), QStringLiteral("09:07:03"));
    EXPECT_EQ(TFarDate::GetFarsiDateTimeNow(u'-'), QStringLiteral("1400-01-05--09-07-03"));
    // The delimiter changes the date part only; the time part keeps its hyphens even when a slash
    // is given.
    EXPECT_EQ(TFarDate::GetFarsiDateTimeNow(u'/'), QStringLiteral("1400/01/05--09-07-03"));
    EXPECT_EQ(TFarDate::GetCustomFarsiDateTimeNow(u'-'), QStringLiteral("1400-01-05--09-07-03"));
}

struct TimeCase {
    const char *text;
    bool ok;
    int hour, minute, second;
};

class ParseTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ParseTime, MissingPartsAreZero)
{
    const TimeCase c = GetParam();
    ScriptedDialogs dialogs;
    // All four fields start with values the expected results do not contain, so each one must be
    // written by the call.
    RecTime t{5, 5, 5, 1};
    EXPECT_EQ(TFarDate::EncodeStrTime(QString::fromUtf8(c.text), u':', t), c.ok) << c.text;
    // The fourth field must become 2 on success and on failure alike, while a refused text sets
    // hour, minute and second to zero.
    EXPECT_EQ(t, (RecTime{Byte(c.hour), Byte(c.minute), Byte(c.second), 2}));
    ASSERT_EQ(dialogs.messages().size(), c.ok ? 0u : 1u);
    if (!c.ok)
        EXPECT_EQ(dialogs.messages()[0].text, TFarDate::InvalidTimeText);
}

// Parts are read from the hour on, so "12" is 12:00:00 and "9:5" is 09:05:00. One bad part
// discards the good ones: "12:00:60" leaves hour 0, not 12. Empty text is refused, although
// missing minutes and seconds are allowed.
INSTANTIATE_TEST_SUITE_P(DateUnit, ParseTime,
                         ::testing::Values(TimeCase{"12", true, 12, 0, 0}, TimeCase{"9:5", true, 9, 5, 0},
                                           TimeCase{"23:59:59", true, 23, 59, 59}, TimeCase{"0:0:0", true, 0, 0, 0},
                                           TimeCase{"24:00", false, 0, 0, 0}, TimeCase{"12:60", false, 0, 0, 0},
                                           TimeCase{"12:00:60", false, 0, 0, 0}, TimeCase{"1:2:3:4", false, 0, 0, 0},
                                           TimeCase{"ab", false, 0, 0, 0}, TimeCase{"", false, 0, 0, 0},
                                           TimeCase{"-1", false, 0, 0, 0}, TimeCase{"12:x", false, 0, 0, 0}));
