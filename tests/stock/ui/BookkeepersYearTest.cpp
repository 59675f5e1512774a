// A bookkeeper's year end to end, on both engines: the suggested chart, documents in every state,
// a backup, the next year opened from it through its window, and the new year's balance sheet.

#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/DataModule.h"
#include "data/DataTestSupport.h"
#include "data/DmRulesTradeDocuments.h"
#include "data/MethodsAccountingReports.h"
#include "data/MethodsAdmin.h"
#include "data/MethodsProcedures.h"
#include "reports/MethodsStatements.h"
#include "data/storage/Session.h"
#include "data/ThreadUnit.h"
#include "platform/ui/SolarDateEdit.h"
#include "reports/StatementRequests.h"
#include "reports/ui/FinancialStatementsForm.h"
#include "stock/YearOpeningBooks.h"
#include "stock/ui/CloseOpenAccountsForm.h"
#include "support/PinnedClock.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedWindows.h"
#include "support/YearBuilder.h"

#include <QTabWidget>

namespace {

// Runs one long scenario on each database engine. SetUp makes two databases on a test server, the
// old year and a next year built from the template alone, and connects to the old one. The test
// books documents there, backs the year up, reconnects to the next year and works the opening
// window through its own buttons. Connection and settings live in shared globals, so they are
// reset first and set again before each connection. Dialogs are scripted and recorded, and the
// figures checked at the end can be worked out by hand from the documents booked at the start.
const QString Previous = QStringLiteral("Tbk1403");
const QString Next = QStringLiteral("Tbk1404");

// The suggested chart's accounts the year moves.
constexpr qint64 Cash = 5010001, Bank = 5020001, Loan = 8010001, Capital = 9010001, Sales = 2050001, Rent = 3020001;

// Changes only the period part of the connection info. Call it after CurrentConnInfo has been
// assigned as a whole, which would overwrite the period, and before connecting.
void setPeriod(const QString &fiscalYear, int code)
{
    CurrentConnInfo.CurrentPeriod.PeriodCode = Word(code);
    CurrentConnInfo.CurrentPeriod.FiscalYear = fiscalYear;
    CurrentConnInfo.CurrentPeriod.BeginDate = fiscalYear + QStringLiteral("/01/01");
    // 1403 is a leap year in the solar calendar, so its last month has 30 days; 1404 ends on
    // 12/29.
    CurrentConnInfo.CurrentPeriod.EndDate = fiscalYear + (fiscalYear == QStringLiteral("1403") ? QStringLiteral("/12/30")
                                                                                               : QStringLiteral("/12/29"));
    CurrentConnInfo.CurrentPeriod.FirmLatin = QStringLiteral("TBK");
}

class BookkeepersYear : public ::testing::TestWithParam<DbEngine>
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        // A fatal failure inside a helper returns only from that helper; the wrapper makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(server.start());
        ASSERT_TRUE(backups.isValid());
        SystemSettingsRecord = TSystemSettings();
        SystemSettingsRecord.BackupPath = backups.path();
        // No progress window is made, and a request to end the program is only noted in ended, so
        // the test can check that none came.
        windows.progress = [](const QString &, const QString &) -> std::unique_ptr<TProgressView> { return nullptr; };
        windows.endProgram = [this](int code) { ended << code; };
        ASSERT_NO_FATAL_FAILURE(previous.make());
        previous.firm(1, QStringLiteral("بازرگانی نمونه"), QStringLiteral("TBK"))
            .period(QStringLiteral("1403"), QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"))
            .period(QStringLiteral("1404"), QStringLiteral("1404/01/01"), QStringLiteral("1404/12/29"));
        QString error;
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(Next, TemplateStatements(TemplateKind::Year, GetParam(), &error)));
        CurrentConnInfo = server.on(Previous);
        setPeriod(QStringLiteral("1403"), 1);
        ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
        dialogs.clear();
    }

    // Runs before the members are destroyed, so the connections are closed while the server and
    // the data module still exist.
    void TearDown() override { TMethods::CloseDataBaseConnections(); }

    QStringList rows(const QString &sql) { return QueryRows(CurrentConnection(), sql); }

    // A document of the year as the document window stores it: its rows on subsidiary accounts.
    void document(int code, const QString &date, const QString &state, const QList<std::array<qint64, 3>> &lines)
    {
        QList<TestAccRow> accRows;
        // Integer division drops the last four digits of the subsidiary code to give its general
        // account: 5010001 / 10000 = 501. The 0 leaves the row without a further detail code.
        for (const auto &[sub, debit, credit] : lines)
            accRows << TestAccRow{sub / 10000, sub, 0, debit, credit};
        previous.accDocument(code, date, state, accRows);
    }

    // previous is built on server, so server must stay declared before it: members are constructed
    // in this order and destroyed in reverse.
    TestServer server{GetParam()};
    QTemporaryDir backups;
    ScriptedDialogs dialogs;
    ScriptedWindows windows;
    QList<int> ended;
    TDataModule module;
    YearBuilder previous{server, Previous};
    PinnedClock clock{QDateTime(QDate(2025, 4, 10), QTime(10, 0))}; // 1404/01/21: the new year has begun
};

