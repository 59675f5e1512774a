/*
 * Numbers, inserts, totals and deletes documents through SQL built from one table description per
 * document kind, so that most of the public procedures are thin calls into shared helpers. A
 * delete or an insertion before another document takes the numbering lock, then moves the codes
 * through shiftDocumentCodes, which prepares the foreign keys for the engine in use and hands the
 * renumbering to shiftTwoPhase. Row numbers within a document go straight to shiftTwoPhase,
 * narrowed to that document. The helpers build on one another inside the transaction their caller
 * opened: an error returned halfway relies on that transaction to undo the earlier statements.
 */
#include "data/storage/TemplateProcedures.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <functional>
#include <optional>

#include "data/storage/MethodsSql.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TemplateCatalog.h"
#include "platform/DbEngine.h"
#include "platform/PreparedStatements.h"
#include "platform/SqlCondition.h"
#include "platform/TransactionGuard.h"

namespace {

// A column that holds a document's code in another table: its rows, receipts or payments.
struct TCodeColumn {
    QString table;
    QString column;
};

// children must list each column that carries the document's code. With a column left out, its
// rows would keep the old number after a move: when document 5 becomes 4 and 6 becomes 5, rows
// still marked 5 would belong to the former document 6.
struct TDocumentTables {
    QString header;
    QString code;
    QString detail; // empty for a document without rows
    QList<TCodeColumn> children;
};

// Depreciation leaves the switch by break and gets the last return, with an empty detail and no
// children, so code that builds SQL on detail must not be called for that kind.
TDocumentTables tablesOf(TJobDocument document)
{
    switch (document) {
    case TJobDocument::Sale:
        return {QStringLiteral("Jobs_Sale"), QStringLiteral("Sale_Code"), QStringLiteral("Jobs_Sale_Detail"),
                {{QStringLiteral("Jobs_Sale_Detail"), QStringLiteral("Sale_Code")},
                 {QStringLiteral("Jobs_SaleCheckout"), QStringLiteral("Sale_Code")}}};
    case TJobDocument::Purchase:
        return {QStringLiteral("Jobs_Purchase"), QStringLiteral("Purchase_Code"), QStringLiteral("Jobs_Purchase_Detail"),
                {{QStringLiteral("Jobs_Purchase_Detail"), QStringLiteral("Purchase_Code")},
                 {QStringLiteral("Jobs_PurchaseCheckout"), QStringLiteral("Purchase_Code")}}};
    // An expense's payments share Jobs_PurchaseCheckout with those of purchases but are tied by
    // another column, so moving expense codes changes Expense_Code there and leaves Purchase_Code
    // alone.
    case TJobDocument::Expense:
        return {QStringLiteral("Jobs_Expense"), QStringLiteral("Expense_Code"), QStringLiteral("Jobs_Expense_Detail"),
                {{QStringLiteral("Jobs_Expense_Detail"), QStringLiteral("Expense_Code")},
                 {QStringLiteral("Jobs_PurchaseCheckout"), QStringLiteral("Expense_Code")}}};
    case TJobDocument::Accounting:
        return {QStringLiteral("GeneralAcc_Document"), QStringLiteral("GenDoc_Code"), QStringLiteral("DetailAcc_Document"),
                {{QStringLiteral("DetailAcc_Document"), QStringLiteral("GenDoc_Code")}}};
    case TJobDocument::Depreciation:
        break;
    }
    return {QStringLiteral("Jobs_Depreciation_Expense"), QStringLiteral("Depreciation_Code"), QString(), {}};
}

// Rows and receipts go with their document only while SQLite enforces the keys on this connection.
QSqlError requireForeignKeys(QSqlDatabase &db)
{
    if (EngineOf(db) != DbEngine::SQLite)
        return QSqlError();
    // SQLite ignores a change of this setting inside a transaction, and the callers are already in
    // one, so the function can only read it and refuse. Without enforcement the header's DELETE
    // would leave the rows behind, and the next document would inherit them when it takes the
    // freed code.
    std::int64_t enforced = 0;
    if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("PRAGMA foreign_keys")), enforced); error.isValid())
        return error;
    return enforced == 1 ? QSqlError() : ProcRefusal(QStringLiteral("foreign keys are not enforced on this connection"));
}

