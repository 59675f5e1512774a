/*
 * Checks the rules that guard general and subsidiary accounts: the code range a parent allows, the
 * message and field of a refused row, what fixes a code or unit, and how deletes and code changes
 * carry over to detail accounts. The parameterized tests start from the small chart that
 * AccountChart inserts by SQL, place the module's master tables on a parent row, and then post,
 * edit or remove through the data sets. Outcomes are read back from three sides: the refusal the
 * set recorded, the scripted dialogs, and direct SQL counts. Moving to the parent has to come
 * before posting, because the allowed range and the duplicate-name check depend on it.
 */
#include <gtest/gtest.h>

#include "MasterRulesFixture.h"
#include "common/DateUnit.h"
#include "data/storage/AccountCodeScheme.h"
#include "data/DmRowRules.h"
#include "data/DmRulesAccounts.h"
#include "data/DmRulesPeopleUnits.h"
#include "support/ScriptedWindows.h"

namespace {

// The chart under group 2 (general 201 with subsidiaries) and group 4 (goods under 401).
class AccountChart : public MasterRulesYear
{
protected:
    // Inserts the rows by SQL, past the module's data sets, so the refresh has to follow the last
    // insert. Parents go in before children: groups, generals, subsidiaries.
    void SetUp() override
    {
        // Leaves this SetUp when the base one fails fatally, so the inserts don't run on a year
        // that was not built.
        ASSERT_NO_FATAL_FAILURE(MasterRulesYear::SetUp());
        exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (2, 'درآمد'), (4, 'کالاها')"));
        exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES "
                            "(2, 201, 'خدمات'), (2, 202, 'دارایی'), (4, 401, 'لوازم')"));
        // The tests lean on these details: 201 has one subsidiary and 202 none, so 202 can be
        // renumbered or deleted. Of the goods, 4010001 carries a barcode and 4010002 has NULL.
        exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name, "
                            "Barcode) VALUES (2, 201, 2010001, 'تعمیر', 'عدد', NULL), "
                            "(4, 401, 4010001, 'لامپ', 'عدد', '6260000000019'), (4, 401, 4010002, 'کابل', 'متر', NULL)"));
        module.RefreshTables(2);
    }
    DataSet &general() { return module.Tbl_GeneralAccounts; }
    DataSet &subsidiary() { return module.Tbl_SubsidiaryAccounts; }
    // Moves to the group first and then to the general account within it; 0 leaves the general
    // table where it is. A failed ASSERT returns from this helper alone, so the calling test still
    // runs on.
    void goTo(qlonglong group, qlonglong generalCode = 0)
    {
        ASSERT_TRUE(module.Tbl_GroupAccounts.locate(QStringLiteral("Group_Code"), group));
        if (generalCode != 0)
            ASSERT_TRUE(general().locate(QStringLiteral("General_Code"), generalCode));
    }
    // Writes one sale with one row, which is enough to count as use in documents. The sale code
    // and entry number are fixed at 1, so a second call in the same test would repeat them.
    void saleOf(qlonglong subCode, qlonglong generalCode = 0)
    {
        exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/01/05')"));
        exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code) VALUES (1, 1, ?, ?)"),
             {generalCode, subCode});
    }
    // Builds codes as subCode * 100 + i, so 4010001 gets 401000101, 401000102 and so on; from the
    // 101st row they would run into those of 4010002. General_Code is stored as 0, which leaves
    // Sub_Code as the link to the parent.
    void detailsOf(qlonglong subCode, int n)
    {
        for (int i = 1; i <= n; ++i)
            exec(QStringLiteral("INSERT INTO Detail_Accounts (Detail_Code, Sub_Code, General_Code, DetAcc_Name) VALUES (?, ?, 0, ?)"),
                 {subCode * 100 + i, subCode, QStringLiteral("تفصیلی %1-%2").arg(subCode).arg(i)});
    }
};
using GeneralAccountRules = AccountChart;
using SubsidiaryAccountRules = AccountChart;
using AccountDeletes = AccountChart;
using AccountCodeMoves = AccountChart;