TEST_P(BookkeepersYear, TheNextYearOpensWithThePreviousYearsBooksAndItsBalanceSheetBalances)
{
    // 1403: the suggested chart of a trading firm, then a few months of documents in every state.
    ASSERT_TRUE(TMethods::InsertJobsDefaultCoding(101));
    document(1, QStringLiteral("1403/01/05"), DocStateFinal, {{Cash, 10000000, 0}, {Capital, 0, 10000000}});
    document(2, QStringLiteral("1403/01/10"), DocStateFinal, {{Bank, 6000000, 0}, {Cash, 0, 6000000}});
    document(3, QStringLiteral("1403/02/01"), DocStateFinal, {{Bank, 5000000, 0}, {Loan, 0, 5000000}});
    document(4, QStringLiteral("1403/03/01"), DocStateFinal, {{Cash, 3000000, 0}, {Sales, 0, 3000000}});
    document(5, QStringLiteral("1403/04/01"), DocStateFinal, {{Rent, 1000000, 0}, {Cash, 0, 1000000}});
    document(6, QStringLiteral("1403/05/01"), DocStateFinal, {{Loan, 500000, 0}, {Bank, 0, 500000}});
    document(7, QStringLiteral("1403/06/01"), DocTypeTemporary, {{Cash, 700, 0}, {Sales, 0, 700}});
    document(8, QStringLiteral("1403/06/02"), DocTypeTemporary, {{Cash, 100, 0}, {Sales, 0, 50}}); // unbalanced
    document(9, QStringLiteral("1403/07/01"), DocStateNote, {{Cash, 9999, 0}, {Sales, 0, 9999}});
    ASSERT_TRUE(TMethods::BackupDataBase(Previous));
    TMethods::CloseDataBaseConnections();
    const QStringList files = QDir(backups.path()).entryList({QStringLiteral("*.BAK")}, QDir::Files);
    // The folder is new for each test, so a single file here must be the backup just made, and
    // files.first() below is safe to take.
    ASSERT_EQ(files.size(), 1);

    // 1404: its backup restored and carried over through the window.
    CurrentConnInfo = server.on(Next);
    setPeriod(QStringLiteral("1404"), 2);
    ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
    TFrmCloseOpenAccounts form;
    form.ShowPage(2, CloseOpenAccountsCaption);
    form.EditSelectLastBackup->setText(QDir(backups.path()).filePath(files.first()));
    // The spy has to be connected before the click, or the result of the restore could be missed.
    QSignalSpy finished(&form, &TFrmCloseOpenAccounts::RestoreFinished);
    form.SpeedBtnRestoreDB->click();
    // wait() counts only a signal that arrives while it waits, up to two minutes, so this relies
    // on the restore finishing after click() has returned. The signal's first argument tells
    // whether it succeeded.
    ASSERT_TRUE(finished.wait(120000) && finished.first().first().toBool()) << dialogs.lastText().toStdString();
    dialogs.clear();
    dialogs.expectMessage(mrYes); // the documents left behind are named first
    form.SpeedBtnOpenPermanent->click();
    // Two messages since the clear: the question answered with yes, then the report that the
    // transfer is done.
    ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.lastText().toStdString();
    EXPECT_EQ(dialogs.messages().first().kind, mtConfirmation);
    // Documents 7 and 8 are temporary and 9 is a note. Being unbalanced does not put 8 in a group
    // of its own.
    Stock::TUnfinishedDocuments left;
    left.Temporary = {7, 8};
    left.Notes = {9};
    EXPECT_EQ(dialogs.messages().first().text, Stock::UnfinishedDocumentsQuestion(left));
    EXPECT_EQ(dialogs.lastText(), MsgTransferDone + QLatin1Char('\n') + Stock::OpeningDocumentIssuedText(1, QStringLiteral("1404/01/01")));
    EXPECT_TRUE(ended.isEmpty());

    // The opening document: the balance-sheet accounts as the final documents closed them, the
    // profit (3,000,000 of sales less 1,000,000 of rent) in the opening capital.
    EXPECT_EQ(rows(QStringLiteral("SELECT GenDoc_Code, Event_Date, Doc_Type, Method, Total_Debit, Total_Credit FROM GeneralAcc_Document")),
              QStringList{QStringLiteral("1|1404/01/01|%1|%2|16500000|16500000").arg(DocTypeTemporary, Stock::OpeningDocumentKind)});
    // Cash is 10,000,000 - 6,000,000 + 3,000,000 - 1,000,000 = 6,000,000; the bank 6,000,000 +
    // 5,000,000 - 500,000 = 10,500,000; the loan 5,000,000 - 500,000 = 4,500,000; capital
    // 10,000,000 + 2,000,000 profit. Documents 7 to 9 would show here as stray 700, 100 or 9,999.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sub_Code, Debit, Credit FROM DetailAcc_Document ORDER BY Entry_No")),
              (QStringList{QStringLiteral("%1|6000000|0").arg(Cash), QStringLiteral("%1|10500000|0").arg(Bank),
                           QStringLiteral("%1|0|4500000").arg(Loan), QStringLiteral("%1|0|12000000").arg(Capital)}));

    // The new year's balance sheet, as its window asks for it, balances and shows capital and the loan.
    TFrmSelectFinancialStatementReports statements(module.Session);
    statements.PgControlfinancialStatementlReports->setCurrentIndex(1);
    // The window proposes today's date, which is the pinned clock's day.
    EXPECT_EQ(statements.sdpBalanceSheetDate->date(), QStringLiteral("1404/01/21"));
    TOpenYear year;
    ASSERT_TRUE(ReadOpenYear(module.Session, year));
    const TStatementRequest request = FinancialStatementRequest(statements.Choice(), year);
    ASSERT_TRUE(request.ok());
    ReportQuery assets, liabilities, profit;
    ASSERT_TRUE(ReadBalanceSheet(request.Params, assets, liabilities, profit)) << dialogs.lastText().toStdString();
    // The sign makes both sides positive: assets count debit less credit, liabilities credit less
    // debit.
    const auto groupTotal = [](ReportQuery &q, int sign, QMap<QString, qint64> &generals) {
        qint64 total = 0;
        for (q.first(); !q.eof(); q.next()) {
            const qint64 amount = sign * (q.field(StatementColumns::SumDebit).asInt64() - q.field(StatementColumns::SumCredit).asInt64());
            // Level 1 rows already include the accounts below them, so only they are summed;
            // adding the others would count amounts twice. The other rows are kept by account name
            // for the checks below.
            if (q.field(StatementColumns::AccLevel).asInt64() == 1)
                total += amount;
            else
                generals[q.field(StatementColumns::GenAcc_Name).asString()] = amount;
        }
        return total;
    };
    QMap<QString, qint64> generals;
    profit.first();
    // Last year's profit already sits in the opening capital and 1404 has no sales or costs yet,
    // so a figure here would count it twice.
    EXPECT_EQ(profit.field(StatementColumns::TotalProfitLoss).asInt64(), 0);
    EXPECT_EQ(groupTotal(assets, 1, generals), 16500000);
    EXPECT_EQ(groupTotal(liabilities, -1, generals), 16500000);
    EXPECT_EQ(generals.value(QStringLiteral("سرمایه")), 12000000);
    EXPECT_EQ(generals.value(QStringLiteral("تسهیلات مالی بلندمدت")), 4500000);
}

INSTANTIATE_ON_BOTH_ENGINES(BookkeepersYear);

} // namespace
