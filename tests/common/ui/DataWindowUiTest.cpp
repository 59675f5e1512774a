/*
 * Exercises the helpers that data windows share for their grid, navigator, keyboard and fonts. The
 * grid tests run on a fixture where a table feeds a data set, a data source and then the grid, so
 * a move in either the grid or the data set can be read back from the other. The remaining tests
 * build bare widgets and hand key events straight to the helper functions, whose return value says
 * whether the key was consumed. Several tests set the process-wide data root and put it back to
 * empty when done.
 */
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "common/DataWindowUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/ui/DataWindowUi.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "support/ScriptedDialogs.h"
#include "support/TempSqliteDb.h"

namespace {

// Members are destroyed in reverse order, so the grid goes before its source, the source before
// the data set and the data set before the database; keep this order when adding members.
class GridHelpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDataRoot(root.path());
        CurrentConnInfo.DataBaseName = QStringLiteral("Tar1404");
        SystemSettingsRecord = TSystemSettings{};
        db.exec(QStringLiteral("CREATE TABLE Goods (Goods_Code INTEGER PRIMARY KEY, Goods_Name TEXT)"));
        // The recursion stops adding once i reaches 100000, so row i holds code i and the name 'g'
        // followed by i.
        db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                               "INSERT INTO Goods SELECT i, 'g' || i FROM n"));
        goods.setTableName(QStringLiteral("Goods"));
        ASSERT_TRUE(goods.open());
        grid.setObjectName(QStringLiteral("DBGridGoods"));
        grid.setDataSource(&source);
        grid.resize(500, 300);
    }
    void TearDown() override { SetDataRoot(QString()); }

    QTemporaryDir root;
    TempSqliteDb db;
    DataSet goods{db.db, QStringLiteral("Tbl_Goods")};
    DataSource source{&goods};
    DBGrid grid;
};

TEST_F(GridHelpers, GridShowsEveryRowAndFollowsTheDataSet)
{
    // Grid rows count from 0 and record numbers from 1: the last record is row 99999 with the name
    // g100000, and selecting row 500 makes record 501 current.
    EXPECT_EQ(grid.model()->rowCount(), 100000);
    goods.last();
    EXPECT_EQ(grid.currentIndex().row(), 99999);
    EXPECT_EQ(grid.model()->index(99999, 1).data().toString(), QStringLiteral("g100000"));
    grid.setCurrentIndex(grid.model()->index(500, 0));
    EXPECT_EQ(goods.recNo(), 501);
}

TEST_F(GridHelpers, ComputedWidthsWithoutASavedLayout)
{
    // The returned index is 0 although the grid can show the table's own fields before any column
    // is added: the first declared column starts the list.
    const int added = AddGridColumn(&grid, QStringLiteral("Goods_Name"), QStringLiteral("نام کالا"));
    EXPECT_EQ(added, 0);
    EXPECT_EQ(grid.columnWidth(0), 100);
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
    grid.show();
    AutoSizeGridColumns(&grid);
    // a text of unknown size has no base width: the column keeps its own
    EXPECT_EQ(grid.columnWidth(0), 100);
    EXPECT_EQ(grid.horizontalHeader()->font().pointSize(), 11);
    EXPECT_TRUE(grid.horizontalHeader()->font().bold());
    EXPECT_FALSE(grid.horizontalHeader()->sectionsMovable());
    EXPECT_NE(qobject_cast<StripedGridDelegate *>(grid.itemDelegate()), nullptr);
}

TEST(DataWindowUi, EnterMovesOnExceptInMultiLineTexts)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit(&window);
    auto *button = new QPushButton(QStringLiteral("خروج"), &window);
    auto *memo = new QPlainTextEdit(&window);
    // Qt's focus order follows the order in which the children were created, not the layout, so
    // the moves expected below are first, button, memo.
    layout->addWidget(first);
    layout->addWidget(button);
    layout->addWidget(memo);
    window.show();
    // Focus is reported only within the active window, so the window is activated before the first
    // field takes it.
    QApplication::setActiveWindow(&window);
    first->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(EnterAsTab(first, &enter));
    EXPECT_EQ(QApplication::focusWidget(), button);
    // A button is passed by, not pressed.
    bool pressed = false;
    QObject::connect(button, &QPushButton::clicked, [&pressed] { pressed = true; });
    EXPECT_TRUE(EnterAsTab(button, &enter));
    EXPECT_FALSE(pressed);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    // False leaves the key to the memo, which needs it to start a new line.
    EXPECT_FALSE(EnterAsTab(memo, &enter));
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_FALSE(EnterAsTab(first, &letter));
}

TEST(DataWindowUi, NavigatorStyleAndGlyphs)
{
    DBNavigator navigator;
    StyleDBNavigator(&navigator);
    EXPECT_FALSE(navigator.isButtonVisible(nbEdit));
    EXPECT_FALSE(NavButtonUsable(&navigator, nbEdit));
    // The loop relies on the button values running from 0 without gaps; the streamed number names
    // the button that failed.
    for (int b = 0; b < NavigateBtnCount; ++b)
        EXPECT_FALSE(NavigatorGlyph(TNavigateBtn(b)).pixmap(16, 16).isNull()) << b;
    // no dataset: nothing is usable, and a press does nothing
    EXPECT_FALSE(NavButtonUsable(&navigator, nbInsert));
    navigator.press(nbInsert);
    EXPECT_TRUE(NavigatorActionStack.empty());
}

TEST(DataWindowUi, KeyboardHelpersDoNothingOffX11)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "runs on a desktop session";
    EXPECT_FALSE(SwitchKeyboardLayout(1));
    EXPECT_FALSE(SetToggleKeyState(0x90, true));
    EXPECT_FALSE(SetToggleKeyState(0x41, true)); // not a lock key
}

TEST(DataWindowUi, TrueTypeFontsAreRecognised)
{
    EXPECT_FALSE(IsTrueTypeFont(QStringLiteral("No Such Font Family 12345")));
    const QString dejaVu = QStringLiteral("DejaVu Sans"); // TrueType outlines
    // Qt silently substitutes another font for a missing family, so the family really matched is
    // compared with the one asked for.
    if (QFontInfo(QFont(dejaVu)).family() != dejaVu)
        GTEST_SKIP() << "DejaVu Sans is not installed";
    EXPECT_TRUE(IsTrueTypeFont(dejaVu));
}

} // namespace

TEST(DataWindowUi, F1PressesTheWindowsHelpButton)
{
    QWidget form;
    auto *help = new QPushButton(&form);
    help->setObjectName(QStringLiteral("SpeedBtnHelp"));
    // A count, not a flag, so that the second F1 can be shown to add no click.
    int pressed = 0;
    QObject::connect(help, &QPushButton::clicked, [&pressed] { ++pressed; });
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // A null navigator is accepted here: F1 is handled through the form alone.
    EXPECT_TRUE(HandleNavigatorKeys(nullptr, &form, &f1));
    EXPECT_EQ(pressed, 1);
    help->setEnabled(false); // a disabled help button is not pressed: the guide opens at its start
    ScriptedDialogs dialogs;
    QTemporaryDir data;
    SetDataRoot(data.path());
    EXPECT_TRUE(HandleNavigatorKeys(nullptr, &form, &f1));
    SetDataRoot(QString());
    EXPECT_EQ(pressed, 1);
    ASSERT_EQ(dialogs.messages().size(), 1); // no guide in an empty data folder: said
}
