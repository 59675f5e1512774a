#pragma once

// The sale invoice in its two printed forms: the official invoice (seller and buyer blocks,
// eleven columns with discount, tax and duty, five carried totals) and the simple invoice
// (seller block, seven columns at net unit prices, one total), a new page per invoice, and the
// person balance printed under the invoices of sale, purchase and expense.

#include <vector>

#include "reports/ReportContext.h"
#include "reports/ReportConventionsUnit.h"

// The person's balance from FromDate to ToDate, both inclusive: kind 0 what a buyer owes the
// business, 1 what the business owes a seller, 5 what it owes an expense party; 0 without a row.
std::int64_t GetPersonBalanceForInvoice(TReportContext &ctx, Byte Kind, std::int64_t PersonCode, const QString &FromDate,
                                        const QString &ToDate);

void PrintSaleInvoiceHeader(TReportContext &ctx);
void PrintSaleInvoiceBody(TReportContext &ctx);
void PrintSaleInvoiceFooter(TReportContext &ctx);
void PrintSimpleSaleInvoiceHeader(TReportContext &ctx);
void PrintSimpleSaleInvoiceBody(TReportContext &ctx);
void PrintSimpleSaleInvoiceFooter(TReportContext &ctx);

// Shared with the purchase and expense invoices.
namespace InvoicePrint {
// A totals row: a label over columns 1..lastLabelColumn, then the totals of the totalSlots from firstTotalColumn.
void PrintTotalsRow(TReportContext &ctx, const QString &label, int lastLabelColumn, int firstTotalColumn,
                    const std::vector<int> &totalSlots);
// The total in words with the currency word, one cell across the printable width.
void PrintWordsCell(TReportContext &ctx, std::int64_t total);
// Walks the document rows of HelpQuery: zebra shade, printRow, a new page at the line limit or when
// codeField changes (GroupFinished then tells the footer the document ended).
void WalkInvoiceRows(TReportContext &ctx, PageBreakForm form, const char *codeField,
                     const std::function<void()> &setFont, const std::function<void()> &printRow);
// Two rows of four quarter cells from the left margin forming one box; texts left to right.
void PrintQuarterBlock(TReportContext &ctx, const QStringList &firstRow, const QStringList &secondRow);
// The party block's rows from HelpQuery3 (opened for the person here).
void PrintPartyBlock(TReportContext &ctx, std::int64_t personCode, const QString &caption, bool faxInsteadOfMobile);
// "مشخصات کالا(خدمات): " (or another caption) at the right and the money-unit sentence at the left.
void PrintItemsCaptionLine(TReportContext &ctx, const QString &caption);
// The closing box: two left quarters of signatures, the right half with the remarks, the balance
// line and the payable line, for grand total T and person balance B.
void PrintSignatureAndPayable(TReportContext &ctx, const QString &leftSignature, const QString &rightSignature,
                              std::int64_t total);
// Tabs of a body row on columns 1..n with these justifications, lines left, right and bottom.
void SetRowTabs(TReportContext &ctx, std::initializer_list<TabJustify> justify);
// The first five cells of a goods row: row number, goods code, description, unit, quantity.
void PrintGoodsCells(TReportContext &ctx, double quantity);
// Description of a goods row: category and goods names for right-to-left printing.
QString GoodsDescription(const QString &categoryName, const QString &goodsName);
} // namespace InvoicePrint
