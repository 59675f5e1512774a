#include "data/storage/YearTemplates.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

#include "data/storage/BackupSupport.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/SchemaDescription.h"
#include "data/storage/SchemaMigrations.h"
#include "data/storage/TemplateGoodsStock.h"
#include "data/storage/TemplateOpeningStock.h"
#include "data/storage/TemplateProcedures.h"
#include "data/storage/TemplateUnit.h"

using namespace backup_detail;

QString TemplateYearCheck::CheckRestoredYear(QSqlDatabase &db, const QString &schema) const
{
    int found = 0;
    QString error;
    switch (CheckSchemaVersion(db, TemplateKind::Year, schema, &found, &error)) {
    case SchemaCheck::Current:
        return {};
    case SchemaCheck::Missing:
        return QStringLiteral("no year schema version recorded");
    case SchemaCheck::Mismatch:
        // An older year is brought up when it is opened, after a backup of it.
        if (found >= 1 && found < YearSchemaVersion)
            return {};
        if (found > YearSchemaVersion)
            return MsgSchemaNewer;
        return QStringLiteral("schema version %1; this program reads %2").arg(found).arg(YearSchemaVersion);
    case SchemaCheck::Failed:
        break;
    }
    return error.isEmpty() ? QStringLiteral("schema version check failed") : error;
}

QString TemplateYearCheck::CheckRestoredValues(QSqlDatabase &db, const QString &schema, QString *error) const
{
    return RestoredValueProblems(db, schema, error);
}

namespace {

// SQLite keeps a stored generated column as the file holds it; writing a row computes it again.
// Each table that has such columns has every row written with one of its plain columns set to
// itself, a column no trigger of the table watches, so that nothing else runs.
QSqlError RecomputeStoredColumns(QSqlDatabase &db)
{
    QList<QStringList> tables;
    QString error;
    if (!ReadRowsAsText(db, QStringLiteral("SELECT DISTINCT m.name FROM sqlite_schema m JOIN pragma_table_xinfo(m.name) c "
                                           "WHERE m.type = 'table' AND c.hidden = 3 ORDER BY m.name"),
                        {}, &tables, &error))
        return ProcRefusal(error);
    for (const QStringList &table : std::as_const(tables)) {
        QList<QStringList> columns, triggers;
        if (!ReadRowsAsText(db, QStringLiteral("SELECT name FROM pragma_table_xinfo(?) WHERE hidden = 0 ORDER BY cid DESC"),
                            {table.first()}, &columns, &error)
            || !ReadRowsAsText(db, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = ?"),
                               {table.first()}, &triggers, &error))
            return ProcRefusal(error);
        QString plain;
        for (const QStringList &column : std::as_const(columns)) {
            const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(column.first())),
                                           QRegularExpression::CaseInsensitiveOption);
            if (std::none_of(triggers.cbegin(), triggers.cend(), [&](const QStringList &t) { return t.first().contains(named); })) {
                plain = column.first();
                break;
            }
        }
        if (plain.isEmpty())
            return ProcRefusal(QStringLiteral("no column of %1 to write its rows by").arg(table.first()));
        // Names read from the copy, which holds exactly the template's objects.
        if (QSqlError e = ProcExec(db, SqlCondition(QStringLiteral("UPDATE \"%1\" SET \"%2\" = \"%2\"").arg(table.first(), plain)));
            e.isValid())
            return e;
    }
    return QSqlError();
}

// What a restored year derives from its rows, computed from them again rather than taken from
// the file: the rows' own stored figures (SQLite keeps what the file holds), the documents'
// totals, the accounting side (RebuildRestoredBooks: the final documents that came back
// temporary go into madeTemporary) and the stock figures (of a year that keeps them). One
// transaction; the error's text.
QString RebuildDerivedFigures(QSqlDatabase &db, const QString &schema, QStringList *madeTemporary)
{
    int version = 0;
    QString failure;
    if (CheckSchemaVersion(db, TemplateKind::Year, schema, &version, &failure) == SchemaCheck::Failed)
        return failure;
    const QSqlError error = ProcInTransaction(db, [&] {
        if (EngineOf(db) == DbEngine::SQLite)
            if (QSqlError e = RecomputeStoredColumns(db); e.isValid())
                return e;
        if (QSqlError e = Proc_RebuildDocumentTotals(db); e.isValid())
            return e;
        if (QSqlError e = RebuildRestoredBooks(db, version, madeTemporary); e.isValid())
            return e;
        return version >= GoodsStockSchemaVersion ? Proc_RebuildGoodsStock(db) : QSqlError();
    });
    return error.isValid() ? error.text() : QString();
}

// The template unit's year for an engine; on SQLite its file is built first when needed.
bool YearTemplateOf(const BackupEngine &engine, const QString &sqliteTemplatePath, YearTemplate *source,
                           QString *error, const std::shared_ptr<QStringList> &madeTemporary = {})
{
    if (engine.storage().engine == DbEngine::SQLite) {
        QDir().mkpath(QFileInfo(sqliteTemplatePath).absolutePath());
        if (!EnsureSqliteYearTemplate(sqliteTemplatePath, error))
            return false;
        source->sqliteFile = sqliteTemplatePath;
        source->sqliteFinish = [madeTemporary](QSqlDatabase &db, const QString &schema) {
            return RebuildDerivedFigures(db, schema, madeTemporary.get());
        };
    } else {
        source->postgresInstaller = [](QSqlDatabase &db, const QString &schema) {
            QString failure;
            return ApplyTemplate(db, TemplateKind::Year, schema, &failure) ? QString() : failure;
        };
        source->postgresInstallerOfVersion = [](QSqlDatabase &db, const QString &schema, int version) {
            QString failure;
            return ApplyTemplateOfVersion(db, TemplateKind::Year, schema, version, &failure) ? QString() : failure;
        };
        source->postgresFinish = [madeTemporary](QSqlDatabase &db, const QString &schema) {
            int version = 0;
            QString failure;
            if (CheckSchemaVersion(db, TemplateKind::Year, schema, &version, &failure) == SchemaCheck::Failed)
                return failure;
            // The step that brought the figures computes them; a copy that had them has them computed again
            // rather than taken from the file.
            if (version < YearSchemaVersion && !MigrateSchema(db, TemplateKind::Year, schema, &failure))
                return failure;
            return RebuildDerivedFigures(db, schema, madeTemporary.get());
        };
    }
    return true;
}

} // namespace

