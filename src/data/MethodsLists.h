#pragma once

// Lists for the pickers, search windows and prints: the phone book, banks, received
// cheques, cities and people. A list is a statement with its bound values and the columns
// that order it, so a grid's dataset can page it and a print can read it whole; the
// caller's condition names the list's own columns (optionally as T1.column), and a
// user's text reaches it only as a bound value (SqlCondition::like, SqlCondition::equals).

#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "common/DataTypesUnit.h"
#include "platform/SqlCondition.h"

class DataSet;

// The statement of a list's rows (no ORDER BY, so that a paged dataset can add its own
// order and limits) and the columns that order it, ending in a unique key so that pages
// meet without gaps or repeats.
struct TListQuery {
    SqlCondition Select;
    QStringList OrderBy;

    // The statement with its order, to read every row at once.
    SqlCondition Ordered() const;
    // A query dataset over the list (closed; the caller opens it). Given the columns that make
    // a row unique (those ending OrderBy), it reads the list a page at a time; else all at once.
    void ApplyTo(DataSet &dataSet, const QStringList &uniqueColumns = {}) const;
};

// "SELECT <columns> FROM (<inner>) T1 [WHERE <condition>]": the caller's condition sees the
// inner statement's columns by their own names.
TListQuery MakeListQuery(const SqlCondition &inner, const SqlCondition &condition, const QStringList &orderBy);
// The same with a first column rowNumberName numbering the rows that pass the condition in
// the order of numberOrder (columns of the inner statement); the list is ordered by it.
TListQuery MakeNumberedListQuery(const QString &rowNumberName, const QStringList &numberOrder, const SqlCondition &inner,
                                 const SqlCondition &condition);

namespace TMethods {

// Opens the list, in its order, on ADOConn; false (the error shown) when it failed.
bool OpenSQLQuery(QSqlQuery &Query, const TListQuery &List);
// How many rows the list has (a picker's count, a paged grid's length); -1 when the query failed.
std::int64_t ListRowCount(const TListQuery &List);

// The phone book by full name.
TListQuery SearchTelBook(const SqlCondition &Condition);
// The business's bank accounts.
TListQuery SelectBank(const SqlCondition &Condition);
// Received cheques by due date.
TListQuery SelectReceivableCheques(const SqlCondition &Condition);
// Cities with their province: OstanCode, OstanName, CityCode, CityName.
TListQuery SelectCity(const SqlCondition &Condition);
// Received cheques with their drawer, in the columns of the cheque due list, numbered by due date.
TListQuery OpenReceivableCheques(const SqlCondition &Condition);
// People of a kind: buyers (with a sale), sellers (with a purchase), parties of installment
// plans or of expenses, parties of expenses or purchases; every person for any other kind.
// Each person once, by full name.
TListQuery SelectPeople(const SqlCondition &Condition, TPersonType pType);

} // namespace TMethods
