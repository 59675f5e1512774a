/*
 * Checks, converts, formats and shifts Solar (Shamsi) and Gregorian (Miladi) dates, with the
 * Julian day number as the meeting point: DayNumber turns a date into a day count and
 * FromDayNumber turns it back, and conversion and date stepping are built on that pair. Texts
 * enter through parseDate, which also checks them, and leave through FDateToStr. A RecDate of
 * zeros means "no date", so callers compare with it before printing. Functions about the present
 * moment read it from Now(), which asks the clock set by SetClock or else the system.
 */
#include "common/DateUnit.h"

#include "common/MessageDlgUnit.h"
#include "platform/LatinDigits.h"

#include <QDate>
#include <QStringList>

// Only a reference is bound here, so it does not matter whether the names in the other unit have
// been built yet.
const std::array<QString, 13> &SolarMonthNames = PersianMonthNames;

// Sunday is index 0 and Saturday 6, the numbering DayOfWeek returns.
const std::array<QString, 7> TFarDate::WeekDayNames = {
    QStringLiteral("يكشنبه"), QStringLiteral("دوشنبه"), QStringLiteral("سه شنبه"), QStringLiteral("چهارشنبه"), QStringLiteral("پنج شنبه"), QStringLiteral("جمعه"), QStringLiteral("شنبه")};
// Index 0 is empty so that a month number 1..12 can be used directly.
const std::array<QString, 13> TFarDate::MiladiMonthNames = {
    QString(), QStringLiteral("ژانويه"), QStringLiteral("فوريه"), QStringLiteral("مارس"), QStringLiteral("آوريل"), QStringLiteral("مي"), QStringLiteral("ژوئن"), QStringLiteral("ژوئيه"), QStringLiteral("آگوست"), QStringLiteral("سپتامبر"), QStringLiteral("اکتبر"), QStringLiteral("نوامبر"), QStringLiteral("دسامبر")};
const QString TFarDate::InvalidDateText = QStringLiteral("تاريخ وارد شده معتبر نيست!");
const QString TFarDate::InvalidTimeText = QStringLiteral("زمان وارد شده معتبر نيست!");

