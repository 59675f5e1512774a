// A year of trade, treasury and accounting documents drawn from a seeded generator, checked for
// the figures that must agree however the year was made, on both engines: the trial balance
// balances, each ledger closes on the sum of its rows, the journal's total is the trial balance's
// turnover, the stock report, the stock figures and the rows give one stock, and each costing
// method costs exactly what was bought less what is left.

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <map>

#include "data/MethodsAccountingReports.h"
#include "data/MethodsGoodsBalance.h"
#include "data/YearTestSupport.h"
#include "stock/StockValuation.h"

using namespace Stock;

namespace {

constexpr quint32 Seed = 20261218;
constexpr int Goods = 6, People = 5, Events = 150, AccDocuments = 90;
constexpr qint64 FirstGoods = 4010001;
// The chart the documents post to: a general account and its subsidiary per line.
const std::pair<int, qint64> Accounts[] = {{101, 1010001}, {102, 1020001}, {201, 2010001}, {301, 3010001}, {501, 5010001}, {601, 6010001}};

class RandomYear : public YearDataBase
{
protected:
    // The n-th day of the year as a date; every month is taken as 30 days, the last one as 29.
    static QString dayOf(int n)
    {
        const int month = qMin(12, 1 + n / 30), day = qMin(month == 12 ? 29 : 30, 1 + n % 30);
        return QStringLiteral("1403/%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
    }

    void build()
    {
        QRandomGenerator random(Seed);
        for (int g = 0; g < Goods; ++g)
            year.goods(FirstGoods + g, QStringLiteral("کالا %1").arg(g + 1), QStringLiteral("عدد"));
        for (const auto &[general, sub] : Accounts)
            year.account(general / 100, general, sub, QStringLiteral("حساب %1").arg(sub));
        QList<qint64> people;
        for (int p = 0; p < People; ++p)
            people << year.person(QStringLiteral("نام %1").arg(p), QStringLiteral("خانواده %1").arg(p));

        // Trade and treasury in date order; a sale takes at most what is in stock (in quarters).
        std::map<qint64, qint64> quarters; // stock per goods item, in quarter units
        int purchases = 0, sales = 0;
        for (int e = 0; e < Events; ++e) {
            const QString date = dayOf(e * 350 / Events);
            const qint64 person = people.at(random.bounded(People));
            const int kind = random.bounded(10);
            QList<TestDocRow> rows;
            const int lines = 1 + random.bounded(3);
            for (int l = 0; l < lines; ++l) {
                const qint64 goods = FirstGoods + random.bounded(Goods);
                if (kind < 5) {
                    const qint64 q = 1 + random.bounded(80);
                    quarters[goods] += q;
                    rows.append({q / 4.0, 100 + random.bounded(5000), 0, 0, 0, goods});
                } else if (kind < 8 && quarters[goods] > 0) {
                    const qint64 q = 1 + random.bounded(int(qMin<qint64>(quarters[goods], 60)));
                    quarters[goods] -= q;
                    rows.append({q / 4.0, 200 + random.bounded(8000), random.bounded(50), 0, 0, goods});
                }
            }
            if (kind < 5)
                year.purchase(++purchases, date, person, rows);
            else if (kind < 8 && !rows.isEmpty())
                year.sale(++sales, date, person, rows);
            else if (kind == 8)
                year.receipt({person, date, 1000 + random.bounded(100000), QStringLiteral("دريافت"), QStringLiteral("صندوق")});
            else
                year.payment({person, date, 1000 + random.bounded(100000), QStringLiteral("پرداخت"), QStringLiteral("صندوق")});
        }

        // Balanced documents of two to four lines, most final, some temporary.
        for (int d = 1; d <= AccDocuments; ++d) {
            QList<TestAccRow> rows;
            const int lines = 2 + random.bounded(3);
            qint64 debit = 0;
            for (int l = 0; l + 1 < lines; ++l) {
                const auto &[general, sub] = Accounts[random.bounded(int(std::size(Accounts)))];
                const qint64 amount = 1 + random.bounded(10'000'000);
                debit += amount;
                rows.append({general, sub, 0, amount, 0});
            }
            const auto &[general, sub] = Accounts[random.bounded(int(std::size(Accounts)))];
            rows.append({general, sub, 0, 0, debit});
            year.accDocument(d, dayOf((d - 1) * 350 / AccDocuments), random.bounded(5) == 0 ? QStringLiteral("موقت") : DocStateFinal,
                             rows);
        }
    }

    static TReportParams params(TReportType type)
    {
        TReportParams p;
        p.Type = type;
        return p;
    }

    // Per account code of the statement's code column: debit and credit summed over its rows.
    std::map<qint64, std::pair<qint64, qint64>> sums(const SqlCondition &statement, const QString &code)
    {
        std::map<qint64, std::pair<qint64, qint64>> found;
        QSqlQuery q(module.ADOConn);
        EXPECT_TRUE(RunStatement(q, statement)) << q.lastError().text().toStdString();
        while (q.next()) {
            auto &s = found[code.isEmpty() ? 0 : q.value(code).toLongLong()];
            s.first += q.value(QStringLiteral("Debit")).toLongLong();
            s.second += q.value(QStringLiteral("Credit")).toLongLong();
        }
        return found;
    }
};

TEST_P(RandomYear, KeepsItsBooksAndItsStockInAgreement)
{
    ASSERT_NO_FATAL_FAILURE(build());

    // The trial balance of the general accounts: it balances, and each account's sums are its rows'.
    QVector<TBalanceRow> balance;
    ASSERT_TRUE(ReadTrialBalance(params(GeneralBalance), balance));
    qint64 debit = 0, credit = 0;
    std::map<qint64, std::pair<qint64, qint64>> perAccount;
    for (const TBalanceRow &row : balance) {
        debit += row.SumDebit;
        credit += row.SumCredit;
        perAccount[row.AccCode] = {row.SumDebit, row.SumCredit};
    }
    EXPECT_GT(debit, 0);
    EXPECT_EQ(debit, credit);
    const auto rowsOfAccounts = sums(SqlCondition(QStringLiteral("SELECT General_Code, Debit, Credit FROM DetailAcc_Document")),
                                     QStringLiteral("General_Code"));
    EXPECT_EQ(perAccount, rowsOfAccounts);

    // Each general ledger closes on its rows' sums.
    EXPECT_EQ(sums(TMethods::LedgerRows(params(GeneralLedger)), AccountCodeColumn(2)), rowsOfAccounts);

    // The journal's total is the trial balance's turnover.
    const auto journal = sums(TMethods::JournalRows(params(Journal)), QString());
    EXPECT_EQ(journal.at(0), std::make_pair(debit, credit));

    // One stock: the stock report's, the stock figures' and the rows' (in 1/10,000 of a unit).
    const auto quantity = [&](const QString &sql, qint64 goods) {
        return value(QString(sql).replace(QStringLiteral("%1"), QString::number(goods))).toLongLong();
    };
    for (int g = 0; g < Goods; ++g) {
        const qint64 goods = FirstGoods + g;
        SCOPED_TRACE(goods);
        const qint64 fromRows = quantity(QStringLiteral("SELECT CAST(ROUND(COALESCE((SELECT SUM(Quantity) FROM Jobs_Purchase_Detail "
                                                        "WHERE Sub_Code = %1), 0) * 10000) AS BIGINT) - CAST(ROUND(COALESCE((SELECT "
                                                        "SUM(Quantity) FROM Jobs_Sale_Detail WHERE Sub_Code = %1), 0) * 10000) AS BIGINT)"),
                                         goods);
        EXPECT_EQ(quantity(QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) FROM Jobs_GoodsStock WHERE Sub_Code = %1"), goods), fromRows);
        QSqlQuery report(module.ADOConn);
        ASSERT_TRUE(RunStatement(report, GoodsQuantityStatement(goods, QStringLiteral("1403/12/30"))));
        ASSERT_TRUE(report.next());
        EXPECT_EQ(std::llround(report.value(0).toDouble() * QuantityScale), fromRows);

        for (const TCostMethod method : {TCostMethod::Fifo, TCostMethod::MovingAverage}) {
            SCOPED_TRACE(int(method));
            TValuationRequest request;
            request.Method = method;
            request.Goods = {goods};
            std::vector<TGoodsFigures> figures;
            ASSERT_FALSE(ValueStock(module.ADOConn, request, figures).isValid());
            ASSERT_EQ(figures.size(), 1u);
            const TGoodsFigures &f = figures.front();
            EXPECT_EQ(f.ClosingQty, fromRows);
            EXPECT_EQ(f.OpeningQty + f.InQty - f.SoldQty, f.ClosingQty);
            EXPECT_EQ(f.OpeningValue + f.InValue, f.CostOfSales + f.ClosingValue);
        }
    }
}

INSTANTIATE_ON_BOTH_ENGINES(RandomYear);

} // namespace
