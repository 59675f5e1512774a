/*
 * Posts edited or new rows of the settings, business and to-do tables and checks what the row
 * rules do: refuse with a message and a field, warn but save, ask a question, or rewrite a value
 * in normal form. The refusal tests share a pattern: each case spoils one value of a good row, the
 * post fails, and cancel drops the change before the next case. Scripted dialogs record messages
 * and answer questions, so an expected answer is queued before the post. Results are read back
 * from the database or from globals such as JobTypeIndex.
 */
#include <gtest/gtest.h>

#include "MasterRulesFixture.h"
#include "common/DateUnit.h"
#include "data/DmRowRules.h"
#include "data/DmRulesPeopleUnits.h"
#include "data/DmRulesSettingsJobsToDo.h"

namespace {

using SettingsRules = MasterRulesYear;
using JobsRules = MasterRulesYear;
using ToDoRules = MasterRulesYear;

const QString SettingsQuestion = MsgSettingsAffectCoding + MsgLineBreak + MsgAgreeWithChanges;

// ---- the settings row ----

TEST_P(SettingsRules, ASettingsRowIsRefusedWithItsMessageAndField)
{
    // One account at each of the three upper levels is what makes the fixed-length cases below
    // fail. These codes have 1, 3 and 7 digits, and the cases try lengths of 2, 4 and 8.
    exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (1, 'g')"));
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (1, 101, 'k')"));
    exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) "
                        "VALUES (1, 101, 1010001, 'm')"));
    // A length of 0 gets the empty message even where accounts exist, so that check comes before
    // the fixed-length one. A single space counts as an empty date, while 1404/12/30 is filled in
    // but impossible: the last month of 1404 has 29 days in the Solar Hijri calendar.
    const struct {
        const char *name;
        QString field;
        QVariant value;
        QString message;
    } cases[] = {
        {"no group length", "GroupCodeLen", 0, MsgGroupCodeLenEmpty},
        {"no general length", "GeneralCodeLen", 0, MsgGeneralCodeLenEmpty},
        {"no subsidiary length", "SubsidiaryCodeLen", 0, MsgSubsidiaryCodeLenEmpty},
        {"no detail length", "DetailCodeLen", 0, MsgDetailCodeLenEmpty},
        {"groups defined", "GroupCodeLen", 2, MsgGroupCodeLenFixed},
        {"general accounts defined", "GeneralCodeLen", 4, MsgGeneralCodeLenFixed},
        {"subsidiary accounts defined", "SubsidiaryCodeLen", 8, MsgSubsidiaryCodeLenFixed},
        {"no tax", "TaxPercentValue", QVariant(), MsgTaxPercentEmpty},
        {"no duty", "DutyPercentValue", QVariant(), MsgDutyPercentEmpty},
        {"no fine rate", "FineDelayRate", QVariant(), MsgFineDelayRateEmpty},
        {"no apply date", "ApplyDate", QStringLiteral(" "), MsgApplyDateEmpty},
        {"invalid apply date", "ApplyDate", QStringLiteral("1404/12/30"), TFarDate::InvalidDateText},
    };
    DataSet &settings = module.Tbl_Settings;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        ASSERT_TRUE(settings.edit());
        set(settings, c.field, c.value);
        EXPECT_FALSE(pressPost(settings));
        // A refused post leaves the row in edit state with the bad value still in it, so cancel is
        // needed to get back to the stored row.
        EXPECT_EQ(settings.state(), DataSet::State::Edit);
        EXPECT_EQ(said(settings), QStringList{c.message});
        EXPECT_EQ(settings.lastRefusal().fieldName, c.field);
        settings.cancel();
    }
}

