/*
 * Builds and runs the SQL for goods stock, the statement of what people owe, and the opening stock
 * documents of a year. Goods lists read document rows through two descriptions, Entries and Exits,
 * that share one sign rule, while item balances and statistics read the stored stock figures. The
 * people statement and its balance both wrap payoffRows, so a list and its total come from the
 * same rows. Statements are composed as SqlCondition, text together with bound values, and the
 * values must be appended in the order in which their marks appear in the text.
 */
#include "data/MethodsGoodsBalance.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "data/storage/DocumentTags.h"
#include "data/MasterDataCommands.h"
#include "data/storage/MethodsSql.h"
#include "data/MethodsTreasuryLists.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/Session.h"
#include "data/storage/TemplateGoodsStock.h"
#include "data/storage/TemplateOpeningStock.h"
#include "platform/DbEngine.h"

// This text and the next are bound as the document kind of the expense and interest rows in
// payoffRows.
const QString StatementExpenseKind = QStringLiteral("هزينه");
const QString StatementInterestKind = QStringLiteral("مبلغ کل بهره");

// Splits the item types into those that raise what the person owes and the rest, which lower it.
// StatementDebitRow states the same rule in SQL, so a new debit type has to be added to both, or a
// row and the balance would disagree.
bool IsStatementDebit(int ItemType)
{
    using namespace StatementItem;
    return ItemType == Sale || ItemType == Payment || ItemType == PurchaseReturn || ItemType == Interest;
}

// COALESCE is needed because treasury rows carry NULL for discount and tax, and one NULL would
// make the whole sum NULL. A total of 1000 with a discount of 100 and a tax of 90 gives 990; a
// receipt of 500 stays 500.
QString StatementAmount(const QString &Alias)
{
    return QStringLiteral("(COALESCE(%1.TotalPrice, 0) - COALESCE(%1.DiscountAmount, 0) + COALESCE(%1.TotalTaxDuty, 0))").arg(Alias);
}

QString StatementDebitRow(const QString &Alias)
{
    using namespace StatementItem;
    return QStringLiteral("%1.ItemType IN (%2, %3, %4, %5)").arg(Alias).arg(Sale).arg(Payment).arg(PurchaseReturn).arg(Interest);
}

// Debit rows count as plus and all others as minus, so a sale of 990 followed by a receipt of 500
// adds up to 490 still owed.
QString StatementSignedAmount(const QString &Alias)
{
    return QStringLiteral("(CASE WHEN %1 THEN 1 ELSE -1 END * %2)").arg(StatementDebitRow(Alias), StatementAmount(Alias));
}

