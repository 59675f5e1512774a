/*
 * Drives a two-row SQLite table through a DataSet whose before-post, before-insert and
 * before-delete events call the row rules, and checks what is asked, stored and refused. The rules
 * take their input from shared globals: the navigator action stack, DefaultConfirmPost and
 * ConfirmRowDelete. The scripted dialogs supply the user's answer, which is left in MsgDlgResult.
 * Because this state is global, the fixture resets it around every test.
 */
#include <gtest/gtest.h>

#include "common/DataWindowUnit.h"
#include "common/SettingsFileUnit.h"
#include "data/DmRowRules.h"
#include "platform/DataSet.h"
#include "support/ScriptedDialogs.h"
#include "support/TempSqliteDb.h"

namespace {

class RowRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        SystemSettingsRecord = TSystemSettings{};
        db.exec(QStringLiteral("CREATE TABLE Units (Unit_Code INTEGER PRIMARY KEY, Unit_Name TEXT)"));
        db.exec(QStringLiteral("INSERT INTO Units VALUES (1, 'kg'), (2, 'box')"));
        ds.setTableName(QStringLiteral("Units"));
        ds.events.BeforePost = [](DataSet &d) { return ConfirmRowChanges(d); };
        // Edit on an empty table passes through this event as well, which is how typing into an
        // empty grid reaches the rule.
        ds.events.BeforeInsert = [](DataSet &d) { return CheckEditOnEmptyTable(d); };
        ds.events.BeforeDelete = [](DataSet &) { return AskRowDelete(); };
        ASSERT_TRUE(ds.open());
    }
    void TearDown() override { ResetSharedGlobals(); }

    // Leaves the row in edit state with the new name unposted; the test decides what triggers the
    // post.
    void renameFirst(const QString &name)
    {
        ASSERT_TRUE(ds.edit());
        ds.fieldByName(QStringLiteral("Unit_Name")).setValue(name);
    }
    // Reads the database rather than the DataSet, so it tells a saved value from one that is
    // merely shown.
    QString storedName(int code)
    {
        return db.scalar(QStringLiteral("SELECT Unit_Name FROM Units WHERE Unit_Code = ?"), {code}).toString();
    }

    TempSqliteDb db;
    DataSet ds{db.db, QStringLiteral("Tbl_Units")};
    ScriptedDialogs dialogs;
};

TEST_F(RowRules, PostWithThePostButtonAsksNothing)
{
    renameFirst(QStringLiteral("gram"));
    PushNavAction(NavigatorActionStack, nbPost);
    EXPECT_TRUE(ds.post());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(storedName(1), QStringLiteral("gram"));
    EXPECT_TRUE(NavigatorActionStack.empty()); // the question's turn pops the action
}

TEST_F(RowRules, DefaultConfirmPostAsksNothing)
{
    SystemSettingsRecord.DefaultConfirmPost = true;
    renameFirst(QStringLiteral("gram"));
    EXPECT_TRUE(ds.next());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(storedName(1), QStringLiteral("gram"));
}

TEST_F(RowRules, MovingOffAnEditedRowAsksAndYesSaves)
{
    PushNavAction(NavigatorActionStack, nbNext);
    renameFirst(QStringLiteral("gram"));
    dialogs.expectMessage(mrYes, MsgConfirmRowChanges);
    // Moving off the row posts it first, so the question comes up inside next() and the answer has
    // to be scripted before the call.
    EXPECT_TRUE(ds.next());
    EXPECT_EQ(MsgDlgResult, mrYes);
    EXPECT_EQ(storedName(1), QStringLiteral("gram"));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_TRUE(NavigatorActionStack.empty());
}

TEST_F(RowRules, AnswerNoRestoresTheOldValuesAndStaysOnTheRow)
{
    PushNavAction(NavigatorActionStack, nbNext);
    renameFirst(QStringLiteral("gram"));
    dialogs.expectMessage(mrNo, MsgConfirmRowChanges);
    // A refused post also stops the move, and the edit is thrown away instead of staying open.
    EXPECT_FALSE(ds.next());
    EXPECT_EQ(MsgDlgResult, mrNo);
    EXPECT_EQ(ds.state(), DataSet::State::Browse);
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("Unit_Name")).asString(), QStringLiteral("kg"));
    EXPECT_EQ(storedName(1), QStringLiteral("kg"));
    EXPECT_EQ(NavigatorActionStack.size(), 1u); // the action stays
}

TEST_F(RowRules, EmptyStackAsksAsAfterCancel)
{
    renameFirst(QStringLiteral("gram"));
    dialogs.expectMessage(mrYes, MsgConfirmRowChanges);
    EXPECT_TRUE(ds.post());
}

TEST_F(RowRules, EditingAnEmptyTableNeedsTheInsertButton)
{
    db.exec(QStringLiteral("DELETE FROM Units"));
    // The rows were deleted behind the DataSet, which still shows them until this requery.
    ASSERT_TRUE(ds.requery());
    ASSERT_TRUE(ds.isEmpty());

    PushNavAction(NavigatorActionStack, nbNext);
    EXPECT_FALSE(ds.edit()); // typing into an empty grid
    EXPECT_EQ(dialogs.lastText(), MsgNoRowToEdit);
    EXPECT_EQ(ds.state(), DataSet::State::Browse);
    EXPECT_TRUE(NavigatorActionStack.empty());

    // With the insert button on the stack the same rule lets the new row through silently.
    PushNavAction(NavigatorActionStack, nbInsert);
    dialogs.clear();
    EXPECT_TRUE(ds.insert());
    EXPECT_EQ(ds.state(), DataSet::State::Insert);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(RowRules, DeleteQuestionFollowsTheSwitch)
{
    dialogs.expectMessage(mrNo, MsgConfirmRowDelete);
    EXPECT_FALSE(ds.remove());
    EXPECT_EQ(ds.recordCount(), 2);

    dialogs.expectMessage(mrYes, MsgConfirmRowDelete);
    EXPECT_TRUE(ds.remove());
    EXPECT_EQ(ds.recordCount(), 1);

    // With the switch off nothing is asked, yet MsgDlgResult still becomes mrYes, so code that
    // reads it sees a confirmed delete.
    ConfirmRowDelete = false;
    EXPECT_TRUE(ds.remove());
    EXPECT_EQ(MsgDlgResult, mrYes);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Units")).toInt(), 0);

    dialogs.expectMessage(mrNo, MsgConfirmRowDelete);
    // Passing true asks even though the switch is still off.
    EXPECT_FALSE(AskRowDelete(true).accepted());
}

} // namespace
