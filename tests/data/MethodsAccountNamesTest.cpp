/*
 * Checks the lookups that fetch an account's name or a single field from the year database. The
 * fixture stores one account at each of four levels, and the tests read them back through
 * TMethods, which returns text through an output argument and numbers as the result. Three
 * outcomes are kept apart: a value found, no matching row, and an error. The last two both read as
 * empty or zero, so SQLErrorFlag and the number of dialogs tell them from each other.
 */
#include <gtest/gtest.h>

#include "YearTestSupport.h"

namespace {

// The names are chosen to be awkward: Arabic and Persian forms of the same letters side by side,
// quotation marks, an apostrophe and the SQL wildcards. They must come back exactly as stored,
// without letters being unified.
class AccountNames : public YearDataBase
{
protected:
    void SetUp() override
    {
        YearDataBase::SetUp();
        // A fatal assertion in the base setup returns from that function alone, so this one has to
        // check and stop by itself.
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (4, ?)"), {QString::fromUtf8("کالا")});
        exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (4, 401, ?)"),
             {QString::fromUtf8("کالاي «ساختمانی» ك ی")});
        exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name) "
                            "VALUES (4, 401, 4010001, ?, ?)"),
             {QStringLiteral("O'Brien 100%_"), QString::fromUtf8("عدد")});
        // The code 4000000000 is above 2147483647, so a lookup that narrowed it to a signed 32-bit
        // number would miss the row.
        exec(QStringLiteral("INSERT INTO Detail_Accounts (Detail_Code, Sub_Code, DetAcc_Name) VALUES (4000000000, 4010001, 'det')"));
    }
};