TEST(AccountCodeRanges, RangesFollowTheConfiguredLengths)
{
    // A range is parent * 10^digits plus 1 up to plus 10^digits - 1: for 201 and 4 digits, 2010000
    // + 1 to 2010000 + 9999. The parent's own code with zeros is left out. Low 1 with High 0 is
    // the empty range, which no code can satisfy; it comes back for 0 digits and when the codes
    // grow too large. 428 with 7 digits still fits, ending at 4289999999, while 429 would end at
    // 4299999999 and gets the empty range.
    const struct {
        qint64 parent;
        int digits;
        qint64 low, high;
    } cases[] = {
        {2, 2, 201, 299}, {2, 3, 2001, 2999}, {201, 4, 2010001, 2019999}, {4, 1, 41, 49},
        {2, 0, 1, 0}, {2, 10, 1, 0}, {428, 7, 4280000001, 4289999999}, {429, 7, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 + %2 digits").arg(c.parent).arg(c.digits).toStdString());
        const TCodeRange range = ChildCodeRange(c.parent, c.digits);
        EXPECT_EQ(range.Low, c.low);
        EXPECT_EQ(range.High, c.high);
    }
}

TEST_P(GeneralAccountRules, AGeneralAccountIsRefusedWithItsMessageAndField)
{
    // Group 2 with two more digits gives 201 to 299.
    const QString range = MsgGeneralRangeOpen + QStringLiteral("201") + MsgRangeTo + QStringLiteral("299") + MsgRangeClose;
    // 200 and 300 lie just outside the two ends of the range. The names with blanks show that
    // trimming comes before the checks: a single blank counts as empty, and the padded name equals
    // that of 201.
    const struct {
        const char *name;
        QVariant code;
        QString accountName, message, field;
    } cases[] = {
        {"no code", QVariant(), "فروش", MsgGeneralCodeEmpty, "General_Code"},
        {"the group's own code", 200, "فروش", range, "General_Code"},
        {"past the group", 300, "فروش", range, "General_Code"},
        {"taken code", 202, "فروش", MsgAccountCodeDuplicate, "General_Code"},
        {"no name", 203, " ", MsgGeneralNameEmpty, "GenAcc_Name"},
        {"taken name", 203, " خدمات ", MsgAccountNameDuplicate, "GenAcc_Name"},
    };
    goTo(2);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(postNew(general(), {{"General_Code", c.code}, {"GenAcc_Name", c.accountName}}));
        EXPECT_EQ(general().lastRefusal().message, c.message);
        EXPECT_EQ(general().lastRefusal().fieldName, c.field);
        // A refused row stays open in the set, so it is dropped before the next case starts its
        // own.
        general().cancel();
    }
    // 299 is the last code of the range and is accepted, and the name is stored without its outer
    // blanks.
    EXPECT_TRUE(postNew(general(), {{"General_Code", 299}, {"GenAcc_Name", QStringLiteral(" فروش ")}}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GenAcc_Name FROM General_Accounts WHERE General_Code = 299")).toString(),
              QStringLiteral("فروش"));
}

TEST_P(GeneralAccountRules, TheRangeComesFromTheConfiguredLengths)
{
    // The old chart has to go before the lengths change, since its three-digit general codes would
    // not fit them. Subsidiaries are deleted before the general accounts they belong to.
    module.CloseDataSets();
    exec(QStringLiteral("DELETE FROM Subsidiary_Accounts"));
    exec(QStringLiteral("DELETE FROM General_Accounts"));
    // The lengths count the whole code, parent included. Four digits under group 2 leave three to
    // choose, so 2001 to 2999; eight digits under 2001 leave four, so 20010001 to 20019999.
    exec(QStringLiteral("UPDATE SystemSettings SET GeneralCodeLen = 4, SubsidiaryCodeLen = 8"));
    // Connecting again and reloading the settings comes before the first post, so that the ranges
    // are worked out from the new lengths.
    ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
    module.LoadInitialValues(module.Tbl_Settings);
    goTo(2);
    EXPECT_FALSE(postNew(general(), {{"General_Code", 299}, {"GenAcc_Name", QStringLiteral("فروش")}}));
    EXPECT_EQ(general().lastRefusal().message,
              MsgGeneralRangeOpen + QStringLiteral("2001") + MsgRangeTo + QStringLiteral("2999") + MsgRangeClose);
    set(general(), QStringLiteral("General_Code"), 2001);
    // The row refused for 299 is still open; correcting its code is enough to post it.
    ASSERT_TRUE(pressPost(general()));
    // The new general account 2001 is now the current parent. The code 2010001 was valid under the
    // old lengths and is out of range here.
    EXPECT_FALSE(postNew(subsidiary(), {{"Sub_Code", 2010001}, {"SubAcc_Name", QStringLiteral("تعمیر")},
                                        {"Unit_Name", QStringLiteral("عدد")}}));
    EXPECT_EQ(subsidiary().lastRefusal().message,
              MsgSubRangeOpen + QStringLiteral("20010001") + MsgRangeTo + QStringLiteral("20019999") + MsgRangeClose);
}

TEST_P(GeneralAccountRules, AGeneralAccountWithSubsidiariesKeepsItsCodeButNotItsName)
{
    // 201 has a subsidiary, so its code is fixed. The message quotes the account by name and says
    // where it is used.
    goTo(2, 201);
    ASSERT_TRUE(general().edit());
    set(general(), QStringLiteral("General_Code"), 203);
    EXPECT_FALSE(pressPost(general()));
    EXPECT_EQ(general().lastRefusal().message, MsgGeneralFixedOpen + QStringLiteral("خدمات") + MsgGeneralFixedMiddle
                                                   + UsedInSubsidiaryAccounts + MsgNotChangeable);
    EXPECT_EQ(general().lastRefusal().fieldName, QStringLiteral("General_Code"));
    // Cancelling puts 201 back, so the next edit changes the name alone and is accepted.
    general().cancel();
    ASSERT_TRUE(general().edit());
    set(general(), QStringLiteral("GenAcc_Name"), QStringLiteral("خدمات فنی"));
    EXPECT_TRUE(pressPost(general()));

    // 202 has no subsidiaries and may move to 203, which is still free because the first attempt
    // was refused.
    goTo(2, 202);
    ASSERT_TRUE(general().edit());
    set(general(), QStringLiteral("General_Code"), 203);
    EXPECT_TRUE(pressPost(general()));
}

TEST_P(SubsidiaryAccountRules, ASubsidiaryAccountIsRefusedWithItsMessageAndField)
{
    const QString range =
        MsgSubRangeOpen + QStringLiteral("4010001") + MsgRangeTo + QStringLiteral("4019999") + MsgRangeClose;
    // The refusal has two lines: the barcode, then the item that holds it, given as its code, its
    // general and own names joined by the separator, and its unit.
    const QString barcodeTaken = FormatMessageText(MsgBarcodeTaken, {QStringLiteral("6260000000019")}) + MsgLineBreak
                                 + FormatMessageText(MsgBarcodeTakenItem, {QStringLiteral("4010001"),
                                                                           QStringLiteral("لوازم") + GoodsNameSeparator
                                                                               + QStringLiteral("لامپ"),
                                                                           QStringLiteral("عدد")});
    // Several rows break more than one rule, which pins the order of the checks: the row with no
    // code also lacks a unit but is refused for the code, and the taken name is reported before
    // the missing unit. 1404/12/30 is invalid because the last month of that Persian year has 29
    // days. In 6260000000010 the check digit is wrong: the weighted sum of the first twelve digits
    // is 6 + 6 + 6 + 3 = 21, which calls for 9.
    const struct {
        const char *name;
        QList<std::pair<QString, QVariant>> values;
        QString message, field;
    } cases[] = {
        {"no code", {{"SubAcc_Name", "سیم"}}, MsgSubCodeEmpty, "Sub_Code"},
        {"outside the general account", {{"Sub_Code", 4020001}, {"SubAcc_Name", "سیم"}}, range, "Sub_Code"},
        {"taken code", {{"Sub_Code", 4010002}, {"SubAcc_Name", "سیم"}}, MsgAccountCodeDuplicate, "Sub_Code"},
        {"no name", {{"Sub_Code", 4010003}}, MsgSubNameEmpty, "SubAcc_Name"},
        {"taken name", {{"Sub_Code", 4010003}, {"SubAcc_Name", " کابل"}}, MsgAccountNameDuplicate, "SubAcc_Name"},
        {"no unit", {{"Sub_Code", 4010003}, {"SubAcc_Name", "سیم"}}, MsgGoodsUnitEmpty, "Unit_Name"},
        {"invalid expiry",
         {{"Sub_Code", 4010003}, {"SubAcc_Name", "سیم"}, {"Unit_Name", "متر"}, {"Expire_Date", "1404/12/30"}},
         TFarDate::InvalidDateText, "Expire_Date"},
        {"invalid barcode",
         {{"Sub_Code", 4010003}, {"SubAcc_Name", "سیم"}, {"Unit_Name", "متر"}, {"Barcode", "6260000000010"}},
         MsgBarcodeInvalid, "Barcode"},
        {"another item's barcode",
         {{"Sub_Code", 4010003}, {"SubAcc_Name", "سیم"}, {"Unit_Name", "متر"}, {"Barcode", " 6260000000019 "}},
         barcodeTaken, "Barcode"},
    };
    goTo(4, 401);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case said, so that exactly one message is expected from each.
        dialogs.clear();
        EXPECT_FALSE(postNew(subsidiary(), c.values));
        EXPECT_EQ(said(subsidiary()), QStringList{c.message});
        EXPECT_EQ(subsidiary().lastRefusal().fieldName, c.field);
        subsidiary().cancel();
    }
    // The same name under another general account is no duplicate.
    goTo(2, 201);
    EXPECT_TRUE(postNew(subsidiary(), {{"Sub_Code", 2010002}, {"SubAcc_Name", "کابل"}, {"Unit_Name", "عدد"}}));
}

