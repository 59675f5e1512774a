#include "data/storage/SchemaMigrations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>

#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/TableNames.h"
#include "data/storage/CostCheckpoints.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TemplateGoodsStock.h"
#include "data/storage/TemplateProcedures.h"
#include "data/storage/TemplateRowAmounts.h"
#include "platform/PreparedStatements.h"
#include "platform/TransactionGuard.h"

const QString MsgSchemaNewer = QStringLiteral("اين پايگاه داده با نسخه جديدتري از برنامه ساخته شده است و با اين نسخه برنامه باز نمي شود؛ لطفاً برنامه را به روز کنيد.");
const QString MsgSchemaForeign = QStringLiteral("اين پايگاه داده متعلق به اين برنامه نيست يا نسخه ساختار آن معلوم نيست و باز نمي شود.");
const QString MsgSchemaBackupFailed = QStringLiteral("پيش از به روز کردن ساختار پايگاه داده، تهيه نسخه پشتيبان آن انجام نشد؛ پايگاه داده تغيير نکرد.");
const QString MsgSchemaUpgradeFailed = QStringLiteral("به روز کردن ساختار پايگاه داده انجام نشد؛ پايگاه داده تغيير نکرد.");

namespace {

// Work of a step that the template's text cannot carry: data computed again by the program.
std::function<QSqlError(QSqlDatabase &db)> StepWork(TemplateKind kind, int version)
{
    // Each version that changed what the figures keep computes them again.
    if (kind == TemplateKind::Year && (version == GoodsStockSchemaVersion || version == GoodsStockSidesVersion))
        return [](QSqlDatabase &db) { return Proc_RebuildGoodsStock(db); };
    // The rows' amounts computed themselves anew: the documents' totals follow them, and the
    // costing's checkpoints, made from the amounts before, are made again when next asked for.
    if (kind == TemplateKind::Year && version == RowAmountsSchemaVersion)
        return [](QSqlDatabase &db) {
            if (QSqlError error = Proc_RebuildDocumentTotals(db); error.isValid())
                return error;
            std::int64_t kept = 0;
            if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Db::Jobs_CostCheckpoint::Table)),
                                                 kept);
                error.isValid())
                return error;
            return kept > 0 ? Stock::RemoveAllCheckpoints(db) : QSqlError();
        };
    return {};
}

} // namespace

const QList<TMigrationStep> &MigrationSteps()
{
    // Each version's statements are its section of the template, with what the program adds to
    // that section on each engine, so a year brought up and a new year run the very same SQL.
    static const QList<TMigrationStep> steps = [] {
        QList<TMigrationStep> all;
        for (const TemplateKind kind : {TemplateKind::Main, TemplateKind::Year})
            for (int version = 2; version <= ExpectedSchemaVersion(kind); ++version) {
                TMigrationStep step{kind, version, SplitSqlStatements(TemplateSectionSql(kind, version)), {}, {}, StepWork(kind, version)};
                const QStringList sqlite = TemplateCodeStatements(kind, version, DbEngine::SQLite);
                const QStringList postgres = TemplateCodeStatements(kind, version, DbEngine::PostgreSQL);
                if (!sqlite.isEmpty() || !postgres.isEmpty()) {
                    step.SqliteStatements = step.Statements + sqlite;
                    step.PostgresStatements = step.Statements + postgres;
                }
                all.append(step);
            }
        return all;
    }();
    return steps;
}

namespace {

// Foreign-key enforcement of an SQLite connection switched off while it lives, and on again after.
class SqliteKeysOff
{
public:
    SqliteKeysOff(QSqlDatabase &db, bool wanted) : m_db(db)
    {
        if (!wanted)
            return;
        QSqlQuery q(db);
        m_off = q.exec(QStringLiteral("PRAGMA foreign_keys = OFF")) && q.exec(QStringLiteral("PRAGMA foreign_keys")) && q.next()
                && q.value(0).toInt() == 0;
    }
    ~SqliteKeysOff()
    {
        if (m_off)
            EnableForeignKeys(m_db);
    }
    bool off() const { return m_off; }

private:
    QSqlDatabase &m_db;
    bool m_off = false;
};

QString KindName(TemplateKind kind)
{
    return kind == TemplateKind::Main ? QStringLiteral("main") : QStringLiteral("year");
}

QSqlError Failure(const QString &text)
{
    return QSqlError(QString(), text, QSqlError::StatementError);
}

QSqlError Exec(QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    // DDL run here also forgets the connection's prepared statements, whose tables it changes.
    PreparedStatement run(db);
    if (run.exec(sql, values))
        return QSqlError();
    return run.query().lastError().isValid() ? run.query().lastError() : Failure(QStringLiteral("statement failed: ") + sql);
}

QSqlError RunStep(QSqlDatabase &db, const TMigrationStep &step)
{
    const DbEngine engine = EngineOf(db);
    const QStringList &own = engine == DbEngine::SQLite ? step.SqliteStatements : step.PostgresStatements;
    for (const QString &statement : own.isEmpty() ? step.Statements : own) {
        QString error;
        const QString sql = AdaptSqlToEngine(statement, engine, step.ToVersion, &error);
        if (sql.isEmpty())
            return Failure(error);
        if (QSqlError failed = Exec(db, sql); failed.isValid())
            return failed;
    }
    return step.Run ? step.Run(db) : QSqlError();
}
} // namespace

