#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "data/BackupFixture.h"

using namespace backup_fixture;

// Readable failures: texts and lists of file names print as text.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString kStamp = QStringLiteral("1405-01-02--10-11-12");

class BackupEngineTest : public ::testing::TestWithParam<DbEngine>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkdir(QStringLiteral("data"));
        QDir(root.path()).mkdir(QStringLiteral("backups"));
        storage.dataFolder = root.filePath(QStringLiteral("data"));
        backups = root.filePath(QStringLiteral("backups"));
        if (GetParam() == DbEngine::PostgreSQL)
            ASSERT_TRUE(PostgresFromEnvironment(&storage))
                << "TARNOLIS_PG_* not set: source tools/pg-test-server.sh";
        year = RandomYearName();
        CreateYear(year);
        AddRows(year, 1, 50);
    }

    void TearDown() override
    {
        if (db.isValid()) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("backup-test"));
        }
        if (GetParam() == DbEngine::PostgreSQL)
            for (const QString &name : created)
                engine().Drop(name, QString());
    }

    BackupEngine engine() const { return BackupEngine(storage); }

    void CreateYear(const QString &name)
    {
        YearTemplate source;
        if (GetParam() == DbEngine::SQLite) {
            source.sqliteFile = root.filePath(QStringLiteral("template.db"));
            if (!QFile::exists(source.sqliteFile)) {
                QSqlDatabase t = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("template"));
                t.setDatabaseName(source.sqliteFile);
                ASSERT_TRUE(t.open());
                ASSERT_EQ(InstallYear(t), QString());
                t.close();
                t = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("template"));
            }
        } else {
            source.postgresInstaller = [](QSqlDatabase &d, const QString &) { return InstallYear(d); };
        }
        const EngineResult r = engine().Create(name, source);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        created << name;
    }

    // The test's own connection to a year; closed before a restore, as the caller does.
    QSqlDatabase &Connect(const QString &name)
    {
        Disconnect();
        EXPECT_TRUE(OpenStorage(db, QStringLiteral("backup-test"), storage, name));
        connectedYear = name;
        return db;
    }
    void Disconnect()
    {
        if (!db.isValid())
            return;
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("backup-test"));
    }

    void AddRows(const QString &name, int first, int last)
    {
        ASSERT_EQ(AddSaleRows(Connect(name), YearTable(storage, name, QStringLiteral("sale_rows")), first, last), QString());
        Disconnect();
    }

    // Row count and amount total of a year: what a restore must bring back.
    QPair<qint64, qint64> Contents(const QString &name)
    {
        QSqlQuery q(Connect(name));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(amount), 0) FROM %1")
                               .arg(YearTable(storage, name, QStringLiteral("sale_rows")))));
        EXPECT_TRUE(q.next());
        const QPair<qint64, qint64> result{q.value(0).toLongLong(), q.value(1).toLongLong()};
        q.finish();
        Disconnect();
        return result;
    }

    QString BackupNow(const QString &name)
    {
        const EngineResult r = engine().Backup(name, backups, kStamp);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.file;
    }

    QStringList FilesIn(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Scratch schemas that the restores checked and that still exist: a restore must rename
    // its copy into place or drop it.
    int ScratchSchemas()
    {
        if (GetParam() != DbEngine::PostgreSQL || check.seen.isEmpty())
            return 0;
        QSqlQuery q(Connect(year));
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname = ANY (string_to_array(?, ','))"));
        q.addBindValue(check.seen.join(QLatin1Char(',')));
        EXPECT_TRUE(q.exec() && q.next());
        const int n = q.value(0).toInt();
        q.finish();
        Disconnect();
        return n;
    }

    MarkerCheck check;
    QTemporaryDir root;
    YearStorage storage;
    QString backups;
    QString year;
    QStringList created;
    QSqlDatabase db;
    QString connectedYear;
};

std::string EngineName(const ::testing::TestParamInfo<DbEngine> &info)
{
    return info.param == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
}

} // namespace