TEST_P(SubsidiaryAccountRules, GoodsDetailsAreStoredInNormalFormAndServiceBusinessesSkipThem)
{
    goTo(4, 401);
    // The date is padded to two-digit month and day, and name and barcode lose their outer blanks
    // before they are stored.
    ASSERT_TRUE(postNew(subsidiary(), {{"Sub_Code", 4010003}, {"SubAcc_Name", " سیم "}, {"Unit_Name", "متر"},
                                       {"Expire_Date", "1405/1/9"}, {"Barcode", " 6260000000026 "}}));
    // Joining the three columns checks them in one comparison; a NULL in one of them would make
    // the whole value NULL and fail it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SubAcc_Name || '|' || Expire_Date || '|' || Barcode FROM Subsidiary_Accounts "
                                    "WHERE Sub_Code = 4010003"))
                  .toString(),
              QStringLiteral("سیم|1405/01/09|6260000000026"));
    // Its own barcode is not another item's.
    ASSERT_TRUE(subsidiary().edit());
    set(subsidiary(), QStringLiteral("Unit_Name"), QStringLiteral("عدد"));
    EXPECT_TRUE(pressPost(subsidiary()));

    // For a service business the same table takes a row with no unit, a barcode of three digits
    // and a date that is no date, so none of the goods checks may run.
    BusinessKind = ServiceBusiness;
    EXPECT_TRUE(postNew(subsidiary(), {{"Sub_Code", 4010004}, {"SubAcc_Name", "فیوز"}, {"Barcode", "123"},
                                       {"Expire_Date", "soon"}}));
}

