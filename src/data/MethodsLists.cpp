/*
 * Builds the lists' statements as text with bound values, and leaves the reading to OpenSQLQuery,
 * ListRowCount or a dataset prepared by ApplyTo. Each list function writes an inner statement that
 * fixes its column names, and wrap puts the caller's condition outside it, so the condition can
 * name those columns whatever tables they come from. The order columns travel apart from the
 * statement until Ordered joins them.
 */
#include "data/MethodsLists.h"

#include "data/storage/MethodsSql.h"
#include "platform/DataSet.h"

SqlCondition TListQuery::Ordered() const
{
    // A copy, so Select itself stays free of an ORDER BY for counting and paging.
    SqlCondition statement = Select;
    if (!OrderBy.isEmpty())
        statement.append(QStringLiteral(" ORDER BY ") + OrderBy.join(QStringLiteral(", ")));
    return statement;
}

void TListQuery::ApplyTo(DataSet &dataSet, const QStringList &uniqueColumns) const
{
    dataSet.setSql(Select);
    dataSet.setOrderBy(OrderBy);
    dataSet.setQueryKey(uniqueColumns);
}

namespace {

// The kind that the cheque due list prints for a received cheque.
const QString ReceivableChequeKind = QStringLiteral("چک دريافتني");

TListQuery wrap(const QString &columns, const SqlCondition &inner, const SqlCondition &condition, const QStringList &orderBy)
{
    // Both texts are filled in by one arg call, so a %1 inside the inner statement would not be
    // replaced in turn. The inner values are bound first because their question marks come first
    // in the text.
    SqlCondition select(QStringLiteral("SELECT %1 FROM (%2) T1").arg(columns, inner.sql()), inner.values());
    select.append(condition.whereClause(), condition.values());
    return {select, orderBy};
}

QString qualified(const QStringList &columns)
{
    QStringList out;
    for (const QString &c : columns)
        out << QStringLiteral("T1.") + c;
    return out.join(QStringLiteral(", "));
}

// People who appear in a document table.
QString appearsIn(const QString &table)
{
    // EXISTS keeps a person with many documents on one row, where a join would repeat him. The
    // text needs the people table under the alias P.
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 F WHERE F.Person_Code = P.Person_Code)").arg(table);
}

} // namespace

TListQuery MakeListQuery(const SqlCondition &inner, const SqlCondition &condition, const QStringList &orderBy)
{
    return wrap(QStringLiteral("T1.*"), inner, condition, orderBy);
}

TListQuery MakeNumberedListQuery(const QString &rowNumberName, const QStringList &numberOrder, const SqlCondition &inner,
                                 const SqlCondition &condition)
{
    // The window function runs after the WHERE, so the numbers go from 1 to n over the rows that
    // pass, without holes; for the same reason the condition cannot name the number column.
    const QString columns =
        QStringLiteral("ROW_NUMBER() OVER (ORDER BY %1) AS %2, T1.*").arg(qualified(numberOrder), rowNumberName);
    return wrap(columns, inner, condition, {rowNumberName});
}

