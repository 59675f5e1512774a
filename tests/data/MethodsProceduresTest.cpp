/*
 * Checks the TMethods routines that change a year's data in bulk: refilling units and banks from
 * the defaults, replacing and removing the chart of accounts, deleting by condition, proposing the
 * next account code and spreading a sale's total discount. A test typically prepares rows, runs
 * one routine and compares the tables as text lines from rows(). Failures are provoked too, and
 * then the earlier content has to be still there. The fixture's helpers clear the suggested chart
 * and write a sale with its detail rows.
 */
#include <gtest/gtest.h>

#include "YearTestSupport.h"
#include "reports/MethodsStatements.h"
#include "data/UnitsUnit.h"

namespace {

class Procedures : public YearDataBase
{
protected:
    // A suggested chart of the test's own in place of the template's.
    void emptySuggestedChart()
    {
        // Children go before their parents, so no suggested account is left without its parent on
        // the way.
        for (const char *table : {"DefJob_SubsidiaryAccounts", "DefJob_GeneralAccounts", "DefJob_GroupAccounts"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
    // rowsOfSale is a flat list of triples: quantity, price, TaxValueApplied. The loop bound
    // ignores an incomplete triple at the end. Each row starts with a discount of 5, which lets a
    // test see whether spreading replaced it or left it alone.
    void sale(int code, const QVariantList &rowsOfSale)
    {
        exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, ExitType_Tag) VALUES (?, '1403/01/10', 1)"), {code});
        int entry = 0;
        for (int i = 0; i + 2 < rowsOfSale.size(); i += 3)
            exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code, Quantity, Price, DiscountAmount, "
                                "TaxValueApplied) VALUES (?, ?, 4010001, ?, ?, 5, ?)"),
                 {code, ++entry, rowsOfSale[i], rowsOfSale[i + 1], rowsOfSale[i + 2]});
    }
};

TEST_P(Procedures, DefaultUnitsReplaceTheUnitsNumberedFromOne)
{
    exec(QStringLiteral("DELETE FROM DefJob_Units"));
    for (const char *unit : {"عدد", "کیلوگرم", "متر"})
        exec(QStringLiteral("INSERT INTO DefJob_Units (Unit_Name) VALUES (?)"), {QString::fromUtf8(unit)});
    // Five rows push the code counter to 5 and only u4 stays, so a refill that merely deleted
    // would number the new units from 6. The expected 1, 2, 3 need the counter to be reset.
    for (int i = 0; i < 5; ++i)
        exec(QStringLiteral("INSERT INTO Units (Unit_Name) VALUES (?)"), {QStringLiteral("u%1").arg(i)});
    exec(QStringLiteral("DELETE FROM Units WHERE Unit_Name <> 'u4'"));

    ASSERT_TRUE(TMethods::InsertDefaultUnits());
    EXPECT_EQ(rows(QStringLiteral("SELECT Unit_Code, Unit_Name, UnitLatin_Name FROM Units ORDER BY Unit_Code")),
              QStringList({QString::fromUtf8("1|عدد|NULL"), QString::fromUtf8("2|کیلوگرم|NULL"), QString::fromUtf8("3|متر|NULL")}));

    ASSERT_TRUE(TMethods::DeleteAllUnits());
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM Units")).isEmpty());
    // Deleting the units resets the counter as well; otherwise this one would get code 4 after the
    // three defaults.
    exec(QStringLiteral("INSERT INTO Units (Unit_Name) VALUES ('next')"));
    EXPECT_EQ(value(QStringLiteral("SELECT Unit_Code FROM Units")).toInt(), 1);
}

TEST_P(Procedures, TheSeededDefaultsAreCopiedWhole)
{
    ASSERT_TRUE(TMethods::InsertDefaultUnits());
    ASSERT_TRUE(TMethods::InsertDefaultBanks());
    // The tables are compared with each other and not with fixed names, so the seeded list can
    // change without breaking this test. Sorting both by code also checks that the order is kept.
    EXPECT_EQ(rows(QStringLiteral("SELECT Unit_Name FROM Units ORDER BY Unit_Code")),
              rows(QStringLiteral("SELECT Unit_Name FROM DefJob_Units ORDER BY Unit_Code")));
    EXPECT_EQ(rows(QStringLiteral("SELECT Bank_Name, Branch, AccountNumber FROM Jobs_Bank ORDER BY Bank_Code")),
              rows(QStringLiteral("SELECT Bank_Name, Branch, AccountNumber FROM DefJob_Bank ORDER BY Bank_Code")));
    EXPECT_EQ(value(QStringLiteral("SELECT MIN(Unit_Code) FROM Units")).toInt(), 1);
}

TEST_P(Procedures, DefaultBanksWorkWithAnEmptyDefaultList)
{
    exec(QStringLiteral("DELETE FROM DefJob_Bank"));
    exec(QStringLiteral("INSERT INTO Jobs_Bank (Bank_Name, Branch, AccountNumber) VALUES ('a', 'b', 'c')"));
    // An empty default list is no error: the old bank goes and the table stays empty.
    ASSERT_TRUE(TMethods::InsertDefaultBanks());
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM Jobs_Bank")).isEmpty());

    exec(QStringLiteral("INSERT INTO DefJob_Bank (Bank_Name, Branch, AccountNumber, AccountOwner) VALUES (?, 'b1', '1', ?)"),
         {QString::fromUtf8("ملی"), QStringLiteral("O'Neil")});
    ASSERT_TRUE(TMethods::InsertDefaultBanks());
    // BankInfo is not set by the insert above; it reads as name, branch and account number joined
    // by dashes. The quote in the owner's name has to come through the copy unchanged.
    EXPECT_EQ(rows(QStringLiteral("SELECT Bank_Code, Bank_Name, AccountOwner, BankInfo FROM Jobs_Bank")),
              QStringList(QString::fromUtf8("1|ملی|O'Neil|ملی - b1 - 1")));
}

TEST_P(Procedures, AFailedRefillLeavesTheTableAsItWas)
{
    exec(QStringLiteral("INSERT INTO Units (Unit_Name) VALUES ('kept')"));
    // Two equal default names break the unique unit names after the delete has run.
    exec(QStringLiteral("DELETE FROM DefJob_Units"));
    exec(QStringLiteral("INSERT INTO DefJob_Units (Unit_Name) VALUES ('same')"));
    exec(QStringLiteral("INSERT INTO DefJob_Units (Unit_Name) VALUES ('same')"));
    EXPECT_FALSE(TMethods::InsertDefaultUnits());
    EXPECT_TRUE(SQLErrorFlag);
    // The row is there with its old code 1, so the delete was undone together with the failed
    // insert.
    EXPECT_EQ(rows(QStringLiteral("SELECT Unit_Code, Unit_Name FROM Units")), QStringList("1|kept"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QueryErrorText));
}

TEST_P(Procedures, DeleteFromTableDeletesTheRowsOfItsConditionOnly)
{
    // Holds a quote, SQL words, pattern signs and non-Latin letters. Bound as a value it equals
    // its own row and nothing else.
    const QString awkward = QString::fromUtf8("x' OR '1'='1 %_ «ی»");
    exec(QStringLiteral("INSERT INTO Jobs_Warehouse (Warehouse_Name) VALUES (?)"), {awkward});
    exec(QStringLiteral("INSERT INTO Jobs_Warehouse (Warehouse_Name) VALUES ('other')"));
    ASSERT_TRUE(TMethods::DeleteFromTable(QStringLiteral("Jobs_Warehouse"),
                                          SqlCondition::equals(QStringLiteral("Warehouse_Name"), QStringLiteral("nothing"))));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Jobs_Warehouse")), QStringList("2"));
    ASSERT_TRUE(TMethods::DeleteFromTable(QStringLiteral("Jobs_Warehouse"),
                                          SqlCondition::equals(QStringLiteral("Warehouse_Name"), awkward)));
    EXPECT_EQ(rows(QStringLiteral("SELECT Warehouse_Name FROM Jobs_Warehouse")), QStringList("other"));
    // With no condition given, the whole table is emptied.
    ASSERT_TRUE(TMethods::DeleteFromTable(QStringLiteral("Jobs_Warehouse")));
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM Jobs_Warehouse")).isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(Procedures, DeleteFromTableRefusesANameThatIsNotTheTemplates)
{
    exec(QStringLiteral("INSERT INTO Units (Unit_Name) VALUES ('kept')"));
    // A table name cannot be bound like a value, so it has to be checked before it enters the
    // statement. sqlite_master does exist in SQLite and is refused all the same: being in the
    // database is not enough.
    for (const char *table : {"Units; DELETE FROM Units", "NoSuchTable", "sqlite_master", ""}) {
        SCOPED_TRACE(table);
        EXPECT_FALSE(TMethods::DeleteFromTable(QString::fromUtf8(table)));
        EXPECT_TRUE(SQLErrorFlag);
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Units")), QStringList("1"));
    EXPECT_EQ(dialogs.messages().size(), 4);
}

TEST_P(Procedures, InsertRowDataRunsTheStatementsInOneTransaction)
{
    ASSERT_TRUE(TMethods::InsertRowData(SqlCondition(QStringLiteral("INSERT INTO Units (Unit_Name) VALUES (?)"), {QStringLiteral("a")})));
    // The order matters: 'b' is accepted, then 'a' fails as a duplicate, so 'b' has to be rolled
    // back. The other way round, the batch would fail before anything was written and prove
    // nothing.
    EXPECT_FALSE(TMethods::InsertRowData(SqlBatch{
        SqlCondition(QStringLiteral("INSERT INTO Units (Unit_Name) VALUES (?)"), {QStringLiteral("b")}),
        SqlCondition(QStringLiteral("INSERT INTO Units (Unit_Name) VALUES (?)"), {QStringLiteral("a")})}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Unit_Name FROM Units")), QStringList("a"));
}

TEST_P(Procedures, DefaultCodingReplacesTheChartWithTheTradesRowsAndIsRemovedAgain)
{
    emptySuggestedChart();
    exec(QStringLiteral("INSERT INTO DefJob_GroupAccounts (Group_Code, Group_Name, Group_Class) VALUES (1, ?, 1), (4, ?, 2)"),
         {QString::fromUtf8("دارایی"), QString::fromUtf8("کالا")});
    // Rows of job 0 are shared by the trades, 101 is the trade asked for and 102 must stay out, so
    // accounts 101 and 401 are expected but not 402.
    exec(QStringLiteral("INSERT INTO DefJob_GeneralAccounts (Job_Code, Group_Code, General_Code, GenAcc_Name) VALUES "
                        "(0, 1, 101, 'cash'), (101, 4, 401, 'goods101'), (102, 4, 402, 'goods102')"));
    exec(QStringLiteral("INSERT INTO DefJob_SubsidiaryAccounts (Job_Code, Group_Code, General_Code, Sub_Code, SubAcc_Name) VALUES "
                        "(101, 4, 401, 4010001, 'item'), (102, 4, 402, 4020001, 'other')"));
    // The user's own chart, with a detail account under a subsidiary that stays and one that goes.
    exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (9, 'old')"));
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (9, 901, 'old')"));
    exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) VALUES (4, 401, 4010001, 'x'),"
                        " (9, 901, 9010001, 'y')"));
    exec(QStringLiteral("INSERT INTO Detail_Accounts (Detail_Code, Sub_Code, DetAcc_Name) VALUES (1, 4010001, 'd1'), (2, 9010001, 'd2')"));

    ASSERT_TRUE(TMethods::InsertJobsDefaultCoding(101));
    EXPECT_EQ(rows(QStringLiteral("SELECT Group_Code FROM Group_Accounts ORDER BY 1")), QStringList({"1", "4"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT General_Code, GenAcc_Name FROM General_Accounts ORDER BY 1")),
              QStringList({"101|cash", "401|goods101"}));
    // Subsidiary 4010001 is in both charts and takes the suggested name in place of 'x'. Its
    // detail account 1 survives because the parent code still exists, while detail 2 goes with
    // 9010001.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sub_Code, SubAcc_Name FROM Subsidiary_Accounts")), QStringList("4010001|item"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Detail_Code FROM Detail_Accounts")), QStringList("1"));
    EXPECT_EQ(TMethods::GetFieldAsInteger(QStringLiteral("SystemSettings"), QStringLiteral("DefaultCodingApplied")), 1);

    // Removal also takes detail account 1, which had survived the replacement, and sets the flag
    // back to 0.
    ASSERT_TRUE(TMethods::DeleteJobsDefaultCoding());
    for (const char *table : {"Group_Accounts", "General_Accounts", "Subsidiary_Accounts", "Detail_Accounts"})
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)), QStringList("0")) << table;
    EXPECT_EQ(TMethods::GetFieldAsInteger(QStringLiteral("SystemSettings"), QStringLiteral("DefaultCodingApplied")), 0);
}

// The seeded chart of a trade and of a service business holds every class the statements read,
// the accounts a small firm keeps (cash, bank, receivables, payables, loans, capital) and the
// capital accounts under the names the capital statement looks for; a year without units gets the
// default ones with it, and the units command still runs, no goods being defined.
TEST_P(Procedures, TheSuggestedChartHoldsWhatTheStatementsRead)
{
    for (int job : {101, 3}) {
        SCOPED_TRACE(job);
        // The default units are brought in only when the year has none, so each round starts
        // without any.
        exec(QStringLiteral("DELETE FROM Units"));
        ASSERT_TRUE(TMethods::InsertJobsDefaultCoding(job));
        EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT Group_Class FROM Group_Accounts ORDER BY 1")),
                  QStringList({"1", "2", "3", "4", "5", "6", "8", "9"}));
        // Class and name are joined into one text, so an account filed under the wrong class is
        // not found.
        const QStringList generals = rows(QStringLiteral("SELECT R.Group_Class || ':' || A.GenAcc_Name FROM General_Accounts A "
                                                         "JOIN Group_Accounts R ON R.Group_Code = A.Group_Code"));
        for (const char *account : {"1:صندوق", "1:بانک", "1:حسابهای دریافتنی", "3:حسابهای پرداختنی", "3:تسهیلات مالی کوتاه‌مدت",
                                    "4:تسهیلات مالی بلندمدت", "5:سرمایه", "6:فروش کالا", "8:بهای تمام شده کالای فروش رفته"})
            EXPECT_TRUE(generals.contains(QString::fromUtf8(account))) << account;
        const QStringList capital = rows(QStringLiteral("SELECT S.SubAcc_Name FROM Subsidiary_Accounts S JOIN Group_Accounts R "
                                                        "ON R.Group_Code = S.Group_Code WHERE R.Group_Class = 5 ORDER BY S.Sub_Code"));
        // Fatal, because the lines after it index three elements. Sorting by subsidiary code ties
        // each position to its phrase.
        ASSERT_EQ(capital.size(), 3);
        EXPECT_TRUE(NameIsPhrase(capital[0], PhraseInitialCapital));
        EXPECT_TRUE(NameIsPhrase(capital[1], PhraseReinvestment));
        EXPECT_TRUE(NameIsPhrase(capital[2], PhraseWithdrawal));
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Units")), rows(QStringLiteral("SELECT COUNT(*) FROM DefJob_Units")));
        // The answer is queued before the call, since ReplaceWithDefaultUnits() asks its question
        // while it runs and goes on only after an answer.
        dialogs.expectMessage(mrYes, MsgReplaceUnitsQuestion);
        EXPECT_TRUE(ReplaceWithDefaultUnits());
        EXPECT_EQ(dialogs.texts(), QStringList{MsgReplaceUnitsQuestion});
        // Without this, the first job's message would still be in the list when the second job
        // compares it.
        dialogs.clear();
    }
    // Units a year already has stay as they are.
    exec(QStringLiteral("DELETE FROM Units"));
    exec(QStringLiteral("INSERT INTO Units (Unit_Name) VALUES ('own')"));
    ASSERT_TRUE(TMethods::InsertJobsDefaultCoding(101));
    EXPECT_EQ(rows(QStringLiteral("SELECT Unit_Name FROM Units")), QStringList("own"));
}

