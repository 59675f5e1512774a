/*
 * Tests the units and warehouses windows over a year database: saving and refusing typed rows, the
 * two commands that replace or delete the whole unit list, and saving on exit. Some rows are
 * prepared by SQL, which the dataset does not notice until it is requeried. A refusal is checked
 * from several sides: the message shown, the field the dataset reports and the box that gets the
 * focus. Questions get their answers queued before the button that raises them is clicked.
 */
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "MasterWindowsFixture.h"
#include "data/DmRulesPeopleUnits.h"
#include "data/UnitsUnit.h"
#include "data/ui/UnitsForm.h"
#include "data/ui/WarehousesForm.h"
#include "platform/ui/DBGrid.h"

namespace {

using UnitsWindow = MasterWindows;
using WarehousesWindow = MasterWindows;

const QString Kilo = QStringLiteral("کیلوگرم");

TEST_P(UnitsWindow, AUnitTypedInIsSavedWithF2AndTheNameKeepsTheFocus)
{
    // Starts from an empty table, so that no unit already there can clash with the name typed
    // below; the requery then brings the dataset in line before the window opens.
    exec(QStringLiteral("DELETE FROM Units"));
    module.Tbl_Units.requery();
    TfrmUnits *units = open<TfrmUnits>();
    units->SetActivePage(0);
    EXPECT_EQ(units->windowTitle(), UnitsCaption);
    key(Qt::Key_F3);
    QWidget *name = units->editor(QStringLiteral("Unit_Name"));
    EXPECT_EQ(QApplication::focusWidget(), name);
    type(Kilo);
    typeInto(units->editor(QStringLiteral("UnitLatin_Name")), QStringLiteral("kg"));
    key(Qt::Key_F2);
    EXPECT_EQ(module.Tbl_Units.state(), DataSet::State::Browse);
    EXPECT_EQ(scalar(QStringLiteral("SELECT UnitLatin_Name FROM Units WHERE Unit_Name = ?"), {Kilo}).toString(),
              QStringLiteral("kg"));
    // The focus was in the Latin name box when F2 was pressed, so the save itself has to bring it
    // back, ready for the next unit.
    EXPECT_EQ(QApplication::focusWidget(), name);
}

TEST_P(UnitsWindow, ADuplicateOrEmptyUnitNameIsRefusedOnTheNameBox)
{
    exec(QStringLiteral("DELETE FROM Units"));
    // The one row the duplicate case collides with. It is also the 1 in the final count, which
    // shows that neither refused row was stored.
    exec(QStringLiteral("INSERT INTO Units (Unit_Name) VALUES (?)"), {Kilo});
    module.Tbl_Units.requery();
    TfrmUnits *units = open<TfrmUnits>();
    const struct {
        const char *name;
        QString typed, message;
    } cases[] = {{"empty", QString(), MsgUnitNameEmpty}, {"duplicate", Kilo, MsgUnitNameDuplicate}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        key(Qt::Key_F3);
        type(c.typed);
        // Takes the focus off the name box, so that finding it there after F2 is the work of the
        // refusal.
        units->editor(QStringLiteral("Description"))->setFocus();
        key(Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(module.Tbl_Units.lastRefusal().fieldName, QStringLiteral("Unit_Name"));
        EXPECT_EQ(QApplication::focusWidget(), units->editor(QStringLiteral("Unit_Name")));
        // Drops the refused row so that the next case can begin a fresh one with F3.
        key(Qt::Key_F4);
    }
    EXPECT_EQ(count(QStringLiteral("Units")), 1);
}

TEST_P(UnitsWindow, DefaultUnitsReplaceEveryUnitOnAnEmptyChartAndAreRefusedOnceAccountsExist)
{
    exec(QStringLiteral("INSERT INTO Units (Unit_Name) VALUES (?)"), {QStringLiteral("بشکه")});
    TfrmUnits *units = open<TfrmUnits>();
    // Subsidiary accounts block both commands, so the table has to be empty before the buttons are
    // tried.
    exec(QStringLiteral("DELETE FROM Subsidiary_Accounts"));
    // The yes is scripted first, because the click asks before it replaces anything.
    dialogs.expectMessage(mrYes, MsgReplaceUnitsQuestion);
    units->SpeedBtnDefaultUnits->click();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM Units WHERE Unit_Name = ?"), {QStringLiteral("بشکه")}).toInt(), 0);
    EXPECT_GT(module.Tbl_Units.recordCount(), 0);
    // The codes start at 1 in the new list, even though units were in the table before it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(Unit_Code) FROM Units")).toInt(), 1);
    // The dataset and the table must agree, which shows that the command reloaded the rows after
    // changing them.
    EXPECT_EQ(module.Tbl_Units.recordCount(), count(QStringLiteral("Units")));

    dialogs.expectMessage(mrYes, MsgDeleteAllUnitsQuestion);
    units->speedBtnDeleteAll->click();
    EXPECT_EQ(count(QStringLiteral("Units")), 0);
    EXPECT_EQ(module.Tbl_Units.recordCount(), 0);

    // A goods item (a subsidiary account) stands in the way of both commands.
    exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) "
                        "VALUES (4, 401, 401001, 'x')"));
    // An ASSERT inside exec() returns from exec() alone, so a failed insert would not stop this
    // test. Asserting the count here does, before the refusals that depend on the row are checked.
    ASSERT_EQ(count(QStringLiteral("Subsidiary_Accounts")), 1);
    dialogs.clear();
    units->SpeedBtnDefaultUnits->click();
    units->speedBtnDeleteAll->click();
    // One refusal for each click and no question: the commands stop before they ask for
    // confirmation.
    EXPECT_EQ(dialogs.texts(), (QStringList{MsgUnitsCommandRefused, MsgUnitsCommandRefused}));
    EXPECT_EQ(count(QStringLiteral("Units")), 0);
}