namespace TMethods {

bool OpenSQLQuery(QSqlQuery &Query, const TListQuery &List)
{
    return OpenSQLQuery(Query, List.Ordered());
}

std::int64_t ListRowCount(const TListQuery &List)
{
    // The shared list may hold an earlier statement, so it is cleared before this one is added.
    // Select is counted without its order, which cannot change the number.
    SharedSQLList.Clear();
    SharedSQLList.Add(QStringLiteral("SELECT COUNT(*) AS RecCount FROM (%1) L").arg(List.Select.sql()), List.Select.values());
    return ExecuteRecCountQuery();
}

TListQuery SearchTelBook(const SqlCondition &Condition)
{
    return MakeListQuery(SqlCondition(QStringLiteral("SELECT * FROM Jobs_TelBook")), Condition,
                         {QStringLiteral("FullName"), QStringLiteral("Person_Code")});
}

TListQuery SelectBank(const SqlCondition &Condition)
{
    return MakeListQuery(SqlCondition(QStringLiteral("SELECT * FROM Jobs_Bank")), Condition, {QStringLiteral("Bank_Code")});
}

TListQuery SelectReceivableCheques(const SqlCondition &Condition)
{
    return MakeListQuery(SqlCondition(QStringLiteral("SELECT * FROM Jobs_ReceivedCheques")), Condition,
                         {QStringLiteral("Due_Date"), QStringLiteral("Serial_No")});
}

TListQuery SelectCity(const SqlCondition &Condition)
{
    // The inner join leaves out a city whose OstanCode has no province row.
    return MakeListQuery(SqlCondition(QStringLiteral("SELECT C.OstanCode, P.OstanName, C.CityCode, C.CityName "
                                                     "FROM Jobs_City C INNER JOIN Jobs_Ostan P ON C.OstanCode = P.OstanCode")),
                         Condition, {QStringLiteral("CityName"), QStringLiteral("CityCode")});
}

TListQuery OpenReceivableCheques(const SqlCondition &Condition)
{
    // A cheque whose drawer is missing is still listed: a print must not drop money.
    const SqlCondition inner(QStringLiteral("SELECT P.FullName, RC.Cheque_Amount AS Amount, CAST(? AS TEXT) AS Amount_Type, "
                                            "RC.Serial_No, RC.Due_Date AS DueDate, RC.Receipt_Date AS ReceiptDate, RC.Bank_Name, "
                                            "RC.Account_Number, RC.Account_Owner, RC.Cheque_Status AS PayOff_Status, "
                                            "RC.Description, RC.Person_Code "
                                            "FROM Jobs_ReceivedCheques RC LEFT JOIN Jobs_People P ON P.Person_Code = RC.Person_Code"),
                             {ReceivableChequeKind});
    // The kind text is the first bound value, ahead of the condition's. Cheques that share both
    // due date and serial number may be numbered in either order.
    return MakeNumberedListQuery(QStringLiteral("RowNumber"), {QStringLiteral("DueDate"), QStringLiteral("Serial_No")}, inner,
                                 Condition);
}

TListQuery SelectPeople(const SqlCondition &Condition, TPersonType pType)
{
    // Stays empty for a kind without a case, which then lists every person.
    QString filter;
    switch (pType) {
    case ptBuyer: filter = appearsIn(QStringLiteral("Jobs_Sale")); break;
    case ptSeller: filter = appearsIn(QStringLiteral("Jobs_Purchase")); break;
    case ptInstallment: filter = appearsIn(QStringLiteral("Jobs_InstallmentList")); break;
    case PtExpense: filter = appearsIn(QStringLiteral("Jobs_Expense")); break;
    // The OR needs no brackets: it is the whole WHERE of the inner statement, and the caller's
    // condition is applied outside it.
    case ptSellerExpense:
        filter = appearsIn(QStringLiteral("Jobs_Expense")) + QStringLiteral(" OR ") + appearsIn(QStringLiteral("Jobs_Purchase"));
        break;
    default: break;
    }
    QString inner = QStringLiteral("SELECT P.Person_Code, P.FirstName, P.LastName, P.Description, P.Mobile, P.Tel, "
                                   "P.NationalIdentity, P.Address, P.EconomicCode, P.PersonType, P.PostalCode, P.RegNumber, "
                                   "P.TelCode, P.Fax, P.Email, P.WebSite, P.OstanCode, P.CityCode, P.FullName "
                                   "FROM Jobs_People P");
    if (!filter.isEmpty())
        inner += QStringLiteral(" WHERE ") + filter;
    return MakeListQuery(SqlCondition(inner), Condition, {QStringLiteral("FullName"), QStringLiteral("Person_Code")});
}

} // namespace TMethods