TEST_P(SubsidiaryAccountRules, DocumentsFixASubsidiarysCodeAndItsUnit)
{
    // The sale names both 401 and 4010001, which puts the item in use.
    saleOf(4010001, 401);
    goTo(4, 401);
    ASSERT_TRUE(subsidiary().locate(QStringLiteral("Sub_Code"), 4010001));
    ASSERT_TRUE(subsidiary().edit());
    set(subsidiary(), QStringLiteral("Sub_Code"), 4010005);
    // After the refusal the row is still in edit. The code is then set back to 4010001, so that
    // the next post is judged on the unit alone.
    EXPECT_FALSE(pressPost(subsidiary()));
    EXPECT_EQ(subsidiary().lastRefusal().message,
              MsgSubFixedOpen + QStringLiteral("لامپ") + MsgTurnoverIn + UsedInSaleDocuments + MsgNotChangeable);
    EXPECT_EQ(subsidiary().lastRefusal().fieldName, QStringLiteral("Sub_Code"));
    set(subsidiary(), QStringLiteral("Sub_Code"), 4010001);
    set(subsidiary(), QStringLiteral("Unit_Name"), QStringLiteral("جعبه"));
    EXPECT_FALSE(pressPost(subsidiary()));
    EXPECT_EQ(subsidiary().lastRefusal().message,
              MsgUnitFixedOpen + QStringLiteral("لامپ") + MsgTurnoverIn + UsedInSaleDocuments + MsgUnitFixedClose);
    EXPECT_EQ(subsidiary().lastRefusal().fieldName, QStringLiteral("Unit_Name"));
    set(subsidiary(), QStringLiteral("Unit_Name"), QStringLiteral("عدد"));
    set(subsidiary(), QStringLiteral("SubAcc_Name"), QStringLiteral("لامپ کم مصرف"));
    // With code and unit back at their stored values, the name may change although the item is in
    // a sale.
    EXPECT_TRUE(pressPost(subsidiary()));
}

