/*
 * Turns report parameters into SQL statements, which are returned and not run here. The usual path
 * is to pick a source SELECT, map the filter roles to that source's columns, render Params.Terms()
 * through the map, and append the clause, its values and an order. Values bind by position, so
 * text and values must be appended together and in the same sequence. The two opening functions
 * reuse the source of their row list with the period replaced by everything before FromDate, and
 * return an empty condition when FromDate is empty.
 */
#include "data/MethodsTreasuryReports.h"

#include "data/DmRulesCheckout.h"
#include "data/MethodsChequeSerials.h"
#include "data/MethodsCheques.h"
#include "data/MethodsGoodsBalance.h"
#include "data/MethodsLists.h"
#include "data/MethodsReports.h"
#include "data/MethodsTreasuryLists.h"
#include "data/TableNames.h"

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
    // The columns may carry markers of their own, as the sums of InstallmentPlanRows do, so their
    // values go in ahead of the filter's.
    SqlCondition sql(QStringLiteral("SELECT ") + columns.sql(), columns.values());
    sql.append(QStringLiteral(" FROM %1 L INNER JOIN %2 I ON I.%3 = L.%3 LEFT JOIN %4 P ON P.%5 = L.%6")
                   .arg(L::Table, I::Table, L::InstallmentList_Code, People::Table, People::Person_Code, L::Person_Code));
    // The date term tests the plan's own date, not a due date: a plan made within the period
    // brings all its installments, even those due after it. The inner join above leaves out a plan
    // without installments.
    const SqlCondition where = RenderFilter(params.Terms(), TFilterColumns{{Role::Number, QStringLiteral("L.") + L::InstallmentList_Code},
                                                                           {Role::Date, QStringLiteral("L.") + L::Installment_Date},
                                                                           {Role::Person, QStringLiteral("L.") + L::Person_Code}});
    return sql.append(where.whereClause(), where.values());
}

// The columns of a plan that its rows print.
QString planColumns()
{
    // InstallmentPlanRows puts this text into both SELECT and GROUP BY, so an entry cannot have an
    // alias, an aggregate or a bound value.
    return QStringList{QStringLiteral("L.") + L::InstallmentList_Code, QStringLiteral("P.") + People::FullName,
                       QStringLiteral("L.") + L::Installment_Date, QStringLiteral("L.") + L::Total_Installment,
                       QStringLiteral("L.") + L::Total_Amount, QStringLiteral("L.") + L::PrePaid_Amount,
                       QStringLiteral("L.") + L::Interest_Rate, QStringLiteral("L.") + L::Description}
        .join(QStringLiteral(", "));
}

// "CAST(SUM(CASE WHEN I.Installment_Status = <state> THEN <what> ELSE 0 END) AS BIGINT) AS <name>"
SqlCondition sumOfState(const QString &state, const QString &what, const QString &name)
{
    // The second argument is 1 to count, or an amount to add up. For three installments of 500,
    // two collected and one issued, the collected columns give 2 and 1000, the issued ones 1 and
    // 500. The leading comma lets the column follow others.
    return SqlCondition(QStringLiteral(", CAST(SUM(CASE WHEN I.%1 = ? THEN %2 ELSE 0 END) AS BIGINT) AS %3")
                            .arg(I::Installment_Status, what, name),
                        {state});
}

// The statement's own columns for the parameters' terms.
TFilterColumns statementColumns()
{
    // Shared by the statement and its opening, so both are limited to the same person and goods.
    // The names have no X. prefix because the condition is handed to OpenPeopleInvoicePayoffQuery,
    // not appended to a subquery here.
    return {{Role::Person, S::Person_Code}, {Role::Date, S::EventDate}, {Role::GoodsCode, Db::Jobs_Sale_Detail::Sub_Code}};
}