// "scope AND extra", or extra alone.
SqlCondition within(const SqlCondition &scope, const SqlCondition &extra)
{
    SqlCondition where = scope;
    return where.andAlso(extra);
}

// A negative number marks a row that is halfway through a move, and the second phase of
// shiftTwoPhase flips each one it finds in scope. A stored -3 would be turned into 3 along with
// the moved rows, so the move is refused beforehand.
QSqlError refuseNegatives(QSqlDatabase &db, const QString &table, const QString &column, const SqlCondition &scope)
{
    const SqlCondition negative = within(scope, SqlCondition(column + QStringLiteral(" < 0")));
    std::int64_t leftovers = 0;
    if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT COUNT(*) FROM ") + table + negative.whereClause(),
                                                          negative.values()),
                                         leftovers);
        error.isValid())
        return error;
    return leftovers == 0 ? QSqlError() : ProcRefusal(QStringLiteral("negative numbers found in %1.%2").arg(table, column));
}

// Moves the numbers of the first column by delta in two phases, and the other columns, which hold
// the same numbers, with it: every number from `from` up (or above `from`), or with a mover, only
// the numbers from `from` to the mover, the mover itself taking `from`.
QSqlError shiftTwoPhase(QSqlDatabase &db, const QList<TCodeColumn> &columns, const SqlCondition &scope, std::int64_t from,
                        bool inclusive, int delta, std::optional<std::int64_t> mover)
{
    // All the columns are checked before the first write, so a refusal here has changed nothing.
    for (const TCodeColumn &c : columns)
        if (QSqlError error = refuseNegatives(db, c.table, c.column, scope); error.isValid())
            return error;

    // Phase one writes the final number with a minus sign. Closing a gap at 3 (from 3, not
    // inclusive, delta -1) turns 4 and 5 into -3 and -4. With from 3, mover 5 and delta 1, the
    // numbers 3, 4, 5 become -4, -5, -3. Phase two then only drops the sign.
    for (const TCodeColumn &c : columns) {
        SqlCondition phase1;
        SqlCondition moved;
        // With a mover the range is closed at both ends and inclusive plays no part.
        if (mover) {
            // The values stand in the order of the question marks: the mover to recognise, the
            // number it takes, then the step for the others. The values of the WHERE clause are
            // appended later because its marks come after these.
            phase1 = SqlCondition(QStringLiteral("UPDATE %1 SET %2 = -(CASE WHEN %2 = ? THEN ? ELSE %2 + ? END)").arg(c.table, c.column),
                                  {qlonglong(*mover), qlonglong(from), delta});
            moved = within(scope, SqlCondition(c.column + QStringLiteral(" >= ? AND ") + c.column + QStringLiteral(" <= ?"),
                                               {qlonglong(from), qlonglong(*mover)}));
        } else {
            phase1 = SqlCondition(QStringLiteral("UPDATE %1 SET %2 = -(%2 + ?)").arg(c.table, c.column), {delta});
            // The exclusive form fits a number that was just deleted, the inclusive one a caller
            // that names the first number to move.
            moved = within(scope, SqlCondition(c.column + (inclusive ? QStringLiteral(" >= ?") : QStringLiteral(" > ?")),
                                               {qlonglong(from)}));
        }
        phase1.append(moved.whereClause(), moved.values());
        if (QSqlError error = ProcExec(db, phase1); error.isValid())
            return error;
    }
    // The moved rows are found by their sign alone, so no range is needed, but the scope still
    // applies: without it the rows of another document could be touched.
    for (const TCodeColumn &c : columns) {
        const SqlCondition negative = within(scope, SqlCondition(c.column + QStringLiteral(" < 0")));
        SqlCondition phase2(QStringLiteral("UPDATE %1 SET %2 = -%2").arg(c.table, c.column));
        phase2.append(negative.whereClause(), negative.values());
        if (QSqlError error = ProcExec(db, phase2); error.isValid())
            return error;
    }
    return QSqlError();
}

