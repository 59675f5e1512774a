#pragma once

// The year database's procedure that completes the opening of a fiscal year from the
// restored previous year: it runs in one transaction on the connection it is given and
// answers the error that stopped it (an invalid QSqlError on success).

#include <QSqlDatabase>
#include <QSqlError>

#include <QString>

#include <cstdint>

// The opening-stock purchase documents are those coded FirstCode and up. The previous year's
// documents go: sales, purchases below FirstCode, expenses, depreciation and accounting
// documents, with their rows. The receipts and payments that were carried over stay, no
// longer tied to a document. The opening documents are then numbered 1..n in code order
// (their cross-reference number with them) and their totals recomputed.
QSqlError Proc_OpeningGoodsEntry(QSqlDatabase &db, std::int64_t FirstCode);

// The year's dated rows: sales, purchases, expenses, depreciation, receipts, payments and
// accounting documents. How many there are and the latest date among them (empty without any).
// Schema names the copy read: empty for the connection's own year, else a schema on the server
// (a restore's copy before it takes the year's place).
QSqlError ProcYearDocuments(QSqlDatabase &db, const QString &schema, std::int64_t &count, QString &latest);
