/*
 * Checks that a grid's column widths, order and visibility can be saved and applied to a new grid,
 * and that columns are matched by field name. Each Grid pairs its own model and view, so nothing
 * but the saved layout can carry over from one to the other.
 */
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ui/GridLayoutView.h"

namespace {

// A grid over three fields whose titles differ from their field names.
struct Grid {
    Grid()
    {
        const char *fields[] = {"Person_Code", "FullName", "Description"};
        const char *titles[] = {"کد", "نام", "شرح"};
        model.setColumnCount(3);
        for (int i = 0; i < 3; ++i) {
            model.setHeaderData(i, Qt::Horizontal, QString::fromUtf8(titles[i]));
            // The title is set under the default role and the field name under its own, so both
            // can be read from one header section.
            model.setHeaderData(i, Qt::Horizontal, QString::fromLatin1(fields[i]), GridFieldNameRole);
        }
        view.setObjectName(QStringLiteral("DBGridPeople"));
        view.setModel(&model);
    }
    QStandardItemModel model;
    QTableView view;
};

} // namespace

TEST(GridLayoutView, SavedLayoutIsAppliedToAFreshGrid)
{
    QTemporaryDir root;
    SetDataRoot(root.path());
    CurrentConnInfo.DataBaseName = QStringLiteral("Tar1404");
    SystemSettingsRecord = TSystemSettings{};

    Grid first;
    QHeaderView *h = first.view.horizontalHeader();
    h->resizeSection(0, 125);
    h->resizeSection(1, 210);
    // moveSection takes visual positions while the other calls take logical columns, hence the
    // conversion.
    h->moveSection(h->visualIndex(1), 0); // FullName first
    h->setSectionHidden(2, true);
    SaveGridLayout(&first.view);

    Grid second;
    ASSERT_TRUE(LoadGridLayout(&second.view));
    QHeaderView *h2 = second.view.horizontalHeader();
    EXPECT_EQ(h2->visualIndex(1), 0);
    EXPECT_EQ(h2->visualIndex(0), 1);
    EXPECT_EQ(h2->sectionSize(0), 125);
    EXPECT_EQ(h2->sectionSize(1), 210);
    EXPECT_TRUE(h2->isSectionHidden(2));
    EXPECT_EQ(ReadGridLayout(&second.view), ReadGridLayout(&first.view));

    SetDataRoot(QString());
}

TEST(GridLayoutView, FieldsMissingFromTheGridAreSkipped)
{
    Grid grid;
    ApplyGridLayout(&grid.view, {{QStringLiteral("Gone"), 300, false, 0},
                                 {QStringLiteral("Description"), 140, true, 1}});
    QHeaderView *h = grid.view.horizontalHeader();
    // Description asks for position 1 but lands at 0, because the unknown field before it takes up
    // no place.
    EXPECT_EQ(h->visualIndex(2), 0);
    EXPECT_EQ(h->sectionSize(2), 140);
    // A column that the layout does not mention stays visible.
    EXPECT_FALSE(h->isSectionHidden(0));
}
