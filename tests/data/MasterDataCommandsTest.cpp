/*
 * Checks how a year database gets its suggested chart of accounts and its opening balances, by
 * calling the data module's commands and then reading the tables with plain SQL. The dialogs are
 * scripted: answers are queued before a command runs, and the texts shown are compared afterwards,
 * so the queue must follow the order in which the command asks. The chart tests go from the stored
 * job type to the account tables, the settings flag and the module's open data sets. The opening
 * balance tests go from a typed amount to rows in the sale or purchase checkout table.
 * BusinessKind and JobTypeIndex are globals shared with the commands, and the fixture puts
 * BusinessKind back after a test.
 */
#include <gtest/gtest.h>

#include "MasterRulesFixture.h"
#include "data/storage/AccountCodeScheme.h"
#include "data/DmRowRules.h"
#include "data/DmRulesSettingsJobsToDo.h"
#include "data/MasterDataCommands.h"
#include "data/MethodsCheques.h"
#include "data/MethodsTreasuryLists.h"
#include "data/storage/TemplateDefaults.h"
#include "support/PinnedClock.h"
#include "common/AmountUnit.h"
#include "support/Figures.h"

namespace {

// An Amount_Type that also touches the cash box but is not an opening balance. The tests store one
// such row to show that the opening is found by its kind and not by its payment type.
const QString TransferToCashBox = QStringLiteral("انتقالي به صندوق");

// Adds to the year fixture the rows a chart depends on and the checks on the codes it produces.
// Tests that run under the alias of this class get a suite name of their own, which lets them be
// instantiated for a different set of engines.
class SuggestedChart : public MasterRulesYear
{
protected:
    // The index counts from zero, so this is the seventh name. Reordering the list would change
    // the trade and with it the account counts expected below.
    static QString pharmacy() { return TradingJobTypes.at(6); } // job-type code 107
    // Clears the table first, so that one row remains and the commands find one job type however
    // often a test changes the trade.
    void particulars(const QString &trade)
    {
        exec(QStringLiteral("DELETE FROM Jobs"));
        exec(QStringLiteral("INSERT INTO Jobs (Job_Code, LastName, JobType) VALUES (1, 'x', ?)"), {trade});
    }
    // Writes a document head and a line that uses an account. This is what makes both inserting
    // and deleting the chart refuse with UsedInSaleDocuments.
    void aSaleRow()
    {
        exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/01/05')"));
        exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code) VALUES (1, 1, 4010001)"));
    }
    // Every general and subsidiary code lies in the range its parent and the lengths give it.
    void expectCodesInTheirRanges()
    {
        QSqlQuery q(module.ADOConn);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT Group_Code, General_Code FROM General_Accounts")));
        while (q.next())
            EXPECT_TRUE(GeneralCodeRange(module.Session.CodeLengths(), q.value(0).toLongLong()).Contains(q.value(1).toLongLong()))
                << q.value(1).toLongLong();
        // The left join keeps a subsidiary whose general account is missing. Its joined group is
        // then null, reads as 0 and fails the group comparison below, where an inner join would
        // drop the row unnoticed.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT S.General_Code, S.Sub_Code, G.Group_Code, S.Group_Code "
                                          "FROM Subsidiary_Accounts S LEFT JOIN General_Accounts G "
                                          "ON G.General_Code = S.General_Code")));
        while (q.next()) {
            EXPECT_TRUE(SubsidiaryCodeRange(module.Session.CodeLengths(), q.value(0).toLongLong()).Contains(q.value(1).toLongLong()))
                << q.value(1).toLongLong();
            // The group is stored twice, in the subsidiary and in its general account, and the two
            // must agree.
            EXPECT_EQ(q.value(2).toLongLong(), q.value(3).toLongLong()) << q.value(1).toLongLong();
        }
    }
    // A failed query counts as 0, because the text scalar() returns in that case is not a number.
    qint64 generals(qint64 group)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM General_Accounts WHERE Group_Code = ?"), {group}).toLongLong();
    }
};
using SuggestedChartOfEveryTrade = SuggestedChart;
using OpeningCashBox = MasterRulesYear;

