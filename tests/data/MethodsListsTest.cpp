/*
 * Checks the list queries for the phone book, people, cities, cheques, banks and cheque leaves. A
 * list function of TMethods takes a SqlCondition and gives back a query, which the tests read
 * through ListRows(), hand to a DataSet or count with ListRowCount(). Several tests write rows out
 * of order or without their partner row, so that sorting, numbering and outer joins have to come
 * from the query itself. The invoice party, a list whose table is gone and the trade dates of a
 * second year database are covered as well.
 */
#include <gtest/gtest.h>

#include "ListQueryTestSupport.h"
#include "YearTestSupport.h"
#include "data/MethodsReports.h"
#include "data/ReportQuery.h"
#include "platform/DataSet.h"

namespace {

class Lists : public YearDataBase
{
protected:
    // The database assigns Person_Code, and tests that refer to it expect 1 for the first person,
    // 2 for the next and so on, so the order of these calls matters.
    void person(const QString &first, const QString &last)
    {
        exec(QStringLiteral("INSERT INTO Jobs_People (FirstName, LastName) VALUES (?, ?)"), {first, last});
    }
    void telBook(const QString &first, const QString &last, const QString &tel)
    {
        exec(QStringLiteral("INSERT INTO Jobs_TelBook (FirstName, LastName, Tel) VALUES (?, ?, ?)"), {first, last, tel});
    }
    // The person is a variant so that a cheque can be stored with a NULL Person_Code.
    void receivedCheque(const QString &serial, const QVariant &person, const QString &due, qint64 amount)
    {
        exec(QStringLiteral("INSERT INTO Jobs_ReceivedCheques (Serial_No, Person_Code, Due_Date, Cheque_Amount, Cheque_Status) "
                            "VALUES (?, ?, ?, ?, 'x')"),
             {serial, person, due, amount});
    }
};

TEST_P(Lists, PhoneBookWithoutConditionIsTheWholeBookByFullName)
{
    telBook(QStringLiteral("Zahra"), QStringLiteral("B"), QStringLiteral("1"));
    telBook(QStringLiteral("Ali"), QStringLiteral("C"), QStringLiteral("2"));
    telBook(QStringLiteral("Ali"), QStringLiteral("A"), QStringLiteral("3"));
    // The rows went in as Zahra B, Ali C, Ali A. Sorting by the joined name puts Ali A first, the
    // last name deciding between the two Alis.
    EXPECT_EQ(ListRows(TMethods::SearchTelBook(SqlCondition()), {QStringLiteral("FullName"), QStringLiteral("Tel")}),
              QStringList({"Ali A|3", "Ali C|2", "Zahra B|1"}));
}

// Quotes, % and _ typed by the user are matched as they are, never as SQL or as patterns.
TEST_P(Lists, TypedTextIsBoundAndMatchedLiterally)
{
    // The second row is a near miss for the first: read as a pattern, 50%_ would find 50xyoff too,
    // and a lone % would find all three rows.
    telBook(QStringLiteral("O'Brien"), QStringLiteral("50%_off"), QStringLiteral("1"));
    telBook(QStringLiteral("OXBrien"), QStringLiteral("50xyoff"), QStringLiteral("2"));
    telBook(QStringLiteral("Robert'); DELETE FROM Jobs; --"), QString(), QStringLiteral("3"));
    struct Case {
        const char *text;
        QStringList tels;
    };
    // "Brien 50" runs across the first and last name, so the match is on the joined name with its
    // space. A lone backslash has to find nothing instead of acting as an escape sign.
    const Case cases[] = {
        {"O'Brien", {"1"}}, {"50%_", {"1"}}, {"%", {"1"}}, {"_", {"1"}}, {"Brien 50", {"1", "2"}},
        {"'); DELETE FROM Jobs; --", {"3"}}, {"\\", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const SqlCondition typed = SqlCondition::like(QStringLiteral("FullName"), QString::fromUtf8(c.text));
        EXPECT_EQ(ListRows(TMethods::SearchTelBook(typed), {QStringLiteral("Tel")}), c.tels);
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Jobs_TelBook")).toInt(), 3);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(Lists, PeopleOfAKindAreListedOnceEach)
{
    person(QStringLiteral("Buyer"), QStringLiteral("Twice"));     // 1: two sales
    person(QStringLiteral("Seller"), QStringLiteral("Both"));     // 2: an expense and two purchases
    person(QStringLiteral("Expense"), QStringLiteral("Only"));    // 3: an expense
    person(QStringLiteral("Nobody"), QStringLiteral("Yet"));      // 4
    person(QStringLiteral("Plan"), QStringLiteral("Holder"));     // 5: an installment plan
    exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, Person_Code) VALUES (1, '1403/01/01', 1), "
                        "(2, '1403/01/02', 1)"));
    exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date, Person_Code) VALUES (1, '1403/01/01', 2), "
                        "(2, '1403/01/02', 2)"));
    exec(QStringLiteral("INSERT INTO Jobs_Expense (Expense_Code, Expense_Date, Person_Code) VALUES (1, '1403/01/01', 2), "
                        "(2, '1403/01/02', 3)"));
    exec(QStringLiteral("INSERT INTO Jobs_InstallmentList (Person_Code) VALUES (5)"));
    struct Case {
        TPersonType kind;
        QStringList codes;
    };
    // The codes follow the full names: Buyer Twice 1, Expense Only 3, Nobody Yet 4, Plan Holder 5,
    // Seller Both 2. Person 2 has two purchases and an expense but is listed once even under the
    // combined kind, so documents must not multiply a person.
    const Case cases[] = {
        {ptBuyer, {"1"}}, {ptSeller, {"2"}}, {PtExpense, {"3", "2"}}, {ptSellerExpense, {"3", "2"}},
        {ptInstallment, {"5"}}, {ptAll, {"1", "3", "4", "5", "2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(ListRows(TMethods::SelectPeople(SqlCondition(), c.kind), {QStringLiteral("Person_Code")}), c.codes);
    }
    const SqlCondition named = SqlCondition::like(QStringLiteral("FullName"), QStringLiteral("Only"));
    EXPECT_EQ(ListRows(TMethods::SelectPeople(named, ptSellerExpense), {QStringLiteral("FullName")}),
              QStringList({"Expense Only"}));
}

// The party block of a printed invoice takes the address as typed; a province name with the
// separator alone, which earlier versions stored untyped for a new person, is no address.
TEST_P(Lists, AnInvoicesPartyHasTheAddressAsTyped)
{
    // Only province 14 together with its own name and the separator is blanked. The same text
    // without a province, or with another province's name, is printed as typed, so the comparison
    // must use the name of the person's own province.
    const struct {
        const char *name;
        QVariant province, address;
        QString printed;
    } cases[] = {
        {"typed", 14, QStringLiteral("خیابان امام، پلاک ۳"), QStringLiteral("خیابان امام، پلاک ۳")},
        {"typed after the province", 14, QStringLiteral("زنجان - ابهر، خیابان امام"), QStringLiteral("زنجان - ابهر، خیابان امام")},
        {"the province alone, stored untyped", 14, QStringLiteral("زنجان - "), QString()},
        {"another province's name alone, typed", 14, QStringLiteral("تهران - "), QStringLiteral("تهران - ")},
        {"no province", QVariant(), QStringLiteral("زنجان - "), QStringLiteral("زنجان - ")},
        {"none", 14, QVariant(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("INSERT INTO Jobs_People (FirstName, LastName, OstanCode, Address) VALUES ('a', ?, ?, ?)"),
             {QString::fromUtf8(c.name), c.province, c.address});
        const qint64 code = value(QStringLiteral("SELECT MAX(Person_Code) FROM Jobs_People")).toLongLong();
        ReportQuery party;
        ASSERT_TRUE(TMethods::OpenInvoicePersonQuery(party, code));
        ASSERT_EQ(party.recordCount(), 1);
        party.first();
        // Qt compares an empty string and a null QString as equal, so a NULL address and a blanked
        // one can both be expected as QString().
        EXPECT_EQ(party.field(QStringLiteral("Address")).asString(), c.printed);
    }
}

TEST_P(Lists, CitiesOfAProvinceWithItsName)
{
    const QStringList rows = ListRows(TMethods::SelectCity(SqlCondition::equals(QStringLiteral("OstanCode"), 19)),
                                      {QStringLiteral("OstanCode"), QStringLiteral("CityCode")});
    EXPECT_EQ(rows, QStringList({"19|1900001"}));
    // Pins the set and order of the columns, with the names in lower case.
    EXPECT_EQ(ListColumns(TMethods::SelectCity(SqlCondition())),
              QStringList({"ostancode", "ostanname", "citycode", "cityname"}));
}

TEST_P(Lists, ReceivableChequesAreNumberedByDueDateAfterTheCondition)
{
    person(QStringLiteral("Ali"), QStringLiteral("A"));
    receivedCheque(QStringLiteral("S-3"), 1, QStringLiteral("1403/03/01"), 300);
    receivedCheque(QStringLiteral("S-1"), 1, QStringLiteral("1403/01/01"), 100);
    receivedCheque(QStringLiteral("S-2"), QVariant(), QStringLiteral("1403/02/01"), 200); // its drawer is unknown
    const QStringList columns{QStringLiteral("RowNumber"), QStringLiteral("Serial_No"), QStringLiteral("Amount"),
                              QStringLiteral("FullName"), QStringLiteral("Amount_Type")};
    const QString kind = QStringLiteral("چک دريافتني");
    // The numbers follow the due date, not the order of insertion, which was S-3, S-1, S-2. S-2
    // has no person, so its FullName is NULL, but the cheque must not drop out of the list.
    EXPECT_EQ(ListRows(TMethods::OpenReceivableCheques(SqlCondition()), columns),
              QStringList({"1|S-1|100|Ali A|" + kind, "2|S-2|200|NULL|" + kind, "3|S-3|300|Ali A|" + kind}));
    // S-1, due 1403/01/01, falls out and S-2 becomes row 1 instead of keeping its 2, so the
    // condition has to be applied before the rows are numbered.
    const SqlCondition later(QStringLiteral("DueDate > ?"), {QStringLiteral("1403/01/15")});
    EXPECT_EQ(ListRows(TMethods::OpenReceivableCheques(later), {QStringLiteral("RowNumber"), QStringLiteral("Serial_No")}),
              QStringList({"1|S-2", "2|S-3"}));
    EXPECT_EQ(ListRows(TMethods::SelectReceivableCheques(SqlCondition()), {QStringLiteral("Serial_No")}),
              QStringList({"S-1", "S-2", "S-3"}));
}

TEST_P(Lists, AListFeedsAQueryDatasetInItsOrder)
{
    // Written from 5 down to 1, so a read in insertion order would not begin with bank 2. The
    // condition Bank_Code > 1 then leaves the four banks 2 to 5.
    for (int i = 5; i >= 1; --i)
        exec(QStringLiteral("INSERT INTO Jobs_Bank (Bank_Code, Bank_Name, Branch, AccountNumber) VALUES (?, ?, 'b', ?)"),
             {i, QStringLiteral("bank %1").arg(i), QString::number(i)});
    DataSet banks(module.ADOConn, QStringLiteral("banks"));
    TMethods::SelectBank(SqlCondition(QStringLiteral("Bank_Code > ?"), {1})).ApplyTo(banks);
    ASSERT_TRUE(banks.open()) << banks.lastError().toStdString();
    EXPECT_EQ(banks.recordCount(), 4);
    EXPECT_EQ(banks.value(QStringLiteral("Bank_Name")).asString(), QStringLiteral("bank 2"));
    EXPECT_TRUE(banks.isReadOnly());
}

TEST_P(Lists, RowCountOfAList)
{
    telBook(QStringLiteral("Ali"), QStringLiteral("A"), QStringLiteral("1"));
    telBook(QStringLiteral("Reza"), QStringLiteral("R"), QStringLiteral("2"));
    telBook(QStringLiteral("Ali"), QStringLiteral("B"), QStringLiteral("3"));
    EXPECT_EQ(TMethods::ListRowCount(TMethods::SearchTelBook(SqlCondition())), 3);
    EXPECT_EQ(TMethods::ListRowCount(TMethods::SearchTelBook(SqlCondition::like(QStringLiteral("FirstName"), QStringLiteral("Ali")))), 2);
    // A lone quote is bound as text and finds nothing, which gives 0; a statement broken by it
    // would answer -1.
    EXPECT_EQ(TMethods::ListRowCount(TMethods::SearchTelBook(SqlCondition::like(QStringLiteral("FirstName"), QStringLiteral("'")))), 0);
}

// A failed list is never an empty one: the count answers -1 and the query stays closed.
TEST_P(Lists, AFailedListShowsTheErrorAndOpensNothing)
{
    exec(QStringLiteral("DROP TABLE Jobs_TelBook"));
    QSqlQuery query;
    EXPECT_FALSE(TMethods::OpenSQLQuery(query, TMethods::SearchTelBook(SqlCondition())));
    EXPECT_TRUE(SQLErrorFlag);
    EXPECT_FALSE(query.isActive());
    EXPECT_EQ(TMethods::ListRowCount(TMethods::SearchTelBook(SqlCondition())), -1);
    EXPECT_TRUE(SQLErrorFlag);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.lastText().startsWith(QueryErrorText));
}

TEST_P(Lists, ChequeBookLeavesWithTheirBankAccount)
{
    exec(QStringLiteral("INSERT INTO Jobs_Bank (Bank_Name, Branch, AccountNumber, AccountOwner) VALUES ('b', 'c', '77-1', 'me')"));
    exec(QStringLiteral("INSERT INTO Jobs_ChecksBook (FirstSheetSerialNo, NumberOfSheets, Bank_Code) VALUES ('25/1', 2, 1)"));
    exec(QStringLiteral("INSERT INTO Jobs_ChecksBook (FirstSheetSerialNo, NumberOfSheets, Bank_Code) VALUES ('30/1', 1, 9)"));
    // The last argument is the book's number, as the BookNo column below shows: book 1 gets the
    // leaves 25/1 and 25/2, book 2 the single leaf 30/1.
    ASSERT_TRUE(TMethods::CreateCheckSerials(QStringLiteral("25/1"), 2, 1));
    ASSERT_TRUE(TMethods::CreateCheckSerials(QStringLiteral("30/1"), 1, 2));
    const QStringList columns{QStringLiteral("BookNo"), QStringLiteral("RowNo"), QStringLiteral("Serial_No"),
                              QStringLiteral("AccountNumber"), QStringLiteral("FirstSheetSerialNo")};
    EXPECT_EQ(ListRows(TMethods::OpenChequeSerialsQuery(SqlCondition::equals(QStringLiteral("BookNo"), 1)), columns),
              QStringList({"1|1|25/1|77-1|25/1", "1|2|25/2|77-1|25/1"}));
    // The second book names a bank that is not there; its leaf still lists.
    EXPECT_EQ(ListRows(TMethods::OpenChequeSerialsQuery(SqlCondition::equals(QStringLiteral("BookNo"), 2)), columns),
              QStringList({"2|1|30/1|NULL|30/1"}));
}

TEST_P(Lists, TradeDatesOfAnotherYear)
{
    QString error;
    const QString other = QStringLiteral("TNB1402");
    ASSERT_NO_FATAL_FAILURE(server.createDataBase(other, TemplateStatements(TemplateKind::Year, GetParam(), &error)));
    // The outputs start with a text so that an untouched argument would show: a year without sales
    // still succeeds and has to leave both empty.
    QString from = QStringLiteral("x");
    QString to = QStringLiteral("x");
    EXPECT_TRUE(TMethods::GetGenDocMinMaxDate(other, from, false, to));
    EXPECT_EQ(from, QString());
    EXPECT_EQ(to, QString());
    {
        // The connection and its query end with this block, before the function under test reads
        // the rows they wrote.
        QSqlDatabase db = OwnConnection(TMethods::GetConnectionString(CurrentConnInfo, other));
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1402/05/01'), "
                                          "(2, '1402/01/09'), (3, '1402/12/29')")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date) VALUES (1, '1402/02/02')")));
    }
    // Later than the other year's dates, so it would appear as the maximum if the current database
    // were read by mistake.
    exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/06/06')")); // this year's own
    EXPECT_TRUE(TMethods::GetGenDocMinMaxDate(other, from, false, to));
    EXPECT_EQ(from + QLatin1Char('-') + to, QStringLiteral("1402/01/09-1402/12/29"));
    // With true the purchases are read instead of the sales. There is a single purchase, so the
    // lowest and the highest date are the same.
    EXPECT_TRUE(TMethods::GetGenDocMinMaxDate(other, from, true, to));
    EXPECT_EQ(from + QLatin1Char('-') + to, QStringLiteral("1402/02/02-1402/02/02"));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A text that is no plain database name is refused with one message. Both outputs still held
    // 1402/02/02 and are emptied, so a caller cannot go on with the former range.
    EXPECT_FALSE(TMethods::GetGenDocMinMaxDate(QStringLiteral("x; DROP TABLE Jobs_Sale"), from, false, to));
    EXPECT_TRUE(from.isEmpty() && to.isEmpty());
    EXPECT_EQ(dialogs.messages().size(), 1);
}

INSTANTIATE_ON_BOTH_ENGINES(Lists);

} // namespace
