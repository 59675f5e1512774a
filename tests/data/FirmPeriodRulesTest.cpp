/*
 * Tests the rules applied when firms and fiscal periods are inserted, edited and deleted, and how
 * a period's year database is made and dropped with it. SetUp builds a main database from the
 * template and binds the data module to it; the tests then seed rows by SQL and drive Tbl_Firm and
 * Tbl_Period through insert, edit, post and remove. ScriptedDialogs answers the questions and
 * records the messages, so answers must be queued before the call that asks. Verdicts are read
 * from the return value, the recorded messages and fresh SQL queries. The open year is the global
 * CurrentConnInfo.DataBaseName, which some tests set by hand.
 */
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "common/CodesUnit.h"
#include "common/DataWindowUnit.h"
#include "common/PasswordUnit.h"
#include "common/DateUnit.h"
#include "data/DmRulesFirmPeriodUsers.h"
#include "data/storage/TemplateUnit.h"
#include "data/ThreadUnit.h"

namespace {

const QString FirmA = QStringLiteral("شرکت الف");
const QString FirmB = QStringLiteral("شرکت ب");

// The main database on either engine with the data module bound to it, as the firm form sees it.
class FirmPeriodRules : public ::testing::TestWithParam<DbEngine>
{
protected:
    FirmPeriodRules() : server(GetParam()) {}

    // The order matters: the main database must exist before ConnectToMainDataBase, and the module
    // opens its tables over that connection.
    void SetUp() override
    {
        // CurrentConnInfo, CurrentUserInfo and the settings record are globals that outlive the
        // fixture, so a value left by one test would otherwise reach the next.
        ResetSharedGlobals();
        SystemSettingsRecord = TSystemSettings();
        // A failed ASSERT in a called function returns from that function only; the wrapper is
        // what makes SetUp stop too.
        ASSERT_NO_FATAL_FAILURE(server.start());
        QString error;
        main = TemplateStatements(TemplateKind::Main, GetParam(), &error);
        year = TemplateStatements(TemplateKind::Year, GetParam(), &error);
        ASSERT_FALSE(main.isEmpty() || year.isEmpty()) << error.toStdString();
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(MainDataBaseName, main));
        // Points the global at the test server without choosing a year. A test that needs an open
        // year assigns DataBaseName itself.
        CurrentConnInfo = server.on(QString());
        ASSERT_TRUE(TMethods::ConnectToMainDataBase(server.on(MainDataBaseName)));
        ASSERT_TRUE(module.Open(module.Tbl_Period)); // as the firm form does, the firms first
    }

