#include "data/storage/BackupPostgres.h"

// PostgreSQL half of BackupEngine: a year database is one schema of the connection's database.
//
// A backup file is data, never code. A restore first reads the archive's table of contents and
// holds it against the objects the template makes (their kinds and names, every one present,
// nothing else); a file that passes still runs none of its own statements: a scratch schema is
// made from the template, and only the archive's rows are loaded into it, through a script of
// our own (each COPY and sequence value checked, the rest refused) that psql runs as a role
// made for this restore, which may insert into the scratch schema's tables and nothing else.
// The copy's keys are then checked, its objects compared with the template's, and it is swapped
// in under the year's name in one transaction. The scratch schema and the role carry a name no
// year can have; the restore holds an advisory lock on it for its whole life, so a leftover that
// nobody holds is a killed restore's and the next start or backup drops it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

#include <optional>

#include "data/storage/BackupSupport.h"
#include "data/storage/SchemaDescription.h"
#include "data/storage/TemplateUnit.h"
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
    db.setConnectOptions(QStringLiteral("connect_timeout=10;options='-c client_min_messages=warning'"));
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    // A program killed while the server works for it (a restore's long copy) would hold its
    // scratch schema's lock until the statement ended, and the next start would have to leave the
    // schema to a later backup. Servers that can (14 on) look for the lost client every second and
    // end the statement, and with it the session and its lock.
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT current_setting('server_version_num')::int >= 140000")) && q.next() && q.value(0).toBool())
        q.exec(QStringLiteral("SET client_connection_check_interval = 1000"));
    return true;
}