TEST_P(AccountNames, NamesOfEveryLevelAndEmptyForNoAccount)
{
    QString name;
    TMethods::GetGroupAccountName(4, name);
    EXPECT_EQ(name, QString::fromUtf8("کالا"));
    TMethods::GetGenAccountName(401, name);
    EXPECT_EQ(name, QString::fromUtf8("کالاي «ساختمانی» ك ی"));
    TMethods::GetSubAccountName(4010001, name);
    EXPECT_EQ(name, QStringLiteral("O'Brien 100%_"));
    TMethods::GetSubAccountUnitName(4010001, name);
    EXPECT_EQ(name, QString::fromUtf8("عدد"));
    TMethods::GetDetAccountName(4000000000LL, name);
    EXPECT_EQ(name, QStringLiteral("det"));
    // No account 499 exists. The variable still holds "det" from the previous lookup, so it has to
    // be cleared, and a missing account is not an error: no flag and no dialog.
    TMethods::GetGenAccountName(499, name);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_FALSE(SQLErrorFlag);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(AccountNames, FieldGettersReadTheFirstRowOfTheirCondition)
{
    EXPECT_EQ(TMethods::GetFieldAsInteger(QStringLiteral("SystemSettings"), QStringLiteral("DefaultCodingApplied")), 0);
    exec(QStringLiteral("UPDATE SystemSettings SET DefaultCodingApplied = 1"));
    EXPECT_EQ(TMethods::GetFieldAsInteger(QStringLiteral("SystemSettings"), QStringLiteral("DefaultCodingApplied")), 1);

    const QString kind = QString::fromUtf8("موجودي اوليه");
    // The sum, 3000000025, does not fit a signed 32-bit number, which tests the large integer
    // getter and the text one alike.
    for (qint64 amount : {3000000000LL, 25LL})
        exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount) VALUES (7, ?, ?)"), {kind, amount});
    // Both conditions must hold, so the count and the sums cover just the two rows inserted above.
    const SqlCondition opening = SqlCondition::equals(QStringLiteral("Person_Code"), 7)
                                     .andAlso(SqlCondition::equals(QStringLiteral("Amount_Type"), kind));
    QString text;
    TMethods::GetFieldAsString(QStringLiteral("Jobs_SaleCheckout"), QStringLiteral("COUNT(*)"), text, opening);
    EXPECT_EQ(text, QStringLiteral("2"));
    // The function name is accepted in lower case too.
    TMethods::GetFieldAsString(QStringLiteral("Jobs_SaleCheckout"), QStringLiteral("sum(Amount)"), text, opening);
    EXPECT_EQ(text.toLongLong(), 3000000025LL);
    EXPECT_EQ(TMethods::GetFieldAsLargeInt(QStringLiteral("Jobs_SaleCheckout"), QStringLiteral("SUM(Amount)"), opening), 3000000025LL);
    // Person 8 has no rows. SUM over no rows is null in SQL, and it must read as 0.
    EXPECT_EQ(TMethods::GetFieldAsLargeInt(QStringLiteral("Jobs_SaleCheckout"), QStringLiteral("SUM(Amount)"),
                                           SqlCondition::equals(QStringLiteral("Person_Code"), 8)),
              0);
    // This form takes the key field second and the field to return last, with the key value
    // between them.
    TMethods::GetFieldAsString(QStringLiteral("Subsidiary_Accounts"), QStringLiteral("Sub_Code"), text, 4010001,
                               QStringLiteral("SubAcc_Name"));
    EXPECT_EQ(text, QStringLiteral("O'Brien 100%_"));
    TMethods::GetFieldAsString(QStringLiteral("Subsidiary_Accounts"), QStringLiteral("SubAcc_Name"), text,
                               SqlCondition::equals(QStringLiteral("SubAcc_Name"), QStringLiteral("O'Brien 100%_")));
    EXPECT_EQ(text, QStringLiteral("O'Brien 100%_"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Table and field names become part of the statement text, so they are checked against the known
// tables. A plain column, COUNT(*) or a function over a known column passes; additions after a
// name, unknown names, SUM(*) and arithmetic do not.
TEST_P(AccountNames, NamesThatAreNotTheTemplatesAreRefusedBeforeAnySql)
{
    struct Case {
        const char *table;
        const char *field;
    };
    const Case cases[] = {
        {"SystemSettings", "DefaultCodingApplied FROM Users --"},
        {"SystemSettings", "PassWord"},
        {"Users; DROP TABLE Units", "User_Name"},
        {"NoTable", "X"},
        {"Jobs_SaleCheckout", "SUM(*)"},
        {"Jobs_SaleCheckout", "SUM(Amount) + 1"},
        {"Jobs_SaleCheckout", "MAX(NoColumn)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // The old text shows that a refusal clears the output and does not merely leave it alone.
        QString text = QStringLiteral("stale");
        TMethods::GetFieldAsString(QString::fromUtf8(c.table), QString::fromUtf8(c.field), text);
        EXPECT_TRUE(text.isEmpty());
        EXPECT_TRUE(SQLErrorFlag);
    }
    QString text;
    // The key field of the keyed form is checked in the same way as the returned field.
    TMethods::GetFieldAsString(QStringLiteral("Subsidiary_Accounts"), QStringLiteral("Sub_Code = 1 OR 1"), text, 1,
                               QStringLiteral("SubAcc_Name"));
    EXPECT_TRUE(text.isEmpty());
    // One dialog for each refusal: the seven cases and the key field make eight.
    EXPECT_EQ(dialogs.messages().size(), int(std::size(cases)) + 1);
    // The count can be read only if the Units table still exists.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Units")), QStringList("0"));
}

TEST_P(AccountNames, AFailedQueryReadsAsEmptyOrZero)
{
    // The names are valid here, so the check lets them through and the query itself fails. Both
    // getters then fall back to empty or 0, and each shows one dialog.
    dropTable(QStringLiteral("Detail_Accounts"));
    QString name = QStringLiteral("stale");
    TMethods::GetDetAccountName(4000000000LL, name);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(SQLErrorFlag);
    EXPECT_EQ(TMethods::GetFieldAsLargeInt(QStringLiteral("Detail_Accounts"), QStringLiteral("Detail_Code")), 0);
    EXPECT_EQ(dialogs.messages().size(), 2);
}

INSTANTIATE_ON_BOTH_ENGINES(AccountNames);

} // namespace