namespace {

// Pieces of today's date in words.
constexpr QChar kRtlMark(0x200F);
const QString kSolarDaySeparator = QStringLiteral("، ");
const QString kMiladiWord = QStringLiteral("ميلادي");

// Accepted years per kind (Shamsi, Miladi); the other kinds have no calendar behind them.
constexpr int kMinYear[] = {1300, 1900};
// Indexed by the TDateKind value, so Shamsi and Miladi must stay 0 and 1; a kind must be tested
// before it is used as an index.
constexpr int kMaxYear[] = {1500, 2100};

// Days before each Solar month, the last entry the days of a common year.
constexpr std::array<int, 13> kShamsiDaysBefore = {0, 31, 62, 93, 124, 155, 186, 216, 246, 276, 306, 336, 365};
// The last month has its common-year length; DaysInMonth adds the 30th day in leap years.
constexpr std::array<int, 12> kShamsiMonthDays = {31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 29};

// Solar years at which the 33-year cycle of leap years is broken (Borkowski's table);
// the arithmetic below holds from the first entry up to, not including, the last.
constexpr std::array<int, 20> kBreaks = {-61, 9, 38, 199, 426, 686, 756, 818, 1111, 1181,
                                         1210, 1635, 2060, 2097, 2192, 2262, 2324, 2394, 2456, 3178};

struct SolarYear {
    bool leap;
    int gregorianYear; // the Gregorian year in which the Solar year begins
    int marchDay;      // the day of March on which 1 Farvardin falls
};

// Finds leap status and New Year's day by comparing the leap days both calendars have gathered.
// For 1403 the last break passed is 1210, so n = 193; leapJ ends at 341, leapG is 506 - 15 - 150 =
// 341, and the year begins on 20 March 2024. It is leap, as (194 % 33 - 1) % 4 = 0.
std::optional<SolarYear> solarYear(int jy)
{
    if (jy < 1 || jy >= kBreaks.back())
        return std::nullopt;
    const int gy = jy + 621;
    int leapJ = -14;
    int jp = kBreaks.front();
    int jump = 0;
    for (std::size_t i = 1; i < kBreaks.size(); ++i) {
        const int jm = kBreaks[i];
        jump = jm - jp;
        if (jy < jm)
            break;
        // Adds the leap days of a whole span between two breaks: 8 for each full 33-year cycle and
        // one for every four years left over.
        leapJ += jump / 33 * 8 + jump % 33 / 4;
        jp = jm;
    }
    int n = jy - jp;
    leapJ += n / 33 * 8 + (n % 33 + 3) / 4;
    // In spans whose length leaves 4 after division by 33, such as 686 to 756, the year four
    // before the end (752) needs one leap day more than the formula counts.
    if (jump % 33 == 4 && jump - n == 4)
        ++leapJ;
    const int leapG = gy / 4 - (gy / 100 + 1) * 3 / 4 - 150;
    const int march = 20 + leapJ - leapG;
    // Fewer than six years before the next break, the position in the cycle is counted back from
    // that break. This must follow the sum for leapJ, which needs the unshifted n.
    if (jump - n < 6)
        n = n - jump + (jump + 4) / 33 * 33;
    // Years since the last leap year, 0 being a leap year itself. When n + 1 is a multiple of 33
    // the remainder gives -1, which stands for the fourth year after a leap year.
    int leap = ((n + 1) % 33 - 1) % 4;
    if (leap == -1)
        leap = 4;
    return SolarYear{leap == 0, gy, march};
}

std::optional<qint64> solarYearStart(int jy)
{
    const auto y = solarYear(jy);
    if (!y)
        return std::nullopt;
    return QDate(y->gregorianYear, 3, y->marchDay).toJulianDay();
}

bool inAcceptedRange(TDateKind kind, int year)
{
    // The kind is tested first because the year arrays have entries for these two kinds only.
    return (kind == Shamsi || kind == Miladi) && year >= kMinYear[kind] && year <= kMaxYear[kind];
}

bool isRealDate(TDateKind kind, int y, int m, int d)
{
    // DaysInMonth answers 0 for an unknown kind, month or year, so one comparison rejects those as
    // well as a day too high.
    return d >= 1 && d <= TFarDate::DaysInMonth(kind, y, m);
}

bool isValidTime(const RecTime &t)
{
    // On the twelve-hour clock hour 0 is refused and 12 accepted; every other TimeFormat value is
    // treated as the twenty-four-hour clock.
    const bool hourOk = t.TimeFormat == 1 ? t.Hour >= 1 && t.Hour <= 12 : t.Hour <= 23;
    return hourOk && t.Minute <= 59 && t.Second <= 59;
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

RecDate gregorianOf(const QDate &d)
{
    // Years that do not fit the 16-bit Year field, or lie before year 1, give the zero date
    // instead of a wrapped one.
    if (!d.isValid() || d.year() < 1 || d.year() > 0xFFFF)
        return {};
    return RecDate{Word(d.year()), Byte(d.month()), Byte(d.day())};
}

// Today's Solar date as the system's date converted; zero outside the accepted Gregorian years.
RecDate solarOf(const QDate &today)
{
    const RecDate g = gregorianOf(today);
    if (!TFarDate::IsValidDate(Miladi, g))
        return {};
    return TFarDate::MiladiToShamsi(g);
}

QString dateTimeText(const QDateTime &now, QChar delimiter)
{
    const RecDate s = solarOf(now.date());
    const QString date = s == RecDate{} ? QString() : TFarDate::FDateToStr(s, delimiter);
    const QTime t = now.time();
    // When today has no Solar date the text starts with the two dashes. The time is joined with
    // dashes whatever the delimiter of the date.
    return date + QStringLiteral("--") + TFarDate::FTimeToStr(RecTime{Byte(t.hour()), Byte(t.minute()), Byte(t.second()), 2}, u'-');
}

// Splits "y/m/d"; fields that are not numbers read as 0 and then fail validation.
bool parseDate(const QString &text, TDateKind kind, QChar delimiter, RecDate &out)
{
    out = RecDate{};
    // Typed on a Persian keyboard or not, the digits are the same date.
    const QStringList parts = LatinDigits(text).split(delimiter);
    if (parts.size() != 3)
        return false;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok, 10);
        if (!ok)
            v[i] = 0;
    }
    // The checks run on the int values, before narrowing: a month of 257 would otherwise become 1
    // in a Byte.
    if (!inAcceptedRange(kind, v[0]) || !isRealDate(kind, v[0], v[1], v[2]))
        return false;
    out = RecDate{Word(v[0]), Byte(v[1]), Byte(v[2])};
    return true;
}