// PostgreSQL: the keys that point at the document, as statements that drop them and add them back.
QSqlError readReferencingKeys(QSqlDatabase &db, const QString &header, QStringList &drops, QStringList &adds, bool &owned)
{
    QList<QVariantList> rows;
    // One row per foreign key that points at the header table, whichever table holds it. The ADD
    // statement is built from the key's full definition, so its delete action and deferral come
    // back as they were. The third column tells whether the current role has the rights of the
    // table's owner, which ALTER TABLE needs.
    const SqlCondition keys(QStringLiteral("SELECT format('ALTER TABLE %s DROP CONSTRAINT %I', k.conrelid::regclass, k.conname), "
                                           "format('ALTER TABLE %s ADD CONSTRAINT %I %s', k.conrelid::regclass, k.conname, "
                                           "pg_get_constraintdef(k.oid)), pg_has_role(t.relowner, 'USAGE') "
                                           "FROM pg_constraint k JOIN pg_class t ON t.oid = k.conrelid "
                                           "WHERE k.contype = 'f' AND k.confrelid = to_regclass(?) ORDER BY k.conname"),
                            {header.toLower()});
    if (QSqlError error = ProcReadRows(db, keys, rows); error.isValid())
        return error;
    // One table without the owner's rights makes the whole answer false, since dropping only some
    // of the keys would not be enough. With no keys at all it stays true and both lists are empty.
    owned = true;
    for (const QVariantList &row : rows) {
        drops << row.at(0).toString();
        adds << row.at(1).toString();
        owned = owned && row.at(2).toBool();
    }
    return QSqlError();
}

// Stops at the first failure and leaves the statements before it in effect, to be undone by the
// surrounding transaction.
QSqlError execAll(QSqlDatabase &db, const QStringList &statements)
{
    for (const QString &statement : statements)
        if (QSqlError error = ProcExec(db, SqlCondition(statement)); error.isValid())
            return error;
    return QSqlError();
}

// Moves the document codes and the codes of their rows, receipts and payments with them. The keys
// between them are checked once for the whole move rather than row by row: SQLite defers them to the
// commit; PostgreSQL takes them off and adds them back, which checks every row in one pass, or,
// for a role that does not own the tables, defers them to the commit.
QSqlError shiftDocumentCodes(QSqlDatabase &db, const TDocumentTables &t, std::int64_t from, bool inclusive, int delta,
                             std::optional<std::int64_t> mover)
{
    // The header's code and its copies in the children get the same move with the same bounds,
    // which is what makes them agree again at the end.
    QList<TCodeColumn> columns{{t.header, t.code}};
    columns << t.children;
    if (EngineOf(db) == DbEngine::SQLite) {
        // An immediate key could refuse the header's update while the rows still hold the old
        // code. The setting lasts until the current transaction ends, so it has to be given again
        // for each move and needs no switching back.
        if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("PRAGMA defer_foreign_keys = ON"))); error.isValid())
            return error;
        return shiftTwoPhase(db, columns, SqlCondition(), from, inclusive, delta, mover);
    }
    QStringList drops;
    QStringList adds;
    bool owned = false;
    if (QSqlError error = readReferencingKeys(db, t.header, drops, adds, owned); error.isValid())
        return error;
    if (!owned) {
        // This reaches only keys declared DEFERRABLE, so this path depends on the schema declaring
        // them that way.
        if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("SET CONSTRAINTS ALL DEFERRED"))); error.isValid())
            return error;
        return shiftTwoPhase(db, columns, SqlCondition(), from, inclusive, delta, mover);
    }
    // From here until the keys are added back nothing ties the rows to their documents. PostgreSQL
    // undoes such changes with the transaction, so this function must run inside one: a failed
    // move then brings the keys back too.
    if (QSqlError error = execAll(db, drops); error.isValid())
        return error;
    if (QSqlError error = shiftTwoPhase(db, columns, SqlCondition(), from, inclusive, delta, mover); error.isValid())
        return error;
    return execAll(db, adds);
}

// Only a step of one fits the scheme: a mover that leaves its place frees exactly one number, and
// a delete leaves a gap of exactly one.
QSqlError checkDelta(int delta)
{
    return delta == 1 || delta == -1 ? QSqlError() : ProcRefusal(QStringLiteral("IsInsert must be +1 or -1"));
}

// Negative values are reserved as the marks of a move in progress, so they cannot be accepted as
// input.
QSqlError checkCode(std::int64_t code)
{
    return code >= 1 ? QSqlError() : ProcRefusal(QStringLiteral("document and row numbers start at 1"));
}

