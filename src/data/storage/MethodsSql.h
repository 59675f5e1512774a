#pragma once

// The runners through which every statement outside the bound tables reaches the
// database, the shared statement buffer and the two error flags. A statement is SQL
// text with "?" placeholders plus the values bound to them; a batch is a list of
// statements run in one transaction (the SQLite driver runs one statement per text).

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <atomic>
#include <cstdint>
#include <functional>

#include "data/storage/DbConnection.h"
#include "platform/SqlCondition.h"

// A statement built line by line; each line brings the values of its own placeholders.
class TSQLList
{
public:
    void Clear();
    void Add(const QString &line, const QVariantList &values = {});
    void Add(const SqlCondition &part);

    int Count() const { return m_lines.size(); }
    bool IsEmpty() const { return m_lines.isEmpty(); }
    const QStringList &Lines() const { return m_lines; }
    const QVariantList &Values() const { return m_values; }
    QString Text() const;

    SqlCondition Statement() const;
    operator SqlCondition() const { return Statement(); }

private:
    QStringList m_lines;
    QVariantList m_values;
};

using SqlBatch = QList<SqlCondition>;

// The one shared statement buffer: builders clear it, add their lines and hand it to a runner.
extern TSQLList SharedSQLList;
// Cleared when a runner starts, set when it fails.
extern bool SQLErrorFlag;
// Cleared when a connection or table binding starts, set when it fails; restore workers set it too.
extern std::atomic<bool> DBErrorFlag;

extern const QString QueryErrorText;      // query and command runners
extern const QString StoredProcErrorText; // stored-procedure runner

// Shows "text, line break, the server's message", logs the error and leaves the
// flags to the caller. Used by every runner and by the connection operations.
void ReportDatabaseError(const QString &text, const QSqlError &error, const QString &suffix = QString());

// Appends a database error to the error log of the current database.
void LogDatabaseError(const QSqlError &error);

// The data layer's error handler for datasets: a failed read or write of a dataset shows the
// query error ("text, line break, the server's message") through the program's dialogs and
// goes to the error log, as a runner's does; the operation itself answers false to its caller.
// The program installs it at start-up; Remove goes back to the datasets' own default.
void InstallDataErrorHandler();
void RemoveDataErrorHandler();

// While it lives, a dataset's failure is left to the caller, which reports it in its own words
// (the binding names the table); the handler that was installed comes back after it.
class TCallerReportsDataErrors
{
public:
    TCallerReportsDataErrors();
    ~TCallerReportsDataErrors();
    TCallerReportsDataErrors(const TCallerReportsDataErrors &) = delete;
    TCallerReportsDataErrors &operator=(const TCallerReportsDataErrors &) = delete;

private:
    bool m_installed;
};

namespace TMethods {

// Opens Query on a connection of its own, made from ConnString. The query is left
// active before its first row; on failure it is inactive and SQLErrorFlag is set.
bool OpenSQLQuery(QSqlQuery &Query, const TConnectionString &ConnString, const SqlCondition &SQLStrs);
// Opens Query on ADOConn.
bool OpenSQLQuery(QSqlQuery &Query, const SqlCondition &SQLStrs);
// The same for a caller that reads the rows once, in order: the driver keeps no copy of the rows
// read, which halves what a long report holds while it is read.
bool OpenForwardQuery(QSqlQuery &Query, const SqlCondition &SQLStrs);

// Runs a query on ADOConn and reads its first row: Row holds its columns, or is empty when
// there is none. False (Row empty) when the query failed.
bool ReadFirstRow(const SqlCondition &Statement, QVariantList &Row);

// Runs the statement in SharedSQLList on ADOConn and answers its column "RecCount" of
// the first row (0 for no row or NULL); -1 when the query failed. Leaves SharedSQLList as it is.
std::int64_t ExecuteRecCountQuery();

// Runs the statements on a connection of their own, made from ConnString.
bool ExecuteSQLWithConnString(const SqlBatch &SQL, const TConnectionString &ConnString);
bool ExecuteSQLWithConnString(const SqlCondition &SQL, const TConnectionString &ConnString);

// Runs the statements on ADOConn; several statements run in one transaction.
bool ExecuteSQLCommand(const SqlBatch &SQL);
bool ExecuteSQLCommand(const SqlCondition &SQL);
bool MyExecuteSQLCommand(const SqlBatch &SQL);
bool MyExecuteSQLCommand(const SqlCondition &SQL);

// A database procedure: statements, or a C++ procedure that runs its statements on the
// connection it is given and answers the error that stopped it (an invalid QSqlError
// on success). Either runs in one transaction on ADOConn.
using TStoredProc = std::function<QSqlError(QSqlDatabase &db)>;
bool ExecuteStoredProcCommand(const SqlBatch &SQL);
bool ExecuteStoredProcCommand(const SqlCondition &SQL);
bool ExecuteStoredProcCommand(const TStoredProc &Proc);
// The same for a command of several statements that reports as a query does.
bool ExecuteSQLCommand(const TStoredProc &Proc);

} // namespace TMethods

// Prepares and runs one statement on an open query; false with the query's error on failure.
// Statements without values are run directly, so DDL works on PostgreSQL too.
bool RunStatement(QSqlQuery &query, const SqlCondition &statement);
