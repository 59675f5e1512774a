#pragma once

// What the sale and purchase reviews read: the invoices with their party's and warehouse's
// names, and an invoice's rows with their accounts' names, joined in the query so that a page
// of the grid costs one statement, not one look-up per cell. One implementation serves both
// reviews, told apart by TTradeReviewSide.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "platform/SqlCondition.h"
#include "trade/JobSaleUnit.h"

// What tells the sale and purchase reviews apart beside their invoice windows' sides.
struct TTradeReviewSide {
    const TTradeWindowSide &(*Window)() = nullptr;
    QString Caption;
    QString Name;            // the window's object name
    QString InvoiceGridName, RowGridName, EditDocName;
    int EditRight = 0;       // the right that opens an invoice in its window
    int HelpPage = 0;
    QStringList PrintCaptions; // the print buttons, simple then official
    // The invoice grid's stored columns (FullName is joined in; WarehouseName added for a trading business).
    QList<TTradeColumn> Columns;
};
const TTradeReviewSide &SaleReviewSide();
const TTradeReviewSide &PurchaseReviewSide();

// The invoices of a party (0: all), with FullName and WarehouseName; unique and ordered by the
// header's code field, read a page at a time (no ORDER BY of its own: the reader pages by the code).
SqlCondition TradeReviewStatement(const TTradeReviewSide &Side, std::int64_t PersonCode = 0);
// The rows of an invoice, with AccName: the general account's name, then "/" and the
// subsidiary's, then "/" and the detail account's where the row has them; unique and ordered by
// Entry_No, read a page at a time as the invoices are.
SqlCondition TradeReviewRowsStatement(const TTradeReviewSide &Side, std::int64_t Code);

// The invoice grid's columns (the warehouse name only for a trading business).
QList<TTradeColumn> TradeReviewColumns(const TTradeReviewSide &Side, bool Trading);
// The rows grid's columns.
QList<TTradeColumn> TradeReviewRowColumns(const TTradeReviewSide &Side);
