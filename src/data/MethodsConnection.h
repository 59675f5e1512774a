#pragma once

// The program's connection to its databases and the binding of the data module's
// tables to it. A connection record names the engine: a LocalDB file is an SQLite file
// under the data folder, an SQL login a PostgreSQL server reached by host and port,
// Windows authentication a PostgreSQL server on the local socket as the system's user.
// On PostgreSQL the main database and each fiscal year are schemas of one database.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <functional>

#include "common/DataTypesUnit.h"
#include "platform/DbEngine.h"

class DataSet;
class DataSource;

// The name of the main database: its SQLite file and attachment, its PostgreSQL schema.
extern const QString MainDataBaseName;

// Every SQLite connection's page cache (KiB) and memory map (bytes): a busy year holds a
// million sale rows, some hundreds of megabytes, which SQLite's 2 MiB cache reads again and
// again from the file. The map is address space, shared with the system's file cache.
inline constexpr qint64 SqliteCacheKiB = 64 * 1024;
inline constexpr qint64 SqliteMapBytes = qint64(1) << 30;

// Where a database is: enough to open a connection of its own to it. Holds no password:
// PostgreSQL passwords stay in the user's ~/.pgpass, which libpq reads.
struct TConnectionString {
    DbEngine Engine = DbEngine::SQLite;
    QString DataBaseName;   // "master" or a fiscal year's database, as named by the program
    QString FilePath;       // SQLite: the database file
    QString HostName;       // PostgreSQL: empty for the local socket
    int Port = -1;          // PostgreSQL: -1 for libpq's default
    QString UserName;       // PostgreSQL
    QString ServerDataBase; // PostgreSQL: the database holding the schemas (libpq's default when empty)
    QString Schema;         // PostgreSQL: the schema of DataBaseName

    // False when DataBaseName is not a database name the program accepts.
    bool IsValid() const { return m_valid; }
    // A readable form for connection names and messages; never holds a secret.
    QString Text() const;
    bool operator==(const TConnectionString &) const = default;

private:
    friend TConnectionString MakeConnectionString(const TConnectionInfo &, const QString &);
    bool m_valid = false;
};

// True for "master" and for a fiscal year's database name.
bool IsAcceptedDataBaseName(const QString &name);

// The SQLite file of a database: under the data root, named as the database folded to lower case.
QString DataBaseFilePath(const QString &dataBaseName);

// Reconfigures db (keeping its connection name) for the target and opens it: SQLite with
// foreign keys, WAL journal and a busy timeout, opened without creating a missing file
// unless createMissing; PostgreSQL with its search_path on the target's schema.
bool OpenDatabase(QSqlDatabase &db, const TConnectionString &target, QSqlError *error = nullptr,
                  bool createMissing = false);
// The open connection of this thread to the target, made on first use and kept.
QSqlDatabase OwnConnection(const TConnectionString &target, QSqlError *error = nullptr);
// Closes and forgets the kept connections of this thread.
void CloseOwnConnections();

// Makes another database of the same server reachable as name.object on db: SQLite
// attaches its file; on PostgreSQL its schema is already there.
bool AttachDataBase(QSqlDatabase &db, const QString &dataBaseName, QSqlError *error = nullptr);

// Ends the program, the way the windows do it (AskWindows().EndProgram).
void EndProgram(int exitCode);

extern const QString DataBaseMissingText;
extern const QString ConnectErrorText;
extern const QString TableErrorText;
extern const QString FatalConnectionText;

namespace TMethods {

TConnectionString GetConnectionString(const TConnectionInfo &ConnInfo, const QString &database);

// Answers whether the question could be asked; DBExists tells whether ConnInfo's
// DataBaseName exists (left true when the question failed).
bool CheckDataBaseExists(const TConnectionInfo &ConnInfo, bool &DBExists);

// Opens ADOCon on ConnInfo's DataBaseName.
bool ConnectToDataBase(const TConnectionInfo &ConnInfo, QSqlDatabase &ADOCon);

// Binds and opens one table on ADOCon; the second form as a detail of MasterSource's dataset.
bool ConnectToADODB(DataSet &ADOTable, const QSqlDatabase &ADOCon, const QString &TblName);
bool ConnectToADODB(DataSet &ADOTable, const QSqlDatabase &ADOCon, const QString &TblName,
                    const QString &MasterField, DataSource &MasterSource);

// Binds the data module to the main database / the fiscal-year database, in their
// fixed table order; a failure ends the program after its message.
bool ConnectToMainDataBase(const TConnectionInfo &ConnInfo);
bool ConnectToDataBaseAll(const TConnectionInfo &ConnInfo);

void CloseDataBaseConnections();
void OpenDataBaseConnections();

} // namespace TMethods