// Receipts: a received cheque's or an installment's particulars beside the row.
const QString ReceiptRows = QStringLiteral(
    "SELECT COALESCE(SC.Person_Code, 0) AS Person_Code, P.FullName, SC.Amount_Type, SC.Amount, SC.PayOff_Date, SC.Serial_No, "
    "COALESCE(RC.Due_Date, I.Installment_DueDate) AS DueDate, COALESCE(RC.Receipt_Date, I.Installment_ReceiptDate) AS ReceiptDate, "
    "COALESCE(RC.Cheque_Status, I.Installment_Status) AS PayOff_Status, RC.Account_Owner AS AccountOwner, SC.Card_Number, "
    "SC.PaymentType, SC.Description, COALESCE(B.Bank_Name, RC.Bank_Name) AS Bank_Name, "
    "COALESCE(B.AccountNumber, RC.Account_Number) AS AccountNumber, RC.PayTo, SC.InstallmentList_Code, SC.Installment_Code, "
    "SC.Row_No "
    "FROM Jobs_SaleCheckout SC "
    "LEFT JOIN Jobs_ReceivedCheques RC ON RC.Serial_No = SC.Serial_No "
    "LEFT JOIN Jobs_Installment I ON I.InstallmentList_Code = SC.InstallmentList_Code AND I.Installment_Code = SC.Installment_Code "
    "LEFT JOIN Jobs_Bank B ON B.Bank_Code = SC.Bank_Code "
    "LEFT JOIN Jobs_People P ON P.Person_Code = SC.Person_Code");

// Payments: an own cheque's leaf and book, or a received cheque paid on.
const QString PaymentRows = QStringLiteral(
    "SELECT COALESCE(PC.Person_Code, 0) AS Person_Code, P.FullName, PC.Amount_Type, PC.Amount, PC.PayOff_Date, PC.Serial_No, "
    "COALESCE(DC.Cheque_DueDate, RC.Due_Date, PC.Due_Date) AS DueDate, COALESCE(DC.Cheque_ReceiptDate, RC.Receipt_Date) AS ReceiptDate, "
    "COALESCE(DC.Cheque_Status, RC.Cheque_Status) AS PayOff_Status, COALESCE(B.AccountOwner, RC.Account_Owner) AS AccountOwner, "
    "PC.Card_Number, PC.PaymentType, PC.Description, COALESCE(B.Bank_Name, RC.Bank_Name) AS Bank_Name, "
    "COALESCE(B.AccountNumber, RC.Account_Number) AS AccountNumber, CAST(NULL AS TEXT) AS PayTo, "
    "CAST(NULL AS INTEGER) AS InstallmentList_Code, CAST(NULL AS INTEGER) AS Installment_Code, PC.Row_No "
    "FROM Jobs_PurchaseCheckout PC "
    "LEFT JOIN Jobs_DetailChecks DC ON DC.BookNo = PC.BookNo AND DC.Serial_No = PC.Serial_No "
    "LEFT JOIN Jobs_ChecksBook CB ON CB.BookNo = PC.BookNo "
    "LEFT JOIN Jobs_Bank B ON B.Bank_Code = COALESCE(CB.Bank_Code, PC.Bank_Code) "
    "LEFT JOIN Jobs_ReceivedCheques RC ON PC.Amount_Type = ? AND RC.Serial_No = PC.Serial_No "
    "LEFT JOIN Jobs_People P ON P.Person_Code = PC.Person_Code");

// Receipts (1) and payments (2) of one place, every row kept (UNION ALL: equal rows are separate money).
SqlCondition turnoverSource(const TReportParams &params)
{
    // Any type other than BankTurnover reads the cash box.
    const QString place = params.Type == BankTurnover ? PaymentTypeBank : PaymentTypeCashBox;
    // A missing Bank_Code becomes 0, so rows without a bank form one group and can be matched by
    // an ordinary comparison, which NULL would not allow.
    const QString side = QStringLiteral(
        "SELECT %1 AS CreditDebit, T.Amount, T.PayOff_Date, T.Amount_Type, P.FullName, COALESCE(T.Bank_Code, 0) AS Bank_Code, "
        "B.Bank_Name, B.AccountNumber, B.AccountOwner, T.Row_No "
        "FROM %2 T LEFT JOIN Jobs_People P ON P.Person_Code = T.Person_Code LEFT JOIN Jobs_Bank B ON B.Bank_Code = T.Bank_Code "
        "WHERE T.PaymentType = ?");
    SqlCondition sql(QStringLiteral("SELECT X.* FROM ("));
    sql.append(side.arg(QStringLiteral("1"), Db::Jobs_SaleCheckout::Table), {place});
    sql.append(QStringLiteral(" UNION ALL "));
    sql.append(side.arg(QStringLiteral("2"), Db::Jobs_PurchaseCheckout::Table), {place});
    // The wrapper X makes CreditDebit and the filled-in Bank_Code usable by name in the WHERE and
    // ORDER BY that callers append.
    return sql.append(QStringLiteral(") X"));
}

