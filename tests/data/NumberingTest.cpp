/*
 * Tests the commands that keep the codes of trade documents, and the numbers of their rows,
 * running from 1 without gaps. Kinds() describes each kind of document by its tables, columns and
 * commands, so one test body can cover them all. The fixture stores documents whose label, row
 * marks and receipt text belong together; document() reads back what a code holds and expected()
 * builds what it should hold. An insertion takes two steps: the new document is stored behind the
 * others, then a shift moves it to its place. Later tests cover forced failures, refused
 * arguments, totals and several terminals writing at once.
 */
#include <functional>

#include <QMap>
#include <QMutex>
#include <QThread>

#include "Terminal.h"
#include "YearTestSupport.h"
#include "data/MethodsUnit.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TemplateProcedures.h"

namespace {

// One kind of trade document: its tables and the commands that renumber it.
struct TDocKind {
    // Used only in the trace of a failing test.
    const char *name;
    // The column named by code is the key in the header and also links the detail rows to it.
    // marker is a free text column of the header, used here to hold the label. The last two name
    // the receipt or payment table and its link column; purchases and expenses share one such
    // table through different columns.
    QString header, code, marker, detail, checkout, checkoutCode;
    // Takes the code to insert before, the step, and the code under which the new document was
    // stored.
    std::function<bool(std::int64_t, int, std::int64_t)> shiftCodes;
    std::function<bool(std::int64_t)> remove;
    // Takes the document's code, the row number and the step. Unlike shiftCodes it is not told
    // which row is new.
    std::function<bool(std::int64_t, std::int64_t, int)> shiftEntries;
};

// The sale must stay first, because several tests take it with first(). Depreciation has no rows,
// receipts or shift commands: its names are empty and its functions are null. A test has to check
// for that before calling, since calling an empty std::function throws.
const QList<TDocKind> &Kinds()
{
    static const QList<TDocKind> kinds{
        {"sale", "Jobs_Sale", "Sale_Code", "SaleDocuments", "Jobs_Sale_Detail", "Jobs_SaleCheckout", "Sale_Code",
         TMethods::UpdateSaleCodesAfterInsertDelete, TMethods::DeleteJobSale, TMethods::UpdateEntryNoAfterSaleInsertDelete},
        {"purchase", "Jobs_Purchase", "Purchase_Code", "PurchaseDocuments", "Jobs_Purchase_Detail",
         "Jobs_PurchaseCheckout", "Purchase_Code", TMethods::UpdatePurchaseCodesAfterInsertDelete,
         TMethods::DeleteJobPurchase, TMethods::UpdateEntryNoAfterPurchaseInsertDelete},
        {"expense", "Jobs_Expense", "Expense_Code", "ExpenseDocuments", "Jobs_Expense_Detail", "Jobs_PurchaseCheckout",
         "Expense_Code", TMethods::UpdateExpenseCodesAfterInsertDelete, TMethods::DeleteJobExpense,
         TMethods::UpdateEntryNoAfterExpenseInsertDelete},
        {"depreciation", "Jobs_Depreciation_Expense", "Depreciation_Code", "DepreciationDocuments", QString(), QString(),
         QString(), nullptr, TMethods::DeleteJobDepreciationExpense, nullptr},
    };
    return kinds;
}

// The date column shares the prefix of the code column: Sale_Code gives Sale, and so Sale_Date.
QString dateColumn(const TDocKind &kind)
{
    return kind.header == QLatin1String("Jobs_Depreciation_Expense") ? QStringLiteral("Depreciation_Date")
                                                                      : kind.code.section(QLatin1Char('_'), 0, 0) + QStringLiteral("_Date");
}

class Numbering : public YearDataBase
{
protected:
    // Document `label` under code: two rows (Sub_Code marks them) and one receipt or payment.
    void addDocument(const TDocKind &kind, int code, const QString &label, int rowMark)
    {
        // The table and column names come from Kinds() and are put into the text, as SQL cannot
        // bind names; the values are bound.
        exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)").arg(kind.header, kind.code, dateColumn(kind), kind.marker),
             {code, QStringLiteral("1403/01/01"), QStringLiteral("doc ") + label});
        if (kind.detail.isEmpty())
            return;
        // The mark encodes document and row: mark 3 gives 31 and 32, mark 99 gives 991 and 992.
        // Renumbering leaves Sub_Code alone, so a row that ends up under the wrong document can be
        // recognised.
        for (int entry = 1; entry <= 2; ++entry)
            exec(QStringLiteral("INSERT INTO %1 (%2, Entry_No, Sub_Code) VALUES (?, ?, ?)").arg(kind.detail, kind.code),
                 {code, entry, rowMark * 10 + entry});
        exec(QStringLiteral("INSERT INTO %1 (%2, Description) VALUES (?, ?)").arg(kind.checkout, kind.checkoutCode),
             {code, QStringLiteral("pay ") + label});
    }

    // Label and mark both equal the first code, so a document still tells where it started after
    // it has moved.
    void addDocuments(const TDocKind &kind, int count)
    {
        for (int k = 1; k <= count; ++k)
            addDocument(kind, k, QString::number(k), k);
    }

    // What the database holds under a code: the label, the rows' marks and the receipts.
    QString document(const TDocKind &kind, int code)
    {
        // For an untouched document 3 the result is "doc 3;1|31;2|32;pay 3". Lost, doubled or
        // foreign rows and receipts all change this text, so one comparison checks the whole
        // document.
        QStringList parts = rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(kind.marker, kind.header, kind.code).arg(code));
        if (!kind.detail.isEmpty()) {
            parts << rows(QStringLiteral("SELECT Entry_No, Sub_Code FROM %1 WHERE %2 = %3 ORDER BY Entry_No")
                              .arg(kind.detail, kind.code)
                              .arg(code));
            parts << rows(QStringLiteral("SELECT Description FROM %1 WHERE %2 = %3").arg(kind.checkout, kind.checkoutCode).arg(code));
        }
        return parts.join(QLatin1Char(';'));
    }

    // Must build the same format as document(), in the same order: label, rows, receipt. A change
    // to one needs the same change in the other.
    QString expected(const TDocKind &kind, const QString &label, int rowMark)
    {
        QStringList parts{QStringLiteral("doc ") + label};
        if (!kind.detail.isEmpty())
            parts << QStringLiteral("1|%1").arg(rowMark * 10 + 1) << QStringLiteral("2|%1").arg(rowMark * 10 + 2)
                  << QStringLiteral("pay ") + label;
        return parts.join(QLatin1Char(';'));
    }

    QStringList codes(const TDocKind &kind)
    {
        return rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(kind.code, kind.header));
    }

    static QStringList oneTo(int n)
    {
        QStringList out;
        for (int i = 1; i <= n; ++i)
            out << QString::number(i);
        return out;
    }

    // Every table that the commands touch, to compare before and after a failure.
    QStringList everything()
    {
        // Reads whole rows in a fixed order, so that two snapshots are equal only if no column has
        // changed. The two receipt tables are read once, outside the loop, because they are not
        // owned by a single kind.
        QStringList all;
        for (const TDocKind &kind : Kinds()) {
            all << rows(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(kind.header, kind.code));
            if (!kind.detail.isEmpty())
                all << rows(QStringLiteral("SELECT * FROM %1 ORDER BY %2, Entry_No").arg(kind.detail, kind.code));
        }
        all << rows(QStringLiteral("SELECT * FROM Jobs_SaleCheckout ORDER BY Row_No"))
            << rows(QStringLiteral("SELECT * FROM Jobs_PurchaseCheckout ORDER BY Row_No"));
        return all;
    }

    // Makes every update that moves a negative sale code back fail: the second phase of a renumbering.
    void failSecondPhase()
    {
        // The trigger looks at the old code. The first phase moves positive codes to negative ones
        // and passes; the step back from negative fails, when part of the work is already done.
        // The two engines need different statements: SQLite can raise the error in the trigger
        // itself, PostgreSQL needs a function for it.
        if (GetParam() == DbEngine::SQLite) {
            exec(QStringLiteral("CREATE TRIGGER FailSecondPhase BEFORE UPDATE OF Sale_Code ON Jobs_Sale "
                                "WHEN OLD.Sale_Code < 0 BEGIN SELECT RAISE(ABORT, 'forced failure'); END"));
        } else {
            exec(QStringLiteral("CREATE FUNCTION FailSecondPhase() RETURNS trigger AS $$ BEGIN "
                                "RAISE EXCEPTION 'forced failure'; END $$ LANGUAGE plpgsql"));
            exec(QStringLiteral("CREATE TRIGGER FailSecondPhase BEFORE UPDATE ON Jobs_Sale FOR EACH ROW "
                                "WHEN (OLD.Sale_Code < 0) EXECUTE FUNCTION FailSecondPhase()"));
        }
    }
};

} // namespace

