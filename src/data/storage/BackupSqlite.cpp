#include "data/storage/BackupSqlite.h"

// SQLite half of BackupEngine: a year database is one file under the data folder.
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "data/storage/BackupSupport.h"
#include "data/storage/SchemaDescription.h"
#include "data/storage/TemplateUnit.h"

namespace backup_detail {

namespace {

const char *const kSidecars[] = {"-journal", "-wal", "-shm"};

// The raw handle of an open QSQLITE connection, for the online backup API.
sqlite3 *HandleOf(QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

// Copies the database in file `from` into the (empty) file `to` as one consistent state. All
// pages go in one step under one read transaction: a step of a few pages would start over at
// every commit of another connection, and a busy terminal would keep a backup from ever ending.
bool CopyDatabase(const QString &from, const QString &to, QString *error)
{
    OwnConnection src(QStringLiteral("QSQLITE"));
    src.db().setDatabaseName(from);
    src.db().setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!src.db().open()) {
        *error = src.db().lastError().text();
        return false;
    }
    sqlite3 *source = HandleOf(src.db());
    if (!source) {
        *error = QStringLiteral("no SQLite handle");
        return false;
    }
    sqlite3 *dest = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(to).constData(), &dest, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(dest ? sqlite3_errmsg(dest) : "out of memory");
        sqlite3_close(dest);
        return false;
    }
    bool ok = false;
    if (sqlite3_backup *b = sqlite3_backup_init(dest, "main", source, "main")) {
        int busyWaits = 0;
        for (;;) {
            const int rc = sqlite3_backup_step(b, -1);
            if (rc == SQLITE_DONE) {
                ok = true;
                break;
            }
            if (rc == SQLITE_OK) {
                busyWaits = 0;
            } else if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++busyWaits < 600) {
                sqlite3_sleep(50); // a writer holds the year: wait up to half a minute
            } else {
                break;
            }
        }
        sqlite3_backup_finish(b);
        if (!ok || sqlite3_errcode(dest) != SQLITE_OK) {
            *error = QString::fromUtf8(sqlite3_errmsg(dest));
            ok = false;
        }
    } else {
        *error = QString::fromUtf8(sqlite3_errmsg(dest));
    }
    if (sqlite3_close(dest) != SQLITE_OK && ok) {
        *error = QStringLiteral("closing ") + to;
        ok = false;
    }
    return ok;
}

// Copies the backup file's bytes; *unreadable tells a failure to read it from one to write.
bool CopyBytes(const QString &from, const QString &to, bool *unreadable, QString *error)
{
    *unreadable = false;
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly)) {
        *unreadable = true;
        *error = from + QLatin1Char('\n') + in.errorString();
        return false;
    }
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = out.errorString();
        return false;
    }
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            *error = out.errorString();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        *unreadable = true;
        *error = from + QLatin1Char('\n') + in.errorString();
        return false;
    }
    return out.flush();
}

quint32 BigEndian(const QByteArray &b, int at, int size)
{
    quint32 v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | static_cast<quint8>(b.at(at + i));
    return v;
}

// Why the copy in `file` is not a whole SQLite database, or empty.
QString DamageOf(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return f.errorString();
    const QByteArray header = f.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return QStringLiteral("not a SQLite database");
    quint32 pageSize = BigEndian(header, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pages = BigEndian(header, 28, 4);
    // The page count in the header holds when its change counter matches (SQLite 3.7.0 on).
    if (pages > 0 && BigEndian(header, 24, 4) == BigEndian(header, 92, 4)
        && f.size() < qint64(pages) * pageSize)
        return QStringLiteral("file is truncated: %1 of %2 bytes").arg(f.size()).arg(qint64(pages) * pageSize);
    return {};
}

// Every row of a pragma that reports problems; empty when it reports none.
bool PragmaProblems(QSqlDatabase &db, const QString &pragma, QStringList *problems, QString *error)
{
    QList<QStringList> rows;
    if (!ReadRowsAsText(db, pragma, {}, &rows, error))
        return false;
    for (const QStringList &row : std::as_const(rows))
        if (row != QStringList{QStringLiteral("ok")})
            *problems << row.join(QLatin1Char(' '));
    return true;
}

// The storage classes a value of a declared column type may have: SQLite keeps whatever a file
// holds, so a copy could carry text in a money column. Types outside these are not checked.
QStringList AllowedClasses(const QString &declared)
{
    const QString type = declared.toUpper();
    if (type.contains(QLatin1String("INT")))
        return {QStringLiteral("integer"), QStringLiteral("null")};
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) || type.contains(QLatin1String("TEXT")))
        return {QStringLiteral("text"), QStringLiteral("null")};
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB")))
        return {QStringLiteral("real"), QStringLiteral("integer"), QStringLiteral("null")};
    if (type.contains(QLatin1String("BLOB")))
        return {QStringLiteral("blob"), QStringLiteral("null")};
    return {};
}

