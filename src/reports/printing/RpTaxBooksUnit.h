#pragma once

// The tax books and the balances of the trade accounts: the monthly income and expense summary,
// the income and expense account with its stock amounts and profit, the business ledger with its
// totals carried from page to page, value added tax by quarter, and the balances of groups,
// general and subsidiary accounts.

#include <cstdint>

#include "reports/ReportRun.h"

TReportSpec ExpenseIncomeSummaryReport();
TReportSpec ExpenseIncomeAccountReport();
TReportSpec JobsLedgerReport();
TReportSpec ValueAddedTaxReport();
// JobsGroupBalance, JobsGeneralBalance or JobsSubBalance.
TReportSpec TradeBalanceReport(TReportType Type);
extern const QList<TReportType> TradeBalanceTypes;

// The direct commands of the ribbon: the year's books as they stand.
bool PrintExpenseIncomeSummary(const TPrintHow &How = {});
bool PrintJobsLedger(const TPrintHow &How = {});
bool PrintValueAddedTax(const TPrintHow &How = {});
// The balance buttons of the general account (JobsGeneralBalance) and subsidiary account
// (JobsSubBalance) windows: the account's balance over every date. False when nothing was printed.
bool PrintAccountBalance(TReportType Type, std::int64_t AccountCode, const TPrintHow &How = {});