TFilterColumns turnoverColumns()
{
    return {{Role::Date, QStringLiteral("X.PayOff_Date")}, {Role::Bank, QStringLiteral("X.Bank_Code")}};
}

} // namespace

namespace TMethods {

SqlCondition TurnoverRows(const TReportParams &Params)
{
    SqlCondition sql = turnoverSource(Params);
    const SqlCondition where = RenderFilter(Params.Terms(), turnoverColumns());
    sql.append(where.whereClause(), where.values());
    // On one date receipts precede payments. Row_No comes from two tables and may repeat between
    // them, so it settles ties only after CreditDebit.
    return sql.append(QStringLiteral(" ORDER BY X.Bank_Code, X.PayOff_Date, X.CreditDebit, X.Row_No"));
}

// Receipts add and payments subtract: 500 and 200 received and 300 paid before FromDate give an
// opening of 400.
SqlCondition TurnoverOpening(const TReportParams &Params)
{
    if (Params.FromDate.isEmpty())
        return SqlCondition();
    TReportParams before = Params;
    // The period's own bounds must go, since a lower bound at FromDate would leave nothing before
    // it; the other terms, such as the bank, stay in force.
    before.FromDate.clear();
    before.ToDate.clear();
    // Strictly before: money dated FromDate itself is not part of the opening.
    SqlCondition where(QStringLiteral("X.PayOff_Date < ?"), {Params.FromDate});
    where.andAlso(RenderFilter(before.Terms(), turnoverColumns()));
    const SqlCondition rows = turnoverSource(Params);
    // A bank without earlier rows forms no group and so gets no line here, rather than a balance
    // of 0.
    SqlCondition sql(QStringLiteral("SELECT Y.Bank_Code, CAST(SUM(CASE WHEN Y.CreditDebit = 1 THEN Y.Amount ELSE -Y.Amount END) AS BIGINT) "
                                    "AS Balance FROM ("));
    sql.append(rows.sql(), rows.values());
    sql.append(where.whereClause(), where.values());
    return sql.append(QStringLiteral(") Y GROUP BY Y.Bank_Code ORDER BY Y.Bank_Code"));
}

SqlCondition PayOffRows(const TReportParams &Params)
{
    namespace R = PayOffRow;
    const bool byDue = Params.Flags.has(TReportFlag::ByDueDate);
    // The chosen date serves both the filter and the order within a person. It already contains
    // the X. prefix, so the ORDER BY below inserts it as it is.
    const QString date = QStringLiteral("X.") + (byDue ? R::DueDate : R::PayOff_Date);
    SqlCondition sql(QStringLiteral("SELECT X.* FROM ("));
    // PaymentRows has one marker, in its join to the received cheques, which limits that join to
    // payments made with a received cheque. Without it, an own cheque that shares a serial number
    // with a received one could take over that cheque's particulars.
    if (Params.Type == PurchasePayOff)
        sql.append(PaymentRows, {AmountTypeSpendCheque});
    else
        sql.append(ReceiptRows);
    sql.append(QStringLiteral(") X"));
    const SqlCondition where = RenderFilter(Params.Terms(), TFilterColumns{{Role::Person, QStringLiteral("X.") + R::Person_Code},
                                                                           {Role::Date, date},
                                                                           {Role::KindList, QStringLiteral("X.") + R::Amount_Type}});
    sql.append(where.whereClause(), where.values());
    // One list by due date, or a statement per person; a row's own number breaks the ties.
    if (Params.Flags.has(TReportFlag::ChequeList))
        return sql.append(QStringLiteral(" ORDER BY COALESCE(X.%1, ''), X.%2").arg(R::DueDate, R::Row_No));
    // Rows without a person carry code 0 and come as one group. COALESCE turns a missing date into
    // empty text, so undated rows have a fixed place instead of wherever the database sorts NULL.
    return sql.append(QStringLiteral(" ORDER BY X.%1, COALESCE(%2, ''), X.%3").arg(R::Person_Code, date, R::Row_No));
}

// The Number role means the cheque book here, while the installment reports use it for the plan.
SqlCondition ChequeStatusRows(const TReportParams &Params)
{
    return OpenChequeSerialsQuery(RenderFilter(Params.Terms(), TFilterColumns{{Role::Number, Db::Jobs_ChecksBook::BookNo}})).Ordered();
}

// Only ToDate and the payable flag count; Terms() is not used, so a person or a start date does
// not narrow this list.
SqlCondition DueDateRows(const TReportParams &Params)
{
    return OpenChequesDueDateQuery(Params.ToDate, Params.Flags.has(TReportFlag::PayableList)).Ordered();
}

// The date terms limit by due date, not by the day of receipt.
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
    // Type is set on a copy, so PartySumsRows gets DisplayAllPeoplePayOff whatever type the caller
    // passed, with the other parameters unchanged.
    TReportParams own = Params;
    own.Type = DisplayAllPeoplePayOff;
    return PartySumsRows(own);
}