TEST_P(SettingsRules, ALevelWithoutAccountsMayChangeItsLength)
{
    // An account on the level above does not lock the detail length; what counts is whether the
    // level itself has accounts.
    exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) "
                        "VALUES (1, 101, 1010001, 'm')"));
    DataSet &settings = module.Tbl_Settings;
    ASSERT_TRUE(settings.edit());
    set(settings, QStringLiteral("DetailCodeLen"), 12);
    set(settings, QStringLiteral("ApplyDate"), QStringLiteral("1403/1/5"));
    dialogs.expectMessage(mrYes, SettingsQuestion);
    ASSERT_TRUE(pressPost(settings));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DetailCodeLen FROM SystemSettings")).toInt(), 12);
    // Month and day are padded before the date is stored: 1403/1/5 becomes 1403/01/05.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ApplyDate FROM SystemSettings")).toString(), QStringLiteral("1403/01/05"));
    // The lengths held in memory follow the saved row as part of the post, with no separate
    // reload.
    EXPECT_EQ(AccountCodeLengths.DetailCodeLen, 12);
}

TEST_P(SettingsRules, AnUnchangedRowStillAsksBothQuestionsAndNoKeepsItInEdit)
{
    DataSet &settings = module.Tbl_Settings;
    ASSERT_TRUE(settings.edit());
    // Answers are queued in the order the questions come: the settings question, then the row
    // confirmation. Both appear although no field was changed. The test above, which goes through
    // pressPost, queues the settings question alone.
    dialogs.expectMessage(mrYes, SettingsQuestion).expectMessage(mrYes, MsgConfirmRowChanges);
    EXPECT_TRUE(settings.post());

    ASSERT_TRUE(settings.edit());
    set(settings, QStringLiteral("TaxPercentValue"), 9);
    // A No to the first question ends the post, so no second answer is queued. The row stays in
    // edit with 9 in it until cancel discards it.
    dialogs.expectMessage(mrNo, SettingsQuestion);
    EXPECT_FALSE(settings.post());
    EXPECT_EQ(settings.state(), DataSet::State::Edit);
    EXPECT_EQ(MsgDlgResult, mrNo);
    settings.cancel();
    EXPECT_NE(scalar(QStringLiteral("SELECT TaxPercentValue FROM SystemSettings")).toInt(), 9);
}

TEST_P(SettingsRules, TheProgramSavesTheCodeRangesWithoutAskingAndTheRowIsNeverDeletedOrDoubled)
{
    // The column is emptied by direct SQL, so the dataset needs the requery before
    // LoadInitialValues can find the null. The value is then filled in and saved without the
    // questions that a user's post of this row raises.
    exec(QStringLiteral("UPDATE SystemSettings SET DetailCodingSettings = NULL"));
    ASSERT_TRUE(module.Tbl_Settings.requery());
    module.LoadInitialValues(module.Tbl_Settings);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(scalar(QStringLiteral("SELECT DetailCodingSettings FROM SystemSettings")).isNull());

    // The settings table keeps exactly one row: both the delete and a second insert are refused,
    // and the count stays 1.
    EXPECT_FALSE(module.Tbl_Settings.remove());
    EXPECT_EQ(module.Tbl_Settings.lastRefusal().message, MsgSettingsNotDeletable);
    EXPECT_FALSE(pressInsert(module.Tbl_Settings));
    EXPECT_EQ(count(QStringLiteral("SystemSettings")), 1);
}

// ---- the business particulars ----

class JobsRow : public MasterRulesYear
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because exec needs its database. Office 1 lies in province
        // 12 and office 2 in province 11, which gives the refusal cases an office that exists but
        // does not match.
        ASSERT_NO_FATAL_FAILURE(MasterRulesYear::SetUp());
        exec(QStringLiteral("INSERT INTO Jobs_EdareKol (EdareKolCode, EdareKolName, OstanCode) VALUES (1, 'a', 12), (2, 'b', 11)"));
    }
    // A complete row of a natural person in Bojnurd, trading as a pharmacy.
    void fill(DataSet &jobs)
    {
        // City 1200001 and office 1 both agree with province 12, so a row filled this way posts
        // without refusal or warning. The dataset must already be in insert state; callers
        // overwrite single fields afterwards and post the row themselves.
        const std::pair<const char *, QVariant> values[] = {
            {"PersonType", NaturalPerson}, {"FirstName", QStringLiteral("علی")}, {"LastName", QStringLiteral("رضایی")},
            {"Gender", QStringLiteral("مرد")}, {"IDNumber", QStringLiteral("12")},
            {"NationalIdentity", QStringLiteral("0013542419")}, {"PostalCode", QStringLiteral("1")},
            {"CaseNumber", QStringLiteral("2")}, {"Telephone", QStringLiteral("3")}, {"Mobile", QStringLiteral("4")},
            {"PropertyType", QStringLiteral("ملکي")}, {"OstanCode", 12}, {"EdareKolCode", 1}, {"CityCode", 1200001},
            {"Address", QStringLiteral("خیابان")}, {"JobType", TradingJobTypes.at(6)},
            {"JobUnitName", QStringLiteral("r")}, {"SyndicateName", QStringLiteral("s")}};
        for (const auto &[field, value] : values)
            set(jobs, QString::fromLatin1(field), value);
    }
};
using JobsRowRefusals = JobsRow;