// Columns of the copy holding values of another type than their declared one, with an example
// row each; empty when every value is of its column's type.
bool WrongTypes(QSqlDatabase &db, QStringList *problems, QString *error)
{
    QList<QStringList> tables;
    if (!ReadRowsAsText(db, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' "
                                           "ORDER BY name"),
                        {}, &tables, error))
        return false;
    for (const QStringList &table : std::as_const(tables)) {
        QList<QStringList> columns;
        // Names come from the copy itself, which already holds exactly the template's objects.
        if (!ReadRowsAsText(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table.first()}, &columns, error))
            return false;
        QStringList tests;
        for (const QStringList &column : std::as_const(columns)) {
            const QStringList allowed = AllowedClasses(column.value(1));
            if (!allowed.isEmpty())
                tests << QStringLiteral("CASE WHEN typeof(\"%1\") NOT IN ('%2') THEN '%1' END")
                             .arg(column.first(), allowed.join(QStringLiteral("', '")));
        }
        if (tests.isEmpty())
            continue;
        QList<QStringList> wrong;
        if (!ReadRowsAsText(db, QStringLiteral("SELECT COALESCE(%1, NULL) FROM \"%2\" WHERE COALESCE(%1, NULL) IS NOT NULL LIMIT 1")
                                    .arg(tests.join(QStringLiteral(", ")), table.first()),
                            {}, &wrong, error))
            return false;
        if (!wrong.isEmpty())
            *problems << QStringLiteral("%1.%2 holds a value of another type").arg(table.first(), wrong.first().value(0));
    }
    return true;
}

// The template's objects as the year template file holds them.
bool TemplateDescription(const QString &templateFile, QStringList *lines, QString *error)
{
    if (!QFileInfo(templateFile).isFile()) {
        *error = QStringLiteral("template not found: ") + templateFile;
        return false;
    }
    OwnConnection conn(QStringLiteral("QSQLITE"));
    conn.db().setDatabaseName(templateFile);
    conn.db().setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!conn.db().open()) {
        *error = conn.db().lastError().text();
        return false;
    }
    return DescribeSchema(conn.db(), QString(), lines, error);
}

// The copy must be a whole SQLite file with every page and key sound, hold exactly the
// template's objects, and pass the check, in that order: nothing of a file runs before it is
// known to hold only what the template makes.
// The objects a year of an earlier version has: its template parts run in an empty database.
bool OlderTemplateDescription(int version, QStringList *lines, QString *error)
{
    const QStringList statements = TemplateStatementsOfVersion(TemplateKind::Year, DbEngine::SQLite, version, error);
    if (statements.isEmpty())
        return false;
    OwnConnection conn(QStringLiteral("QSQLITE"));
    conn.db().setDatabaseName(QStringLiteral(":memory:"));
    if (!conn.db().open()) {
        *error = conn.db().lastError().text();
        return false;
    }
    QSqlQuery q(conn.db());
    for (const QString &sql : statements)
        if (!q.exec(sql)) {
            *error = q.lastError().text() + QLatin1Char('\n') + sql;
            return false;
        }
    return DescribeSchema(conn.db(), QString(), lines, error);
}

