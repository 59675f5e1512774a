// PostgreSQL half of BackupEngine: a year database is one schema of the connection's database.
//
// Restore without touching the year until the copy is checked: pg_dump writes the schema's
// name into every statement, so the dump is turned into SQL by pg_restore and run by psql in
// ONE transaction framed by our own statements: whatever schema holds the dump's name is parked
// under a scratch name, the dump recreates its schema, that is renamed to a scratch schema and
// the parked one gets its name back. Committed, the live schemas are as they were and the copy
// sits in the scratch schema; any failure rolls the whole script back. The copy is then checked
// and swapped in, in one more transaction. Renaming is sound because the year schema holds no
// function bodies (the template's procedures live in C++); views and defaults bind by object id.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "data/BackupEngineInternal.h"
#include "data/TemplateUnit.h"
#include "platform/TransactionGuard.h"

namespace backup_detail {

namespace {

const QString kMsgToolMissing = QStringLiteral("برنامه هاي پشتيبان گيري PostgreSQL متناسب با نسخه سرور يافت نشد.");

bool OpenServer(OwnConnection &conn, const YearStorage &s, QString *error)
{
    QSqlDatabase &db = conn.db();
    db.setHostName(s.host);
    if (s.port > 0)
        db.setPort(s.port);
    db.setUserName(s.user);
    db.setDatabaseName(s.database);
    // Notices (a drop's cascade list) are no news to anyone here.
    db.setConnectOptions(QStringLiteral("options='-c client_min_messages=warning'"));
    if (db.open())
        return true;
    *error = db.lastError().text();
    return false;
}

QString Quoted(const QString &identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

bool Exec(QSqlDatabase &db, const QString &sql, QString *error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    *error = q.lastError().text();
    return false;
}

// 1 when the schema exists, 0 when not, -1 when the query failed.
int SchemaExists(QSqlDatabase &db, const QString &schema, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE nspname = ?"));
    q.addBindValue(schema);
    if (!q.exec() || !q.next()) {
        *error = q.lastError().text();
        return -1;
    }
    return q.value(0).toInt() > 0 ? 1 : 0;
}

int MajorOfVersionText(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("\\(PostgreSQL\\) (\\d+)"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The server's client tools of the server's major version, else the nearest newer ones
// (pg_dump reads older servers, not newer ones).
QString FindTool(const QString &tool, int serverMajor)
{
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    int best = 0;
    for (const QString &entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const int major = entry.toInt(&numeric);
        if (!numeric || major < serverMajor || !QFileInfo(root.filePath(entry + QStringLiteral("/bin/") + tool)).isExecutable())
            continue;
        if (best == 0 || major < best)
            best = major;
    }
    if (best > 0)
        return root.filePath(QString::number(best) + QStringLiteral("/bin/") + tool);
    const QString onPath = QStandardPaths::findExecutable(tool);
    if (onPath.isEmpty())
        return {};
    QProcess p;
    p.start(onPath, {QStringLiteral("--version")});
    if (!p.waitForFinished(10000) || MajorOfVersionText(QString::fromLocal8Bit(p.readAllStandardOutput())) < serverMajor)
        return {};
    return onPath;
}

int ServerMajor(QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SHOW server_version_num")) || !q.next()) {
        *error = q.lastError().text();
        return 0;
    }
    return q.value(0).toInt() / 10000;
}

// Connection arguments of the client tools; the password, if any, comes from ~/.pgpass.
QStringList ConnectionArgs(const YearStorage &s)
{
    QStringList args{QStringLiteral("--no-password")};
    if (!s.host.isEmpty())
        args << QStringLiteral("--host=") + s.host;
    if (s.port > 0)
        args << QStringLiteral("--port=") + QString::number(s.port);
    if (!s.user.isEmpty())
        args << QStringLiteral("--username=") + s.user;
    return args;
}

// Runs a client tool to its end; false with its messages when it did not succeed.
bool RunTool(const QString &program, const QStringList &args, QString *error, QByteArray *output = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted()) {
        *error = program + QStringLiteral(": ") + p.errorString();
        return false;
    }
    // A dump or a restore takes as long as the data needs; there is no fair limit to set.
    p.waitForFinished(-1);
    if (output)
        *output = p.readAllStandardOutput();
    const QString messages = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return true;
    // The tools name themselves in their messages.
    *error = messages.isEmpty() ? QFileInfo(program).fileName() + QStringLiteral(": ") + p.errorString() : messages;
    return false;
}

struct Tools {
    QString pgDump, pgRestore, psql;
};

// Opens the server and finds its tools; empty on success, else the failure.
EngineResult Prepare(OwnConnection &conn, const YearStorage &s, const QString &failText, Tools *tools)
{
    QString error;
    if (!OpenServer(conn, s, &error))
        return Fail(EngineStatus::Failed, failText, error);
    if (!tools)
        return Success();
    const int major = ServerMajor(conn.db(), &error);
    if (major == 0)
        return Fail(EngineStatus::Failed, failText, error);
    tools->pgDump = FindTool(QStringLiteral("pg_dump"), major);
    tools->pgRestore = FindTool(QStringLiteral("pg_restore"), major);
    tools->psql = FindTool(QStringLiteral("psql"), major);
    if (tools->pgDump.isEmpty() || tools->pgRestore.isEmpty() || tools->psql.isEmpty())
        return Fail(EngineStatus::Failed, failText,
                    kMsgToolMissing + QStringLiteral(" (server %1)").arg(major));
    return Success();
}

// From the archive's table of contents: the one schema it holds, or why it is not a dump of
// one year schema (objects elsewhere, several schemas, statements of the whole database).
QString DumpedSchema(const QByteArray &toc, QString *schema)
{
    static const QRegularExpression entryRe(QStringLiteral("^\\d+; \\d+ \\d+ ((?:[A-Z]+ )+)(\\S+) (\\S+)"));
    QStringList schemas;
    QSet<QString> namespaces;
    for (const QByteArray &raw : toc.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        const auto m = entryRe.match(line);
        if (!m.hasMatch())
            return QStringLiteral("unexpected archive entry: ") + line;
        const QString type = m.captured(1).trimmed();
        const QString space = m.captured(2);
        if (type == QLatin1String("SCHEMA") && space == QLatin1String("-"))
            schemas << m.captured(3);
        else if (space == QLatin1String("-") && type != QLatin1String("COMMENT") && type != QLatin1String("ACL"))
            return QStringLiteral("archive entry outside a schema: ") + line;
        else if (space != QLatin1String("-"))
            namespaces.insert(space);
    }
    if (schemas.size() != 1)
        return QStringLiteral("the archive holds %1 schemas").arg(schemas.size());
    if (!IsValidDatabaseName(schemas.first()) || schemas.first() != schemas.first().toLower())
        return QStringLiteral("not a year schema: ") + schemas.first();
    for (const QString &space : namespaces)
        if (space != schemas.first())
            return QStringLiteral("objects outside the year schema: ") + space;
    *schema = schemas.first();
    return {};
}

// A scratch schema name that passes the database-name rule (so the template's checks take it)
// yet is no fiscal year: year 0000.
QString ScratchName(const QString &prefix)
{
    QString letters = prefix;
    while (letters.size() < 10)
        letters += QChar(u'a' + QRandomGenerator::global()->bounded(26));
    return letters + QStringLiteral("0000");
}

bool WriteText(const QString &path, const QString &text, QString *error)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0 && f.flush())
        return true;
    *error = f.errorString();
    return false;
}

QString RenameIfExists(const QString &from, const QString &to)
{
    return QStringLiteral("DO $$ BEGIN IF EXISTS (SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = '%1') "
                          "THEN ALTER SCHEMA %2 RENAME TO %3; END IF; END $$;\n")
        .arg(from, Quoted(from), Quoted(to));
}

void DropScratch(const YearStorage &s, const QString &scratch)
{
    OwnConnection conn(QStringLiteral("QPSQL"));
    QString error;
    if (OpenServer(conn, s, &error))
        Exec(conn.db(), QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(Quoted(scratch)), &error);
}

} // namespace

