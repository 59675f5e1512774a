/*
 * Builds the statements behind the treasury and account lists, and reads or stores a place's
 * opening balance. The list functions run nothing: they pair a SELECT with bound values and
 * ordering columns and hand back a TListQuery. Values bind by position, so their order in the C++
 * lists must follow the question marks in the SQL text. GetOpeningBalance and SaveOpeningBalance
 * do run SQL, and both find their row through openingRows, so the row that is read is also the row
 * that is overwritten.
 */
#include "data/MethodsTreasuryLists.h"

#include "data/DmRulesCheckout.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/ProcedureSupport.h"

namespace {

// A cheque whose party is missing is still listed: a warning must not drop a cheque.
const QString PayableDue = QStringLiteral(
    "SELECT P.FullName, PC.Amount, PC.Amount_Type, PC.Serial_No, COALESCE(DC.Cheque_DueDate, PC.Due_Date) AS DueDate, "
    "DC.Cheque_ReceiptDate AS ReceiptDate, B.Bank_Name, B.AccountNumber AS Account_Number, B.AccountOwner AS Account_Owner, "
    "DC.Cheque_Status AS PayOff_Status, PC.Description, PC.Person_Code, PC.Row_No "
    "FROM Jobs_PurchaseCheckout PC "
    "LEFT JOIN Jobs_DetailChecks DC ON DC.BookNo = PC.BookNo AND DC.Serial_No = PC.Serial_No "
    "LEFT JOIN Jobs_ChecksBook CB ON CB.BookNo = PC.BookNo "
    "LEFT JOIN Jobs_Bank B ON B.Bank_Code = COALESCE(CB.Bank_Code, PC.Bank_Code) "
    "LEFT JOIN Jobs_People P ON P.Person_Code = PC.Person_Code "
    "WHERE PC.Amount_Type = ? AND DC.Cheque_Status IN (?, ?, ?, ?) AND COALESCE(DC.Cheque_DueDate, PC.Due_Date) <= ? "
    "UNION ALL "
    "SELECT P.FullName, PC.Amount, PC.Amount_Type, PC.Serial_No, RC.Due_Date, RC.Receipt_Date, RC.Bank_Name, "
    "RC.Account_Number, RC.Account_Owner, RC.Cheque_Status, PC.Description, PC.Person_Code, PC.Row_No "
    "FROM Jobs_PurchaseCheckout PC "
    "JOIN Jobs_ReceivedCheques RC ON RC.Serial_No = PC.Serial_No "
    "LEFT JOIN Jobs_People P ON P.Person_Code = PC.Person_Code "
    "WHERE PC.Amount_Type = ? AND RC.Cheque_Status IN (?, ?, ?, ?) AND RC.Due_Date <= ?");

// Installments not yet collected have no receipt row: they are read from their plans.
const QString ReceivableDue = QStringLiteral(
    "SELECT P.FullName, SC.Amount, SC.Amount_Type, SC.Serial_No, RC.Due_Date AS DueDate, RC.Receipt_Date AS ReceiptDate, "
    "RC.Bank_Name, RC.Account_Number, RC.Account_Owner, RC.Cheque_Status AS PayOff_Status, SC.Description, "
    "SC.Person_Code, SC.Row_No "
    "FROM Jobs_SaleCheckout SC "
    "JOIN Jobs_ReceivedCheques RC ON RC.Serial_No = SC.Serial_No "
    "LEFT JOIN Jobs_People P ON P.Person_Code = SC.Person_Code "
    "WHERE SC.Amount_Type = ? AND RC.Cheque_Status IN (?, ?, ?) AND RC.Due_Date <= ? "
    "UNION ALL "
    "SELECT P.FullName, I.Installment_Amount, CAST(? AS TEXT), "
    "CAST(I.InstallmentList_Code AS TEXT) || '/' || CAST(I.Installment_Code AS TEXT), I.Installment_DueDate, "
    "I.Installment_ReceiptDate, NULL, NULL, NULL, I.Installment_Status, L.Description, L.Person_Code, NULL "
    "FROM Jobs_Installment I "
    "JOIN Jobs_InstallmentList L ON L.InstallmentList_Code = I.InstallmentList_Code "
    "LEFT JOIN Jobs_People P ON P.Person_Code = L.Person_Code "
    "WHERE I.Installment_Status = ? AND I.Installment_DueDate <= ?");

// The receipt rows that may be the opening balance of the place.
SqlCondition openingRows(const TTreasuryPlace &place)
{
    // The values run kind first, then whatever the place filter binds. A payment type other than
    // bank counts as the cash box. Without the test for a missing person, a row of this kind
    // booked to a person could be read, or overwritten, as the balance.
    SqlCondition where(QStringLiteral("Amount_Type = ? AND Person_Code IS NULL"), {OpeningBalanceKind});
    return where.andAlso(place.PaymentType == PaymentTypeBank ? TMethods::BankFilter(place.BankCode)
                                                              : TMethods::CashBoxFilter());
}

// A cash box row gets a null bank code, whatever BankCode holds in the place.
QVariant bankCodeValue(const TTreasuryPlace &place)
{
    return place.PaymentType == PaymentTypeBank ? QVariant(qlonglong(place.BankCode)) : QVariant();
}

} // namespace