// Works on the Entry_No of a single document's rows, so the kind must have a detail table.
// IsInsert of the public procedures arrives here unchanged as delta.
QSqlError renumberEntries(QSqlDatabase &db, TJobDocument document, std::int64_t code, std::int64_t entryNo, int delta)
{
    const TDocumentTables t = tablesOf(document);
    return ProcInTransaction(db, [&] {
        if (QSqlError error = checkDelta(delta); error.isValid())
            return error;
        if (QSqlError error = checkCode(entryNo); error.isValid())
            return error;
        // After an insert the row stored last (the highest number) becomes row CurEntryNo; after a
        // delete, row CurEntryNo is gone and only the rows above it move.
        const SqlCondition scope = SqlCondition::equals(t.code, qlonglong(code));
        std::optional<std::int64_t> mover;
        // The new row must already be stored with the highest number. With rows 1 to 4, a new row
        // stored as 5 and entryNo 2, the mover is 5: rows 2, 3, 4 become 3, 4, 5 and row 5 becomes
        // 2.
        if (delta > 0) {
            std::int64_t highest = 0;
            SqlCondition read(QStringLiteral("SELECT MAX(Entry_No) FROM ") + t.detail);
            read.append(scope.whereClause(), scope.values());
            if (QSqlError error = ProcReadNumber(db, read, highest); error.isValid())
                return error;
            // When highest equals entryNo the row is already in place, and the shift below takes
            // it to its negative and back to the same number.
            if (highest < entryNo)
                return QSqlError(); // no row from CurEntryNo up: nothing moves
            mover = highest;
        }
        // After a delete there is no mover and the comparison is strict: with row 2 gone, rows 3
        // and 4 become 2 and 3.
        return shiftTwoPhase(db, {{t.detail, QStringLiteral("Entry_No")}}, scope, entryNo, delta > 0, delta, mover);
    });
}

// header column <- sum of the rows' column
using TTotals = QList<QPair<QString, QString>>;

// One statement sums the rows and writes the header, so it needs no savepoint of its own; the
// header as it is then stored comes back when asked for.
QSqlError updateTotals(QSqlDatabase &db, TJobDocument document, std::int64_t code, const TTotals &totals,
                       QSqlRecord *header)
{
    const TDocumentTables t = tablesOf(document);
    QStringList columns;
    QStringList sums;
    // Both lists grow in step, because SQL pairs the nth sum with the nth column.
    for (const auto &[headerColumn, rowColumn] : totals) {
        columns << headerColumn;
        // COALESCE turns the null sum of a document without rows into 0. The cast is needed
        // because PostgreSQL sums BIGINT values as NUMERIC.
        sums << QStringLiteral("CAST(COALESCE(SUM(%1), 0) AS BIGINT)").arg(rowColumn);
    }
    // The code is bound twice, once to choose the rows and once to choose the header. An aggregate
    // without GROUP BY gives one row even when no rows match, so the totals are then set to zero.
    QString sql = QStringLiteral("UPDATE %1 SET (%2) = (SELECT %3 FROM %4 WHERE %5 = ?) WHERE %5 = ?")
                      .arg(t.header, columns.join(QStringLiteral(", ")), sums.join(QStringLiteral(", ")), t.detail, t.code);
    if (header)
        sql += QStringLiteral(" RETURNING *");
    PreparedStatement update(db);
    // A failure for which the driver reports no error would look like success to the caller, so
    // one is made up for it.
    if (!update.exec(sql, {qlonglong(code), qlonglong(code)}))
        return update.query().lastError().isValid() ? update.query().lastError() : ProcRefusal(QStringLiteral("statement failed"));
    // An unknown code updates nothing and is not an error; the caller can tell by the empty
    // record.
    if (header)
        *header = update.query().next() ? update.query().record() : QSqlRecord();
    return QSqlError();
}

// The order matters: the lock comes before any change, the key check before the DELETE that relies
// on the keys, and the DELETE before the shift, since it frees the number that the next document
// takes. Deleting 3 of 5 turns 4 and 5 into 3 and 4.
QSqlError deleteDocument(QSqlDatabase &db, TJobDocument document, std::int64_t code)
{
    const TDocumentTables t = tablesOf(document);
    return ProcInTransaction(db, [&] {
        if (QSqlError error = checkCode(code); error.isValid())
            return error;
        if (QSqlError error = ProcLockTable(db, t.header); error.isValid())
            return error;
        if (QSqlError error = requireForeignKeys(db); error.isValid())
            return error;
        if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.header, t.code), {qlonglong(code)}));
            error.isValid())
            return error;
        return shiftDocumentCodes(db, t, code, false, -1, std::nullopt);
    });
}

} // namespace

