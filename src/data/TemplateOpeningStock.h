#pragma once

// The year database's procedure that completes the opening of a fiscal year from the
// restored previous year: it runs in one transaction on the connection it is given and
// answers the error that stopped it (an invalid QSqlError on success).

#include <QSqlDatabase>
#include <QSqlError>

#include <cstdint>

// The opening-stock purchase documents are those coded FirstCode and up. The previous year's
// documents go: sales, purchases below FirstCode, expenses, depreciation and accounting
// documents, with their rows. The receipts and payments that were carried over stay, no
// longer tied to a document. The opening documents are then numbered 1..n in code order
// (their cross-reference number with them) and their totals recomputed.
QSqlError Proc_OpeningGoodsEntry(QSqlDatabase &db, std::int64_t FirstCode);