TEST_P(SubsidiaryAccountRules, TheSuggestedChartIsChangedOnlyWithItsRight)
{
    exec(QStringLiteral("UPDATE SystemSettings SET DefaultCodingApplied = 1"));
    goTo(4, 401);
    for (DataSet *table : {&general(), &subsidiary()}) {
        dialogs.clear();
        // The refusal comes at the start of the edit, before a value is touched.
        EXPECT_FALSE(table->edit());
        EXPECT_EQ(said(*table), QStringList{MsgNoRightToEditDefaultCoding});
        EXPECT_EQ(dialogs.messages().first().kind, mtError);
        dialogs.clear();
        // Only the missing right is reported, so the delete question is not put to a user who may
        // not delete.
        EXPECT_FALSE(table->remove());
        EXPECT_EQ(said(*table), QStringList{MsgNoRightToDeleteDefaultCoding});
    }
    // With the right granted the same edit opens, which shows that the flag alone does not lock
    // the chart.
    module.Session.SetRight(DefaultCodingRight, true);
    EXPECT_TRUE(subsidiary().edit());
    subsidiary().cancel();
}

TEST_P(SubsidiaryAccountRules, ARowStartedFromABarcodeFreesItsEntryBoxWhenDone)
{
    int emptied = 0;
    ScriptedWindows windows;
    // Counts the calls that empty the barcode entry box.
    windows.barcodeEntry = [&] { ++emptied; };
    goTo(4, 401);
    // Runs the row once to a post and once to a cancel; both ways out must clear the pending flag
    // and empty the box.
    for (const bool save : {true, false}) {
        BarcodeRowPending = true;
        ASSERT_TRUE(pressInsert(subsidiary()));
        set(subsidiary(), QStringLiteral("Barcode"), QStringLiteral("6260000000033"));
        if (save) {
            set(subsidiary(), QStringLiteral("Sub_Code"), 4010003);
            set(subsidiary(), QStringLiteral("SubAcc_Name"), QStringLiteral("سیم"));
            set(subsidiary(), QStringLiteral("Unit_Name"), QStringLiteral("متر"));
            EXPECT_TRUE(pressPost(subsidiary()));
        } else {
            EXPECT_TRUE(subsidiary().cancel());
        }
        EXPECT_FALSE(BarcodeRowPending);
    }
    EXPECT_EQ(emptied, 2);
    // An ordinary edit with the flag off must leave the box alone, so the count stays at 2.
    ASSERT_TRUE(subsidiary().edit());
    subsidiary().cancel();
    EXPECT_EQ(emptied, 2);
}

// ---- deletes ----