SqlCondition InstallmentPlanRows(const TReportParams &Params)
{
    // This amount is the plan's own figure; the one below belongs to a single installment. It is
    // added here and not in planColumns, because InstallmentDetailRows prints the installment's
    // amount.
    const QString plan = planColumns() + QStringLiteral(", L.") + L::Installment_Amount;
    const QString amount = QStringLiteral("I.") + I::Installment_Amount;
    SqlCondition columns(plan);
    // Each pass adds a column together with its state value, which keeps the four markers in step.
    // An installment in a state other than collected or issued counts in none of the sums.
    for (const SqlCondition &sum : {sumOfState(ChequeStateCollected, QStringLiteral("1"), PlanSums::InstallmentNumberPayed),
                                    sumOfState(ChequeStateIssued, QStringLiteral("1"), PlanSums::InstallmentNumberNotPayed),
                                    sumOfState(ChequeStateCollected, amount, PlanSums::InstallmentAmountPayed),
                                    sumOfState(ChequeStateIssued, amount, PlanSums::InstallmentAmountNotPayed)})
        columns.append(sum.sql(), sum.values());
    SqlCondition sql = plansWithInstallments(columns, Params);
    // The plan columns are repeated exactly as selected, since a column outside an aggregate has
    // to be grouped.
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
    // There is no state test here, so settled plans appear too, unlike in InstallmentPlanRows; the
    // plan's columns repeat on the row of each installment.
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
    TReportParams before = Params;
    // As in TurnoverOpening, only the period is exchanged; the person and goods terms remain.
    before.FromDate.clear();
    before.ToDate.clear();
    SqlCondition where = SqlCondition(QStringLiteral("%1 < ?").arg(S::EventDate), {Params.FromDate});
    where.andAlso(RenderFilter(before.Terms(), statementColumns()));
    // The plain Select is enough, since row order has no effect on sums. The date condition went
    // in as an argument, so it is not appended again below.
    const SqlCondition rows = OpenPeopleInvoicePayoffQuery(where).Select;
    // Sales, payments and goods returned to the person are what he owes (debit); the rest credit.
    const QString amount = QStringLiteral("(COALESCE(X.%1, 0) - COALESCE(X.%2, 0) + COALESCE(X.%3, 0))")
                               .arg(S::TotalPrice, S::DiscountAmount, S::TotalTaxDuty);
    // A price of 1000 with discount 50 and tax 90 counts as 1040, and missing parts count as 0.
    // Debit and credit test the same types with the branches swapped, so a row lands on exactly
    // one side.
    const QString debit = QStringLiteral("CASE WHEN X.%1 IN (1, 4, 6) THEN %2 ELSE 0 END").arg(S::ItemType, amount);
    const QString credit = QStringLiteral("CASE WHEN X.%1 IN (1, 4, 6) THEN 0 ELSE %2 END").arg(S::ItemType, amount);
    // Balance is credit minus debit: 1040 in debit and 600 in credit give -440, so a negative
    // opening means the person owes.
    SqlCondition sql(QStringLiteral("SELECT X.%1, CAST(SUM(%2) AS BIGINT) AS %3, CAST(SUM(%4) AS BIGINT) AS %5, "
                                    "CAST(SUM(%4) - SUM(%2) AS BIGINT) AS %6 FROM (")
                         .arg(S::Person_Code, debit, S::Debit, credit, S::Credit, S::Balance));
    sql.append(rows.sql(), rows.values());
    // A person with no rows before FromDate gets no line, so a missing line stands for a zero
    // opening.
    return sql.append(QStringLiteral(") X GROUP BY X.%1 ORDER BY X.%1").arg(S::Person_Code));
}

} // namespace TMethods