TEST_P(JobsRowRefusals, TheBusinessRowIsRefusedWithItsMessageAndField)
{
    // Changing the province to 11 puts both the city and office 1 in the wrong province; the
    // expected message shows that the city is compared first. A trade from the service list gets
    // the same message as an empty one, because the trade must come from the trading list.
    const struct {
        const char *name;
        QString field;
        QVariant value;
        QString message;
        QString focused;
    } cases[] = {
        {"no last name", "LastName", QStringLiteral(" "), MsgJobLastNameEmpty, "LastName"},
        {"natural person without first name", "FirstName", QString(), MsgFirstNameEmpty, "FirstName"},
        {"no city", "CityCode", QVariant(), MsgCityEmpty, "CityCode"},
        {"city of another province", "OstanCode", 11, MsgCityNotInProvince, "OstanCode"},
        {"office of another province", "EdareKolCode", 2, MsgOfficeNotInProvince, "EdareKolCode"},
        {"no trade", "JobType", QString(), MsgJobTypeEmpty, "JobType"},
        {"a trade of service businesses", "JobType", ServiceJobTypes.at(0), MsgJobTypeEmpty, "JobType"},
    };
    DataSet &jobs = module.Tbl_Jobs;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        ASSERT_TRUE(pressInsert(jobs));
        fill(jobs);
        set(jobs, c.field, c.value);
        EXPECT_FALSE(pressPost(jobs));
        EXPECT_EQ(said(jobs), QStringList{c.message});
        EXPECT_EQ(jobs.lastRefusal().fieldName, c.focused);
        jobs.cancel();
    }
    EXPECT_EQ(count(QStringLiteral("Jobs")), 0);
}

TEST_P(JobsRow, WarningsAreShownAndTheRowIsSavedWithItsTradeCode)
{
    // Warnings are compared as a whole list, so their order matters too. The national code in fill
    // ends in its correct check digit: the weighted sum of the first nine digits is 101, 101 mod
    // 11 is 2, and 11 - 2 = 9. Ending it in 8 therefore brings the warning, while
    // DummyNationalCode is accepted without one. A company may lack a first name, which is a
    // refusal for a natural person.
    const struct {
        const char *name;
        QList<std::pair<QString, QVariant>> values;
        QStringList warnings;
    } cases[] = {
        {"complete", {}, {}},
        {"the stand-in national code", {{"NationalIdentity", DummyNationalCode}}, {}},
        {"invalid national code", {{"NationalIdentity", QStringLiteral("0013542418")}}, {MsgNationalCodeInvalid}},
        {"missing contacts",
         {{"IDNumber", QString()}, {"Gender", QString()}, {"NationalIdentity", QString()}, {"Mobile", QString()},
          {"SyndicateName", QString()}},
         {MsgIDNumberEmpty, MsgGenderEmpty, MsgNationalCodeEmpty, MsgMobileEmpty, MsgSyndicateNameEmpty}},
        {"company",
         {{"PersonType", PrivateLegalPerson}, {"FirstName", QString()}, {"EconomicCode", QString()},
          {"NationalIdentity", QStringLiteral("10101234560")}},
         {MsgEconomicCodeEmpty, MsgNationalIdInvalid}},
        {"government office", {{"PersonType", GovernmentBody}, {"NationalIdentity", QString()}}, {MsgNationalIdEmpty}},
    };
    DataSet &jobs = module.Tbl_Jobs;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The table accepts a single business row, so the one saved by the previous case is
        // deleted and the dataset requeried; otherwise pressInsert would be refused.
        exec(QStringLiteral("DELETE FROM Jobs"));
        ASSERT_TRUE(jobs.requery());
        dialogs.clear();
        ASSERT_TRUE(pressInsert(jobs));
        fill(jobs);
        for (const auto &[field, value] : c.values)
            set(jobs, field, value);
        EXPECT_TRUE(pressPost(jobs));
        EXPECT_EQ(dialogs.texts(), c.warnings);
        EXPECT_EQ(count(QStringLiteral("Jobs")), 1);
        // Trading codes start at 101, so the entry at index 6 gives 101 + 6 = 107.
        EXPECT_EQ(JobTypeIndex, 107);
        EXPECT_EQ(JobTypeName, TradingJobTypes.at(6));
    }
}