TEST_P(AccountDeletes, DocumentsAndSubsidiariesKeepAccountsAndNothingElseAsksWhenTheQuestionIsOff)
{
    saleOf(4010001, 401);
    goTo(2, 201);
    EXPECT_FALSE(general().remove());
    EXPECT_EQ(general().lastRefusal().message, MsgAccountOpen + QStringLiteral("خدمات") + MsgGeneralHasSubsidiaries);
    goTo(4, 401);
    // 401 has subsidiaries as well as a sale, and the refusal names the documents: that check
    // comes before the one for subsidiaries.
    EXPECT_FALSE(general().remove());
    EXPECT_EQ(general().lastRefusal().message,
              MsgAccountOpen + QStringLiteral("لوازم") + MsgGeneralInDocuments + MsgLineBreak + UsedInSaleDocuments);
    ASSERT_TRUE(subsidiary().locate(QStringLiteral("Sub_Code"), 4010001));
    EXPECT_FALSE(subsidiary().remove());
    EXPECT_EQ(subsidiary().lastRefusal().message,
              MsgSubOpen + QStringLiteral("لامپ") + MsgTurnoverIn + UsedInSaleDocuments + MsgNotDeletable);

    ASSERT_TRUE(subsidiary().locate(QStringLiteral("Sub_Code"), 4010002));
    // Answering no makes remove return false and keeps the row, so the same row can be deleted
    // below.
    dialogs.expectMessage(mrNo, MsgConfirmRowDelete);
    EXPECT_FALSE(subsidiary().remove());
    // With the question off, the remaining deletes go through without a dialog.
    ConfirmRowDelete = false;
    EXPECT_TRUE(subsidiary().remove());
    goTo(2, 202);
    EXPECT_TRUE(general().remove());
    // The single message is the question answered with no; neither the refusals nor the later
    // deletes may add one.
    EXPECT_TRUE(dialogs.messages().size() == 1);
}

TEST_P(AccountDeletes, ChosenRowsGoTogetherOrNotAtAllAndTheQuestionComesBack)
{
    saleOf(4010002, 401);
    exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name) "
                        "VALUES (4, 401, 4010003, 'سیم', 'متر')"));
    detailsOf(4010001, 2);
    module.RefreshTables(11);
    goTo(4, 401);
    const auto count = [this](const char *sql) { return scalar(QString::fromLatin1(sql)).toInt(); };
    QStringList refusals;
    // Collects each refusal as it is raised, so the test sees how many there were and not just the
    // last one.
    QObject::connect(&subsidiary(), &DataSet::refused, [&](const Refusal &refusal) { refusals << refusal.message; });
    // the second row is in a sale: the first one, deleted before it, comes back with its details
    dialogs.expectMessage(mrYes, MsgConfirmDeleteChosenRows);
    // The return value is the number of rows deleted. One row in use undoes the whole run, so it
    // is 0 and not 1.
    EXPECT_EQ(DeleteChosenRows(subsidiary(), {{4010001}, {4010002}, {4010003}}), 0);
    EXPECT_EQ(refusals, QStringList{MsgSubOpen + QStringLiteral("کابل") + MsgTurnoverIn + UsedInSaleDocuments + MsgNotDeletable});
    EXPECT_EQ(count("SELECT COUNT(*) FROM Subsidiary_Accounts WHERE General_Code = 401"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Detail_Accounts WHERE Sub_Code = 4010001"), 2);
    // The set on screen has to show the restored rows too, not just the database.
    EXPECT_EQ(subsidiary().recordCount(), 3);
    // The switch must be on again after a failed run as after a good one, or later single deletes
    // would go without asking.
    EXPECT_TRUE(ConfirmRowDelete);

    dialogs.clear();
    dialogs.expectMessage(mrYes, MsgConfirmDeleteChosenRows);
    // Without the item in the sale both rows go, and the two detail accounts of 4010001 go with
    // them; 4010002 is what remains.
    EXPECT_EQ(DeleteChosenRows(subsidiary(), {{4010003}, {4010001}}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Subsidiary_Accounts WHERE General_Code = 401"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Detail_Accounts WHERE Sub_Code = 4010001"), 0);
    EXPECT_EQ(subsidiary().recordCount(), 1);
    EXPECT_TRUE(ConfirmRowDelete);

    dialogs.clear();
    // An empty choice brings a two-line hint in place of the question and returns 0.
    EXPECT_EQ(DeleteChosenRows(subsidiary(), {}), 0);
    EXPECT_EQ(dialogs.texts(), QStringList{MsgChooseRowsToDelete + MsgLineBreak + MsgChooseRowsHow});
}

TEST_P(AccountDeletes, DeleteAllMakesTheChecksOfASingleDelete)
{
    exec(QStringLiteral("UPDATE SystemSettings SET DefaultCodingApplied = 1"));
    EXPECT_FALSE(DeleteAllGeneralAccounts(module, 4));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgNoRightToDeleteDefaultCoding});
    EXPECT_FALSE(DeleteAllSubsidiaryAccounts(module, 401));
    module.Session.SetRight(DefaultCodingRight, true);

    dialogs.clear();
    // 201 has a subsidiary and 202 has none; the one blocked account stops the delete for the
    // whole group.
    EXPECT_FALSE(DeleteAllGeneralAccounts(module, 2));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgAccountOpen + QStringLiteral("خدمات") + MsgGeneralHasSubsidiaries});

    // A goods row names the item's own general account; the range of the group finds it.
    exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date) VALUES (1, '1403/01/05')"));
    // 499 is not in the chart, yet it lies within 401 to 499, the range of group 4, and so blocks
    // the delete.
    exec(QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code) "
                        "VALUES (1, 1, 499, 4990001)"));
    dialogs.clear();
    EXPECT_FALSE(DeleteAllGeneralAccounts(module, 4));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgGeneralsInDocuments});
    EXPECT_EQ(dialogs.messages().first().kind, mtError);
    // With General_Code 0 the row can be found by its Sub_Code alone: 4010002 lies within 4010001
    // to 4019999.
    exec(QStringLiteral("UPDATE Jobs_Purchase_Detail SET General_Code = 0, Sub_Code = 4010002"));
    dialogs.clear();
    EXPECT_FALSE(DeleteAllSubsidiaryAccounts(module, 401));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgSubsidiariesInDocuments});
    // The three subsidiaries of the chart are still there after the refusals above.
    EXPECT_EQ(count(QStringLiteral("Subsidiary_Accounts")), 3);
}

