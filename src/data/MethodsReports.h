#pragma once

// The report queries: the statement of each printed report type over the template's views,
// the seller and party rows of the invoices and the person sums of the invoice balance. Every
// condition arrives with its values bound; nothing a user typed becomes SQL text.

#include <QString>
#include <cstdint>

#include "common/DataTypesUnit.h"
#include "data/ReportQuery.h"
#include "platform/SqlCondition.h"

namespace TMethods {

// The statement of a report type: every column of its source under the condition, in the
// type's order. Empty for a type whose source this program does not print from here.
SqlCondition LedgerReportStatement(TReportType RpType, const SqlCondition &Condition);
// Opens the statement on Query; false when the type has none or the query failed.
bool OpenLedgerReportQuery(ReportQuery &Query, TReportType RpType, const SqlCondition &Condition);

// The rows of Func_CalculateAllSalePurchasePayOffAmount over the two dates (both inclusive): per
// person PersonCode and the sums SumSaleAmount (goods sold to the person), SumReturnSaleAmount
// (goods the person returned to us), SumPurchaseAmount (goods bought from the person),
// SumReturnPurchaseAmount (goods we returned to the person), SumExpenseAmount,
// SumPaymentAmount (money paid to the person) and SumReceivedAmount (money received). With a
// person code above 0 only that person's row.
SqlCondition CalculateAllSalePurchasePayOffAmount(const QString &FromDate, const QString &ToDate,
                                                  std::int64_t PersonCode = 0);
bool OpenCalculateSalePurchasePayOffAmount(ReportQuery &Query, std::int64_t PersonCode, const QString &FromDate,
                                           const QString &ToDate);

// The business's own row (the seller block of the invoices and the receipt's address line).
bool OpenJobsSellerQuery(ReportQuery &Query);
// The party block of the invoices: one row of Jobs_People.
bool OpenInvoicePersonQuery(ReportQuery &Query, std::int64_t PersonCode);

} // namespace TMethods

// The person balance of the invoices, debit positive for a buyer: kind 0 buyer (sale invoices),
// 1 seller (purchase invoices), 5 expense party; other kinds 0. 0 when the person has no row.
std::int64_t PersonBalanceFromSums(Byte Kind, std::int64_t S, std::int64_t RS, std::int64_t P, std::int64_t RP,
                                   std::int64_t E, std::int64_t Pm, std::int64_t Rc);
