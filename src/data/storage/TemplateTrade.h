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

// The tax and duty of a row: their percents of its net amount (price times the exact quantity,
// less the discount), each rounded to a whole unit with halves to the even neighbour. The
// quantity counts to four decimals, as it is shown; the arithmetic is exact in integers.
struct TRowTaxes {
    std::int64_t Tax = 0;
    std::int64_t Duty = 0;
    bool operator==(const TRowTaxes &) const = default;
};
TRowTaxes RowTaxes(std::int64_t Price, double Quantity, std::int64_t Discount, std::int64_t TaxPercent,
                   std::int64_t DutyPercent);