TEST_P(Numbering, ADocumentInsertedBeforeNTakesNAndTheLaterOnesMoveUpWithTheirRowsAndReceipts)
{
    constexpr int count = 5;
    for (const TDocKind &kind : Kinds()) {
        if (!kind.shiftCodes)
            continue;
        // The first, a middle and the last document, which are the edges of the range to be moved.
        for (const int n : {1, 3, count}) {
            SCOPED_TRACE(std::string(kind.name) + " before " + std::to_string(n));
            // Only the headers are named, so the foreign keys have to take the detail rows along.
            // Rows left behind would turn up under the same codes in the next round.
            exec(QStringLiteral("DELETE FROM %1").arg(kind.header));
            addDocuments(kind, count);
            addDocument(kind, count + 1, QStringLiteral("new"), 99); // stored last, as the rules do

            // With n = 3, documents 3, 4 and 5 go to 4, 5 and 6, and the new one goes from 6 to 3.
            ASSERT_TRUE(kind.shiftCodes(n, +1, count + 1));

            EXPECT_EQ(codes(kind), oneTo(count + 1));
            for (int code = 1; code <= count + 1; ++code) {
                // For n = 3, code 2 still holds document 2, code 3 holds the new one and code 4
                // holds the former 3.
                const QString want = code < n    ? expected(kind, QString::number(code), code)
                                     : code == n ? expected(kind, QStringLiteral("new"), 99)
                                                 : expected(kind, QString::number(code - 1), code - 1);
                EXPECT_EQ(document(kind, code), want) << "code " << code;
            }
        }
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_P(Numbering, DeletingADocumentTakesItsRowsAndReceiptsAndClosesTheGap)
{
    constexpr int count = 5;
    for (const TDocKind &kind : Kinds()) {
        for (const int n : {1, 3, count}) {
            SCOPED_TRACE(std::string(kind.name) + " delete " + std::to_string(n));
            exec(QStringLiteral("DELETE FROM %1").arg(kind.header));
            addDocuments(kind, count);

            // With n = 3, documents 4 and 5 move down to 3 and 4; with n = 5 there is nothing to
            // move.
            ASSERT_TRUE(kind.remove(n));

            EXPECT_EQ(codes(kind), oneTo(count - 1));
            for (int code = 1; code < count; ++code) {
                // The code the document had before the deletion: after deleting 3, code 3 holds
                // the former 4.
                const int was = code < n ? code : code + 1;
                EXPECT_EQ(document(kind, code), expected(kind, QString::number(was), was)) << "code " << code;
            }
            if (!kind.detail.isEmpty()) {
                // Four documents with two rows each leave 8, so the deleted document's rows are
                // gone and not just detached.
                EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(kind.detail)).toInt(), 2 * (count - 1));
                // Counts only receipts linked through this kind's column, since purchases and
                // expenses pay into the same table.
                EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL").arg(kind.checkout, kind.checkoutCode)).toInt(),
                          count - 1);
            }
        }
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
}

