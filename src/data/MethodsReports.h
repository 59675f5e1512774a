#pragma once

// The report queries: each printed report's rows as a pure function of its parameters, over
// the template's views and tables; the per-person sums of the template's table functions; the
// seller and party rows of the invoices and the person sums of their balance line. Every value
// arrives bound; nothing a user typed becomes SQL text.

#include <QString>
#include <QStringList>
#include <cstdint>

#include "common/DataTypesUnit.h"
#include "data/ReportParams.h"
#include "data/ReportQuery.h"
#include "platform/SqlCondition.h"

// Where a report's rows come from: a view or table of the template, its columns by filter role,
// and a total order of its rows.
struct TReportSource {
    QString From;
    TFilterColumns Columns;
    QStringList Order;
};

// Every column of the source under the parameters' terms, in the source's order.
SqlCondition SourceRows(const TReportSource &Source, const TReportParams &Params);

// The columns of the person sums (the template's table functions below), named once.
namespace PersonSums {
inline const QString PersonCode = QStringLiteral("PersonCode");
// CalculateAllSalePurchasePayOffAmount
inline const QString SumSaleAmount = QStringLiteral("SumSaleAmount");
inline const QString SumReturnSaleAmount = QStringLiteral("SumReturnSaleAmount");
inline const QString SumPurchaseAmount = QStringLiteral("SumPurchaseAmount");
inline const QString SumReturnPurchaseAmount = QStringLiteral("SumReturnPurchaseAmount");
inline const QString SumExpenseAmount = QStringLiteral("SumExpenseAmount");
inline const QString SumPaymentAmount = QStringLiteral("SumPaymentAmount");
inline const QString SumReceivedAmount = QStringLiteral("SumReceivedAmount");
// The person's balance, debit positive: what he owes the business over the dates, every kind of
// document counted (the people statement's rows summed, each on its side).
inline const QString Balance = QStringLiteral("Balance");
// CalculateAllSaleAmount, CalculateAllPurchaseAmount, CalculateAllExpenseAmount
inline const QString SumTotalAmount = QStringLiteral("SumTotalAmount");
inline const QString SumReturnAmount = QStringLiteral("SumReturnAmount");
inline const QString SumCashAmount = QStringLiteral("SumCashAmount");
inline const QString SumBankAmount = QStringLiteral("SumBankAmount");
} // namespace PersonSums

// The columns of the income and expense account and of the trade account balances, named once.
namespace TaxBookColumns {
inline const QString Period = QStringLiteral("Period"); // every month or quarter, with or without rows
// the income and expense account
inline const QString OPType = QStringLiteral("OPType"); // 1 income, 2 purchases, 3 expenses, 4 depreciation
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString Group_Name = QStringLiteral("Group_Name");
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");
inline const QString TotalAmount = QStringLiteral("TotalAmount");
// the trade account balances
inline const QString AccLevel = QStringLiteral("AccLevel");
inline const QString AccCode = QStringLiteral("AccCode");
inline const QString AccName1 = QStringLiteral("AccName1");
inline const QString AccName2 = QStringLiteral("AccName2");
} // namespace TaxBookColumns

// The General_Code of the row that closes the income section of the income and expense account.
constexpr int IncomeMarkerCode = 999;

// The seller row's full name (its first and last names joined).
inline const QString SellerFullName = QStringLiteral("FullName");

