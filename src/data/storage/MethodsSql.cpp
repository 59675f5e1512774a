/*
 * Runs SQL text with bound values, either as a query left open for its reader or as a batch or C++
 * procedure that changes data. A runner clears SQLErrorFlag, takes the current connection or the
 * thread's own one for a given target, and sends a failure through Fail, which sets the flag,
 * shows the message and logs it. Dataset failures arrive by another way, through the handler
 * InstallDataErrorHandler sets, and leave SQLErrorFlag alone. SharedSQLList is one global buffer,
 * so one statement must be built and run before the next is begun.
 */
#include "data/storage/MethodsSql.h"

#include <QSqlRecord>

#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "data/storage/Session.h"
#include "platform/DataSet.h"
#include "platform/PreparedStatements.h"
#include "platform/TransactionGuard.h"

TSQLList SharedSQLList;
// Tells about the latest runner only, so it has to be read before another one starts.
bool SQLErrorFlag = false;
std::atomic<bool> DBErrorFlag{false};

const QString QueryErrorText = QStringLiteral("خطا در اجراي پرس و جو يا اتصال آن به پايگاه داده!");
const QString StoredProcErrorText = QStringLiteral("خطاي پايگاه داده در اجراي رويه ذخيره شده! ");

void TSQLList::Clear()
{
    m_lines.clear();
    m_values.clear();
}

// Text and values grow together, which keeps the order of the values equal to that of the
// placeholders. Adding "WHERE a = ?" with 1 and then "AND b BETWEEN ? AND ?" with 2 and 3 leaves
// the values 1, 2, 3.
void TSQLList::Add(const QString &line, const QVariantList &values)
{
    m_lines.append(line);
    m_values += values;
}

void TSQLList::Add(const SqlCondition &part)
{
    Add(part.sql(), part.values());
}

// The line breaks separate the parts, so a line needs no trailing space.
QString TSQLList::Text() const
{
    return m_lines.join(QLatin1Char('\n'));
}

SqlCondition TSQLList::Statement() const
{
    return SqlCondition(Text(), m_values);
}

namespace {

// Prefers the database's own words; errors made in this code put their text in that field too, so
// they are shown the same way.
QString ServerMessage(const QSqlError &error)
{
    const QString server = error.databaseText().trimmed();
    return server.isEmpty() ? error.driverText().trimmed() : server;
}

QString ErrorClassName(const QSqlError &error)
{
    switch (error.type()) {
    case QSqlError::ConnectionError: return QStringLiteral("QSqlError::ConnectionError");
    case QSqlError::StatementError: return QStringLiteral("QSqlError::StatementError");
    case QSqlError::TransactionError: return QStringLiteral("QSqlError::TransactionError");
    default: return QStringLiteral("QSqlError::UnknownError");
    }
}

// A failed call whose driver left no error of its own still reports something.
QSqlError OrUnknown(const QSqlError &error, const QString &what)
{
    // Needed because an invalid QSqlError means success to the callers here: without it, a failure
    // with no driver error would pass as done.
    return error.isValid() ? error : QSqlError(QString(), what, QSqlError::UnknownError);
}

// Answers false so that a runner can report and return in one statement.
bool Fail(const QString &text, const QSqlError &error)
{
    SQLErrorFlag = true;
    ReportDatabaseError(text, error);
    return false;
}

QSqlDatabase MainConnection()
{
    return CurrentConnection();
}

bool OpenOn(QSqlQuery &query, const QSqlDatabase &db, const SqlCondition &statement, bool forwardOnly = false)
{
    query = QSqlQuery(db);
    // Has to be set before the statement runs; the driver decides then how it fetches the rows.
    query.setForwardOnly(forwardOnly);
    if (RunStatement(query, statement))
        return true;
    // The error is copied before finish(), which can clear it.
    const QSqlError error = OrUnknown(query.lastError(), QStringLiteral("query failed"));
    query.finish();
    return Fail(QueryErrorText, error);
}

// One statement runs alone; several run in one transaction that a failure rolls back.
QSqlError RunBatch(QSqlDatabase db, const SqlBatch &batch)
{
    // A single statement gets no transaction, so one that a database refuses inside a transaction
    // can still be run this way. An empty batch takes the other path and succeeds with nothing
    // done.
    if (batch.size() == 1) {
        PreparedStatement run(db);
        return run.exec(batch.first()) ? QSqlError() : OrUnknown(run.query().lastError(), QStringLiteral("statement failed"));
    }
    PreparedStatement run(db); // outlives the guard: PostgreSQL frees its statement only after the rollback
    TransactionGuard guard(db);
    if (!guard.isActive())
        return QSqlError(QString(), guard.lastError(), QSqlError::TransactionError);
    // An early return leaves the guard uncommitted, and so rolls back the statements before the
    // failed one. The error is taken before that, so it is the failed statement's own.
    for (const SqlCondition &statement : batch) {
        if (!run.exec(statement))
            return OrUnknown(run.query().lastError(), QStringLiteral("statement failed"));
    }
    if (!guard.commit())
        return QSqlError(QString(), guard.lastError(), QSqlError::TransactionError);
    return QSqlError();
}

bool RunProcedure(const TMethods::TStoredProc &Proc, const QString &errorText);

bool Execute(QSqlDatabase db, const SqlBatch &batch, const QString &errorText)
{
    SQLErrorFlag = false;
    const QSqlError error = RunBatch(std::move(db), batch);
    return error.isValid() ? Fail(errorText, error) : true;
}

} // namespace

