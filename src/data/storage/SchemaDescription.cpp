/*
 * Turns each engine's own catalog into lines of text and compares two such lists as sets.
 * DescribeSchema hands the work to the SQLite or the PostgreSQL reader; both send catalog queries
 * through ReadLines, which fetches the rows with ReadRowsAsText and flattens each into one
 * prefixed line. The first failed query ends a description and leaves its reason in *error, with
 * the lines gathered so far still in the list. SchemaDifferences touches no database and needs two
 * finished descriptions from the same engine, since each reader words its lines in its own way.
 */
#include "data/storage/SchemaDescription.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/DbEngine.h"

namespace {

// Layout does not count in a comparison: every run of spaces, tabs and line breaks becomes one
// space, so "a  b\n c" gives "a b c". Letter case is kept.
QString Normalised(const QString &sql)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return QString(sql).replace(space, QStringLiteral(" ")).trimmed();
}

// Every row of a query, its columns joined by " | " after the prefix.
bool ReadLines(QSqlDatabase &db, const QString &sql, const QVariantList &values, const QString &prefix, QStringList *lines,
               QString *error)
{
    QList<QStringList> rows;
    if (!ReadRowsAsText(db, sql, values, &rows, error))
        return false;
    for (QStringList &row : rows) {
        // A definition may span several lines; flattened, it stays one entry of the list and one
        // line of the report. A query without rows adds nothing and still succeeds.
        for (QString &part : row)
            part = Normalised(part);
        *lines << prefix + QLatin1Char(' ') + row.join(QStringLiteral(" | "));
    }
    return true;
}

bool DescribeSqlite(QSqlDatabase &db, const QString &schema, QStringList *lines, QString *error)
{
    const QString at = schema.isEmpty() ? QStringLiteral("main") : schema;
    if (!IsSqlIdentifier(at)) {
        *error = QStringLiteral("invalid database name: ") + schema;
        return false;
    }
    QList<QStringList> objects; // type, name, table, sql
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM %1.sqlite_master").arg(QuoteIdentifier(at)))) {
            *error = q.lastError().text();
            return false;
        }
        while (q.next())
            objects << QStringList{q.value(0).toString(), q.value(1).toString().toLower(), q.value(2).toString().toLower(),
                                   Normalised(q.value(3).toString())};
    }
    for (const QStringList &o : objects) {
        const QString &type = o[0], &name = o[1], &table = o[2], &sql = o[3];
        // Only tables are skipped by this prefix. An automatic key index also bears it, but has no
        // SQL and so adds no line below; its columns come in through its table's index list.
        if (name.startsWith(QLatin1String("sqlite_")) && type == QLatin1String("table"))
            continue; // the engine's own tables (sequence numbers, statistics)
        if (type == QLatin1String("table")) {
            *lines << QStringLiteral("table ") + name;
            if (!ReadLines(db, QStringLiteral("SELECT lower(name), upper(type), \"notnull\", dflt_value, pk, hidden "
                                              "FROM pragma_table_xinfo(?, ?)"),
                           {name, at}, QStringLiteral("column ") + name, lines, error)
                || !ReadLines(db, QStringLiteral("SELECT lower(\"from\"), lower(\"table\"), lower(\"to\"), on_update, on_delete, \"match\" "
                                                 "FROM pragma_foreign_key_list(?, ?)"),
                              {name, at}, QStringLiteral("foreign key ") + name, lines, error)
                || !ReadLines(db, QStringLiteral("SELECT lower(l.name), l.\"unique\", l.origin, l.partial, "
                                                 "(SELECT group_concat(COALESCE(lower(i.name), '(expression)'), ',') "
                                                 " FROM pragma_index_info(l.name, ?) i) "
                                                 "FROM pragma_index_list(?, ?) l"),
                              {at, name, at}, QStringLiteral("index ") + name, lines, error))
                return false;
        } else if (type == QLatin1String("index")) {
            if (!sql.isEmpty()) // an index of a key has no statement of its own
                *lines << QStringLiteral("index statement ") + name + QStringLiteral(" | ") + sql;
        } else {
            // Views and triggers are SQL that runs in the database: all of it must be the template's.
            *lines << type + QLatin1Char(' ') + name + QStringLiteral(" on ") + table + QStringLiteral(" | ") + sql;
        }
    }
    return true;
}

