/*
 * Drives the rules for posting and deleting people, phone book entries, warehouses and units
 * through the data sets of the fixture's module. A test posts a row with postNew or pressPost, or
 * calls remove(), then compares lastRefusal() for the message and field, the recorded dialogs for
 * warnings and questions, and row counts read by SQL. Case tables run one after another against
 * the same data, so a loop has to undo what its pass left behind: the refused row, the dialogs or
 * the referring rows. ConfirmRowDelete is shared state that decides whether deleting a person asks
 * first, and some tests switch it off before calling remove().
 */
#include <gtest/gtest.h>

#include "MasterRulesFixture.h"
#include "data/DmRowRules.h"
#include "data/DmRulesPeopleUnits.h"

namespace {

using PeopleRules = MasterRulesYear;
using WarehouseUnitRules = MasterRulesYear;

const QString ValidNationalCode = QStringLiteral("0013542419");

// A refused post has to name the field at fault as well as the message, and must leave Jobs_People
// empty.
TEST_P(PeopleRules, APersonIsRefusedWithItsMessageAndField)
{
    // A case supplies valid values around its one fault, so that another rule does not answer
    // first. The blank last name expects the same message as the missing one, so spaces count as
    // empty. The code 0013542418 fails on its check digit: the weighted sum of the first nine
    // digits is 101, the remainder by 11 is 2, and 11 - 2 gives 9, not 8. Province 14 with city
    // 1500001 is refused, while 14 with 1400002 is accepted in the next test.
    const struct {
        const char *name;
        QList<std::pair<QString, QVariant>> values;
        QString message, field;
    } cases[] = {
        {"no last name", {{"PersonType", NaturalPerson}, {"FirstName", QStringLiteral("علی")}}, MsgPersonLastNameEmpty,
         "LastName"},
        {"company without a name", {{"PersonType", PrivateLegalPerson}, {"LastName", QStringLiteral(" ")}},
         MsgPersonLastNameEmpty, "LastName"},
        {"natural person without first name", {{"PersonType", NaturalPerson}, {"LastName", QStringLiteral("رضایی")}},
         MsgFirstNameEmpty, "FirstName"},
        {"invalid national code",
         {{"PersonType", NaturalPerson}, {"FirstName", QStringLiteral("علی")}, {"LastName", QStringLiteral("رضایی")},
          {"NationalIdentity", QStringLiteral("0013542418")}, {"CityCode", 1400001}},
         MsgNationalCodeInvalid, "NationalIdentity"},
        {"city of another province",
         {{"PersonType", PrivateLegalPerson}, {"LastName", QStringLiteral("شرکت")}, {"EconomicCode", QStringLiteral("1")},
          {"NationalIdentity", QStringLiteral("10101234565")}, {"OstanCode", 14}, {"CityCode", 1500001}},
         MsgCityNotInProvince, "OstanCode"},
    };
    DataSet &people = module.Tbl_JobPeolpe;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        EXPECT_FALSE(postNew(people, c.values));
        // Only the last text is compared, so a warning given before the refusal does not fail the
        // case.
        EXPECT_EQ(said(people).last(), c.message);
        EXPECT_EQ(people.lastRefusal().fieldName, c.field);
        // A refused row stays open for editing; cancelling it lets the next case start with a new
        // row.
        people.cancel();
    }
    EXPECT_EQ(count(QStringLiteral("Jobs_People")), 0);
}