TSchemaStatus ReadSchemaStatus(QSqlDatabase &db, TemplateKind kind, const QString &schema)
{
    TSchemaStatus status;
    switch (CheckSchemaVersion(db, kind, schema, &status.Version, &status.Error)) {
    case SchemaCheck::Current:
        status.State = TSchemaState::Current;
        break;
    case SchemaCheck::Missing:
        status.State = TSchemaState::Foreign;
        break;
    case SchemaCheck::Mismatch:
        status.State = status.Version < 1                            ? TSchemaState::Foreign
                       : status.Version < ExpectedSchemaVersion(kind) ? TSchemaState::Older
                                                                      : TSchemaState::Newer;
        break;
    case SchemaCheck::Failed:
        status.State = TSchemaState::Failed;
        break;
    }
    return status;
}

bool MigrateSchema(QSqlDatabase &db, TemplateKind kind, const QString &schema, QString *error,
                   const QList<TMigrationStep> &steps)
{
    const auto fail = [error](const QSqlError &e) {
        if (error)
            *error = e.text();
        return false;
    };
    const bool pg = EngineOf(db) == DbEngine::PostgreSQL;
    if (pg && SchemaForDatabaseName(schema) != schema && !IsScratchName(schema))
        return fail(Failure(QStringLiteral("invalid schema name: ") + schema));
    // A step may rebuild SQLite tables, dropping a parent table whose rows its children still
    // point at: with foreign keys enforced, the drop would take the children's rows with it. They
    // are off for the steps (only outside a transaction can they be switched) and checked as a
    // whole before the commit; the connection gets them back in every case.
    SqliteKeysOff keysOff(db, !pg && TransactionGuard::depth(db) == 0);
    const bool keysEnforced = !pg && !keysOff.off();
    TransactionGuard guard(db);
    if (!guard.isActive())
        return fail(Failure(guard.lastError()));
    // The schema's name was checked above: a plain lower-case identifier.
    if (pg)
        if (QSqlError e = Exec(db, QStringLiteral("SET LOCAL search_path TO ") + schema); e.isValid())
            return fail(e);
    // Writing the version row first takes the lock that a second program opening the database
    // waits on; it then reads the version this transaction leaves.
    const QString table = Db::SchemaInfo::Table;
    const QString kindColumn = Db::SchemaInfo::Kind;
    const QString versionColumn = Db::SchemaInfo::Version;
    if (QSqlError e = Exec(db, QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3 = ?").arg(table, versionColumn, kindColumn),
                           {KindName(kind)});
        e.isValid())
        return fail(e);
    QSqlQuery read(db);
    if (!RunStatement(read, SqlCondition(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(versionColumn, table, kindColumn),
                                         {KindName(kind)}))
        || !read.next())
        return fail(read.lastError().isValid() ? read.lastError() : Failure(QStringLiteral("no schema version recorded")));
    int version = read.value(0).toInt();
    read.finish();
    for (const TMigrationStep &step : steps) {
        if (step.Kind != kind || step.ToVersion <= version)
            continue;
        if (step.ToVersion != version + 1)
            return fail(Failure(QStringLiteral("no step from schema version %1 to %2").arg(version).arg(step.ToVersion)));
        if (keysEnforced && kind == TemplateKind::Year && step.ToVersion == GoodsStockSidesVersion)
            return fail(Failure(QStringLiteral("schema version %1 rebuilds tables: it cannot run inside a transaction")
                                    .arg(step.ToVersion)));
        if (QSqlError e = RunStep(db, step); e.isValid())
            return fail(e);
        version = step.ToVersion;
    }
    if (QSqlError e = Exec(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, versionColumn, kindColumn),
                           {version, KindName(kind)});
        e.isValid())
        return fail(e);
    if (keysOff.off()) {
        QSqlQuery check(db);
        if (!check.exec(QStringLiteral("PRAGMA foreign_key_check")))
            return fail(check.lastError());
        if (check.next())
            return fail(Failure(QStringLiteral("a row of %1 points at no row of %2").arg(check.value(0).toString(),
                                                                                       check.value(2).toString())));
    }
    if (!guard.commit())
        return fail(Failure(guard.lastError()));
    return true;
}

QString SchemaBackupFolder(const QString &DataBaseName)
{
    // Database names are checked identifiers before any becomes part of a path.
    const QString folder = DataRoot() + DataBaseName;
    QFile file(folder + QStringLiteral("/Settings/SystemSettings.dat"));
    TSystemSettings own;
    if (file.open(QIODevice::ReadOnly) && SystemSettingsFromBytes(file.read(SystemSettingsFileSize), own)
        && !own.BackupPath.isEmpty() && QFileInfo(own.BackupPath.text()).isDir())
        return own.BackupPath.text();
    const QString backups = folder + QStringLiteral("/Backup");
    QDir().mkpath(backups);
    return backups;
}
