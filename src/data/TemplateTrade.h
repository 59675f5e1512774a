#pragma once

// The year database's procedures and functions over invoices: the spreading of a sale's
// total discount over its rows and the last prices of a goods item. Each runs in one
// transaction on the connection it is given and answers the error that stopped it.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <cstdint>

// Spreads TotalDiscount over the rows of the sale in proportion to their amounts (whole
// units, the remainder going to the largest fractions, earlier rows first on a tie),
// replacing their discounts; recomputes each row's tax and duty and the sale's totals.
// Refused for a missing sale, a negative amount or one larger than the rows' total.
QSqlError Proc_ProrateSaleTotalDiscount(QSqlDatabase &db, std::int64_t SaleCode, std::int64_t TotalDiscount);

// The price of the item's latest purchase (returns aside) or sale (returns and kind 7
// aside) dated up to InvoiceDate; 0 when there is none.
QSqlError Func_GetLastPurchasePrice(QSqlDatabase &db, std::int64_t GoodsCode, const QString &InvoiceDate, std::int64_t &Price);
QSqlError Func_GetLastSalePrice(QSqlDatabase &db, std::int64_t GoodsCode, const QString &InvoiceDate, std::int64_t &Price);

// Percent of an amount rounded to a whole unit, halves to the even neighbour.
std::int64_t RoundedPercent(long double Amount, std::int64_t Percent);