// These faults only warn: the row is saved and the messages are collected in dialogs. An invalid
// identifier warns for a company, whereas an invalid national code refuses a natural person in the
// test above.
TEST_P(PeopleRules, WarningsLetThePersonBeSavedWithTheAddressAsTyped)
{
    // Last name, province and city are left out here and appended in the loop, so the expected
    // warnings concern the identity fields alone. The company also warns about its missing
    // economic code; the government office does not.
    const struct {
        const char *name;
        QList<std::pair<QString, QVariant>> values;
        QStringList warnings;
    } cases[] = {
        {"the stand-in national code",
         {{"PersonType", NaturalPerson}, {"FirstName", QStringLiteral("علی")}, {"NationalIdentity", DummyNationalCode}},
         {}},
        {"no national code", {{"PersonType", NaturalPerson}, {"FirstName", QStringLiteral("علی")}},
         {MsgNationalCodeEmpty}},
        {"company with an invalid identifier",
         {{"PersonType", PrivateLegalPerson}, {"NationalIdentity", QStringLiteral("10101234560")}},
         {MsgNationalIdInvalid, MsgEconomicCodeEmpty}},
        {"government office", {{"PersonType", GovernmentBody}}, {MsgNationalIdEmpty}},
    };
    DataSet &people = module.Tbl_JobPeolpe;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        QList<std::pair<QString, QVariant>> values = c.values;
        values << std::pair<QString, QVariant>{"LastName", QStringLiteral("رضایی")}
               << std::pair<QString, QVariant>{"OstanCode", 14} << std::pair<QString, QVariant>{"CityCode", 1400002};
        EXPECT_TRUE(postNew(people, values));
        // The whole list is compared, so an extra warning or a different order fails too.
        EXPECT_EQ(dialogs.texts(), c.warnings);
        // Nothing typed, no address: the province and city are fields of their own.
        EXPECT_EQ(people.value(QStringLiteral("Address")).asString(), QString());
        // Two of the four cases give no first name, yet the saved row must hold a value there and
        // not NULL.
        EXPECT_FALSE(people.value(QStringLiteral("FirstName")).isNull());
    }
    // Without province and city the row is still saved, and the missing city is the one warning.
    dialogs.clear();
    EXPECT_TRUE(postNew(people, {{"PersonType", GovernmentBody}, {"LastName", QStringLiteral("اداره")},
                                 {"NationalIdentity", QStringLiteral("10101234565")}}));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgCityEmpty});
    // Comparing with QString() in the loop cannot tell an empty string from a null one, since Qt
    // treats them as equal; this line checks for NULL itself.
    EXPECT_TRUE(people.value(QStringLiteral("Address")).isNull());
    // A typed address is kept as typed.
    dialogs.clear();
    // The row repeats the NationalIdentity saved just above and must still post.
    EXPECT_TRUE(postNew(people, {{"PersonType", GovernmentBody}, {"LastName", QStringLiteral("اداره دوم")},
                                 {"NationalIdentity", QStringLiteral("10101234565")}, {"OstanCode", 14},
                                 {"CityCode", 1400002}, {"Address", QStringLiteral("خیابان امام، پلاک ۳")}}));
    EXPECT_EQ(people.value(QStringLiteral("Address")).asString(), QStringLiteral("خیابان امام، پلاک ۳"));
}