EngineResult CreateYearFromTemplate(const BackupEngine &engine, const QString &name, const QString &sqliteTemplatePath)
{
    if (!IsValidDatabaseName(name))
        return Fail(EngineStatus::InvalidName, kMsgInvalidName, name);
    YearTemplate source;
    if (QString error; !YearTemplateOf(engine, sqliteTemplatePath, &source, &error))
        return Fail(EngineStatus::Failed, kMsgCreateFailed, error);
    return engine.Create(name, source);
}

EngineResult RestoreYearFromBackup(const BackupEngine &engine, const QString &name, const QString &backupFile,
                                   const QString &sqliteTemplatePath)
{
    return RestoreYearFromBackup(engine, name, backupFile, sqliteTemplatePath, TemplateYearCheck());
}

EngineResult RestoreYearFromBackup(const BackupEngine &engine, const QString &name, const QString &backupFile,
                                   const QString &sqliteTemplatePath, const RestoredYearCheck &check)
{
    YearTemplate source;
    const auto madeTemporary = std::make_shared<QStringList>();
    if (QString error; !YearTemplateOf(engine, sqliteTemplatePath, &source, &error, madeTemporary))
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    EngineResult result = engine.Restore(name, backupFile, source, check);
    if (result.ok())
        result.note = MadeTemporaryNote(*madeTemporary);
    return result;
}

const QString MsgNotPreviousYear = QStringLiteral("اين نسخه پشتيبان، سال مالي قبل نيست: اسنادي به تاريخ %1 دارد که از "
                                                  "آغاز سال مالي جاري (%2) ديرتر است.");

const QString MsgBackupNamesNoYear
    = QStringLiteral("اين نسخه پشتيبان نمي گويد سال مالي کدام شرکت است (با نسخه قديمي تر برنامه تهيه شده است). لطفاً از سال مالي %1 "
                     "شرکت «%2» نسخه پشتيبان تازه اي تهيه کنيد و سال مالي جديد را از آن افتتاح کنيد.");
const QString MsgBackupOfAnotherYear
    = QStringLiteral("اين نسخه پشتيبان، سال مالي %1 شرکت «%2» است؛ سال مالي جديد فقط از نسخه پشتيبان سال مالي قبل همين شرکت "
                     "(سال مالي %3 شرکت «%4») افتتاح مي شود.");
const QString MsgBackupOutsideItsYear
    = QStringLiteral("اين نسخه پشتيبان، سال مالي %1 شرکت «%2» است اما سندي به تاريخ %3 دارد که بيرون از آن سال مالي (%4 تا %5) است.");

QString PreviousYearCheck::CheckRestoredYear(QSqlDatabase &db, const QString &schema) const
{
    if (QString why = TemplateYearCheck::CheckRestoredYear(db, schema); !why.isEmpty())
        return why;
    std::int64_t count = 0;
    QString latest;
    if (const QSqlError error = ProcYearDocuments(db, schema, count, latest); error.isValid())
        return error.text();
    if (!latest.isEmpty() && latest >= m_periodStart)
        return MsgNotPreviousYear.arg(latest, m_periodStart);
    return m_identified ? CheckIdentity(db, schema) : QString();
}

QString PreviousYearCheck::CheckIdentity(QSqlDatabase &db, const QString &schema) const
{
    // Only a year that records which firm's which year it is can be told to be the previous one.
    int version = 0;
    QString failure;
    if (CheckSchemaVersion(db, TemplateKind::Year, schema, &version, &failure) == SchemaCheck::Failed)
        return failure;
    TYearIdentity found;
    bool recorded = false;
    if (version >= YearIdentitySchemaVersion)
        if (const QSqlError error = ReadYearIdentity(db, schema, found, recorded); error.isValid())
            return error.text();
    if (!recorded)
        return MsgBackupNamesNoYear.arg(m_previous.FiscalYear, m_previous.FirmName);
    if (found.FirmCode != m_previous.FirmCode || found.LatinName.compare(m_previous.LatinName, Qt::CaseInsensitive) != 0
        || found.FiscalYear.trimmed() != m_previous.FiscalYear.trimmed())
        return MsgBackupOfAnotherYear.arg(found.FiscalYear, found.FirmName, m_previous.FiscalYear, m_previous.FirmName);
    QString outside;
    if (const QSqlError error = DateOutsidePeriod(db, schema, m_previous.BeginDate, m_previous.EndDate, outside); error.isValid())
        return error.text();
    if (!outside.isEmpty())
        return MsgBackupOutsideItsYear.arg(found.FiscalYear, found.FirmName, outside, m_previous.BeginDate, m_previous.EndDate);
    return {};
}
