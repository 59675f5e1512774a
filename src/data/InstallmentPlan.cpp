/*
 * Splits a debt into installments and stores them as rows of Jobs_Installment. The figures and the
 * due dates are computed without the database; ProcCreateInstallmentList then takes the amounts as
 * given, works out the dates itself and replaces the plan's rows. The amounts are not recalculated
 * or compared with a total there, so the caller must pass figures that belong together. Products
 * are formed in 128 bits and clamped to 64 bits when stored.
 */
#include "data/InstallmentPlan.h"

#include <QSqlQuery>

#include <cmath>
#include <limits>

#include "common/DateUnit.h"
#include "data/MethodsCheques.h"
#include "data/MethodsLookups.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/ProcedureSupport.h"

namespace {

using Int128 = __int128;

// Rates are kept to four decimals of a percent: 2.5 % is 25,000 ten-thousandths.
constexpr std::int64_t RateScale = 10000;
// Installments are whole multiples of this step; what the rounding leaves over goes to the last
// one.
constexpr std::int64_t InstallmentStep = 10000;

// Numerator / Denominator (Denominator > 0) rounded half to even.
Int128 DivideHalfEven(Int128 Numerator, Int128 Denominator)
{
    // C++ division truncates toward zero, so a negative remainder is shifted to make the quotient
    // a floor. Then 5 / 2 gives 2, 7 / 2 gives 4, and -5 / 2 first becomes -3 with remainder 1 and
    // ends at -2.
    Int128 quotient = Numerator / Denominator;
    Int128 remainder = Numerator % Denominator;
    if (remainder < 0) { // floor division
        remainder += Denominator;
        --quotient;
    }
    const Int128 twice = 2 * remainder;
    if (twice > Denominator || (twice == Denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

Int128 DivideFloor(Int128 Numerator, Int128 Denominator)
{
    Int128 quotient = Numerator / Denominator;
    // Truncation already is the floor except for an inexact negative quotient: -5 / 2 truncates to
    // -2 and must become -3.
    if (Numerator % Denominator != 0 && Numerator < 0)
        --quotient;
    return quotient;
}

// A value outside the 64-bit range becomes the nearest limit instead of wrapping to the other
// sign.
std::int64_t Clamped(Int128 value)
{
    constexpr Int128 high = std::numeric_limits<std::int64_t>::max();
    constexpr Int128 low = std::numeric_limits<std::int64_t>::min();
    return std::int64_t(value > high ? high : value < low ? low : value);
}

const QString InstallmentsTable = QStringLiteral("Jobs_Installment");

// Shared by the refusal in ProcCreateInstallmentList and by CollectedInstallments, so both mean
// the same by a collected installment.
SqlCondition CollectedOf(std::int64_t ListCode)
{
    return SqlCondition(QStringLiteral("InstallmentList_Code = ? AND Installment_Status = ?"),
                        {qlonglong(ListCode), ChequeStateCollected});
}

} // namespace

std::optional<TInstallmentPlanFigures> CalculateInstallmentFigures(std::int64_t Total, std::int64_t PrePaid, int Count,
                                                                   double MonthlyRate)
{
    if (Count <= 0)
        return std::nullopt;
    TInstallmentPlanFigures f;
    // Example: total 1,200,000, advance 200,000, 3 installments at 2.5 % give principal 1,000,000,
    // interest 75,000 and 1,075,000 to pay. Dividing by 3 × 10,000 gives 35, so an installment is
    // 350,000 and the last is 1,075,000 - 700,000 = 375,000.
    f.Principal = Clamped(Int128(Total) - PrePaid);
    // Rounding to an integer removes the binary noise of the double, so the interest is computed
    // on whole ten-thousandths.
    const Int128 rate = std::llround(MonthlyRate * RateScale);
    f.Interest = Clamped(DivideHalfEven(Int128(Count) * f.Principal * rate, Int128(100) * RateScale));
    f.NotPaid = Clamped(Int128(f.Principal) + f.Interest);
    f.Installment = Clamped(DivideFloor(f.NotPaid, Int128(Count) * InstallmentStep) * InstallmentStep);
    // Taken as a difference so that the installments add up to NotPaid. When NotPaid is below
    // Count × 10,000, the regular installment is 0 and the last one carries everything.
    f.LastInstallment = Clamped(Int128(f.NotPaid) - Int128(Count - 1) * f.Installment);
    return f;
}

QStringList InstallmentDueDates(const QString &FirstDueDate, int Count)
{
    QStringList dates;
    RecDate first;
    if (Count <= 0 || !TFarDate::EncodeStrDate2(FirstDueDate, Shamsi, first))
        return dates;
    const std::optional<qint64> firstDay = TFarDate::DayNumber(Shamsi, first);
    if (!firstDay)
        return dates;
    qint64 day = *firstDay;
    RecDate date = first;
    for (int i = 0; i < Count; ++i) {
        if (i > 0) {
            // The step depends on the month of the previous date: the 1st of month 6 leads to the
            // 1st of month 7, and 30 days later to the 1st of month 8. The day of the month can
            // shift after a 29-day month 12.
            day += date.Month <= 6 ? 31 : 30;
            date = TFarDate::FromDayNumber(Shamsi, day);
        }
        dates << TFarDate::FDateToStr(date);
    }
    return dates;
}

QSqlError ProcCreateInstallmentList(QSqlDatabase &db, std::int64_t ListCode, int Count, std::int64_t Installment,
                                    std::int64_t LastInstallment, const QString &FirstDueDate)
{
    // The dates are worked out before any statement runs, so a bad date or count is refused with
    // the old installments untouched.
    const QStringList dueDates = InstallmentDueDates(FirstDueDate, Count);
    if (Count <= 0 || dueDates.size() != Count)
        return ProcRefusal(QStringLiteral("an installment plan needs installments and a valid first due date"));
    return ProcInTransaction(db, [&] {
        std::int64_t collected = 0;
        const SqlCondition collectedOf = CollectedOf(ListCode);
        if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT COUNT(*) FROM Jobs_Installment")
                                                                  + collectedOf.whereClause(),
                                                              collectedOf.values()),
                                             collected);
            error.isValid())
            return error;
        // This has to precede the DELETE, which removes the plan's rows whatever their status.
        if (collected > 0)
            return ProcRefusal(QStringLiteral("the plan has collected installments"));
        if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM Jobs_Installment WHERE InstallmentList_Code = ?"),
                                                        {qlonglong(ListCode)}));
            error.isValid())
            return error;
        QSqlQuery insert(db);
        if (!insert.prepare(QStringLiteral("INSERT INTO Jobs_Installment (InstallmentList_Code, Installment_Code, "
                                           "Installment_Amount, Installment_DueDate, Installment_Status, "
                                           "Installment_ReceiptDate, Installment_FineAmount) VALUES (?, ?, ?, ?, ?, ?, 0)")))
            return insert.lastError();
        for (int i = 1; i <= Count; ++i) {
            // Values are bound by position, so these calls must keep the order of the column list.
            insert.addBindValue(qlonglong(ListCode));
            insert.addBindValue(i);
            insert.addBindValue(qlonglong(i == Count ? LastInstallment : Installment));
            insert.addBindValue(dueDates.at(i - 1));
            insert.addBindValue(ChequeStateIssued);
            insert.addBindValue(QStringLiteral(""));
            if (!insert.exec())
                return insert.lastError();
        }
        return QSqlError();
    });
}

namespace TMethods {

bool CreateInstallmentList(std::int64_t ListCode, int Count, std::int64_t Installment, std::int64_t LastInstallment,
                           const QString &FirstDueDate)
{
    return ExecuteSQLCommand([&](QSqlDatabase &db) {
        return ProcCreateInstallmentList(db, ListCode, Count, Installment, LastInstallment, FirstDueDate);
    });
}

std::int64_t CollectedInstallments(std::int64_t ListCode)
{
    return CodeExistsInTable(InstallmentsTable, CollectedOf(ListCode));
}

} // namespace TMethods
