/*
 * Turns a restored year into a newly opened one, and counts the dated rows of a year. The opening
 * runs as one body inside ProcWithStockFiguresRebuilt: it unties the carried receipts and
 * payments, deletes the old documents, then renumbers the purchases left and recomputes their
 * totals. That order matters, since the low numbers are free only after the deletes. Any error it
 * returns rolls the whole opening back. The count only reads, and can look at another schema than
 * the connection's own.
 */
#include "data/storage/TemplateOpeningStock.h"

#include <QList>
#include <QStringList>

#include "data/storage/ProcedureSupport.h"
#include "data/storage/TableNames.h"
#include "data/storage/TemplateGoodsStock.h"
#include "data/storage/TemplateProcedures.h"
#include "platform/DbEngine.h"
#include "platform/SqlCondition.h"

namespace {

// Runs the statements in list order and stops at the first error. Those already run are not undone
// here; that is left to the transaction around the call.
QSqlError execAll(QSqlDatabase &db, const QList<SqlCondition> &statements)
{
    for (const SqlCondition &statement : statements)
        if (QSqlError error = ProcExec(db, statement); error.isValid())
            return error;
    return QSqlError();
}

// A document's rows point at its code: while both move the key is checked at the commit.
QSqlError deferForeignKeys(QSqlDatabase &db)
{
    // Both settings last only until the current transaction ends, so this has to run inside one.
    // On the server it reaches only constraints declared deferrable.
    return ProcExec(db, SqlCondition(EngineOf(db) == DbEngine::SQLite ? QStringLiteral("PRAGMA defer_foreign_keys = ON")
                                                                      : QStringLiteral("SET CONSTRAINTS ALL DEFERRED")));
}

} // namespace

QSqlError Proc_OpeningGoodsEntry(QSqlDatabase &db, std::int64_t FirstCode)
{
    // The previous year's rows go all at once: the stock figures are made again from the opening
    // documents left, not taken back a row at a time.
    return ProcWithStockFiguresRebuilt(db, [&] {
        // With codes from 1 up, the n-th code in order is at least n, so renumbering never moves a
        // document upwards. A code of 0 would break this: with 0 and 1 present, 0 would move onto
        // the 1 still in use.
        if (FirstCode < 1)
            return ProcRefusal(QStringLiteral("document numbers start at 1"));
        const QVariant first = qlonglong(FirstCode);
        // Carried receipts and payments are detached first, or deleting their documents would take them along.
        if (QSqlError error = execAll(db, {
                SqlCondition(QStringLiteral("UPDATE Jobs_SaleCheckout SET Sale_Code = NULL WHERE Sale_Code IS NOT NULL")),
                SqlCondition(QStringLiteral("UPDATE Jobs_PurchaseCheckout SET Purchase_Code = NULL WHERE Purchase_Code < ?"), {first}),
                SqlCondition(QStringLiteral("UPDATE Jobs_PurchaseCheckout SET Expense_Code = NULL WHERE Expense_Code IS NOT NULL")),
                SqlCondition(QStringLiteral("DELETE FROM Jobs_Sale_Detail")),
                SqlCondition(QStringLiteral("DELETE FROM Jobs_Sale")),
                SqlCondition(QStringLiteral("DELETE FROM Jobs_Purchase_Detail WHERE Purchase_Code < ?"), {first}),
                SqlCondition(QStringLiteral("DELETE FROM Jobs_Purchase WHERE Purchase_Code < ?"), {first}),
                SqlCondition(QStringLiteral("DELETE FROM Jobs_Expense_Detail")),
                SqlCondition(QStringLiteral("DELETE FROM Jobs_Expense")),
                SqlCondition(QStringLiteral("DELETE FROM Jobs_Depreciation_Expense")),
                SqlCondition(QStringLiteral("DELETE FROM DetailAcc_Document")),
                SqlCondition(QStringLiteral("DELETE FROM GeneralAcc_Document")),
            });
            error.isValid())
            return error;

        // The codes are read into memory before any of them changes, so the updates below can't
        // disturb the list being walked.
        QList<QVariantList> codes;
        if (QSqlError error = ProcReadRows(db, SqlCondition(QStringLiteral("SELECT Purchase_Code FROM Jobs_Purchase "
                                                                           "ORDER BY Purchase_Code")),
                                           codes);
            error.isValid())
            return error;
        if (QSqlError error = deferForeignKeys(db); error.isValid())
            return error;
        // Every code below the one moved is free by now, so each document moves down on its own.
        for (qsizetype i = 0; i < codes.size(); ++i) {
            const qlonglong from = codes.at(i).at(0).toLongLong();
            // Codes 7, 9 and 12 become 1, 2 and 3. The ascending order of the read is what keeps
            // each target free.
            const qlonglong to = i + 1;
            if (QSqlError error = execAll(db, {
                    SqlCondition(QStringLiteral("UPDATE Jobs_Purchase SET Purchase_Code = ?, Conjunction_No = ? "
                                                "WHERE Purchase_Code = ?"),
                                 {to, to, from}),
                    SqlCondition(QStringLiteral("UPDATE Jobs_Purchase_Detail SET Purchase_Code = ? WHERE Purchase_Code = ?"),
                                 {to, from}),
                });
                error.isValid())
                return error;
            // Totals are recomputed under the new number, so this must follow both updates: by
            // then the header and its rows carry it.
            if (QSqlError error = Proc_UpdatePurchaseAmounts(db, to); error.isValid())
                return error;
        }
        return QSqlError();
    });
}