TEST_P(WarehousesWindow, InsertFocusesTheNameAndTheRulesRefuseOnTheirBoxes)
{
    TfrmWarehouses *window = open<TfrmWarehouses>();
    EXPECT_EQ(window->windowTitle(), WarehousesCaption);
    EXPECT_FALSE(window->Grid->gridModel()->columns().first().visible); // the code column
    // Each case names both the dataset field that is refused and the object name of its box, as
    // the two are checked separately and are spelled differently.
    const struct {
        const char *name;
        QString warehouse, keeper, message, field, box;
    } cases[] = {
        {"no name", QString(), QStringLiteral("رضا"), MsgWarehouseNameEmpty, "Warehouse_Name", "DBEditWarehouseName"},
        {"no keeper", QStringLiteral("انبار دوم"), QString(), MsgWarehousemanEmpty, "Warehouseman_Name",
         "DBEditWarehouseman"},
    };
    // In the first case the focus is on the keeper's box when F2 is pressed, so it has to jump
    // back to the name.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        key(Qt::Key_F3);
        EXPECT_EQ(QApplication::focusWidget(), window->editor(QStringLiteral("Warehouse_Name")));
        type(c.warehouse);
        typeInto(window->editor(QStringLiteral("Warehouseman_Name")), c.keeper);
        key(Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(module.Tbl_JobWarehouse.lastRefusal().fieldName, c.field);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.box);
        key(Qt::Key_F4);
    }
    // A complete row this time, deliberately left without F2, so that it is still pending when the
    // window is closed.
    key(Qt::Key_F3);
    type(QStringLiteral("انبار دوم"));
    typeInto(window->editor(QStringLiteral("Warehouseman_Name")), QStringLiteral("رضا"));
    typeInto(window->editor(QStringLiteral("Location")), QStringLiteral("زنجان"));
    // Closing saves the pending row after the question every save but the navigator's asks.
    dialogs.expectMessage(mrYes);
    // The fixture's shown pointer still owns the window after it closes, so its visibility can be
    // read on the next line.
    window->SpeedBtnExit->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Location FROM Jobs_Warehouse WHERE Warehouse_Name = ?"),
                     {QStringLiteral("انبار دوم")})
                  .toString(),
              QStringLiteral("زنجان"));
}

// Both aliases stand for the same fixture class but form two suites, so each needs an
// instantiation of its own.
INSTANTIATE_ON_SQLITE(UnitsWindow);
INSTANTIATE_ON_SQLITE(WarehousesWindow);

} // namespace