namespace TMethods {

// Both variants are two SELECTs under UNION ALL, matched by column position, with the names taken
// from the first. An empty strFilter does not mean "no limit", as the empty date does in
// OpenToDoJobsQuery: it is still bound to the date comparison.
TListQuery OpenChequesDueDateQuery(const QString &strFilter, bool IsPayable)
{
    // Payable binds six values per half: kind, four states, date. Receivable binds five for the
    // cheques and three for the installments, whose kind fills a marker in the select list because
    // they have no checkout row to supply it. Installment 3 of plan 12 gets the serial 12/3.
    const SqlCondition inner = IsPayable
        ? SqlCondition(PayableDue, {AmountTypeIssueCheque, ChequeStateIssued, ChequeStateSpent, ChequeStateHeld,
                                    ChequeStateInCollection, strFilter, AmountTypeSpendCheque, ChequeStateIssued,
                                    ChequeStateSpent, ChequeStateHeld, ChequeStateInCollection, strFilter})
        : SqlCondition(ReceivableDue, {AmountTypeReceivedCheque, ChequeStateHeld, ChequeStateInCollection, ChequeStateIssued, strFilter,
                                       AmountTypeInstallment, ChequeStateIssued, strFilter});
    // Due dates and serials can repeat, so Row_No settles ties between cheques; installments have
    // NULL there and rely on the plan and number in their serial.
    return MakeNumberedListQuery(QStringLiteral("RowNumber"),
                                 {QStringLiteral("DueDate"), QStringLiteral("Serial_No"), QStringLiteral("Row_No")},
                                 inner, SqlCondition());
}

TListQuery OpenToDoJobsQuery(const QString &strDate)
{
    return MakeNumberedListQuery(QStringLiteral("RowCode"),
                                 {QStringLiteral("ToDoDate"), QStringLiteral("ToDoTime"), QStringLiteral("ToDo_Code")},
                                 SqlCondition(QStringLiteral("SELECT ToDo_Code, ToDoDescription, ToDoPlace, ToDoDate, ToDoTime, "
                                                             "ToDoStatus FROM ToDoJobs")),
                                 strDate.isEmpty() ? SqlCondition() : SqlCondition::equals(QStringLiteral("ToDoDate"), strDate));
}

TListQuery OpenUsersListQuery(const SqlCondition &Condition)
{
    return MakeNumberedListQuery(QStringLiteral("RowCode"), {QStringLiteral("User_Code")},
                                 SqlCondition(QStringLiteral("SELECT User_Code, Name_Family, User_Name, UserState FROM Users")),
                                 Condition);
}

// The level picks the inner SELECT; Condition and the ordering are then applied alike to the four
// known levels. Parents come in by LEFT JOIN, so an account whose parent row is missing is still
// found, with the parent's name empty.
TListQuery OpenSearchAcountsQuery(const SqlCondition &Condition, TAccountKind AccKind)
{
    QString inner;
    switch (AccKind) {
    case Group:
        inner = QStringLiteral("SELECT Group_Code, Group_Name, Group_Class, Description FROM Group_Accounts");
        break;
    case General:
        inner = QStringLiteral("SELECT G.Group_Code, GA.Group_Name, GA.Group_Class, G.General_Code, G.GenAcc_Name, "
                               "G.Account_Type, G.Account_Nature "
                               "FROM General_Accounts G LEFT JOIN Group_Accounts GA ON GA.Group_Code = G.Group_Code");
        break;
    case Subsidiary:
        inner = QStringLiteral("SELECT S.Group_Code, S.General_Code, G.GenAcc_Name, S.Sub_Code, S.SubAcc_Name, S.Unit_Name, "
                               "S.ReorderLimit, S.PlaceHolder, S.Barcode, S.SalePrice, S.PurchasePrice, S.Expire_Date, "
                               "S.Technical_Description "
                               "FROM Subsidiary_Accounts S LEFT JOIN General_Accounts G ON G.General_Code = S.General_Code");
        break;
    case Detail:
        // The subsidiary's general code wins over the detail's own: with 101 on the subsidiary and
        // 105 on the detail, 101 is listed. The detail's code serves when the subsidiary row is
        // missing or has none.
        inner = QStringLiteral("SELECT S.Group_Code, COALESCE(S.General_Code, D.General_Code) AS General_Code, D.Sub_Code, "
                               "S.SubAcc_Name, D.Detail_Code, D.DetAcc_Name "
                               "FROM Detail_Accounts D LEFT JOIN Subsidiary_Accounts S ON S.Sub_Code = D.Sub_Code");
        break;
    default:
        // A valid statement that returns no rows. Condition is left out because it may name
        // columns of a real level, while this SELECT offers only Group_Code.
        return MakeListQuery(SqlCondition(QStringLiteral("SELECT Group_Code FROM Group_Accounts WHERE 1 = 0")), SqlCondition(),
                             {QStringLiteral("Group_Code")});
    }
    return MakeListQuery(SqlCondition(inner), Condition, {AccountCodeColumn(AccKind)});
}

TListQuery OpenSearchAcountsQuery(const SqlCondition &Condition)
{
    // Same join as the subsidiary level above but fewer columns: a condition on ReorderLimit fits
    // that list and not this one.
    return MakeListQuery(SqlCondition(QStringLiteral("SELECT S.Group_Code, S.General_Code, G.GenAcc_Name, S.Sub_Code, "
                                                     "S.SubAcc_Name, S.Unit_Name, S.SalePrice, S.PurchasePrice, S.Barcode "
                                                     "FROM Subsidiary_Accounts S "
                                                     "LEFT JOIN General_Accounts G ON G.General_Code = S.General_Code")),
                         Condition, {QStringLiteral("Sub_Code")});
}

// OpenSearchAcountsQuery orders by this name, so it must be a column of that level's SELECT.
QString AccountCodeColumn(TAccountKind AccKind)
{
    switch (AccKind) {
    case General: return QStringLiteral("General_Code");
    case Subsidiary: return QStringLiteral("Sub_Code");
    case Detail: return QStringLiteral("Detail_Code");
    default: return QStringLiteral("Group_Code");
    }
}

// These names must also match the level's SELECT, since AccountNameCondition builds its filter on
// them.
QString AccountNameColumn(TAccountKind AccKind)
{
    switch (AccKind) {
    case General: return QStringLiteral("GenAcc_Name");
    case Subsidiary: return QStringLiteral("SubAcc_Name");
    case Detail: return QStringLiteral("DetAcc_Name");
    default: return QStringLiteral("Group_Name");
    }
}

SqlCondition AccountNameCondition(TAccountKind AccKind, const QString &Text, int SearchMethod)
{
    if (Text.isEmpty())
        return SqlCondition();
    // Only 0 asks for a match at the start; any other SearchMethod, not just 1, searches anywhere
    // in the name.
    return SqlCondition::like(AccountNameColumn(AccKind), Text,
                              SearchMethod == 0 ? SqlCondition::LikeMode::StartsWith : SqlCondition::LikeMode::Contains);
}

bool GetOpeningBalance(const TTreasuryPlace &Place, std::int64_t &Amount, bool &Stored)
{
    const SqlCondition where = openingRows(Place);
    QVariantList row;
    // The lowest Row_No is taken here, the same choice SaveOpeningBalance makes with MIN(Row_No).
    const bool ok = ReadFirstRow(SqlCondition(QStringLiteral("SELECT Amount FROM Jobs_SaleCheckout") + where.whereClause()
                                                  + QStringLiteral(" ORDER BY Row_No LIMIT 1"),
                                              where.values()),
                                 row);
    // A stored row with a NULL amount gives Stored true and Amount 0. If a failed read leaves the
    // row empty, the outputs look like "no balance", so the caller has to check the result first.
    Stored = !row.isEmpty();
    Amount = Stored ? row.first().toLongLong() : 0;
    return ok;
}

bool SaveOpeningBalance(const TTreasuryPlace &Place, std::int64_t Amount, const QString &PayOffDate)
{
    const SqlCondition where = openingRows(Place);
    return ExecuteSQLCommand([&](QSqlDatabase &db) {
        return ProcInTransaction(db, [&] {
            // Only the first such row is the balance; a second one is left for the user to see.
            SqlCondition update(QStringLiteral("UPDATE Jobs_SaleCheckout SET Amount = ?, PayOff_Date = ? WHERE Row_No = "
                                               "(SELECT MIN(Row_No) FROM Jobs_SaleCheckout")
                                    + where.whereClause() + QLatin1Char(')'),
                                {qlonglong(Amount), PayOffDate});
            // The text already has its closing bracket; this adds only the inner condition's
            // values, which follow the amount and date because their markers do.
            update.append(QString(), where.values());
            int changed = 0;
            // With no such row MIN gives NULL, Row_No = NULL matches nothing, and changed stays 0,
            // which leads on to the insert. After an update that hit a row, the error returned
            // here is an empty one, meaning success.
            if (QSqlError error = ProcExec(db, update, changed); error.isValid() || changed > 0)
                return error;
            // Person_Code is not among the columns, since openingRows looks for a row without a
            // person; a row it could not find would make the next save insert another.
            return ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Amount_Type, Amount, PayOff_Date, "
                                                            "PaymentType, Bank_Code) VALUES (?, ?, ?, ?, ?)"),
                                             {OpeningBalanceKind, qlonglong(Amount), PayOffDate, Place.PaymentType,
                                              bankCodeValue(Place)}));
        });
    });
}

} // namespace TMethods