// The year version a copy records, when its version table is a plain table of one row per kind;
// 0 when it records none.
int RecordedYearVersion(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT type FROM sqlite_master WHERE name = 'SchemaInfo'")) || !q.next()
        || q.value(0).toString() != QLatin1String("table"))
        return 0;
    if (!q.exec(QStringLiteral("SELECT Version FROM SchemaInfo WHERE Kind = 'year'")) || !q.next())
        return 0;
    return q.value(0).toInt();
}

EngineResult CheckCopy(const QString &file, const QString &templateFile, const RestoredYearCheck &check)
{
    QStringList expected;
    if (QString error; !TemplateDescription(templateFile, &expected, &error))
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    if (const QString damage = DamageOf(file); !damage.isEmpty())
        return Fail(EngineStatus::Refused, kMsgBackupDamaged, damage);
    OwnConnection conn(QStringLiteral("QSQLITE"));
    conn.db().setDatabaseName(file);
    if (!conn.db().open())
        return Fail(EngineStatus::Refused, kMsgBackupDamaged, conn.db().lastError().text());
    QString error;
    // A backup of an earlier version holds that version's objects; it is brought up when opened.
    if (const int version = RecordedYearVersion(conn.db()); version >= 1 && version < YearSchemaVersion) {
        expected.clear();
        if (!OlderTemplateDescription(version, &expected, &error))
            return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    }
    QStringList found;
    if (!DescribeSchema(conn.db(), QString(), &found, &error))
        return Fail(EngineStatus::Refused, kMsgBackupDamaged, error);
    if (const QString differences = SchemaDifferences(expected, found); !differences.isEmpty())
        return Fail(EngineStatus::Refused, kMsgBackupForeign, differences);
    QStringList problems;
    if (!PragmaProblems(conn.db(), QStringLiteral("PRAGMA integrity_check"), &problems, &error))
        return Fail(EngineStatus::Refused, kMsgBackupDamaged, error);
    if (!problems.isEmpty())
        return Fail(EngineStatus::Refused, kMsgBackupDamaged, problems.mid(0, 5).join(QLatin1Char('\n')));
    if (!PragmaProblems(conn.db(), QStringLiteral("PRAGMA foreign_key_check"), &problems, &error))
        return Fail(EngineStatus::Refused, kMsgBackupDamaged, error);
    if (!problems.isEmpty())
        return Fail(EngineStatus::Refused, kMsgBackupDamaged,
                    QStringLiteral("rows without their document: ") + problems.mid(0, 5).join(QLatin1Char('\n')));
    if (!WrongTypes(conn.db(), &problems, &error))
        return Fail(EngineStatus::Refused, kMsgBackupDamaged, error);
    if (!problems.isEmpty())
        return Fail(EngineStatus::Refused, kMsgBackupWrongValues, problems.mid(0, 5).join(QLatin1Char('\n')));
    if (const QString why = check.CheckRestoredYear(conn.db(), QString()); !why.isEmpty())
        return Fail(EngineStatus::Refused, kMsgBackupForeign, why);
    QString valuesError;
    if (const QString values = check.CheckRestoredValues(conn.db(), QString(), &valuesError); !values.isEmpty())
        return Fail(EngineStatus::Refused, kMsgBackupBadValues, values);
    if (!valuesError.isEmpty())
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, valuesError);
    return Success();
}

// What the year derives from its rows, computed again on the checked copy in one transaction.
EngineResult FinishCopy(const QString &file, const YearSchemaInstaller &finish)
{
    if (!finish)
        return Success();
    OwnConnection conn(QStringLiteral("QSQLITE"));
    conn.db().setDatabaseName(file);
    if (!conn.db().open())
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, conn.db().lastError().text());
    if (const QString failed = finish(conn.db(), QString()); !failed.isEmpty())
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, failed);
    return Success();
}

