#pragma once

// The parts the printed invoices share around their tables: the seller and party blocks of four
// quarter-width cells, the line over the items with the money unit, the remarks and the person
// balance each invoice reads once, and the closing box with the signatures, the remarks, the
// balance and what is payable.

#include <QString>
#include <QStringList>

#include "reports/ReportParts.h"

// The columns an invoice reads for its remarks and its balance.
struct TInvoiceColumns {
    QString Remarks, Person, Date;
    Byte BalanceKind = 0;
    QString KindTag{}; // the entry or exit kind's tag, where a document may be a return
    int OpeningTag = 0; // the tag of a document that is no trade with a party (the opening stock)
};
// The title of a sale or purchase invoice: a return's names its kind ("صورتحساب برگشت از فروش
// کالا"), every other document prints Title.
TPageText InvoiceTitle(const QString &Title, const QString &KindTag, const QString &KindText);
// Keeps the current invoice's remarks for its footer and its person balance (what the person owes
// from the period's start to the end of the invoice's date; the people of the whole print read at
// its first invoice), once per invoice (the footer runs when the rows have moved on to the next).
void TakeInvoiceRemarksAndBalance(TReportContext &ctx, const TInvoiceColumns &columns);

// The lines every invoice prints above its title: the page number, "شماره: " and the document's
// number at the right of the 0.5 cm line, "تاريخ : " and its date at the right of the 1.0 cm line.
QList<TTopLine> DocumentTopLines(const QString &codeColumn, const QString &dateColumn);
// Two rows of four quarter cells from the left margin forming one box; texts left to right.
void PrintQuarterBlock(TReportContext &ctx, const QStringList &firstRow, const QStringList &secondRow);
// "مشخصات فروشنده : " and the business's own row.
void PrintSellerBlock(TReportContext &ctx);
// The caption and the business's own row (the fax where the invoices print the mobile).
void PrintBusinessBlock(TReportContext &ctx, const QString &caption, bool faxInsteadOfMobile);
// The caption and the row of Jobs_People of the person the current row's personColumn names (the
// fax where the others print the mobile). The print's people are read at its first block, at once.
void PrintPartyBlock(TReportContext &ctx, const QString &personColumn, const QString &caption, bool faxInsteadOfMobile);
// A caption at the right and the money-unit sentence at the left, then a new line.
void PrintItemsCaptionLine(TReportContext &ctx, const QString &caption);
// The closing box of an invoice: two left quarters of signatures, the right half with the
// remarks, the balance line and the payable line, for the invoice's grand total.
TPagePart InvoiceClosing(const QString &leftSignature, const QString &rightSignature);

// The description of a goods or expense row: the category (general account) and the item's name,
// ordered for right-to-left printing.
QString GoodsDescription(const QString &categoryName, const QString &goodsName);
// The column of that description, from the rows' category and name columns.
TReportColumn GoodsDescriptionColumn(const QString &caption, const QString &categoryColumn, const QString &nameColumn);
