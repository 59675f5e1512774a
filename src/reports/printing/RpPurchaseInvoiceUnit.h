#pragma once

// The purchase invoice and the expense invoice (a new page per document, the party block, totals
// of amount, tax and duty and the total with them, the closing box with the balance owed to the
// party) and the list of depreciation expense documents with one total.

#include "reports/ReportKit.h"

TReportSpec PurchaseInvoiceReport();     // DisplayPurchaseInvoice
TReportSpec ExpenseInvoiceReport();      // DisplayExpenseInvoice
TReportSpec DepreciationExpenseReport(); // DisplayDepreciationExpense

// The code and name printed for a depreciation row's account: the detail account under its
// subsidiary, else the subsidiary under its general account, else the general account.
void DepreciationAccount(std::int64_t generalCode, std::int64_t subCode, std::int64_t detailCode, QString &code,
                         QString &name);