// Chains the commands, so that each one starts from codes that an earlier one has moved.
TEST_P(Numbering, InsertBeforeAndDeleteTogetherKeepCodesOneToN)
{
    const TDocKind &sale = Kinds().first();
    addDocuments(sale, 4);
    addDocument(sale, 5, QStringLiteral("a"), 50);
    ASSERT_TRUE(TMethods::UpdateSaleCodesAfterInsertDelete(2, +1, 5)); // 1 a 2 3 4
    // Code 4 now belongs to the document labelled 3, so that one goes and the one labelled 4
    // closes up behind it.
    ASSERT_TRUE(TMethods::DeleteJobSale(4));                         // 1 a 2 4
    addDocument(sale, 5, QStringLiteral("b"), 60);
    ASSERT_TRUE(TMethods::UpdateSaleCodesAfterInsertDelete(1, +1, 5)); // b 1 a 2 4

    EXPECT_EQ(codes(sale), oneTo(5));
    const QList<QPair<QString, int>> order{{"b", 60}, {"1", 1}, {"a", 50}, {"2", 2}, {"4", 4}};
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ(document(sale, i + 1), expected(sale, order[i].first, order[i].second)) << "code " << i + 1;
}

TEST_P(Numbering, RowNumbersStayOneToNAfterAnInsertBeforeOrADelete)
{
    for (const TDocKind &kind : Kinds()) {
        if (!kind.shiftEntries)
            continue;
        SCOPED_TRACE(kind.name);
        addDocuments(kind, 2);
        // Rows 3 and 4 of document 2, then a row stored last (5) to go before row 2.
        for (int entry = 3; entry <= 5; ++entry)
            exec(QStringLiteral("INSERT INTO %1 (%2, Entry_No, Sub_Code) VALUES (2, ?, ?)").arg(kind.detail, kind.code),
                 {entry, 20 + entry});
        // The last row, 5, becomes row 2, and the former rows 2 to 4 move up by one. Its mark 25
        // therefore appears second.
        ASSERT_TRUE(kind.shiftEntries(2, 2, +1));
        EXPECT_EQ(rows(QStringLiteral("SELECT Entry_No, Sub_Code FROM %1 WHERE %2 = 2 ORDER BY Entry_No").arg(kind.detail, kind.code)),
                  (QStringList{"1|21", "2|25", "3|22", "4|23", "5|24"}));

        // The row has to be gone before the shift; the call then names the freed number, and the
        // rows above it move down. Number 3 held mark 22, so that mark disappears.
        exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 2 AND Entry_No = 3").arg(kind.detail, kind.code));
        ASSERT_TRUE(kind.shiftEntries(2, 3, -1));
        EXPECT_EQ(rows(QStringLiteral("SELECT Entry_No, Sub_Code FROM %1 WHERE %2 = 2 ORDER BY Entry_No").arg(kind.detail, kind.code)),
                  (QStringList{"1|21", "2|25", "3|23", "4|24"}));
        // The other document's rows are untouched.
        EXPECT_EQ(rows(QStringLiteral("SELECT Entry_No, Sub_Code FROM %1 WHERE %2 = 1 ORDER BY Entry_No").arg(kind.detail, kind.code)),
                  (QStringList{"1|11", "2|12"}));
    }
}

