// Two terminals on one year: while this terminal shows a sale, another puts a sale of another
// buyer before it, which moves this sale's code up by one. What this terminal then writes goes
// on the sale it shows, or is refused with the reason; the other buyer's sale never changes.
#include <QMutex>
#include <QThread>
#include <atomic>

#include "Terminal.h"
#include "TradeRulesFixture.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TemplateProcedures.h"

namespace {

class MovedDocuments : public TradeRulesYear
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TradeRulesYear::SetUp());
        SystemSettingsRecord.DefaultConfirmPost = false;
        ASSERT_NO_FATAL_FAILURE(stock(Rice, 1000));
        ASSERT_NO_FATAL_FAILURE(stock(Tea, 1000));
        ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/01"), 3));
        ASSERT_TRUE(row(SaleSide(), Rice, 1, 2500));
        ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/05"), 3));
        ASSERT_TRUE(row(SaleSide(), Tea, 1, 3000));
        mine = module.Tbl_JobSales.value(QStringLiteral("Conjunction_No")).asInt64();
        ASSERT_EQ(module.Tbl_JobSales.value(QStringLiteral("Sale_Code")).asInt64(), 2);
    }

    // The other terminal puts a sale of the seller (as buyer) before sale n, with one row of 100.
    static QSqlError insertBefore(QSqlDatabase &db, std::int64_t n, qint64 person)
    {
        return ProcInTransaction(db, [&]() -> QSqlError {
            std::int64_t code = 0, conjunction = 0;
            if (QSqlError e = TakeNextDocumentCode(db, SaleDocument(), code, conjunction); e.isValid())
                return e;
            if (QSqlError e = ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, "
                                                                       "Doc_Type, Person_Code, Exit_Type, ExitType_Tag, Warehouse_Code) "
                                                                       "VALUES (?, ?, '1403/02/03', ?, ?, ?, 3, 1)"),
                                                        {qlonglong(code), qlonglong(conjunction), DocTypeTemporary, person, SaleSide().TextOf(3)}));
                e.isValid())
                return e;
            if (QSqlError e = ShiftJobDocumentCodes(db, TJobDocument::Sale, n, +1, code); e.isValid())
                return e;
            if (QSqlError e = ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, "
                                                                       "Sub_Code, UnitName, Quantity, Price, TaxValueApplied) "
                                                                       "VALUES (?, 1, 401, ?, 'kg', 1, 100, '1')"),
                                                        {qlonglong(n), Rice}));
                e.isValid())
                return e;
            return Proc_UpdateSaleAmounts(db, n);
        });
    }

    void otherTerminalInsertsBefore(std::int64_t n)
    {
        Terminal other(server.on(Year), Year, QStringLiteral("other"));
        ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
        const QSqlError e = insertBefore(other.db(), n, seller);
        ASSERT_FALSE(e.isValid()) << e.text().toStdString();
    }

    // The sales of a person: "code:rows:payable", in code order.
    QString salesOf(qint64 person)
    {
        QSqlQuery q(module.ADOConn);
        QStringList out;
        EXPECT_TRUE(RunStatement(q, SqlCondition(QStringLiteral("SELECT S.Sale_Code, (SELECT COUNT(*) FROM Jobs_Sale_Detail D "
                                                                "WHERE D.Sale_Code = S.Sale_Code), S.PayableAmount FROM Jobs_Sale S "
                                                                "WHERE S.Person_Code = ? ORDER BY S.Sale_Code"),
                                                 {person})));
        while (q.next())
            out << QStringLiteral("%1:%2:%3").arg(q.value(0).toLongLong()).arg(q.value(1).toLongLong()).arg(q.value(2).toLongLong());
        return out.join(u' ');
    }

    qint64 mine = 0;
};

TEST_P(MovedDocuments, ARowTypedOnASaleMovedByAnotherTerminalFollowsIt)
{
    ASSERT_NO_FATAL_FAILURE(otherTerminalInsertsBefore(2));
    DataSet &sales = module.Tbl_JobSales;
    DataSet &rows = module.Tbl_JobSaleDetail;
    ASSERT_TRUE(row(SaleSide(), Rice, 2, 2500)) << said(rows).join(u'|').toStdString();
    // The other buyer's sale keeps its one row; this sale, now 3, has both of its rows.
    EXPECT_EQ(salesOf(seller), QStringLiteral("2:1:100"));
    EXPECT_EQ(salesOf(buyer), QStringLiteral("1:1:2500 3:2:8000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Conjunction_No FROM Jobs_Sale WHERE Sale_Code = 3")).toLongLong(), mine);
    // The window shows the sale at its new code, on the row just stored.
    EXPECT_EQ(sales.value(QStringLiteral("Sale_Code")).asInt64(), 3);
    EXPECT_EQ(sales.value(QStringLiteral("PayableAmount")).asInt64(), 8000);
    EXPECT_EQ(rows.value(QStringLiteral("Sale_Code")).asInt64(), 3);
    EXPECT_EQ(rows.value(QStringLiteral("Sub_Code")).asInt64(), Rice);
    EXPECT_EQ(rows.value(QStringLiteral("Entry_No")).asInt64(), 2);
    EXPECT_EQ(rows.recordCount(), 2);
}