QString Quoted(const QString &identifier)
{
    return QuoteIdentifier(identifier);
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
    EndWithProgram(p);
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


// Advisory lock spaces of this unit (the first key), apart from every other advisory lock.
constexpr int kScratchLocks = 0x5453; // a restore holds its scratch schema's name
constexpr int kYearLocks = 0x5459;    // the creation of a year schema

// The objects the template makes in a schema, by the kinds and names an archive lists them under.
struct TemplateObjects {
    QHash<QString, QSet<QString>> columns; // table -> the columns its rows are dumped with
    QSet<QString> views, sequences, indexes;
    QSet<QString> keys, requiredKeys, foreignKeys; // "table constraint"
    QStringList dropForeignKeys, addForeignKeys;   // statements on the schema
    QSet<QString> functions;                       // "name(arguments)"
    QSet<QString> triggers;                        // "table trigger"
    QStringList disableTriggers, enableTriggers;   // statements on the schema
};

bool ReadTemplateObjects(QSqlDatabase &db, const QString &schema, TemplateObjects *t, QString *error)
{
    const QVariantList in{schema};
    QList<QStringList> relations, columns, constraints, indexes, functions, triggers;
    if (!ReadRowsAsText(db, QStringLiteral("SELECT c.relname, c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                     "WHERE n.nspname = ?"),
                  in, &relations, error)
        || !ReadRowsAsText(db, QStringLiteral("SELECT c.relname, a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                        "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? AND c.relkind IN ('r', 'p') "
                                        "AND a.attnum > 0 AND NOT a.attisdropped AND a.attgenerated = ''"),
                     in, &columns, error)
        || !ReadRowsAsText(db, QStringLiteral("SELECT c.relname, k.conname, k.contype, pg_get_constraintdef(k.oid) FROM pg_constraint k "
                                        "JOIN pg_class c ON c.oid = k.conrelid JOIN pg_namespace n ON n.oid = k.connamespace "
                                        "WHERE n.nspname = ?"),
                     in, &constraints, error)
        || !ReadRowsAsText(db, QStringLiteral("SELECT c.relname FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
                                        "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? AND NOT EXISTS "
                                        "(SELECT 1 FROM pg_constraint k WHERE k.conindid = i.indexrelid AND k.contype IN ('p', 'u', 'x'))"),
                     in, &indexes, error)
        || !ReadRowsAsText(db, QStringLiteral("SELECT p.proname || '(' || pg_get_function_identity_arguments(p.oid) || ')' FROM pg_proc p "
                                              "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = ? AND p.prokind = 'f'"),
                           in, &functions, error)
        || !ReadRowsAsText(db, QStringLiteral("SELECT c.relname, t.tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                                              "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? AND NOT t.tgisinternal"),
                           in, &triggers, error))
        return false;
    for (const QStringList &r : std::as_const(relations)) {
        if (r[1] == QLatin1String("r") || r[1] == QLatin1String("p"))
            t->columns[r[0]];
        else if (r[1] == QLatin1String("v"))
            t->views.insert(r[0]);
        else if (r[1] == QLatin1String("S"))
            t->sequences.insert(r[0]);
    }
    for (const QStringList &c : std::as_const(columns))
        t->columns[c[0]].insert(c[1]);
    for (const QStringList &k : std::as_const(constraints)) {
        const QString key = k[0] + QLatin1Char(' ') + k[1];
        if (k[2] == QLatin1String("f")) {
            t->foreignKeys.insert(key);
            const QString table = Quoted(schema) + QLatin1Char('.') + Quoted(k[0]);
            t->dropForeignKeys << QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(table, Quoted(k[1]));
            t->addForeignKeys << QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 %3").arg(table, Quoted(k[1]), k[3]);
        } else if (k[2] == QLatin1String("p") || k[2] == QLatin1String("u") || k[2] == QLatin1String("x")) {
            t->keys.insert(key);
            t->requiredKeys.insert(key); // an archive lists every key of its own
        } else {
            t->keys.insert(key); // checks travel inside their table's statement
        }
    }
    for (const QStringList &i : std::as_const(indexes))
        t->indexes.insert(i[0]);
    for (const QStringList &f : std::as_const(functions))
        t->functions.insert(f[0]);
    QSet<QString> triggered;
    for (const QStringList &g : std::as_const(triggers)) {
        t->triggers.insert(g[0] + QLatin1Char(' ') + g[1]);
        triggered.insert(g[0]);
    }
    for (const QString &table : std::as_const(triggered)) {
        const QString qualified = Quoted(schema) + QLatin1Char('.') + Quoted(table);
        t->disableTriggers << QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER USER").arg(qualified);
        t->enableTriggers << QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER USER").arg(qualified);
    }
    return true;
}

// What an archive that passed its check holds: the one year schema it was dumped from and the
// entries of its rows and sequence values, as a list pg_restore takes.
struct ArchiveContents {
    QString schema;
    QByteArray dataEntries;
};

// Holds the archive's table of contents against the template's objects: every entry must be
// one of them (or privileges on them, which are never restored) in the one schema dumped, and
// every one of them must be there. Returns why the file is refused, empty when it passes.
QString CheckTableOfContents(const QByteArray &toc, const TemplateObjects &t, ArchiveContents *out)
{
    static const QRegularExpression entryRe(QRegularExpression::anchoredPattern(QStringLiteral("(\\d+); (\\d+) (\\d+) (.+)")));
    // Longest first: "TABLE DATA" before "TABLE".
    static const QStringList kinds{QStringLiteral("TABLE DATA"),    QStringLiteral("SEQUENCE SET"),  QStringLiteral("SEQUENCE OWNED BY"),
                                   QStringLiteral("FK CONSTRAINT"), QStringLiteral("CONSTRAINT"),    QStringLiteral("TABLE"),
                                   QStringLiteral("SEQUENCE"),      QStringLiteral("INDEX"),         QStringLiteral("VIEW"),
                                   QStringLiteral("SCHEMA"),        QStringLiteral("DEFAULT"),       QStringLiteral("ACL"),
                                   QStringLiteral("FUNCTION"),      QStringLiteral("TRIGGER")};
    struct Entry {
        QString line, kind, space;
        QStringList words; // the entry's name words, then its owner
    };
    QList<Entry> entries;
    for (const QByteArray &raw : toc.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        const auto m = entryRe.match(line);
        if (!m.hasMatch())
            return QStringLiteral("unexpected archive entry: ") + line;
        const QString rest = m.captured(4);
        Entry e{line, {}, {}, {}};
        for (const QString &kind : kinds)
            if (rest.startsWith(kind + QLatin1Char(' '))) {
                e.kind = kind;
                break;
            }
        if (e.kind.isEmpty())
            return QStringLiteral("an object the template does not make: ") + line;
        e.words = rest.mid(e.kind.size() + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (e.words.size() < 2)
            return QStringLiteral("unexpected archive entry: ") + line;
        e.space = e.words.takeFirst();
        entries << e;
    }
    QStringList schemas;
    for (const Entry &e : std::as_const(entries))
        if (e.kind == QLatin1String("SCHEMA")) {
            if (e.space != QLatin1String("-") || e.words.size() > 2)
                return QStringLiteral("unexpected archive entry: ") + e.line;
            schemas << e.words.first();
        }
    if (schemas.size() != 1)
        return QStringLiteral("the archive holds %1 schemas").arg(schemas.size());
    const QString schema = schemas.first();
    if (!IsValidDatabaseName(schema) || schema != schema.toLower())
        return QStringLiteral("not a year schema: ") + schema;

    QSet<QString> tables, data, sequences, indexes, views, keys, functions, triggers;
    for (const Entry &e : std::as_const(entries)) {
        if (e.kind == QLatin1String("SCHEMA"))
            continue;
        const QString name = e.words.value(0);
        const QString second = e.words.value(1);
        if (e.kind == QLatin1String("ACL")) {
            const bool onSchema = e.space == QLatin1String("-") && name == QLatin1String("SCHEMA") && second == schema;
            const bool onObject = e.space == schema
                                  && ((name == QLatin1String("TABLE") && (t.columns.contains(second) || t.views.contains(second)))
                                      || (name == QLatin1String("SEQUENCE") && t.sequences.contains(second)));
            if ((onSchema || onObject) && e.words.size() <= 3)
                continue;
            return QStringLiteral("privileges on an object the template does not make: ") + e.line;
        }
        if (e.space != schema)
            return QStringLiteral("an object outside the year schema: ") + e.line;
        const bool twoWords = e.kind == QLatin1String("CONSTRAINT") || e.kind == QLatin1String("FK CONSTRAINT")
                              || e.kind == QLatin1String("DEFAULT") || e.kind == QLatin1String("TRIGGER");
        if (e.words.size() > (twoWords ? 3 : 2) || (twoWords && e.words.size() < 2))
            return QStringLiteral("unexpected archive entry: ") + e.line;
        const QString pair = name + QLatin1Char(' ') + second;
        bool known = false;
        if (e.kind == QLatin1String("TABLE")) {
            known = t.columns.contains(name);
            tables.insert(name);
        } else if (e.kind == QLatin1String("TABLE DATA")) {
            known = t.columns.contains(name) && !data.contains(name);
            data.insert(name);
            out->dataEntries += e.line.toUtf8() + '\n';
        } else if (e.kind == QLatin1String("SEQUENCE") || e.kind == QLatin1String("SEQUENCE OWNED BY")) {
            known = t.sequences.contains(name);
            sequences.insert(name);
        } else if (e.kind == QLatin1String("SEQUENCE SET")) {
            known = t.sequences.contains(name);
            out->dataEntries += e.line.toUtf8() + '\n';
        } else if (e.kind == QLatin1String("INDEX")) {
            known = t.indexes.contains(name);
            indexes.insert(name);
        } else if (e.kind == QLatin1String("VIEW")) {
            known = t.views.contains(name);
            views.insert(name);
        } else if (e.kind == QLatin1String("CONSTRAINT")) {
            known = t.keys.contains(pair);
            keys.insert(pair);
        } else if (e.kind == QLatin1String("FK CONSTRAINT")) {
            known = t.foreignKeys.contains(pair);
            keys.insert(pair);
        } else if (e.kind == QLatin1String("DEFAULT")) {
            known = t.columns.value(name).contains(second);
        } else if (e.kind == QLatin1String("FUNCTION")) {
            // Only the template's own, by name and arguments; the copy gets the template's body, never the file's.
            known = t.functions.contains(name) && !functions.contains(name);
            functions.insert(name);
        } else if (e.kind == QLatin1String("TRIGGER")) {
            known = t.triggers.contains(pair) && !triggers.contains(pair);
            triggers.insert(pair);
        }
        if (!known)
            return QStringLiteral("an object the template does not make: ") + e.line;
    }
    // The whole template: a file holding fewer tables would leave the year without them.
    auto lacking = [](const QString &what, const QSet<QString> &want, const QSet<QString> &have) {
        for (const QString &name : want)
            if (!have.contains(name))
                return what + name;
        return QString();
    };
    QSet<QString> allTables;
    for (auto it = t.columns.cbegin(); it != t.columns.cend(); ++it)
        allTables.insert(it.key());
    for (const QString &missing : {lacking(QStringLiteral("table missing: "), allTables, tables),
                                   lacking(QStringLiteral("rows of a table missing: "), allTables, data),
                                   lacking(QStringLiteral("sequence missing: "), t.sequences, sequences),
                                   lacking(QStringLiteral("index missing: "), t.indexes, indexes),
                                   lacking(QStringLiteral("view missing: "), t.views, views),
                                   lacking(QStringLiteral("key missing: "), t.requiredKeys + t.foreignKeys, keys),
                                   lacking(QStringLiteral("function missing: "), t.functions, functions),
                                   lacking(QStringLiteral("trigger missing: "), t.triggers, triggers)})
        if (!missing.isEmpty())
            return missing;
    out->schema = schema;
    return {};
}

// A name as pg_restore writes it: plain lower case, or in double quotes.
std::optional<QString> Unquoted(const QString &text)
{
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[a-z_][a-z0-9_$]*")));
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) {
        const QString inner = text.mid(1, text.size() - 2);
        if (inner.contains(QLatin1Char('"')) && !inner.contains(QStringLiteral("\"\"")))
            return std::nullopt;
        return QString(inner).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    if (plain.match(text).hasMatch())
        return text;
    return std::nullopt;
}

// The archive's data section turned into a script of our own: our COPY of each template table
// (into the scratch schema, with the template's columns) followed by the archive's rows as
// data, and the template's sequence values. Any other statement refuses the file.
class DataScript
{
public:
    DataScript(const TemplateObjects &t, const QString &dumped, const QString &scratch, QFile &out)
        : m_t(t), m_dumped(dumped), m_scratch(scratch), m_out(out)
    {
    }

    // False with why() when the line is not what a data section of a year holds.
    bool take(const QByteArray &raw)
    {
        QByteArray line = raw;
        if (line.endsWith('\n'))
            line.chop(1);
        const QByteArray bare = line.endsWith('\r') ? line.left(line.size() - 1) : line;
        if (!m_copying.isEmpty()) {
            if (bare == "\\.") { // the end of the rows, read as psql reads it
                m_copying.clear();
                return write("\\.\n");
            }
            return write(line + '\n');
        }
        const QString text = QString::fromUtf8(bare).trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1String("--")) || text.startsWith(QLatin1String("\\restrict "))
            || text.startsWith(QLatin1String("\\unrestrict ")))
            return true;
        if (text == QLatin1String("SELECT pg_catalog.set_config('search_path', '', false);"))
            return true;
        static const QRegularExpression setRe(QRegularExpression::anchoredPattern(QStringLiteral("SET ([a-z_]+) = (.+);")));
        static const QRegularExpression copyRe(
            QRegularExpression::anchoredPattern(QStringLiteral("COPY ([^ .]+)\\.([^ .]+) \\((.*)\\) FROM stdin;")));
        static const QRegularExpression setvalRe(QRegularExpression::anchoredPattern(
            QStringLiteral("SELECT pg_catalog\\.setval\\('([^'.]+)\\.([^'.]+)', (\\d+), (true|false)\\);")));
        if (const auto m = setRe.match(text); m.hasMatch())
            return takeSetting(m.captured(1), m.captured(2), text);
        if (const auto m = copyRe.match(text); m.hasMatch())
            return takeCopy(m.captured(1), m.captured(2), m.captured(3), text);
        if (const auto m = setvalRe.match(text); m.hasMatch()) {
            const auto space = Unquoted(m.captured(1));
            const auto sequence = Unquoted(m.captured(2));
            if (!space || *space != m_dumped || !sequence || !m_t.sequences.contains(*sequence))
                return refuse(QStringLiteral("a sequence the template does not make: ") + text);
            return write(QStringLiteral("SELECT pg_catalog.setval('%1.%2', %3, %4);\n")
                             .arg(Quoted(m_scratch), Quoted(*sequence), m.captured(3), m.captured(4))
                             .toUtf8());
        }
        return refuse(QStringLiteral("a statement that is no part of a year's rows: ") + text.left(120));
    }

    // After the last line: every table's rows were there and complete.
    bool finish()
    {
        if (!m_copying.isEmpty())
            return refuse(QStringLiteral("the rows of %1 end early").arg(m_copying));
        for (auto it = m_t.columns.cbegin(); it != m_t.columns.cend(); ++it)
            if (!m_copied.contains(it.key()))
                return refuse(QStringLiteral("no rows section for table ") + it.key());
        return true;
    }

    const QString &why() const { return m_why; }

private:
    bool takeSetting(const QString &name, const QString &value, const QString &text)
    {
        static const QSet<QString> harmless{
            QStringLiteral("statement_timeout"),  QStringLiteral("lock_timeout"),      QStringLiteral("idle_in_transaction_session_timeout"),
            QStringLiteral("transaction_timeout"), QStringLiteral("standard_conforming_strings"), QStringLiteral("check_function_bodies"),
            QStringLiteral("xmloption"),          QStringLiteral("client_min_messages"), QStringLiteral("row_security"),
            QStringLiteral("default_tablespace"), QStringLiteral("default_table_access_method"), QStringLiteral("default_with_oids")};
        static const QRegularExpression encodingRe(QRegularExpression::anchoredPattern(QStringLiteral("'[A-Za-z0-9_]+'")));
        if (name == QLatin1String("client_encoding")) {
            if (!encodingRe.match(value).hasMatch())
                return refuse(QStringLiteral("an unknown encoding: ") + text);
            return write(QStringLiteral("SET client_encoding = %1;\n").arg(value).toUtf8());
        }
        return harmless.contains(name) || refuse(QStringLiteral("a setting that is no part of a year's rows: ") + text);
    }

    bool takeCopy(const QString &spaceText, const QString &tableText, const QString &columnText, const QString &text)
    {
        const auto space = Unquoted(spaceText);
        const auto table = Unquoted(tableText);
        if (!space || *space != m_dumped || !table || !m_t.columns.contains(*table) || m_copied.contains(*table))
            return refuse(QStringLiteral("rows of a table the template does not make: ") + text.left(120));
        QStringList columns;
        QSet<QString> seen;
        for (const QString &item : columnText.split(QLatin1Char(','))) {
            const auto column = Unquoted(item.trimmed());
            if (!column || seen.contains(*column))
                return refuse(QStringLiteral("unexpected columns: ") + text.left(120));
            seen.insert(*column);
            columns << Quoted(*column);
        }
        // Every column of the template's table, and no other.
        if (seen != m_t.columns.value(*table))
            return refuse(QStringLiteral("the columns of %1 are not the template's").arg(*table));
        m_copied.insert(*table);
        m_copying = *table;
        return write(QStringLiteral("COPY %1.%2 (%3) FROM stdin;\n")
                         .arg(Quoted(m_scratch), Quoted(*table), columns.join(QStringLiteral(", ")))
                         .toUtf8());
    }

    bool write(const QByteArray &bytes)
    {
        if (m_out.write(bytes) == bytes.size())
            return true;
        m_why = m_out.errorString();
        m_writeFailed = true;
        return false;
    }

    bool refuse(const QString &why)
    {
        m_why = why;
        return false;
    }

    const TemplateObjects &m_t;
    QString m_dumped, m_scratch;
    QFile &m_out;
    QSet<QString> m_copied;
    QString m_copying;
    QString m_why;

public:
    bool m_writeFailed = false;
};

enum class ScriptOutcome { Written, Foreign, Damaged, Failed };

// Runs pg_restore on the archive's data entries (it reads every byte of them, so a damaged or
// short file fails here) and writes the script of our own for the scratch schema.
ScriptOutcome WriteDataScript(const QString &pgRestore, const QString &file, const QString &listFile, const TemplateObjects &t,
                              const ArchiveContents &archive, const QString &scratch, const QString &script, QString *why)
{
    QFile out(script);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *why = out.errorString();
        return ScriptOutcome::Failed;
    }
    // Everything that follows runs as the role of this restore: it may fill the scratch tables only.
    out.write(QStringLiteral("SET ROLE %1;\n").arg(Quoted(scratch)).toUtf8());
    DataScript data(t, archive.schema, scratch, out);
    QProcess p;
    EndWithProgram(p);
    p.setReadChannel(QProcess::StandardOutput);
    p.start(pgRestore, {QStringLiteral("--data-only"), QStringLiteral("--use-list=") + listFile, QStringLiteral("--file=-"), file});
    if (!p.waitForStarted()) {
        *why = pgRestore + QStringLiteral(": ") + p.errorString();
        return ScriptOutcome::Failed;
    }
    bool refused = false;
    for (;;) {
        if (p.canReadLine()) {
            if (!data.take(p.readLine())) {
                refused = true;
                break;
            }
            continue;
        }
        if (p.state() == QProcess::NotRunning)
            break;
        p.waitForReadyRead(1000);
    }
    if (refused) {
        p.kill();
        p.waitForFinished(-1);
        *why = data.why();
        return data.m_writeFailed ? ScriptOutcome::Failed : ScriptOutcome::Foreign;
    }
    p.waitForFinished(-1);
    if (const QByteArray tail = p.readAllStandardOutput(); !tail.isEmpty() && !data.take(tail)) {
        *why = data.why();
        return data.m_writeFailed ? ScriptOutcome::Failed : ScriptOutcome::Foreign;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *why = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        if (why->isEmpty())
            *why = QStringLiteral("pg_restore: ") + p.errorString();
        return ScriptOutcome::Damaged;
    }
    if (!data.finish()) {
        *why = data.why();
        return ScriptOutcome::Damaged;
    }
    if (!out.flush()) {
        *why = out.errorString();
        return ScriptOutcome::Failed;
    }
    return ScriptOutcome::Written;
}

bool WriteBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush())
        return true;
    *error = f.errorString();
    return false;
}

