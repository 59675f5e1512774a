#pragma once

// A small year database for the backup engine's tests and benchmark: a marker table (backup
// kind and schema version), a sale-rows table and a view over it, on either engine.

#include <QProcessEnvironment>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include "data/storage/BackupEngine.h"
#include "data/storage/YearTemplates.h"
#include "data/storage/TemplateUnit.h"
#include "platform/DbEngine.h"

namespace backup_fixture {

inline const QString kYearKind = QStringLiteral("TarnolisYear");
inline constexpr int kSchemaVersion = 1;

// Runs the statements in db, qualifying nothing: the caller's search path (PostgreSQL) or the
// file (SQLite) decides where they land.
inline QString RunAll(QSqlDatabase &db, const QStringList &statements)
{
    for (const QString &sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql))
            return sql + QStringLiteral(": ") + q.lastError().text();
    }
    return {};
}

inline QString InstallYear(QSqlDatabase &db)
{
    return RunAll(db, {
        QStringLiteral("CREATE TABLE backup_marker (kind VARCHAR(40) NOT NULL, schema_version INTEGER NOT NULL)"),
        QStringLiteral("INSERT INTO backup_marker (kind, schema_version) VALUES ('%1', %2)").arg(kYearKind).arg(kSchemaVersion),
        QStringLiteral("CREATE TABLE sale_rows (id INTEGER PRIMARY KEY, sale_code INTEGER NOT NULL, amount BIGINT NOT NULL)"),
        QStringLiteral("CREATE VIEW sale_totals AS SELECT sale_code, SUM(amount) AS total FROM sale_rows GROUP BY sale_code"),
    });
}

// Our year: the marker names our kind and version, and the sale rows are readable.
// Remembers the schemas it was shown, so a test can see that none outlives the restore.
class MarkerCheck : public RestoredYearCheck
{
public:
    QString CheckRestoredYear(QSqlDatabase &db, const QString &schema) const override
    {
        if (!schema.isEmpty()) {
            if (!IsScratchName(schema))
                return QStringLiteral("bad schema name");
            seen << schema;
        }
        const QString at = schema.isEmpty() ? QString() : schema + QLatin1Char('.');
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT kind, schema_version FROM %1backup_marker").arg(at)))
            return QStringLiteral("no backup marker: ") + q.lastError().text();
        if (!q.next() || q.value(0).toString() != kYearKind || q.value(1).toInt() != kSchemaVersion)
            return QStringLiteral("another kind or version of database");
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1sale_totals").arg(at)))
            return QStringLiteral("sale tables missing: ") + q.lastError().text();
        return {};
    }

    mutable QStringList seen;
};

// Adds sale rows first..last (sale code i % 500, amount i * 1000) in one statement.
inline QString AddSaleRows(QSqlDatabase &db, const QString &table, int first, int last)
{
    return RunAll(db, {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                                      "INSERT INTO %3 (id, sale_code, amount) SELECT i, i % 500, i * 1000 FROM n")
                           .arg(first)
                           .arg(last)
                           .arg(table)});
}

// A fresh year name per test, so tests sharing one PostgreSQL database never meet: the process
// and a count of the names it made, spelled in letters (no chance in it, so a failure repeats).
inline QString FreshYearName()
{
    static qint64 made = 0;
    qint64 n = QCoreApplication::applicationPid() * 10000 + made++ % 10000;
    QString letters;
    for (int i = 0; i < 8; ++i, n /= 26)
        letters.prepend(QChar(u'a' + int(n % 26)));
    return QStringLiteral("Bk") + letters + QStringLiteral("1405");
}

// The test server from tools/pg-test-server.sh; false when its variables are not set.
inline bool PostgresFromEnvironment(YearStorage *storage)
{
    const auto env = QProcessEnvironment::systemEnvironment();
    if (env.value(QStringLiteral("TARNOLIS_PG_HOST")).isEmpty() || env.value(QStringLiteral("TARNOLIS_PG_DATABASE")).isEmpty())
        return false;
    storage->engine = DbEngine::PostgreSQL;
    storage->host = env.value(QStringLiteral("TARNOLIS_PG_HOST"));
    storage->port = env.value(QStringLiteral("TARNOLIS_PG_PORT")).toInt();
    storage->user = env.value(QStringLiteral("TARNOLIS_PG_USER"));
    storage->database = env.value(QStringLiteral("TARNOLIS_PG_DATABASE"));
    return true;
}

// Opens a connection to where the year lives: its file, or the server database.
inline bool OpenStorage(QSqlDatabase &db, const QString &connectionName, const YearStorage &s, const QString &year)
{
    if (s.engine == DbEngine::PostgreSQL) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        db.setHostName(s.host);
        if (s.port > 0)
            db.setPort(s.port);
        db.setUserName(s.user);
        db.setDatabaseName(s.database);
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(YearDatabaseFile(s.dataFolder, year));
    }
    return db.open();
}

// The qualified name of a year's table as seen from OpenStorage's connection.
inline QString YearTable(const YearStorage &s, const QString &year, const QString &table)
{
    return s.engine == DbEngine::PostgreSQL ? SchemaForDatabaseName(year) + QLatin1Char('.') + table
                                            : QStringLiteral("main.") + table;
}

} // namespace backup_fixture
