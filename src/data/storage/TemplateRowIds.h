#pragma once

// SQLite keeps a table's rows in the order of its row id. A key declared INTEGER PRIMARY KEY is
// the row id itself; one declared INT PRIMARY KEY is a separate index beside it, so every join
// through it descends that index and then the table again. The year's document keys became row
// ids, and the stock figures (read by item and date far more than written) a table clustered
// on their key, by rebuilding those tables with their rows, indexes and triggers.
//
// A table is rebuilt the way SQLite documents it: made anew under another name, its rows copied,
// the old one dropped and the new one renamed, with the renaming in the legacy mode that leaves
// the references of other tables and views alone. Its rows would go with a parent table dropped
// while foreign keys are enforced: rows are only ever copied with enforcement off (MigrateSchema);
// a new year has no rows to lose.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// The statements of that rebuild for the year that yearBefore makes (the template at the schema
// version before it with the version's own columns added, and its stock triggers dropped):
// derived from those very definitions. Empty, with *error set, when they could not be read.
QStringList SqliteRowIdRebuildStatements(const QStringList &yearBefore, QString *error = nullptr);

// A table's definition as it is to be made: from the year's own (with the rebuilt table's name
// in it); an empty text when the definition is not the one expected.
using TTableRedefinition = std::function<QString(const QString &definition)>;

// The same rebuild of each table listed, in order, made by its redefinition.
QStringList SqliteTableRebuildStatements(const QStringList &yearBefore, const QList<std::pair<QString, TTableRedefinition>> &tables,
                                         QString *error = nullptr);