TEST_P(BackupEngineTest, RestoreBringsBackTheBackedUpData)
{
    const auto before = Contents(year);
    const QString file = BackupNow(year);
    EXPECT_EQ(QFileInfo(file).fileName(), year + QStringLiteral("(") + kStamp + QStringLiteral(").BAK"));
    AddRows(year, 51, 80);
    ASSERT_NE(Contents(year), before);

    const EngineResult r = engine().Restore(year, file, check);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(Contents(year), before);
    EXPECT_EQ(check.seen.size(), GetParam() == DbEngine::PostgreSQL ? 1 : 0);
    EXPECT_EQ(ScratchSchemas(), 0);
    EXPECT_EQ(FilesIn(storage.dataFolder).filter(QStringLiteral(".partial")), QStringList());
}

TEST_P(BackupEngineTest, PreviousYearBackupReplacesAnotherYearAndLeavesItsSourceAlone)
{
    const QString next = RandomYearName();
    CreateYear(next);
    AddRows(next, 1, 5);
    const auto previous = Contents(year);
    const QString file = BackupNow(year);

    const EngineResult r = engine().Restore(next, file, check);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(Contents(next), previous);
    EXPECT_EQ(Contents(year), previous);
    EXPECT_EQ(ScratchSchemas(), 0);
}

TEST_P(BackupEngineTest, BackupsWithinOneSecondGetFilesOfTheirOwn)
{
    const QString first = BackupNow(year);
    AddRows(year, 51, 60);
    const QString second = BackupNow(year);
    const QString third = BackupNow(year);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(QFileInfo(second).fileName(), year + QStringLiteral("(") + kStamp + QStringLiteral(")_2.BAK"));
    EXPECT_EQ(QFileInfo(third).fileName(), year + QStringLiteral("(") + kStamp + QStringLiteral(")_3.BAK"));
    EXPECT_EQ(FilesIn(backups).size(), 3);

    // The first file still holds the state it was made from.
    const auto later = Contents(year);
    ASSERT_TRUE(engine().Restore(year, first, check).ok());
    EXPECT_EQ(Contents(year).first, 50);
    ASSERT_TRUE(engine().Restore(year, second, check).ok());
    EXPECT_EQ(Contents(year), later);
}

TEST_P(BackupEngineTest, KilledBackupLeavesNoFileUnderTheFinalName)
{
    // Hold the year locked so the child's backup stalls midway, then kill the child.
    QSqlDatabase &lock = Connect(year);
    QSqlQuery q(lock);
    if (GetParam() == DbEngine::SQLite) {
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    } else {
        ASSERT_TRUE(lock.transaction());
        ASSERT_TRUE(q.exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE")
                               .arg(YearTable(storage, year, QStringLiteral("sale_rows")))));
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setpgid(0, 0);
        const EngineResult r = BackupEngine(storage).Backup(year, backups, kStamp);
        _exit(r.ok() ? 0 : 1);
    }
    setpgid(child, child);
    QDeadlineTimer deadline(20000);
    while (FilesIn(backups).isEmpty() && !deadline.hasExpired())
        QThread::msleep(20);
    const QStringList during = FilesIn(backups);
    QThread::msleep(200);
    kill(-child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (GetParam() == DbEngine::SQLite)
        q.exec(QStringLiteral("ROLLBACK"));
    else
        lock.rollback();
    q.finish();
    Disconnect();

    ASSERT_EQ(during.size(), 1) << "the backup never started";
    EXPECT_TRUE(during.first().endsWith(QStringLiteral(".partial")));
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(QDir(backups).entryList({QStringLiteral("*.BAK")}, QDir::Files), QStringList());
    // The next backup takes the name as if nothing had happened.
    EXPECT_EQ(QFileInfo(BackupNow(year)).fileName(), year + QStringLiteral("(") + kStamp + QStringLiteral(").BAK"));
}

namespace {
struct BadFile {
    const char *name;
    EngineStatus status;
    bool postgresOnly;
};
} // namespace

class BackupRefusalTest : public BackupEngineTest
{
protected:
    int ServerMajor()
    {
        QSqlQuery q(Connect(year));
        q.exec(QStringLiteral("SHOW server_version_num"));
        q.next();
        const int major = q.value(0).toInt() / 10000;
        q.finish();
        Disconnect();
        return major;
    }

