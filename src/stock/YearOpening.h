#pragma once

// The opening of a new fiscal year from the previous year's data, restored over the new year's
// database: what stays open carries over, everything settled becomes opening balances.
//
//   TYearOpeningRequest request{"1404/01/01", "1403/01/01", "1403/12/30", 2};
//   TYearOpeningResult result;
//   if (QSqlError error = OpenYear(db, request, result); error.isValid()) ... // nothing changed
//
// In one transaction: the settled receipts and payments go (open cheques and installments stay
// with their own dates), the cash box and each bank account get their balance as an opening row,
// each person the balance of the settled rows and the period's trade, and each warehouse, by
// code, an opening-stock document valued by the moving average; the previous year's documents
// go and the opening documents are numbered 1..n; the balances of the balance-sheet accounts, the
// year's profit closed into capital, open the new year's books as its first accounting document
// (YearOpeningBooks). A record of the opening, written first, refuses
// a second one into the same period.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <cstdint>
#include <vector>

#include "data/MethodsConnection.h"
#include "stock/CostPool.h"

namespace Stock {

struct TYearOpeningRequest {
    QString PeriodStart; // the new period's first day: the date of every opening row
    QString FromDate;    // the previous period, whose trade makes the people's balances
    QString ToDate;
    int PrecisionNums = 2; // the decimals quantities are shown with: a tenth of the last is no stock
};

// A goods item of a warehouse that got no opening row: its stock is negative, or too small to show.
struct TLeftGoods {
    std::int64_t Warehouse = 0;
    std::int64_t Goods = 0;
    Quantity Qty = 0;
    QString Name;
    bool operator==(const TLeftGoods &) const = default;
};

struct TYearOpeningResult {
    int PlaceRows = 0;  // opening rows of the cash box and the bank accounts
    int PersonRows = 0; // opening debits and credits of people
    int Documents = 0;  // opening-stock documents, numbered 1..Documents
    std::vector<TLeftGoods> LeftOut;
    std::int64_t OpeningDocument = 0; // the opening accounting document's number; 0 when no books were carried
    QString Refusal; // why nothing was done, when the year is refused (the error says the same)
};

extern const QString MsgYearAlreadyOpened; // %1 the period's first day
extern const QString MsgYearHoldsItsOwnRows; // %1 the latest date found, %2 the period's first day

// The whole opening in one transaction; any error (or refusal) leaves the year as it was.
QSqlError OpenYear(QSqlDatabase &db, const TYearOpeningRequest &request, TYearOpeningResult &result);

// The same on a connection of its own to target (made and closed here), so that it can run on a
// worker thread while the program's connections are closed.
QSqlError OpenYear(const TConnectionString &target, const TYearOpeningRequest &request, TYearOpeningResult &result);

// The request for the open period of info: its first day, and the dates of the firm's previous
// period (the latest one that ends before it; a period need not start on 1/1); without one, the
// Solar year before the period's. False after a failed question (shown): nothing may be opened.
bool CurrentYearOpeningRequest(const TConnectionInfo &info, int precisionNums, TYearOpeningRequest &request);

// The smallest stock that gets an opening row, in quantity units: above a tenth of the last
// decimal shown.
Quantity NegligibleStock(int precisionNums);

} // namespace Stock
