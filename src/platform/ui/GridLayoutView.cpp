/*
 * Reads a table's column widths, visibility and order into a layout and applies a saved one back.
 * Columns are matched by name and not by number, so a layout still fits after columns were added,
 * removed or reordered in the model.
 */
#include "platform/ui/GridLayoutView.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

QString GridColumnFieldName(const QTableView *view, int logicalColumn)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return {};
    const QVariant field = model->headerData(logicalColumn, Qt::Horizontal, GridFieldNameRole);
    if (field.isValid() && !field.toString().isEmpty())
        return field.toString();
    return model->headerData(logicalColumn, Qt::Horizontal, Qt::DisplayRole).toString();
}

TGridLayout ReadGridLayout(const QTableView *view)
{
    TGridLayout layout;
    const QHeaderView *header = view->horizontalHeader();
    for (int logical = 0; logical < header->count(); ++logical)
        layout.append({GridColumnFieldName(view, logical), header->sectionSize(logical),
                       !header->isSectionHidden(logical), header->visualIndex(logical)});
    // Columns were gathered in model order; the layout lists them as they stand on screen.
    std::sort(layout.begin(), layout.end(),
              [](const auto &a, const auto &b) { return a.Position < b.Position; });
    return layout;
}

void ApplyGridLayout(QTableView *view, const TGridLayout &layout)
{
    QHeaderView *header = view->horizontalHeader();
    TGridLayout ordered = layout;
    // Entries with equal positions keep their saved order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto &a, const auto &b) { return a.Position < b.Position; });
    int nextVisual = 0;
    for (const TGridColumnLayout &column : ordered) {
        int logical = -1;
        for (int i = 0; i < header->count() && logical < 0; ++i)
            if (GridColumnFieldName(view, i) == column.FieldName)
                logical = i;
        if (logical < 0)
            continue; // the field is no longer in the grid
        header->setSectionHidden(logical, !column.Visible);
        // A hidden column reports size 0 when read, so a zero leaves the present width alone for
        // when it is shown again.
        if (column.Width > 0)
            header->resizeSection(logical, column.Width);
        // Places are filled from 0 upwards, so a move leaves those already filled alone. With A B
        // C and a layout of C, A: C goes to 0, A stays at 1, and B, which the layout does not
        // name, ends up last.
        header->moveSection(header->visualIndex(logical), std::min(nextVisual++, header->count() - 1));
    }
}

void SaveGridLayout(const QTableView *view)
{
    SaveGridLayout(view->objectName(), ReadGridLayout(view));
}

bool LoadGridLayout(QTableView *view)
{
    TGridLayout layout;
    if (!LoadGridLayout(view->objectName(), layout))
        return false;
    ApplyGridLayout(view, layout);
    return true;
}
