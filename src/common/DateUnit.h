#pragma once

// The calendar service: Solar Hijri ("yyyy/mm/dd") and Gregorian dates, parsed,
// validated, converted, moved by days and formatted, plus today's date and time.
// Solar dates follow the official calendar (33-year-cycle arithmetic); both
// conversions pass through one day number, so they are exact inverses.

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "common/DataTypesUnit.h"

// The twelve Solar month names, index 1..12 (the same table as PersianMonthNames).
extern const std::array<QString, 13> &SolarMonthNames;

class TFarDate
{
public:
    TFarDate() = delete;

    // Weekday names, Sunday first (index 0 = Sunday ... 6 = Saturday).
    static const std::array<QString, 7> WeekDayNames;
    // Gregorian month names, index 1..12.
    static const std::array<QString, 13> MiladiMonthNames;
    static const QString InvalidDateText;
    static const QString InvalidTimeText;

    // Where "now" comes from; tests pin it. An empty function restores the system clock.
    // Returns the clock that was installed before.
    using Clock = std::function<QDateTime()>;
    static Clock SetClock(Clock clock);
    static QDateTime Now();

    static bool IsMyLeapYear(TDateKind DateKind, Word Year);
    // Days of the month with the leap day; 0 for year 0, a month outside 1..12 or a year
    // the calendar cannot compute.
    static int DaysInMonth(TDateKind DateKind, int Year, int Month);
    // Year within the kind's accepted range, month 1..12, day within the month.
    static bool IsValidDate(TDateKind DateKind, const RecDate &rDate);

    // The one day number (Julian day) behind both calendars; nullopt for a date that does not exist.
    static std::optional<qint64> DayNumber(TDateKind DateKind, const RecDate &rDate);
    // The date of a day number; zero when the calendar cannot express it.
    static RecDate FromDayNumber(TDateKind DateKind, qint64 Day);
    // 0 = Sunday ... 6 = Saturday (the index of WeekDayNames); -1 for a date that does not exist.
    static int DayOfWeek(TDateKind DateKind, const RecDate &rDate);

    static bool EncodeStrDate(const QString &StrDate, TDateKind DType, RecDate &rDate, QChar Delimiter = u'/');
    static bool EncodeStrDate2(const QString &StrDate, TDateKind DType, RecDate &rDate);
    static bool EncodeStrTime(const QString &StrTime, QChar Delimiter, RecTime &rTime);

    // A date that does not exist converts to zero.
    static RecDate MiladiToShamsi(const RecDate &G);
    static RecDate ShamsiToMiladi(const RecDate &S);

    static int CompareFDateStr(const QString &FDate, const QString &SDate);
    static bool CheckStrDateValid(QString &StrDate, TDateKind DType);
    static bool CheckStrDateValid2(QString &StrDate, TDateKind DType);

    static QString GetFarsiDateNow(QChar Delimiter = u'/');
    static RecDate GetFarsiRecordDateNow();
    static RecDate GetFarsiRecordDate(Word Year, Word Month, Word Day);

    static QString FDateToStr(const RecDate &rDate, QChar Delimiter = u'/');
    static QString FTimeToStr(const RecTime &rTime, QChar Delimiter);
    static QString GetSimpleTimeNow();
    static QString GetFarsiDateTimeNow(QChar Delimiter);
    static QString GetCustomFarsiDateTimeNow(QChar Delimiter);

    // Source must be a normal-form date text; a source whose year or month cannot be read
    // gives two empty texts.
    static void GetStartEndMonthDate(const QString &Source, QString &StartDate, QString &EndDate);
    static QString GetTodayDayOfWeek();
    static QString GetTodayString(TDateKind DateKind);
    static void DateIncrement(const QString &Source, TDateKind DateKind, QString &result, int IsIncrement, int NumDays);
};