TEST_P(SuggestedChart, TheTradesChartIsInsertedInOneGoAndFixedOnceASaleExists)
{
    // With no job row there is no trade to choose a chart by, so the command stops with a message
    // and asks nothing.
    EXPECT_FALSE(InsertSuggestedChart(module));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgEnterJobTypeFirst});

    particulars(pharmacy());
    // Leftovers at three levels: a group the new chart also uses, a general account of the user's
    // own, and a detail account. The first makes way for the chart's own group 4, and the other
    // two have to disappear.
    exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (4, 'old')"));
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (4, 499, 'mine')"));
    exec(QStringLiteral("INSERT INTO Detail_Accounts (Detail_Code, Sub_Code, DetAcc_Name) VALUES (1, 4010001, 'stale')"));
    dialogs.clear();
    // Answering No to the replacement must come before anything is deleted, so account 499 is
    // still counted.
    dialogs.expectMessage(mrNo, MsgReplaceGeneralAccounts);
    EXPECT_FALSE(InsertSuggestedChart(module));
    EXPECT_EQ(generals(4), 1);

    // Two questions in this order: the replacement, asked because general accounts exist, then the
    // confirmation that names the trade.
    dialogs.expectMessage(mrYes, MsgReplaceGeneralAccounts)
        .expectMessage(mrYes, FormatMessageText(MsgConfirmDefaultCoding, {pharmacy()}));
    ASSERT_TRUE(InsertSuggestedChart(module));
    EXPECT_EQ(dialogs.lastText(), MsgDefaultCodingDone);
    EXPECT_EQ(JobTypeIndex, 107);
    EXPECT_EQ(count(QStringLiteral("Group_Accounts")), 9); // the trade's four and the balance sheet's five
    // Account 499 would make this five, so the count also proves that the old accounts were
    // removed and not merged.
    EXPECT_EQ(generals(4), 4); // the goods of every trade and the pharmacy's three
    EXPECT_EQ(count(QStringLiteral("Detail_Accounts")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DefaultCodingApplied FROM SystemSettings")).toInt(), 1);
    // The test does not requery the data set, so the command itself has to refresh it after
    // writing.
    EXPECT_EQ(module.Tbl_GroupAccounts.recordCount(), 9);
    expectCodesInTheirRanges();

    aSaleRow();
    // From here a sale uses the chart, and replacing it or removing it must be refused alike. Each
    // pass tries the command first and then the procedure beneath it.
    for (const bool insert : {true, false}) {
        SCOPED_TRACE(insert);
        dialogs.clear();
        EXPECT_FALSE(insert ? InsertSuggestedChart(module) : DeleteSuggestedChart(module));
        EXPECT_EQ(dialogs.texts(),
                  QStringList{(insert ? MsgDefaultCodingRefused : MsgDeleteDefaultCodingRefused) + UsedInSaleDocuments});
        // The procedures refuse it by themselves, inside their transaction.
        dialogs.clear();
        EXPECT_FALSE(insert ? TMethods::InsertJobsDefaultCoding(107) : TMethods::DeleteJobsDefaultCoding());
        EXPECT_EQ(dialogs.messages().size(), 1);
        // The full chart is still there after either refusal, so nothing deleted or inserted along
        // the way may remain.
        EXPECT_EQ(count(QStringLiteral("General_Accounts")), 34);
    }
}

TEST_P(SuggestedChart, TheChartIsRemovedAfterItsQuestion)
{
    // The kind of business has to match the list the trade name is taken from, so it is set before
    // the command looks the name up.
    BusinessKind = ServiceBusiness;
    particulars(ServiceJobTypes.at(7)); // a restaurant
    // One answer is enough here: there are no general accounts yet, so the replacement question is
    // not asked.
    dialogs.expectMessage(mrYes);
    ASSERT_TRUE(InsertSuggestedChart(module));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM General_Accounts WHERE General_Code = 306")).toInt(), 1);

    dialogs.clear();
    dialogs.expectMessage(mrNo, MsgDeleteGeneralAccounts);
    EXPECT_FALSE(DeleteSuggestedChart(module));
    dialogs.expectMessage(mrYes, MsgDeleteGeneralAccounts);
    ASSERT_TRUE(DeleteSuggestedChart(module));
    EXPECT_EQ(dialogs.lastText(), MsgDefaultCodingDeleted);
    // All three levels must go together. The flag in the settings returns to 0 and the open data
    // set is refreshed as well.
    for (const char *table : {"Group_Accounts", "General_Accounts", "Subsidiary_Accounts"})
        EXPECT_EQ(count(QLatin1String(table)), 0) << table;
    EXPECT_EQ(scalar(QStringLiteral("SELECT DefaultCodingApplied FROM SystemSettings")).toInt(), 0);
    EXPECT_EQ(module.Tbl_GeneralAccounts.recordCount(), 0);
}

TEST_P(SuggestedChartOfEveryTrade, EveryTradeGetsAChartThatFitsItsCodeLengths)
{
    // Runs through both kinds of business in one database, so each chart after the first replaces
    // the one before it.
    for (const Byte kind : {ServiceBusiness, TradingBusiness}) {
        BusinessKind = kind;
        for (const QString &trade : JobTypesOf(kind)) {
            SCOPED_TRACE(trade.toStdString());
            particulars(trade);
            dialogs.expectMessage(mrYes);
            // The first trade meets an empty table and is asked once. Later trades are asked about
            // the replacement too and need a second queued answer.
            if (count(QStringLiteral("General_Accounts")) > 0)
                dialogs.expectMessage(mrYes);
            ASSERT_TRUE(InsertSuggestedChart(module));
            expectCodesInTheirRanges();
            // Group 4 holds more than one general account for just these four codes. For 107 it
            // holds four, so both sides are true; for a code outside the list it may hold one at
            // most.
            EXPECT_EQ(generals(4) > 1, QList<int>({101, 107, 109, 111}).contains(JobTypeCode(kind, trade)));
        }
    }
}

TEST_P(SuggestedChartOfEveryTrade, TheChartMovesToTheConfiguredLengthsOrIsRefused)
{
    particulars(pharmacy());
    exec(QStringLiteral("UPDATE SystemSettings SET GeneralCodeLen = 4, SubsidiaryCodeLen = 9"));
    // The session keeps its own copy of the code lengths. Without the requery and the reload,
    // expectCodesInTheirRanges would measure the new codes against the old lengths.
    ASSERT_TRUE(module.Tbl_Settings.requery());
    module.LoadInitialValues(module.Tbl_Settings);
    dialogs.expectMessage(mrYes);
    ASSERT_TRUE(InsertSuggestedChart(module));
    expectCodesInTheirRanges();
    // With lengths 4 and 9 a subsidiary code is the general code followed by five digits: 3002 and
    // 00003 give 300200003.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SubAcc_Name FROM Subsidiary_Accounts WHERE Sub_Code = 300200003")).toString(),
              QStringLiteral("تلفن و اینترنت"));

    // Lengths that give a level no digit of its own leave no room for the chart.
    exec(QStringLiteral("UPDATE SystemSettings SET SubsidiaryCodeLen = 4"));
    dialogs.clear();
    // Both lengths are now 4, so a subsidiary code would have no digits beyond its general code.
    // The session is not reloaded this time, so the refusal rests on the lengths stored in the
    // settings.
    EXPECT_FALSE(TMethods::InsertJobsDefaultCoding(107));
    EXPECT_EQ(dialogs.messages().size(), 1);
    // The chart from the successful insert survives the refused one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM General_Accounts WHERE General_Code = 3002")).toInt(), 1);
}