TFarDate::Clock &installedClock()
{
    // Built at first use, so the clock can be set or read while other units are still initialising
    // their globals.
    static TFarDate::Clock c;
    return c;
}

} // namespace

TFarDate::Clock TFarDate::SetClock(Clock c)
{
    // Handing back the old clock lets a caller restore it afterwards. Setting an empty one returns
    // Now() to the system time.
    Clock previous = std::move(installedClock());
    installedClock() = std::move(c);
    return previous;
}

QDateTime TFarDate::Now()
{
    return installedClock() ? installedClock()() : QDateTime::currentDateTime();
}

bool TFarDate::IsMyLeapYear(TDateKind DateKind, Word Year)
{
    switch (DateKind) {
    case Shamsi: {
        const auto y = solarYear(Year);
        return y && y->leap;
    }
    case Miladi:
        return Year > 0 && QDate::isLeapYear(Year);
    default:
        return false;
    }
}

int TFarDate::DaysInMonth(TDateKind DateKind, int Year, int Month)
{
    // The upper year limit also keeps the cast to Word below from cutting the value.
    if (Year <= 0 || Year > 0xFFFF || Month < 1 || Month > 12)
        return 0;
    switch (DateKind) {
    case Shamsi:
        if (!solarYear(Year))
            return 0;
        return kShamsiMonthDays[Month - 1] + (Month == 12 && IsMyLeapYear(Shamsi, Word(Year)) ? 1 : 0);
    case Miladi:
        return QDate(Year, Month, 1).daysInMonth();
    default:
        return 0;
    }
}

bool TFarDate::IsValidDate(TDateKind DateKind, const RecDate &rDate)
{
    return inAcceptedRange(DateKind, rDate.Year) && isRealDate(DateKind, rDate.Year, rDate.Month, rDate.Day);
}

std::optional<qint64> TFarDate::DayNumber(TDateKind DateKind, const RecDate &rDate)
{
    // Tests the calendar only, not the accepted years of IsValidDate, so a date outside that range
    // still gets a number if it exists.
    if (!isRealDate(DateKind, rDate.Year, rDate.Month, rDate.Day))
        return std::nullopt;
    if (DateKind == Miladi)
        return QDate(rDate.Year, rDate.Month, rDate.Day).toJulianDay();
    // Dereferencing is sound because isRealDate has already found this Solar year in the table.
    // For 1403/02/01: 20 March 2024 + 31 + 1 - 1 days is 20 April 2024.
    return *solarYearStart(rDate.Year) + kShamsiDaysBefore[rDate.Month - 1] + rDate.Day - 1;
}

RecDate TFarDate::FromDayNumber(TDateKind DateKind, qint64 Day)
{
    const RecDate g = gregorianOf(QDate::fromJulianDay(Day));
    if (DateKind == Miladi)
        return g;
    if (DateKind != Shamsi || g == RecDate{})
        return {};
    int jy = g.Year - 621;
    auto start = solarYearStart(jy);
    // Days before 1 Farvardin belong to the Solar year that began the March before. For 1 January
    // 2024 the first guess is 1403, which starts on 20 March, so 1402 is taken; dayOfYear is then
    // 286 and the result 1402/10/11.
    if (start && Day < *start)
        start = solarYearStart(--jy);
    if (!start)
        return {};
    const int dayOfYear = int(Day - *start); // 0-based
    int month = 1;
    // Stopping at 12 matters on the last day of a leap year: dayOfYear 365 would otherwise run on
    // to month 13, but stays in month 12 as day 365 - 336 + 1 = 30.
    while (month < 12 && kShamsiDaysBefore[month] <= dayOfYear)
        ++month;
    return RecDate{Word(jy), Byte(month), Byte(dayOfYear - kShamsiDaysBefore[month - 1] + 1)};
}

