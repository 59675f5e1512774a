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
// CalculateAllSaleAmount, CalculateAllPurchaseAmount, CalculateAllExpenseAmount
inline const QString SumTotalAmount = QStringLiteral("SumTotalAmount");
inline const QString SumReturnAmount = QStringLiteral("SumReturnAmount");
inline const QString SumCashAmount = QStringLiteral("SumCashAmount");
inline const QString SumBankAmount = QStringLiteral("SumBankAmount");
} // namespace PersonSums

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
// The people of the parameters' person kind (all, buyers, sellers...) with their identity and
// contact columns, by name.
SqlCondition PeopleListRows(const TReportParams &Params);
// One row per person with trade in the parameters' dates: PersonCode, FullName, Mobile,
// NationalIdentity and the sums of the type's table function (SellerBuyerList: the seven sums of
// CalculateAllSalePurchasePayOffAmount; SellersList, BuyersList, SellerExpenseList: the four of
// CalculateAllPurchaseAmount, CalculateAllSaleAmount, CalculateAllExpenseAmount), by name.
SqlCondition PartySumsRows(const TReportParams &Params);

// ---- the template's table functions ----
// Each gives one row per person over the two dates (both inclusive; an empty date leaves that
// end open). Returns are documents of kind tag 4.

// Per person of the people table: PersonCode and SumSaleAmount (goods sold to the person),
// SumReturnSaleAmount (goods the person returned to us), SumPurchaseAmount (goods bought from the
// person), SumReturnPurchaseAmount (goods we returned to the person), SumExpenseAmount,
// SumPaymentAmount (money paid to the person) and SumReceivedAmount (money received). With a
// person code above 0 only that person's row.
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

} // namespace TMethods

// The person balance, debit positive for a buyer: kind 0 buyer (sale invoices), 1 seller
// (purchase invoices), 5 expense party; other kinds 0.
std::int64_t PersonBalanceFromSums(Byte Kind, std::int64_t S, std::int64_t RS, std::int64_t P, std::int64_t RP,
                                   std::int64_t E, std::int64_t Pm, std::int64_t Rc);