    // Writes the bad file of the given kind into the backup folder.
    QString MakeBadFile(const QString &kind)
    {
        const QString path = QDir(backups).filePath(kind + QStringLiteral(".BAK"));
        QFile f(path);
        if (kind == QLatin1String("truncated")) {
            const QString good = BackupNow(year);
            QFile in(good);
            EXPECT_TRUE(in.open(QIODevice::ReadOnly));
            const QByteArray bytes = in.readAll();
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes.left(bytes.size() / 2));
        } else if (kind == QLatin1String("random")) {
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            QByteArray bytes(64 * 1024, '\0');
            for (char &c : bytes)
                c = char(QRandomGenerator::global()->bounded(256));
            f.write(bytes);
        } else if (kind == QLatin1String("empty")) {
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("foreign_sqlite")) {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(path);
            EXPECT_TRUE(other.open());
            EXPECT_EQ(RunAll(other, {QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"),
                                     QStringLiteral("INSERT INTO notes (text) VALUES ('x')")}),
                      QString());
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        } else if (kind == QLatin1String("unmarked_year")) {
            // A backup of the same engine whose database lacks our marker.
            const QString other = RandomYearName();
            CreateYear(other);
            QSqlDatabase &d = Connect(other);
            EXPECT_EQ(RunAll(d, {QStringLiteral("DROP TABLE %1").arg(YearTable(storage, other, QStringLiteral("backup_marker")))}),
                      QString());
            Disconnect();
            const EngineResult r = engine().Backup(other, backups, QStringLiteral("1"));
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
            EXPECT_TRUE(QFile::rename(r.file, path));
        } else if (kind == QLatin1String("two_schemas")) {
            // Both schemas are sound years: only the archive's shape is wrong.
            const QString other = RandomYearName();
            CreateYear(other);
            QProcess dump;
            dump.start(QStringLiteral("/usr/lib/postgresql/%1/bin/pg_dump").arg(ServerMajor()),
                       {QStringLiteral("--no-password"), QStringLiteral("--host=") + storage.host,
                        QStringLiteral("--port=") + QString::number(storage.port), QStringLiteral("--username=") + storage.user,
                        QStringLiteral("--dbname=") + storage.database, QStringLiteral("--format=custom"),
                        QStringLiteral("--schema=") + SchemaForDatabaseName(year), QStringLiteral("--schema=") + SchemaForDatabaseName(other),
                        QStringLiteral("--file=") + path});
            EXPECT_TRUE(dump.waitForFinished(60000));
            EXPECT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
        }
        return path;
    }
};

TEST_P(BackupRefusalTest, RefusesBadFilesAndLeavesTheYearAlone)
{
    const BadFile cases[] = {
        {"truncated", EngineStatus::Refused, false},
        {"random", EngineStatus::Refused, false},
        {"empty", EngineStatus::Refused, false},
        {"foreign_sqlite", EngineStatus::Refused, false},
        {"unmarked_year", EngineStatus::Refused, false},
        {"two_schemas", EngineStatus::Refused, true},
    };
    const auto before = Contents(year);
    for (const BadFile &c : cases) {
        if (c.postgresOnly && GetParam() != DbEngine::PostgreSQL)
            continue;
        SCOPED_TRACE(c.name);
        const QString file = MakeBadFile(QString::fromLatin1(c.name));
        const EngineResult r = engine().Restore(year, file, check);
        EXPECT_EQ(r.status, c.status) << r.message.toStdString();
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_EQ(Contents(year), before);
        EXPECT_EQ(ScratchSchemas(), 0);
        EXPECT_EQ(FilesIn(storage.dataFolder).filter(QStringLiteral(".partial")), QStringList());
    }
    EXPECT_EQ(engine().Restore(year, QDir(backups).filePath(QStringLiteral("missing.BAK")), check).status,
              EngineStatus::NotFound);
}