int TFarDate::DayOfWeek(TDateKind DateKind, const RecDate &rDate)
{
    const auto day = DayNumber(DateKind, rDate);
    if (!day)
        return -1;
    // Julian day 0 was a Monday.
    return int((*day + 1) % 7);
}

bool TFarDate::EncodeStrDate(const QString &StrDate, TDateKind DType, RecDate &rDate, QChar Delimiter)
{
    if (parseDate(StrDate, DType, Delimiter, rDate))
        return true;
    ShowMessageDlg(InvalidDateText, mtWarning, mbOK);
    return false;
}

bool TFarDate::EncodeStrDate2(const QString &StrDate, TDateKind DType, RecDate &rDate)
{
    // Unlike EncodeStrDate, this shows no message and takes only "/" between the fields; on
    // failure rDate is zero in both.
    return parseDate(StrDate, DType, u'/', rDate);
}

bool TFarDate::EncodeStrTime(const QString &StrTime, QChar Delimiter, RecTime &rTime)
{
    // Set before the check because isValidTime chooses the hour range by it.
    rTime.TimeFormat = 2;
    const QStringList parts = StrTime.split(Delimiter);
    // Fields left out stay 0, so "9:30" split at ":" reads as 09:30:00. An empty text still fails,
    // since its single empty part is no number.
    int v[3] = {0, 0, 0};
    bool ok = parts.size() <= 3;
    for (int i = 0; ok && i < parts.size(); ++i) {
        v[i] = parts[i].toInt(&ok, 10);
        // Keeps each value within a Byte, so that 256 cannot wrap to 0 and pass as valid.
        ok = ok && v[i] >= 0 && v[i] <= 255;
    }
    if (ok) {
        rTime.Hour = Byte(v[0]);
        rTime.Minute = Byte(v[1]);
        rTime.Second = Byte(v[2]);
        if (isValidTime(rTime))
            return true;
    }
    rTime.Hour = rTime.Minute = rTime.Second = 0;
    ShowMessageDlg(InvalidTimeText, mtWarning, mbOK);
    return false;
}

RecDate TFarDate::MiladiToShamsi(const RecDate &G)
{
    const auto day = DayNumber(Miladi, G);
    return day ? FromDayNumber(Shamsi, *day) : RecDate{};
}

RecDate TFarDate::ShamsiToMiladi(const RecDate &S)
{
    const auto day = DayNumber(Shamsi, S);
    return day ? FromDayNumber(Miladi, *day) : RecDate{};
}

int TFarDate::CompareFDateStr(const QString &FDate, const QString &SDate)
{
    // Compares characters, not dates. The order is right only when both texts have the same
    // delimiter and year length, with month and day padded to two digits, as FDateToStr writes
    // them. The result is reduced to -1, 0 or 1.
    const int c = QString::compare(FDate, SDate, Qt::CaseSensitive);
    return (c > 0) - (c < 0);
}

bool TFarDate::CheckStrDateValid(QString &StrDate, TDateKind DType)
{
    RecDate r;
    const bool ok = EncodeStrDate(StrDate, DType, r);
    // The caller's text is rewritten: a valid date comes back with padded month and day, an
    // invalid one leaves it empty.
    StrDate = ok ? FDateToStr(r) : QString();
    return ok;
}

bool TFarDate::CheckStrDateValid2(QString &StrDate, TDateKind DType)
{
    RecDate r;
    const bool ok = EncodeStrDate2(StrDate, DType, r);
    StrDate = ok ? FDateToStr(r) : QString();
    return ok;
}

QString TFarDate::GetFarsiDateNow(QChar Delimiter)
{
    const RecDate s = GetFarsiRecordDateNow();
    return s == RecDate{} ? QString() : FDateToStr(s, Delimiter);
}

RecDate TFarDate::GetFarsiRecordDateNow()
{
    return solarOf(Now().date());
}

