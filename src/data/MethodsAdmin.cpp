/*
 * Carries out the maintenance of the year databases: backup, existence check, drop, clearing of
 * leftovers and the schema upgrade on open. The file and schema work is done by a BackupEngine
 * built afresh for each task from the connection to the main database, with the year passed by
 * name. Its results come back as values and are turned here into messages, log entries and the
 * shared SQLErrorFlag and DBErrorFlag. Order matters: a backup is stamped before it is copied, a
 * drop asks for existence first, and an upgrade migrates only after its backup has succeeded.
 */
#include "data/MethodsAdmin.h"
#include "data/storage/RestoredYear.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>

#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/SchemaMigrations.h"
#include "data/storage/Session.h"
#include "data/storage/WindowRequests.h"

const QString BackupFolderPromptText = QStringLiteral("لطفاً مسير تهيه نسخه پشتيبان را تعين نماييد:");
const QString BackupFolderMissingText = QStringLiteral("مسير تهيه نسخه پشتيبان تعيين نشده است");
const QString BackupFolderTooLongText = QStringLiteral("مسير انتخاب شده براي نسخه پشتيبان بيش از 200 حرف دارد و ذخيره نشد:");
const QString BackupCreatedText = QStringLiteral("نسخه پشتيبان در مسير زير ايجاد شد.");
const QString DataBaseNameOpenText = QStringLiteral("پايگاه داده ( ");
const QString DataBaseDroppedText = QStringLiteral(") با موفقيت حذف شد!");
const QString DataBaseAbsentText = QStringLiteral(") وجود ندارد!");

