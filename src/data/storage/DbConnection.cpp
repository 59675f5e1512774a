/*
 * Turns a connection record and a database name into a connection target, then opens, reuses,
 * switches and closes Qt SQL connections to such targets on SQLite or PostgreSQL.
 * MakeConnectionString settles the engine and whether the name is accepted, and the opening code
 * branches on that result. OpenDatabase and SwitchOpenConnection both end in Configure, so a
 * connection is handed out as usable only after its session settings have run. OwnConnection keeps
 * connections per thread under a name made from thread and target; CloseOwnConnections releases
 * those of the calling thread only.
 */
#include "data/storage/DbConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include "common/SettingsFileUnit.h"
#include "data/storage/WindowRequests.h"
#include "data/storage/YearStorage.h"
#include "platform/PreparedStatements.h"

const QString MainDataBaseName = QStringLiteral("master");

const QString DataBaseMissingText = QStringLiteral("پايگاه داده مورد نظر وجود ندارد!");
const QString ConnectErrorText = QStringLiteral("خطا در اتصال به پايگاه داده");
const QString TableErrorText = QStringLiteral("خطا در باز شدن جدول يا اتصال آن به پايگاه داده  ");
const QString FatalConnectionText = QStringLiteral("به دليل وجود خطا در برقراري ارتباط با پايگاه داده اجراي برنامه ميسر نيست!");

namespace {

// Names rather than QSqlDatabase handles, because a handle kept here would still be in use when
// CloseOwnConnections calls removeDatabase. The list is per thread, as Qt wants a connection used
// by the thread that made it.
thread_local QStringList t_ownConnections;

QString SystemUserName()
{
    // The effective user is asked for because local socket authentication compares that one with
    // the role name. getpwuid answers from static storage, so the name is copied at once.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

// "host", "host:port" or "host,port" (the server's own notation).
void SplitDataSource(const QString &dataSource, QString &host, int &port)
{
    host = dataSource.trimmed();
    port = -1;
    // The last separator splits the text: "db1,5433" gives host "db1" and port 5433. When what
    // follows is not a number from 1 to 65535, as in "db1:abc", the whole text stays the host and
    // port stays -1.
    const qsizetype sep = host.lastIndexOf(QRegularExpression(QStringLiteral("[:,]")));
    if (sep < 0)
        return;
    bool ok = false;
    const int p = host.mid(sep + 1).trimmed().toInt(&ok);
    if (ok && p > 0 && p < 65536) {
        port = p;
        host = host.left(sep).trimmed();
    }
}

// The path is percent-encoded so that a "?", "#" or "%" in a folder name is not read as URI
// syntax. With mode=rw SQLite refuses a missing file instead of quietly making an empty one.
QString SqliteUri(const QString &path, bool createMissing)
{
    QUrl url = QUrl::fromLocalFile(path);
    url.setQuery(createMissing ? QStringLiteral("mode=rwc") : QStringLiteral("mode=rw"));
    return url.toString(QUrl::FullyEncoded);
}

// A database file made here is readable by its owner only, as the year files are; SQLite gives
// its journal files the mode of the database file.
bool CreatePrivateFile(const QString &path, QSqlError &error)
{
    // O_EXCL leaves an existing file alone, and the EEXIST it then gives counts as success. A new
    // file is empty, which SQLite takes as a new database.
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno == EEXIST)
        return true;
    error = QSqlError(QString(), path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)),
                      QSqlError::ConnectionError);
    return false;
}

// Gives a valid error even when the driver left none, so a caller that tests isValid() still sees
// the failure.
QSqlError SetupError(const QSqlQuery &query)
{
    return query.lastError().isValid() ? query.lastError()
                                       : QSqlError(QString(), QStringLiteral("connection setup failed"),
                                                   QSqlError::ConnectionError);
}