// Asks each table for its row count and latest date, then combines these in a single query.
QSqlError ProcYearDocuments(QSqlDatabase &db, const QString &schema, std::int64_t &count, QString &latest)
{
    // Cleared first, so that a failed read leaves 0 and an empty date instead of the caller's old
    // values.
    count = 0;
    latest.clear();
    // A schema name can't be bound as a parameter, so it is quoted into the text.
    const QString qualifier = schema.isEmpty() ? QString() : QuoteIdentifier(schema) + QLatin1Char('.');
    const std::pair<QString, QString> dated[] = {
        {Db::Jobs_Sale::Table, Db::Jobs_Sale::Sale_Date},
        {Db::Jobs_Purchase::Table, Db::Jobs_Purchase::Purchase_Date},
        {Db::Jobs_Expense::Table, Db::Jobs_Expense::Expense_Date},
        {Db::Jobs_Depreciation_Expense::Table, Db::Jobs_Depreciation_Expense::Depreciation_Date},
        {Db::Jobs_SaleCheckout::Table, Db::Jobs_SaleCheckout::PayOff_Date},
        {Db::Jobs_PurchaseCheckout::Table, Db::Jobs_PurchaseCheckout::PayOff_Date},
        {Db::GeneralAcc_Document::Table, Db::GeneralAcc_Document::Event_Date},
    };
    QStringList parts;
    // The three-argument arg() fills all places in one pass, so a percent sign in the schema name
    // is not taken for a placeholder.
    for (const auto &[table, date] : dated)
        parts << QStringLiteral("SELECT COUNT(*) AS N, MAX(%1) AS D FROM %2%3").arg(date, qualifier, table);
    QVariantList row;
    bool found = false;
    // UNION ALL is needed: two tables with 3 rows each and the same latest date give identical
    // rows, which UNION would merge, counting 3 instead of 6. An empty table adds 0 and a NULL
    // date, which MAX ignores.
    if (QSqlError error = ProcReadRow(db,
                                      SqlCondition(QStringLiteral("SELECT CAST(COALESCE(SUM(N), 0) AS BIGINT), MAX(D) FROM (%1) T")
                                                       .arg(parts.join(QStringLiteral(" UNION ALL ")))),
                                      row, found);
        error.isValid())
        return error;
    if (found) {
        count = row.at(0).toLongLong();
        latest = row.at(1).toString();
    }
    return QSqlError();
}