bool RoleExists(QSqlDatabase &db, const QString &role)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_roles WHERE rolname = ?"));
    q.addBindValue(role);
    return q.exec() && q.next() && q.value(0).toInt() > 0;
}

// Drops a scratch schema and the role of the same name, each when it is there, in one
// transaction: a program killed midway leaves both (for the next start) or neither, never a
// role whose schema is gone, which no cleanup would find.
bool DropScratchOn(QSqlDatabase &db, const QString &scratch, QString *error)
{
    if (!IsScratchName(scratch) && !IsValidDatabaseName(scratch)) {
        *error = QStringLiteral("not a scratch name: ") + scratch;
        return false;
    }
    TransactionGuard drop(db);
    if (!drop.isActive()) {
        *error = drop.lastError();
        return false;
    }
    if (!Exec(db, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(Quoted(scratch)), error))
        return false;
    if (IsScratchName(scratch) && RoleExists(db, scratch)
        && !(Exec(db, QStringLiteral("DROP OWNED BY %1").arg(Quoted(scratch)), error)
             && Exec(db, QStringLiteral("DROP ROLE %1").arg(Quoted(scratch)), error)))
        return false;
    if (!drop.commit()) {
        *error = drop.lastError();
        return false;
    }
    return true;
}

void DropScratch(const YearStorage &s, const QString &scratch)
{
    OwnConnection conn(QStringLiteral("QPSQL"));
    QString error;
    if (OpenServer(conn, s, &error))
        DropScratchOn(conn.db(), scratch, &error);
}