// SQLite's foreign key checking, cache size and map size belong to the connection, not the file,
// so they are set at each opening. A negative cache_size counts KiB: -65536 is 64 MiB. The
// statements run one at a time and the first failure ends the setup.
bool Configure(QSqlDatabase &db, const TConnectionString &target, QSqlError &error)
{
    QSqlQuery query(db);
    QStringList setup;
    if (target.Engine == DbEngine::SQLite)
        setup = {QStringLiteral("PRAGMA foreign_keys = ON"), QStringLiteral("PRAGMA journal_mode = WAL"),
                 QStringLiteral("PRAGMA cache_size = -%1").arg(SqliteCacheKiB),
                 QStringLiteral("PRAGMA mmap_size = %1").arg(SqliteMapBytes)};
    else
        setup = {QStringLiteral("SET search_path TO ") + QuoteIdentifier(target.Schema)};
    for (const QString &sql : setup) {
        if (!query.exec(sql)) {
            error = SetupError(query);
            return false;
        }
    }
    return true;
}

} // namespace

// Another schema of the server database a connection is already open on is one statement away;
// a new server connection costs the server a process of its own (tens of milliseconds) at every
// binding. A binding never runs inside a transaction, so the search path set here stays.
bool SwitchOpenConnection(QSqlDatabase &db, const TConnectionString &target)
{
    // Whatever is fixed when a server connection is made must be equal; only the schema may
    // differ, since the search path is all that Configure changes on PostgreSQL.
    if (target.Engine != DbEngine::PostgreSQL || !target.IsValid() || !db.isOpen()
        || db.driverName() != QStringLiteral("QPSQL") || db.hostName() != target.HostName || db.port() != target.Port
        || db.userName() != target.UserName || db.databaseName() != target.ServerDataBase)
        return false;
    // Statements prepared on the old search path may name the old year's tables.
    ForgetPreparedStatements(db);
    QSqlError ignored; // a connection that cannot take the statement is opened again
    return Configure(db, target, ignored);
}

namespace {

// The target's text includes the schema, so two years on one server get two connections, and the
// thread's address keeps two threads from sharing one.
QString OwnConnectionName(const TConnectionString &target)
{
    return QStringLiteral("own-%1:%2")
        .arg(reinterpret_cast<quintptr>(QThread::currentThread()), 0, 16)
        .arg(target.Text());
}

} // namespace

QString TConnectionString::Text() const
{
    if (Engine == DbEngine::SQLite)
        return QStringLiteral("sqlite:") + FilePath;
    QString text = QStringLiteral("postgresql://") + UserName + QLatin1Char('@') + HostName;
    if (Port > 0)
        text += QLatin1Char(':') + QString::number(Port);
    return text + QLatin1Char('/') + ServerDataBase + QStringLiteral("?schema=") + Schema;
}

bool IsAcceptedDataBaseName(const QString &name)
{
    return name == MainDataBaseName || IsValidDatabaseName(name);
}

QString DataBaseFilePath(const QString &dataBaseName)
{
    // Folded like the PostgreSQL schema, so a name means the same database on both engines.
    return YearDatabaseFile(DataRoot(), dataBaseName);
}

TConnectionString MakeConnectionString(const TConnectionInfo &ConnInfo, const QString &database)
{
    TConnectionString target;
    target.DataBaseName = database;
    // An unaccepted name leaves FilePath or Schema empty; OpenDatabase and SwitchOpenConnection
    // test IsValid() before they use either.
    target.m_valid = IsAcceptedDataBaseName(database);
    if (ConnInfo.LocalDBConnection) {
        target.Engine = DbEngine::SQLite;
        if (target.m_valid)
            target.FilePath = DataBaseFilePath(database);
        return target;
    }
    target.Engine = DbEngine::PostgreSQL;
    target.ServerDataBase = ConnInfo.InstanceName.text().trimmed();
    // PostgreSQL folds only unquoted names to lower case, so the folding is done here, ahead of
    // QuoteIdentifier.
    if (target.m_valid)
        target.Schema = database.toLower();
    // In this case HostName stays empty and Port -1, and DataSource is not read.
    if (ConnInfo.WindowsSecurity) {
        target.UserName = SystemUserName();
    } else {
        SplitDataSource(ConnInfo.DataSource, target.HostName, target.Port);
        target.UserName = ConnInfo.UserName.text().trimmed();
    }
    return target;
}