// ---- the opening cash box ----

TEST_P(OpeningCashBox, TheOpeningRowIsWrittenAndCorrectedAndATransferIsNeverTakenForIt)
{
    // The pinned day is the first day of the Persian year 1403, which is the 1403/01/01 expected
    // in the saved row.
    const PinnedClock clock(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Amount_Type, Amount, PayOff_Date, PaymentType) VALUES (?, 900, '1402/12/01', ?)"),
         {TransferToCashBox, PaymentTypeCashBox});
    TOpeningCashBox opening;
    // Finding no opening is a successful read: the call returns true and Found tells that there is
    // no row.
    ASSERT_TRUE(ReadOpeningCashBox(opening));
    EXPECT_FALSE(opening.Found);

    // Persian digits with the Arabic thousands separator must be read as 500000.
    dialogs.expectInput(QStringLiteral("۵۰۰٬۰۰۰"));
    ASSERT_TRUE(EnterOpeningCashBox(module));
    EXPECT_EQ(dialogs.queries().first().value, QStringLiteral("0"));
    EXPECT_EQ(dialogs.lastText(), FormatMessageText(MsgCashBoxOpeningSaved, {Figure("500,000")}));

    // An amount other than zero is already stored, so the user is asked before it is changed. No
    // leaves the row alone and the command returns false.
    dialogs.expectMessage(mrNo, FormatMessageText(MsgCashBoxOpeningExists, {Figure("500,000")}));
    EXPECT_FALSE(EnterOpeningCashBox(module));

    dialogs.expectMessage(mrYes).expectInput(QStringLiteral("700000"));
    ASSERT_TRUE(EnterOpeningCashBox(module));
    // Cancelling the input keeps the value the box was opened with, here the current 700000. The
    // command still succeeds and the amount stays as it was.
    dialogs.expectMessage(mrYes).expectInputCancel();
    ASSERT_TRUE(EnterOpeningCashBox(module));
    // Text that is not a number reads as 0, and a zero needs its own confirmation. The No here
    // keeps the 700000.
    dialogs.expectMessage(mrYes).expectInput(QStringLiteral("none")).expectMessage(mrNo, MsgZeroCashBoxOpening);
    EXPECT_FALSE(EnterOpeningCashBox(module));

    // The transfer and a single opening row: the corrections updated the row and added none.
    EXPECT_EQ(count(QStringLiteral("Jobs_SaleCheckout")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount || ' ' || PayOff_Date FROM Jobs_SaleCheckout WHERE Amount_Type = ?"),
                     {OpeningBalanceKind})
                  .toString(),
              QStringLiteral("700000 1403/01/01"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM Jobs_SaleCheckout WHERE Amount_Type = ?"), {TransferToCashBox}).toInt(),
              900);
    EXPECT_EQ(module.Tbl_JobSaleCheckout.recordCount(), 2);
}