// The shift and the deletion must each be undone as a whole, including the moves that had already
// succeeded.
TEST_P(Numbering, AFailureInTheSecondPhaseLeavesTheDatabaseAsItWas)
{
    const TDocKind &sale = Kinds().first();
    addDocuments(sale, 5);
    addDocument(sale, 6, QStringLiteral("new"), 99);
    failSecondPhase();
    // Taken after the sixth sale is stored, because that sale must survive a failed shift at its
    // place behind the others.
    const QStringList before = everything();

    EXPECT_FALSE(TMethods::UpdateSaleCodesAfterInsertDelete(2, +1, 6));
    EXPECT_TRUE(SQLErrorFlag);
    EXPECT_EQ(everything(), before);
    // Deleting also has to close the gap through the negative codes, so the same trigger stops it,
    // after the document itself was removed.
    EXPECT_FALSE(TMethods::DeleteJobSale(2));
    EXPECT_EQ(everything(), before);

    // Each failed command shows one message. Both report a failure of the same trigger, but the
    // shift and the deletion start with different texts.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QueryErrorText));
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("forced failure")));
    EXPECT_TRUE(dialogs.messages()[1].text.startsWith(StoredProcErrorText));
}

// Arguments that would break the numbering are turned down with one message each, and no table
// changes.
TEST_P(Numbering, RefusedCommandsChangeNothing)
{
    const TDocKind &sale = Kinds().first();
    addDocuments(sale, 3);
    const QStringList before = everything();
    // There are three sales. Moving down at 2 would put sale 3 on a code still in use, and code 9
    // does not exist. An insertion always moves a document to a lower or equal code, so one stored
    // at 2 cannot go before 3.
    const QList<QPair<const char *, std::function<bool()>>> cases{
        {"down onto an existing code", [] { return TMethods::UpdateSaleCodesAfterInsertDelete(2, -1, 0); }},
        {"insert before 0", [] { return TMethods::UpdateSaleCodesAfterInsertDelete(0, +1, 3); }},
        {"a step of 2", [] { return TMethods::UpdateSaleCodesAfterInsertDelete(2, 2, 3); }},
        {"an inserted document below n", [] { return TMethods::UpdateSaleCodesAfterInsertDelete(3, +1, 2); }},
        {"an inserted document that is not there", [] { return TMethods::UpdateSaleCodesAfterInsertDelete(2, +1, 9); }},
        {"row 0", [] { return TMethods::UpdateEntryNoAfterSaleInsertDelete(1, 0, +1); }},
        {"delete 0", [] { return TMethods::DeleteJobSale(0); }},
    };
    for (const auto &[name, command] : cases) {
        SCOPED_TRACE(name);
        // Empties the collected messages, so the count below belongs to this command alone.
        dialogs.clear();
        EXPECT_FALSE(command());
        EXPECT_TRUE(SQLErrorFlag);
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(everything(), before);
    }
}

