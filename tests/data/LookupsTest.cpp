/*
 * Checks the small queries that answer "does it exist", "how many", "what is the highest code" and
 * "what is the date" for a year or the main database. The answers share a convention: a count or
 * code of 0 means that nothing was found, while -1 together with SQLErrorFlag and one message
 * means that the question could not be answered. Date lookups return success separately and empty
 * their output when there is no date. The rows are written through the fixture's own statements,
 * so the lookups are never tested against data they produced themselves.
 */
#include "YearTestSupport.h"
#include "data/MethodsUnit.h"

namespace {

class Lookups : public YearDataBase
{
protected:
    // The conjunction number is a second number beside the sale's own code; tests give the two
    // different values so that a lookup reading the wrong column is noticed.
    void addSale(int code, const QString &date, int conjunction)
    {
        exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date) VALUES (?, ?, ?)"),
             {code, conjunction, date});
    }
    void addAccDocument(int code, const QString &date)
    {
        exec(QStringLiteral("INSERT INTO GeneralAcc_Document (GenDoc_Code, Event_Date) VALUES (?, ?)"), {code, date});
    }
    // Closing the shared connection is enough to make every later lookup fail, while the rows stay
    // in the database.
    void breakConnection() { module.ADOConn.close(); }
};

} // namespace