TEST_P(PeopleRules, APersonNamedByDocumentsOrTreasuryRowsIsNeverDeleted)
{
    // The single placeholder in each statement takes the person's code, and usedIn is the part of
    // the refusal text that names the kind of use.
    const struct {
        const char *name;
        QString sql;
        QString usedIn;
    } cases[] = {
        {"purchase", "INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date, Person_Code) VALUES (1, '1403/01/05', ?)",
         UsedInPersonPurchases},
        {"sale", "INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, Person_Code) VALUES (1, '1403/01/05', ?)", UsedInPersonSales},
        {"expense", "INSERT INTO Jobs_Expense (Expense_Code, Expense_Date, Person_Code) VALUES (1, '1403/01/05', ?)",
         UsedInPersonExpenses},
        {"opening credit", "INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount) VALUES (?, 'x', 10)",
         UsedInPersonReceipts},
        {"payment", "INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount) VALUES (?, 10)", UsedInPersonPayments},
        {"received cheque", "INSERT INTO Jobs_ReceivedCheques (Serial_No, Person_Code) VALUES ('77', ?)",
         UsedInPersonReceivedCheques},
        {"installment plan", "INSERT INTO Jobs_InstallmentList (Person_Code) VALUES (?)", UsedInPersonInstallments},
    };
    DataSet &people = module.Tbl_JobPeolpe;
    ASSERT_TRUE(postNew(people, {{"PersonType", GovernmentBody}, {"LastName", QStringLiteral("اداره")},
                                 {"NationalIdentity", QStringLiteral("10101234565")}, {"CityCode", 1400001}}));
    // Person_Code was not among the posted values, so it is read back from the saved row, which
    // stays current for the remove() calls below.
    const QVariant code = people.value(QStringLiteral("Person_Code")).value();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(c.sql, {code});
        EXPECT_FALSE(people.remove());
        // The message is put together from fixed pieces around the person's last name and the kind
        // of use.
        EXPECT_EQ(people.lastRefusal().message,
                  MsgPersonUsedOpen + QStringLiteral("اداره") + MsgPersonUsedMiddle + c.usedIn + MsgNotDeletable);
        // The referring rows are cleared after each case; a leftover purchase, for instance, would
        // still refer to the person when the sale case runs.
        for (const char *table : {"Jobs_Purchase", "Jobs_Sale", "Jobs_Expense", "Jobs_SaleCheckout",
                                  "Jobs_PurchaseCheckout", "Jobs_ReceivedCheques", "Jobs_InstallmentList"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
    EXPECT_EQ(count(QStringLiteral("Jobs_People")), 1);

    // With no use left, the delete comes down to the question: answering no keeps the row, and
    // with ConfirmRowDelete off it goes through without a queued answer.
    dialogs.expectMessage(mrNo, MsgConfirmRowDelete);
    EXPECT_FALSE(people.remove());
    ConfirmRowDelete = false;
    EXPECT_TRUE(people.remove());
    EXPECT_EQ(count(QStringLiteral("Jobs_People")), 0);
}

// A use check that cannot run must count as a refusal, not as finding no use.
TEST_P(PeopleRules, AFailedUseCheckRefusesTheDelete)
{
    DataSet &people = module.Tbl_JobPeolpe;
    ASSERT_TRUE(postNew(people, {{"PersonType", GovernmentBody}, {"LastName", QStringLiteral("اداره")},
                                 {"NationalIdentity", QStringLiteral("10101234565")}, {"CityCode", 1400001}}));
    // Renaming the table makes a query on Jobs_InstallmentList fail, although no row refers to the
    // person.
    exec(QStringLiteral("ALTER TABLE Jobs_InstallmentList RENAME TO Jobs_InstallmentList_Gone"));
    dialogs.clear();
    // With the question switched off, the error is the only dialog expected below.
    ConfirmRowDelete = false;
    EXPECT_FALSE(people.remove());
    // The refusal is silent because the error dialog has already told the user.
    EXPECT_TRUE(people.lastRefusal().isSilent());
    // ASSERT stops the test here, so first() is not called on an empty list.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().kind, mtError);
    EXPECT_EQ(count(QStringLiteral("Jobs_People")), 1);
}

TEST_P(PeopleRules, APhoneBookEntryNeedsBothNamesAndItsDeleteIsAlwaysAsked)
{
    DataSet &book = module.Tbl_JobsTelBook;
    EXPECT_FALSE(postNew(book, {{"LastName", QStringLiteral("رضایی")}}));
    EXPECT_EQ(book.lastRefusal().message, MsgTelFirstNameEmpty);
    EXPECT_EQ(book.lastRefusal().fieldName, QStringLiteral("FirstName"));
    set(book, QStringLiteral("FirstName"), QStringLiteral("علی"));
    set(book, QStringLiteral("LastName"), QString());
    // The refused row is still being edited, so the test corrects its fields and posts the same
    // row again without cancelling.
    EXPECT_FALSE(pressPost(book));
    EXPECT_EQ(book.lastRefusal().message, MsgTelLastNameEmpty);
    EXPECT_EQ(book.lastRefusal().fieldName, QStringLiteral("LastName"));
    set(book, QStringLiteral("LastName"), QStringLiteral("رضایی"));
    ASSERT_TRUE(pressPost(book));

    // Unlike the delete of a person, this one asks even with the setting off, and with a text of
    // its own.
    ConfirmRowDelete = false;
    dialogs.expectMessage(mrNo, MsgConfirmRowDataDelete);
    EXPECT_FALSE(book.remove());
    dialogs.expectMessage(mrYes, MsgConfirmRowDataDelete);
    EXPECT_TRUE(book.remove());
}

// ---- warehouses and units ----

TEST_P(WarehouseUnitRules, WarehousesAndUnitsAreRefusedWithTheirMessageAndField)
{
    exec(QStringLiteral("INSERT INTO Jobs_Warehouse (Warehouse_Name, Warehouseman_Name) VALUES ('مرکزی', 'الف')"));
    exec(QStringLiteral("INSERT INTO Units (Unit_Name) VALUES ('عدد')"));
    // The rows were inserted by plain SQL, so both data sets must be read again before they can
    // show them.
    ASSERT_TRUE(module.Tbl_JobWarehouse.requery() && module.Tbl_Units.requery());
    const struct {
        const char *name;
        // A pointer to member lets one table of cases cover both data sets; the loop applies it to
        // module.
        DataSet TDM_Tables::*table;
        QList<std::pair<QString, QVariant>> values;
        QString message, field;
    } cases[] = {
        {"warehouse without name", &TDM_Tables::Tbl_JobWarehouse, {{"Warehouseman_Name", QStringLiteral("ب")}},
         MsgWarehouseNameEmpty, "Warehouse_Name"},
        {"warehouse name taken", &TDM_Tables::Tbl_JobWarehouse,
         {{"Warehouse_Name", QStringLiteral(" مرکزی ")}, {"Warehouseman_Name", QStringLiteral("ب")}},
         MsgWarehouseNameDuplicate, "Warehouse_Name"},
        {"warehouse without keeper", &TDM_Tables::Tbl_JobWarehouse, {{"Warehouse_Name", QStringLiteral("فرعی")}},
         MsgWarehousemanEmpty, "Warehouseman_Name"},
        {"unit without name", &TDM_Tables::Tbl_Units, {{"Unit_Name", QStringLiteral("  ")}}, MsgUnitNameEmpty, "Unit_Name"},
        {"unit name taken", &TDM_Tables::Tbl_Units, {{"Unit_Name", QStringLiteral("عدد ")}}, MsgUnitNameDuplicate,
         "Unit_Name"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet &table = module.*c.table;
        EXPECT_FALSE(postNew(table, c.values));
        EXPECT_EQ(table.lastRefusal().message, c.message);
        EXPECT_EQ(table.lastRefusal().fieldName, c.field);
        table.cancel();
    }
    // The stored name itself is no duplicate of its row.
    ASSERT_TRUE(module.Tbl_Units.locate(QStringLiteral("Unit_Name"), QStringLiteral("عدد")));
    // Retyping the name with spaces around it gives the stored name once trimmed. The duplicate
    // check has to leave out the row being edited, or no unit could be saved again under its own
    // name.
    ASSERT_TRUE(module.Tbl_Units.edit());
    set(module.Tbl_Units, QStringLiteral("Unit_Name"), QStringLiteral(" عدد "));
    EXPECT_TRUE(pressPost(module.Tbl_Units));
    // The refused units were never stored, so the table holds one row and the query returns its
    // name, saved without the spaces.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Unit_Name FROM Units")).toString(), QStringLiteral("عدد"));
}

TEST_P(WarehouseUnitRules, UsedWarehousesAndUnitsAreNotDeletedAndOthersAlwaysAsk)
{
    // The setting is off for the whole test, so the questions expected below show that these
    // deletes ask regardless of it.
    ConfirmRowDelete = false;
    DataSet &warehouses = module.Tbl_JobWarehouse;
    ASSERT_TRUE(postNew(warehouses, {{"Warehouse_Name", QStringLiteral("الف")}, {"Warehouseman_Name", QStringLiteral("ب")}}));
    const QVariant warehouse = warehouses.value(QStringLiteral("Warehouse_Code")).value();
    exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date, Warehouse_Code) VALUES (1, '1403/01/05', ?)"),
         {warehouse});
    EXPECT_FALSE(warehouses.remove());
    EXPECT_EQ(warehouses.lastRefusal().message, MsgWarehouseInPurchase);
    // The purchase is still there, so the warehouse is now used by both, and the sale is the use
    // reported.
    exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, Warehouse_Code) VALUES (1, '1403/01/05', ?)"), {warehouse});
    EXPECT_FALSE(warehouses.remove());
    EXPECT_EQ(warehouses.lastRefusal().message, MsgWarehouseInSale);
    exec(QStringLiteral("DELETE FROM Jobs_Sale"));
    exec(QStringLiteral("DELETE FROM Jobs_Purchase"));
    dialogs.expectMessage(mrYes, MsgConfirmRowDataDelete);
    EXPECT_TRUE(warehouses.remove());

    DataSet &units = module.Tbl_Units;
    ASSERT_TRUE(postNew(units, {{"Unit_Name", QStringLiteral("کیلو")}}));
    const QVariant unit = units.value(QStringLiteral("Unit_Code")).value();
    // The unit goes into the second unit column of each table, with 99 filling the first, so a
    // check that looked only at the first column would miss it.
    for (const QString &use : {QStringLiteral("INSERT INTO Units_Cast (Unit_Code1, Unit_Code2) VALUES (99, ?)"),
                               QStringLiteral("INSERT INTO DetailGoods (MajorUnit_Code, MinorUnit_Code) VALUES (99, ?)")}) {
        SCOPED_TRACE(use.toStdString());
        exec(use, {unit});
        EXPECT_FALSE(units.remove());
        EXPECT_EQ(units.lastRefusal().message, MsgUnitUsed);
        // Both tables are emptied whichever one was filled, so the second case is refused for its
        // own row alone.
        exec(QStringLiteral("DELETE FROM Units_Cast"));
        exec(QStringLiteral("DELETE FROM DetailGoods"));
    }
    dialogs.expectMessage(mrNo, MsgConfirmRowDataDelete);
    EXPECT_FALSE(units.remove());
    EXPECT_EQ(count(QStringLiteral("Units")), 1);
}

