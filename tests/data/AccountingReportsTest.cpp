#include <gtest/gtest.h>

#include "YearTestSupport.h"
#include "data/DmRulesTradeDocuments.h"
#include "data/MethodsAccountingReports.h"

namespace {

constexpr qint64 Cash = 101, Costs = 301, Rent = 3010001, Repair = 2010001, Food = 4010001;

// Three documents: a final one before the report's range (rent, food and cash), a temporary one
// and a note in it.
class AccountingReports : public YearDataBase
{
protected:
    void SetUp() override
    {
        YearDataBase::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (1, 'Assets')"));
        exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (1, 101, 'Cash')"));
        year.account(3, 301, Rent, QStringLiteral("Rent"), {}, QStringLiteral("Costs"), QStringLiteral("Costs"))
            .account(2, 201, Repair, QStringLiteral("Repair"), {}, QStringLiteral("Income"), QStringLiteral("Services"))
            .account(4, 401, Food, QStringLiteral("Rice"), {}, QStringLiteral("Goods"), QStringLiteral("Food"));
        year.accDocument(1, QStringLiteral("1403/02/01"), DocStateFinal,
                         {{Costs, Rent, 0, 1000, 0}, {401, Food, 0, 300, 0}, {Cash, 0, 0, 0, 1300}})
            .accDocument(2, QStringLiteral("1403/02/10"), DocTypeTemporary, {{Costs, Rent, 0, 500, 0}, {201, Repair, 0, 0, 500}})
            .accDocument(3, QStringLiteral("1403/03/01"), DocStateNote, {{Cash, 0, 0, 0, 200}, {Costs, Rent, 0, 200, 0}});
    }

    // The rows of a statement, each as its columns joined by '|'.
    QStringList rowsOf(const SqlCondition &statement) { return QueryRows(module.ADOConn, statement.sql(), statement.values()); }
    // Some columns of a statement's rows, in its order.
    static SqlCondition summary(const SqlCondition &statement, const QString &columns)
    {
        return SqlCondition(QStringLiteral("SELECT %1 FROM (").arg(columns) + statement.sql() + QStringLiteral(") T"),
                            statement.values());
    }
    static QStringList shown(const QVector<TBalanceRow> &rows)
    {
        QStringList out;
        for (const TBalanceRow &r : rows)
            out << QStringLiteral("%1 %2 %3/%4 %5/%6").arg(r.AccCode).arg(r.AccName).arg(r.BeginDebit).arg(r.BeginCredit)
                       .arg(r.SumDebit).arg(r.SumCredit);
        return out;
    }
};

// The amounts brought forward are the rows before the range that its states admit, on its accounts.
TEST_P(AccountingReports, TheAmountsBroughtForwardAreTheRowsBeforeTheRange)
{
    struct Case {
        const char *name;
        TReportParams params;
        qint64 debit, credit;
    };
    TReportParams fromThree;
    fromThree.FromDocCode = 3;
    TReportParams rentFromThree = fromThree;
    rentFromThree.Type = GeneralLedger;
    rentFromThree.FromAccount = rentFromThree.ToAccount = Costs;
    TReportParams finalRent = rentFromThree;
    AddDocumentStates(finalRent, false, true);
    TReportParams byDate;
    byDate.FromDate = QStringLiteral("1403/02/05");
    const Case cases[] = {
        {"journal before document 3", fromThree, 1800, 1800},
        {"general ledger of costs", rentFromThree, 1500, 0},
        {"final documents only", finalRent, 1000, 0},
        {"by date", byDate, 1300, 1300},
        {"nothing before an open range", TReportParams(), 0, 0},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        if (c.params.Type == NonReport)
            c.params.Type = Journal;
        std::int64_t debit = -1, credit = -1;
        ASSERT_TRUE(CalculateLedgerBalance(c.params, debit, credit));
        EXPECT_EQ(debit, c.debit);
        EXPECT_EQ(credit, c.credit);
    }
}

// The summary journal lists a row per document and account, its debit rows first; the general
// ledger's summary per account and date.
TEST_P(AccountingReports, SummariesPutDebitRowsFirstInATotalOrder)
{
    TReportParams journal;
    journal.Type = Journal;
    journal.Flags = {TReportFlag::SummaryForm, TReportFlag::SummaryByDocument};
    EXPECT_EQ(rowsOf(summary(TMethods::JournalRows(journal), QStringLiteral("GenDoc_Code, Event_Date, GenAcc_Name, SumCredit, SumDebit"))),
              (QStringList{"1|1403/02/01|Costs|0|1000", "1|1403/02/01|Food|0|300", "1|1403/02/01|Cash|1300|0",
                           "2|1403/02/10|Costs|0|500", "2|1403/02/10|Services|500|0"})); // the note is no book
    TReportParams temporary;
    temporary.Type = GeneralLedger;
    temporary.Flags = {TReportFlag::SummaryForm};
    AddDocumentStates(temporary, true, false);
    EXPECT_EQ(rowsOf(summary(TMethods::LedgerRows(temporary), QStringLiteral("General_Code, GenAcc_Name, Event_Date, SumCredit, SumDebit"))),
              (QStringList{"201|Services|1403/02/10|500|0", "301|Costs|1403/02/10|0|500"}));
    // The ledger of an account: its rows by document and row.
    TReportParams costs;
    costs.Type = GeneralLedger;
    costs.FromAccount = costs.ToAccount = Costs;
    const SqlCondition ledger = AccountingLedgerStatement(costs);
    EXPECT_EQ(rowsOf(SqlCondition(QStringLiteral("SELECT GenDoc_Code, Entry_No, Debit FROM (") + ledger.sql() + QStringLiteral(") T"),
                                  ledger.values())),
              (QStringList{"1|1|1000", "2|1|500"}));
}

// The six columns merge the range's turnover with the amounts before it, an account with only
// opening amounts included; the balance filter reads both.
TEST_P(AccountingReports, SixColumnsMergeTheOpeningAmountsAndFilterTheBalance)
{
    TReportParams request;
    request.Type = AllGeneralBalance;
    request.FromDate = QStringLiteral("1403/02/05");
    request.TrialBalanceColumns = 2;
    QVector<TBalanceRow> rows;
    ASSERT_TRUE(ReadTrialBalance(request, rows));
    // the note in the range (cash 200 into costs) is no book
    EXPECT_EQ(shown(rows), (QStringList{"101 Cash 0/1300 0/0", "201 Services 0/0 0/500", "301 Costs 1000/0 500/0",
                                        "401 Food 300/0 0/0"}));
    request.BalanceKinds = 2; // debit balances
    ASSERT_TRUE(ReadTrialBalance(request, rows));
    EXPECT_EQ(shown(rows), (QStringList{"301 Costs 1000/0 500/0", "401 Food 300/0 0/0"}));
    request.BalanceKinds = 4 | 1; // credit and zero balances
    ASSERT_TRUE(ReadTrialBalance(request, rows));
    EXPECT_EQ(shown(rows), (QStringList{"101 Cash 0/1300 0/0", "201 Services 0/0 0/500"}));
    // Two columns of the subsidiaries, temporary documents only.
    request = TReportParams();
    request.Type = AllSubsidiaryBalance;
    AddDocumentStates(request, true, false);
    ASSERT_TRUE(ReadTrialBalance(request, rows));
    EXPECT_EQ(shown(rows), (QStringList{"2010001 Repair 0/0 0/500", "3010001 Rent 0/0 500/0"}));
}

INSTANTIATE_ON_BOTH_ENGINES(AccountingReports);

} // namespace