TEST_P(Lookups, NamesWithQuotesWildcardsAndPersianLettersMatchOnlyThemselves)
{
    // The two Arabic spellings differ only in their last letter. A third spelling with the Persian
    // letter is looked up below and must find neither, so letters that look alike are not folded
    // together.
    const QStringList stored{QStringLiteral("O'Brien"), QStringLiteral("50%_off"), QStringLiteral("50Xxoff"),
                             QStringLiteral("a_b"), QStringLiteral("axb"), QStringLiteral("علي"),
                             QStringLiteral("على"), QStringLiteral("'; DROP TABLE Units; --")};
    for (const QString &name : stored)
        exec(QStringLiteral("INSERT INTO Units (Unit_Name) VALUES (?)"), {name});
    // The doubled apostrophe is SQL's way of writing one inside a literal. The code is read back
    // because the database assigns it.
    const qlonglong obrien = value(QStringLiteral("SELECT Unit_Code FROM Units WHERE Unit_Name = 'O''Brien'")).toLongLong();

    struct Case {
        QString name;
        std::int64_t count;
    };
    // The comparison is equality and not a pattern: "50%" would match two stored names as a
    // pattern but counts 0 here, and "a_b" counts 1 although "axb" is stored as well. Text that
    // looks like SQL is just another name.
    const QList<Case> cases{{QStringLiteral("O'Brien"), 1},       {QStringLiteral("50%_off"), 1},
                            {QStringLiteral("50%"), 0},           {QStringLiteral("a_b"), 1},
                            {QStringLiteral("a%"), 0},            {QStringLiteral("علي"), 1},
                            {QStringLiteral("علی"), 0},           {QStringLiteral("'; DROP TABLE Units; --"), 1},
                            {QStringLiteral("' OR '1'='1"), 0},   {QString(), 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(TMethods::NameExistsInTable(QStringLiteral("Units"), QStringLiteral("Unit_Name"), c.name), c.count);
    }
    // This form counts rows in which both the name and the code match: the row's own code gives 1,
    // the next code gives 0.
    EXPECT_EQ(TMethods::NameExistsInTable(QStringLiteral("Units"), QStringLiteral("Unit_Name"), QStringLiteral("Unit_Code"),
                                          QStringLiteral("O'Brien"), obrien),
              1);
    EXPECT_EQ(TMethods::NameExistsInTable(QStringLiteral("Units"), QStringLiteral("Unit_Name"), QStringLiteral("Unit_Code"),
                                          QStringLiteral("O'Brien"), obrien + 1),
              0);
    // All the stored names are still there, including the one that spells out a DROP statement.
    EXPECT_EQ(TMethods::TableHasValues(QStringLiteral("Units")), stored.size());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(Lookups, CountsByCodeAndByCondition)
{
    addSale(1, QStringLiteral("1403/01/01"), 10);
    addSale(2, QStringLiteral("1403/01/02"), 20);
    exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code) VALUES (2, 1, 4001), (2, 2, 4002)"));

    EXPECT_EQ(TMethods::CodeExistsInTable(QStringLiteral("Jobs_Sale"), QStringLiteral("Sale_Code"), 2), 1);
    EXPECT_EQ(TMethods::CodeExistsInTable(QStringLiteral("Jobs_Sale"), QStringLiteral("Sale_Code"), 3), 0);
    // Table and column names are accepted in any letter case.
    EXPECT_EQ(TMethods::CodeExistsInTable(QStringLiteral("jobs_sale"), QStringLiteral("SALE_CODE"), 1), 1);
    SqlCondition rowsOf2 = SqlCondition::equals(QStringLiteral("Sale_Code"), 2);
    EXPECT_EQ(TMethods::TableHasValues(QStringLiteral("Jobs_Sale_Detail"), rowsOf2), 2);
    // Both rows belong to sale 2, and the added condition leaves only the one with Sub_Code 4002.
    // Conditions are joined together with their values, so the order of the two is kept.
    EXPECT_EQ(TMethods::CodeExistsInTable(QStringLiteral("Jobs_Sale_Detail"),
                                          rowsOf2.andAlso(SqlCondition::equals(QStringLiteral("Sub_Code"), 4002))),
              1);
    // An empty condition restricts nothing, so the whole table is counted.
    EXPECT_EQ(TMethods::TableHasValues(QStringLiteral("Jobs_Sale_Detail"), SqlCondition()), 2);
    EXPECT_EQ(TMethods::TableHasValues(QStringLiteral("Jobs_Purchase")), 0);
    // The statement stays in the shared buffer until the next builder clears it.
    EXPECT_TRUE(SharedSQLList.Text().startsWith(QStringLiteral("Select count(*) As RecCount From Jobs_Purchase")));
}

// Names of tables and columns cannot be bound as values, so they have to be compared with the
// known ones before they are put into a statement. The cases mix names that are merely wrong with
// fragments that would change the statement, such as "1=1 OR Unit_Name", which would be true for
// every row.
TEST_P(Lookups, NamesOutsideTheTemplateAreRefusedBeforeAnySql)
{
    struct Case {
        const char *what;
        std::function<std::int64_t()> ask;
    };
    const QList<Case> cases{
        {"unknown table", [] { return TMethods::TableHasValues(QStringLiteral("NoSuchTable")); }},
        {"statement as a table", [] { return TMethods::TableHasValues(QStringLiteral("Units; DROP TABLE Units")); }},
        {"unknown column",
         [] { return TMethods::CodeExistsInTable(QStringLiteral("Units"), QStringLiteral("Sale_Code"), 1); }},
        {"expression as a column",
         [] { return TMethods::NameExistsInTable(QStringLiteral("Units"), QStringLiteral("1=1 OR Unit_Name"), QStringLiteral("x")); }},
        {"unknown code column",
         [] {
             return TMethods::NameExistsInTable(QStringLiteral("Units"), QStringLiteral("Unit_Name"), QStringLiteral("Nope"),
                                                QStringLiteral("x"), 1);
         }},
        {"conjunction 2", [] { return TMethods::GetMaxSaleCode(2); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared in each round, so that exactly one message per refused name can be required.
        dialogs.clear();
        EXPECT_EQ(c.ask(), -1);
        EXPECT_TRUE(SQLErrorFlag);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QueryErrorText));
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Units")).toInt(), 0); // still there
}

TEST_P(Lookups, HighestCodesNumberTheNextDocument)
{
    EXPECT_EQ(TMethods::GetMaxSaleCode(0), 0); // the first invoice gets number 1
    EXPECT_EQ(TMethods::GetMaxSaleDetailCode(1), 0);
    // The conjunction numbers fall while the codes rise, so the answers 2 for argument 0 and 40
    // for argument 1 cannot be mistaken for each other, and the latter cannot be the number of the
    // last sale.
    addSale(1, QStringLiteral("1403/01/01"), 40);
    addSale(2, QStringLiteral("1403/01/02"), 30);
    exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No) VALUES (1, 1), (1, 2), (1, 3), (2, 1)"));
    exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date) VALUES (7, '1403/01/01')"));
    exec(QStringLiteral("INSERT INTO Jobs_Expense (Expense_Code, Conjunction_No, Expense_Date) VALUES (3, 9, '1403/01/01')"));
    exec(QStringLiteral("INSERT INTO Jobs_Depreciation_Expense (Depreciation_Code, Depreciation_Date) VALUES (5, '1403/01/01')"));
    addAccDocument(12, QStringLiteral("1403/01/01"));

    EXPECT_EQ(TMethods::GetMaxSaleCode(0), 2);
    EXPECT_EQ(TMethods::GetMaxSaleCode(1), 40);
    EXPECT_EQ(TMethods::GetMaxPurchaseCode(0), 7);
    EXPECT_EQ(TMethods::GetMaxPurchaseCode(1), 0); // NULL cross-reference numbers read as 0
    EXPECT_EQ(TMethods::GetMaxExpenseCode(0), 3);
    EXPECT_EQ(TMethods::GetMaxExpenseCode(1), 9);
    EXPECT_EQ(TMethods::GetMaxDepreciationCode(0), 5);
    EXPECT_EQ(TMethods::GetMaxDocCode(0), 12);
    // Counted within one document: sale 1 has entries up to 3, and sale 2 only entry 1.
    EXPECT_EQ(TMethods::GetMaxSaleDetailCode(1), 3);
    EXPECT_EQ(TMethods::GetMaxSaleDetailCode(2), 1);
    // A document without rows answers 0, so its first row would be given number 1.
    EXPECT_EQ(TMethods::GetMaxPurchaseDetailCode(7), 0);
    EXPECT_EQ(TMethods::GetMaxExpenseDetailCode(3), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(Lookups, AFailedLookupAnswersMinusOneAndNeverAFirstCode)
{
    // Sale 1 exists, so a failure reported as 0 would lead the caller to number 1 and collide with
    // it. That is why a failure must be told apart from an empty table.
    addSale(1, QStringLiteral("1403/01/01"), 1);
    breakConnection();
    const QList<QPair<const char *, std::function<std::int64_t()>>> cases{
        {"max sale", [] { return TMethods::GetMaxSaleCode(0); }},
        {"max row", [] { return TMethods::GetMaxSaleDetailCode(1); }},
        {"count", [] { return TMethods::TableHasValues(QStringLiteral("Jobs_Sale")); }},
        {"name", [] { return TMethods::NameExistsInTable(QStringLiteral("Units"), QStringLiteral("Unit_Name"), QStringLiteral("x")); }},
        {"fiscal year", [] { return TMethods::IsFiscalYearDuplicate(1, QStringLiteral("1403")); }},
        {"firm code", [] { return TMethods::FindDefaultFirmCode(); }},
        {"document after a date", [] { return TMethods::GetAccDocCode(QStringLiteral("1403/01/01")); }},
    };
    for (const auto &[what, ask] : cases) {
        SCOPED_TRACE(what);
        dialogs.clear();
        EXPECT_EQ(ask(), -1);
        EXPECT_TRUE(SQLErrorFlag);
        EXPECT_EQ(dialogs.messages().size(), 1);
    }
    // Starts with a leftover value, to show that a failed read empties it and that no caller can
    // carry on with an old date.
    QString date = QStringLiteral("stale");
    EXPECT_FALSE(TMethods::GetSaleDate(1, date));
    EXPECT_TRUE(date.isEmpty());
    EXPECT_FALSE(TMethods::GetLastEventDate(date));
    // This lookup returns the date itself and has no separate result, so a failure shows as an
    // empty text.
    EXPECT_TRUE(TMethods::GetAccDocDate(1).isEmpty());
}

TEST_P(Lookups, DocumentDatesByCode)
{
    addSale(1, QStringLiteral("1403/01/05"), 1);
    exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date) VALUES (1, '1403/02/01')"));
    exec(QStringLiteral("INSERT INTO Jobs_Expense (Expense_Code, Expense_Date) VALUES (1, '1403/03/01')"));
    exec(QStringLiteral("INSERT INTO Jobs_Depreciation_Expense (Depreciation_Code, Depreciation_Date) VALUES (1, '1403/04/01')"));
    addAccDocument(1, QStringLiteral("1403/05/01"));

    struct Case {
        const char *what;
        std::function<bool(std::int64_t, QString &)> read;
        QString date;
    };
    // Each document has code 1 but a date of its own, so a lookup that read the wrong table would
    // return the wrong date.
    const QList<Case> cases{{"sale", TMethods::GetSaleDate, QStringLiteral("1403/01/05")},
                            {"purchase", TMethods::GetPurchaseDate, QStringLiteral("1403/02/01")},
                            {"expense", TMethods::GetExpenseDate, QStringLiteral("1403/03/01")},
                            {"depreciation", TMethods::GetDepreciationExpenseDate, QStringLiteral("1403/04/01")},
                            {"accounting", TMethods::GetEventDate, QStringLiteral("1403/05/01")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString date = QStringLiteral("stale");
        EXPECT_TRUE(c.read(1, date));
        EXPECT_EQ(date, c.date);
        EXPECT_TRUE(c.read(2, date)); // no such document: an empty date, not a failure
        EXPECT_TRUE(date.isEmpty());
    }
    EXPECT_EQ(TMethods::GetAccDocDate(1), QStringLiteral("1403/05/01"));
    // These lookups clear the shared statement buffer behind them, unlike the counting ones, which
    // leave their text in it.
    EXPECT_TRUE(SharedSQLList.IsEmpty());
}

TEST_P(Lookups, AccountingDocumentsAroundADate)
{
    QString date = QStringLiteral("stale");
    // With no documents the call still succeeds and empties the date, since an empty table is not
    // an error.
    EXPECT_TRUE(TMethods::GetFirstEventDate(date));
    EXPECT_TRUE(date.isEmpty());
    EXPECT_EQ(TMethods::GetAccDocCode(QStringLiteral("1403/01/01")), 0);

    // The rows are entered out of order and two share a date, so the first and last dates must
    // come from comparing dates and not from the order of entry. Zero-padded year/month/day text
    // sorts in calendar order.
    addAccDocument(3, QStringLiteral("1403/02/10"));
    addAccDocument(1, QStringLiteral("1403/01/15"));
    addAccDocument(2, QStringLiteral("1403/01/15"));
    addAccDocument(4, QStringLiteral("1403/03/01"));
    EXPECT_TRUE(TMethods::GetFirstEventDate(date));
    EXPECT_EQ(date, QStringLiteral("1403/01/15"));
    EXPECT_TRUE(TMethods::GetLastEventDate(date));
    EXPECT_EQ(date, QStringLiteral("1403/03/01"));

    // The answer is the first document dated later than the given day, the day itself left out:
    // after 1403/01/15 it is 3 and not 1 or 2. Where two share the next date, the lower code is
    // given, and after the last date the answer is 0.
    const QList<QPair<QString, std::int64_t>> cases{{QStringLiteral("1402/12/29"), 1},
                                                    {QStringLiteral("1403/01/15"), 3},
                                                    {QStringLiteral("1403/02/10"), 4},
                                                    {QStringLiteral("1403/03/01"), 0}};
    for (const auto &[after, code] : cases)
        EXPECT_EQ(TMethods::GetAccDocCode(after), code) << after.toStdString();
}

TEST_P(Lookups, FirmsAndFiscalYearsOfTheMainDatabase)
{
    // Firms and periods live in the main database, so the shared connection is moved there from
    // the year that the fixture opened.
    ASSERT_TRUE(TMethods::ConnectToDataBase(server.on(MainDataBaseName), module.ADOConn));
    EXPECT_EQ(TMethods::FindDefaultFirmCode(), 1);
    exec(QStringLiteral("INSERT INTO Firm2 (Firm_Code, Firm_Name, Latin_Name) VALUES (4, 'الف', 'TNB')"));
    exec(QStringLiteral("INSERT INTO Financial_Period2 (Firm_Code, Fiscal_Year, Begin_Period, End_Period) "
                        "VALUES (4, '1403', '1403/01/01', '1403/12/30')"));
    // In spite of its name the lookup gives the next code to use: 1 before any firm is entered,
    // and 5 once firm 4 exists.
    EXPECT_EQ(TMethods::FindDefaultFirmCode(), 5);
    EXPECT_EQ(TMethods::IsFiscalYearDuplicate(4, QStringLiteral("1403")), 1);
    EXPECT_EQ(TMethods::IsFiscalYearDuplicate(4, QStringLiteral("1404")), 0);
    EXPECT_EQ(TMethods::IsFiscalYearDuplicate(5, QStringLiteral("1403")), 0);
    // The text is bound as a value, so its quotes cannot widen the condition and it matches no
    // year.
    EXPECT_EQ(TMethods::IsFiscalYearDuplicate(4, QStringLiteral("1403' OR '1'='1")), 0);
}

TEST_P(Lookups, CountsATableOfAnotherDatabase)
{
    exec(QStringLiteral("INSERT INTO Users (User_Name) VALUES ('a'), ('b')"));
    // The module is bound to the main database while the users were written to the year. The count
    // of 2 below must therefore come from the database named in the call, not from the bound one.
    ASSERT_TRUE(TMethods::ConnectToDataBase(server.on(MainDataBaseName), module.ADOConn));
    EXPECT_EQ(TMethods::TableHasValues(server.on(TestYear), QStringLiteral("Users")), 2);
    EXPECT_EQ(TMethods::TableHasValues(server.on(MainDataBaseName), QStringLiteral("Users")), 0);
    // A database that is not there is a failure, never an empty users table.
    EXPECT_EQ(TMethods::TableHasValues(server.on(QStringLiteral("TNB1399")), QStringLiteral("Users")), -1);
    EXPECT_TRUE(SQLErrorFlag);
    EXPECT_EQ(TMethods::TableHasValues(server.on(TestYear), QStringLiteral("NoSuchTable")), -1);
}

// Needs no database, so it is a plain test that runs once. The prefix keeps its slash, and what
// follows is a number only if it consists of digits once the spaces around it are trimmed.
TEST(SplitCodeAndNumber, SplitsAtTheFirstSlashAndReadsA64BitDigitString)
{
    struct Case {
        QString text, prefix;
        qint64 number;
        bool digits;
    };
    // "12/34/56" splits into "12/" and "34/56", which still has a slash and so is no number.
    // Persian digits are read like Latin ones, while signs and inner spaces are refused.
    // 3000000000 does not fit into 32 bits, and 9223372036854775807 is the largest 64-bit value;
    // one more gives false and 0, not a wrapped number.
    const QList<Case> cases{{"AB/123", "AB/", 123, true},
                            {"123", "", 123, true},
                            {"12/34/56", "12/", 0, false},
                            {"AB/x1", "AB/", 0, false},
                            {"", "", 0, false},
                            {"/7", "/", 7, true},
                            {"ب/45", "ب/", 45, true},
                            {"ب/۴۵", "ب/", 45, true},
                            {"AB/", "AB/", 0, false},
                            {"AB/ 12 ", "AB/", 12, true},
                            {"AB/1 2", "AB/", 0, false},
                            {"AB/-3", "AB/", 0, false},
                            {"AB/+3", "AB/", 0, false},
                            {"AB/3000000000", "AB/", 3000000000LL, true},
                            {"9223372036854775807", "", 9223372036854775807LL, true},
                            {"9223372036854775808", "", 0, false}};
    for (const Case &c : cases) {
        // Both outputs start with values no case expects, so they must be written on every path,
        // including the refused ones.
        QString prefix = QStringLiteral("stale");
        std::int64_t number = -1;
        EXPECT_EQ(SplitCodeAndNumber(c.text, prefix, number), c.digits) << c.text.toStdString();
        EXPECT_EQ(prefix, c.prefix) << c.text.toStdString();
        EXPECT_EQ(number, c.number) << c.text.toStdString();
    }
}

INSTANTIATE_ON_BOTH_ENGINES(Lookups);