    // Runs one statement with bound values on the named database of the test server. A failure
    // ends this helper, not the test that called it, so the test runs on with the failure
    // recorded.
    void exec(const QString &database, const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(TMethods::ExecuteSQLWithConnString(SqlCondition(sql, values),
                                                       TMethods::GetConnectionString(server.info, database)))
            << sql.toStdString();
    }
    // Writes the row by SQL, past the rules of the data set, so a test can hold a firm that the
    // form would refuse, such as one with the Latin name T_G. The requery then makes the row
    // visible to the module.
    void addFirm(int code, const QString &name, const QString &latin)
    {
        exec(MainDataBaseName, QStringLiteral("INSERT INTO Firm2 (Firm_Code, Firm_Name, Latin_Name, Firm_Type) VALUES (?, ?, ?, ?)"),
             {code, name, latin, DefaultFirmType});
        module.Tbl_Firm.requery(DataSet::Position::Keep);
    }
    // Adds the period row only and makes no year database; a test that needs one calls
    // createDataBase. The dates follow from the year: 1402 gives 1402/01/01 to 1402/12/29.
    void addPeriod(int firmCode, const QString &fiscalYear)
    {
        exec(MainDataBaseName,
             QStringLiteral("INSERT INTO Financial_Period2 (Firm_Code, Fiscal_Year, Begin_Period, End_Period) VALUES (?, ?, ?, ?)"),
             {firmCode, fiscalYear, fiscalYear + QStringLiteral("/01/01"), fiscalYear + QStringLiteral("/12/29")});
        module.Tbl_Firm.requery(DataSet::Position::Keep);
    }
    // Reads the main database over its own query instead of the module's rows, so it sees what was
    // really stored. A query that fails or returns no row gives -1, which cannot pass for an
    // expected count of 0.
    qint64 count(const QString &sql)
    {
        QSqlQuery q;
        if (!TMethods::OpenSQLQuery(q, TMethods::GetConnectionString(server.info, MainDataBaseName), SqlCondition(sql))
            || !q.next())
            return -1;
        return q.value(0).toLongLong();
    }
    // The check itself must succeed as well. Without that expectation a failed lookup would leave
    // found at false and pass for a dropped database.
    bool exists(const QString &name)
    {
        bool found = false;
        EXPECT_TRUE(TMethods::CheckDataBaseExists(server.on(name), found));
        return found;
    }
    void set(DataSet &table, const QString &field, const QVariant &value)
    {
        ASSERT_TRUE(table.fieldByName(field).setValue(value)) << field.toStdString();
    }
    QStringList said(const DataSet &table) const { return Said(dialogs, table); }
    bool pressInsert(DataSet &table) { return PressInsert(table); }
    bool pressPost(DataSet &table) { return PressPost(table); }
    // A new period of the current firm, saved with the navigator's Post button.
    bool postPeriod(const QString &fiscalYear, const QString &begin, const QString &end)
    {
        DataSet &period = module.Tbl_Period;
        EXPECT_TRUE(pressInsert(period));
        // The results of setValue are not asserted here, unlike in set(): the refusal cases pass
        // values such as the date 1404/12/30 and judge the post alone.
        period.fieldByName(QStringLiteral("Fiscal_Year")).setValue(fiscalYear);
        period.fieldByName(QStringLiteral("Begin_Period")).setValue(begin);
        period.fieldByName(QStringLiteral("End_Period")).setValue(end);
        return pressPost(period);
    }
    // A period posted and its database made; false when the job never told its end.
    bool createPeriod(const QString &fiscalYear)
    {
        // The row is saved first and the job reports its end later with a message, so the count is
        // taken before the post and the wait ends when it grows. qWaitFor keeps the event loop
        // running meanwhile, for at most 120,000 ms. An error message ends the wait as well, so
        // true does not prove that the database exists; callers check that themselves.
        const int before = dialogs.messages().size();
        if (!postPeriod(fiscalYear, fiscalYear + QStringLiteral("/01/01"), fiscalYear + QStringLiteral("/12/29")))
            return false;
        return QTest::qWaitFor([&] { return dialogs.messages().size() > before; }, 120000);
    }

    // Members are destroyed in reverse order: module goes first, while dialogs, ended and server
    // still exist, and server goes last. Keep that order when adding a member.
    TestServer server;
    // Statements that build an empty main and an empty year database. The year set is for tests
    // that make a year directly, without running the job.
    QStringList main, year;
    ScriptedDialogs dialogs;
    RecordedEndProgram ended;
    TDataModule module;
};

// Verdicts that read no engine-specific SQL run on SQLite only.
using FirmPeriodRefusals = FirmPeriodRules;

} // namespace