namespace {

const QString OpeningStockDocType = QStringLiteral("موقت");
const QString OpeningStockEntryType = QStringLiteral("موجودي اول دوره");
// Below this a balance of real quantities is the rounding of its sums, not stock.
const QString NoStock = QStringLiteral("0.000001");

// One side of the goods movements: a row per document row of a goods item with its
// header's date, kind and warehouse, and the sign of its kind.
struct TSide {
    QString detail, header, code, date, kindText, kindTag, codeName, amount;
};

// Entries take their amount from TotalPrice and Exits from NetAmount, so the NetAmount column of
// the price list below comes from a different source column on each side.
const TSide Entries{QStringLiteral("Jobs_Purchase_Detail"), QStringLiteral("Jobs_Purchase"), QStringLiteral("Purchase_Code"),
                    QStringLiteral("Purchase_Date"), QStringLiteral("Entry_Type"), QStringLiteral("EntryType_Tag"),
                    QStringLiteral("Entry_Code"), QStringLiteral("TotalPrice")};
const TSide Exits{QStringLiteral("Jobs_Sale_Detail"), QStringLiteral("Jobs_Sale"), QStringLiteral("Sale_Code"),
                  QStringLiteral("Sale_Date"), QStringLiteral("Exit_Type"), QStringLiteral("ExitType_Tag"),
                  QStringLiteral("Exit_Code"), QStringLiteral("NetAmount")};

// A document of kind 4 stays on its own side with a negative sign: 3 pieces on such a purchase
// document lower the entries by 3 instead of raising the exits.
QString signedQuantity(const TSide &side)
{
    return QStringLiteral("CASE WHEN h.%1 = 4 THEN -d.Quantity ELSE d.Quantity END").arg(side.kindTag);
}

// The text ends inside a WHERE, so a caller can add further conditions with AND, as
// OpenGoodsBalanceQuery does. The inner joins drop a row whose header or item is not found, and
// Group_Code 4 keeps the goods items only.
QString fromRowsOf(const TSide &side)
{
    return QStringLiteral(" FROM %1 d JOIN %2 h ON h.%3 = d.%3 JOIN Subsidiary_Accounts s ON s.Sub_Code = d.Sub_Code "
                          "WHERE s.Group_Code = 4")
        .arg(side.detail, side.header, side.code);
}

// The people statement's rows: invoice rows of people, then their receipts and payments, the
// rows of their expense invoices and the interest of their installment plans. Every kind of
// document that moves what a person owes is here, so each balance read from these rows is the
// same balance.
SqlCondition payoffRows()
{
    // A sale or purchase document of the return kind is a return; every other kind a sale or a
    // purchase (the person sums read the kinds the same way).
    static const QString invoiceRows = QStringLiteral(
        "SELECT 0 AS RowNum, d.Entry_No, h.Person_Code, d.Sub_Code, "
        "CASE WHEN h.%1 = %2 THEN %4 ELSE %3 END AS ItemType, CAST(h.%5 AS TEXT) AS DocCode, h.%6 AS Exit_Type, "
        "s.Unit_Name, h.%7 AS EventDate, NULL AS DueDate, s.SubAcc_Name AS DocDescription, d.Quantity, d.Price, d.TotalPrice, "
        "%8 AS DiscountAmount, COALESCE(d.SumTaxDuty, 0) AS TotalTaxDuty, h.%5 AS SortCode "
        "FROM %9 d JOIN %10 h ON h.%5 = d.%5 LEFT JOIN Subsidiary_Accounts s ON s.Sub_Code = d.Sub_Code "
        "WHERE h.Person_Code IS NOT NULL AND h.Person_Code <> 0");
    // The parts of the union are matched by position and take their column names from the invoice
    // rows, which come first. All the templates therefore give the same 17 columns in the same
    // order; a column added to one must be added to the others at the same place.
    static const QString treasuryRows = QStringLiteral(
        "SELECT %1, 0, c.Person_Code, NULL, %2, c.Serial_No, NULL, NULL, c.PayOff_Date, %3, c.Amount_Type, NULL, NULL, "
        "c.Amount, NULL, NULL, c.Row_No FROM %4 c %5 WHERE c.Person_Code IS NOT NULL AND c.Person_Code <> 0");
    // An expense row: what the expense party charged, on its account (the subsidiary's name, else
    // the general's); no quantity and no unit price.
    static const QString expenseRows = QStringLiteral(
        "SELECT 0, d.Entry_No, h.Person_Code, d.Sub_Code, %1, CAST(h.Expense_Code AS TEXT), ?, NULL, h.Expense_Date, NULL, "
        "COALESCE(s.SubAcc_Name, g.GenAcc_Name), NULL, NULL, d.Expense_Amount, 0, COALESCE(d.SumTaxDuty, 0), h.Expense_Code "
        "FROM Jobs_Expense_Detail d JOIN Jobs_Expense h ON h.Expense_Code = d.Expense_Code "
        "LEFT JOIN Subsidiary_Accounts s ON s.Sub_Code = d.Sub_Code LEFT JOIN General_Accounts g ON g.General_Code = d.General_Code "
        "WHERE h.Person_Code IS NOT NULL AND h.Person_Code <> 0").arg(StatementItem::Expense);
    // An installment plan's interest is owed from the day the plan is made: its installments,
    // which the person pays as receipts, include it.
    static const QString interestRows = QStringLiteral(
        "SELECT 0, 0, l.Person_Code, NULL, %1, CAST(l.InstallmentList_Code AS TEXT), ?, NULL, l.Installment_Date, NULL, "
        "COALESCE(l.Description, ''), NULL, NULL, l.Total_Rate, 0, 0, l.InstallmentList_Code FROM Jobs_InstallmentList l "
        "WHERE l.Person_Code IS NOT NULL AND l.Person_Code <> 0 AND COALESCE(l.Total_Rate, 0) <> 0").arg(StatementItem::Interest);
    // Every arg call fills the lowest markers still left, so arguments must follow the marker
    // numbers. For sales %1 is the tag column, %2 ReturnTag, %3 Sale and %4 SaleReturn, and the
    // six texts then take %5 to %10. Purchases pass NULL as their discount, which StatementAmount
    // reads as 0.
    const QStringList parts{
        invoiceRows.arg(QStringLiteral("ExitType_Tag")).arg(ReturnTag).arg(StatementItem::Sale).arg(StatementItem::SaleReturn)
            .arg(QStringLiteral("Sale_Code"), QStringLiteral("Exit_Type"), QStringLiteral("Sale_Date"),
                 QStringLiteral("COALESCE(d.DiscountAmount, 0)"), QStringLiteral("Jobs_Sale_Detail"), QStringLiteral("Jobs_Sale")),
        treasuryRows.arg(QStringLiteral("c.Row_No")).arg(StatementItem::Receipt)
            .arg(QStringLiteral("rc.Due_Date"), QStringLiteral("Jobs_SaleCheckout"),
                 QStringLiteral("LEFT JOIN Jobs_ReceivedCheques rc ON rc.Serial_No = c.Serial_No")),
        invoiceRows.arg(QStringLiteral("EntryType_Tag")).arg(ReturnTag).arg(StatementItem::Purchase).arg(StatementItem::PurchaseReturn)
            .arg(QStringLiteral("Purchase_Code"), QStringLiteral("Entry_Type"), QStringLiteral("Purchase_Date"),
                 QStringLiteral("NULL"), QStringLiteral("Jobs_Purchase_Detail"), QStringLiteral("Jobs_Purchase")),
        // A leaf is one book's serial: two books may share a serial.
        treasuryRows.arg(QStringLiteral("0")).arg(StatementItem::Payment)
            .arg(QStringLiteral("dc.Cheque_DueDate"), QStringLiteral("Jobs_PurchaseCheckout"),
                 QStringLiteral("LEFT JOIN Jobs_DetailChecks dc ON dc.BookNo = c.BookNo AND dc.Serial_No = c.Serial_No")),
        expenseRows,
        interestRows,
    };
    // UNION ALL keeps equal rows, so two identical receipts both count. The two values belong to
    // the question marks of the expense and interest parts, in that order; swapping those parts
    // means swapping the values too.
    return SqlCondition(parts.join(QStringLiteral(" UNION ALL ")), {StatementExpenseKind, StatementInterestKind});
}

// The document's code also serves as its Conjunction_No. Person_Code is stored as NULL, which
// keeps opening stock out of payoffRows and so out of every person's balance.
SqlCondition purchaseHeader(std::int64_t code, const QString &date, std::int64_t whCode)
{
    return SqlCondition(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Conjunction_No, Purchase_Date, Doc_Type, "
                                       "Person_Code, Entry_Type, EntryType_Tag, Warehouse_Code) "
                                       "VALUES (?, ?, ?, ?, NULL, ?, ?, ?)"),
                        {qlonglong(code), qlonglong(code), date, OpeningStockDocType, OpeningStockEntryType, OpeningStockTag,
                         qlonglong(whCode)});
}