RecDate TFarDate::GetFarsiRecordDate(Word Year, Word Month, Word Day)
{
    RecDate g;
    // Going through text reuses the range checks, and also means that an invalid date brings up
    // the warning message.
    if (!EncodeStrDate(QStringLiteral("%1/%2/%3").arg(Year).arg(Month).arg(Day), Miladi, g))
        return {};
    return MiladiToShamsi(g);
}

QString TFarDate::FDateToStr(const RecDate &rDate, QChar Delimiter)
{
    return QString::number(rDate.Year) + Delimiter + twoDigits(rDate.Month) + Delimiter + twoDigits(rDate.Day);
}

QString TFarDate::FTimeToStr(const RecTime &rTime, QChar Delimiter)
{
    return twoDigits(rTime.Hour) + Delimiter + twoDigits(rTime.Minute) + Delimiter + twoDigits(rTime.Second);
}

QString TFarDate::GetSimpleTimeNow()
{
    const QTime t = Now().time();
    return FTimeToStr(RecTime{Byte(t.hour()), Byte(t.minute()), Byte(t.second()), 2}, u':');
}

QString TFarDate::GetFarsiDateTimeNow(QChar Delimiter)
{
    return dateTimeText(Now(), Delimiter);
}

QString TFarDate::GetCustomFarsiDateTimeNow(QChar Delimiter)
{
    return dateTimeText(Now(), Delimiter);
}

void TFarDate::GetStartEndMonthDate(const QString &Source, QString &StartDate, QString &EndDate)
{
    bool yearOk = false, monthOk = false;
    // Works by position, so Source must be laid out as yyyy/mm/dd with two-digit months; the day
    // in it is not looked at. "1403/12/15" gives "1403/12/01" and "1403/12/30".
    const int year = Source.left(4).toInt(&yearOk);
    const int month = Source.mid(5, 2).toInt(&monthOk);
    const int days = yearOk && monthOk ? DaysInMonth(Shamsi, year, month) : 0;
    if (days == 0) {
        StartDate.clear();
        EndDate.clear();
        return;
    }
    const QString prefix = Source.left(8);
    StartDate = prefix + QStringLiteral("01");
    EndDate = prefix + QString::number(days);
}

QString TFarDate::GetTodayDayOfWeek()
{
    // Qt counts Monday 1 .. Sunday 7; the table starts on Sunday.
    return WeekDayNames[Now().date().dayOfWeek() % 7];
}

QString TFarDate::GetTodayString(TDateKind DateKind)
{
    // Read once, so the weekday and the date cannot come from two different days around midnight.
    const QDate today = Now().date();
    if (DateKind == Shamsi) {
        const RecDate s = solarOf(today);
        if (s == RecDate{})
            return {};
        return WeekDayNames[today.dayOfWeek() % 7] + kSolarDaySeparator + QString::number(s.Day) + u' '
            + SolarMonthNames[s.Month] + u' ' + QString::number(s.Year);
    }
    if (DateKind == Miladi) {
        const RecDate g = gregorianOf(today);
        if (!IsValidDate(Miladi, g))
            return {};
        // The right-to-left mark comes first because the text opens with digits, which do not set
        // a direction by themselves.
        return kRtlMark + QString::number(g.Day) + u' ' + MiladiMonthNames[g.Month] + u' ' + QString::number(g.Year)
            + u' ' + kMiladiWord;
    }
    return {};
}

void TFarDate::DateIncrement(const QString &Source, TDateKind DateKind, QString &result, int IsIncrement, int NumDays)
{
    // Cleared before Source is read, so result must not be the same string as Source. It stays
    // empty when the date is invalid or the move leads to no date.
    result.clear();
    RecDate r;
    if (!EncodeStrDate(Source, DateKind, r))
        return;
    // Any IsIncrement of 0 or less moves backwards. NumDays is widened before the sign changes, so
    // the smallest int does not overflow.
    const qint64 step = IsIncrement > 0 ? qint64(NumDays) : -qint64(NumDays);
    // The day number exists because EncodeStrDate has accepted the date. Counting in days carries
    // over month and year ends: 1403/12/30 plus 1 is 1404/01/01.
    const RecDate moved = FromDayNumber(DateKind, *DayNumber(DateKind, r) + step);
    if (moved != RecDate{})
        result = FDateToStr(moved);
}