// Locks the same header table as the insert, shift and delete procedures, so a caller can hold the
// numbering ahead of them.
QSqlError LockJobDocumentNumbering(QSqlDatabase &db, TJobDocument document)
{
    return ProcLockTable(db, tablesOf(document).header);
}

// The statement is built once and reused by each attempt, with only the code in front changing.
// The code argument is written after the insert's own savepoint has been committed, so a failed
// insert leaves it untouched.
QSqlError InsertJobDocument(QSqlDatabase &db, TJobDocument document, const TColumnValues &columns, std::int64_t &code)
{
    const TDocumentTables t = tablesOf(document);
    QStringList names{t.code};
    QStringList marks{QStringLiteral("?")};
    // The first slot is kept for the code, which is known only once the lock is held.
    QVariantList values{QVariant()};
    for (const auto &[column, value] : columns) {
        // Column names become part of the SQL text, unlike the values, which are bound, so each
        // must be known to the template. The code column is refused in any letter case because its
        // number is chosen here.
        if (!IsTemplateColumn(t.header, column) || column.compare(t.code, Qt::CaseInsensitive) == 0)
            return ProcRefusal(QStringLiteral("not a column of %1: %2").arg(t.header, column));
        names << column;
        marks << QStringLiteral("?");
        values << value;
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(t.header, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return ProcInTransaction(db, [&]() -> QSqlError {
        if (QSqlError error = ProcLockTable(db, t.header); error.isValid())
            return error;
        // Writers that do not take the lock (an older program on another terminal) can still take
        // a code first: the key refuses the second and the next code is tried.
        constexpr int attempts = 5;
        for (int attempt = 1;; ++attempt) {
            // The maximum is read again on each attempt, so a code taken by another writer raises
            // the next try: if 8 is refused because it now exists, 9 follows.
            std::int64_t highest = 0;
            if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT MAX(%1) FROM %2").arg(t.code, t.header)), highest);
                error.isValid())
                return error;
            values[0] = qlonglong(highest + 1);
            TransactionGuard tryCode(db); // a refused insert must not end the caller's transaction
            if (!tryCode.isActive())
                return QSqlError(QString(), tryCode.lastError(), QSqlError::TransactionError);
            QSqlError error = ProcExec(db, SqlCondition(insert, values));
            if (!error.isValid()) {
                if (!tryCode.commit())
                    return QSqlError(QString(), tryCode.lastError(), QSqlError::TransactionError);
                code = highest + 1;
                return QSqlError();
            }
            // This must come before the next read: after a failed statement PostgreSQL refuses
            // further ones until the savepoint is rolled back.
            tryCode.rollback();
            // Another number would not cure any other kind of error, so those return at once. The
            // last attempt returns its conflict, which is the way out of a loop that has no end
            // condition.
            if (!ProcIsKeyConflict(error) || attempt == attempts)
                return error;
        }
    });
}

QSqlError ShiftJobDocumentCodes(QSqlDatabase &db, TJobDocument document, std::int64_t n, int delta, std::int64_t insertedCode)
{
    const TDocumentTables t = tablesOf(document);
    return ProcInTransaction(db, [&] {
        if (QSqlError error = checkDelta(delta); error.isValid())
            return error;
        if (QSqlError error = checkCode(n); error.isValid())
            return error;
        if (QSqlError error = ProcLockTable(db, t.header); error.isValid())
            return error;
        if (QSqlError error = requireForeignKeys(db); error.isValid())
            return error;
        // Here n is the first code that moves, so code n - 1 must already be free: with n = 4,
        // documents 4 and 5 become 3 and 4.
        if (delta < 0)
            return shiftDocumentCodes(db, t, n, true, delta, std::nullopt);
        // The inserted document is the one under its own key, whatever was stored after it.
        if (insertedCode < n)
            return ProcRefusal(QStringLiteral("the inserted document %1 cannot move up to %2").arg(insertedCode).arg(n));
        // If the inserted document were absent, the others would still move up and nothing would
        // take code n, leaving a gap.
        std::int64_t found = 0;
        if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t.header, t.code),
                                                              {qlonglong(insertedCode)}),
                                             found);
            error.isValid())
            return error;
        if (found != 1)
            return ProcRefusal(QStringLiteral("no document %1 to insert before %2").arg(insertedCode).arg(n));
        // The document is already where it belongs, so the keys need not be deferred or dropped.
        if (insertedCode == n)
            return QSqlError();
        // With n = 3 and insertedCode = 7, documents 3 to 6 become 4 to 7 and document 7 becomes
        // 3.
        return shiftDocumentCodes(db, t, n, true, delta, insertedCode);
    });
}