// Rows of a document numbered from firstNumber on, in one statement.
SqlCondition purchaseRows(std::int64_t code, std::int64_t firstNumber, const QList<TOpeningStockRow> &rows)
{
    // Each row adds one group with seven bound values, so a full batch of 100 rows binds 700. The
    // marks and the values must grow together. An empty list would leave VALUES with nothing after
    // it; both callers pass at least one row.
    QStringList marks;
    QVariantList values;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TOpeningStockRow &row = rows.at(i);
        marks << QStringLiteral("(?, ?, ?, ?, NULL, ?, ?, ?, '1', 0, 0)");
        values << qlonglong(code) << qlonglong(firstNumber + i) << qlonglong(row.GeneralCode) << qlonglong(row.GoodsCode)
               << row.UnitName << row.Qty << qlonglong(row.Price);
    }
    return SqlCondition(QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, "
                                       "Detail_Code, UnitName, Quantity, Price, TaxValueApplied, Tax, Duty) VALUES ")
                            + marks.join(QStringLiteral(", ")),
                        values);
}

} // namespace

QSqlError Proc_CreateOpeningStock(QSqlDatabase &db, std::int64_t FirstEntryCode, const QString &InvoiceDate,
                                  const QList<TOpeningStockDocument> &Documents)
{
    // A document may hold a row for every goods item: rows go in a hundred to a statement (under
    // SQLite's oldest limit of bound values), and the stock figures are made once the previous
    // year's documents are gone.
    constexpr qsizetype Batch = 100;
    return ProcWithStockFiguresRebuilt(db, [&] {
        std::int64_t code = FirstEntryCode;
        for (const TOpeningStockDocument &document : Documents) {
            // A warehouse without rows gets no header and uses up no code: documents of 3, 0 and 5
            // rows starting at code 50 are stored as 50 and 51.
            if (document.Rows.isEmpty())
                continue;
            if (QSqlError error = ProcExec(db, purchaseHeader(code, InvoiceDate, document.WhCode)); error.isValid())
                return error;
            // Row numbers run on across the batches. With 250 rows the three statements start at
            // rows 1, 101 and 201, and mid returns only the 50 that remain for the last.
            for (qsizetype first = 0; first < document.Rows.size(); first += Batch)
                if (QSqlError error = ProcExec(db, purchaseRows(code, first + 1, document.Rows.mid(first, Batch))); error.isValid())
                    return error;
            ++code;
        }
        // Runs only when all the inserts have succeeded, and is given the first of the new codes.
        return Proc_OpeningGoodsEntry(db, FirstEntryCode);
    });
}