bool DescribePostgres(QSqlDatabase &db, const QString &schema, QStringList *lines, QString *error)
{
    // Definitions name the objects of the schema without it only while it is the search path.
    QString previous;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT current_setting('search_path')")) || !q.next()) {
            *error = q.lastError().text();
            return false;
        }
        previous = q.value(0).toString();
        // The setting is parsed as a list of names, so quote_ident keeps the schema a single
        // entry. The false makes the change last for the session rather than the transaction,
        // hence the saved value.
        q.prepare(QStringLiteral("SELECT set_config('search_path', quote_ident(?), false)"));
        q.addBindValue(schema);
        if (!q.exec()) {
            *error = q.lastError().text();
            return false;
        }
    }
    const QVariantList in{schema};
    // The chain stops at the first failed query, and its result is held so that setting the path
    // back is still attempted. Internal triggers are left out because their generated names carry
    // object ids, which differ between databases. Table row types and array types follow from
    // other objects and are skipped too. pg_get_functiondef raises an error for an aggregate, so
    // the CASE calls it for functions and procedures only.
    const bool ok =
        ReadLines(db, QStringLiteral("SELECT c.relkind, c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                     "WHERE n.nspname = ?"),
                  in, QStringLiteral("relation"), lines, error)
        && ReadLines(db, QStringLiteral("SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
                                        "a.attgenerated, a.attidentity, pg_get_expr(d.adbin, d.adrelid) "
                                        "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                        "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                        "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                                        "WHERE n.nspname = ? AND a.attnum > 0 AND NOT a.attisdropped AND c.relkind IN ('r', 'v', 'm', 'p', 'f')"),
                     in, QStringLiteral("column"), lines, error)
        && ReadLines(db, QStringLiteral("SELECT COALESCE(c.relname, '-'), k.conname, pg_get_constraintdef(k.oid) FROM pg_constraint k "
                                        "JOIN pg_namespace n ON n.oid = k.connamespace LEFT JOIN pg_class c ON c.oid = k.conrelid "
                                        "WHERE n.nspname = ?"),
                     in, QStringLiteral("constraint"), lines, error)
        && ReadLines(db, QStringLiteral("SELECT c.relname, pg_get_indexdef(c.oid) FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
                                        "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ?"),
                     in, QStringLiteral("index"), lines, error)
        && ReadLines(db, QStringLiteral("SELECT c.relname, pg_get_viewdef(c.oid) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                        "WHERE n.nspname = ? AND c.relkind IN ('v', 'm')"),
                     in, QStringLiteral("view"), lines, error)
        && ReadLines(db, QStringLiteral("SELECT c.relname, t.tgname, pg_get_triggerdef(t.oid) FROM pg_trigger t "
                                        "JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                                        "WHERE n.nspname = ? AND NOT t.tgisinternal"),
                     in, QStringLiteral("trigger"), lines, error)
        && ReadLines(db, QStringLiteral("SELECT tablename, rulename, definition FROM pg_rules WHERE schemaname = ?"), in,
                     QStringLiteral("rule"), lines, error)
        && ReadLines(db, QStringLiteral("SELECT tablename, policyname FROM pg_policies WHERE schemaname = ?"), in,
                     QStringLiteral("policy"), lines, error)
        // A routine's whole text, the schema's own name left out, so that two years' routines compare alike.
        && ReadLines(db, QStringLiteral("SELECT p.prokind, p.proname, pg_get_function_identity_arguments(p.oid), "
                                        "CASE WHEN p.prokind IN ('f', 'p') THEN replace(pg_get_functiondef(p.oid), quote_ident(n.nspname) || '.', '') END "
                                        "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = ?"),
                     in, QStringLiteral("routine"), lines, error)
        && ReadLines(db, QStringLiteral("SELECT t.typtype, t.typname FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace "
                                        "WHERE n.nspname = ? AND t.typrelid = 0 AND t.typcategory <> 'A'"),
                     in, QStringLiteral("type"), lines, error);
    QSqlQuery restore(db);
    // The saved value is already a complete list, such as "$user", public, so it goes back without
    // quote_ident, which would turn it into one name.
    restore.prepare(QStringLiteral("SELECT set_config('search_path', ?, false)"));
    restore.addBindValue(previous);
    restore.exec();
    return ok;
}

} // namespace

bool DescribeSchema(QSqlDatabase &db, const QString &schema, QStringList *lines, QString *error)
{
    lines->clear();
    const bool ok = EngineOf(db) == DbEngine::PostgreSQL ? DescribePostgres(db, schema, lines, error)
                                                        : DescribeSqlite(db, schema, lines, error);
    // Catalog queries here have no ORDER BY, so sorting gives two like schemas the same list.
    // After a false result the list may be partial and must not be compared.
    lines->sort();
    return ok;
}

QString SchemaDifferences(const QStringList &expected, const QStringList &found)
{
    const QSet<QString> want(expected.begin(), expected.end());
    const QSet<QString> have(found.begin(), found.end());
    QStringList out;
    // At most five missing lines are reported, and the extra ones fill the report up to ten in
    // total: 7 missing and 8 extra give 5 and 5, while 1 missing and 8 extra give all 9.
    for (const QString &line : expected)
        if (!have.contains(line) && out.size() < 5)
            out << QStringLiteral("missing: ") + line;
    for (const QString &line : found)
        if (!want.contains(line) && out.size() < 10)
            out << QStringLiteral("not of the template: ") + line;
    return out.join(QLatin1Char('\n'));
}

// Rows are appended to what the caller's list already holds, and values are bound to the
// placeholders in order.
bool ReadRowsAsText(QSqlDatabase &db, const QString &sql, const QVariantList &values, QList<QStringList> *rows, QString *error)
{
    QSqlQuery q(db);
    // Must be set before the query runs; the rows are read once from first to last, so the driver
    // need not cache them for moving back.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        *error = q.lastError().text();
        return false;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    const int columns = q.record().count();
    while (q.next()) {
        QStringList row;
        // toString would turn a null into empty text, and an absent value would then look the same
        // as an empty one.
        for (int i = 0; i < columns; ++i)
            row << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        *rows << row;
    }
    return true;
}
