#pragma once

// The lists of the people the business deals with: their identity and contact data (by kind:
// all, buyers, sellers ...), and per person the trade sums over a date range: sales and
// purchases with their returns and expenses, or one side's total, returns and what was settled
// through the cash box and the banks, with the balance and the column totals.

#include "reports/ReportRun.h"

TReportSpec PeopleListReport(); // DisplayPeopleList
// SellerBuyerList, SellersList, BuyersList or SellerExpenseList.
TReportSpec PartyListReport(TReportType Type);
// The person-sums lists this unit declares.
extern const QList<TReportType> PartyListTypes;

// The people of a kind, from the people window (all) and the people picker (its kind).
bool PrintPeopleList(TPersonType Kind, const TPrintHow &How = {});