// The accounting documents are not in the list and keep their data.
QSqlError Proc_ResetAllJobsTableData(QSqlDatabase &db)
{
    // Rows before their documents, installments before their plans.
    static const QStringList tables{
        QStringLiteral("Jobs_SaleCheckout"),    QStringLiteral("Jobs_PurchaseCheckout"),
        QStringLiteral("Jobs_Sale_Detail"),     QStringLiteral("Jobs_Sale"),
        QStringLiteral("Jobs_Purchase_Detail"), QStringLiteral("Jobs_Purchase"),
        QStringLiteral("Jobs_Expense_Detail"),  QStringLiteral("Jobs_Expense"),
        QStringLiteral("Jobs_Depreciation_Expense"), QStringLiteral("Jobs_ReceivedCheques"),
        QStringLiteral("Jobs_Installment"),     QStringLiteral("Jobs_InstallmentList"),
        QStringLiteral("Jobs_GoodsStock"),      QStringLiteral("Jobs_GoodsCurrent"),
        QStringLiteral("Jobs_CostCheckpoint")};
    // One transaction covers the whole list, so an error at any table leaves none of them emptied.
    return ProcInTransaction(db, [&] {
        for (const QString &table : tables)
            if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM ") + table)); error.isValid())
                return error;
        return QSqlError();
    });
}

// The totals each document kind keeps: its header's column and the rows' column it sums.
static const TTotals &totalsOf(TJobDocument document)
{
    // The lists are built once and live until the program ends, which makes returning a reference
    // valid.
    static const TTotals sale{{QStringLiteral("TotalAmount"), QStringLiteral("TotalPrice")},
                              {QStringLiteral("SumDiscount"), QStringLiteral("DiscountAmount")},
                              {QStringLiteral("NetTotalAmount"), QStringLiteral("NetAmount")},
                              {QStringLiteral("SumTotalTaxDuty"), QStringLiteral("SumTaxDuty")},
                              {QStringLiteral("PayableAmount"), QStringLiteral("SumAmount")}};
    static const TTotals purchase{{QStringLiteral("TotalAmount"), QStringLiteral("TotalPrice")},
                                  {QStringLiteral("SumTotalTaxDuty"), QStringLiteral("SumTaxDuty")},
                                  {QStringLiteral("PayableAmount"), QStringLiteral("SumAmount")}};
    static const TTotals expense{{QStringLiteral("TotalExpenseAmount"), QStringLiteral("Expense_Amount")},
                                 {QStringLiteral("SumTotalTaxDuty"), QStringLiteral("SumTaxDuty")},
                                 {QStringLiteral("PayableAmount"), QStringLiteral("SumAmount")}};
    // Any kind other than sale and purchase gets the expense list, so this must not be asked about
    // accounting documents or depreciation. Accounting passes its own pairs to updateTotals.
    return document == TJobDocument::Sale ? sale : document == TJobDocument::Purchase ? purchase : expense;
}

// The totals are stored values, so they are as current as the last call after a change of the
// sale's rows.
QSqlError Proc_UpdateSaleAmounts(QSqlDatabase &db, std::int64_t SaleCode, QSqlRecord *Header)
{
    return updateTotals(db, TJobDocument::Sale, SaleCode, totalsOf(TJobDocument::Sale), Header);
}

QSqlError Proc_UpdatePurchaseAmounts(QSqlDatabase &db, std::int64_t PurchaseCode, QSqlRecord *Header)
{
    return updateTotals(db, TJobDocument::Purchase, PurchaseCode, totalsOf(TJobDocument::Purchase), Header);
}

QSqlError Proc_UpdateExpenseAmounts(QSqlDatabase &db, std::int64_t ExpenseCode, QSqlRecord *Header)
{
    return updateTotals(db, TJobDocument::Expense, ExpenseCode, totalsOf(TJobDocument::Expense), Header);
}

