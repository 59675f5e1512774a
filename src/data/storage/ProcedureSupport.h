#pragma once

// Building blocks of the year database's procedures written in C++: each procedure runs
// its statements on the connection it is given inside one transaction (a savepoint when
// the caller already holds one) and answers the error that stopped it, an invalid
// QSqlError on success.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>

#include "platform/SqlCondition.h"

// An error of the procedure's own, for a request it refuses.
QSqlError ProcRefusal(const QString &text);

// Runs one statement.
QSqlError ProcExec(QSqlDatabase &db, const SqlCondition &statement);
// Runs one statement and answers how many rows it changed.
QSqlError ProcExec(QSqlDatabase &db, const SqlCondition &statement, int &rowsAffected);

// The first column of the first row; NULL or no row reads as 0.
QSqlError ProcReadNumber(QSqlDatabase &db, const SqlCondition &statement, std::int64_t &value);
// The first row's columns; found tells whether there was one.
QSqlError ProcReadRow(QSqlDatabase &db, const SqlCondition &statement, QVariantList &row, bool &found);
// Every row's columns.
QSqlError ProcReadRows(QSqlDatabase &db, const SqlCondition &statement, QList<QVariantList> &rows);

// Runs body in one transaction; any error rolls back everything body did.
QSqlError ProcInTransaction(QSqlDatabase &db, const std::function<QSqlError()> &body);

// Serialises a kind of change to one table between connections (terminals): taken inside the
// caller's transaction and held to its end. PostgreSQL: an advisory lock of the transaction,
// per schema and table. SQLite: the database's write lock, taken now rather than at the first
// write, so every read after it sees the last commit (BEGIN IMMEDIATE semantics).
QSqlError ProcLockTable(QSqlDatabase &db, const QString &table);

// The error of a statement refused by a primary or unique key.
bool ProcIsKeyConflict(const QSqlError &error);