EngineResult PgBackup(const YearStorage &s, const QString &name, const QString &folder, const QString &stamp)
{
    const QString schema = SchemaForDatabaseName(name);
    Tools tools;
    QString error;
    {
        OwnConnection conn(QStringLiteral("QPSQL"));
        if (EngineResult r = Prepare(conn, s, kMsgBackupFailed, &tools); !r.ok())
            return r;
        const int exists = SchemaExists(conn.db(), schema, &error);
        if (exists < 0)
            return Fail(EngineStatus::Failed, kMsgBackupFailed, error);
        if (exists == 0)
            return Fail(EngineStatus::NotFound, kMsgYearNotFound, name);
    }
    return WriteBackupFile(folder, name, stamp, [&](const QString &temp, QString *writeError) {
        const QStringList args = ConnectionArgs(s)
                                 << QStringLiteral("--dbname=") + s.database << QStringLiteral("--format=custom")
                                 << QStringLiteral("--schema=") + schema << QStringLiteral("--strict-names")
                                 << QStringLiteral("--file=") + temp;
        return RunTool(tools.pgDump, args, writeError);
    });
}

EngineResult PgRestore(const YearStorage &s, const QString &name, const QString &file, const RestoredYearCheck &check)
{
    const QString schema = SchemaForDatabaseName(name);
    Tools tools;
    QString error;
    {
        OwnConnection conn(QStringLiteral("QPSQL"));
        if (EngineResult r = Prepare(conn, s, kMsgRestoreFailed, &tools); !r.ok())
            return r;
    }
    QByteArray toc;
    if (!RunTool(tools.pgRestore, {QStringLiteral("--list"), file}, &error, &toc))
        return Fail(EngineStatus::Refused, kMsgBackupDamaged, error);
    QString dumped;
    if (const QString why = DumpedSchema(toc, &dumped); !why.isEmpty())
        return Fail(EngineStatus::Refused, kMsgBackupForeign, why);

    QTemporaryDir work;
    if (!work.isValid())
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, work.errorString());
    // Reading the whole archive into SQL also finds a truncated or damaged file.
    const QString script = work.filePath(QStringLiteral("restore.sql"));
    if (!RunTool(tools.pgRestore, {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                                   QStringLiteral("--file=") + script, file},
                 &error))
        return Fail(EngineStatus::Refused, kMsgBackupDamaged, error);

    const QString scratch = ScratchName(QStringLiteral("tnr"));
    const QString parked = ScratchName(QStringLiteral("tnp"));
    const QString before = work.filePath(QStringLiteral("before.sql"));
    const QString after = work.filePath(QStringLiteral("after.sql"));
    if (!WriteText(before, RenameIfExists(dumped, parked), &error)
        || !WriteText(after, QStringLiteral("ALTER SCHEMA %1 RENAME TO %2;\n").arg(Quoted(dumped), Quoted(scratch))
                                 + RenameIfExists(parked, dumped), &error))
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    const QStringList psqlArgs = ConnectionArgs(s)
                                 << QStringLiteral("--dbname=") + s.database << QStringLiteral("--no-psqlrc")
                                 << QStringLiteral("--quiet") << QStringLiteral("--single-transaction")
                                 << QStringLiteral("--set=ON_ERROR_STOP=1") << QStringLiteral("--file=") + before
                                 << QStringLiteral("--file=") + script << QStringLiteral("--file=") + after;
    if (!RunTool(tools.psql, psqlArgs, &error))
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    QFile::remove(script);

    OwnConnection conn(QStringLiteral("QPSQL"));
    if (!OpenServer(conn, s, &error)) {
        DropScratch(s, scratch);
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    }
    if (const QString why = check.CheckRestoredYear(conn.db(), scratch); !why.isEmpty()) {
        conn.release();
        DropScratch(s, scratch);
        return Fail(EngineStatus::Refused, kMsgBackupForeign, why);
    }
    {
        TransactionGuard swap(conn.db());
        if (swap.isActive()
            && Exec(conn.db(), QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(Quoted(schema)), &error)
            && Exec(conn.db(), QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(Quoted(scratch), Quoted(schema)), &error)
            && swap.commit())
            return Success();
        if (error.isEmpty())
            error = swap.lastError();
    }
    conn.release();
    DropScratch(s, scratch);
    return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
}