void LogDatabaseError(const QSqlError &error)
{
    LogError(ErrorClassName(error), error.text());
}

namespace {
// Remembers which of the two functions below ran last, for TCallerReportsDataErrors to restore. A
// handler given to DataSet directly is not noticed here.
bool g_dataErrorHandlerInstalled = false;
}

void InstallDataErrorHandler()
{
    g_dataErrorHandlerInstalled = true;
    // The dataset hands over only a text, so it is wrapped as a statement error to give the log an
    // error class.
    DataSet::setErrorHandler([](const DataSet &, const QString &message) {
        ReportDatabaseError(QueryErrorText, QSqlError(QString(), message, QSqlError::StatementError));
    });
}

void RemoveDataErrorHandler()
{
    g_dataErrorHandlerInstalled = false;
    DataSet::setErrorHandler(nullptr);
}

// Sets a handler that does nothing rather than nullptr, since nullptr would bring back the
// datasets' default. The installed flag is left as it was.
TCallerReportsDataErrors::TCallerReportsDataErrors() : m_installed(g_dataErrorHandlerInstalled)
{
    DataSet::setErrorHandler([](const DataSet &, const QString &) {});
}

TCallerReportsDataErrors::~TCallerReportsDataErrors()
{
    if (m_installed)
        InstallDataErrorHandler();
    else
        RemoveDataErrorHandler();
}

// The suffix appears in the dialog only; the log gets the error's full text.
void ReportDatabaseError(const QString &text, const QSqlError &error, const QString &suffix)
{
    ShowMessageDlg(text + QLatin1Char('\n') + ServerMessage(error) + suffix, mtError, mbOK);
    LogDatabaseError(error);
}

bool RunStatement(QSqlQuery &query, const SqlCondition &statement)
{
    if (statement.values().isEmpty())
        return query.exec(statement.sql());
    if (!query.prepare(statement.sql()))
        return false;
    // Values are bound by position, the first to the first "?", so their order must be that of the
    // placeholders in the text.
    for (const QVariant &value : statement.values())
        query.addBindValue(value);
    return query.exec();
}