const QString TMethods::GoodsStatisticsTable = QStringLiteral("GoodsStatistics");

SqlCondition GoodsQuantityStatement(std::int64_t GoodsCode, const QString &ToDate, std::optional<std::int64_t> WhCode)
{
    // The figures the year keeps: a sum over at most a row per day, however many rows it has.
    return GoodsStockItemStatement(GoodsCode, ToDate, WhCode);
}

namespace TMethods {

// Lists what came in or went out by item, document, date, kind, warehouse and unit price. Rows of
// one document that agree in all of these are merged: 2 and 3 pieces of an item at price 100
// become one row of 5, while a row at price 110 stays separate.
TListQuery OpenPriceQtyBasedBalanceQuery(const SqlCondition &Condition, bool IsEntry)
{
    const TSide &side = IsEntry ? Entries : Exits;
    const QString movements = QStringLiteral("SELECT d.Sub_Code, d.General_Code, h.%1 AS %2, h.%3 AS Invoice_Date, h.%4, h.%5, "
                                             "h.Warehouse_Code, h.Person_Code, d.Price, %6 AS Quantity, "
                                             "CASE WHEN h.%5 = 4 THEN -d.%7 ELSE d.%7 END AS Amount")
                                  .arg(side.code, side.codeName, side.date, side.kindText, side.kindTag, signedQuantity(side),
                                       side.amount)
        + fromRowsOf(side);
    // PostgreSQL's SUM over BIGINT yields a numeric, so the cast gives an integer amount on both
    // engines.
    SqlCondition select(QStringLiteral("SELECT T1.Sub_Code AS AccCode, T1.%1, T1.Invoice_Date, T1.%2, T1.Warehouse_Code, "
                                       "SUM(T1.Quantity) AS Quantity, T1.Price AS Adjust_Price, "
                                       "CAST(SUM(T1.Amount) AS BIGINT) AS NetAmount FROM (%3) T1")
                            .arg(side.codeName, side.kindText, movements));
    // The condition is applied to T1 before grouping, so it can use columns that the result does
    // not show, such as Person_Code, but must use the names given in the inner select.
    select.append(Condition.whereClause(), Condition.values());
    select.append(QStringLiteral(" GROUP BY T1.Sub_Code, T1.%1, T1.Invoice_Date, T1.%2, T1.Warehouse_Code, T1.Price")
                      .arg(side.codeName, side.kindText));
    return {select, {QStringLiteral("AccCode"), QStringLiteral("Invoice_Date"), side.codeName, QStringLiteral("Adjust_Price")}};
}

// Finds the goods that still have a balance, as material for the opening stock. Each movement
// fills one of the two quantity columns and puts 0.0 in the other, so a single grouping yields
// both sums: 10 in and 4 out give 10 and 4, and the item is kept; 10 and 10 drop out.
TListQuery OpenGoodsBalanceQuery(std::int64_t SourceEntryCode, const SqlCondition &StrFilter)
{
    // The opening documents being written from SourceEntryCode on are no stock of the past year.
    const QString side = QStringLiteral("SELECT s.General_Code, d.Sub_Code, s.Unit_Name AS UnitName, h.Warehouse_Code, "
                                        "h.%1 AS Invoice_Date, %2 AS EntryQuantity, %3 AS ExitQuantity");
    SqlCondition select(QStringLiteral("SELECT T1.General_Code, T1.Sub_Code, T1.UnitName, SUM(T1.EntryQuantity) AS SumEntryQuatity, "
                                       "SUM(T1.ExitQuantity) AS SumExitQuatity FROM (")
                            + side.arg(Entries.date, signedQuantity(Entries), QStringLiteral("0.0")) + fromRowsOf(Entries)
                            + QStringLiteral(" AND h.Purchase_Code < ? UNION ALL ")
                            + side.arg(Exits.date, QStringLiteral("0.0"), signedQuantity(Exits)) + fromRowsOf(Exits)
                            + QStringLiteral(") T1"),
                        {qlonglong(SourceEntryCode)});
    // The filter follows the inner select, so its values come after SourceEntryCode, as their
    // marks do. Warehouse and date can be filtered here although the result is not split by them.
    select.append(StrFilter.whereClause(), StrFilter.values());
    // ABS keeps negative balances in the list as well. The threshold is needed because real sums
    // seldom cancel exactly: 0.1 plus 0.2 minus 0.3 leaves about 0.00000000000000006, not zero.
    select.append(QStringLiteral(" GROUP BY T1.General_Code, T1.Sub_Code, T1.UnitName "
                                 "HAVING ABS(SUM(T1.EntryQuantity) - SUM(T1.ExitQuantity)) > ")
                  + NoStock);
    return {select, {QStringLiteral("Sub_Code")}};
}

SqlCondition GoodsStatisticsStatement(const SqlCondition &GoodsCondition, const QString &FromDate, const QString &ToDate)
{
    SqlCondition goods(QStringLiteral("SELECT * FROM Subsidiary_Accounts WHERE Group_Code = 4"));
    // The parentheses keep an OR inside the caller's condition from reaching past the goods group
    // and letting other accounts in.
    if (!GoodsCondition.isEmpty())
        goods.append(QStringLiteral(" AND (") + GoodsCondition.sql() + QStringLiteral(")"), GoodsCondition.values());
    // Read from the stock figures the year keeps per item and day, not from every row.
    const SqlCondition sides = GoodsStockSidesStatement(FromDate, ToDate);
    // A side without rows in the dates has no quantity and no average (NULL), as a side of no
    // rows sums to nothing.
    const auto units = [](const QString &side) { return GoodsStockQuantity(QStringLiteral("f.%1Units").arg(side)); };
    const auto quantity = [&](const QString &side) { return QStringLiteral("CASE WHEN f.%1Rows > 0 THEN %2 END").arg(side, units(side)); };
    const auto average = [&](const QString &side) {
        // NULLIF turns a quantity of zero into NULL, so a side whose entries and returns cancel
        // out has no average instead of a division by zero. Otherwise a value of 1000 over 3
        // pieces gives 333.
        return QStringLiteral("CASE WHEN f.%1Rows > 0 THEN CAST(ROUND(f.%1Value / NULLIF(%2, 0)) AS BIGINT) END").arg(side, units(side));
    };
    // The balance uses COALESCE, unlike the two quantities: an item that did not move shows a
    // balance of 0 beside empty quantities. With 10 in and no exits, the balance is 10 and the
    // exit columns are NULL.
    SqlCondition rows(QStringLiteral("SELECT s.Sub_Code, s.SubAcc_Name, s.Unit_Name, s.PlaceHolder, %1, %2, %3, %4, %5 FROM (")
                          .arg(quantity(QStringLiteral("Entry")), quantity(QStringLiteral("Exit")),
                               GoodsStockQuantity(QStringLiteral("(COALESCE(f.EntryUnits, 0) - COALESCE(f.ExitUnits, 0))")),
                               average(QStringLiteral("Entry")), average(QStringLiteral("Exit"))));
    // The LEFT JOIN keeps items without movements in the list. The goods values go in before those
    // of the sides, following the order of the two subselects.
    return rows.append(goods.sql(), goods.values())
        .append(QStringLiteral(") s LEFT JOIN ("))
        .append(sides.sql(), sides.values())
        .append(QStringLiteral(") f ON f.Sub_Code = s.Sub_Code"));
}

// Rebuilds the temporary statistics table and returns its number of rows, or -1 after an error; 0
// just means that no item met the condition. A temporary table is visible only on the connection
// that made it, so readers have to use that same connection.
int MakeGoodsStatistics(const SqlCondition &GoodsCondition, const QString &FromDate, const QString &ToDate)
{
    // the temporary schema named, so that no table of the year can be dropped in its place
    const QString own = (EngineOf(CurrentConnection()) == DbEngine::PostgreSQL ? QStringLiteral("pg_temp.")
                                                                                   : QStringLiteral("temp."))
        + GoodsStatisticsTable;
    // made first and then filled: PostgreSQL takes no bound values in a CREATE TABLE AS
    const SqlCondition create(QStringLiteral("CREATE TEMP TABLE %1 (AccCode BIGINT PRIMARY KEY, AccName TEXT, Unit_Name TEXT, "
                                             "PlaceHolder TEXT, SumEntryQuatity DOUBLE PRECISION, "
                                             "SumExitQuatity DOUBLE PRECISION, GoodsBalance DOUBLE PRECISION, "
                                             "EntAveragePrice BIGINT, ExtAveragePrice BIGINT)")
                                  .arg(GoodsStatisticsTable));
    // The index needs no DROP of its own, because it goes with the table when the next call drops
    // that.
    const SqlCondition byName(QStringLiteral("CREATE INDEX IX_%1_Name ON %1 (AccName, AccCode)").arg(GoodsStatisticsTable));
    const SqlCondition rows = GoodsStatisticsStatement(GoodsCondition, FromDate, ToDate);
    // The INSERT names no columns, so the nine columns of GoodsStatisticsStatement must stay in
    // the order of the CREATE above. AccCode is the primary key, so two rows for one item would
    // make the whole fill fail.
    const SqlCondition fill(QStringLiteral("INSERT INTO %1 ").arg(own) + rows.sql(), rows.values());
    // The name index is made after the rows are in: one sort instead of an insert per row.
    if (!ExecuteSQLCommand(SqlBatch{SqlCondition(QStringLiteral("DROP TABLE IF EXISTS ") + own), create, fill, byName}))
        return -1;
    QSqlQuery count;
    if (!OpenSQLQuery(count, SqlCondition(QStringLiteral("SELECT COUNT(*) FROM ") + own)) || !count.next())
        return -1;
    return count.value(0).toInt();
}

// Quantity is set to 0 when no row was read, so a caller has to look at the answer to tell an
// empty stock from a failed read.
bool GetGoodsQuantityBalance(std::int64_t GoodsCode, std::int64_t WhCode, const QString &ToDate, double &Quantity)
{
    QVariantList row;
    const bool ok = ReadFirstRow(GoodsQuantityStatement(GoodsCode, ToDate, WhCode), row);
    Quantity = row.isEmpty() ? 0 : row.first().toDouble();
    return ok;
}

bool InsertNewPurchaseDoc(std::int64_t GoodsEntryCode, const QString &InvoiceDate, std::int64_t WhCode)
{
    return ExecuteSQLCommand(purchaseHeader(GoodsEntryCode, InvoiceDate, WhCode));
}

// Goes through the same row builder as the batches, with a list of one, so both ways store rows of
// the same shape. The caller supplies the row number, which CreateOpeningStock counts by itself.
bool InsertNewPurchaseDocDetail(std::int64_t GoodsEntryCode, std::int64_t RowNumber, std::int64_t GeneralCode,
                                std::int64_t GoodsCode, const QString &UnitName, double Qty, std::int64_t Price)
{
    return ExecuteSQLCommand(purchaseRows(GoodsEntryCode, RowNumber, {{GeneralCode, GoodsCode, UnitName, Qty, Price}}));
}

// The closing step of CreateOpeningStock on its own, for documents that were written one by one
// with the two functions above.
bool UpdateOpenAccountsPurchase(std::int64_t EntryCode)
{
    return ExecuteStoredProcCommand([&](QSqlDatabase &db) { return Proc_OpeningGoodsEntry(db, EntryCode); });
}

bool CreateOpeningStock(std::int64_t FirstEntryCode, const QString &InvoiceDate, const QList<TOpeningStockDocument> &Documents)
{
    return ExecuteStoredProcCommand(
        [&](QSqlDatabase &db) { return Proc_CreateOpeningStock(db, FirstEntryCode, InvoiceDate, Documents); });
}

// The order is by person and date, then opening rows, item type, document and row. The CASE hands
// DocDescription on for item types 2 and 4 only; other rows give NULL there, so their description
// cannot move them to the front.
TListQuery OpenPeopleInvoicePayoffQuery(const SqlCondition &Condition)
{
    return MakeListQuery(payoffRows(), Condition,
                         {QStringLiteral("Person_Code"), QStringLiteral("EventDate"),
                          OpeningRowsFirst(QStringLiteral("CASE WHEN ItemType IN (2, 4) THEN DocDescription END")),
                          QStringLiteral("ItemType"),
                          QStringLiteral("SortCode"), QStringLiteral("Entry_No")});
}

// An empty date leaves that end of the period open, and a person code of 0 or less means all
// people. Both dates are included. Only the statement is returned, without the sort keys of the
// list.
SqlCondition PeopleInvoicePayoffRows(const QString &FromDate, const QString &ToDate, std::int64_t PersonCode)
{
    const QString date = QStringLiteral("EventDate");
    SqlCondition where;
    if (!FromDate.isEmpty())
        where.andAlso(SqlCondition::atLeast(date, FromDate));
    if (!ToDate.isEmpty())
        where.andAlso(SqlCondition::atMost(date, ToDate));
    if (PersonCode > 0)
        where.andAlso(SqlCondition::equals(QStringLiteral("Person_Code"), QVariant(qlonglong(PersonCode))));
    return OpenPeopleInvoicePayoffQuery(where).Select;
}

// Adds up the signed amounts of the rows that the statement lists; a positive result means that
// the person owes. With a sale of 1000, a receipt of 700 and a sale return of 100 the balance is
// 200. SUM over no rows is NULL, hence the COALESCE to 0.
bool GetPeopleInvoicePayoffBalance(const SqlCondition &Condition, std::int64_t &Balance)
{
    const SqlCondition rows = payoffRows();
    SqlCondition statement(QStringLiteral("SELECT CAST(COALESCE(SUM(%1), 0) AS BIGINT) FROM (").arg(StatementSignedAmount(QStringLiteral("T1"))));
    statement.append(rows.sql(), rows.values()).append(QStringLiteral(") T1"));
    // Appended last because its values must follow the two kinds bound inside payoffRows.
    statement.append(Condition.whereClause(), Condition.values());
    QVariantList row;
    const bool ok = ReadFirstRow(statement, row);
    Balance = row.isEmpty() ? 0 : row.first().toLongLong();
    return ok;
}

// Fills a list because the query may return several items for one barcode. An empty barcode sets
// no condition, so the search then runs over everything the query offers. The list is cleared
// first and stays empty after an error.
bool GetKalaInfoByBarcode(const QString &Barcode, QList<TGoodsInfo> &Goods)
{
    Goods.clear();
    QSqlQuery mainQuery;
    const SqlCondition condition =
        Barcode.isEmpty() ? SqlCondition() : SqlCondition::equals(QStringLiteral("Barcode"), Barcode);
    const bool ok = OpenSQLQuery(mainQuery, OpenSearchAcountsQuery(condition));
    while (ok && mainQuery.next()) {
        const QSqlRecord r = mainQuery.record();
        // Columns are found by name, so their order in the query does not matter. A name the query
        // lacks gives index -1 and thus an invalid value, read as 0 or an empty text without an
        // error.
        auto number = [&](const char *name) { return mainQuery.value(r.indexOf(QLatin1String(name))).toLongLong(); };
        auto text = [&](const char *name) { return mainQuery.value(r.indexOf(QLatin1String(name))).toString(); };
        Goods << TGoodsInfo{number("Group_Code"), number("General_Code"), text("GenAcc_Name"), number("Sub_Code"),
                            text("SubAcc_Name"),  text("Unit_Name"),      number("SalePrice"), number("PurchasePrice"),
                            text("Barcode")};
    }
    mainQuery.finish();
    return ok;
}

} // namespace TMethods
