#pragma once

// What the sale review reads: the invoices with their buyer's and warehouse's names, and an
// invoice's rows with their accounts' names, joined in the query so that a page of the grid
// costs one statement, not one look-up per cell.

#include <QList>
#include <QString>

#include <cstdint>

#include "platform/SqlCondition.h"
#include "trade/JobSaleUnit.h"

extern const QString SaleReviewCaption;

// The invoices of a buyer (0: all), by code, with FullName and WarehouseName.
SqlCondition SaleReviewStatement(std::int64_t PersonCode = 0);
// The rows of an invoice, by row number, with AccName: the general account's name, then "/"
// and the subsidiary's, then "/" and the detail account's where the row has them.
SqlCondition SaleReviewRowsStatement(std::int64_t SaleCode);

// The invoice grid's columns (the warehouse name only for a trading business).
QList<TTradeColumn> SaleReviewColumns(bool Trading);
// The rows grid's columns.
QList<TTradeColumn> SaleReviewRowColumns();