QSqlError Proc_RebuildDocumentTotals(QSqlDatabase &db)
{
    return ProcInTransaction(db, [&] {
        // Accounting totals are left as they are; Proc_UpdateAccDocumentTotals sets them for one
        // document at a time.
        for (const TJobDocument document : {TJobDocument::Sale, TJobDocument::Purchase, TJobDocument::Expense}) {
            const TDocumentTables t = tablesOf(document);
            QStringList columns, sums;
            for (const auto &[headerColumn, rowColumn] : totalsOf(document)) {
                columns << headerColumn;
                sums << QStringLiteral("CAST(COALESCE(SUM(d.%1), 0) AS BIGINT)").arg(rowColumn);
            }
            // A subquery tied to each header row replaces the bound code, so one statement covers
            // a whole table. Header and rows use the same name for the code column, so both sides
            // must be qualified: unqualified, it would be compared with itself and each document
            // would get the sum of all rows.
            const SqlCondition update(QStringLiteral("UPDATE %1 SET (%2) = (SELECT %3 FROM %4 d WHERE d.%5 = %1.%5)")
                                          .arg(t.header, columns.join(QStringLiteral(", ")), sums.join(QStringLiteral(", ")),
                                               t.detail, t.code));
            if (QSqlError error = ProcExec(db, update); error.isValid())
                return error;
        }
        return QSqlError();
    });
}

QSqlError Proc_UpdateEnteryNoAfterSaleInsertDelete(QSqlDatabase &db, std::int64_t SaleCode, std::int64_t CurEntryNo,
                                                   int IsInsert)
{
    return renumberEntries(db, TJobDocument::Sale, SaleCode, CurEntryNo, IsInsert);
}

QSqlError Proc_UpdateEnteryNoAfterPurchaseInsertDelete(QSqlDatabase &db, std::int64_t PurchaseCode,
                                                       std::int64_t CurEntryNo, int IsInsert)
{
    return renumberEntries(db, TJobDocument::Purchase, PurchaseCode, CurEntryNo, IsInsert);
}

QSqlError Proc_UpdateEnteryNoAfterExpenseInsertDelete(QSqlDatabase &db, std::int64_t ExpenseCode,
                                                      std::int64_t CurEntryNo, int IsInsert)
{
    return renumberEntries(db, TJobDocument::Expense, ExpenseCode, CurEntryNo, IsInsert);
}

QSqlError Proc_DeleteJobSale(QSqlDatabase &db, std::int64_t SaleCode)
{
    return deleteDocument(db, TJobDocument::Sale, SaleCode);
}

QSqlError Proc_DeleteJobPurchase(QSqlDatabase &db, std::int64_t PurchaseCode)
{
    return deleteDocument(db, TJobDocument::Purchase, PurchaseCode);
}

QSqlError Proc_DeleteJobExpense(QSqlDatabase &db, std::int64_t ExpenseCode)
{
    return deleteDocument(db, TJobDocument::Expense, ExpenseCode);
}

// This kind has no child columns, so only the codes in the header table move.
QSqlError Proc_DeleteJobDepreciationExpense(QSqlDatabase &db, std::int64_t DepreciationCode)
{
    return deleteDocument(db, TJobDocument::Depreciation, DepreciationCode);
}

// Debit and credit are summed separately and not compared, so an unbalanced document is stored
// with its unequal totals.
QSqlError Proc_UpdateAccDocumentTotals(QSqlDatabase &db, std::int64_t GenDocCode, QSqlRecord *Header)
{
    return updateTotals(db, TJobDocument::Accounting, GenDocCode,
                        {{QStringLiteral("Total_Debit"), QStringLiteral("Debit")}, {QStringLiteral("Total_Credit"), QStringLiteral("Credit")}},
                        Header);
}

QSqlError Proc_UpdateEntryNoAfterAccDocumentInsertDelete(QSqlDatabase &db, std::int64_t GenDocCode, std::int64_t CurEntryNo,
                                                         int IsInsert)
{
    return renumberEntries(db, TJobDocument::Accounting, GenDocCode, CurEntryNo, IsInsert);
}

QSqlError Proc_DeleteAccDocument(QSqlDatabase &db, std::int64_t GenDocCode)
{
    return deleteDocument(db, TJobDocument::Accounting, GenDocCode);
}
