/*
 * Builds the SQL text and bound values of the treasury reports. Some functions only turn the
 * report's terms into conditions on named columns and hand them to a query of the data layer;
 * others nest such a query as a derived table and add names, sums or an order around it. The two
 * installment reports share one join and one list of plan columns. The two openings run their
 * report's own row query without its dates and sum what lies before FromDate. Placeholders are
 * positional, so each piece of text is appended together with its values, in the order in which
 * they stand in the statement.
 */
#include "reports/MethodsTreasuryReports.h"

#include "data/MethodsChequeSerials.h"
#include "data/MethodsCheques.h"
#include "data/MethodsGoodsBalance.h"
#include "data/MethodsLists.h"
#include "data/MethodsReports.h"
#include "data/MethodsTreasuryLists.h"
#include "data/storage/TableNames.h"

namespace {

namespace L = Db::Jobs_InstallmentList;
namespace I = Db::Jobs_Installment;
namespace People = Db::Jobs_People;
namespace RC = Db::Jobs_ReceivedCheques;
namespace S = StatementRow;

using Role = TFilterRole;

// "SELECT <columns> FROM plans JOIN installments JOIN people", the plans of the parameters' terms.
SqlCondition plansWithInstallments(const SqlCondition &columns, const TReportParams &params)
{
    SqlCondition sql(QStringLiteral("SELECT ") + columns.sql(), columns.values());
    // The inner join drops a plan without installments, while the left join keeps a plan whose
    // person is not found, with a NULL FullName.
    sql.append(QStringLiteral(" FROM %1 L INNER JOIN %2 I ON I.%3 = L.%3 LEFT JOIN %4 P ON P.%5 = L.%6")
                   .arg(L::Table, I::Table, L::InstallmentList_Code, People::Table, People::Person_Code, L::Person_Code));
    // The plan's code stands in both joined tables, so a term on it without the L. prefix would be
    // ambiguous.
    const SqlCondition where = RenderFilter(params.Terms(), TFilterColumns{{Role::Number, QStringLiteral("L.") + L::InstallmentList_Code},
                                                                           {Role::Date, QStringLiteral("L.") + L::Installment_Date},
                                                                           {Role::Person, QStringLiteral("L.") + L::Person_Code}});
    return sql.append(where.whereClause(), where.values());
}

// The columns of a plan that its rows print.
QString planColumns()
{
    // InstallmentPlanRows uses this text both as select list and as GROUP BY, so it can hold plain
    // columns only, without aliases, aggregates or placeholders.
    return QStringList{QStringLiteral("L.") + L::InstallmentList_Code, QStringLiteral("P.") + People::FullName,
                       QStringLiteral("L.") + L::Installment_Date, QStringLiteral("L.") + L::Total_Installment,
                       QStringLiteral("L.") + L::Total_Amount, QStringLiteral("L.") + L::PrePaid_Amount,
                       QStringLiteral("L.") + L::Interest_Rate, QStringLiteral("L.") + L::Total_Rate,
                       QStringLiteral("L.") + L::Description}
        .join(QStringLiteral(", "));
}

// "CAST(SUM(CASE WHEN I.Installment_Status = <state> THEN <what> ELSE 0 END) AS BIGINT) AS <name>"
SqlCondition sumOfState(const QString &state, const QString &what, const QString &name)
{
    // The text starts with a comma and so must follow another column. The state is bound, but what
    // and name go into the SQL as they are and must come from code, not from input. With "1" as
    // what the sum counts installments, with a column it adds that column up.
    return SqlCondition(QStringLiteral(", CAST(SUM(CASE WHEN I.%1 = ? THEN %2 ELSE 0 END) AS BIGINT) AS %3")
                            .arg(I::Installment_Status, what, name),
                        {state});
}

// The statement's own columns for the parameters' terms.
TFilterColumns statementColumns()
{
    return {{Role::Person, S::Person_Code}, {Role::Date, S::EventDate}, {Role::GoodsCode, Db::Jobs_Sale_Detail::Sub_Code}};
}

} // namespace

