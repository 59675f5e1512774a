/*
 * Moves the session's connection from one database to another and points the data module's tables
 * at it. Both public entry points for the main and the fiscal-year database go through
 * BindDataBase, which closes the datasets, clears the bound state, connects, upgrades the schema,
 * binds the tables and only then records the new state and rereads what windows show. Errors are
 * reported where they arise and marked in the shared DBErrorFlag; a failed rebinding ends the
 * program, while ConnectToDataBase and ConnectToADODB just answer false.
 */
#include "data/MethodsConnection.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "data/DmUnit.h"
#include "data/MethodsAdmin.h"
#include "data/storage/MethodsSql.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/PreparedStatements.h"

namespace {

// The tables and views of the database the connection is on, in lower case.
bool ExistingTables(QSqlDatabase &db, QSet<QString> &names, QSqlError &error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // PostgreSQL is asked for the current schema alone, so a table of the same name in another
    // schema does not count as present.
    const QString sql = EngineOf(db) == DbEngine::SQLite
                            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')")
                            : QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                                             "ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
                                             "AND c.relkind IN ('r', 'p', 'v', 'm', 'f')");
    if (!query.exec(sql)) {
        error = query.lastError();
        return false;
    }
    // Lower case here pairs with the toLower in BindTables; both sides must fold, or a mixed-case
    // binding name would be reported as missing.
    while (query.next())
        names.insert(query.value(0).toString().toLower());
    return true;
}

// The server's own words for a table it does not have.
QSqlError MissingTableError(QSqlDatabase &db, const QString &table)
{
    QSqlQuery probe(db);
    // A table name cannot be a bound value, so it is joined into the text only after
    // IsSqlIdentifier accepts it. The condition 1 = 0 makes the server check the table without
    // returning a row; a refused name or a probe that succeeds falls through to the made-up
    // message.
    if (IsSqlIdentifier(table) && !probe.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0")))
        return probe.lastError();
    return QSqlError(QString(), QStringLiteral("no such table: ") + table, QSqlError::StatementError);
}

// Binds each table of the list to the session's connection, in order, without reading a row:
// every table must exist (the first missing one is reported by name); the tables that a window
// shows are opened again at once, the others when they are first needed.
bool BindTables(const QList<TTableBinding> &bindings)
{
    TSession &session = DM_Tables->Session;
    QSqlDatabase &connection = session.Connection();
    QSet<QString> existing;
    QSqlError error;
    // One catalogue query serves the whole list. Its failure belongs to no single table, so the
    // first name is shown; value(0) gives an empty binding when the list is empty.
    if (!ExistingTables(connection, existing, error)) {
        DBErrorFlag = true;
        ReportDatabaseError(TableErrorText, error,
                            QStringLiteral("  (") + bindings.value(0).TableName + QStringLiteral(") "));
        return false;
    }
    for (const TTableBinding &binding : bindings) {
        DBErrorFlag = false;
        DataSet &table = *binding.Table;
        table.close();
        table.setConnection(connection);
        table.setTableName(binding.TableName);
        table.setKeyFields(binding.KeyFields);
        table.setOrderBy(binding.OrderBy);
        if (binding.MasterSource)
            table.setMaster(binding.MasterSource->dataSet(), binding.MasterField);
        // The check comes after the table has been pointed at its new place, so a failure leaves
        // the tables up to this one rebound and the later ones as they were. The caller must not
        // go on working with such a mix.
        if (!existing.contains(binding.TableName.toLower())) {
            ReportDatabaseError(TableErrorText, MissingTableError(connection, binding.TableName),
                                QStringLiteral("  (") + binding.TableName + QStringLiteral(") "));
            DBErrorFlag = true;
            return false;
        }
    }
    return true;
}

// After a binding: the tables that something is attached to are read again.
void ReopenAttachedTables(const QList<TTableBinding> &bindings)
{
    for (const TTableBinding &binding : bindings)
        if (const TTableSource *source = DM_Tables->SourceOf(*binding.Table); source && source->IsAttached())
            DM_Tables->Open(*binding.Table);
}

// The false lets BindDataBase pass the failure on in one expression, should EndProgram return.
bool EndAfterFailedBinding()
{
    ShowMessageDlg(FatalConnectionText, mtInformation, mbOK);
    EndProgram(1);
    return false;
}

} // namespace