// ---- codes that move and rows that go together (both engines) ----

TEST_P(AccountCodeMoves, ASubsidiarysDetailAccountsFollowItsCodeAndGoWithIt)
{
    detailsOf(4010001, 2);
    detailsOf(4010002, 1);
    goTo(4, 401);
    ASSERT_TRUE(subsidiary().locate(QStringLiteral("Sub_Code"), 4010001));
    ASSERT_TRUE(subsidiary().edit());
    set(subsidiary(), QStringLiteral("Sub_Code"), 4010007);
    // Posting the new code also rewrites Sub_Code in the two detail rows; otherwise they would be
    // left pointing at 4010001.
    ASSERT_TRUE(pressPost(subsidiary()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Detail_Accounts WHERE Sub_Code = 4010007")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Detail_Accounts WHERE Sub_Code = 4010001")).toInt(), 0);
    // The detail table follows the current subsidiary under its new code and still shows its two
    // rows.
    EXPECT_EQ(module.Tbl_DetailAccounts.recordCount(), 2);

    ConfirmRowDelete = false;
    EXPECT_TRUE(subsidiary().remove());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Detail_Accounts WHERE Sub_Code = 4010007")).toInt(), 0);
    // The row left belongs to 4010002, which neither the move nor the delete may touch.
    EXPECT_EQ(count(QStringLiteral("Detail_Accounts")), 1);
}

TEST_P(AccountCodeMoves, ASubsidiaryKeepsItsCodeAndItsRowWhenItsDetailAccountsCannotFollow)
{
    detailsOf(4010001, 1);
    exec(QStringLiteral("ALTER TABLE Detail_Accounts RENAME TO Detail_Accounts_Kept"));
    // A view with DISTINCT can be read but not written, so the checks still run while a change to
    // the detail rows fails. The detail row has to be inserted before this swap.
    exec(QStringLiteral("CREATE VIEW Detail_Accounts AS SELECT DISTINCT * FROM Detail_Accounts_Kept"));
    goTo(4, 401);
    ASSERT_TRUE(subsidiary().locate(QStringLiteral("Sub_Code"), 4010001));
    ASSERT_TRUE(subsidiary().edit());
    set(subsidiary(), QStringLiteral("Sub_Code"), 4010007);
    EXPECT_FALSE(pressPost(subsidiary()));
    // After the failed post the row stays in edit with the typed code 4010007, while the database
    // keeps 4010001.
    EXPECT_EQ(subsidiary().state(), DataSet::State::Edit);
    EXPECT_EQ(subsidiary().value(QStringLiteral("Sub_Code")).asInt64(), 4010007);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Subsidiary_Accounts WHERE Sub_Code = 4010001")).toInt(), 1);
    subsidiary().cancel();

    ConfirmRowDelete = false;
    // Deleting needs the detail rows gone too; since they cannot go, the subsidiary stays. They
    // are counted in the renamed table behind the view.
    EXPECT_FALSE(subsidiary().remove());
    EXPECT_EQ(count(QStringLiteral("Subsidiary_Accounts")), 3);
    EXPECT_EQ(count(QStringLiteral("Detail_Accounts_Kept")), 1);
}

