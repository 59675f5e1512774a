#pragma once

// The names of the template's own tables, views and columns. A table or column name that
// a caller hands to a runner is checked here before it becomes part of SQL text.

#include <QString>

// True when name is a table or view of the main or the fiscal-year template (case-insensitive).
bool IsTemplateTable(const QString &name);

// True when column belongs to table in the template. A view's columns are not listed,
// so for a view any plain identifier passes.
bool IsTemplateColumn(const QString &table, const QString &column);