TEST_P(Numbering, TotalsAreRecomputedFromTheRows)
{
    // Sale 1 has totals of 7 but no rows, so the recomputation must overwrite them with 0 and not
    // leave them as they are.
    exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, TotalAmount, PayableAmount) VALUES (1, '1403/01/01', 7, 7)"));
    exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (2, '1403/01/02')"));
    // 2.5 x 1000 + 3 x 4000000000 = 12000002500. Less the discount of 500 that is 12000002000, and
    // with tax and duty of 120 + 60 it comes to 12000002180. These amounts do not fit in 32 bits.
    exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Quantity, Price, DiscountAmount, Tax, Duty) VALUES "
                        "(2, 1, 2.5, 1000, 500, 120, 60), (2, 2, 3, 4000000000, 0, 0, 0)"));
    ASSERT_TRUE(TMethods::UpdateSaleTotalAmounts(1));
    ASSERT_TRUE(TMethods::UpdateSaleTotalAmounts(2));
    EXPECT_EQ(rows(QStringLiteral("SELECT Sale_Code, TotalAmount, SumDiscount, NetTotalAmount, SumTotalTaxDuty, PayableAmount "
                                  "FROM Jobs_Sale ORDER BY Sale_Code")),
              (QStringList{"1|0|0|0|0|0", "2|12000002500|500|12000002000|180|12000002180"}));

    exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date) VALUES (1, '1403/01/01')"));
    // 2 x 1500 + 100 = 3100, and with 90 + 45 of tax and duty 3235 is payable.
    exec(QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, Quantity, Price, Tax, Duty) VALUES "
                        "(1, 1, 2, 1500, 90, 45), (1, 2, 1, 100, 0, 0)"));
    ASSERT_TRUE(TMethods::UpdatePurchaseTotalAmounts(1));
    EXPECT_EQ(rows(QStringLiteral("SELECT TotalAmount, SumTotalTaxDuty, PayableAmount FROM Jobs_Purchase")),
              QStringList{"3100|135|3235"});

    exec(QStringLiteral("INSERT INTO Jobs_Expense (Expense_Code, Expense_Date) VALUES (1, '1403/01/01')"));
    // An expense row has an amount in place of quantity and price: 5000 + 2000 = 7000, plus 300 +
    // 150 gives 7450.
    exec(QStringLiteral("INSERT INTO Jobs_Expense_Detail (Expense_Code, Entry_No, Expense_Amount, Tax, Duty) VALUES "
                        "(1, 1, 5000, 300, 150), (1, 2, 2000, 0, 0)"));
    ASSERT_TRUE(TMethods::UpdateExpenseTotalAmounts(1));
    EXPECT_EQ(rows(QStringLiteral("SELECT TotalExpenseAmount, SumTotalTaxDuty, PayableAmount FROM Jobs_Expense")),
              QStringList{"7000|450|7450"});

    // The last row deleted: the totals go back to 0.
    exec(QStringLiteral("DELETE FROM Jobs_Expense_Detail"));
    // In SQL a sum over no rows is NULL, so the command has to turn it into 0 before storing it.
    ASSERT_TRUE(TMethods::UpdateExpenseTotalAmounts(1));
    EXPECT_EQ(rows(QStringLiteral("SELECT TotalExpenseAmount, SumTotalTaxDuty, PayableAmount FROM Jobs_Expense")),
              QStringList{"0|0|0"});
}

TEST_P(Numbering, InstallmentStatusStoresAnEmptyReceiptDateAsText)
{
    exec(QStringLiteral("INSERT INTO Jobs_InstallmentList (InstallmentList_Code, Person_Code) VALUES (1, 1)"));
    exec(QStringLiteral("INSERT INTO Jobs_Installment (InstallmentList_Code, Installment_Code, Installment_Status) VALUES "
                        "(1, 1, 'x'), (1, 2, 'x')"));
    const QString collected = QStringLiteral("وصول شده");
    // The arguments are plan, installment, fine, state and receipt date. The fine is larger than
    // 32 bits can hold.
    ASSERT_TRUE(TMethods::UpdateIntallmentStatus(1, 2, 5000000000, collected, QStringLiteral("1403/02/01")));
    // A null QString would normally be bound as NULL. The expected row has nothing between its
    // bars, where a NULL would be spelled out, so the date must be stored as empty text.
    ASSERT_TRUE(TMethods::UpdateIntallmentStatus(1, 1, 0, QStringLiteral("صادر شده"), QString()));
    EXPECT_EQ(rows(QStringLiteral("SELECT Installment_Code, Installment_Status, Installment_ReceiptDate, Installment_FineAmount "
                                  "FROM Jobs_Installment ORDER BY Installment_Code")),
              (QStringList{QStringLiteral("1|صادر شده||0"), QStringLiteral("2|") + collected + QStringLiteral("|1403/02/01|5000000000")}));
}

// Each kind gets documents first, so the zero counts below prove a deletion and not a table that
// was empty from the start.
TEST_P(Numbering, ResetEmptiesTheTradeDataAndKeepsTheMasterData)
{
    for (const TDocKind &kind : Kinds())
        addDocuments(kind, 2);
    exec(QStringLiteral("INSERT INTO Jobs_People (FirstName) VALUES ('A')"));
    exec(QStringLiteral("INSERT INTO Jobs_ReceivedCheques (Serial_No) VALUES ('1/2')"));
    ASSERT_TRUE(TMethods::ResetAllJobsTableData());
    for (const QString &table : {"Jobs_Sale", "Jobs_Sale_Detail", "Jobs_Purchase", "Jobs_Purchase_Detail", "Jobs_Expense",
                                 "Jobs_Expense_Detail", "Jobs_Depreciation_Expense", "Jobs_SaleCheckout",
                                 "Jobs_PurchaseCheckout", "Jobs_ReceivedCheques"})
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), 0) << table.toStdString();
    // People and the settings row are not trade data and must outlive the reset.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Jobs_People")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SystemSettings")).toInt(), 1);
}

// PostgreSQL always enforces its keys; an SQLite connection can be opened without them.
class SqliteNumbering : public Numbering
{
};