namespace TMethods {

bool ConnectToDataBase(const TConnectionInfo &ConnInfo, QSqlDatabase &ADOCon)
{
    DBErrorFlag = false;
    bool exists = true;
    // The flag starts as true, so a check that leaves it untouched still leads to the attempt to
    // open, which has its own error message.
    CheckDataBaseExists(ConnInfo, exists);
    if (!exists) {
        ShowMessageDlg(DataBaseMissingText, mtError, mbOK);
        DBErrorFlag = true; // a reader of the flag must not take a missing database for a connection
        return false;
    }
    QSqlError error;
    const TConnectionString target = GetConnectionString(ConnInfo, ConnInfo.DataBaseName);
    // A new open is tried only when SwitchOpenConnection answers false, and error is filled by
    // that second step alone.
    if (!SwitchOpenConnection(ADOCon, target) && !OpenDatabase(ADOCon, target, &error)) {
        ReportDatabaseError(ConnectErrorText, error);
        DBErrorFlag = true;
    }
    return !DBErrorFlag;
}

namespace {
bool OpenTable(DataSet &table, const QString &tableName)
{
    if (table.open())
        return true;
    // The dataset keeps its last error as text, so it is wrapped in a QSqlError to go through the
    // same report as the others.
    ReportDatabaseError(TableErrorText, QSqlError(QString(), table.lastError(), QSqlError::StatementError),
                        QStringLiteral("  (") + tableName + QStringLiteral(") "));
    DBErrorFlag = true;
    return false;
}

void BindTable(DataSet &table, const QSqlDatabase &connection, const QString &tableName)
{
    DBErrorFlag = false;
    table.close();
    table.setConnection(connection);
    table.setTableName(tableName);
}
} // namespace

bool ConnectToADODB(DataSet &ADOTable, const QSqlDatabase &ADOCon, const QString &TblName)
{
    BindTable(ADOTable, ADOCon, TblName);
    return OpenTable(ADOTable, TblName);
}

bool ConnectToADODB(DataSet &ADOTable, const QSqlDatabase &ADOCon, const QString &TblName,
                    const QString &MasterField, DataSource &MasterSource)
{
    BindTable(ADOTable, ADOCon, TblName);
    // The master is set between binding and opening, so the table is already a detail when it is
    // first read.
    ADOTable.setMaster(MasterSource.dataSet(), MasterField);
    return OpenTable(ADOTable, TblName);
}

namespace {
bool BindDataBase(const TConnectionInfo &ConnInfo, TBoundDataBase kind)
{
    TSession &session = DM_Tables->Session;
    DM_Tables->CloseDataSets();
    // Cleared before anything can fail, so a half-finished switch is not taken for a bound
    // database.
    session.SetBound(TBoundDataBase::None);
    const QList<TTableBinding> bindings = kind == TBoundDataBase::Main ? DM_Tables->MainDataBaseBindings()
                                                                       : DM_Tables->FiscalYearBindings();
    // The order matters: the upgrade needs the open connection, and the tables are looked up only
    // after it has succeeded. The first step that fails stops the rest.
    if (!ConnectToDataBase(ConnInfo, session.Connection())
        || !UpgradeSchemaOnOpen(session, ConnInfo, kind == TBoundDataBase::Main ? TemplateKind::Main : TemplateKind::Year)
        || !BindTables(bindings))
        return EndAfterFailedBinding();
    session.SetBound(kind);
    ReopenAttachedTables(bindings);
    return true;
}
} // namespace

bool ConnectToMainDataBase(const TConnectionInfo &ConnInfo)
{
    return BindDataBase(ConnInfo, TBoundDataBase::Main);
}

bool ConnectToDataBaseAll(const TConnectionInfo &ConnInfo)
{
    return BindDataBase(ConnInfo, TBoundDataBase::Year);
}

void CloseDataBaseConnections()
{
    // The data module may not exist; the program's own connections are closed in either case.
    // Prepared statements are forgotten before close, because they belong to the connection that
    // is about to go.
    if (DM_Tables) {
        DM_Tables->CloseDataSets();
        ForgetPreparedStatements(DM_Tables->Session.Connection());
        DM_Tables->Session.Connection().close();
        DM_Tables->Session.SetBound(TBoundDataBase::None);
    }
    CloseOwnConnections();
}

void OpenDataBaseConnections()
{
    // Binds the fiscal-year database of CurrentConnInfo, whichever of the two was bound before the
    // connections were closed.
    ConnectToDataBaseAll(CurrentConnInfo);
}

} // namespace TMethods