namespace TMethods {

SqlCondition PayOffStatementRows(const TReportParams &Params)
{
    namespace R = PayOffRow;
    const SqlCondition rows = PayOffRows(Params);
    SqlCondition sql(QStringLiteral("SELECT X.*, P.%1 AS %2 FROM (").arg(People::FullName, R::FullName));
    sql.append(rows.sql(), rows.values());
    // A left join, because rows of the business itself carry person code 0 and would vanish if a
    // matching person were required.
    sql.append(QStringLiteral(") X LEFT JOIN %1 P ON P.%2 = X.%3").arg(People::Table, People::Person_Code, R::Person_Code));
    // The rows' own order again: a join keeps none.
    const QString date = QStringLiteral("X.") + (Params.Flags.has(TReportFlag::ByDueDate) ? R::DueDate : R::PayOff_Date);
    // The cheque list runs by due date across all persons; the other lists keep each person's rows
    // together. COALESCE gives rows without a person or date a fixed place, as 0 or an empty text.
    if (Params.Flags.has(TReportFlag::ChequeList))
        return sql.append(QStringLiteral(" ORDER BY COALESCE(X.%1, ''), X.%2").arg(R::DueDate, R::Row_No));
    return sql.append(QStringLiteral(" ORDER BY COALESCE(X.%1, 0), COALESCE(%2, ''), X.%3").arg(R::Person_Code, date, R::Row_No));
}

SqlCondition TurnoverOpening(const TReportParams &Params)
{
    namespace T = TurnoverRow;
    if (Params.FromDate.isEmpty())
        return SqlCondition();
    // Only the dates are cleared, on a copy, so the other parameters still choose the same
    // movements. With FromDate left in, the inner query would already exclude the earlier rows
    // wanted here.
    TReportParams before = Params;
    before.FromDate.clear();
    before.ToDate.clear();
    const SqlCondition rows = TreasuryTurnoverRows(before);
    // A bank each, or the cash box as one place: one row of all it held, whatever bank its rows name.
    const bool banks = Params.Type == BankTurnover;
    const QString place = banks ? QStringLiteral("COALESCE(Y.%1, 0)").arg(T::Bank_Code) : QStringLiteral("0");
    // Money in (1) adds and everything else subtracts: 500 in, 200 in and 300 out give 400.
    SqlCondition sql(QStringLiteral("SELECT %1 AS %2, CAST(SUM(CASE WHEN Y.%3 = 1 THEN Y.%4 ELSE -Y.%4 END) AS BIGINT) "
                                    "AS %5 FROM (")
                         .arg(place, T::Bank_Code, T::CreditDebit, T::Amount, T::Balance));
    sql.append(rows.sql(), rows.values());
    // The comparison is strict, so a movement dated FromDate itself is not part of the opening.
    sql.append(QStringLiteral(") Y WHERE Y.%1 < ?").arg(T::PayOff_Date), {Params.FromDate});
    // Without GROUP BY an aggregate returns one row even over no input; the HAVING removes that
    // NULL balance for the cash box. Grouped by bank, no rows already means no groups.
    return sql.append(banks ? QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(place) : QStringLiteral(" HAVING COUNT(*) > 0"));
}

SqlCondition ChequeStatusRows(const TReportParams &Params)
{
    return OpenChequeSerialsQuery(RenderFilter(Params.Terms(), TFilterColumns{{Role::Number, Db::Jobs_ChecksBook::BookNo}})).Ordered();
}

SqlCondition DueDateRows(const TReportParams &Params)
{
    return OpenChequesDueDateQuery(Params.ToDate, Params.Flags.has(TReportFlag::PayableList)).Ordered();
}

SqlCondition ReceivableChequeRows(const TReportParams &Params)
{
    // The list's own names of the received cheque's columns.
    return OpenReceivableCheques(RenderFilter(Params.Terms(), TFilterColumns{{Role::Serial, RC::Serial_No},
                                                                              {Role::Name, RC::Account_Owner},
                                                                              {Role::StateList, QStringLiteral("PayOff_Status")},
                                                                              {Role::Person, RC::Person_Code},
                                                                              {Role::Date, QStringLiteral("DueDate")}}))
        .Ordered();
}

SqlCondition AllPeoplePayOffRows(const TReportParams &Params)
{
    // The type is set on a copy, so the result does not depend on the Type the caller passed.
    TReportParams own = Params;
    own.Type = DisplayAllPeoplePayOff;
    return PartySumsRows(own);
}

SqlCondition InstallmentPlanRows(const TReportParams &Params)
{
    const QString plan = planColumns() + QStringLiteral(", L.") + L::Installment_Amount;
    const QString amount = QStringLiteral("I.") + I::Installment_Amount;
    SqlCondition columns(plan);
    // Installments of 100 each, one collected and two issued, give the counts 1 and 2 and the
    // amounts 100 and 200. An installment in some other state enters none of the four sums.
    for (const SqlCondition &sum : {sumOfState(ChequeStateCollected, QStringLiteral("1"), PlanSums::InstallmentNumberPayed),
                                    sumOfState(ChequeStateIssued, QStringLiteral("1"), PlanSums::InstallmentNumberNotPayed),
                                    sumOfState(ChequeStateCollected, amount, PlanSums::InstallmentAmountPayed),
                                    sumOfState(ChequeStateIssued, amount, PlanSums::InstallmentAmountNotPayed)})
        columns.append(sum.sql(), sum.values());
    SqlCondition sql = plansWithInstallments(columns, Params);
    // The state is tested per group in the HAVING below; as a WHERE it would also take the
    // collected installments out of the sums.
    sql.append(QStringLiteral(" GROUP BY ") + plan);
    // A plan whose installments are all collected is settled: it is no longer listed.
    sql.append(QStringLiteral(" HAVING SUM(CASE WHEN I.%1 = ? THEN 1 ELSE 0 END) > 0").arg(I::Installment_Status), {ChequeStateIssued});
    return sql.append(QStringLiteral(" ORDER BY L.") + L::InstallmentList_Code);
}

SqlCondition InstallmentDetailRows(const TReportParams &Params)
{
    QStringList installment;
    for (const QString &column : {I::Installment_Code, I::Installment_Amount, I::Installment_DueDate, I::Installment_Status,
                                  I::Installment_ReceiptDate, I::Installment_FineAmount})
        installment << QStringLiteral("I.") + column;
    // One row per installment with the plan's columns repeated. Nothing filters on the state here,
    // so settled plans appear too, unlike in InstallmentPlanRows.
    return plansWithInstallments(SqlCondition(planColumns() + QStringLiteral(", ") + installment.join(QStringLiteral(", "))), Params)
        .append(QStringLiteral(" ORDER BY L.%1, I.%2").arg(L::InstallmentList_Code, I::Installment_Code));
}

SqlCondition PersonStatementRows(const TReportParams &Params)
{
    return OpenPeopleInvoicePayoffQuery(RenderFilter(Params.Terms(), statementColumns())).Ordered();
}

SqlCondition PersonStatementOpening(const TReportParams &Params)
{
    if (Params.FromDate.isEmpty())
        return SqlCondition();
    // The copy keeps the person and goods terms but loses the date range, which would contradict
    // the condition on earlier rows below.
    TReportParams before = Params;
    before.FromDate.clear();
    before.ToDate.clear();
    SqlCondition where = SqlCondition(QStringLiteral("%1 < ?").arg(S::EventDate), {Params.FromDate});
    where.andAlso(RenderFilter(before.Terms(), statementColumns()));
    // The bare Select rather than Ordered(): an order inside a derived table would not carry over
    // to the grouped result.
    const SqlCondition rows = OpenPeopleInvoicePayoffQuery(where).Select;
    // Each row on the side of the person's account it stands on (StatementItem).
    const QString x = QStringLiteral("X");
    // Both columns test the same predicate, so each row lands on exactly one side, on credit if
    // the predicate is NULL. Debits of 300 and 100 and a credit of 500 give Debit 400, Credit 500
    // and Balance 100.
    const QString debit = QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(StatementDebitRow(x), StatementAmount(x));
    const QString credit = QStringLiteral("CASE WHEN %1 THEN 0 ELSE %2 END").arg(StatementDebitRow(x), StatementAmount(x));
    SqlCondition sql(QStringLiteral("SELECT X.%1, CAST(SUM(%2) AS BIGINT) AS %3, CAST(SUM(%4) AS BIGINT) AS %5, "
                                    "CAST(SUM(%4) - SUM(%2) AS BIGINT) AS %6 FROM (")
                         .arg(S::Person_Code, debit, S::Debit, credit, S::Credit, S::Balance));
    sql.append(rows.sql(), rows.values());
    return sql.append(QStringLiteral(") X GROUP BY X.%1 ORDER BY X.%1").arg(S::Person_Code));
}

} // namespace TMethods