TEST_P(SqliteNumbering, WithoutEnforcedKeysADeleteIsRefusedRatherThanLeavingOrphans)
{
    const TDocKind &sale = Kinds().first();
    addDocuments(sale, 3);
    // SQLite sets this for each connection, and ignores it inside an open transaction, so it has
    // to run before the commands start theirs.
    exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    const QStringList before = everything();
    // With the keys off, nothing would carry the detail rows along when their sale is deleted or
    // gets another code. Both commands must therefore refuse before they write.
    EXPECT_FALSE(TMethods::DeleteJobSale(1));
    EXPECT_FALSE(TMethods::UpdateSaleCodesAfterInsertDelete(1, +1, 3));
    EXPECT_EQ(everything(), before);
}

// A PostgreSQL role that may write the year's tables but does not own them cannot take the keys off.
class PgNumbering : public Numbering
{
};

TEST_P(PgNumbering, ARoleThatDoesNotOwnTheTablesRenumbersWithDeferredKeys)
{
    const TDocKind &sale = Kinds().first();
    addDocuments(sale, 4);
    addDocument(sale, 5, QStringLiteral("new"), 99);
    // Roles belong to the whole PostgreSQL server and outlive the test's tables, so the role may
    // exist from an earlier run. CREATE ROLE has no IF NOT EXISTS, hence the lookup.
    exec(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tarnolis_clerk') "
                        "THEN CREATE ROLE tarnolis_clerk NOLOGIN; END IF; END $$"));
    exec(QStringLiteral("DO $$ BEGIN EXECUTE format('GRANT USAGE ON SCHEMA %I TO tarnolis_clerk', current_schema()); "
                        "EXECUTE format('GRANT ALL ON ALL TABLES IN SCHEMA %I TO tarnolis_clerk', current_schema()); END $$"));
    // From here the connection has only the rights of this role, though it was opened by another.
    exec(QStringLiteral("SET ROLE tarnolis_clerk"));

    // The results are kept and checked after RESET ROLE. An assertion failing in between would
    // leave the test while the connection still had the limited role.
    const bool shifted = TMethods::UpdateSaleCodesAfterInsertDelete(2, +1, 5);
    const bool deleted = shifted && TMethods::DeleteJobSale(4);
    exec(QStringLiteral("RESET ROLE"));

    ASSERT_TRUE(shifted) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(deleted) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(codes(sale), oneTo(4));
    // The shift gives 1, new, 2, 3, 4. Deleting code 4 then removes the document labelled 3.
    const QList<QPair<QString, int>> order{{"1", 1}, {"new", 99}, {"2", 2}, {"4", 4}};
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ(document(sale, i + 1), expected(sale, order[i].first, order[i].second)) << "code " << i + 1;
}

// These two values are global: they tell the next insertion where to go, and 0 means at the end.
// Taking one also resets it, so a later insertion does not land before the same document by
// mistake.
TEST(InsertBeforeState, IsClearedWhenTakenAndOnCancel)
{
    InsertBeforeDocCode = 7;
    InsertBeforeEntryNo = 3;
    EXPECT_EQ(TakeInsertBeforeDocCode(), 7);
    EXPECT_EQ(InsertBeforeDocCode, 0);
    EXPECT_EQ(TakeInsertBeforeDocCode(), 0);
    EXPECT_EQ(TakeInsertBeforeEntryNo(), 3);
    EXPECT_EQ(InsertBeforeEntryNo, 0);

    InsertBeforeDocCode = 4;
    InsertBeforeEntryNo = 2;
    ClearInsertBeforeState();
    EXPECT_EQ(InsertBeforeDocCode, 0);
    EXPECT_EQ(InsertBeforeEntryNo, 0);
}

// Also covers the Numbering tests further down, because GoogleTest expands the parameters at
// start-up and not at this point.
INSTANTIATE_ON_BOTH_ENGINES(Numbering);
// A derived fixture is a suite of its own: it runs only the tests written for it, not those of
// Numbering again, and needs its own instantiation.
INSTANTIATE_TEST_SUITE_P(Engines, SqliteNumbering, ::testing::Values(DbEngine::SQLite), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, PgNumbering, ::testing::Values(DbEngine::PostgreSQL), EngineName);

// ---- Several terminals on one year ----

TEST_P(Numbering, InsertBeforeMovesTheInsertedDocumentNotTheHighest)
{
    const TDocKind &sale = Kinds().first();
    addDocuments(sale, 4);
    addDocument(sale, 5, QStringLiteral("mine"), 50);  // stored by this terminal
    addDocument(sale, 6, QStringLiteral("other"), 60); // stored by another one just after
    // The call names code 5, although 6 is the highest by now. Sales 2 to 4 move up by one, 5 goes
    // to 2, and 6 stays where it is.
    ASSERT_TRUE(TMethods::UpdateSaleCodesAfterInsertDelete(2, +1, 5));
    EXPECT_EQ(codes(sale), oneTo(6));
    const QList<QPair<QString, int>> order{{"1", 1}, {"mine", 50}, {"2", 2}, {"3", 3}, {"4", 4}, {"other", 60}};
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ(document(sale, i + 1), expected(sale, order[i].first, order[i].second)) << "code " << i + 1;
}