TEST_P(MovedDocuments, ChangesToASaleMovedByAnotherTerminalAreRefusedWithTheReason)
{
    ASSERT_NO_FATAL_FAILURE(otherTerminalInsertsBefore(2));
    const QString reason = MsgDocumentMovedElsewhere + MsgLineBreak + MsgDocumentMovedReadAgain;
    DataSet &sales = module.Tbl_JobSales;
    DataSet &rows = module.Tbl_JobSaleDetail;

    EXPECT_FALSE(postEdit(sales, {{QStringLiteral("SaleDocuments"), QStringLiteral("mine")}}));
    EXPECT_EQ(sales.lastRefusal().message, reason);
    ASSERT_TRUE(sales.cancel());

    EXPECT_FALSE(postEdit(rows, {{QStringLiteral("Quantity"), 5.0}}));
    EXPECT_EQ(rows.lastRefusal().message, reason);
    ASSERT_TRUE(rows.cancel());

    dialogs.clear();
    dialogs.expectMessage(mrYes);
    EXPECT_FALSE(pressDelete(rows));
    EXPECT_EQ(rows.lastRefusal().message, reason);

    dialogs.clear();
    dialogs.expectMessage(mrYes);
    EXPECT_FALSE(pressDelete(sales));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().last().text.contains(reason)) << dialogs.messages().last().text.toStdString();

    EXPECT_EQ(salesOf(seller), QStringLiteral("2:1:100"));
    EXPECT_EQ(salesOf(buyer), QStringLiteral("1:1:2500 3:1:3000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(SaleDocuments, '') FROM Jobs_Sale WHERE Sale_Code = 2")).toString(), QString());
}

// The other terminal keeps putting sales before this one while rows are typed on it: each row
// is stored on this sale or refused with the reason, and the other sales keep their one row.
TEST_P(MovedDocuments, RowsTypedWhileAnotherTerminalKeepsInsertingBeforeStayOnTheirSale)
{
    constexpr int inserts = 12;
    constexpr int typed = 12;
    std::atomic<bool> otherFailed{false};
    QString otherError;
    const TConnectionInfo info = server.on(Year);
    const qint64 person = seller;
    QThread *other = QThread::create([&] {
        Terminal t(info, Year, QStringLiteral("inserter"));
        if (!t.error().isEmpty()) {
            otherError = t.error();
            otherFailed = true;
            return;
        }
        for (int i = 0; i < inserts; ++i) {
            // Always before the lowest of this terminal's sales that is not the first.
            if (QSqlError e = insertBefore(t.db(), 2, person); e.isValid()) {
                otherError = e.text();
                otherFailed = true;
                return;
            }
            QThread::msleep(3);
        }
    });
    other->start();
    int stored = 0;
    QStringList unexplained;
    for (int i = 0; i < typed; ++i) {
        DataSet &rows = module.Tbl_JobSaleDetail;
        if (row(SaleSide(), Rice, 1, 1000)) {
            ++stored;
            continue;
        }
        if (rows.lastRefusal().message.isEmpty() && rows.lastError().isEmpty())
            unexplained << QString::number(i);
        rows.cancel();
        dialogs.clear();
        QThread::msleep(2);
    }
    other->wait();
    delete other;
    ASSERT_FALSE(otherFailed.load()) << otherError.toStdString();
    EXPECT_TRUE(unexplained.isEmpty()) << unexplained.join(u' ').toStdString();
    EXPECT_GT(stored, 0);
    // Every one of the other terminal's sales has its own row alone; this one has its rows.
    QSqlQuery q(module.ADOConn);
    ASSERT_TRUE(RunStatement(q, SqlCondition(QStringLiteral("SELECT COUNT(*), MIN(n), MAX(n) FROM (SELECT COUNT(D.Entry_No) AS n "
                                                            "FROM Jobs_Sale S LEFT JOIN Jobs_Sale_Detail D ON D.Sale_Code = S.Sale_Code "
                                                            "WHERE S.Person_Code = ? GROUP BY S.Sale_Code) T"),
                                             {seller})));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), inserts);
    EXPECT_EQ(q.value(1).toLongLong(), 1);
    EXPECT_EQ(q.value(2).toLongLong(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_Sale_Detail D JOIN Jobs_Sale S ON S.Sale_Code = D.Sale_Code "
                                    "WHERE S.Conjunction_No = ?"),
                     {mine})
                  .toLongLong(),
              1 + stored);
}

INSTANTIATE_ON_BOTH_ENGINES(MovedDocuments);

} // namespace