TEST_P(AccountCodeMoves, DeleteAllTakesTheSubsidiariesWithTheirDetailsInOneGo)
{
    detailsOf(4010001, 2);
    detailsOf(2010001, 1);
    goTo(4, 401);
    dialogs.expectMessage(mrNo, MsgConfirmDeleteAllSubsidiaries);
    // Answering no leaves the rows as they were, so the same call can be repeated with yes.
    EXPECT_FALSE(DeleteAllSubsidiaryAccounts(module, 401));
    EXPECT_EQ(count(QStringLiteral("Subsidiary_Accounts")), 3);

    dialogs.expectMessage(mrYes, MsgConfirmDeleteAllSubsidiaries);
    // Takes the two subsidiaries of 401 and the two details of 4010001. 2010001 and its one detail
    // belong to 201 and stay, which gives the counts of 1 below.
    EXPECT_TRUE(DeleteAllSubsidiaryAccounts(module, 401));
    EXPECT_EQ(dialogs.lastText(), MsgRowsDeleted);
    EXPECT_EQ(count(QStringLiteral("Subsidiary_Accounts")), 1);
    EXPECT_EQ(count(QStringLiteral("Detail_Accounts")), 1);
    EXPECT_EQ(subsidiary().recordCount(), 0);

    dialogs.expectMessage(mrYes, MsgConfirmDeleteAllGenerals);
    // This works only now that 401 has lost its subsidiaries; 201 and 202 of group 2 remain.
    EXPECT_TRUE(DeleteAllGeneralAccounts(module, 4));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM General_Accounts WHERE Group_Code = 4")).toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("General_Accounts")), 2);
}

TEST_P(AccountCodeMoves, AFailedBulkDeleteChangesNothing)
{
    detailsOf(4010001, 1);
    // The data sets are closed first, so that no open query holds the table while it is renamed.
    module.CloseDataSets();
    exec(QStringLiteral("ALTER TABLE Subsidiary_Accounts RENAME TO Subsidiary_Accounts_Gone"));
    // The read-only view makes the delete of the subsidiaries fail after the question was answered
    // with yes. The detail row must still be there afterwards, so both deletes have to stand or
    // fall together.
    exec(QStringLiteral("CREATE VIEW Subsidiary_Accounts AS SELECT DISTINCT * FROM Subsidiary_Accounts_Gone"));
    dialogs.expectMessage(mrYes, MsgConfirmDeleteAllSubsidiaries);
    EXPECT_FALSE(DeleteAllSubsidiaryAccounts(module, 401));
    EXPECT_EQ(dialogs.lastText(), MsgRowsDeleteFailed);
    EXPECT_EQ(count(QStringLiteral("Detail_Accounts")), 1);
    EXPECT_EQ(count(QStringLiteral("Subsidiary_Accounts_Gone")), 3);
}

} // namespace

// The four fixture names are aliases of one class, but each forms its own suite and needs its own
// line here to run. The refusal and normalizing rules run on SQLite, deletes and code moves on
// both engines.
INSTANTIATE_ON_SQLITE(GeneralAccountRules);
INSTANTIATE_ON_SQLITE(SubsidiaryAccountRules);
INSTANTIATE_ON_BOTH_ENGINES(AccountDeletes);
INSTANTIATE_ON_BOTH_ENGINES(AccountCodeMoves);