namespace {

// A schema that cannot be brought up on open: shown, logged, and the binding stops.
void RefuseSchema(const QString &text, const QString &detail)
{
    const QString message = detail.isEmpty() ? text : text + QLatin1Char('\n') + detail;
    ShowMessageDlg(message, mtError, mbOK);
    LogError(QStringLiteral("ESchemaError"), message);
    // A refused schema raises DBErrorFlag, while failed statements and engine operations raise
    // SQLErrorFlag.
    DBErrorFlag = true;
}


// Wraps text in apostrophes and doubles those inside, so a'b becomes 'a''b'. It only dresses the
// path in the backup message; statements bind their values instead.
QString Quoted(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// An engine failure reported as a failed statement: the Persian text, the detail, the log.
void ReportEngineFailure(const EngineResult &result)
{
    // The engine answers with a result, not a Qt error, so its message is wrapped in a QSqlError
    // to take the same reporting path as a failed query.
    ReportDatabaseError(QueryErrorText, QSqlError(QString(), result.message, QSqlError::StatementError));
    SQLErrorFlag = true;
}

// Describes the storage through the main database even when ConnInfo names a year, because that
// year may be absent or about to be dropped.
BackupEngine EngineFor(const TConnectionInfo &ConnInfo)
{
    return BackupEngine(YearStorageFor(TMethods::GetConnectionString(ConnInfo, MainDataBaseName)));
}

} // namespace

YearStorage YearStorageFor(const TConnectionString &ConnStr)
{
    YearStorage storage;
    storage.engine = ConnStr.Engine;
    storage.dataFolder = QDir::cleanPath(DataRoot());
    storage.host = ConnStr.HostName;
    // Zero stands for a port that is not set: -1 and 0 both go on as 0, while 5433 stays 5433.
    storage.port = ConnStr.Port > 0 ? ConnStr.Port : 0;
    storage.user = ConnStr.UserName;
    storage.database = ConnStr.ServerDataBase;
    return storage;
}

QString YearTemplateFilePath()
{
    return DataRoot() + QStringLiteral("Data/TarnovelisJobs.BAK");
}

namespace TMethods {

bool BackupDataBase(const QString &DBName)
{
    SQLErrorFlag = false;
    // The user is asked only while no folder is stored. A cancelled dialog gives an empty text,
    // which skips both branches and ends at the missing-folder warning below.
    if (SystemSettingsRecord.BackupPath.isEmpty()) {
        const QString folder = AskWindows().BrowseForFolder(BackupFolderPromptText);
        // Letters the record's code page lacks go to its companion entry; only a folder longer
        // than the record holds is refused, and the user is told so.
        if (folder.size() > decltype(TSystemSettings::BackupPath)::Capacity) {
            // Nothing is stored in this case, so the folder read below is still empty and the
            // missing-folder warning follows this one.
            ShowMessageDlg(BackupFolderTooLongText + QLatin1Char('\n') + folder, mtWarning, mbOK);
        } else if (!folder.isEmpty()) {
            SystemSettingsRecord.BackupPath = folder;
            SaveSystemSettings(SystemSettingsRecord);
        }
    }
    const QString folder = SystemSettingsRecord.BackupPath.text();
    if (folder.isEmpty()) {
        ShowMessageDlg(BackupFolderMissingText, mtWarning, mbOK);
        return false;
    }
    // The file says which firm's which year it holds: a new year is opened only from its own
    // firm's previous year.
    if (!StampYearIdentity(CurrentConnInfo, DBName))
        return false;
    // The copy is taken after the stamp so that the identity is inside the file. DBName is looked
    // up on the current connection's server.
    const EngineResult result = EngineFor(CurrentConnInfo).Backup(DBName, folder, TFarDate::GetCustomFarsiDateTimeNow(u'-'));
    if (!result.ok()) {
        ReportEngineFailure(result);
        return false;
    }
    // The path is taken from the result, not rebuilt from DBName and folder, because the engine
    // may have added a suffix to a name already in use.
    ShowMessageDlg(BackupCreatedText + QLatin1Char('\n') + Quoted(result.file), mtInformation, mbOK);
    return true;
}

bool GetSQLServerPaths(const TConnectionInfo &ConnInfo, int PathType, QString &DirPath)
{
    Q_UNUSED(ConnInfo); // every engine keeps its files under the same data root
    SQLErrorFlag = false;
    // Cleared before the switch, so an unknown PathType leaves an empty path and not the caller's
    // old one.
    DirPath.clear();
    switch (PathType) {
    case 1:
        DirPath = QCoreApplication::applicationDirPath();
        return true;
    case 2:
        DirPath = QDir::cleanPath(DataRoot());
        return true;
    case 3:
        DirPath = DatabaseFolder();
        return true;
    case 4:
        // Succeeds with an empty path while no backup folder has been chosen, so a caller of kind
        // 4 must test the text as well as the answer.
        DirPath = SystemSettingsRecord.BackupPath.text();
        return true;
    default:
        break;
    }
    ReportDatabaseError(QueryErrorText, QSqlError(QString(), QStringLiteral("no folder of kind %1").arg(PathType),
                                                  QSqlError::StatementError));
    SQLErrorFlag = true;
    return false;
}

bool CheckDataBaseExists(const TConnectionInfo &ConnInfo, bool &DBExists)
{
    // Starts as true so that a question that fails is not taken for an absent database.
    DBExists = true;
    const QString name = ConnInfo.DataBaseName;
    if (!IsAcceptedDataBaseName(name)) {
        DBExists = false; // no database can carry a name the program refuses
        return true;
    }
    const TConnectionString target = GetConnectionString(ConnInfo, name);
    if (target.Engine == DbEngine::SQLite) {
        // A SQLite year is one file; a folder of the same name does not count as a database.
        DBExists = QFileInfo(target.FilePath).isFile();
        return true;
    }
    // On PostgreSQL a year is a schema, so the catalogue is asked over the main database's
    // connection, which works whether or not the year's schema is there.
    QSqlQuery query;
    const SqlCondition question(QStringLiteral("SELECT COUNT(*) AS Result FROM pg_namespace WHERE nspname = ?"),
                                {target.Schema});
    if (!OpenSQLQuery(query, GetConnectionString(ConnInfo, MainDataBaseName), question))
        return false;
    DBExists = query.next() && query.value(0).toLongLong() > 0;
    return true;
}

bool DeleteDataBase(const TConnectionInfo &ConnInfo)
{
    const QString name = ConnInfo.DataBaseName.text();
    bool exists = true;
    // The answer is not needed: if the question fails, exists stays true and the drop goes ahead,
    // reporting its own failure.
    CheckDataBaseExists(ConnInfo, exists);
    if (!exists) {
        ShowMessageDlg(DataBaseNameOpenText + name + DataBaseAbsentText, mtInformation, mbOK);
        return true;
    }
    SQLErrorFlag = false;
    // The open year's name goes along so that the engine can refuse to drop it.
    const EngineResult result = EngineFor(ConnInfo).Drop(name, CurrentConnInfo.DataBaseName.text());
    // Reached when the database is absent although the check above did not say so. The wanted end
    // is met, so it counts as success.
    if (result.status == EngineStatus::NotFound) {
        ShowMessageDlg(DataBaseNameOpenText + name + DataBaseAbsentText, mtInformation, mbOK);
        return true;
    }
    if (result.status == EngineStatus::OpenYear) {
        ShowMessageDlg(result.message, mtError, mbOK);
        return false;
    }
    if (!result.ok()) {
        ReportEngineFailure(result);
        return false;
    }
    ShowMessageDlg(DataBaseNameOpenText + name + DataBaseDroppedText, mtInformation, mbOK);
    return true;
}

bool MayDeleteDataBase(const TConnectionInfo &ConnInfo)
{
    // Only the open year stops the deletion here. Every other status answers true and is left for
    // DeleteDataBase to report when it runs.
    const EngineResult result = EngineFor(ConnInfo).CheckDrop(ConnInfo.DataBaseName.text(),
                                                              CurrentConnInfo.DataBaseName.text());
    if (result.status == EngineStatus::OpenYear) {
        ShowMessageDlg(result.message, mtError, mbOK);
        return false;
    }
    // An invalid name cannot be a database; DeleteDataBase reports that it does not exist.
    return true;
}

void RemoveCrashLeftovers(const TConnectionInfo &ConnInfo)
{
    // The template's folder is derived from its file path, so it is searched even when the
    // template file itself does not exist.
    QStringList folders{QFileInfo(YearTemplateFilePath()).absolutePath()};
    if (!SystemSettingsRecord.BackupPath.isEmpty())
        folders << SystemSettingsRecord.BackupPath.text();
    const EngineResult result = EngineFor(ConnInfo).RemoveLeftovers(folders);
    if (!result.ok())
        LogError(QStringLiteral("EDatabaseError"), result.message);
}

bool UpgradeSchemaOnOpen(TSession &Session, const TConnectionInfo &ConnInfo, TemplateKind Kind)
{
    QSqlDatabase &db = Session.Connection();
    const QString name = ConnInfo.DataBaseName.text();
    // Only PostgreSQL keeps a year in a named schema; on SQLite the name stays empty.
    const QString schema = Session.Engine() == DbEngine::PostgreSQL ? SchemaForDatabaseName(name) : QString();
    const TSchemaStatus status = ReadSchemaStatus(db, Kind, schema);
    const QString named = QStringLiteral("(") + name + QStringLiteral(")");
    // Every state but Older returns inside the switch, so the code after it runs for an old schema
    // alone.
    switch (status.State) {
    case TSchemaState::Current:
        return true;
    case TSchemaState::Newer:
        RefuseSchema(MsgSchemaNewer, named);
        return false;
    case TSchemaState::Foreign:
        RefuseSchema(MsgSchemaForeign, named);
        return false;
    // The version could not be read, so this is reported as a connection error with the engine's
    // text and not as a refused schema.
    case TSchemaState::Failed:
        DBErrorFlag = true;
        ReportDatabaseError(ConnectErrorText, QSqlError(QString(), status.Error, QSqlError::StatementError));
        return false;
    case TSchemaState::Older:
        break;
    }
    const BackupEngine engine(YearStorageFor(GetConnectionString(ConnInfo, MainDataBaseName)));
    const QString stamp = TFarDate::GetCustomFarsiDateTimeNow(u'-');
    // The main database is not a year and has its own backup call; both kinds go to the schema
    // backup folder under the same form of time stamp.
    const EngineResult backup = Kind == TemplateKind::Main ? engine.BackupMainDataBase(SchemaBackupFolder(name), stamp)
                                                           : engine.Backup(name, SchemaBackupFolder(name), stamp);
    // Without a finished backup the schema is not touched, since there would be no copy to return
    // to if the migration went wrong.
    if (!backup.ok()) {
        RefuseSchema(MsgSchemaBackupFailed, backup.message);
        return false;
    }
    QString error;
    if (!MigrateSchema(db, Kind, schema, &error)) {
        RefuseSchema(MsgSchemaUpgradeFailed, error);
        return false;
    }
    return true;
}

} // namespace TMethods