bool LockExec(QSqlDatabase &db, const QString &function, int space, const QString &name, bool *got, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT %1(?, hashtext(?))").arg(function));
    q.addBindValue(space);
    q.addBindValue(name);
    if (!q.exec() || !q.next()) {
        *error = q.lastError().text();
        return false;
    }
    if (got)
        *got = q.value(0).toBool();
    return true;
}

// Drops the scratch schema and its role when the restore did not finish, after its own transactions.
class ScratchCleanup
{
public:
    ScratchCleanup(const YearStorage &s, QString scratch) : m_s(s), m_scratch(std::move(scratch)) {}
    ~ScratchCleanup()
    {
        if (m_armed)
            DropScratch(m_s, m_scratch);
    }
    void dismiss() { m_armed = false; }

private:
    const YearStorage &m_s;
    QString m_scratch;
    bool m_armed = true;
};

// The year schema version an archive's own version table declares, read from its rows alone
// (pg_restore writes them out; nothing of the file runs); 0 when it declares none plainly.
int DeclaredYearVersion(const QString &pgRestore, const QString &file, const QByteArray &toc, const QString &folder)
{
    static const QRegularExpression entryRe(QRegularExpression::anchoredPattern(
        QStringLiteral("\\d+; \\d+ \\d+ TABLE DATA [a-z0-9_]+ schemainfo .+")));
    QByteArray entry;
    for (const QByteArray &raw : toc.split('\n'))
        if (entryRe.match(QString::fromUtf8(raw).trimmed()).hasMatch())
            entry += raw.trimmed() + '\n';
    ScratchFile list;
    QString error;
    QByteArray rows;
    if (entry.isEmpty() || !list.create(folder, &error) || !WriteBytes(list.path(), entry, &error)
        || !RunTool(pgRestore, {QStringLiteral("--data-only"), QStringLiteral("--use-list=") + list.path(), QStringLiteral("--file=-"), file},
                    &error, &rows))
        return 0;
    static const QRegularExpression copyRe(QStringLiteral("^COPY [^ ]+ \\((.*)\\) FROM stdin;$"));
    int kind = -1, version = -1;
    bool copying = false;
    for (const QByteArray &raw : rows.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (!copying) {
            if (const auto m = copyRe.match(line); m.hasMatch()) {
                const QStringList columns = m.captured(1).split(QStringLiteral(", "));
                kind = int(columns.indexOf(QStringLiteral("kind")));
                version = int(columns.indexOf(QStringLiteral("version")));
                copying = kind >= 0 && version >= 0;
            }
            continue;
        }
        if (line == QLatin1String("\\."))
            break;
        const QStringList values = line.split(QLatin1Char('\t'));
        if (values.value(kind) == QLatin1String("year"))
            return values.value(version).toInt();
    }
    return 0;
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

EngineResult PgRestore(const YearStorage &s, const QString &name, const QString &file, const YearTemplate &source,
                       const RestoredYearCheck &check)
{
    if (!source.postgresInstaller)
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, QStringLiteral("no template"));
    const QString target = SchemaForDatabaseName(name);
    Tools tools;
    OwnConnection conn(QStringLiteral("QPSQL"));
    if (EngineResult r = Prepare(conn, s, kMsgRestoreFailed, &tools); !r.ok())
        return r;
    QSqlDatabase &db = conn.db();
    QString error;
    const QString scratch = NewScratchName(QStringLiteral("restore"));
    // Held for the whole restore (the connection's end lets it go): a cleanup on any terminal
    // leaves this scratch schema alone while we live.
    if (!LockExec(db, QStringLiteral("pg_advisory_lock"), kScratchLocks, scratch, nullptr, &error))
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    ScratchCleanup cleanup(s, scratch);

    QByteArray toc;
    if (!RunTool(tools.pgRestore, {QStringLiteral("--list"), file}, &error, &toc))
        return Fail(EngineStatus::Refused, kMsgBackupDamaged, error);
    // A backup of an earlier version is held against that version's objects, and brought up
    // before it takes the year's place.
    const int declared = source.postgresInstallerOfVersion ? DeclaredYearVersion(tools.pgRestore, file, toc, s.dataFolder) : 0;
    const bool older = declared >= 1 && declared < YearSchemaVersion;

    // The template's objects in the scratch schema; the archive's contents held against them
    // before anything else is done with the file; then the role that loads the rows.
    TemplateObjects objects;
    ArchiveContents archive;
    QStringList reference;
    {
        TransactionGuard make(db);
        if (!make.isActive())
            return Fail(EngineStatus::Failed, kMsgRestoreFailed, make.lastError());
        if (!Exec(db, QStringLiteral("CREATE SCHEMA %1").arg(Quoted(scratch)), &error)
            || !Exec(db, QStringLiteral("SET LOCAL search_path TO %1").arg(Quoted(scratch)), &error))
            return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
        const QString failed = older ? source.postgresInstallerOfVersion(db, scratch, declared) : source.postgresInstaller(db, scratch);
        if (!failed.isEmpty())
            return Fail(EngineStatus::Failed, kMsgRestoreFailed, failed);
        if (!ReadTemplateObjects(db, scratch, &objects, &error) || !DescribeSchema(db, scratch, &reference, &error))
            return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);

        if (const QString why = CheckTableOfContents(toc, objects, &archive); !why.isEmpty())
            return Fail(EngineStatus::Refused, kMsgBackupForeign, why);

        if (!Exec(db, QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(Quoted(scratch)), &error))
            return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
        {
            // Needed to take the role where we are no superuser; a superuser may take it anyway.
            TransactionGuard member(db);
            if (member.isActive() && Exec(db, QStringLiteral("GRANT %1 TO CURRENT_USER").arg(Quoted(scratch)), &error))
                member.commit();
        }
        const QString role = Quoted(scratch);
        if (!Exec(db, QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(Quoted(scratch), role), &error)
            || !Exec(db, QStringLiteral("GRANT INSERT ON ALL TABLES IN SCHEMA %1 TO %2").arg(Quoted(scratch), role), &error)
            || !Exec(db, QStringLiteral("GRANT UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO %2").arg(Quoted(scratch), role), &error))
            return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
        // The rows come in the archive's order; the keys between tables are checked once all are in.
        // Nor do triggers run for them: what they keep is computed from all the rows at the end.
        for (const QString &drop : objects.dropForeignKeys + objects.disableTriggers)
            if (!Exec(db, drop, &error))
                return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
        // The template's seed rows make way for the archive's.
        QStringList tables;
        for (auto it = objects.columns.cbegin(); it != objects.columns.cend(); ++it)
            tables << Quoted(scratch) + QLatin1Char('.') + Quoted(it.key());
        if (!tables.isEmpty() && !Exec(db, QStringLiteral("TRUNCATE TABLE %1 RESTART IDENTITY").arg(tables.join(QStringLiteral(", "))), &error))
            return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
        if (!make.commit())
            return Fail(EngineStatus::Failed, kMsgRestoreFailed, make.lastError());
    }

    // The archive's rows, through a script of our own, loaded by the role of this restore.
    {
        ScratchFile list, script;
        if (!list.create(s.dataFolder, &error) || !script.create(s.dataFolder, &error)
            || !WriteBytes(list.path(), archive.dataEntries, &error))
            return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
        switch (WriteDataScript(tools.pgRestore, file, list.path(), objects, archive, scratch, script.path(), &error)) {
        case ScriptOutcome::Written:
            break;
        case ScriptOutcome::Foreign:
            return Fail(EngineStatus::Refused, kMsgBackupForeign, error);
        case ScriptOutcome::Damaged:
            return Fail(EngineStatus::Refused, kMsgBackupDamaged, error);
        case ScriptOutcome::Failed:
            return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
        }
        const QStringList psqlArgs = ConnectionArgs(s)
                                     << QStringLiteral("--dbname=") + s.database << QStringLiteral("--no-psqlrc")
                                     << QStringLiteral("--quiet") << QStringLiteral("--single-transaction")
                                     << QStringLiteral("--set=ON_ERROR_STOP=1") << QStringLiteral("--file=") + script.path();
        // Rows the template's keys refuse end here as well as a server that fails: the text says which.
        if (!RunTool(tools.psql, psqlArgs, &error))
            return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    }

    // The keys between the rows, the copy's objects against the template's, the check, then the
    // swap, in one transaction.
    TransactionGuard swap(db);
    if (!swap.isActive())
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, swap.lastError());
    if (!Exec(db, QStringLiteral("SET LOCAL search_path TO %1").arg(Quoted(scratch)), &error))
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    for (const QString &add : std::as_const(objects.addForeignKeys))
        if (!Exec(db, add, &error))
            return Fail(EngineStatus::Refused, kMsgBackupDamaged, error);
    for (const QString &enable : std::as_const(objects.enableTriggers))
        if (!Exec(db, enable, &error))
            return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    if (!Exec(db, QStringLiteral("DROP OWNED BY %1").arg(Quoted(scratch)), &error)
        || !Exec(db, QStringLiteral("DROP ROLE %1").arg(Quoted(scratch)), &error))
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    QStringList found;
    if (!DescribeSchema(db, scratch, &found, &error))
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    if (const QString differences = SchemaDifferences(reference, found); !differences.isEmpty())
        return Fail(EngineStatus::Refused, kMsgBackupForeign, differences);
    if (const QString why = check.CheckRestoredYear(db, scratch); !why.isEmpty())
        return Fail(EngineStatus::Refused, kMsgBackupForeign, why);
    QString valuesError;
    if (const QString values = check.CheckRestoredValues(db, scratch, &valuesError); !values.isEmpty())
        return Fail(EngineStatus::Refused, kMsgBackupBadValues, values);
    if (!valuesError.isEmpty())
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, valuesError);
    if (source.postgresFinish)
        if (const QString failed = source.postgresFinish(db, scratch); !failed.isEmpty())
            return Fail(EngineStatus::Failed, kMsgRestoreFailed, failed);
    if (!Exec(db, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(Quoted(target)), &error)
        || !Exec(db, QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(Quoted(scratch), Quoted(target)), &error))
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    if (!swap.commit())
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, swap.lastError());
    cleanup.dismiss();
    return Success();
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
    // Two terminals creating the same year meet here: the second waits for the first to finish,
    // then finds the year made.
    if (!LockExec(conn.db(), QStringLiteral("pg_advisory_xact_lock"), kYearLocks, schema, nullptr, &error))
        return Fail(EngineStatus::Failed, kMsgCreateFailed, error);
    const int found = SchemaExists(conn.db(), schema, &error);
    if (found < 0)
        return Fail(EngineStatus::Failed, kMsgCreateFailed, error);
    if (found == 1)
        return Fail(EngineStatus::AlreadyExists, kMsgYearExists, name);
    {
        QSqlQuery create(conn.db());
        if (!create.exec(QStringLiteral("CREATE SCHEMA %1").arg(Quoted(schema)))) {
            // A schema made by a writer that did not take the lock: it exists all the same.
            const QString code = create.lastError().nativeErrorCode();
            if (code == QLatin1String("42P06") || code == QLatin1String("23505"))
                return Fail(EngineStatus::AlreadyExists, kMsgYearExists, name);
            return Fail(EngineStatus::Failed, kMsgCreateFailed, create.lastError().text());
        }
    }
    if (!Exec(conn.db(), QStringLiteral("SET LOCAL search_path TO %1").arg(Quoted(schema)), &error))
        return Fail(EngineStatus::Failed, kMsgCreateFailed, error);
    if (const QString failed = installer(conn.db(), schema); !failed.isEmpty())
        return Fail(EngineStatus::Failed, kMsgCreateFailed, failed);
    if (!guard.commit())
        return Fail(EngineStatus::Failed, kMsgCreateFailed, guard.lastError());
    return Success();
}

