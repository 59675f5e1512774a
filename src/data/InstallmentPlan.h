#pragma once

// The figures of an installment plan and the installments it is paid back in: what is left
// after the advance, the interest on it, each installment (a whole multiple of 10,000) and the
// last one that takes the rest, and the due dates a month apart. Amounts are 64-bit; a plan of
// no installments has no figures (nothing is ever divided by zero).

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

struct TInstallmentPlanFigures {
    std::int64_t Principal = 0;       // P: total less the advance
    std::int64_t Interest = 0;        // I: Total_Rate
    std::int64_t NotPaid = 0;         // R = P + I: Total_NotPaid
    std::int64_t Installment = 0;     // E: Installment_Amount
    std::int64_t LastInstallment = 0; // L = R - (n - 1) E: Installment_LastAmount

    bool operator==(const TInstallmentPlanFigures &) const = default;
};

// I = n × P × r / 100 rounded to a whole unit with halves to the even neighbour, computed
// exactly on the rate's decimal value (four decimals of a percent); E = R / n rounded down to
// a whole multiple of 10,000. None when Count is not above 0.
std::optional<TInstallmentPlanFigures> CalculateInstallmentFigures(std::int64_t Total, std::int64_t PrePaid, int Count,
                                                                   double MonthlyRate);

// The due dates of Count installments: the first on FirstDueDate, each further one 31 days after
// the one before when that one falls in months 1 to 6, else 30 days after it. Empty when the
// first date is not a valid Solar date.
QStringList InstallmentDueDates(const QString &FirstDueDate, int Count);

// The installments of plan ListCode replaced by Count new ones, all "issued", each of amount
// Installment and the last of LastInstallment; refused while one of the plan's installments
// has been collected. Runs on db inside the caller's transaction.
QSqlError ProcCreateInstallmentList(QSqlDatabase &db, std::int64_t ListCode, int Count, std::int64_t Installment,
                                    std::int64_t LastInstallment, const QString &FirstDueDate);

namespace TMethods {

// The same in one transaction of its own; a failure is shown and answered False.
bool CreateInstallmentList(std::int64_t ListCode, int Count, std::int64_t Installment, std::int64_t LastInstallment,
                           const QString &FirstDueDate);

// How many installments of the plan have been collected; -1 after a database error.
std::int64_t CollectedInstallments(std::int64_t ListCode);

} // namespace TMethods