namespace TMethods {

bool OpenSQLQuery(QSqlQuery &Query, const TConnectionString &ConnString, const SqlCondition &SQLStrs)
{
    SQLErrorFlag = false;
    // Ends the previous result first; on SQLite an unfinished read can keep its lock on the
    // database.
    Query.finish();
    QSqlError error;
    const QSqlDatabase db = OwnConnection(ConnString, &error);
    if (!db.isOpen()) {
        Query = QSqlQuery();
        return Fail(QueryErrorText, OrUnknown(error, QStringLiteral("no connection")));
    }
    return OpenOn(Query, db, SQLStrs);
}

bool OpenSQLQuery(QSqlQuery &Query, const SqlCondition &SQLStrs)
{
    SQLErrorFlag = false;
    Query.finish();
    return OpenOn(Query, MainConnection(), SQLStrs);
}

// Rows can be read with next() only; going back to an earlier row does not work on such a query.
bool OpenForwardQuery(QSqlQuery &Query, const SqlCondition &SQLStrs)
{
    SQLErrorFlag = false;
    Query.finish();
    return OpenOn(Query, MainConnection(), SQLStrs, true);
}

// True with an empty Row means that the query ran and found nothing.
bool ReadFirstRow(const SqlCondition &Statement, QVariantList &Row)
{
    Row.clear();
    QSqlQuery mainQuery;
    const bool ok = OpenSQLQuery(mainQuery, Statement);
    if (ok && mainQuery.next())
        for (int i = 0; i < mainQuery.record().count(); ++i)
            Row << mainQuery.value(i);
    mainQuery.finish();
    return ok;
}

// A failure in any branch goes through Fail, and the flag it sets turns the answer into -1 at the
// end. A first row with 12 gives 12.
std::int64_t ExecuteRecCountQuery()
{
    SQLErrorFlag = false;
    QSqlQuery mainQuery(MainConnection());
    std::int64_t value = 0;
    if (!RunStatement(mainQuery, SharedSQLList.Statement())) {
        Fail(QueryErrorText, OrUnknown(mainQuery.lastError(), QStringLiteral("query failed")));
    } else if (mainQuery.next()) {
        // QSqlRecord ignores case when it looks up a name, so this also finds the "reccount" that
        // PostgreSQL makes of an unquoted RecCount.
        const int column = mainQuery.record().indexOf(QStringLiteral("RecCount"));
        if (column < 0)
            Fail(QueryErrorText, QSqlError(QString(), QStringLiteral("Field 'RecCount' not found"),
                                           QSqlError::StatementError));
        else
            value = mainQuery.value(column).toLongLong();
    } else if (mainQuery.lastError().isValid()) {
        Fail(QueryErrorText, mainQuery.lastError());
    }
    mainQuery.finish();
    return SQLErrorFlag ? -1 : value;
}

// The statements run outside any transaction of the current connection: they do not see its
// uncommitted changes and are not undone by its rollback. On SQLite a write here waits while the
// current connection is writing to the same file.
bool ExecuteSQLWithConnString(const SqlBatch &SQL, const TConnectionString &ConnString)
{
    SQLErrorFlag = false;
    QSqlError error;
    const QSqlDatabase db = OwnConnection(ConnString, &error);
    if (!db.isOpen())
        return Fail(QueryErrorText, OrUnknown(error, QStringLiteral("no connection")));
    return Execute(db, SQL, QueryErrorText);
}

bool ExecuteSQLWithConnString(const SqlCondition &SQL, const TConnectionString &ConnString)
{
    return ExecuteSQLWithConnString(SqlBatch{SQL}, ConnString);
}

bool ExecuteSQLCommand(const SqlBatch &SQL)
{
    return Execute(MainConnection(), SQL, QueryErrorText);
}

bool ExecuteSQLCommand(const SqlCondition &SQL)
{
    return ExecuteSQLCommand(SqlBatch{SQL});
}

bool MyExecuteSQLCommand(const SqlBatch &SQL)
{
    return ExecuteSQLCommand(SQL);
}

bool MyExecuteSQLCommand(const SqlCondition &SQL)
{
    return ExecuteSQLCommand(SqlBatch{SQL});
}

// Differs from ExecuteSQLCommand only in the text shown on failure.
bool ExecuteStoredProcCommand(const SqlBatch &SQL)
{
    return Execute(MainConnection(), SQL, StoredProcErrorText);
}

bool ExecuteStoredProcCommand(const SqlCondition &SQL)
{
    return ExecuteStoredProcCommand(SqlBatch{SQL});
}

bool ExecuteStoredProcCommand(const TStoredProc &Proc)
{
    return RunProcedure(Proc, StoredProcErrorText);
}

bool ExecuteSQLCommand(const TStoredProc &Proc)
{
    return RunProcedure(Proc, QueryErrorText);
}

} // namespace TMethods

namespace {

// Proc works inside the transaction opened here and should leave beginning and committing to this
// function.
bool RunProcedure(const TMethods::TStoredProc &Proc, const QString &errorText)
{
    SQLErrorFlag = false;
    QSqlDatabase db = MainConnection();
    TransactionGuard guard(db);
    QSqlError error;
    // Proc is not called when the transaction could not begin. Otherwise the commit is tried only
    // if Proc reported no error, and a failed commit then becomes the error.
    if (!guard.isActive())
        error = QSqlError(QString(), guard.lastError(), QSqlError::TransactionError);
    else if (error = Proc(db); !error.isValid() && !guard.commit())
        error = QSqlError(QString(), guard.lastError(), QSqlError::TransactionError);
    return error.isValid() ? Fail(errorText, error) : true;
}

} // namespace