using NulInNames = MasterRulesYear;

// Both engines: PostgreSQL would refuse the statement with an error of its own.
TEST_P(NulInNames, ANulInANameIsRefusedAtItsFieldWithOneMessage)
{
    // The NUL sits between letters, so code that stops reading at it would see a shorter but
    // acceptable name.
    const QString nul = QStringLiteral("مرکز") + QChar(u'\0') + QStringLiteral("ی");
    const struct {
        const char *name;
        DataSet TDM_Tables::*table;
        QList<std::pair<QString, QVariant>> values;
        QString field;
    } cases[] = {
        {"warehouse", &TDM_Tables::Tbl_JobWarehouse, {{"Warehouse_Name", nul}, {"Warehouseman_Name", QStringLiteral("ب")}},
         "Warehouse_Name"},
        {"keeper", &TDM_Tables::Tbl_JobWarehouse, {{"Warehouse_Name", QStringLiteral("الف")}, {"Warehouseman_Name", nul}},
         "Warehouseman_Name"},
        {"unit", &TDM_Tables::Tbl_Units, {{"Unit_Name", nul}}, "Unit_Name"},
        {"person", &TDM_Tables::Tbl_JobPeolpe,
         {{"PersonType", NaturalPerson}, {"FirstName", QStringLiteral("علی")}, {"LastName", nul}}, "LastName"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet &table = module.*c.table;
        dialogs.clear();
        EXPECT_FALSE(postNew(table, c.values));
        EXPECT_EQ(table.lastRefusal().message, MsgNulInText);
        // Case is ignored in the field name; PostgreSQL folds unquoted identifiers to lower case.
        EXPECT_EQ(table.lastRefusal().fieldName.toLower(), c.field.toLower());
        table.cancel();
    }
    // Counts cannot be negative, so a sum of zero means that none of the three tables received a
    // row.
    EXPECT_EQ(count(QStringLiteral("Jobs_Warehouse")) + count(QStringLiteral("Units")) + count(QStringLiteral("Jobs_People")), 0);
}

} // namespace

// The three suite names are aliases of one fixture, which lets each be instantiated for its own
// choice of engines.
INSTANTIATE_ON_BOTH_ENGINES(NulInNames);
INSTANTIATE_ON_SQLITE(PeopleRules);
INSTANTIATE_ON_SQLITE(WarehouseUnitRules);