EngineResult PgExists(const YearStorage &s, const QString &name, bool *exists)
{
    OwnConnection conn(QStringLiteral("QPSQL"));
    QString error;
    if (!OpenServer(conn, s, &error))
        return Fail(EngineStatus::Failed, kMsgExistsFailed, error);
    const int found = SchemaExists(conn.db(), SchemaForDatabaseName(name), &error);
    if (found < 0)
        return Fail(EngineStatus::Failed, kMsgExistsFailed, error);
    *exists = found == 1;
    return Success();
}

EngineResult PgDrop(const YearStorage &s, const QString &name)
{
    const QString schema = SchemaForDatabaseName(name);
    OwnConnection conn(QStringLiteral("QPSQL"));
    QString error;
    if (!OpenServer(conn, s, &error))
        return Fail(EngineStatus::Failed, kMsgDropFailed, error);
    const int found = SchemaExists(conn.db(), schema, &error);
    if (found < 0)
        return Fail(EngineStatus::Failed, kMsgDropFailed, error);
    if (found == 0)
        return Fail(EngineStatus::NotFound, kMsgYearNotFound, name);
    if (!Exec(conn.db(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Quoted(schema)), &error))
        return Fail(EngineStatus::Failed, kMsgDropFailed, error);
    return Success();
}

EngineResult PgCreate(const YearStorage &s, const QString &name, const YearSchemaInstaller &installer)
{
    if (!installer)
        return Fail(EngineStatus::Failed, kMsgCreateFailed, QStringLiteral("no template"));
    const QString schema = SchemaForDatabaseName(name);
    OwnConnection conn(QStringLiteral("QPSQL"));
    QString error;
    if (!OpenServer(conn, s, &error))
        return Fail(EngineStatus::Failed, kMsgCreateFailed, error);
    TransactionGuard guard(conn.db());
    if (!guard.isActive())
        return Fail(EngineStatus::Failed, kMsgCreateFailed, guard.lastError());
    const int found = SchemaExists(conn.db(), schema, &error);
    if (found < 0)
        return Fail(EngineStatus::Failed, kMsgCreateFailed, error);
    if (found == 1)
        return Fail(EngineStatus::AlreadyExists, kMsgYearExists, name);
    if (!Exec(conn.db(), QStringLiteral("CREATE SCHEMA %1").arg(Quoted(schema)), &error)
        || !Exec(conn.db(), QStringLiteral("SET LOCAL search_path TO %1").arg(Quoted(schema)), &error))
        return Fail(EngineStatus::Failed, kMsgCreateFailed, error);
    if (const QString failed = installer(conn.db(), schema); !failed.isEmpty())
        return Fail(EngineStatus::Failed, kMsgCreateFailed, failed);
    if (!guard.commit())
        return Fail(EngineStatus::Failed, kMsgCreateFailed, guard.lastError());
    return Success();
}

} // namespace backup_detail