TEST_P(OpeningCashBox, AZeroRowIsCorrectedInPlaceAfterTheZeroQuestion)
{
    ASSERT_TRUE(SaveOpeningCashBox(0, QStringLiteral("1403/01/01")));
    // A stored zero raises no question about an existing opening, so the input comes first.
    // Cancelling it yields the offered 0, which leads to the zero question.
    dialogs.expectInputCancel().expectMessage(mrYes, MsgZeroCashBoxOpening);
    ASSERT_TRUE(EnterOpeningCashBox(module));
    // A negative opening is accepted without a further question, and its comma is dropped: -1,250
    // is stored as -1250.
    dialogs.expectInput(QStringLiteral("-1,250"));
    ASSERT_TRUE(EnterOpeningCashBox(module));
    EXPECT_EQ(count(QStringLiteral("Jobs_SaleCheckout")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM Jobs_SaleCheckout")).toInt(), -1250);
}

// ---- a person's opening balance ----

class PersonOpening : public MasterRulesYear
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base setup ends this one too, so no statement runs on a database
        // that was not opened.
        ASSERT_NO_FATAL_FAILURE(MasterRulesYear::SetUp());
        exec(QStringLiteral("INSERT INTO Jobs_People (FirstName, LastName) VALUES ('علی', 'رضایی')"));
        // The database assigns the code, so the highest one is read back as that of the person
        // just added.
        person = scalar(QStringLiteral("SELECT MAX(Person_Code) FROM Jobs_People")).toLongLong();
    }
    // The amounts in row order, which lets a test tell a corrected row from an added one. The
    // table name is put into the text because SQL cannot bind a name as a parameter; the person is
    // bound.
    QStringList amounts(const QString &table)
    {
        QStringList out;
        QSqlQuery q(module.ADOConn);
        EXPECT_TRUE(RunStatement(q, SqlCondition(QStringLiteral("SELECT Amount FROM %1 WHERE Person_Code = ? ORDER BY Row_No").arg(table),
                                                 {person})));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    qint64 person = 0;
};

// The number of stored rows decides the dialog. None goes straight to the input; one offers Yes to
// correct it, No to add another, or Cancel; several offer just another row, since there is no
// single row to correct.
TEST_P(PersonOpening, TheOneRowIsCorrectedOrJoinedAndSeveralRowsOnlyTakeAnother)
{
    const PinnedClock clock(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    const QString name = QStringLiteral("علی رضایی");
    dialogs.expectInput(QStringLiteral("500000"));
    ASSERT_TRUE(EnterPersonOpening(module, TOpeningSide::Credit, person));
    EXPECT_EQ(dialogs.lastText(), FormatMessageText(MsgOpeningCreditSaved, {Figure("500,000"), name}));
    EXPECT_EQ(dialogs.queries().last().value, QStringLiteral("0"));

    const QString exists = FormatMessageText(MsgOpeningCreditExists, {Figure("500,000")}) + MsgLineBreak + MsgCorrectIt;
    dialogs.expectMessage(mrYes, exists).expectInput(QStringLiteral("700000"));
    ASSERT_TRUE(EnterPersonOpening(module, TOpeningSide::Credit, person));
    EXPECT_EQ(amounts(QStringLiteral("Jobs_SaleCheckout")), QStringList{"700000"});

    dialogs.expectMessage(mrCancel);
    EXPECT_FALSE(EnterPersonOpening(module, TOpeningSide::Credit, person));
    dialogs.expectMessage(mrNo).expectInput(QStringLiteral("300000"));
    ASSERT_TRUE(EnterPersonOpening(module, TOpeningSide::Credit, person));
    EXPECT_EQ(amounts(QStringLiteral("Jobs_SaleCheckout")), QStringList({"700000", "300000"}));

    // The question now shows the total, 700000 + 300000 = 1,000,000.
    const QString sum = FormatMessageText(MsgOpeningCreditSum, {Figure("1,000,000")}) + MsgLineBreak + MsgAddAnotherRow;
    dialogs.expectMessage(mrNo, sum);
    EXPECT_FALSE(EnterPersonOpening(module, TOpeningSide::Credit, person));
    // The cancelled input counts as 0, and once confirmed the zero is stored as a third row.
    dialogs.expectMessage(mrYes, sum).expectInputCancel().expectMessage(mrYes, MsgZeroOpeningCredit);
    ASSERT_TRUE(EnterPersonOpening(module, TOpeningSide::Credit, person));
    EXPECT_EQ(amounts(QStringLiteral("Jobs_SaleCheckout")), QStringList({"700000", "300000", "0"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_SaleCheckout WHERE Amount_Type = ? AND PayOff_Date = '1403/01/01'"),
                     {OpeningCreditKind}).toInt(), 3);

    // The debit side keeps its own rows, in the payments.
    dialogs.expectInput(QStringLiteral("250"));
    ASSERT_TRUE(EnterPersonOpening(module, TOpeningSide::Debit, person));
    EXPECT_EQ(amounts(QStringLiteral("Jobs_PurchaseCheckout")), QStringList{"250"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount_Type FROM Jobs_PurchaseCheckout")).toString(), OpeningDebitKind);
    EXPECT_EQ(module.Tbl_JobPurchaseCheckout.recordCount(), 1);
}

TEST_P(PersonOpening, ACorrectionOfARowNoLongerThePersonsIsRefused)
{
    // Row number 0 asks for a new row; a correction passes the number that was read.
    ASSERT_TRUE(SavePersonOpening(TOpeningSide::Debit, person, 0, 10, QStringLiteral("1403/01/01")));
    TPersonOpening opening;
    ASSERT_TRUE(ReadPersonOpening(TOpeningSide::Debit, person, opening));
    EXPECT_EQ(opening.Rows, 1);
    EXPECT_EQ(opening.Sum, 10);
    // Moves the row to another person between the read and the save. The correction has to match
    // the person as well as the row number, so it finds nothing to update, reports that and leaves
    // the amount at 10.
    exec(QStringLiteral("UPDATE Jobs_PurchaseCheckout SET Person_Code = ?"), {person + 1});
    EXPECT_FALSE(SavePersonOpening(TOpeningSide::Debit, person, opening.RowNo, 20, QStringLiteral("1403/01/01")));
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM Jobs_PurchaseCheckout")).toInt(), 10);
}

TEST(TypedAmounts, AmountsAreReadInEitherDigitsAndAnythingElseIsZero)
{
    // Blanks around the number and commas are ignored, and a minus counts only in front. A bad
    // character voids the whole text, so "12a" is 0 and not 12. Twenty nines exceed 64 bits and
    // give 0, while 9000000000000 shows that amounts may exceed 32 bits.
    const struct {
        QString text;
        qint64 amount;
    } cases[] = {
        {"1200", 1200}, {" ۱۲۰۰ ", 1200}, {"٣٤٥", 345}, {"1,250,000", 1250000}, {"-75", -75},
        {"12a", 0}, {"", 0}, {"1-2", 0}, {"99999999999999999999", 0}, {"9000000000000", 9000000000000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ReadTypedAmount(c.text), c.amount);
    }
}

} // namespace

INSTANTIATE_ON_BOTH_ENGINES(SuggestedChart);
// Trying every trade is the long run, and the alias lets it be limited to SQLite while the other
// chart tests run on both engines.
INSTANTIATE_ON_SQLITE(SuggestedChartOfEveryTrade);
INSTANTIATE_ON_BOTH_ENGINES(OpeningCashBox);
INSTANTIATE_ON_BOTH_ENGINES(PersonOpening);
