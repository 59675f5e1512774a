#pragma once

// Saved column layouts applied to and read from a table view. A column is known by
// the field name its model gives under GridFieldNameRole (header data), else by its title.

#include <QString>

#include "common/SettingsFileUnit.h"

class QTableView;

constexpr int GridFieldNameRole = Qt::UserRole + 77;

QString GridColumnFieldName(const QTableView *view, int logicalColumn);

TGridLayout ReadGridLayout(const QTableView *view);
// Columns named in the layout take its width, visibility and order; others keep theirs.
void ApplyGridLayout(QTableView *view, const TGridLayout &layout);

// The saved layout of the view, named after its object name.
void SaveGridLayout(const QTableView *view);
bool LoadGridLayout(QTableView *view);
