/*
 * Checks the helpers behind the data windows: colour lightening, text replacement, date masks, the
 * navigator's action stack, column widths and finding a row by its code. All but the last are
 * plain functions tested on values. The row tests open a data set on a temporary SQLite table and
 * answer the prompt from a script, then look at the cursor, the messages and the stored row. Each
 * of them starts on the last row, so an unwanted move shows.
 */
#include <QColor>
#include <gtest/gtest.h>

#include "common/DataWindowUnit.h"
#include "support/ScriptedDialogs.h"
#include "support/TempSqliteDb.h"
#include "platform/DataSet.h"

namespace {

// The percent is the share of the original colour that is kept: 100 leaves it alone and 0 gives
// white. Values outside that range count as the nearer end, so 150 acts as 100 and -20 as 0.
struct LightenCase {
    QColor color;
    int percent;
    QColor expected;
};

class LightenColors : public ::testing::TestWithParam<LightenCase> {};

TEST_P(LightenColors, MovesEachChannelTowardsWhite)
{
    EXPECT_EQ(LightenColor(GetParam().color, GetParam().percent), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(DataWindowUnit, LightenColors,
                         ::testing::Values(LightenCase{QColor(128, 0, 128), 100, QColor(128, 0, 128)},
                                           LightenCase{QColor(128, 0, 128), 0, QColor(255, 255, 255)},
                                           // 0 + 50 * 255 / 100 = 127; 128 + 50 * 127 / 100 = 191
                                           LightenCase{QColor(128, 0, 10), 50, QColor(191, 127, 132)},
                                           LightenCase{QColor(0, 0, 128), 150, QColor(0, 0, 128)},
                                           LightenCase{QColor(0, 0, 0), -20, QColor(255, 255, 255)}));

struct ReplaceCase {
    const char *text;
    const char *find;
    const char *repl;
    const char *first;
    const char *all;
};

class Replacements : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(Replacements, FirstAndAll)
{
    const ReplaceCase &c = GetParam();
    const QString text = QString::fromUtf8(c.text), find = QString::fromUtf8(c.find), repl = QString::fromUtf8(c.repl);
    EXPECT_EQ(ReplaceFirst(text, find, repl), QString::fromUtf8(c.first));
    EXPECT_EQ(ReplaceAllText(text, find, repl), QString::fromUtf8(c.all));
}

// Replacing all works on its own result until nothing is left to find. In P.P.Person_Code the
// first replacement yields P.Person_Code, which matches again and ends as Person_Code; a single
// pass over the text would stop one step earlier.
INSTANTIATE_TEST_SUITE_P(
    DataWindowUnit, Replacements,
    ::testing::Values(
        ReplaceCase{"P.P.Person_Code", "P.Person_Code", "Person_Code", "P.Person_Code", "Person_Code"},
        ReplaceCase{"Event_Date >= ? AND Event_Date <= ?", "Event_Date", "Sale_Date",
                    "Sale_Date >= ? AND Event_Date <= ?", "Sale_Date >= ? AND Sale_Date <= ?"},
        ReplaceCase{"Sale_Code = 1", "Person_Code", "X", "Sale_Code = 1", "Sale_Code = 1"},
        ReplaceCase{"", "a", "b", "", ""},
        // a replacement that holds what it replaces is made once rather than forever
        ReplaceCase{"Code", "Code", "Person_Code", "Person_Code", "Person_Code"}));

// Eight is the count of a fully typed date. A lower count tells a half-filled mask from an
// untouched one, which gives 0 although the string is not empty.
TEST(DataWindowUnit, CountDateCharsCountsWhatIsNeitherSlashNorBlank)
{
    const std::pair<const char *, int> cases[] = {
        {"1403/01/05", 8}, {"    /  /  ", 0}, {"1403/0 /  ", 5}, {"", 0}, {"14030105", 8}};
    for (const auto &[text, count] : cases)
        EXPECT_EQ(CountDateChars(QString::fromLatin1(text)), count) << text;
}

TEST(DataWindowUnit, NavigatorStackIsLastInFirstOutAndEmptyReadsAsCancel)
{
    TNavActionStack stack;
    // Set to another button first, so that reading an empty stack must really write the cancel
    // value. It is set again before the pop for the same reason.
    TNavigateBtn button = nbPost;
    PeekNavAction(stack, button);
    EXPECT_EQ(button, nbCancel);
    button = nbPost;
    PopNavAction(stack, button);
    EXPECT_EQ(button, nbCancel);

    PushNavAction(stack, nbInsert);
    PushNavAction(stack, nbPost);
    PeekNavAction(stack, button);
    EXPECT_EQ(button, nbPost);
    // Both entries are still there, so the peek took nothing off.
    EXPECT_EQ(stack.size(), 2u);
    PopNavAction(stack, button);
    EXPECT_EQ(button, nbPost);
    PopNavAction(stack, button);
    EXPECT_EQ(button, nbInsert);
    PopNavAction(stack, button);
    EXPECT_EQ(button, nbCancel);
}

TEST(DataWindowUnit, EveryNavigatorButtonHasHintAndCaption)
{
    // The cast relies on the button values running from 0 without gaps up to the count.
    for (int b = 0; b < NavigateBtnCount; ++b) {
        EXPECT_FALSE(NavButtonHint(TNavigateBtn(b)).isEmpty()) << b;
        EXPECT_FALSE(NavButtonCaption(TNavigateBtn(b)).isEmpty()) << b;
    }
    EXPECT_EQ(NavButtonHint(nbPost), QStringLiteral("F2"));
    EXPECT_EQ(NavButtonHint(nbDelete), QStringLiteral("Ctrl + Delete"));
}

TEST(DataWindowUnit, FieldBaseWidthsByType)
{
    const QMetaType text(QMetaType::QString);
    // Each pair of neighbours sits on the edge of a band, such as 5 and 6 or 11 and 12. A size of
    // 1000 or more, zero or an unknown -1 has no base width, and 0 says so.
    const std::pair<int, int> sizes[] = {{1, 40},  {5, 40},   {6, 60},   {11, 60},  {12, 80}, {31, 80}, {32, 100},
                                         {51, 100}, {52, 160}, {101, 160}, {102, 200}, {999, 200}, {1000, 0}, {0, 0},
                                         {-1, 0}};
    for (const auto &[size, width] : sizes)
        EXPECT_EQ(GridFieldBaseWidth(text, size), width) << size;
    // For numbers the type alone decides; the size of -1 that leaves a text without a width does
    // no harm here.
    EXPECT_EQ(GridFieldBaseWidth(QMetaType(QMetaType::Int), -1), 40);
    EXPECT_EQ(GridFieldBaseWidth(QMetaType(QMetaType::LongLong), -1), 50);
    EXPECT_EQ(GridFieldBaseWidth(QMetaType(QMetaType::Float), -1), 70);
    EXPECT_EQ(GridFieldBaseWidth(QMetaType(QMetaType::Double), -1), 30);
}

// A result of -1 tells the caller to leave that column as it is, for a hidden one or a field
// without a base width. The spare width is split evenly among the three visible columns: 366 / 3 =
// 122 on top of 50, 70 and 100. With both flags off, the second column needs 60, without the added
// 10.
TEST(DataWindowUnit, ColumnWidthsShareTheSpareWidth)
{
    // needs: max(50, 30+10)=50; max(40, 60+10)=70; no field: max(20, 100)=100; hidden
    const QList<TGridColumnSizing> columns = {
        {true, true, 50, 30}, {true, true, 40, 60}, {true, false, 0, 20}, {false, true, 40, 10}};
    // sum 220 + 3 lines + 11 indicator = 234; spare 366; extra 122
    EXPECT_EQ(ComputeGridColumnWidths(columns, {600, true, true}), (QList<int>{172, 182, 222, -1}));
    // narrower than the needs: no extra
    EXPECT_EQ(ComputeGridColumnWidths(columns, {100, false, false}), (QList<int>{50, 60, 100, -1}));
    // a field without a base width keeps its width
    EXPECT_EQ(ComputeGridColumnWidths({{true, true, 0, 30}}, {100, false, false}), (QList<int>{-1}));
}

class LocateByCode : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.exec(QStringLiteral("CREATE TABLE Lists (InstallmentList_Code INTEGER PRIMARY KEY, Title TEXT)"));
        for (int code : {3, 7, 9})
            db.exec(QStringLiteral("INSERT INTO Lists VALUES (?, ?)"), {code, QStringLiteral("t%1").arg(code)});
        ds.setTableName(QStringLiteral("Lists"));
        ASSERT_TRUE(ds.open());
        // Moves to code 9, the third row, so a search that fails can be told from one that falls
        // back to the first row.
        ds.last();
    }
    TempSqliteDb db;
    // Uses the connection of the member above, so it must be declared after it and is destroyed
    // before it.
    DataSet ds{db.db, QStringLiteral("Tbl_Lists")};
    ScriptedDialogs dialogs;
};

TEST_F(LocateByCode, GoesToTheRowWithTheCode)
{
    // The answer is queued before the call because the prompt is answered while the call runs.
    dialogs.expectInput(QStringLiteral("7"));
    LocateByCodePrompt(ds, QStringLiteral("InstallmentList_Code"), QStringLiteral("c"), QStringLiteral("p"));
    EXPECT_EQ(ds.value(QStringLiteral("InstallmentList_Code")).asInteger(), 7);
    ASSERT_EQ(dialogs.queries().size(), 1);
    // The prompt opens with 1 already filled in.
    EXPECT_EQ(dialogs.queries().first().value, QStringLiteral("1"));
}

TEST_F(LocateByCode, MissingOrNonNumericCodeKeepsTheRowAndSaysWhich)
{
    // Text that is not a number is searched as code 0, and the message then shows 0 and not what
    // was typed.
    const std::pair<const char *, const char *> cases[] = {{"5", "5"}, {"x", "0"}};
    for (const auto &[typed, shown] : cases) {
        dialogs.expectInput(QString::fromLatin1(typed));
        LocateByCodePrompt(ds, QStringLiteral("InstallmentList_Code"), QStringLiteral("c"), QStringLiteral("p"));
        EXPECT_EQ(ds.value(QStringLiteral("InstallmentList_Code")).asInteger(), 9);
        EXPECT_EQ(dialogs.lastText(), QString(MsgRowCodeNotFound).replace(QLatin1String("%d"), QLatin1String(shown)));
    }
}

TEST_F(LocateByCode, CancelDoesNothing)
{
    dialogs.expectInputCancel();
    LocateByCodePrompt(ds, QStringLiteral("InstallmentList_Code"), QStringLiteral("c"), QStringLiteral("p"));
    // Record numbers count from 1, so 3 is still the last of the three rows.
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(LocateByCode, PostIfEditingAndBrowsingWithRecords)
{
    EXPECT_TRUE(IsBrowsingWithRecords(ds));
    ASSERT_TRUE(ds.edit());
    ds.fieldByName(QStringLiteral("Title")).setValue(QStringLiteral("new"));
    EXPECT_FALSE(IsBrowsingWithRecords(ds));
    EXPECT_TRUE(PostIfEditing(ds));
    EXPECT_TRUE(IsBrowsingWithRecords(ds));
    // Reads the table directly, so it proves the row was written and not merely changed in the
    // data set's own copy.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Title FROM Lists WHERE InstallmentList_Code = 9")).toString(),
              QStringLiteral("new"));
    EXPECT_TRUE(PostIfEditing(ds)); // browsing: nothing to post
}

} // namespace