TEST_P(JobsRow, AnEmptyAddressIsMadeOfTheProvinceAndTheCityAndOnlyOneRowIsKept)
{
    DataSet &jobs = module.Tbl_Jobs;
    ASSERT_TRUE(pressInsert(jobs));
    fill(jobs);
    set(jobs, QStringLiteral("Address"), QStringLiteral("  "));
    ASSERT_TRUE(pressPost(jobs));
    // An address of two spaces counts as empty and is replaced by the names that belong to
    // province 12 and city 1200001, joined by AddressSeparator.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Address FROM Jobs")).toString(),
              QStringLiteral("خراسان شمالی") + AddressSeparator + QStringLiteral("بجنورد"));
    EXPECT_FALSE(pressInsert(jobs));
    EXPECT_TRUE(jobs.lastRefusal().isSilent());
    EXPECT_EQ(jobs.recordCount(), 1);
    // At start-up the job type comes from the stored row.
    JobTypeIndex = 0;
    JobTypeName.clear();
    // Both globals were cleared just before, so 107 must come from the stored row and cannot be
    // left over from the post.
    LoadJobType(module);
    EXPECT_EQ(JobTypeIndex, 107);
    EXPECT_EQ(JobTypeName, TradingJobTypes.at(6));
}

TEST_P(JobsRow, TheTradeIsFixedOnceTradeDocumentsExist)
{
    DataSet &jobs = module.Tbl_Jobs;
    ASSERT_TRUE(pressInsert(jobs));
    fill(jobs);
    ASSERT_TRUE(pressPost(jobs));
    ASSERT_TRUE(jobs.edit());
    set(jobs, QStringLiteral("JobType"), TradingJobTypes.last());
    // Without sale documents the trade may still change. The last list entry has the fixed code
    // 199 instead of one counted from its index.
    ASSERT_TRUE(pressPost(jobs));
    EXPECT_EQ(JobTypeIndex, 199);

    // A sale with one detail line is enough to lock the trade. The refusal then names the reason
    // on a second line, after the general message.
    exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/01/05')"));
    exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code) VALUES (1, 1, 4010001)"));
    ASSERT_TRUE(jobs.edit());
    set(jobs, QStringLiteral("JobType"), TradingJobTypes.at(0));
    EXPECT_FALSE(pressPost(jobs));
    EXPECT_EQ(jobs.lastRefusal().message, MsgJobTypeFixed + MsgLineBreak + UsedInSaleDocuments);
    EXPECT_EQ(jobs.lastRefusal().fieldName, QStringLiteral("JobType"));
    jobs.cancel();
    // The lock covers a change of trade, not the whole row: an edit that leaves JobType as it was
    // is still saved.
    ASSERT_TRUE(jobs.edit());
    set(jobs, QStringLiteral("Mobile"), QStringLiteral("0915"));
    EXPECT_TRUE(pressPost(jobs));
}

