/*
 * Joins the backup engine to the program's year template. Creating and restoring both first fill a
 * YearTemplate for the engine in use: a template file path on SQLite, a set of callbacks on
 * PostgreSQL. The engine then does the work with it, and a restore also hands over a
 * TemplateYearCheck to judge the copy's schema version.
 */
#include "data/YearTemplates.h"

#include <QDir>
#include <QFileInfo>

#include "data/BackupSupport.h"
#include "data/SchemaMigrations.h"
#include "data/TemplateGoodsStock.h"
#include "data/TemplateUnit.h"

using namespace backup_detail;

// An empty result accepts the copy; any text is the reason for refusing it. Were YearSchemaVersion
// 5, a copy at 3 would pass, one at 6 would get MsgSchemaNewer, and one at 0 the text naming both
// numbers.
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
    // The fallback text matters: returning an empty error here would accept a copy whose version
    // could not be read.
    return error.isEmpty() ? QStringLiteral("schema version check failed") : error;
}

namespace {

// The template unit's year for an engine; on SQLite its file is built first when needed.
bool YearTemplateOf(const BackupEngine &engine, const QString &sqliteTemplatePath, YearTemplate *source,
                           QString *error)
{
    if (engine.storage().engine == DbEngine::SQLite) {
        QDir().mkpath(QFileInfo(sqliteTemplatePath).absolutePath());
        if (!EnsureSqliteYearTemplate(sqliteTemplatePath, error))
            return false;
        source->sqliteFile = sqliteTemplatePath;
    } else {
        // These callbacks report the opposite way to the bool functions they wrap: empty text is
        // success. They capture nothing, so they stay valid after this function returns.
        source->postgresInstaller = [](QSqlDatabase &db, const QString &schema) {
            QString failure;
            return ApplyTemplate(db, TemplateKind::Year, schema, &failure) ? QString() : failure;
        };
        source->postgresInstallerOfVersion = [](QSqlDatabase &db, const QString &schema, int version) {
            QString failure;
            return ApplyTemplateOfVersion(db, TemplateKind::Year, schema, version, &failure) ? QString() : failure;
        };
        source->postgresFinish = [](QSqlDatabase &db, const QString &schema) {
            int version = 0;
            QString failure;
            if (CheckSchemaVersion(db, TemplateKind::Year, schema, &version, &failure) == SchemaCheck::Failed)
                return failure;
            // The step that brought the figures computes them; a copy that had them has them computed again
            // rather than taken from the file.
            if (version < YearSchemaVersion && !MigrateSchema(db, TemplateKind::Year, schema, &failure))
                return failure;
            // Here version is still the number read before the migration. With
            // GoodsStockSchemaVersion 4 and YearSchemaVersion 6, a copy at 3 is migrated without
            // this rebuild, one at 5 gets both, and one at 6 the rebuild alone.
            if (version >= GoodsStockSchemaVersion)
                if (const QSqlError e = Proc_RebuildGoodsStock(db); e.isValid())
                    return e.text();
            return QString();
        };
    }
    return true;
}

} // namespace

EngineResult CreateYearFromTemplate(const BackupEngine &engine, const QString &name, const QString &sqliteTemplatePath)
{
    // Checked before the template is prepared, so a bad name does not cause a template file to be
    // built.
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
    YearTemplate source;
    if (QString error; !YearTemplateOf(engine, sqliteTemplatePath, &source, &error))
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    const TemplateYearCheck check;
    return engine.Restore(name, backupFile, source, check);
}