// Follows a period through its whole life. The database name is the Latin name followed by the
// fiscal year, so TGM and 1403 give TGM1403.
TEST_P(FirmPeriodRules, ANewPeriodMakesItsYearDatabaseAndDeletingItAsksTwiceAndDropsIt)
{
    addFirm(1, FirmA, QStringLiteral("TGM"));
    // A different year is marked as open, to show below that making a new year does not switch to
    // it.
    CurrentConnInfo.DataBaseName = QStringLiteral("Kept1400");
    ASSERT_TRUE(createPeriod(QStringLiteral("1403")));
    EXPECT_EQ(dialogs.texts(), QStringList{YearCreatedOpenText + QStringLiteral("TGM1403") + YearCreatedCloseText});
    EXPECT_TRUE(exists(QStringLiteral("TGM1403")));
    EXPECT_EQ(CurrentConnInfo.DataBaseName.text(), QStringLiteral("Kept1400"));
    // The global state must be back to browse once the job is over, and again after the delete
    // below.
    EXPECT_EQ(CurrentDataSetState, mdsBrowse);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Financial_Period2 WHERE Fiscal_Year = '1403'")), 1);

    dialogs.clear();
    // The answers are used in the order they are queued, and each names the question it belongs
    // to: first the period, then its database.
    dialogs.expectMessage(mrYes, MsgConfirmPeriodDelete).expectMessage(mrYes, MsgConfirmPeriodDataBaseDrop);
    EXPECT_TRUE(module.Tbl_Period.remove());
    EXPECT_FALSE(exists(QStringLiteral("TGM1403")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Financial_Period2")), 0);
    // Two questions came before it, so the last message is the report that names the dropped
    // database.
    EXPECT_EQ(dialogs.lastText(), DataBaseNameOpenText + QStringLiteral("TGM1403") + DataBaseDroppedText);
    EXPECT_EQ(CurrentDataSetState, mdsBrowse);
}

TEST_P(FirmPeriodRules, AnyNoToTheDeleteQuestionsKeepsThePeriodAndItsDatabase)
{
    addFirm(1, FirmA, QStringLiteral("TGM"));
    ASSERT_TRUE(createPeriod(QStringLiteral("1403")));
    // The first round refuses the period itself, the second agrees to that and refuses the drop.
    // Both rounds can use the same period because neither may delete it.
    for (const QList<int> &answers : {QList<int>{mrNo}, QList<int>{mrYes, mrNo}}) {
        dialogs.clear();
        for (int answer : answers)
            dialogs.expectMessage(answer);
        EXPECT_FALSE(module.Tbl_Period.remove());
        // As many messages as answers means that a No ends the matter: no further question and no
        // report follows it.
        EXPECT_EQ(dialogs.messages().size(), answers.size());
        EXPECT_TRUE(exists(QStringLiteral("TGM1403")));
        EXPECT_EQ(module.Tbl_Period.recordCount(), 1);
    }
}

TEST_P(FirmPeriodRules, TheOpenYearIsNeverDropped)
{
    addFirm(1, FirmA, QStringLiteral("TGM"));
    ASSERT_TRUE(createPeriod(QStringLiteral("1403")));
    // Makes the new year the open one, which is what the refusal depends on.
    CurrentConnInfo.DataBaseName = QStringLiteral("TGM1403");
    dialogs.clear();
    // Both questions get a Yes, so the refusal cannot come from an answer.
    dialogs.expectMessage(mrYes).expectMessage(mrYes);
    EXPECT_FALSE(module.Tbl_Period.remove());
    // Two questions and then the error. The open year is thus refused after the user has
    // confirmed, and the row stays along with the database.
    ASSERT_EQ(dialogs.messages().size(), 3);
    EXPECT_EQ(dialogs.messages().last().kind, mtError);
    EXPECT_TRUE(exists(QStringLiteral("TGM1403")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Financial_Period2")), 1);
}

TEST_P(FirmPeriodRules, APeriodWhoseDatabaseCouldNotBeMadeIsTakenBack)
{
    // A name no database may carry: the job fails after the row was saved.
    addFirm(1, FirmA, QStringLiteral("T_G"));
    // The post succeeds because the row itself breaks no period rule. Only the job that follows
    // fails, so the row has to be removed again afterwards.
    ASSERT_TRUE(postPeriod(QStringLiteral("1403"), QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29")));
    // Waits for the row to leave the data set, not for a message, since the removal is what is
    // tested. The count below confirms that it left the table too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return module.Tbl_Period.recordCount() == 0; }, 120000));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Financial_Period2")), 0);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.lastText().startsWith(JobErrorText));
}

TEST_P(FirmPeriodRefusals, APeriodIsRefusedWithItsMessageAndField)
{
    addFirm(1, FirmA, QStringLiteral("TGM"));
    // This row is what the duplicate case collides with.
    addPeriod(1, QStringLiteral("1402"));
    // Each case names the one message and field expected. Begin must come strictly before end: in
    // the same day case 1403/1/1 is the same date as 1403/01/01, so it is refused. In the invalid
    // date case 1404/12/30 does not exist, as month 12 of 1404 has 29 days; it also lies after the
    // end, so the date check has to win over the order check.
    const struct {
        const char *name;
        QString year, begin, end, message, field;
    } cases[] = {
        {"no begin", "1403", "", "1403/12/29", MsgBeginDateEmpty, "Begin_Period"},
        {"no end", "1403", "1403/01/01", "", MsgEndDateEmpty, "End_Period"},
        {"begin after end", "1403", "1403/12/29", "1403/01/01", MsgBeginAfterEnd, "Begin_Period"},
        {"same day", "1403", "1403/01/01", "1403/1/1", MsgBeginAfterEnd, "Begin_Period"},
        {"no year", "", "1403/01/01", "1403/12/29", MsgFiscalYearEmpty, "Fiscal_Year"},
        {"year outside", "1404", "1403/01/01", "1403/12/29", MsgFiscalYearOutOfPeriod, "Fiscal_Year"},
        {"year not a number", "14x3", "1403/01/01", "1403/12/29", MsgFiscalYearOutOfPeriod, "Fiscal_Year"},
        {"duplicate", "1402", "1402/01/01", "1402/12/29", MsgFiscalYearDuplicate, "Fiscal_Year"},
        {"invalid date", "1404", "1404/12/30", "1404/12/29", TFarDate::InvalidDateText, "Begin_Period"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        EXPECT_FALSE(postPeriod(c.year, c.begin, c.end));
        // A refused post leaves the new row in insert state. The cancel below discards it, so the
        // next case starts from a clean insert.
        EXPECT_EQ(module.Tbl_Period.state(), DataSet::State::Insert);
        EXPECT_EQ(said(module.Tbl_Period), QStringList{c.message});
        EXPECT_EQ(module.Tbl_Period.lastRefusal().fieldName, c.field);
        module.Tbl_Period.cancel();
    }
    // Only the 1402 row is left, so no refused case reached the table.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Financial_Period2")), 1);
}

TEST_P(FirmPeriodRules, AnEditedPeriodKeepsItsYearAndHoldsItsDocuments)
{
    addFirm(1, FirmA, QStringLiteral("TGM"));
    addPeriod(1, QStringLiteral("1403"));
    // The year database is made by hand under the name the rules derive, TGM1403, so that they
    // find the documents inserted next.
    ASSERT_NO_FATAL_FAILURE(server.createDataBase(QStringLiteral("TGM1403"), year));
    exec(QStringLiteral("TGM1403"), QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date) VALUES (1, '1403/02/10'), (2, '1403/11/05')"));
    exec(QStringLiteral("TGM1403"), QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/01/20')"));
    DataSet &period = module.Tbl_Period;
    // The message quotes the first and last purchase dates, whichever end of the period was
    // broken.
    const QString purchases = MsgPeriodPurchaseRange + QStringLiteral("1403/02/10") + MsgDocumentLineBreak
                              + MsgLastDocument + QStringLiteral("1403/11/05");
    // With a single sale the same date is both the first and the last document.
    const QString sales = MsgPeriodSaleRange + QStringLiteral("1403/01/20") + MsgDocumentLineBreak + MsgLastDocument
                          + QStringLiteral("1403/01/20");
    // Purchases run from 02/10 to 11/05 and the one sale is on 01/20. A begin of 03/01 cuts off
    // both kinds, yet the purchase message is expected, so purchases are checked first. A begin of
    // 02/01 clears the purchases and leaves the sale outside. The last case, 01/15 to 12/01, holds
    // every document and must save.
    const struct {
        const char *name;
        QString year, begin, end, message;
    } cases[] = {
        {"year changed", "1404", "1404/01/01", "1404/12/29", MsgFiscalYearFixed},
        {"purchase before begin", "1403", "1403/03/01", "1403/12/29", purchases},
        {"purchase after end", "1403", "1403/01/01", "1403/11/01", purchases},
        {"sale before begin", "1403", "1403/02/01", "1403/12/29", sales},
        {"documents held", "1403", "1403/01/15", "1403/12/01", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        ASSERT_TRUE(period.edit());
        EXPECT_EQ(CurrentDataSetState, mdsEdit);
        set(period, QStringLiteral("Fiscal_Year"), c.year);
        set(period, QStringLiteral("Begin_Period"), c.begin);
        set(period, QStringLiteral("End_Period"), c.end);
        // An empty message marks the case that must be saved; it also has to stay silent.
        EXPECT_EQ(pressPost(period), c.message.isEmpty());
        EXPECT_EQ(said(period), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        period.cancel();
    }
    // Only the last case begins on 01/15, so one row proves that its dates were written.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Financial_Period2 WHERE Begin_Period = '1403/01/15'")), 1);
}

TEST_P(FirmPeriodRefusals, AFirmIsRefusedWithItsMessageAndField)
{
    addFirm(1, FirmA, QStringLiteral("AAA"));
    addFirm(2, FirmB, QStringLiteral("BBB"));
    // A period fixes the Latin name of firm 2, while firm 1 stays free to change its own.
    addPeriod(2, QStringLiteral("1403"));
    DataSet &firm = module.Tbl_Firm;
    // The other firm's national identity, as the firm form stores it.
    ASSERT_TRUE(firm.locate(QStringLiteral("Firm_Code"), 2));
    ASSERT_TRUE(firm.edit());
    set(firm, QStringLiteral("National_Code"), QStringLiteral("10101010101"));
    ASSERT_TRUE(pressPost(firm));
    // Blanks do not get past the checks: " " counts as no name, " BBB " as the BBB of firm 2, and
    // " 10101010101 " as the identity stored above. The national code is left empty unless a case
    // gives one.
    const struct {
        const char *name;
        int code;
        QString firmName, latin, type, registration, message, field, national = {};
    } cases[] = {
        {"no name", 1, " ", "AAA", DefaultFirmType, "", MsgFirmNameEmpty, "Firm_Name"},
        {"name taken", 1, FirmB, "AAA", DefaultFirmType, "", MsgFirmNameDuplicate, "Firm_Name"},
        {"no type", 1, FirmA, "AAA", "", "", MsgFirmTypeEmpty, "Firm_Type"},
        {"no latin name", 1, FirmA, "  ", DefaultFirmType, "", MsgLatinNameEmpty, "Latin_Name"},
        {"latin name taken", 1, FirmA, " BBB ", DefaultFirmType, "", MsgLatinNameDuplicate, "Latin_Name"},
        {"latin name of a firm with years", 2, FirmB, "CCC", DefaultFirmType, "", MsgLatinNameFixed, "Latin_Name"},
        {"bad registration date", 1, FirmA, "AAA", DefaultFirmType, "1400/12/30", TFarDate::InvalidDateText, "RegistrationDate"},
        {"national identity of another firm", 1, FirmA, "AAA", DefaultFirmType, "", MsgFirmNationalCodeDuplicate,
         "National_Code", " 10101010101 "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // Cases work on different firms, so the row is located again each time instead of relying
        // on where the last case stopped.
        ASSERT_TRUE(firm.locate(QStringLiteral("Firm_Code"), c.code));
        ASSERT_TRUE(firm.edit());
        set(firm, QStringLiteral("Firm_Name"), c.firmName);
        set(firm, QStringLiteral("Latin_Name"), c.latin);
        set(firm, QStringLiteral("Firm_Type"), c.type);
        set(firm, QStringLiteral("RegistrationDate"), c.registration);
        set(firm, QStringLiteral("National_Code"), c.national);
        EXPECT_FALSE(pressPost(firm));
        EXPECT_EQ(said(firm), QStringList{c.message});
        // The refusal must name the field at fault as well as show the text.
        EXPECT_EQ(firm.lastRefusal().fieldName, c.field);
        firm.cancel();
    }
}

TEST_P(FirmPeriodRules, AFirmSavedAsItIsOrWithANewLatinNameBeforeItHasYears)
{
    addFirm(1, FirmA, QStringLiteral("AAA"));
    DataSet &firm = module.Tbl_Firm;
    // The firm has no periods, so its Latin name may still change.
    ASSERT_TRUE(firm.edit());
    set(firm, QStringLiteral("Firm_Name"), FirmA + QStringLiteral("  "));
    set(firm, QStringLiteral("Latin_Name"), QStringLiteral("  NEWLATINNAME  "));
    set(firm, QStringLiteral("RegistrationDate"), QStringLiteral("1399/1/5"));
    EXPECT_TRUE(pressPost(firm));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // The blanks go first and then the name is cut to ten letters: NEWLATINNAME has twelve and
    // becomes NEWLATINNA. Cutting before trimming would have left only NEWLATIN.
    EXPECT_EQ(firm.value(QStringLiteral("Latin_Name")).asString(), QStringLiteral("NEWLATINNA"));
    // Month and day are padded to two digits when saved, so 1399/1/5 is stored as 1399/01/05.
    EXPECT_EQ(firm.value(QStringLiteral("RegistrationDate")).asString(), QStringLiteral("1399/01/05"));
}

TEST_P(FirmPeriodRules, TheTypeOfAFirmIsFixedOnceTheOpenYearHasGroupAccounts)
{
    addFirm(1, FirmA, QStringLiteral("AAA"));
    ASSERT_NO_FATAL_FAILURE(server.createDataBase(QStringLiteral("AAA1403"), year));
    // No row is added to Financial_Period2 here, so it is the open database that binds the type,
    // not a list of the firm's periods.
    CurrentConnInfo.DataBaseName = QStringLiteral("AAA1403");
    DataSet &firm = module.Tbl_Firm;
    // A group account is inserted only when the year template brings none, so the test holds with
    // either kind of template.
    const bool hasGroups = TMethods::TableHasValues(CurrentConnInfo, QStringLiteral("Group_Accounts")) > 0;
    if (!hasGroups)
        exec(QStringLiteral("AAA1403"), QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (1, 'g')"));
    ASSERT_TRUE(firm.edit());
    set(firm, QStringLiteral("Firm_Type"), QStringLiteral("توليدي"));
    EXPECT_FALSE(pressPost(firm));
    EXPECT_EQ(said(firm), QStringList{MsgFirmTypeFixed});
    firm.cancel();

    CurrentConnInfo.DataBaseName = QStringLiteral("None1403"); // no such year: nothing binds the type
    // The same change that was refused above now saves, which ties the refusal to the group
    // accounts of the open year.
    ASSERT_TRUE(firm.edit());
    set(firm, QStringLiteral("Firm_Type"), QStringLiteral("توليدي"));
    EXPECT_TRUE(pressPost(firm));
}

TEST_P(FirmPeriodRules, AFirmWithYearsIsNotDeletedAndAnotherAsksFirst)
{
    addFirm(1, FirmA, QStringLiteral("AAA"));
    addFirm(2, FirmB, QStringLiteral("BBB"));
    addPeriod(1, QStringLiteral("1403"));
    DataSet &firm = module.Tbl_Firm;
    ASSERT_TRUE(firm.locate(QStringLiteral("Firm_Code"), 1));
    EXPECT_FALSE(firm.remove());
    // A firm with periods is refused outright: the one message is the refusal, with no question
    // before it.
    EXPECT_EQ(dialogs.texts(), QStringList{MsgFirmHasPeriods});

    ASSERT_TRUE(firm.locate(QStringLiteral("Firm_Code"), 2));
    dialogs.clear();
    // The two answers serve two separate calls: the first remove is declined and keeps the firm,
    // the second is confirmed and deletes it.
    dialogs.expectMessage(mrNo, MsgConfirmFirmDelete).expectMessage(mrYes, MsgConfirmFirmDelete);
    EXPECT_FALSE(firm.remove());
    EXPECT_TRUE(firm.remove());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Firm2")), 1);
}

TEST_P(FirmPeriodRules, LatinNamesThatDifferOnlyInCaseAreOneName)
{
    addFirm(1, FirmA, QStringLiteral("TAR"));
    DataSet &firm = module.Tbl_Firm;
    // TAR is already stored, and tar differs from it only in case. The other fields are valid and
    // new, so the Latin name alone can cause the refusal.
    ASSERT_TRUE(pressInsert(firm));
    set(firm, QStringLiteral("Firm_Code"), 2);
    set(firm, QStringLiteral("Firm_Name"), FirmB);
    set(firm, QStringLiteral("Firm_Type"), DefaultFirmType);
    set(firm, QStringLiteral("Latin_Name"), QStringLiteral("tar"));
    EXPECT_FALSE(pressPost(firm));
    EXPECT_EQ(said(firm), QStringList{MsgLatinNameDuplicate});
    EXPECT_EQ(firm.lastRefusal().fieldName, QStringLiteral("Latin_Name"));
    firm.cancel();

    // A firm may change the case of its own name while it has no years.
    ASSERT_TRUE(firm.locate(QStringLiteral("Firm_Code"), 1));
    // The search for duplicates must leave out the row being edited, or TAR would block its own
    // change to Tar.
    ASSERT_TRUE(firm.edit());
    set(firm, QStringLiteral("Latin_Name"), QStringLiteral("Tar"));
    EXPECT_TRUE(pressPost(firm)) << said(firm).join(QLatin1Char('\n')).toStdString();

    // The key of the table holds the same line, for a writer that bypasses the rules.
    EXPECT_FALSE(TMethods::ExecuteSQLWithConnString(
        SqlCondition(QStringLiteral("INSERT INTO Firm2 (Firm_Code, Firm_Name, Latin_Name) VALUES (3, 'x', 'TAR')")),
        TMethods::GetConnectionString(server.info, MainDataBaseName)));
}

TEST_P(FirmPeriodRefusals, ALatinNameMustBeLettersThatCanNameADatabase)
{
    addFirm(1, FirmA, QStringLiteral("AAA"));
    DataSet &firm = module.Tbl_Firm;
    // An inner blank, a digit, an underscore, letters of another script, and a line break with a
    // quote. The Latin name becomes the first part of a database name, and the same message covers
    // each of these.
    for (const QString &latin : {QStringLiteral("Ta r"), QStringLiteral("Tar1"), QStringLiteral("T_G"), QStringLiteral("تار"),
                                 QStringLiteral("Tar\n\"x")}) {
        SCOPED_TRACE(latin.toStdString());
        dialogs.clear();
        ASSERT_TRUE(firm.edit());
        set(firm, QStringLiteral("Latin_Name"), latin);
        EXPECT_FALSE(pressPost(firm));
        EXPECT_EQ(said(firm), QStringList{MsgLatinNameLetters});
        firm.cancel();
    }
}

// Firms from before the names were compared without case share one year database: deleting one
// firm's period leaves the other firm's year alone; the last one drops it.
TEST_P(FirmPeriodRules, DeletingAPeriodNeverDropsAnotherFirmsYear)
{
    // The table's own index refuses two names that differ only in case. It is replaced by one that
    // compares exactly, so that TAR and tar can both be stored.
    exec(MainDataBaseName, QStringLiteral("DROP INDEX UX_Firm2_Latin_Name"));
    exec(MainDataBaseName, QStringLiteral("CREATE UNIQUE INDEX UX_Firm2_Latin_Name ON Firm2 (Latin_Name)"));
    addFirm(1, FirmA, QStringLiteral("TAR"));
    addFirm(2, FirmB, QStringLiteral("tar"));
    addPeriod(1, QStringLiteral("1405"));
    addPeriod(2, QStringLiteral("1405"));
    ASSERT_NO_FATAL_FAILURE(server.createDataBase(QStringLiteral("tar1405"), year));
    // Made as tar1405 and found as TAR1405: the lookup ignores case on both engines, which is why
    // the two firms share this year.
    ASSERT_TRUE(exists(QStringLiteral("TAR1405")));

    DataSet &firm = module.Tbl_Firm;
    // Moving to a firm also moves Tbl_Period to that firm's periods, so the remove below takes the
    // period of firm 2.
    ASSERT_TRUE(firm.locate(QStringLiteral("Firm_Code"), 2));
    dialogs.expectMessage(mrYes, MsgConfirmPeriodDelete).expectMessage(mrYes, MsgConfirmPeriodDataBaseDrop);
    EXPECT_TRUE(module.Tbl_Period.remove());
    // The user agreed to the drop, but the period of firm 1 still leads to this database. The
    // period row goes, the database stays, and the message says why.
    EXPECT_EQ(dialogs.lastText(), DataBaseNameOpenText + QStringLiteral("tar1405") + MsgDataBaseOfAnotherPeriod);
    EXPECT_TRUE(exists(QStringLiteral("TAR1405")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Financial_Period2")), 1);

    // No other period leads to the database now, so the same answers drop it.
    ASSERT_TRUE(firm.locate(QStringLiteral("Firm_Code"), 1));
    dialogs.clear();
    dialogs.expectMessage(mrYes, MsgConfirmPeriodDelete).expectMessage(mrYes, MsgConfirmPeriodDataBaseDrop);
    EXPECT_TRUE(module.Tbl_Period.remove());
    EXPECT_FALSE(exists(QStringLiteral("TAR1405")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Financial_Period2")), 0);
}

// The user who confirmed himself to open the firm form and made a year is that year's
// administrator with the password he already has: the year asks for no administrator of its own.
TEST_P(FirmPeriodRules, TheUserWhoMakesAYearIsItsAdministratorWithTheSamePassword)
{
    // The hash is kept to compare with the stored one later. The year must hold this very string,
    // so the password is carried over and not hashed anew.
    const QString hash = HashPassword(QStringLiteral("boss-pass"));
    exec(MainDataBaseName,
         QStringLiteral("INSERT INTO Users (Name_Family, User_Name, PassWord, UserControl, UserState) VALUES (?, ?, ?, 0, ?)"),
         {QStringLiteral("مدير فروشگاه"), QStringLiteral("boss"), hash, ActiveUserState});
    addFirm(1, FirmA, QStringLiteral("TGM"));
    // The job takes the administrator from the current user, so the name must be set before the
    // period is created.
    CurrentUserInfo.UserName = QStringLiteral("boss");
    ASSERT_TRUE(createPeriod(QStringLiteral("1403")));

    QSqlQuery q;
    ASSERT_TRUE(TMethods::OpenSQLQuery(
        q, TMethods::GetConnectionString(server.info, QStringLiteral("TGM1403")),
        SqlCondition(QStringLiteral("SELECT Name_Family, User_Name, PassWord, UserControl, UserState FROM Users"))));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("مدير فروشگاه"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("boss"));
    EXPECT_EQ(q.value(2).toString(), hash);
    // The rights are not copied: UserControl is 0 in the main database, while the year gets the
    // full administrator mask.
    EXPECT_EQ(q.value(3).toLongLong(), DefaultAdminRightsMask(50));
    EXPECT_EQ(q.value(4).toString(), ActiveUserState);
    EXPECT_FALSE(q.next()) << "one administrator";
}

// FirmPeriodRefusals is an alias of the same fixture, but the test macros go by the name written,
// so it forms a suite of its own and needs its own line here.
INSTANTIATE_TEST_SUITE_P(Engines, FirmPeriodRules, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);
INSTANTIATE_TEST_SUITE_P(SQLite, FirmPeriodRefusals, ::testing::Values(DbEngine::SQLite), EngineName);
