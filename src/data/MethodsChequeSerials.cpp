/*
 * Composes the list of cheque leaves with their book and bank account, and reads the first and
 * last trade date of a year the caller names. The list is only built here for its caller to run,
 * while the dates are read at once on a query of their own.
 */
#include "data/MethodsChequeSerials.h"

#include <QSqlQuery>

#include "data/MethodsConnection.h"
#include "data/storage/MethodsSql.h"

namespace TMethods {

TListQuery OpenChequeSerialsQuery(const SqlCondition &Condition)
{
    // The inner join gives one row per leaf and leaves out a book without leaves; the left join
    // keeps leaves whose bank row is missing, with NULL account columns.
    return MakeListQuery(SqlCondition(QStringLiteral("SELECT CB.*, B.AccountNumber, B.AccountOwner, DC.RowNo, DC.Serial_No, "
                                                     "DC.Cheque_Status, DC.Cheque_Amount, DC.Recipient, DC.Cheque_IssueDate, "
                                                     "DC.Cheque_DueDate, DC.Cheque_ReceiptDate "
                                                     "FROM Jobs_ChecksBook CB "
                                                     "JOIN Jobs_DetailChecks DC ON DC.BookNo = CB.BookNo "
                                                     "LEFT JOIN Jobs_Bank B ON B.Bank_Code = CB.Bank_Code")),
                         Condition, {QStringLiteral("BookNo"), QStringLiteral("RowNo")});
}

bool GetGenDocMinMaxDate(const QString &DBName, QString &MinDate, bool IsEntry, QString &MaxDate)
{
    MinDate.clear();
    MaxDate.clear();
    SQLErrorFlag = false;
    // The name is tested before it is used to build a connection, and both dates are already empty
    // if it is refused.
    if (!IsAcceptedDataBaseName(DBName)) {
        SQLErrorFlag = true;
        ReportDatabaseError(QueryErrorText,
                            QSqlError(QString(), QStringLiteral("not a database name: ") + DBName, QSqlError::StatementError));
        return false;
    }
    const SqlCondition statement(IsEntry ? QStringLiteral("SELECT MIN(Purchase_Date), MAX(Purchase_Date) FROM Jobs_Purchase")
                                         : QStringLiteral("SELECT MIN(Sale_Date), MAX(Sale_Date) FROM Jobs_Sale"));
    QSqlQuery workQuery;
    const bool ok = OpenSQLQuery(workQuery, GetConnectionString(CurrentConnInfo, DBName), statement);
    // MIN and MAX without grouping give one row even for an empty table. Its NULLs read as empty
    // texts, so a year without trades answers true with both dates empty.
    if (ok && workQuery.next()) {
        MinDate = workQuery.value(0).toString();
        MaxDate = workQuery.value(1).toString();
    }
    workQuery.finish();
    return ok;
}

} // namespace TMethods
