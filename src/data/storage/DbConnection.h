#pragma once

// Where the program's databases are and how a connection reaches one. A connection record names
// the engine: a LocalDB file is an SQLite file under the data folder, an SQL login a PostgreSQL
// server reached by host and port, Windows authentication a PostgreSQL server on the local socket
// as the system's user. On PostgreSQL the main database and each fiscal year are schemas of one
// database. Nothing here knows the data module or its tables.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include "common/DataTypesUnit.h"
#include "platform/DbEngine.h"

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

// Moves db, already open on the same PostgreSQL server database, to the target's schema: one
// statement instead of a new server connection. False (db as it was) when db is not such a
// connection, or the switch failed; the caller then opens db again.
bool SwitchOpenConnection(QSqlDatabase &db, const TConnectionString &target);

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

} // namespace TMethods
