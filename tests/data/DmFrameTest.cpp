/*
 * Runs the data module against a year database on either engine and checks how the settings row
 * fills the shared values, what a refresh group requeries, what the used-by checks answer and what
 * a year reset removes. Rows are written with plain SQL through the fixture, so a table that is
 * already open shows them only after a requery or a refresh, while the used-by checks find them at
 * once. Results are read from the module, from the shared globals and from the messages that the
 * scripted dialogs recorded. The reset tests extend the fixture with trade rows, a saved grid
 * layout and a temporary backup folder, and they record when the progress window opens and closes
 * relative to the messages.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DmFrameFixture.h"
#include "data/DmRowRules.h"
#include "data/MethodsNumbering.h"
#include "data/ThreadUnit.h"

namespace {

using SettingsLoading = DmFrameYear;
using RefreshingTables = DmFrameYear;
using UsedByChecks = DmFrameYear;

// ---- the settings row ----

TEST_P(SettingsLoading, TheSettingsRowFillsTheSharedValues)
{
    // All eight values differ, so a column read into the wrong setting shows up. The threshold of
    // 7,000,000,000,000 does not fit in 32 bits and is bound as a 64-bit value, which also catches
    // a narrowing on the way to TaxSettings.
    exec(QStringLiteral("UPDATE SystemSettings SET GroupCodeLen = 2, GeneralCodeLen = 4, SubsidiaryCodeLen = 7, "
                        "DetailCodeLen = 12, TaxPercentValue = 9, DutyPercentValue = 1, ThresholdAmount = ?, "
                        "FineDelayRate = 2.5"),
         {qlonglong(7'000'000'000'000)});
    // The fixture opened this table before the update, so without a requery the load would read
    // the old row.
    ASSERT_TRUE(module.Tbl_Settings.requery());

    module.LoadInitialValues(module.Tbl_Settings);

    EXPECT_EQ(AccountCodeLengths.GroupCodeLen, 2);
    EXPECT_EQ(AccountCodeLengths.GeneralCodeLen, 4);
    EXPECT_EQ(AccountCodeLengths.SubsidiaryCodeLen, 7);
    EXPECT_EQ(AccountCodeLengths.DetailCodeLen, 12);
    EXPECT_EQ(TaxSettings.TaxPercentValue, 9);
    EXPECT_EQ(TaxSettings.DutyPercentValue, 1);
    EXPECT_EQ(TaxSettings.ThresholdAmount, 7'000'000'000'000);
    EXPECT_FLOAT_EQ(ChequeFineRate, 2.5f);
}

// Relies on DetailCodingSettings being null in a fresh year, since nothing here writes it. The
// load must then fill the ranges in memory and also store them in the row.
TEST_P(SettingsLoading, ANullRangesBlobGetsTheDefaultsSavedWithoutTheRowSaveQuestion)
{
    // This rule asks before a post while DefaultConfirmPost is false. With it installed, a default
    // save that did not suppress the question would leave a message for the last check to find.
    module.Tbl_Settings.events.BeforePost = ConfirmRowChanges;
    // Changes the first range beforehand, so the comparison with the defaults cannot pass merely
    // because the module already held them.
    module.DetailCodeRanges[0] = {1, 2};

    module.LoadInitialValues(module.Tbl_Settings);

    EXPECT_EQ(module.DetailCodeRanges, DefaultDetailCodeRanges());
    // Whatever silences the question must not stay on: a true value left here would let later row
    // edits be saved unasked.
    EXPECT_FALSE(SystemSettingsRecord.DefaultConfirmPost);
    // An edit left open would make the next move off the row try to post it.
    EXPECT_EQ(module.Tbl_Settings.state(), DataSet::State::Browse);
    QSqlQuery q(module.ADOConn);
    // A query of its own reads the stored bytes, so the check does not depend on what the table
    // holds in memory.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DetailCodingSettings FROM SystemSettings")) && q.next());
    EXPECT_EQ(q.value(0).toByteArray(), DetailCodeRangesToBytes(DefaultDetailCodeRanges()));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(SettingsLoading, AShortRangesBlobReplacesOnlyItsOwnRanges)
{
    // Eight bytes are exactly one range, so the shortened blob carries {10, 20} and nothing for
    // the ranges after it.
    TDetailCodeRanges stored = DefaultDetailCodeRanges();
    stored[0] = {10, 20};
    exec(QStringLiteral("UPDATE SystemSettings SET DetailCodingSettings = ?"), {DetailCodeRangesToBytes(stored).left(8)});
    ASSERT_TRUE(module.Tbl_Settings.requery());
    // Set only in memory. It has to survive the load, because the blob ends before the second
    // range and the load must not fall back to defaults for the rest.
    module.DetailCodeRanges[1] = {30, 40};

    module.LoadInitialValues(module.Tbl_Settings);

    EXPECT_EQ(module.DetailCodeRanges[0], (TDetailCodeRange{10, 20}));
    EXPECT_EQ(module.DetailCodeRanges[1], (TDetailCodeRange{30, 40}));
}

// ---- refresh groups ----

TEST_P(RefreshingTables, TheSaleGroupShowsNewRowsAndKeepsTheCurrentInvoiceAndRow)
{
    // Sales 1 to 3 exist before the refresh and only sale 2 has detail rows, so the current
    // invoice is neither the first nor the last.
    for (int code = 1; code <= 3; ++code)
        exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (?, '1403/01/05')"), {code});
    for (int entry = 1; entry <= 2; ++entry)
        exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No) VALUES (2, ?)"), {entry});
    ASSERT_TRUE(module.Tbl_JobSales.requery());
    // The detail rows were added after the detail table opened, and only the sales table was
    // requeried. Finding entry 2 therefore depends on the detail table following the invoice that
    // becomes current here.
    ASSERT_TRUE(module.Tbl_JobSales.locate(QStringLiteral("Sale_Code"), 2));
    ASSERT_TRUE(module.Tbl_JobSaleDetail.locate(QStringLiteral("Entry_No"), 2));
    // These two rows stay unseen by the open tables until the refresh, which must take the sales
    // from 3 to 4 and the details of sale 2 from 2 to 3.
    exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (4, '1403/01/06')"));
    exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No) VALUES (2, 3)"));

    module.RefreshTables(12);

    EXPECT_EQ(module.Tbl_JobSales.recordCount(), 4);
    // A requery alone could land on another row. The refresh has to find sale 2 again first and
    // then entry 2 within it, since the detail position means something only under its own
    // invoice.
    EXPECT_EQ(module.Tbl_JobSales.value(QStringLiteral("Sale_Code")).asInteger(), 2);
    EXPECT_EQ(module.Tbl_JobSaleDetail.recordCount(), 3);
    EXPECT_EQ(module.Tbl_JobSaleDetail.value(QStringLiteral("Entry_No")).asInteger(), 2);
    EXPECT_FALSE(module.ScrolledBySystem);
}

// One refresh group and a table it requeries. The table is a pointer to member, so the list can be
// written without a module and is resolved against the fixture's module in the loop.
struct ScrollCase {
    int what;
    DataSet TDM_Tables::*table;
    bool scrolledBySystem; // what the table's after-scroll rule sees
};

TEST_P(RefreshingTables, SomeGroupsRequeryAsTheSystemAndEveryGroupClearsTheFlagAfterwards)
{
    // Groups 0 and 9 raise ScrolledBySystem while they requery, so an after-scroll rule can tell
    // the move from a user's. Groups 11, 15 and 17 leave it down, and their scroll looks like any
    // other.
    const ScrollCase cases[] = {
        {0, &TDM_Tables::Tbl_DetailAccDocument, true},
        {9, &TDM_Tables::Tbl_DetailAccounts, true},
        {11, &TDM_Tables::Tbl_SubsidiaryAccounts, false},
        {15, &TDM_Tables::Tbl_JobDepreciation_Expense, false},
        {17, &TDM_Tables::Tbl_JobsReceivedCheques, false},
    };
    for (const ScrollCase &c : cases) {
        SCOPED_TRACE(c.what);
        DataSet &table = module.*c.table;
        QList<bool> seen;
        // The handler notes the flag at the moment of the scroll, because by the time
        // RefreshTables returns it has been cleared in either case.
        table.events.AfterScroll = [&](DataSet &) { seen << module.ScrolledBySystem; };
        // Starts from false, so a true value seen by the handler can only have been set by the
        // refresh itself.
        module.ScrolledBySystem = false;
        module.RefreshTables(c.what);
        // Comparing with a list of one element also requires that the table scrolls exactly once
        // in the refresh.
        EXPECT_EQ(seen, QList<bool>{c.scrolledBySystem});
        EXPECT_FALSE(module.ScrolledBySystem);
        // The handler refers to this round's list, which is destroyed at the closing brace, while
        // the table lives on in the fixture. It has to be removed before anything scrolls the
        // table again.
        table.events.AfterScroll = nullptr;
    }
}

TEST_P(RefreshingTables, GroupsWithoutTablesRequeryNothingButClearTheFlag)
{
    int resets = 0;
    // Declared after the counter, so it is destroyed first and no connection can touch a counter
    // that is gone.
    QObject counting; // ends the connections with the test
    for (DataSet *table : module.DataSets())
        QObject::connect(table, &DataSet::dataReset, &counting, [&] { ++resets; });
    // Numbers with no tables behind them must be accepted quietly. The reset counter runs on over
    // all four calls, so one requery in any of them fails the final check.
    for (const int what : {4, 5, 20, 255}) {
        SCOPED_TRACE(what);
        // Raised by hand, so that false afterwards shows the clearing happens even when there is
        // nothing to requery.
        module.ScrolledBySystem = true;
        module.RefreshTables(what);
        EXPECT_FALSE(module.ScrolledBySystem);
    }
    EXPECT_EQ(resets, 0);
}

// ---- used-by checks ----

TEST_P(UsedByChecks, TradeDocumentsAreListedInTheirOrder)
{
    // The rows give each account its own pattern: 40101 is only in the sale, 40102 in the sale and
    // the purchase, 60101 in the expense and the depreciation, and 99999 nowhere.
    exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/01/05')"));
    exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code) VALUES (1, 1, 40101), (1, 2, 40102)"));
    exec(QStringLiteral("INSERT INTO Jobs_Expense (Expense_Code, Expense_Date) VALUES (1, '1403/01/05')"));
    exec(QStringLiteral("INSERT INTO Jobs_Expense_Detail (Expense_Code, Entry_No, Sub_Code) VALUES (1, 1, 60101)"));
    exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date) VALUES (1, '1403/01/05')"));
    exec(QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, Sub_Code) VALUES (1, 1, 40102)"));
    // A depreciation document carries its account in the header, so the same Sub_Code condition is
    // matched here without a detail table.
    exec(QStringLiteral("INSERT INTO Jobs_Depreciation_Expense (Depreciation_Code, Depreciation_Date, Sub_Code) "
                        "VALUES (1, '1403/01/05', 60101)"));

    const struct {
        qlonglong subCode;
        QString text;
    } cases[] = {
        {40101, UsedInSaleDocuments},
        {60101, UsedInExpenseDocuments + UsedInDepreciationDocuments},
        {40102, UsedInPurchaseDocuments + UsedInSaleDocuments},
        {99999, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.subCode);
        // One condition serves all four kinds of document. The text is joined in the order
        // expense, depreciation, purchase, sale: account 40102 gives purchase before sale although
        // its sale was inserted first.
        const TUsedBy usage = module.CheckJobDocuments(SqlCondition::equals(QStringLiteral("Sub_Code"), c.subCode));
        EXPECT_EQ(usage.Text, c.text);
        EXPECT_EQ(usage.Refuses(), !c.text.isEmpty());
        EXPECT_FALSE(usage.Failed);
    }
    // Without a condition any trade row counts, which makes the answer all four texts in their
    // full order.
    EXPECT_EQ(module.CheckJobDocuments().Text,
              UsedInExpenseDocuments + UsedInDepreciationDocuments + UsedInPurchaseDocuments + UsedInSaleDocuments);
    // The texts are spelled out here because the checks above use the constants on both sides and
    // would not notice a changed wording. The expense text ends with its own separator and the
    // sale text, which comes last, has none.
    EXPECT_EQ(UsedInSaleDocuments, QStringLiteral("اسناد و فاکتور فروش"));
    EXPECT_EQ(UsedInExpenseDocuments, QStringLiteral("اسناد هزينه هاي جاري / "));
}

TEST_P(UsedByChecks, BanksUnitsAccountsAndPeopleAreFoundWhereTheyAreUsed)
{
    // Bank 5 appears only in a cheque book and bank 6 only in a payment, so each of the two
    // lookups has to work by itself.
    exec(QStringLiteral("INSERT INTO Jobs_ChecksBook (BookNo, FirstSheetSerialNo, NumberOfSheets, Bank_Code) "
                        "VALUES (1, '100', 10, 5)"));
    exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Row_No, Amount, Bank_Code) VALUES (1, 10, 6)"));
    exec(QStringLiteral("INSERT INTO DetailGoods (MajorUnit_Code, MinorUnit_Code) VALUES (1, 2)"));
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (3, 301, 'x')"));
    exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) "
                        "VALUES (3, 301, 3010001, 'y')"));
    // Person 70 has both a sale and an expense, person 71 only an expense. That separates stopping
    // at the first find from collecting every find.
    exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, Person_Code) VALUES (1, '1403/01/05', 70)"));
    exec(QStringLiteral("INSERT INTO Jobs_Expense (Expense_Code, Expense_Date, Person_Code) VALUES (1, '1403/01/05', 70)"));
    exec(QStringLiteral("INSERT INTO Jobs_Expense (Expense_Code, Expense_Date, Person_Code) VALUES (2, '1403/01/05', 71)"));

    // The checks run while this array is built, after all the inserts; the loop only compares
    // finished results. A unit check succeeds if either argument matches its own column: (9, 2)
    // through the minor unit, (1, 9) through the major one.
    const struct {
        const char *name;
        TUsedBy usage;
        bool used;
        // Banks and units answer with an empty text even when they are in use, so Used has to be
        // read and an empty Text must not be taken for unused. Person 70 gets the sale text alone,
        // unlike the trade check, which joins its texts.
        QString text;
    } cases[] = {
        {"bank in a cheque book", module.BankCodeIsUsed(5), true, {}},
        {"bank in a payment", module.BankCodeIsUsed(6), true, {}},
        {"unused bank", module.BankCodeIsUsed(7), false, {}},
        {"second unit as minor unit", module.UnitUsedInDetailGoods(9, 2), true, {}},
        {"first unit as major unit", module.UnitUsedInDetailGoods(1, 9), true, {}},
        {"unused units", module.UnitUsedInDetailGoods(8, 9), false, {}},
        {"group with general accounts", module.GroupUsedInGeneralAccounts(3), true, UsedInGeneralAccounts},
        {"group without", module.GroupUsedInGeneralAccounts(4), false, {}},
        {"general with subsidiaries", module.GeneralUsedInSubsidiaries(301), true, UsedInSubsidiaryAccounts},
        {"general without", module.GeneralUsedInSubsidiaries(302), false, {}},
        {"person in a sale and an expense: the sale", module.PersonUsedInDocuments(70), true, UsedInPersonSales},
        {"person in an expense", module.PersonUsedInDocuments(71), true, UsedInPersonExpenses},
        {"person nowhere", module.PersonUsedInDocuments(72), false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.usage.Used, c.used);
        EXPECT_EQ(c.usage.Text, c.text);
        EXPECT_FALSE(c.usage.Failed);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(UsedByChecks, AFailedQueryRefusesAfterItsMessage)
{
    // Closes the module's tables first, so that none is open on a table while it is being renamed.
    module.CloseDataSets();
    // Each renamed table breaks one check in the list below, in the same order; the person check
    // fails at the purchases. Both %1 markers are filled by the one argument, so DetailGoods
    // becomes DetailGoods_Gone.
    for (const QString &table : {QStringLiteral("Jobs_Expense_Detail"), QStringLiteral("Jobs_ChecksBook"),
                                 QStringLiteral("DetailGoods"), QStringLiteral("General_Accounts"),
                                 QStringLiteral("Subsidiary_Accounts"), QStringLiteral("Jobs_Purchase")})
        exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_Gone").arg(table));

    const struct {
        const char *name;
        // Held as a function so that each check runs inside the loop, after the messages are
        // cleared, and its own message can be counted.
        std::function<TUsedBy()> check;
    } cases[] = {
        {"trade documents", [&] { return module.CheckJobDocuments(); }},
        {"bank", [&] { return module.BankCodeIsUsed(5); }},
        {"units", [&] { return module.UnitUsedInDetailGoods(1, 2); }},
        {"group", [&] { return module.GroupUsedInGeneralAccounts(3); }},
        {"general", [&] { return module.GeneralUsedInSubsidiaries(301); }},
        {"person", [&] { return module.PersonUsedInDocuments(70); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        const TUsedBy usage = c.check();
        EXPECT_TRUE(usage.Failed);
        // A failed query leaves it unknown whether the row is in use, and the answer must then
        // refuse just as a found use does.
        EXPECT_TRUE(usage.Refuses());
        const Verdict verdict = usage.Guard(QStringLiteral("in use"));
        ASSERT_FALSE(verdict.accepted());
        // The query error has already been shown, so the refusal carries no second message and the
        // "in use" text given to Guard stays unseen. The count of one message below confirms this.
        EXPECT_TRUE(verdict.refusal().isSilent());
        EXPECT_TRUE(SQLErrorFlag);
        ASSERT_EQ(dialogs.messages().size(), 1);
        // Only the start is compared, because the rest may differ between the two engines.
        EXPECT_TRUE(dialogs.lastText().startsWith(QueryErrorText));
    }
}

TEST_P(UsedByChecks, AGuardAcceptsAnUnusedRowAndRefusesAUsedOneAtItsField)
{
    // Guard turns a check's result into a verdict: unused accepts and drops the message, used
    // refuses with the message and the field that were passed in.
    EXPECT_TRUE(TUsedBy::Unused().Guard(QStringLiteral("m")).accepted());
    const Verdict refused = TUsedBy::UsedIn(UsedInGeneralAccounts).Guard(QStringLiteral("m"), QStringLiteral("Group_Code"));
    ASSERT_FALSE(refused.accepted());
    EXPECT_EQ(refused.refusal().message, QStringLiteral("m"));
    EXPECT_EQ(refused.refusal().fieldName, QStringLiteral("Group_Code"));
}

// ---- resetting the year ----

// The progress windows shown, and how many messages had been shown when each closed.
class RecordedProgress
{
public:
    // The callback keeps this object and the dialogs by reference, so the recorder must stay where
    // it was built and the dialogs must outlive it. The fixture meets this by holding the dialogs
    // in its base class.
    explicit RecordedProgress(const ScriptedDialogs &dialogs)
    {
        m_windows.progress = [this, &dialogs](const QString &caption, const QString &prompt) {
            events << QStringLiteral("show:") + caption + QLatin1Char('|') + prompt;
            return std::unique_ptr<TProgressView>(new View(events, dialogs));
        };
    }
    QStringList events;

private:
    // The caller owns the view through the unique_ptr, so its destructor marks the moment the
    // window closes. The message count noted there orders the two: "close after 1 messages"
    // followed by a total of 2 means the second message came after the window was gone.
    struct View : TProgressView {
        View(QStringList &events, const ScriptedDialogs &dialogs) : events(events), dialogs(dialogs) {}
        ~View() override { events << QStringLiteral("close after %1 messages").arg(dialogs.messages().size()); }
        QStringList &events;
        const ScriptedDialogs &dialogs;
    };
    ScriptedWindows m_windows;
};

// Adds what a reset must remove, which is one row in each of six trade tables and a grid layout
// file, and one account group that it must keep.
class ResettingTheYearAfterABackup : public DmFrameYear
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the rows are written.
        ASSERT_NO_FATAL_FAILURE(DmFrameYear::SetUp());
        ASSERT_TRUE(backups.isValid());
        exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (9, 'kept')"));
        exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/01/05')"));
        exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No) VALUES (1, 1)"));
        exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Row_No, Amount, Sale_Code) VALUES (1, 10, 1)"));
        exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date) VALUES (1, '1403/01/05')"));
        exec(QStringLiteral("INSERT INTO Jobs_InstallmentList (Person_Code) VALUES (70)"));
        // The list's code is assigned by the database, so the installment reads it back with MAX
        // instead of assuming a number.
        exec(QStringLiteral("INSERT INTO Jobs_Installment (InstallmentList_Code, Installment_Code) "
                            "SELECT MAX(InstallmentList_Code), 1 FROM Jobs_InstallmentList"));
        // Makes the open sales table hold the row, so that finding it empty after the reset shows
        // it was really read again.
        ASSERT_TRUE(module.Tbl_JobSales.requery());
        SaveGridLayout(QStringLiteral("DBGridSales"), {TGridColumnLayout{QStringLiteral("Sale_Code")}});
        ASSERT_TRUE(QFileInfo::exists(GridLayoutFilePath(QStringLiteral("DBGridSales"))));
        // Must follow the base SetUp, which replaces the whole settings record.
        SystemSettingsRecord.BackupPath = backups.path();
    }

    // Gives 6 before a reset and 0 after a complete one. A failed count adds -1, so it cannot pass
    // for either: five rows and a failure give 4.
    qint64 tradeRows()
    {
        qint64 rows = 0;
        for (const char *table : {"Jobs_Sale", "Jobs_Sale_Detail", "Jobs_SaleCheckout", "Jobs_Purchase",
                                  "Jobs_InstallmentList", "Jobs_Installment"})
            rows += count(QString::fromLatin1(table));
        return rows;
    }

    QStringList backupFiles() const { return QDir(backups.path()).entryList(QDir::Files); }

    QTemporaryDir backups;
    RecordedProgress progress{dialogs};
};

TEST_P(ResettingTheYearAfterABackup, WithoutABackupNothingIsResetAndTheUserIsTold)
{
    // A path that exists but is a file makes the backup fail on any platform, without playing with
    // folder permissions.
    QFile notAFolder(backups.filePath(QStringLiteral("plain-file")));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const struct {
        const char *name;
        QString backupPath;
    } cases[] = {{"no backup folder", QString()}, {"a backup folder that is a file", notAFolder.fileName()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        progress.events.clear();
        SystemSettingsRecord.BackupPath = c.backupPath;

        EXPECT_FALSE(module.ResetAllTableData());

        // The refused reset must leave the rows and the layout file alike, so the backup has to be
        // settled before anything is deleted.
        EXPECT_EQ(tradeRows(), 6);
        EXPECT_TRUE(QFileInfo::exists(GridLayoutFilePath(QStringLiteral("DBGridSales"))));
        // Two messages are due in each case: the backup's own explanation, then the statement that
        // the reset was not done.
        ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dialogs.lastText(), QStringLiteral("به علت عدم پشتيبان گيري، بازگشت به تنظيمات اوليه انجام نشد!"));
        EXPECT_EQ(dialogs.messages().last().kind, mtInformation);
        // the backup's own message shows over the progress window, the refusal after it closed
        EXPECT_EQ(progress.events, (QStringList{QStringLiteral("show:بازگشت به تنظيمات اوليه|بازگشت به تنظيمات اوليه"),
                                                QStringLiteral("close after 1 messages")}));
    }
    // Checked after both cases: neither attempt left a partial backup in the folder.
    EXPECT_EQ(backupFiles(), QStringList{QStringLiteral("plain-file")});
}

TEST_P(ResettingTheYearAfterABackup, AfterTheBackupTheTradeDataGoesAndTheTablesAreRebound)
{
    EXPECT_TRUE(module.ResetAllTableData());

    const QStringList files = backupFiles();
    ASSERT_EQ(files.size(), 1);
    // The backup is named after the year, here starting with "TDM1403(", which tells it from
    // backups of other years.
    EXPECT_TRUE(files[0].startsWith(Year + QLatin1Char('('))) << files[0].toStdString();
    EXPECT_EQ(tradeRows(), 0);
    // Account groups are not trade data, so the row added in SetUp survives.
    EXPECT_EQ(count(QStringLiteral("Group_Accounts")), 1);
    // The table must be usable again without a reconnect, and empty, since the row it showed
    // before is gone.
    EXPECT_TRUE(module.Open(module.Tbl_JobSales));
    EXPECT_TRUE(module.Tbl_JobSales.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(GridLayoutFilePath(QStringLiteral("DBGridSales"))));
    ASSERT_EQ(dialogs.messages().size(), 1); // the backup's report
    EXPECT_EQ(dialogs.messages()[0].kind, mtInformation);
    EXPECT_EQ(progress.events.size(), 2);
}

// Makes the delete on one of the six tables fail, after a backup that succeeds. Six remaining rows
// then show that deletes already done in other tables were undone too.
TEST_P(ResettingTheYearAfterABackup, AResetThatFailsHalfwayLeavesEveryRow)
{
    if (GetParam() == DbEngine::SQLite) {
        // ABORT undoes only the failing statement and leaves the transaction open, so the other
        // tables get their rows back only if the reset rolls back.
        exec(QStringLiteral("CREATE TRIGGER KeepPurchases BEFORE DELETE ON Jobs_Purchase "
                            "BEGIN SELECT RAISE(ABORT, 'purchases are kept'); END"));
    } else {
        // PostgreSQL triggers call a function, which must exist before the trigger that names it.
        exec(QStringLiteral("CREATE FUNCTION keep_purchases() RETURNS trigger AS $$ BEGIN "
                            "RAISE EXCEPTION 'purchases are kept'; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER KeepPurchases BEFORE DELETE ON Jobs_Purchase "
                            "FOR EACH ROW EXECUTE FUNCTION keep_purchases()"));
    }

    EXPECT_FALSE(module.ResetAllTableData());

    EXPECT_EQ(tradeRows(), 6);
    // Files are outside the database transaction and cannot be rolled back, so the layouts may be
    // removed only once the deletes have succeeded.
    EXPECT_TRUE(QFileInfo::exists(GridLayoutFilePath(QStringLiteral("DBGridSales"))));
    ASSERT_EQ(dialogs.messages().size(), 2);
    // The first message is the backup's report; the second must pass on the database's own reason.
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("purchases are kept")));
}

} // namespace

// A TEST_P suite yields no tests until it is instantiated, so every new suite name needs a line
// here, even one that is only an alias of the same fixture.
INSTANTIATE_ON_BOTH_ENGINES(SettingsLoading);
INSTANTIATE_ON_BOTH_ENGINES(RefreshingTables);
INSTANTIATE_ON_BOTH_ENGINES(UsedByChecks);
INSTANTIATE_ON_BOTH_ENGINES(ResettingTheYearAfterABackup);