bool OpenDatabase(QSqlDatabase &db, const TConnectionString &target, QSqlError *error, bool createMissing)
{
    QSqlError failure;
    auto fail = [&](const QSqlError &e) {
        failure = e;
        if (error)
            *error = failure;
        return false;
    };
    // An unaccepted name is refused before db is touched, so a connection already open stays open.
    // Failures after the close below leave db closed.
    if (!target.IsValid())
        return fail(QSqlError(QString(), QStringLiteral("invalid database name: ") + target.DataBaseName,
                              QSqlError::ConnectionError));
    const QString driver = target.Engine == DbEngine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    const QString name = db.connectionName();
    ForgetPreparedStatements(db);
    db.close();
    // Qt cannot change the driver of a registered connection, so it is removed and added again
    // under the same name. The handle is emptied first because removeDatabase expects none in use;
    // other copies of the old handle do not follow to the new one.
    if (db.driverName() != driver) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        db = QSqlDatabase::addDatabase(driver, name);
    }
    if (target.Engine == DbEngine::SQLite) {
        if (QSqlError created; createMissing && !CreatePrivateFile(target.FilePath, created))
            return fail(created);
        // QSQLITE_OPEN_URI makes SQLite read the name as a URI, here and in a later ATTACH. A
        // locked database is waited for up to 5000 ms before the statement fails.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        db.setDatabaseName(SqliteUri(target.FilePath, createMissing));
    } else {
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        db.setHostName(target.HostName);
        db.setPort(target.Port);
        db.setUserName(target.UserName);
        // Clears a password the reused connection may still carry.
        db.setPassword(QString());
        db.setDatabaseName(target.ServerDataBase);
    }
    if (!db.open())
        return fail(db.lastError());
    QSqlError setupError;
    if (!Configure(db, target, setupError)) {
        db.close();
        return fail(setupError);
    }
    return true;
}

// Answers a closed connection when opening fails, so callers test isOpen(). A later call finds the
// same registration and tries to open it again, without adding its name to the list twice.
QSqlDatabase OwnConnection(const TConnectionString &target, QSqlError *error)
{
    const QString name = OwnConnectionName(target);
    // The false keeps Qt from opening the connection itself, which would skip Configure.
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (db.isOpen())
        return db;
    if (!db.isValid()) {
        db = QSqlDatabase::addDatabase(
            target.Engine == DbEngine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
        t_ownConnections.append(name);
    }
    OpenDatabase(db, target, error);
    return db;
}

// Call it before the thread ends: the list of names goes with the thread, while the connections
// would stay registered with Qt.
void CloseOwnConnections()
{
    for (const QString &name : std::as_const(t_ownConnections)) {
        {
            // The inner block destroys this handle before removeDatabase runs, which needs the
            // connection to be out of use.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    t_ownConnections.clear();
}

bool AttachDataBase(QSqlDatabase &db, const QString &dataBaseName, QSqlError *error)
{
    auto fail = [&](const QSqlError &e) {
        if (error)
            *error = e;
        return false;
    };
    if (!IsAcceptedDataBaseName(dataBaseName))
        return fail(QSqlError(QString(), QStringLiteral("invalid database name: ") + dataBaseName,
                              QSqlError::ConnectionError));
    if (EngineOf(db) == DbEngine::PostgreSQL)
        return true;
    const QString alias = dataBaseName.toLower();
    QSqlQuery query(db);
    // Column 1 of each row is the attached name. Looking there first makes a repeated call
    // succeed, where a second ATTACH under the same name would fail.
    if (!query.exec(QStringLiteral("PRAGMA database_list")))
        return fail(query.lastError());
    while (query.next())
        if (query.value(1).toString().compare(alias, Qt::CaseInsensitive) == 0)
            return true;
    const QString path = DataBaseFilePath(dataBaseName);
    // Opening with mode=rw would refuse a missing file too; testing first gives an error that
    // names the path.
    if (!QFileInfo(path).isFile())
        return fail(QSqlError(QString(), QStringLiteral("database file not found: ") + path,
                              QSqlError::ConnectionError));
    query.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + QuoteIdentifier(alias));
    query.addBindValue(SqliteUri(path, false));
    return query.exec() || fail(query.lastError());
}

void EndProgram(int exitCode)
{
    AskWindows().EndProgram(exitCode);
}

namespace TMethods {

TConnectionString GetConnectionString(const TConnectionInfo &ConnInfo, const QString &database)
{
    return MakeConnectionString(ConnInfo, database);
}

} // namespace TMethods