TEST_P(BackupEngineTest, TemplateCheckTakesTemplateYearsOfThisVersionOnly)
{
    const QString name = RandomYearName();
    const EngineResult made = CreateYearFromTemplate(engine(), name, root.filePath(QStringLiteral("year-template.db")));
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    created << name;
    const QString current = BackupNow(name);
    ASSERT_EQ(RunAll(Connect(name), {QStringLiteral("UPDATE %1 SET Version = 99").arg(YearTable(storage, name, QStringLiteral("SchemaInfo")))}),
              QString());
    Disconnect();
    const EngineResult other = engine().Backup(name, backups, QStringLiteral("2"));
    ASSERT_TRUE(other.ok()) << other.message.toStdString();

    const TemplateYearCheck templateCheck;
    EXPECT_EQ(engine().Restore(name, other.file, templateCheck).status, EngineStatus::Refused);
    EXPECT_EQ(engine().Restore(name, BackupNow(year), templateCheck).status, EngineStatus::Refused);
    const EngineResult back = engine().Restore(name, current, templateCheck);
    ASSERT_TRUE(back.ok()) << back.message.toStdString();
    const QString schema = GetParam() == DbEngine::PostgreSQL ? SchemaForDatabaseName(name) : QString();
    EXPECT_EQ(CheckSchemaVersion(Connect(name), TemplateKind::Year, schema), SchemaCheck::Current);
    Disconnect();
}

TEST_P(BackupEngineTest, DropRefusesTheOpenYearAndBadNames)
{
    EXPECT_EQ(engine().Drop(year, year).status, EngineStatus::OpenYear);
    EXPECT_EQ(engine().Drop(year, year.toUpper()).status, EngineStatus::OpenYear);
    for (const char *bad : {"", "Tar", "1405", "Tar14051", "../Tar1405", "Tar1405; DROP", "master", "Abcdefghijk1405"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(engine().Drop(QString::fromLatin1(bad), QString()).status, EngineStatus::InvalidName);
        bool exists = true;
        EXPECT_EQ(engine().Exists(QString::fromLatin1(bad), &exists).status, EngineStatus::InvalidName);
        EXPECT_EQ(engine().Backup(QString::fromLatin1(bad), backups, kStamp).status, EngineStatus::InvalidName);
        EXPECT_EQ(engine().Restore(QString::fromLatin1(bad), BackupNow(year), check).status,
                  EngineStatus::InvalidName);
    }
    bool exists = false;
    ASSERT_TRUE(engine().Exists(year, &exists).ok());
    EXPECT_TRUE(exists);
    EXPECT_EQ(Contents(year).first, 50);
}

TEST_P(BackupEngineTest, DropRemovesAClosedYearAndReportsAMissingOne)
{
    const EngineResult r = engine().Drop(year, QStringLiteral("Other1405"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    bool exists = true;
    ASSERT_TRUE(engine().Exists(year, &exists).ok());
    EXPECT_FALSE(exists);
    EXPECT_EQ(engine().Drop(year, QString()).status, EngineStatus::NotFound);
    EXPECT_EQ(engine().Backup(year, backups, kStamp).status, EngineStatus::NotFound);
}

TEST_P(BackupEngineTest, CreateRefusesAnExistingYearAndKeepsItsData)
{
    YearTemplate source;
    source.sqliteFile = root.filePath(QStringLiteral("template.db"));
    source.postgresInstaller = [](QSqlDatabase &d, const QString &) { return InstallYear(d); };
    EXPECT_EQ(engine().Create(year, source).status, EngineStatus::AlreadyExists);
    EXPECT_EQ(Contents(year).first, 50);
}

TEST_P(BackupEngineTest, FailedTemplateLeavesNoYear)
{
    const QString name = RandomYearName();
    YearTemplate source;
    source.sqliteFile = root.filePath(QStringLiteral("no-such-template.db"));
    source.postgresInstaller = [](QSqlDatabase &d, const QString &) {
        return RunAll(d, {QStringLiteral("CREATE TABLE half_done (id INTEGER)"), QStringLiteral("SELECT * FROM no_such_table")});
    };
    EXPECT_EQ(engine().Create(name, source).status, EngineStatus::Failed);
    bool exists = true;
    ASSERT_TRUE(engine().Exists(name, &exists).ok());
    EXPECT_FALSE(exists);
}

TEST_P(BackupEngineTest, BackupRefusesAMissingFolderAndAStampThatIsNoFileName)
{
    EXPECT_EQ(engine().Backup(year, root.filePath(QStringLiteral("nowhere")), kStamp).status, EngineStatus::Failed);
    EXPECT_EQ(engine().Backup(year, backups, QStringLiteral("../x")).status, EngineStatus::Failed);
    EXPECT_EQ(FilesIn(backups), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, BackupEngineTest, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, BackupRefusalTest, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);
