// A grid over a million rows reads only the pages it shows, and stays one with its dataset.
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "support/TempSqliteDb.h"

namespace {

class MillionRowGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.exec(QStringLiteral("CREATE TABLE Big (Id INTEGER PRIMARY KEY, Label TEXT)"));
        db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                               "INSERT INTO Big SELECT i, 'r' || i FROM n"));
        big.setTableName(QStringLiteral("Big"));
        ASSERT_TRUE(big.open());
        grid.setDataSource(&source);
        grid.resize(400, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // Scrolls as a drag of the bar does and paints what comes into sight.
    void scrollTo(int value)
    {
        grid.verticalScrollBar()->setValue(value);
        grid.viewport()->repaint();
    }
    QString shown(int row) const { return grid.model()->index(row, 1).data().toString(); }

    TempSqliteDb db;
    DataSet big{db.db, QStringLiteral("Tbl_Big")};
    DataSource source{&big};
    DBGrid grid;
};

} // namespace

TEST_F(MillionRowGrid, ScrollsAnywhereReadingOnlyThePagesInSight)
{
    EXPECT_EQ(grid.model()->rowCount(), 1000000);
    scrollTo(grid.verticalScrollBar()->maximum());
    const int bottom = grid.rowAt(grid.viewport()->height() - 1);
    EXPECT_EQ(bottom, 999999);
    EXPECT_EQ(shown(bottom), QStringLiteral("r1000000"));

    for (int i = 0; i < 200; ++i) // a slow drag through the middle
        scrollTo(500000 + i * 7);
    const int top = grid.rowAt(0);
    EXPECT_EQ(shown(top), QStringLiteral("r%1").arg(top + 1));
    for (int i = 0; i < 30; ++i) // and jumps about
        scrollTo((i * 104729) % 1000000);
    EXPECT_LE(big.fetchedRowCount(), 100 * DataSet::PageSize) << "the pages in sight, not the table";

    grid.setCurrentIndex(grid.model()->index(999990, 1)); // a click far down
    EXPECT_EQ(big.recNo(), 999991);
    EXPECT_EQ(big.value(QStringLiteral("Label")).asString(), QStringLiteral("r999991"));
    big.first();
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(grid.rowAt(0), 0);
}
