/*
 * Runs the year's statements in a throwaway in-memory SQLite database, reads the resulting
 * definitions back from its schema and turns them into statements that rebuild the listed tables.
 * Nothing is rebuilt here: rebuild only appends SQL to a list for the caller to run. Each table
 * comes paired with the function that rewrites its definition, so one path serves row id keys,
 * clustered tables and other callers' changes. A failure discards the whole list.
 */
#include "data/storage/TemplateRowIds.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>


namespace {

// The tables rebuilt, parents of foreign keys among them.
const char *const DocumentTables[] = {"Jobs_Sale", "Jobs_Purchase", "Jobs_Expense", "Jobs_Depreciation_Expense"};
const char *const ClusteredTables[] = {"Jobs_GoodsStock"};

// Marks the new table until the old one is dropped: Jobs_Sale is filled as Jobs_Sale__rebuilt,
// then renamed back.
const QString Suffix = QStringLiteral("__rebuilt");

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool run(QSqlDatabase &db, const QStringList &statements, QString *error)
{
    QSqlQuery q(db);
    for (const QString &sql : statements)
        if (!q.exec(sql))
            return fail(error, q.lastError().text() + QStringLiteral(" in ") + sql);
    return true;
}

// One table's rebuild, its definition as the year has it passed through redefine first.
bool rebuild(QSqlDatabase &db, const QString &table, const TTableRedefinition &redefine, QStringList &out, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?"));
    q.addBindValue(table);
    if (!q.exec() || !q.next())
        return fail(error, QStringLiteral("no definition of ") + table);
    QString definition = q.value(0).toString();
    // The name must match in exact case, and its captured position is where the new name goes.
    static const QRegularExpression head(QStringLiteral("^CREATE TABLE\\s+\"?(\\w+)\"?\\s*\\("));
    const QRegularExpressionMatch named = head.match(definition);
    if (!named.hasMatch() || named.captured(1) != table)
        return fail(error, QStringLiteral("unexpected definition of ") + table);
    // Replaces the captured name alone, so a constraint that mentions the table further on keeps
    // its text.
    definition.replace(named.capturedStart(1), named.capturedLength(1), table + Suffix);
    definition = redefine(definition);
    if (definition.isEmpty())
        return fail(error, QStringLiteral("the definition of %1 is not the one expected").arg(table));
    // Generated columns compute themselves again; the others are copied.
    QStringList columns;
    if (!q.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table)))
        return fail(error, q.lastError().text());
    while (q.next())
        columns << q.value(0).toString();
    QStringList after;
    // Dropping the table takes its indexes and triggers with it, so their texts are kept to run
    // after the rename. Indexes that SQLite made for keys have no sql and come back with the new
    // definition.
    q.prepare(QStringLiteral("SELECT sql FROM sqlite_schema WHERE tbl_name = ? AND type IN ('index', 'trigger') "
                             "AND sql IS NOT NULL ORDER BY type, name"));
    q.addBindValue(table);
    if (!q.exec())
        return fail(error, q.lastError().text());
    while (q.next())
        after << q.value(0).toString();
    const QString list = columns.join(QStringLiteral(", "));
    out << definition
        << QStringLiteral("INSERT INTO %1%2 (%3) SELECT %3 FROM %1").arg(table, Suffix, list)
        << QStringLiteral("DROP TABLE %1").arg(table)
        << QStringLiteral("ALTER TABLE %1%2 RENAME TO %1").arg(table, Suffix)
        << after;
    return true;
}

// A document table's INT key made its row id.
QString keyAsRowId(QString definition)
{
    // Sale_Code INT NOT NULL PRIMARY KEY becomes Sale_Code INTEGER NOT NULL PRIMARY KEY. Without
    // such a key the answer is empty, which rebuild reports as an unexpected definition.
    static const QRegularExpression key(QStringLiteral("(\\w+\\s+)INT(\\s+NOT\\s+NULL\\s+PRIMARY\\s+KEY)"));
    if (!definition.contains(key))
        return {};
    return definition.replace(key, QStringLiteral("\\1INTEGER\\2"));
}

// A table clustered on its declared key, without a separate row id.
QString clustered(const QString &definition)
{
    return definition + QStringLiteral(" WITHOUT ROWID");
}

} // namespace

QStringList SqliteRowIdRebuildStatements(const QStringList &yearBefore, QString *error)
{
    QList<std::pair<QString, TTableRedefinition>> tables;
    for (const char *table : DocumentTables)
        tables.append({QLatin1String(table), keyAsRowId});
    for (const char *table : ClusteredTables)
        tables.append({QLatin1String(table), clustered});
    return SqliteTableRebuildStatements(yearBefore, tables, error);
}

QStringList SqliteTableRebuildStatements(const QStringList &yearBefore, const QList<std::pair<QString, TTableRedefinition>> &tables,
                                         QString *error)
{
    // A number per call keeps the connection names apart, because adding a connection under a name
    // in use replaces the earlier one.
    static QAtomicInt serial;
    const QString connection = QStringLiteral("tarnolis-rebuild-%1").arg(serial.fetchAndAddRelaxed(1));
    QStringList statements;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open()) {
            fail(error, db.lastError().text());
        } else if (run(db, yearBefore, error)) {
            // Other tables and views keep naming the tables as they are; the renamed table takes
            // their place under the same name.
            statements << QStringLiteral("PRAGMA legacy_alter_table = ON");
            ok = true;
            // After a failure the remaining tables are passed over, so *error keeps the first
            // cause.
            for (const auto &[table, redefine] : tables)
                ok = ok && rebuild(db, table, redefine, statements, error);
            statements << QStringLiteral("PRAGMA legacy_alter_table = OFF");
        }
        db.close();
    }
    // Must follow the block above: a connection may be removed only once its handle and queries
    // are gone.
    QSqlDatabase::removeDatabase(connection);
    return ok ? statements : QStringList();
}
