// The opening of a year killed at moments spread over its run leaves either the restored year or
// the finished opening, never a mix, on both engines.

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "data/DataTestSupport.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TemplateGoodsStock.h"
#include "stock/YearOpening.h"
#include "support/PreviousYearScenario.h"

namespace py = previous_year;

namespace {

constexpr int Goods = 2000;
constexpr int SaleRows = 20000;

QString numbers(int count)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(count - 1);
}

class YearOpeningKill : public ::testing::TestWithParam<DbEngine>
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        ASSERT_NO_FATAL_FAILURE(server.start());
    }

    void TearDown() override { CloseOwnConnections(); }

    // The scenario's year with enough goods and rows that the opening takes a while. The rows go in
    // with the stock figures made once after them, not by a trigger run per row: the year is ready in
    // a moment on either engine.
    QString makeYear(int round)
    {
        const QString name = QStringLiteral("Tkill%1").arg(1400 + round);
        QString error;
        [&] { ASSERT_NO_FATAL_FAILURE(server.createDataBase(name, TemplateStatements(TemplateKind::Year, GetParam(), &error))); }();
        YearBuilder year(server, name);
        py::Fill(year);
        const QStringList rows = {
            numbers(Goods) + QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, "
                                            "Unit_Name) SELECT 4, 401, 4020001 + i, 'کالا ' || CAST(i AS TEXT), 'عدد' FROM n"),
            QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Conjunction_No, Purchase_Date, Entry_Type, EntryType_Tag, "
                           "Warehouse_Code) VALUES (117, 117, '1403/01/15', 'x', 3, 1)"),
            numbers(Goods) + QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, "
                                            "UnitName, Quantity, Price) SELECT 117, i + 1, 401, 4020001 + i, 'عدد', 10, 50 + i % 7 FROM n"),
            QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Exit_Type, ExitType_Tag, Warehouse_Code) "
                           "VALUES (3, 3, '1403/08/01', 'x', 3, 1)"),
            numbers(SaleRows) + QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, "
                                               "UnitName, Quantity, Price) SELECT 3, i + 1, 401, 4020001 + i % %1, 'عدد', "
                                               "0.5, 90 FROM n")
                                    .arg(Goods),
        };
        QSqlDatabase db = OwnConnection(target(name));
        const QSqlError written = ProcWithStockFiguresRebuilt(db, [&] {
            for (const QString &sql : rows)
                if (QSqlError error = ProcExec(db, SqlCondition(sql)); error.isValid())
                    return error;
            return QSqlError();
        });
        EXPECT_FALSE(written.isValid()) << written.text().toStdString();
        return name;
    }

    TConnectionString target(const QString &name) const { return TMethods::GetConnectionString(server.info, name); }

    QList<QStringList> fingerprint(const QString &name)
    {
        QSqlDatabase db = OwnConnection(target(name));
        QList<QStringList> all;
        for (const QString &query : py::FingerprintQueries())
            all << QueryRows(db, query);
        all << QueryRows(db, QStringLiteral("SELECT COUNT(*), SUM(Quantity) FROM Jobs_Sale_Detail"));
        // The stock figures and their triggers, which the opening sets aside and makes again.
        all << QueryRows(db, QStringLiteral("SELECT COUNT(*), SUM(Quantity), SUM(Entry_Rows), SUM(Exit_Rows) FROM Jobs_GoodsStock"));
        all << QueryRows(db, py::StockFigureRows) << QueryRows(db, py::TriggerRows(GetParam()));
        return all;
    }

    // The opening in a process of its own, in a process group of its own.
    pid_t startOpening(const QString &name)
    {
        const TConnectionString where = target(name);
        // The child makes connections of its own: none of this process may be inherited as its.
        CloseOwnConnections();
        const pid_t child = fork();
        if (child == 0) {
            setpgid(0, 0);
            Stock::TYearOpeningResult result;
            const QSqlError error = Stock::OpenYear(where, request, result);
            _exit(error.isValid() ? 1 : 0);
        }
        setpgid(child, child);
        return child;
    }

    TestServer server{GetParam()};
    const Stock::TYearOpeningRequest request{py::PeriodStart, py::FromDate, py::ToDate, 2};
};

TEST_P(YearOpeningKill, LeavesTheRestoredYearOrTheFinishedOpening)
{
    // One opening run whole: how long it takes and what it leaves.
    const QString whole = makeYear(0);
    const QList<QStringList> restored = fingerprint(whole);
    QElapsedTimer timer;
    timer.start();
    int status = 0;
    const pid_t first = startOpening(whole);
    ASSERT_GT(first, 0);
    waitpid(first, &status, 0);
    const qint64 took = std::max<qint64>(timer.elapsed(), 20);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const QList<QStringList> opened = fingerprint(whole);
    ASSERT_NE(opened, restored);

    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> jitter(0.7, 1.3);
    int killedMidway = 0;
    constexpr int Rounds = 6;
    for (int round = 1; round <= Rounds; ++round) {
        SCOPED_TRACE(round);
        const QString name = makeYear(round);
        ASSERT_EQ(fingerprint(name), restored);
        const pid_t child = startOpening(name);
        ASSERT_GT(child, 0);
        QThread::msleep(static_cast<unsigned long>(double(took) * round / (Rounds + 1) * jitter(random)));
        kill(-child, SIGKILL);
        waitpid(child, &status, 0);
        const QList<QStringList> left = fingerprint(name);
        if (left == restored) {
            ++killedMidway;
            // What the kill left opens as any restored year does.
            Stock::TYearOpeningResult result;
            const QSqlError error = Stock::OpenYear(target(name), request, result);
            EXPECT_FALSE(error.isValid()) << error.text().toStdString();
            EXPECT_EQ(fingerprint(name), opened);
        } else {
            EXPECT_EQ(left, opened) << "the kill left a mix";
        }
    }
    EXPECT_GT(killedMidway, 0) << "no kill came before the opening ended";
}

INSTANTIATE_ON_BOTH_ENGINES(YearOpeningKill);

} // namespace