TEST(JobTypeCodes, TheTradeListsGiveTheirCodes)
{
    // A code is the list index plus 1 for service trades and plus 101 for trading ones, except
    // that the last entries give 99 and 199. A trade that is empty or belongs to the other kind's
    // list gives 0.
    const struct {
        Byte kind;
        QString trade;
        int code;
    } cases[] = {
        {ServiceBusiness, ServiceJobTypes.at(0), 1},
        {ServiceBusiness, ServiceJobTypes.at(11), 12},
        {ServiceBusiness, ServiceJobTypes.last(), 99},
        {TradingBusiness, TradingJobTypes.at(0), 101},
        {TradingBusiness, TradingJobTypes.at(15), 116},
        {TradingBusiness, TradingJobTypes.last(), 199},
        {TradingBusiness, ServiceJobTypes.at(0), 0},
        {ServiceBusiness, QString(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.trade.toStdString());
        EXPECT_EQ(JobTypeCode(c.kind, c.trade), c.code);
    }
    // The sizes tie the cases to the list ends: with 13 and 17 entries, indexes 11 and 15 are the
    // last ones numbered by position, giving 12 and 116. Adding a trade changes these figures.
    EXPECT_EQ(ServiceJobTypes.size(), 13);
    EXPECT_EQ(TradingJobTypes.size(), 17);
}

// ---- to-do notes ----

TEST_P(ToDoRules, ANoteIsRefusedWithItsMessageAndField)
{
    // A blank description counts as empty. Date and time each have two messages, one for a missing
    // value and one for an impossible one; the hour 24 is impossible, so midnight cannot be
    // written as 24:00.
    const struct {
        const char *name;
        QString description, date, time, message, field;
    } cases[] = {
        {"no description", " ", "1403/01/05", "10:00", MsgToDoDescriptionEmpty, "ToDoDescription"},
        {"no date", "call", "", "10:00", MsgToDoDateEmpty, "ToDoDate"},
        {"invalid date", "call", "1404/12/30", "10:00", TFarDate::InvalidDateText, "ToDoDate"},
        {"no time", "call", "1403/01/05", "", MsgToDoTimeEmpty, "ToDoTime"},
        {"midnight as 24", "call", "1403/01/05", "24:00", TFarDate::InvalidTimeText, "ToDoTime"},
    };
    DataSet &notes = module.Tbl_ToDoJobs;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        EXPECT_FALSE(postNew(notes, {{"ToDoDescription", c.description}, {"ToDoDate", c.date}, {"ToDoTime", c.time}}));
        EXPECT_EQ(said(notes), QStringList{c.message});
        EXPECT_EQ(notes.lastRefusal().fieldName, c.field);
        notes.cancel();
    }
    EXPECT_EQ(count(QStringLiteral("ToDoJobs")), 0);
}

TEST_P(ToDoRules, ANoteIsStoredInNormalFormAndItsDeleteIsAlwaysAsked)
{
    DataSet &notes = module.Tbl_ToDoJobs;
    ASSERT_TRUE(postNew(notes, {{"ToDoDescription", QStringLiteral("بانک")}, {"ToDoDate", QStringLiteral("1403/1/5")},
                                {"ToDoTime", QStringLiteral("9:5")}, {"ToDoStatus", ToDoNotDone}}));
    // Date and time are joined in SQL to check both at once: 1403/1/5 is padded to 1403/01/05, and
    // 9:5 becomes 09:05:00 with the seconds added.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ToDoDate || ' ' || ToDoTime FROM ToDoJobs")).toString(),
              QStringLiteral("1403/01/05 09:05:00"));

    // Turning the general delete confirmation off must not silence the question for notes. The No
    // comes first because it leaves the row in place for the second attempt, which the Yes then
    // deletes.
    ConfirmRowDelete = false;
    dialogs.expectMessage(mrNo, MsgConfirmRowDelete);
    EXPECT_FALSE(notes.remove());
    dialogs.expectMessage(mrYes, MsgConfirmRowDelete);
    EXPECT_TRUE(notes.remove());
    EXPECT_EQ(count(QStringLiteral("ToDoJobs")), 0);
}

} // namespace

// A TEST_P body does not run until its suite is instantiated, so a new suite name needs a line
// here even when it is an alias of the same fixture. JobTypeCodes is a plain TEST and needs none.
INSTANTIATE_ON_SQLITE(SettingsRules);
INSTANTIATE_ON_SQLITE(JobsRowRefusals);
INSTANTIATE_ON_SQLITE(JobsRow);
INSTANTIATE_ON_SQLITE(ToDoRules);