EngineResult PgRemoveLeftovers(const YearStorage &s)
{
    OwnConnection conn(QStringLiteral("QPSQL"));
    QString error;
    if (!OpenServer(conn, s, &error))
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    QSqlDatabase &db = conn.db();
    // Ours, and those of the earlier scratch naming (letters and the year 0000, which no period has).
    // The escape is no backslash, which a server with standard_conforming_strings off would eat,
    // and each name is held against the exact forms again: a year's schema is never taken.
    static const QRegularExpression earlierScratch(QRegularExpression::anchoredPattern(QStringLiteral("tn[rp][a-z]{7}0000")));
    QList<QStringList> names;
    if (!ReadRowsAsText(db, QStringLiteral("SELECT nspname FROM pg_catalog.pg_namespace WHERE nspname LIKE 'tarnolis!_%' ESCAPE '!' "
                                     "OR nspname ~ '^tn[rp][a-z]{7}0000$'"),
                  {}, &names, &error))
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    for (const QStringList &row : std::as_const(names)) {
        const QString name = row.first();
        if (!IsScratchName(name)) {
            if (earlierScratch.match(name).hasMatch())
                DropScratchOn(db, name, &error);
            continue;
        }
        bool free = false;
        if (!LockExec(db, QStringLiteral("pg_try_advisory_lock"), kScratchLocks, name, &free, &error) || !free)
            continue; // a living restore's
        DropScratchOn(db, name, &error);
        LockExec(db, QStringLiteral("pg_advisory_unlock"), kScratchLocks, name, nullptr, &error);
    }
    return Success();
}

} // namespace backup_detail