namespace TMethods {

// ---- the rows of the printed reports ----

// Invoice rows with their invoice's columns (View_DisplaySaleFactor), by invoice and row: the
// official and simple sale invoices and the roll receipt.
SqlCondition SaleInvoiceRows(const TReportParams &Params);
SqlCondition PurchaseInvoiceRows(const TReportParams &Params);
SqlCondition ExpenseInvoiceRows(const TReportParams &Params);
SqlCondition DepreciationRows(const TReportParams &Params);
// (The invoice lists filter their rows by the account range at the parameters' level: group,
// general or subsidiary account.)
// The people of the parameters' person kind (all, buyers, sellers...) with their identity and
// contact columns, by name. With a season year: the people of that season's deals for the tax
// office (sellers of its purchases, buyers of its sales, or refusals: buyers of sales above the
// threshold amount without a national identity or an economic code), by last and first name.
SqlCondition PeopleListRows(const TReportParams &Params);
// One row per person with trade in the parameters' dates (DisplayAllPeoplePayOff: or money paid or
// received): PersonCode, FullName, Mobile, NationalIdentity and the sums of the type's table
// function (SellerBuyerList, DisplayAllPeoplePayOff: the seven sums of
// CalculateAllSalePurchasePayOffAmount; SellersList, BuyersList, SellerExpenseList: the four of
// CalculateAllPurchaseAmount, CalculateAllSaleAmount, CalculateAllExpenseAmount), by name.
SqlCondition PartySumsRows(const TReportParams &Params);

// ---- the tax books and the treasury ----

// The summary tax book: the year's months that have income or costs (View_JobsExpenseIncome), by month.
SqlCondition ExpenseIncomeSummaryRows(const TReportParams &Params);
// The same with a row for every month 1..12 (Period), the month's sums beside it or NULL when it
// has none: a month without movement stays in its place.
SqlCondition ExpenseIncomeMonthRows(const TReportParams &Params);
// The income and expense account of the parameters' dates: per general account its income (OPType
// 1), purchases (2), expenses (3) and depreciation (4), each row signed by its account's nature
// and returns, and one row of OPType 1 with General_Code 999 after the income; by OPType, then
// General_Code. Opening stock, transfers, consumption and shortage move goods without trade and
// are left out, as are purchases of assets.
SqlCondition ExpenseIncomeAccountRows(const TReportParams &Params);
// The balances of the trade accounts at the parameters' level (group, general or subsidiary
// account; goods excluded): AccLevel, AccCode, AccName1 (the parent's name), AccName2 and
// TotalAmount signed by the account's nature, one row per account and family of documents
// (purchases, sales, expenses, depreciation; at the group level expenses with depreciation), by
// code. The parameters' dates, document numbers and account range narrow it.
SqlCondition TradeAccountBalanceRows(const TReportParams &Params);
// The business ledger: the year's trade documents (View_JobsLedger), by date, then sales,
// purchases, expenses and depreciation, each by code; the parameters' dates narrow it.
SqlCondition JobsLedgerRows(const TReportParams &Params);
// Value added tax and duty per quarter that has any (View_ValueAddedTax), by quarter.
SqlCondition ValueAddedTaxRows(const TReportParams &Params);
// The same with a row for every quarter 1..4 (Period).
SqlCondition ValueAddedTaxQuarterRows(const TReportParams &Params);
// The payments (PurchasePayOff, View_JobsPurchaseCheckout) or receipts (SalePayOff,
// View_JobsSaleCheckout2) of the parameters: their dates on the documents' own dates, or with
// ByDueDate on the due dates; people, kinds (PayOffKinds), states, the serial. By person (none
// first) and that date, or with ChequeList by due date alone; each time by row.
SqlCondition PayOffRows(const TReportParams &Params);
// The cash box (CashBoxTurnover) or bank (BankTurnover) turnover: the receipts (CreditDebit 1)
// and payments (2) into and out of the place whose cheque or installment is collected or that
// have no such state, each row once however like another, with the person's FullName; the
// parameters' dates (of the money), people and bank. By bank, date, receipts before payments,
// row.
SqlCondition TreasuryTurnoverRows(const TReportParams &Params);

// ---- the template's table functions ----
// Each gives one row per person over the two dates (both inclusive; an empty date leaves that
// end open). Returns are documents of kind tag 4.

// Per person of the people table: PersonCode and SumSaleAmount (goods sold to the person),
// SumReturnSaleAmount (goods the person returned to us), SumPurchaseAmount (goods bought from the
// person), SumReturnPurchaseAmount (goods we returned to the person), SumExpenseAmount,
// SumPaymentAmount (money paid to the person) and SumReceivedAmount (money received), summed
// from the people statement's rows (the interest of his installment plans counts among his
// sales), and his Balance = (S - RS) - (P - RP) - E + (Pm - Rc). With a person code above 0 only
// that person's row.
SqlCondition CalculateAllSalePurchasePayOffAmount(const QString &FromDate, const QString &ToDate,
                                                  std::int64_t PersonCode = 0);
// Per person with sales or receipts into the cash box or a bank: PersonCode, SumTotalAmount
// (sales), SumReturnAmount (sale returns), SumCashAmount and SumBankAmount (receipts by place).
SqlCondition CalculateAllSaleAmount(const QString &FromDate, const QString &ToDate);
// The same of purchases, purchase returns and the payments that settle no expense.
SqlCondition CalculateAllPurchaseAmount(const QString &FromDate, const QString &ToDate);
// The same of expenses (no returns: 0) and the payments that settle an expense.
SqlCondition CalculateAllExpenseAmount(const QString &FromDate, const QString &ToDate);

bool OpenCalculateSalePurchasePayOffAmount(ReportQuery &Query, std::int64_t PersonCode, const QString &FromDate,
                                           const QString &ToDate);

// ---- rows the invoices print beside their own ----

// The business's own row (the seller block of the invoices and the receipt's address line).
bool OpenJobsSellerQuery(ReportQuery &Query);
// The party block of the invoices: one row of Jobs_People.
bool OpenInvoicePersonQuery(ReportQuery &Query, std::int64_t PersonCode);
// The same of the people the condition chooses (on P.Person_Code), with their Person_Code, for a
// print of many invoices to read at once.
SqlCondition InvoicePeopleRows(const SqlCondition &Chosen);
// The people statement's rows (as CalculateAllSalePurchasePayOffAmount sums them) dated from
// FromDate to ToDate (an empty date leaves that end open), of the people the condition chooses
// (on Person_Code), summed per person and day: Person_Code, EventDate and Amount, signed debit
// positive; by person and day. Summed up to a day they make the person's Balance up to that day.
SqlCondition PersonDaySums(const QString &FromDate, const QString &ToDate, const SqlCondition &Chosen);

} // namespace TMethods

// A person's balance (PersonSums::Balance, debit positive) as a document of the kind reads it:
// kind 0 buyer (sale invoices) what he owes, 1 seller (purchase invoices) and 5 expense party
// what the business owes him; other kinds 0.
std::int64_t PersonBalanceForKind(Byte Kind, std::int64_t Balance);
