#pragma once

// The statements over the trade documents of one kind (purchases, sales or expenses): each
// person's documents, a line per document or per document row, a person a page with his identity
// on his first page and his sums carried over the others; and each goods item's purchase or sale
// rows with the party of each, an item a page, returns in parentheses.

#include "reports/ReportKit.h"

TReportSpec PeopleLedgerReport(TReportType Type); // PeopleLedger or PeopleDetailLedger
TReportSpec GoodsLedgerReport();                  // GoodsLedger