namespace {

// A sale with two rows and a receipt, marked with its label, stored as a terminal stores it.
QSqlError AddSale(QSqlDatabase &db, const QString &label, int mark, std::int64_t &code)
{
    // The sale, its rows and its receipt go into one transaction. If they were stored one by one,
    // another terminal could move the sale in between, and the rows would go to whichever sale
    // then had that code.
    return ProcInTransaction(db, [&]() -> QSqlError {
        if (QSqlError e = InsertJobDocument(db, TJobDocument::Sale,
                                            {{QStringLiteral("Sale_Date"), QStringLiteral("1403/01/01")},
                                             {QStringLiteral("SaleDocuments"), QStringLiteral("doc ") + label}},
                                            code);
            e.isValid())
            return e;
        for (int entry = 1; entry <= 2; ++entry)
            if (QSqlError e = ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code) VALUES (?, ?, ?)"),
                                                        {qlonglong(code), entry, mark * 10 + entry}));
                e.isValid())
                return e;
        return ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Sale_Code, Description) VALUES (?, ?)"),
                                         {qlonglong(code), QStringLiteral("pay ") + label}));
    });
}

} // namespace

TEST_P(Numbering, TwoTerminalsAddingWhileAThirdInsertsBeforeTwoKeepEveryDocumentWhole)
{
    const TDocKind &sale = Kinds().first();
    addDocuments(sale, 3);
    constexpr int adds = 15;
    constexpr int inserts = 8;
    // Guards failures and marks, which the three threads write through fail and remember.
    QMutex mutex;
    QStringList failures;
    // The mark of each stored document by its label, beginning with the three added above. The
    // final check uses it because the order in which the threads store their sales is not known.
    QMap<QString, int> marks{{QStringLiteral("1"), 1}, {QStringLiteral("2"), 2}, {QStringLiteral("3"), 3}};
    auto fail = [&](const QString &what) {
        QMutexLocker lock(&mutex);
        failures << what;
    };
    auto remember = [&](const QString &label, int mark) {
        QMutexLocker lock(&mutex);
        marks.insert(label, mark);
    };
    const TConnectionInfo info = server.on(TestYear);
    auto adder = [&](const QString &who, int base) {
        // Opened inside the thread, because a Qt database connection may only be used by the
        // thread that created it.
        Terminal t(info, TestYear, who);
        if (!t.error().isEmpty())
            return fail(who + QStringLiteral(": ") + t.error());
        for (int i = 1; i <= adds; ++i) {
            const QString label = who + QString::number(i);
            std::int64_t code = 0;
            if (QSqlError e = AddSale(t.db(), label, base + i, code); e.isValid())
                return fail(label + QStringLiteral(": ") + e.text());
            // Recorded only after the sale was stored without error, so marks lists just what must
            // be found at the end.
            remember(label, base + i);
        }
    };
    auto inserter = [&] {
        Terminal t(info, TestYear, QStringLiteral("C"));
        if (!t.error().isEmpty())
            return fail(QStringLiteral("C: ") + t.error());
        for (int i = 1; i <= inserts; ++i) {
            const QString label = QStringLiteral("C") + QString::number(i);
            QString atTwo;
            // Storing, shifting and reading back share one transaction, so code 2 is read before
            // another terminal can change what it holds.
            const QSqlError e = ProcInTransaction(t.db(), [&]() -> QSqlError {
                std::int64_t code = 0;
                if (QSqlError e = AddSale(t.db(), label, 300 + i, code); e.isValid())
                    return e;
                if (QSqlError e = ShiftJobDocumentCodes(t.db(), TJobDocument::Sale, 2, +1, code); e.isValid())
                    return e;
                QVariantList row;
                bool found = false;
                const QSqlError read = ProcReadRow(t.db(), SqlCondition(QStringLiteral("SELECT SaleDocuments FROM Jobs_Sale WHERE Sale_Code = 2")),
                                                   row, found);
                atTwo = found ? row.first().toString() : QString();
                return read;
            });
            if (e.isValid())
                return fail(label + QStringLiteral(": ") + e.text());
            if (atTwo != QStringLiteral("doc ") + label)
                fail(label + QStringLiteral(" went elsewhere; code 2 holds ") + atTwo);
            remember(label, 300 + i);
        }
    };
    // The bases keep the marks apart: A uses 101 to 115, B 201 to 215 and C 301 to 308.
    QThread *a = QThread::create(adder, QStringLiteral("A"), 100);
    QThread *b = QThread::create(adder, QStringLiteral("B"), 200);
    QThread *c = QThread::create(inserter);
    for (QThread *t : {a, b, c})
        t->start();
    for (QThread *t : {a, b, c}) {
        // A QThread must have finished before it is deleted. After this loop the test can read
        // failures and marks without the mutex.
        t->wait();
        delete t;
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();

    // Codes run 1..n, every document is there once, with its own rows and receipt.
    const int total = 3 + 2 * adds + inserts;
    // 3 + 2 x 15 + 8 = 41 sales, so the codes must run from 1 to 41.
    EXPECT_EQ(codes(sale), oneTo(total));
    QStringList labels;
    for (int code = 1; code <= total; ++code) {
        // Cuts off the four characters of "doc ", which leaves the label.
        const QString label = rows(QStringLiteral("SELECT SaleDocuments FROM Jobs_Sale WHERE Sale_Code = %1").arg(code)).value(0).mid(4);
        labels << label;
        ASSERT_TRUE(marks.contains(label)) << "code " << code << " holds " << label.toStdString();
        EXPECT_EQ(document(sale, code), expected(sale, label, marks.value(label))) << "code " << code;
    }
    labels.sort();
    QStringList all = marks.keys();
    all.sort();
    // The labels in marks are unique, so a sale that is lost or stored twice makes the lists
    // differ.
    EXPECT_EQ(labels, all);
}

// A writer that takes codes without the numbering lock (another program on another terminal):
// the code it took first is refused by the key and the next one is taken.
class PgNewCodes : public Numbering
{
};

TEST_P(PgNewCodes, ACodeTakenMeanwhileIsRetried)
{
    const TDocKind &sale = Kinds().first();
    addDocuments(sale, 3);
    Terminal other(server.on(TestYear), TestYear, QStringLiteral("other"));
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    // The transaction stays open with code 4 in it, so other terminals cannot see that code yet
    // but collide with it on the key.
    ASSERT_TRUE(other.db().transaction());
    QSqlQuery taken(other.db());
    ASSERT_TRUE(taken.exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, SaleDocuments) VALUES (4, '1403/01/01', 'doc other')")));

    std::int64_t code = 0;
    QSqlError error;
    const TConnectionInfo info = server.on(TestYear);
    // Runs in its own thread, because the insertion blocks until the other writer ends its
    // transaction.
    QThread *mine = QThread::create([&] {
        Terminal t(info, TestYear, QStringLiteral("mine"));
        error = InsertJobDocument(t.db(), TJobDocument::Sale,
                                  {{QStringLiteral("Sale_Date"), QStringLiteral("1403/01/01")},
                                   {QStringLiteral("SaleDocuments"), QStringLiteral("doc mine")}},
                                  code);
    });
    mine->start();
    // Once our insert waits on the code the other writer holds, it commits.
    Terminal watch(server.on(TestYear), TestYear, QStringLiteral("watch"));
    // Committing before the insertion waits would let it see code 4 and simply take 5, without a
    // retry. This is an EXPECT because returning here would leave the thread running with
    // references to locals of this test.
    EXPECT_TRUE(WaitForActivity(watch.db(), QStringLiteral("wait_event_type = 'Lock'")));
    ASSERT_TRUE(other.db().commit());
    mine->wait();
    delete mine;
    EXPECT_FALSE(error.isValid()) << error.text().toStdString();
    // The first try at 4 fails on the key once the other writer commits, and the second takes 5.
    EXPECT_EQ(code, 5);
    EXPECT_EQ(rows(QStringLiteral("SELECT Sale_Code, SaleDocuments FROM Jobs_Sale WHERE Sale_Code > 3 ORDER BY Sale_Code")),
              (QStringList{QStringLiteral("4|doc other"), QStringLiteral("5|doc mine")}));
}

TEST_P(Numbering, ANewDocumentTakesTheNextCodeThroughTheCommand)
{
    const TDocKind &sale = Kinds().first();
    addDocuments(sale, 2);
    std::int64_t code = 0;
    ASSERT_TRUE(TMethods::InsertNewJobDocument(TJobDocument::Sale, {{QStringLiteral("Sale_Date"), QStringLiteral("1403/02/01")}}, code));
    EXPECT_EQ(code, 3);
    // The unknown column makes the insertion fail. code still holds 3 from the call before, so the
    // 0 below shows that a failure resets it.
    EXPECT_FALSE(TMethods::InsertNewJobDocument(TJobDocument::Sale, {{QStringLiteral("No_Such_Column"), 1}}, code));
    EXPECT_EQ(code, 0);
    // The failed insertion uses up no code, and the sale stored before it stays.
    EXPECT_EQ(codes(sale), oneTo(3));
}

INSTANTIATE_TEST_SUITE_P(Engines, PgNewCodes, ::testing::Values(DbEngine::PostgreSQL), EngineName);