// Moves a year's journal files aside before its file is replaced: a stale journal or
// write-ahead log would otherwise be replayed into the restored file.
QStringList MoveSidecarsAside(const QString &target, const QString &aside)
{
    QStringList moved;
    for (const char *suffix : kSidecars) {
        const QString from = target + QLatin1String(suffix);
        if (QFileInfo::exists(from) && QFile::rename(from, aside + QLatin1String(suffix)))
            moved << QLatin1String(suffix);
    }
    return moved;
}

} // namespace

EngineResult SqliteBackup(const YearStorage &s, const QString &name, const QString &folder, const QString &stamp)
{
    const QString source = YearDatabaseFile(s.dataFolder, name);
    if (!QFileInfo(source).isFile())
        return Fail(EngineStatus::NotFound, kMsgYearNotFound, name);
    return WriteBackupFile(folder, name, stamp,
                           [&](const QString &temp, QString *error) { return CopyDatabase(source, temp, error); });
}

EngineResult SqliteRestore(const YearStorage &s, const QString &name, const QString &file, const QString &templateFile,
                           const RestoredYearCheck &check, const YearSchemaInstaller &sqliteFinish)
{
    const QString target = YearDatabaseFile(s.dataFolder, name);
    QString error;
    // The copy sits beside the year so that the final rename stays on one file system.
    ScratchFile temp;
    if (!temp.create(s.dataFolder, &error))
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    if (bool unreadable = false; !CopyBytes(file, temp.path(), &unreadable, &error))
        return unreadable ? Fail(EngineStatus::Unreadable, kMsgBackupUnreadable, error)
                          : Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    if (EngineResult checked = CheckCopy(temp.path(), templateFile, check); !checked.ok())
        return checked;
    if (EngineResult finished = FinishCopy(temp.path(), sqliteFinish); !finished.ok())
        return finished;
    if (!SyncFile(temp.path(), &error))
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    const QString aside = temp.path() + QStringLiteral(".old");
    const QStringList moved = MoveSidecarsAside(target, aside);
    if (!ReplaceFile(temp.path(), target, &error)) {
        for (const QString &suffix : moved)
            QFile::rename(aside + suffix, target + suffix);
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    }
    for (const QString &suffix : moved)
        QFile::remove(aside + suffix);
    temp.published();
    return Success();
}

EngineResult SqliteExists(const YearStorage &s, const QString &name, bool *exists)
{
    *exists = QFileInfo(YearDatabaseFile(s.dataFolder, name)).isFile();
    return Success();
}

EngineResult SqliteDrop(const YearStorage &s, const QString &name)
{
    const QString file = YearDatabaseFile(s.dataFolder, name);
    if (!QFileInfo(file).isFile())
        return Fail(EngineStatus::NotFound, kMsgYearNotFound, name);
    QFile f(file);
    if (!f.remove())
        return Fail(EngineStatus::Failed, kMsgDropFailed, f.errorString());
    for (const char *suffix : kSidecars)
        QFile::remove(file + QLatin1String(suffix));
    QString error;
    SyncFolder(s.dataFolder, &error); // the file is gone either way; a failed folder sync changes nothing
    return Success();
}

EngineResult SqliteCreate(const YearStorage &s, const QString &name, const QString &templateFile)
{
    const QString target = YearDatabaseFile(s.dataFolder, name);
    if (QFileInfo::exists(target))
        return Fail(EngineStatus::AlreadyExists, kMsgYearExists, name);
    if (!QFileInfo(templateFile).isFile())
        return Fail(EngineStatus::Failed, kMsgCreateFailed, QStringLiteral("template not found: ") + templateFile);
    QString error;
    ScratchFile temp;
    if (!temp.create(s.dataFolder, &error))
        return Fail(EngineStatus::Failed, kMsgCreateFailed, error);
    bool taken = false;
    if (CopyDatabase(templateFile, temp.path(), &error) && SyncFile(temp.path(), &error)
        && RenameNoReplace(temp.path(), target, &taken, &error)) {
        temp.published();
        return Success();
    }
    if (taken)
        return Fail(EngineStatus::AlreadyExists, kMsgYearExists, name);
    return Fail(EngineStatus::Failed, kMsgCreateFailed, error);
}

} // namespace backup_detail