TEST_P(Procedures, AFailedDefaultCodingLeavesTheChartAsItWas)
{
    emptySuggestedChart();
    exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (9, 'old')"));
    // The trade's own row and the shared row claim the same general account.
    exec(QStringLiteral("INSERT INTO DefJob_GeneralAccounts (Job_Code, Group_Code, General_Code, GenAcc_Name) VALUES "
                        "(0, 1, 101, 'a'), (101, 1, 101, 'b')"));
    EXPECT_FALSE(TMethods::InsertJobsDefaultCoding(101));
    // 0 is the code of the shared rows and not a business of its own; asking for it fails too and
    // shows the second message.
    EXPECT_FALSE(TMethods::InsertJobsDefaultCoding(0));
    EXPECT_EQ(rows(QStringLiteral("SELECT Group_Code FROM Group_Accounts")), QStringList("9"));
    EXPECT_EQ(TMethods::GetFieldAsInteger(QStringLiteral("SystemSettings"), QStringLiteral("DefaultCodingApplied")), 0);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(StoredProcErrorText));
}

TEST_P(Procedures, NextFreeCodesStayInsideTheirRanges)
{
    // Lengths 1, 3, 7: general codes of group 2 are 201..299, subsidiary codes of 201 are 2010001..2019999.
    EXPECT_EQ(TMethods::FindDefaultGeneralCode(2), 201);
    EXPECT_EQ(TMethods::FindDefaultSubCode(201), 2010001);
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (2, 201, 'a'), (2, 205, 'b'),"
                        " (3, 301, 'c')"));
    // One above the highest code in use, 205 + 1, although 202 to 204 are free. Account 301
    // belongs to another group and does not count.
    EXPECT_EQ(TMethods::FindDefaultGeneralCode(2), 206);
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (2, 299, 'z')"));
    EXPECT_EQ(TMethods::FindDefaultGeneralCode(2), 202); // the first gap once the top is taken
    exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) VALUES (2, 201, 2019999, 's')"));
    // 2019999 is the end of the range, so the search falls back to the lowest free code.
    EXPECT_EQ(TMethods::FindDefaultSubCode(201), 2010001);
    // General codes are now as short as group codes, which leaves no digit for a number within the
    // group. The answer 0 means there is no code to offer; it is not an error and shows no
    // message.
    exec(QStringLiteral("UPDATE SystemSettings SET GeneralCodeLen = 1"));
    EXPECT_EQ(TMethods::FindDefaultGeneralCode(2), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(Procedures, ANextCodeWhoseQueryFailedIsMinusOne)
{
    dropTable(QStringLiteral("General_Accounts"));
    // -1 means the query failed, as opposed to the 0 of a range without a free code.
    EXPECT_EQ(TMethods::FindDefaultGeneralCode(2), -1);
    EXPECT_TRUE(SQLErrorFlag);
    exec(QStringLiteral("DELETE FROM SystemSettings"));
    EXPECT_EQ(TMethods::FindDefaultSubCode(201), -1);
    EXPECT_EQ(dialogs.messages().size(), 2);
}

TEST_P(Procedures, TotalDiscountIsSpreadExactlyAndTheTotalsFollow)
{
    // Price x quantity per row: 1000, 2000 (taxed), 333.
    sale(1, {1, 1000, QStringLiteral("1"), 2, 1000, QStringLiteral("2"), 3, 111, QStringLiteral("1")});
    ASSERT_TRUE(TMethods::ProrateSaleTotalDiscount(1, 100));
    // 100 x 1000/3333 = 30.003, x 2000/3333 = 60.006, x 333/3333 = 9.99: floors 30, 60, 9, the unit left to the last.
    EXPECT_EQ(rows(QStringLiteral("SELECT Entry_No, DiscountAmount, Tax, Duty FROM Jobs_Sale_Detail ORDER BY Entry_No")),
              QStringList({"1|30|0|0", "2|60|116|58", "3|10|0|0"}));
    // Net is 3333 - 100 = 3233. Row 2 alone carries tax and duty, 116 + 58 = 174, so the payable
    // amount is 3233 + 174 = 3407.
    EXPECT_EQ(rows(QStringLiteral("SELECT TotalAmount, SumDiscount, NetTotalAmount, SumTotalTaxDuty, PayableAmount FROM Jobs_Sale")),
              QStringList("3333|100|3233|174|3407"));

    // Spreading replaces the former shares instead of adding to them, so it can be repeated: 0
    // clears them, and 3333, the whole total, gives each row a discount equal to its own amount.
    ASSERT_TRUE(TMethods::ProrateSaleTotalDiscount(1, 0));
    EXPECT_EQ(rows(QStringLiteral("SELECT SUM(DiscountAmount) FROM Jobs_Sale_Detail")), QStringList("0"));
    ASSERT_TRUE(TMethods::ProrateSaleTotalDiscount(1, 3333));
    EXPECT_EQ(rows(QStringLiteral("SELECT DiscountAmount FROM Jobs_Sale_Detail ORDER BY Entry_No")), QStringList({"1000", "2000", "333"}));
}

TEST_P(Procedures, ATotalDiscountThatCannotBeSpreadChangesNothing)
{
    sale(1, {1, 1000, QStringLiteral("1")});
    const QStringList before = rows(QStringLiteral("SELECT DiscountAmount, Tax FROM Jobs_Sale_Detail"));
    // Three refusals, each with a message: more than the sale's total of 1000, a negative amount,
    // and a sale that does not exist. The row keeps its discount of 5.
    EXPECT_FALSE(TMethods::ProrateSaleTotalDiscount(1, 1001));
    EXPECT_FALSE(TMethods::ProrateSaleTotalDiscount(1, -1));
    EXPECT_FALSE(TMethods::ProrateSaleTotalDiscount(2, 10));
    EXPECT_EQ(rows(QStringLiteral("SELECT DiscountAmount, Tax FROM Jobs_Sale_Detail")), before);
    EXPECT_EQ(dialogs.messages().size(), 3);
}

TEST_P(Procedures, SeasonalDealsExportsSayTheFileCannotBeWritten)
{
    // The three exports answer false with the same message for different periods, so a caller must
    // not expect a file at the path.
    EXPECT_FALSE(TMethods::ExportPurchaseDataToAccess(1403, 1, QStringLiteral("/tmp/x.mdb")));
    EXPECT_FALSE(TMethods::ExportSaleDataToAccess(1403, 2, QStringLiteral("/tmp/x.mdb")));
    EXPECT_FALSE(TMethods::ExportRefusalDataToAccess(1403, 3, QStringLiteral("/tmp/x.mdb")));
    EXPECT_EQ(dialogs.texts(), QStringList({MsgSeasonalDealsUnsupported, MsgSeasonalDealsUnsupported, MsgSeasonalDealsUnsupported}));
}

// Tests written with TEST_P run only once their fixture is instantiated, so a new fixture needs a
// line like this one.
INSTANTIATE_ON_BOTH_ENGINES(Procedures);

} // namespace
