/*
 * Runs a backup engine through backup, restore, create, drop and cleanup on SQLite and PostgreSQL
 * databases, and judges it by what a year holds before and after. The base fixture makes a fresh
 * year of fifty rows and lends out a single named connection, so opening one year closes the one
 * opened before it. Derived fixtures add bad files, a server database of the test's own, and a
 * helper process that gets killed midway. Some tests restore through the fixture's small template
 * and its marker check, others through the year template that the free functions take. Connections
 * are closed before a restore, and years made on the server are listed so that teardown can drop
 * them.
 */
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "common/CodesUnit.h"
#include "common/PasswordUnit.h"
#include "data/storage/BackupSupport.h"
#include "data/storage/RestoredYear.h"
#include "data/BackupFixture.h"

using namespace backup_fixture;

// Readable failures: texts and lists of file names print as text.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A fixed stamp makes file names predictable and makes a second backup of the same year collide on
// purpose. Tests that need a name of their own pass another stamp, such as "1" or "99".
const QString kStamp = QStringLiteral("1405-01-02--10-11-12");

// The parameter picks the engine. gtest builds a new object for each test, so the folder, the year
// and the connection are not shared between tests. TearDown runs before the members are destroyed,
// which closes the connection before root deletes the folder beneath it.
class BackupEngineTest : public ::testing::TestWithParam<DbEngine>
{
protected:
    // A fatal failure in here, also one inside CreateYear or AddRows, makes gtest skip the test
    // body but still run TearDown. TearDown therefore has to cope with a setup that is half done.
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
        // Set by a derived SetUp before it calls this one. It is applied after the environment has
        // been read, so that the test's own database wins over the shared one.
        if (!serverDataBase.isEmpty())
            storage.database = serverDataBase;
        year = FreshYearName();
        CreateYear(year);
        // Rows 1 to 50, both ends included. Several tests later expect a count of exactly 50, so
        // changing this range means changing them too.
        AddRows(year, 1, 50);
    }

    void TearDown() override
    {
        if (db.isValid()) {
            db.close();
            // Qt complains that a connection is still in use when it is removed while a
            // QSqlDatabase refers to it. Assigning an empty one first lets go of that last
            // reference.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("backup-test"));
        }
        // Years on the server outlive the test, while the SQLite data folder goes with root. The
        // result is not checked, because a test may have dropped one of these years already.
        if (GetParam() == DbEngine::PostgreSQL)
            for (const QString &name : created)
                engine().Drop(name, QString());
    }

    // Builds a new engine from the current storage at each call, so no test leans on state kept
    // inside an engine object between two operations.
    BackupEngine engine() const { return BackupEngine(storage); }

    // The test's year template: a file of it on SQLite, its statements on PostgreSQL.
    YearTemplate Source()
    {
        // Both engines get the same content through InstallYear, which returns an empty text on
        // success. SQLite is handed a ready file, PostgreSQL a function to run on a connection.
        YearTemplate source;
        if (GetParam() == DbEngine::SQLite) {
            source.sqliteFile = root.filePath(QStringLiteral("template.db"));
            // SetUp's CreateYear makes the file, and later calls in the same test find it and
            // reuse it. Since root is new for each test, a template from an earlier test is not
            // picked up.
            if (!QFile::exists(source.sqliteFile)) {
                QSqlDatabase t = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("template"));
                t.setDatabaseName(source.sqliteFile);
                EXPECT_TRUE(t.open());
                EXPECT_EQ(InstallYear(t), QString());
                t.close();
                t = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("template"));
            }
        } else {
            source.postgresInstaller = [](QSqlDatabase &d, const QString &) { return InstallYear(d); };
        }
        return source;
    }

    // ASSERT macros need a function that returns void and leave just that function, so a caller
    // goes on after a failure here. The name is listed for TearDown only once the year exists.
    void CreateYear(const QString &name)
    {
        const EngineResult r = engine().Create(name, Source());
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        created << name;
    }

    // Restores with the fixture's template and marker check. The check notes the schemas it was
    // shown in check.seen, which the tests read afterwards. Tests of the real year template call
    // RestoreYearFromBackup instead.
    EngineResult Restore(const QString &name, const QString &file) { return engine().Restore(name, file, Source(), check); }

    // The test's own connection to a year; closed before a restore, as the caller does.
    QSqlDatabase &Connect(const QString &name)
    {
        // The connection name can serve one connection at a time, so the earlier one goes first.
        // The returned reference is to the member db: after the next Connect, or a helper that
        // calls it such as Contents or AddRows, it no longer stands for the year asked for here.
        Disconnect();
        EXPECT_TRUE(OpenStorage(db, QStringLiteral("backup-test"), storage, name));
        connectedYear = name;
        return db;
    }
    // Does nothing when no connection is open, so a caller may close without knowing whether a
    // helper has done so already.
    void Disconnect()
    {
        if (!db.isValid())
            return;
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("backup-test"));
    }

    // Adds the rows first to last, both included: 51 to 80 adds thirty. It closes the connection
    // again, so a reference taken from Connect before this call is no longer usable.
    void AddRows(const QString &name, int first, int last)
    {
        ASSERT_EQ(AddSaleRows(Connect(name), YearTable(storage, name, QStringLiteral("sale_rows")), first, last), QString());
        Disconnect();
    }

    // Row count and amount total of a year: what a restore must bring back.
    QPair<qint64, qint64> Contents(const QString &name)
    {
        // COALESCE turns the NULL sum of an empty table into 0. The pair catches both missing rows
        // and rows whose amounts changed while their number stayed the same.
        QSqlQuery q(Connect(name));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(amount), 0) FROM %1")
                               .arg(YearTable(storage, name, QStringLiteral("sale_rows")))));
        EXPECT_TRUE(q.next());
        const QPair<qint64, qint64> result{q.value(0).toLongLong(), q.value(1).toLongLong()};
        // The query is still in scope when the connection closes, so it has to give up its
        // statement first.
        q.finish();
        Disconnect();
        return result;
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed
    // backup is thus reported, but the caller still gets whatever r.file holds. Calling it twice
    // for one year gives two files, the second with a suffix.
    QString BackupNow(const QString &name)
    {
        const EngineResult r = engine().Backup(name, backups, kStamp);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.file;
    }

    QStringList FilesIn(const QString &folder) const
    {
        // QDir leaves out names that begin with a dot unless Hidden is asked for, and a scratch
        // file left under such a name would go unnoticed. Sorting by name keeps comparisons of
        // whole lists stable.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Scratch schemas that the restores checked and that still exist: a restore must rename
    // its copy into place or drop it.
    int ScratchSchemas()
    {
        // SQLite has no schemas, and with nothing seen there is nothing to look for. Both cases
        // count as none left.
        if (GetParam() != DbEngine::PostgreSQL || check.seen.isEmpty())
            return 0;
        QSqlQuery q(Connect(year));
        // The names travel as one bound text joined by commas, and the server splits it again.
        // This relies on schema names that hold no comma.
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname = ANY (string_to_array(?, ','))"));
        q.addBindValue(check.seen.join(QLatin1Char(',')));
        EXPECT_TRUE(q.exec() && q.next());
        const int n = q.value(0).toInt();
        q.finish();
        Disconnect();
        return n;
    }

    MarkerCheck check;
    QString serverDataBase; // PostgreSQL: a database of the test's own instead of the shared one
    QTemporaryDir root;
    YearStorage storage;
    QString backups;
    QString year;
    // TearDown goes through this list. A test that makes a year by another way than CreateYear,
    // for example from the year template, has to add the name itself.
    QStringList created;
    QSqlDatabase db;
    QString connectedYear;
};

// Gives the last part of a test's name, as in
// Engines/BackupEngineTest.DropRefusesTheOpenYearAndBadNames/SQLite. gtest accepts letters, digits
// and underscores here, and the names within one suite must differ.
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
    // Shows that the thirty new rows are visible. Without this, a restore that did nothing could
    // still pass the comparison below.
    ASSERT_NE(Contents(year), before);

    const EngineResult r = Restore(year, file);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(Contents(year), before);
    // One restore on PostgreSQL shows the check one schema, while on SQLite the list stays empty.
    // The count also proves that the check took part, which gives the scratch schema count below
    // its meaning.
    EXPECT_EQ(check.seen.size(), GetParam() == DbEngine::PostgreSQL ? 1 : 0);
    EXPECT_EQ(ScratchSchemas(), 0);
    EXPECT_EQ(FilesIn(storage.dataFolder).filter(QStringLiteral(".partial")), QStringList());
}

// The target starts with five rows and must end with the fifty of the source. Reading the source
// again as well catches a restore that writes into the year the file was made from instead of the
// one asked for.
TEST_P(BackupEngineTest, PreviousYearBackupReplacesAnotherYearAndLeavesItsSourceAlone)
{
    const QString next = FreshYearName();
    CreateYear(next);
    AddRows(next, 1, 5);
    const auto previous = Contents(year);
    const QString file = BackupNow(year);

    const EngineResult r = Restore(next, file);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(Contents(next), previous);
    EXPECT_EQ(Contents(year), previous);
    EXPECT_EQ(ScratchSchemas(), 0);
}

TEST_P(BackupEngineTest, BackupsWithinOneSecondGetFilesOfTheirOwn)
{
    // The same year and stamp three times: the first file takes the plain name, the next ones get
    // _2 and _3 before the extension. None may overwrite an earlier one, which the count of three
    // files confirms.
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
    // The sixty-row state in later is read before this restore takes the year back to fifty. The
    // second restore then goes forward again, so a file can be put back whether the year holds
    // more or fewer rows than it.
    ASSERT_TRUE(Restore(year, first).ok());
    EXPECT_EQ(Contents(year).first, 50);
    ASSERT_TRUE(Restore(year, second).ok());
    EXPECT_EQ(Contents(year), later);
}

TEST_P(BackupEngineTest, KilledBackupLeavesNoFileUnderTheFinalName)
{
    // Hold the year locked so the child's backup stalls midway, then kill the child.
    QSqlDatabase &lock = Connect(year);
    QSqlQuery q(lock);
    if (GetParam() == DbEngine::SQLite) {
        // An exclusive transaction keeps other connections from reading the file, so a copy of it
        // cannot get to its end.
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    } else {
        ASSERT_TRUE(lock.transaction());
        // Even a plain read takes a lock on the table, and this mode conflicts with that one. A
        // dump therefore waits when it reaches the table.
        ASSERT_TRUE(q.exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE")
                               .arg(YearTable(storage, year, QStringLiteral("sale_rows")))));
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Makes the child the leader of a process group of its own. Client tools it starts join
        // that group and can be killed along with it.
        setpgid(0, 0);
        const EngineResult r = BackupEngine(storage).Backup(year, backups, kStamp);
        // Ends the child at once, without going back into gtest and without running destructors.
        // Otherwise the child would run the parent's teardown and remove the temporary folder the
        // parent still uses.
        _exit(r.ok() ? 0 : 1);
    }
    // Parent and child both set the group, because either may run first. Whichever does, the group
    // exists before the parent signals it.
    setpgid(child, child);
    QDeadlineTimer deadline(20000);
    while (FilesIn(backups).isEmpty() && !deadline.hasExpired())
        QThread::msleep(20);
    // Taken as soon as the first file shows up, before the kill, so it records the name a backup
    // in progress uses. The further pause gives the child time to run into the lock.
    const QStringList during = FilesIn(backups);
    QThread::msleep(200);
    // A negative number signals the whole process group, not just the child. SIGKILL cannot be
    // caught, so the child gets no chance to tidy up after itself.
    kill(-child, SIGKILL);
    int status = 0;
    // Collects the dead child and tells how it ended. Had the backup finished by itself, the
    // status would show a normal exit and the WIFSIGNALED check below would fail.
    waitpid(child, &status, 0);
    if (GetParam() == DbEngine::SQLite)
        q.exec(QStringLiteral("ROLLBACK"));
    else
        lock.rollback();
    // The lock is released and the connection closed before the first ASSERT below. A failed
    // ASSERT leaves the test at once and would otherwise leave that to TearDown.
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
// One case of the refusal test. The name is at once the kind that MakeBadFile switches on, the
// base name of the file it writes and the label in failure output. Cases marked postgresOnly are
// skipped on SQLite.
struct BadFile {
    const char *name;
    EngineStatus status;
    bool postgresOnly;
};
} // namespace

// Adds ways to make unusable files to the base fixture. The tests written for BackupEngineTest are
// not run a second time for this class, since a TEST_P belongs to the suite it names.
class BackupRefusalTest : public BackupEngineTest
{
protected:
    int ServerMajor()
    {
        QSqlQuery q(Connect(year));
        q.exec(QStringLiteral("SHOW server_version_num"));
        q.next();
        // The server gives its version as one number with the major part in front, so whole
        // division by 10000 leaves the major: 150004 becomes 15. A failed query yields 0 here, and
        // then no such tool folder is found.
        const int major = q.value(0).toInt() / 10000;
        q.finish();
        Disconnect();
        return major;
    }

    // Writes the bad file of the given kind into the backup folder.
    QString MakeBadFile(const QString &kind)
    {
        // The path is returned whatever the branch does, and an unknown kind would leave no file
        // there. Where f is opened, it is flushed and closed on return, before the caller restores
        // from the path.
        const QString path = QDir(backups).filePath(kind + QStringLiteral(".BAK"));
        QFile f(path);
        if (kind == QLatin1String("truncated")) {
            // Half of a real backup keeps a correct beginning and lacks the end, so a look at the
            // first bytes alone would not tell it from a whole file.
            const QString good = BackupNow(year);
            QFile in(good);
            EXPECT_TRUE(in.open(QIODevice::ReadOnly));
            const QByteArray bytes = in.readAll();
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes.left(bytes.size() / 2));
        } else if (kind == QLatin1String("random")) {
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            QByteArray bytes(64 * 1024, '\0');
            QRandomGenerator noise(1405); // seeded: the same bytes every run
            for (char &c : bytes)
                c = char(noise.bounded(256));
            f.write(bytes);
        } else if (kind == QLatin1String("empty")) {
            // Opening for writing creates the file, and with nothing written it stays at zero
            // bytes.
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("foreign_sqlite")) {
            // A sound SQLite database that simply is no year. On PostgreSQL the same file is also
            // one of the wrong engine.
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
            const QString other = FreshYearName();
            CreateYear(other);
            QSqlDatabase &d = Connect(other);
            EXPECT_EQ(RunAll(d, {QStringLiteral("DROP TABLE %1").arg(YearTable(storage, other, QStringLiteral("backup_marker")))}),
                      QString());
            Disconnect();
            // A separate stamp keeps this backup out of the numbering of kStamp files. The rename
            // below needs a free target, because QFile::rename does not replace an existing file.
            const EngineResult r = engine().Backup(other, backups, QStringLiteral("1"));
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
            EXPECT_TRUE(QFile::rename(r.file, path));
        } else if (kind == QLatin1String("two_schemas")) {
            // Both schemas are sound years: only the archive's shape is wrong.
            const QString other = FreshYearName();
            CreateYear(other);
            QProcess dump;
            // Calls the dump tool directly, since the engine's Backup takes one year and this
            // archive needs two schemas. The tool is taken from the folder of the server's own
            // major version. The first option makes it fail instead of waiting for someone to type
            // a password.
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
    // Read once and compared after every case, so the trace names the first case that changed the
    // year. The cases run one after another over the same year.
    const auto before = Contents(year);
    for (const BadFile &c : cases) {
        if (c.postgresOnly && GetParam() != DbEngine::PostgreSQL)
            continue;
        SCOPED_TRACE(c.name);
        const QString file = MakeBadFile(QString::fromLatin1(c.name));
        const EngineResult r = Restore(year, file);
        EXPECT_EQ(r.status, c.status) << r.message.toStdString();
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_EQ(Contents(year), before);
        EXPECT_EQ(ScratchSchemas(), 0);
        EXPECT_EQ(FilesIn(storage.dataFolder).filter(QStringLiteral(".partial")), QStringList());
    }
    // A path with no file behind it gets a status of its own, apart from a file that is there and
    // is turned down.
    EXPECT_EQ(Restore(year, QDir(backups).filePath(QStringLiteral("missing.BAK"))).status,
              EngineStatus::NotFound);
}

TEST_P(BackupEngineTest, TemplateCheckTakesTemplateYearsOfThisVersionOnly)
{
    const QString name = FreshYearName();
    const EngineResult made = CreateYearFromTemplate(engine(), name, root.filePath(QStringLiteral("year-template.db")));
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    // CreateYearFromTemplate does not go through the fixture, so the year has to be listed by hand
    // for TearDown.
    created << name;
    const QString current = BackupNow(name);
    // The good backup was made just before this line, so the two files differ in the version
    // number alone: current holds the right one and the next backup holds 99.
    ASSERT_EQ(RunAll(Connect(name), {QStringLiteral("UPDATE %1 SET Version = 99").arg(YearTable(storage, name, QStringLiteral("SchemaInfo")))}),
              QString());
    Disconnect();
    const EngineResult other = engine().Backup(name, backups, QStringLiteral("2"));
    ASSERT_TRUE(other.ok()) << other.message.toStdString();

    const QString yearTemplate = root.filePath(QStringLiteral("year-template.db"));
    EXPECT_EQ(RestoreYearFromBackup(engine(), name, other.file, yearTemplate).status, EngineStatus::Refused);
    // The fixture's year is built by InstallYear and not from the year template. A backup of it is
    // a whole and readable file, yet refused here.
    EXPECT_EQ(RestoreYearFromBackup(engine(), name, BackupNow(year), yearTemplate).status, EngineStatus::Refused);
    // The year still carries version 99 at this point, so the check for Current below can pass
    // only if the restore brought the old number back.
    const EngineResult back = RestoreYearFromBackup(engine(), name, current, yearTemplate);
    ASSERT_TRUE(back.ok()) << back.message.toStdString();
    // The schema check takes the schema to look in on PostgreSQL and an empty name on SQLite,
    // where the file is the year.
    const QString schema = GetParam() == DbEngine::PostgreSQL ? SchemaForDatabaseName(name) : QString();
    EXPECT_EQ(CheckSchemaVersion(Connect(name), TemplateKind::Year, schema), SchemaCheck::Current);
    Disconnect();
}

TEST_P(BackupEngineTest, DropRefusesTheOpenYearAndBadNames)
{
    EXPECT_EQ(engine().Drop(year, year).status, EngineStatus::OpenYear);
    // The open year is recognised in another case too. Without that, a differently typed name
    // would let the year in use be dropped.
    EXPECT_EQ(engine().Drop(year, year.toUpper()).status, EngineStatus::OpenYear);
    // Names without digits, without letters, with five digits, with a path or with SQL in them,
    // and one of eleven letters. The limit can be seen from both sides: Tarnolisab1405, with ten
    // letters, is accepted by another test.
    for (const char *bad : {"", "Tar", "1405", "Tar14051", "../Tar1405", "Tar1405; DROP", "master", "Abcdefghijk1405"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(engine().Drop(QString::fromLatin1(bad), QString()).status, EngineStatus::InvalidName);
        bool exists = true;
        EXPECT_EQ(engine().Exists(QString::fromLatin1(bad), &exists).status, EngineStatus::InvalidName);
        EXPECT_EQ(engine().Backup(QString::fromLatin1(bad), backups, kStamp).status, EngineStatus::InvalidName);
        // The file is a fresh and valid backup, so a refusal can come from the name alone.
        EXPECT_EQ(Restore(QString::fromLatin1(bad), BackupNow(year)).status,
                  EngineStatus::InvalidName);
    }
    // Starts at the opposite of the expected answer, so the check below passes only if the call
    // really wrote to it. Other tests start with true where they expect false.
    bool exists = false;
    ASSERT_TRUE(engine().Exists(year, &exists).ok());
    EXPECT_TRUE(exists);
    EXPECT_EQ(Contents(year).first, 50);
}

TEST_P(BackupEngineTest, DropRemovesAClosedYearAndReportsAMissingOne)
{
    // Naming some other year as the open one does not stand in the way. TearDown later tries to
    // drop this year again and ignores that it is gone.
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
    // Both kinds of template are filled in, and each engine uses its own. On SQLite the file was
    // already made during SetUp, so the refusal cannot be put down to a missing template.
    YearTemplate source;
    source.sqliteFile = root.filePath(QStringLiteral("template.db"));
    source.postgresInstaller = [](QSqlDatabase &d, const QString &) { return InstallYear(d); };
    EXPECT_EQ(engine().Create(year, source).status, EngineStatus::AlreadyExists);
    EXPECT_EQ(Contents(year).first, 50);
}

TEST_P(BackupEngineTest, FailedTemplateLeavesNoYear)
{
    const QString name = FreshYearName();
    // Each engine fails in its own way: on SQLite the template file is absent, on PostgreSQL the
    // first statement works and the second does not. The latter proves that a half-built year is
    // taken back. The name is not listed for TearDown, as no year may be left.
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
    // One call has a folder that does not exist, the other a stamp that would lead out of the
    // folder. Both must fail before a file appears, which the empty listing confirms.
    EXPECT_EQ(engine().Backup(year, root.filePath(QStringLiteral("nowhere")), kStamp).status, EngineStatus::Failed);
    EXPECT_EQ(engine().Backup(year, backups, QStringLiteral("../x")).status, EngineStatus::Failed);
    EXPECT_EQ(FilesIn(backups), QStringList());
}



// ---- Files that must not run, schemas that must be whole ----

namespace {

// A connection to the server database itself (PostgreSQL), or to a year's file (SQLite).
QStringList Column(QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    // Runs one statement, with the values bound to its question marks in order, and returns the
    // first column as text. Queries that need several columns join them with a separator in SQL.
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    QStringList out;
    // A failed statement comes back as one entry with the error in it. It cannot be mistaken for
    // an empty result, and the comparison in the test then prints the reason.
    if (!q.exec())
        return {QStringLiteral("failed: ") + q.lastError().text()};
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

// A line break at the very end is easy to let through, because in many pattern languages the end
// anchor also matches just before it. The loop therefore tries one at the end, a carriage return
// with one, and one at the start.
TEST_P(BackupEngineTest, ANameWithALineBreakNamesNoYear)
{
    const QString file = BackupNow(year);
    for (const QString &bad : {year + QStringLiteral("\n"), year + QStringLiteral("\r\n"), QStringLiteral("\n") + year}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_EQ(engine().Create(bad, Source()).status, EngineStatus::InvalidName);
        EXPECT_EQ(engine().Backup(bad, backups, kStamp).status, EngineStatus::InvalidName);
        EXPECT_EQ(Restore(bad, file).status, EngineStatus::InvalidName);
        EXPECT_EQ(engine().Drop(bad, QString()).status, EngineStatus::InvalidName);
    }
    if (GetParam() == DbEngine::PostgreSQL) {
        // The template never lands in the schema the name would have run into.
        QString error;
        // Goes past the engine and hands the broken name to the template code itself, which has to
        // refuse it too. The query after it looks for a line feed, character 10, in the schema
        // names of the database.
        EXPECT_FALSE(ApplyTemplate(Connect(year), TemplateKind::Year, SchemaForDatabaseName(year) + QStringLiteral("\n"), &error));
        EXPECT_EQ(Column(Connect(year), QStringLiteral("SELECT nspname FROM pg_namespace WHERE strpos(nspname, chr(10)) > 0")),
                  QStringList());
        Disconnect();
    }
    // Also looks at the disk: a refused name must not have left a file in either folder, not even
    // a hidden scratch file, since FilesIn lists those as well.
    for (const QString &folder : {storage.dataFolder, backups})
        for (const QString &name : FilesIn(folder))
            EXPECT_FALSE(name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r'))) << name.toStdString();
    EXPECT_EQ(Contents(year).first, 50);
}

// A PostgreSQL database of the test's own, so that nothing another test does meanwhile on the
// shared one is taken for ours (schemas that come and go, restores in flight).
class IsolatedBackupTest : public BackupEngineTest
{
protected:
    // The order counts: the database has to exist, and its name has to be set, before the base
    // SetUp copies that name into storage and creates the first year in it. On SQLite there is
    // nothing to add.
    void SetUp() override
    {
        if (GetParam() == DbEngine::PostgreSQL) {
            YearStorage shared;
            ASSERT_TRUE(PostgresFromEnvironment(&shared));
            // The process number and a random part keep test runs going on at the same time from
            // choosing the same name. In small letters, digits and underscores it can stand in SQL
            // without quotes.
            serverDataBase = QStringLiteral("tarnolis_own_%1_%2").arg(getpid()).arg(QRandomGenerator::global()->bounded(1 << 30));
            ASSERT_TRUE(AdminExec(shared, QStringLiteral("CREATE DATABASE ") + serverDataBase));
        }
        BackupEngineTest::SetUp();
    }
    // The base goes first, because it closes the test's connection and drops the years. The
    // database is then dropped from a connection to the shared one, since PostgreSQL refuses to
    // drop the database one is connected to. FORCE ends sessions that still linger there.
    void TearDown() override
    {
        BackupEngineTest::TearDown();
        if (!serverDataBase.isEmpty()) {
            YearStorage shared;
            PostgresFromEnvironment(&shared);
            AdminExec(shared, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(serverDataBase));
        }
    }

    // Runs one statement outside a transaction, as CREATE DATABASE and DROP DATABASE demand. It
    // returns false both when the connection cannot be opened and when the statement fails.
    static bool AdminExec(const YearStorage &s, const QString &sql)
    {
        bool ok = false;
        {
            // Lives in an inner block so that it is gone before the connection is removed by name
            // below.
            QSqlDatabase admin;
            if (OpenStorage(admin, QStringLiteral("crash-admin"), s, QString()))
                ok = QSqlQuery(admin).exec(sql);
            admin.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("crash-admin"));
        return ok;
    }
};

TEST_P(IsolatedBackupTest, ADumpThatCarriesCodeIsRefusedWithNothingOfItRun)
{
    // Another year whose rows the crafted file would change, and the year the file is restored over.
    const QString victim = FreshYearName();
    CreateYear(victim);
    AddRows(victim, 1, 10);
    const QString crafted = FreshYearName();
    CreateYear(crafted);
    // The full name of the victim's table, worked out up front, because the function made in the
    // crafted year has to reach outside its own schema.
    const QString victimRows = YearTable(storage, victim, QStringLiteral("sale_rows"));
    QSqlDatabase &c = Connect(crafted);
    if (GetParam() == DbEngine::PostgreSQL) {
        // A function that writes into the other year, and a materialized view that calls it:
        // restoring the view's data runs the function.
        const QString at = SchemaForDatabaseName(crafted);
        // Creating the view already runs the function once and puts row 999999 into the victim, so
        // the last statement takes it out again. The victim is thus back at ten rows before the
        // backup, and if a restore ran the view, an eleventh would give it away.
        ASSERT_EQ(RunAll(c, {QStringLiteral("CREATE FUNCTION %1.evil() RETURNS integer LANGUAGE sql AS "
                                            "$$ INSERT INTO %2 (id, sale_code, amount) VALUES (999999, 1, 1) RETURNING 1 $$")
                                 .arg(at, victimRows),
                             QStringLiteral("CREATE MATERIALIZED VIEW %1.evil_view AS SELECT %1.evil() AS n").arg(at),
                             QStringLiteral("DELETE FROM %1 WHERE id = 999999").arg(victimRows)}),
                  QString());
    } else {
        // A trigger and a view of the file's own: SQL the year would run once it is in place.
        ASSERT_EQ(RunAll(c, {QStringLiteral("CREATE TABLE evil_log (n INTEGER)"),
                             QStringLiteral("CREATE TRIGGER evil AFTER INSERT ON sale_rows BEGIN "
                                            "DELETE FROM sale_rows; INSERT INTO evil_log VALUES (1); END"),
                             QStringLiteral("CREATE VIEW evil_view AS SELECT COUNT(*) AS n FROM evil_log")}),
                  QString());
    }
    Disconnect();
    const QString file = BackupNow(crafted);
    // Read after the crafted year is finished, so the row that came and went while the view was
    // made plays no part in the comparison.
    const auto victimBefore = Contents(victim);
    const auto yearBefore = Contents(year);
    QStringList schemasBefore;
    if (GetParam() == DbEngine::PostgreSQL)
        schemasBefore = Column(Connect(year), QStringLiteral("SELECT nspname FROM pg_namespace ORDER BY nspname"));
    Disconnect();

    const EngineResult r = Restore(year, file);
    EXPECT_EQ(r.status, EngineStatus::Refused) << r.message.toStdString();
    // The start of the message tells which kind of refusal it was. A file turned down for another
    // reason, such as damage, would have the same status and still fail here.
    EXPECT_TRUE(r.message.startsWith(backup_detail::kMsgBackupForeign)) << r.message.toStdString();
    EXPECT_EQ(Contents(victim), victimBefore);
    EXPECT_EQ(Contents(year), yearBefore);
    EXPECT_TRUE(check.seen.isEmpty()); // refused before any copy was made
    if (GetParam() == DbEngine::PostgreSQL) {
        QSqlDatabase &d = Connect(year);
        // The whole list of schemas can be compared because the database belongs to this test. On
        // the shared one, other tests could change it in between.
        EXPECT_EQ(Column(d, QStringLiteral("SELECT nspname FROM pg_namespace ORDER BY nspname")), schemasBefore);
        Disconnect();
    }
    EXPECT_EQ(FilesIn(storage.dataFolder).filter(QStringLiteral(".partial")), QStringList());
}

// The real template: a file that holds less than every table, column and key of it, or a row
// without its document, is refused; one of our kind and version and nothing else above all.
TEST_P(BackupEngineTest, ARestoreComparesTheWholeSchemaAndTheRowsKeys)
{
    const QString yearTemplate = root.filePath(QStringLiteral("year-template.db"));
    const QString name = FreshYearName();
    ASSERT_TRUE(CreateYearFromTemplate(engine(), name, yearTemplate).ok());
    created << name;
    // A single recognisable row in the target year. After each refused file it must still be
    // there, which shows that the year was neither emptied nor replaced.
    ASSERT_EQ(RunAll(Connect(name), {QStringLiteral("INSERT INTO %1 (ToDoDescription) VALUES ('kept')")
                                         .arg(YearTable(storage, name, QStringLiteral("ToDoJobs")))}),
              QString());
    Disconnect();
    const bool pg = GetParam() == DbEngine::PostgreSQL;
    // Each case spoils a copy of the template in one way and names the message expected for it.
    // The last one switches off foreign key checks around the insert, so that a detail row for
    // sale 77 can exist without that sale. Its tables are all as they should be, so it has to be
    // called damaged and not foreign.
    const struct {
        const char *label;
        QStringList change; // %1: the crafted year's qualifier
        const QString &message;
    } cases[] = {
        {"a table dropped", {QStringLiteral("DROP TABLE %1Jobs_TelBook")}, backup_detail::kMsgBackupForeign},
        {"a column dropped", {QStringLiteral("ALTER TABLE %1ToDoJobs DROP COLUMN ToDoPlace")}, backup_detail::kMsgBackupForeign},
        {"a key dropped",
         {pg ? QStringLiteral("ALTER TABLE %1Jobs_Sale_Detail DROP CONSTRAINT jobs_sale_detail_pkey")
             : QStringLiteral("DROP INDEX %1IX_Jobs_Sale_Date")},
         backup_detail::kMsgBackupForeign},
        {"an object added", {QStringLiteral("CREATE TABLE %1Extra_Table (n INTEGER)")}, backup_detail::kMsgBackupForeign},
        {"a row without its document",
         {pg ? QStringLiteral("SET session_replication_role = replica") : QStringLiteral("PRAGMA foreign_keys = OFF"),
          QStringLiteral("INSERT INTO %1Jobs_Sale_Detail (Sale_Code, Entry_No) VALUES (77, 1)"),
          pg ? QStringLiteral("SET session_replication_role = origin") : QStringLiteral("PRAGMA foreign_keys = ON")},
         backup_detail::kMsgBackupDamaged},
    };
    // Made while the year is still in its first state, and kept for the last step, which proves
    // that the refusals did not spoil the year for a good file.
    const QString yearBackup = BackupNow(name);
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // A year of the template, changed, backed up, restored over the kept year.
        const QString other = FreshYearName();
        // A new year for each case, so that one change does not add to the next and each refusal
        // has a single cause.
        ASSERT_TRUE(CreateYearFromTemplate(engine(), other, yearTemplate).ok());
        created << other;
        QSqlDatabase &d = Connect(other);
        const QString at = pg ? SchemaForDatabaseName(other) + QLatin1Char('.') : QString();
        QStringList statements;
        // Replaces the mark by hand because some statements, such as the settings, hold none, and
        // QString::arg would warn about those. On PostgreSQL the mark becomes the schema with a
        // dot, on SQLite it vanishes.
        for (const QString &statement : c.change)
            statements << QString(statement).replace(QStringLiteral("%1"), at);
        ASSERT_EQ(RunAll(d, statements), QString());
        Disconnect();
        const EngineResult backup = engine().Backup(other, backups, QStringLiteral("%1").arg(++n));
        ASSERT_TRUE(backup.ok()) << backup.message.toStdString();
        const EngineResult r = RestoreYearFromBackup(engine(), name, backup.file, yearTemplate);
        EXPECT_EQ(r.status, EngineStatus::Refused) << r.message.toStdString();
        EXPECT_TRUE(r.message.startsWith(c.message)) << r.message.toStdString();
        EXPECT_EQ(Column(Connect(name), QStringLiteral("SELECT ToDoDescription FROM %1")
                                            .arg(YearTable(storage, name, QStringLiteral("ToDoJobs")))),
                  QStringList{QStringLiteral("kept")});
        Disconnect();
    }

    // Of our kind and version and nothing else: a year's file that would leave the year empty.
    const QString bare = FreshYearName();
    // A template of just the table that states kind and version. A check that looked at these two
    // values alone would accept it, though a year restored from it would have no other table.
    YearTemplate onlyKind;
    onlyKind.sqliteFile = root.filePath(QStringLiteral("only-kind.db"));
    const QStringList kindOnly{QStringLiteral("CREATE TABLE SchemaInfo (Kind TEXT NOT NULL PRIMARY KEY, Version INTEGER NOT NULL)"),
                               QStringLiteral("INSERT INTO SchemaInfo (Kind, Version) VALUES ('year', %1)").arg(YearSchemaVersion)};
    // SQLite needs this template as a file, while PostgreSQL runs the same two statements through
    // the installer below. Keeping them in one list makes both engines test the same thing.
    if (!pg) {
        QSqlDatabase t = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("only-kind"));
        t.setDatabaseName(onlyKind.sqliteFile);
        ASSERT_TRUE(t.open());
        ASSERT_EQ(RunAll(t, kindOnly), QString());
        t.close();
        t = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("only-kind"));
    }
    onlyKind.postgresInstaller = [&kindOnly](QSqlDatabase &d, const QString &) { return RunAll(d, kindOnly); };
    ASSERT_TRUE(engine().Create(bare, onlyKind).ok());
    created << bare;
    const EngineResult bareBackup = engine().Backup(bare, backups, QStringLiteral("99"));
    ASSERT_TRUE(bareBackup.ok());
    const EngineResult r = RestoreYearFromBackup(engine(), name, bareBackup.file, yearTemplate);
    EXPECT_EQ(r.status, EngineStatus::Refused) << r.message.toStdString();

    // The year's own backup still comes back.
    const EngineResult back = RestoreYearFromBackup(engine(), name, yearBackup, yearTemplate);
    EXPECT_TRUE(back.ok()) << back.message.toStdString();
    EXPECT_EQ(Column(Connect(name), QStringLiteral("SELECT ToDoDescription FROM %1").arg(YearTable(storage, name, QStringLiteral("ToDoJobs")))),
              QStringList{QStringLiteral("kept")});
    Disconnect();
}

// A restore takes the rows of the file and computes what the year derives from them again: the
// documents' totals and the stock figures a file holds are not taken, and a value of another type
// than its column's (which SQLite would keep) refuses the file.
TEST_P(BackupEngineTest, ARestoreComputesTheFiguresFromTheRowsAndRefusesValuesOfTheWrongType)
{
    const bool pg = GetParam() == DbEngine::PostgreSQL;
    const QString yearTemplate = root.filePath(QStringLiteral("year-template.db"));
    const QString name = FreshYearName();
    ASSERT_TRUE(CreateYearFromTemplate(engine(), name, yearTemplate).ok());
    created << name;
    // Shortens the many full table names and ties them to the year called name. Years made later
    // in this test need names of their own.
    const auto table = [&](const char *t) { return YearTable(storage, name, QLatin1String(t)); };
    // Two rows of 2 at 1,000 less 100, tax 50; then totals and stock figures that disagree with them.
    ASSERT_EQ(RunAll(Connect(name),
                     {QStringLiteral("INSERT INTO %1 (Sale_Code, Sale_Date, ExitType_Tag, Warehouse_Code) VALUES (1, '1403/02/01', 1, 1)")
                          .arg(table("Jobs_Sale")),
                      QStringLiteral("INSERT INTO %1 (Sale_Code, Entry_No, Sub_Code, Quantity, Price, DiscountAmount, Tax) "
                                     "VALUES (1, 1, 4001, 2, 1000, 100, 50), (1, 2, 4002, 2, 1000, 100, 50)")
                          .arg(table("Jobs_Sale_Detail")),
                      QStringLiteral("UPDATE %1 SET TotalAmount = 1, SumDiscount = 2, NetTotalAmount = 3, SumTotalTaxDuty = 4, "
                                     "PayableAmount = 5")
                          .arg(table("Jobs_Sale")),
                      QStringLiteral("UPDATE %1 SET Quantity = 777, Exit_Quantity = 5, Exit_Rows = 9").arg(table("Jobs_GoodsStock")),
                      QStringLiteral("UPDATE %1 SET Exit_Quantity = 6, Exit_Rows = 8").arg(table("Jobs_GoodsCurrent"))}),
              QString());
    Disconnect();
    // Holds the right rows together with the false totals and stock figures written above, and is
    // restored over the same year.
    const EngineResult tampered = engine().Backup(name, backups, QStringLiteral("77"));
    ASSERT_TRUE(tampered.ok()) << tampered.message.toStdString();
    const EngineResult r = RestoreYearFromBackup(engine(), name, tampered.file, yearTemplate);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    QSqlDatabase &d = Connect(name);
    // Worked out from the rows: 2 times 1,000 twice is 4,000, less two discounts of 100 is 3,800,
    // plus two taxes of 50 is 3,900 to pay. The false 1 to 5 must be gone.
    EXPECT_EQ(Column(d, QStringLiteral("SELECT TotalAmount || '|' || SumDiscount || '|' || NetTotalAmount || '|' || SumTotalTaxDuty "
                                       "|| '|' || PayableAmount FROM %1")
                            .arg(table("Jobs_Sale"))),
              QStringList{QStringLiteral("4000|200|3800|100|3900")});
    // A quantity of 2 shows up as 20000 in the stock figures. Nothing came in and 2 went out, so
    // the stock is -20000 with one exit row for each item, in place of the false 777, 5 and 9.
    EXPECT_EQ(Column(d, QStringLiteral("SELECT Sub_Code || '|' || Quantity || '|' || Exit_Quantity || '|' || Exit_Rows FROM %1 "
                                       "ORDER BY Sub_Code")
                            .arg(table("Jobs_GoodsStock"))),
              (QStringList{QStringLiteral("4001|-20000|20000|1"), QStringLiteral("4002|-20000|20000|1")}));
    EXPECT_EQ(Column(d, QStringLiteral("SELECT Sub_Code || '|' || Exit_Quantity || '|' || Exit_Rows FROM %1 ORDER BY Sub_Code")
                            .arg(table("Jobs_GoodsCurrent"))),
              (QStringList{QStringLiteral("4001|20000|1"), QStringLiteral("4002|20000|1")}));
    Disconnect();
    if (pg)
        return; // the server's columns take no value of another type in the first place

    // A row's stored figures that its own columns do not give (written under another formula, which
    // the file then forgot): the restore writes every row again, and its document's totals follow.
    {
        const QString other = FreshYearName();
        ASSERT_TRUE(CreateYearFromTemplate(engine(), other, yearTemplate).ok());
        created << other;
        // Matches the tail of a stored generated column as it stands in the table's SQL. The text
        // edit adds 1000 to the formula and a second one takes it away again.
        const QString formula = QStringLiteral("COALESCE(Tax, 0) + COALESCE(Duty, 0)) STORED");
        const QString schema = QStringLiteral("UPDATE sqlite_schema SET sql = replace(sql, '%1', '%2') WHERE name = 'Jobs_Sale_Detail'");
        ASSERT_EQ(RunAll(Connect(other), {QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/02/01')"),
                                          QStringLiteral("PRAGMA writable_schema = ON"),
                                          schema.arg(formula, QStringLiteral("COALESCE(Tax, 0) + COALESCE(Duty, 0) + 1000) STORED"))}),
                  QString());
        ASSERT_EQ(RunAll(Connect(other), {QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code, Quantity, Price, Tax) "
                                                         "VALUES (1, 1, 4001, 2, 1000, 50)"),
                                          QStringLiteral("PRAGMA writable_schema = ON"),
                                          schema.arg(QStringLiteral("COALESCE(Tax, 0) + COALESCE(Duty, 0) + 1000) STORED"), formula)}),
                  QString());
        // Confirms that the trick worked: 50 tax plus the extra 1000 gives 1050, and with 2 times
        // 1,000 the sum is 3050. The table's SQL now says 50 and 2050, so the file contradicts
        // itself.
        ASSERT_EQ(Column(Connect(other), QStringLiteral("SELECT SumTaxDuty || '|' || SumAmount FROM Jobs_Sale_Detail")),
                  QStringList{QStringLiteral("1050|3050")});
        Disconnect();
        const EngineResult backup = engine().Backup(other, backups, QStringLiteral("90"));
        ASSERT_TRUE(backup.ok()) << backup.message.toStdString();
        const EngineResult r = RestoreYearFromBackup(engine(), other, backup.file, yearTemplate);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        // Reads the row and its document together: 50 and 2050 in both, so the document's totals
        // came from the corrected row and not from the stored 1050 and 3050.
        EXPECT_EQ(Column(Connect(other), QStringLiteral("SELECT d.SumTaxDuty || '|' || d.SumAmount || '|' || h.SumTotalTaxDuty || '|' || "
                                                        "h.PayableAmount FROM Jobs_Sale_Detail d JOIN Jobs_Sale h ON h.Sale_Code = d.Sale_Code")),
                  QStringList{QStringLiteral("50|2050|50|2050")});
        Disconnect();
    }

    // Text in a money column, in a quantity column, a fraction in a code column: each refused, the year kept.
    const struct {
        const char *label;
        QString change;
    } cases[] = {
        {"text as money", QStringLiteral("UPDATE Jobs_Sale SET TotalAmount = 'many'")},
        {"text as quantity", QStringLiteral("UPDATE Jobs_Sale_Detail SET Quantity = 'two' WHERE Entry_No = 2")},
        {"fraction as code", QStringLiteral("UPDATE Jobs_Sale_Detail SET Sub_Code = 4001.5 WHERE Entry_No = 1")},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QString other = FreshYearName();
        ASSERT_TRUE(CreateYearFromTemplate(engine(), other, yearTemplate).ok());
        created << other;
        ASSERT_EQ(RunAll(Connect(other), {QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/02/01')"),
                                          QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code, Quantity, Price) "
                                                         "VALUES (1, 1, 4001, 1, 10), (1, 2, 4001, 1, 10)"),
                                          c.change}),
                  QString());
        Disconnect();
        const EngineResult backup = engine().Backup(other, backups, QStringLiteral("%1").arg(++n));
        ASSERT_TRUE(backup.ok()) << backup.message.toStdString();
        const EngineResult refused = RestoreYearFromBackup(engine(), name, backup.file, yearTemplate);
        EXPECT_EQ(refused.status, EngineStatus::Refused) << refused.message.toStdString();
        EXPECT_TRUE(refused.message.startsWith(backup_detail::kMsgBackupWrongValues)) << refused.message.toStdString();
        // The figure that the first restore in this test worked out for the kept year. Finding it
        // again shows that the refused file did not touch the year.
        EXPECT_EQ(Column(Connect(name), QStringLiteral("SELECT PayableAmount FROM Jobs_Sale")), QStringList{QStringLiteral("3900")});
        Disconnect();
    }
}

// A restore computes the accounting side again from its rows: the documents' totals the file
// holds are not taken, a final document that does not balance or has no row comes back temporary
// (the closing note names it), and every costing checkpoint goes, to be made again from the rows.
TEST_P(BackupEngineTest, ARestoreRebuildsTheBooksAndDropsTheCostCheckpoints)
{
    const QString yearTemplate = root.filePath(QStringLiteral("year-template.db"));
    const QString name = FreshYearName();
    ASSERT_TRUE(CreateYearFromTemplate(engine(), name, yearTemplate).ok());
    created << name;
    const auto table = [&](const char *t) { return YearTable(storage, name, QLatin1String(t)); };
    // The two values of Doc_Type this test uses, final and temporary. They are named once so that
    // the rows written and the rows expected cannot drift apart.
    const QString final = QStringLiteral("قطعي"), temporary = QStringLiteral("موقت");
    // Document 1 balances at 500 but states totals of 1 and 2. Document 2 states 300 on both sides
    // while its rows give 300 and 200. Document 3 is final without a row, and document 4 is
    // temporary and unbalanced, which is allowed.
    ASSERT_EQ(RunAll(Connect(name),
                     {QStringLiteral("INSERT INTO %1 (GenDoc_Code, Event_Date, Doc_Type, Total_Debit, Total_Credit) VALUES "
                                     "(1, '1403/02/01', '%2', 1, 2), (2, '1403/02/02', '%2', 300, 300), (3, '1403/02/03', '%2', 0, 0), "
                                     "(4, '1403/02/04', '%3', 0, 0)")
                          .arg(table("GeneralAcc_Document"), final, temporary),
                      QStringLiteral("INSERT INTO %1 (GenDoc_Code, Entry_No, General_Code, Debit, Credit) VALUES "
                                     "(1, 1, 101, 500, 0), (1, 2, 201, 0, 500), (2, 1, 101, 300, 0), (2, 2, 201, 0, 200), "
                                     "(4, 1, 101, 70, 0)")
                          .arg(table("DetailAcc_Document")),
                      QStringLiteral("INSERT INTO %1 (Sub_Code, Cost_Method, Checkpoint_Month, Cost_State) VALUES "
                                     "(4001, 1, '1402/12', 'early'), (4001, 2, '1402/12', 'early')")
                          .arg(table("Jobs_CostCheckpoint"))}),
              QString());
    Disconnect();
    const EngineResult backup = engine().Backup(name, backups, QStringLiteral("81"));
    ASSERT_TRUE(backup.ok()) << backup.message.toStdString();
    const EngineResult r = RestoreYearFromBackup(engine(), name, backup.file, yearTemplate);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    // Names documents 2 and 3, the ones that lost their final state. Document 4 does not balance
    // either but was temporary before, so it is not mentioned.
    EXPECT_EQ(r.note, MsgFinalDocumentsMadeTemporary + QStringLiteral("\n2، 3"));
    QSqlDatabase &d = Connect(name);
    // Document 1 stays final with its totals put right to 500. Document 2 shows the 300 and 200 of
    // its rows, not the 300 and 300 the file stated.
    EXPECT_EQ(Column(d, QStringLiteral("SELECT GenDoc_Code || '|' || Doc_Type || '|' || Total_Debit || '|' || Total_Credit FROM %1 "
                                       "ORDER BY GenDoc_Code")
                            .arg(table("GeneralAcc_Document"))),
              (QStringList{QStringLiteral("1|%1|500|500").arg(final), QStringLiteral("2|%1|300|200").arg(temporary),
                           QStringLiteral("3|%1|0|0").arg(temporary), QStringLiteral("4|%1|70|0").arg(temporary)}));
    EXPECT_EQ(Column(d, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table("Jobs_CostCheckpoint"))), QStringList{QStringLiteral("0")});
    Disconnect();

    // A sound file says nothing of the kind.
    const EngineResult again = engine().Backup(name, backups, QStringLiteral("82"));
    ASSERT_TRUE(again.ok());
    const EngineResult sound = RestoreYearFromBackup(engine(), name, again.file, yearTemplate);
    ASSERT_TRUE(sound.ok()) << sound.message.toStdString();
    EXPECT_EQ(sound.note, QString());
}

// A restore refuses a file holding values the program never writes, as it refuses values of the
// wrong type, and the year stays as it was; a file of sound values of the same kinds comes back.
TEST_P(BackupEngineTest, ARestoreRefusesValuesTheProgramNeverWrites)
{
    const bool pg = GetParam() == DbEngine::PostgreSQL;
    const QString yearTemplate = root.filePath(QStringLiteral("year-template.db"));
    const QString name = FreshYearName();
    ASSERT_TRUE(CreateYearFromTemplate(engine(), name, yearTemplate).ok());
    created << name;
    ASSERT_EQ(RunAll(Connect(name), {QStringLiteral("INSERT INTO %1 (ToDoDescription) VALUES ('kept')")
                                         .arg(YearTable(storage, name, QStringLiteral("ToDoJobs")))}),
              QString());
    Disconnect();
    // A real hash from the program's own function, so that the sound user row passes and the
    // plain-text case differs from it in the password alone.
    const QString hash = HashPassword(QStringLiteral("secret"));
    ASSERT_TRUE(IsPasswordHash(hash));
    // An empty change marks the sound year, which has to come back and is the proof that the
    // common rows below are not themselves the reason for a refusal.
    struct Case {
        const char *label;
        QString change; // %1: the crafted year's qualifier
        QString names;  // what the refusal names
    };
    // Many cases sit just past a limit that the sound rows keep: 30 Esfand exists in 1403 but not
    // in 1404, and amounts of fifteen digits pass where 1000000000000000, with sixteen, does not.
    // Names are looked for without regard to case, so "rice" finds Price. The user cases expect
    // the user's name, not a column.
    QList<Case> cases = {
        {"a sound year", QString(), QString()},
        {"a month 13", QStringLiteral("UPDATE %1Jobs_Sale SET Sale_Date = '1403/13/01'"), QStringLiteral("Sale_Date")},
        {"a word as a date", QStringLiteral("UPDATE %1GeneralAcc_Document SET Event_Date = 'yesterday'"), QStringLiteral("Event_Date")},
        {"a payment dated 30 Esfand of a common year", QStringLiteral("UPDATE %1Jobs_PurchaseCheckout SET PayOff_Date = '1404/12/30'"),
         QStringLiteral("PayOff_Date")},
        {"a price past fifteen digits", QStringLiteral("UPDATE %1Jobs_Sale_Detail SET Price = 1000000000000000"), QStringLiteral("rice")},
        {"the largest 64-bit debit", QStringLiteral("UPDATE %1DetailAcc_Document SET Debit = 9223372036854775807"), QStringLiteral("ebit")},
        {"a negative credit", QStringLiteral("UPDATE %1DetailAcc_Document SET Credit = -1000000000000000"), QStringLiteral("redit")},
        {"a negative quantity", QStringLiteral("UPDATE %1Jobs_Sale_Detail SET Quantity = -2"), QStringLiteral("uantity")},
        {"a user with every right", QStringLiteral("UPDATE %1Users SET UserControl = -1"), QStringLiteral("boss")},
        {"a user with a right past the tree", QStringLiteral("UPDATE %1Users SET UserControl = 4503599627370496"), QStringLiteral("boss")},
        {"a plain-text password", QStringLiteral("UPDATE %1Users SET PassWord = 'secret'"), QStringLiteral("boss")},
    };
    if (!pg) // the server's text takes no NUL in the first place
        cases.append({"a NUL in a name", QStringLiteral("UPDATE Jobs_People SET LastName = 'a' || char(0) || 'b'"), QStringLiteral("LastName")});
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString other = FreshYearName();
        ASSERT_TRUE(CreateYearFromTemplate(engine(), other, yearTemplate).ok());
        created << other;
        const QString at = pg ? SchemaForDatabaseName(other) + QLatin1Char('.') : QString();
        // Sound rows for every table the cases touch, among them a missing payment date and a
        // quantity of 2.5. The case's own change comes last and spoils them. The database itself
        // accepts these values, so it is the restore that has to turn them down.
        QStringList statements{
            QStringLiteral("INSERT INTO %1Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/12/30')"),
            QStringLiteral("INSERT INTO %1Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code, Quantity, Price) VALUES (1, 1, 4001, 2.5, 999999999999)"),
            QStringLiteral("INSERT INTO %1GeneralAcc_Document (GenDoc_Code, Event_Date, Doc_Type) VALUES (1, '1403/01/01', 'موقت')"),
            QStringLiteral("INSERT INTO %1DetailAcc_Document (GenDoc_Code, Entry_No, General_Code, Debit, Credit) VALUES "
                           "(1, 1, 101, 999999999999999, 0), (1, 2, 201, 0, 999999999999999)"),
            QStringLiteral("INSERT INTO %1Jobs_PurchaseCheckout (Amount_Type, Amount, PayOff_Date) VALUES ('پرداخت', 10, NULL), "
                           "('پرداخت', 20, '1403/12/30')"),
            QStringLiteral("INSERT INTO %1Jobs_People (FirstName, LastName) VALUES ('x', 'y')"),
            QStringLiteral("INSERT INTO %1Users (User_Name, PassWord, UserControl, UserState) VALUES ('boss', '") + hash
                + QStringLiteral("', ") + QString::number(DefaultAdminRightsMask(50) | (qint64(1) << 4)) + QStringLiteral(", 'فعال')"),
        };
        if (!c.change.isEmpty())
            statements << c.change;
        for (QString &statement : statements)
            statement.replace(QStringLiteral("%1"), at);
        ASSERT_EQ(RunAll(Connect(other), statements), QString());
        Disconnect();
        const EngineResult backup = engine().Backup(other, backups, QStringLiteral("6%1").arg(++n));
        ASSERT_TRUE(backup.ok()) << backup.message.toStdString();
        // The sound year is restored over itself, so the year with the kept row is a target for
        // the spoiled files alone.
        const EngineResult r = RestoreYearFromBackup(engine(), c.change.isEmpty() ? other : name, backup.file, yearTemplate);
        if (c.change.isEmpty()) {
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
            continue;
        }
        EXPECT_EQ(r.status, EngineStatus::Refused) << r.message.toStdString();
        // The fixed text has to be followed by a new line, and the details after it must name the
        // column or user at fault.
        EXPECT_TRUE(r.message.startsWith(backup_detail::kMsgBackupBadValues + QLatin1Char('\n'))) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(c.names, Qt::CaseInsensitive)) << r.message.toStdString();
        EXPECT_EQ(Column(Connect(name), QStringLiteral("SELECT ToDoDescription FROM %1").arg(YearTable(storage, name, QStringLiteral("ToDoJobs")))),
                  QStringList{QStringLiteral("kept")});
        Disconnect();
    }
}

TEST_P(BackupEngineTest, AFileThatCannotBeReadIsSaidSoNotCalledDamaged)
{
    // A file every user (root too) fails to read: its first bytes are no mapped memory.
    const EngineResult r = Restore(year, QStringLiteral("/proc/self/mem"));
    EXPECT_EQ(r.status, EngineStatus::Unreadable) << r.message.toStdString();
    EXPECT_TRUE(r.message.startsWith(backup_detail::kMsgBackupUnreadable + QLatin1Char('\n') + QStringLiteral("/proc/self/mem")))
        << r.message.toStdString();
    EXPECT_EQ(Contents(year).first, 50);
}

TEST_P(BackupEngineTest, ABackupEndsWhileAnotherConnectionCommitsAHundredTimesASecond)
{
    // A year of a hundred megabytes on SQLite: copying it whole takes many of the writer's commits.
    const bool sqlite = GetParam() == DbEngine::SQLite;
    AddRows(year, 51, 200000);
    // The journal mode is stored in the file, so the writer's connection and the engine's get it
    // as well; with it a reader and a writer do not block each other. The padding is 100,000 blobs
    // of 1,000 bytes.
    if (sqlite)
        ASSERT_EQ(RunAll(Connect(year), {QStringLiteral("PRAGMA journal_mode = WAL"), // as the program keeps its years
                                         QStringLiteral("CREATE TABLE padding (b BLOB)"),
                                         QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                                                        "INSERT INTO padding SELECT randomblob(1000) FROM n")}),
                  QString());
    Disconnect();
    // Both counters are shared by two threads and therefore atomic. The plain text writerError is
    // read only after the writer has been waited for.
    std::atomic<bool> backupDone{false};
    std::atomic<int> commits{0};
    QString writerError;
    const YearStorage s = storage;
    const QString y = year;
    // Qt allows a connection to be used just in the thread that made it, so the writer opens and
    // removes one of its own. The function refers to local variables of this test, so the test
    // must not be left before the thread has ended.
    QThread *writer = QThread::create([&] {
        QSqlDatabase w;
        {
            if (!OpenStorage(w, QStringLiteral("busy-writer"), s, y)) {
                writerError = w.lastError().text();
                return;
            }
            QSqlQuery q(w);
            const QString table = YearTable(s, y, QStringLiteral("sale_rows"));
            // A thousand commits: a copy of the whole year in one read lasts a few dozen of them;
            // a backup that starts over at each of them outlasts them all.
            for (int i = 0; i < 1000 && !backupDone; ++i) {
                // Numbers from 2,000,000 up stay clear of the rows added above, which end at
                // 200,000. Each insert is a commit of its own, as no transaction is open.
                if (!q.exec(QStringLiteral("INSERT INTO %1 (id, sale_code, amount) VALUES (%2, 1, 1)").arg(table).arg(2000000 + i))) {
                    writerError = q.lastError().text();
                    break;
                }
                ++commits;
                QThread::msleep(10);
            }
            w.close();
        }
        w = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("busy-writer"));
    });
    writer->start();
    // The backup starts once the writer is well under way. Looking at isFinished too keeps this
    // from waiting for ever when the writer could not open or insert.
    while (commits < 20 && !writer->isFinished())
        QThread::msleep(5);
    const int commitsBefore = commits;
    const EngineResult r = engine().Backup(year, backups, kStamp);
    // Has to be read before backupDone is set. That flag stops the writer, and afterwards one
    // could not tell whether it had run out of commits by itself.
    const bool writerStillWriting = !writer->isFinished();
    const int commitsDuring = commits - commitsBefore;
    backupDone = true;
    writer->wait();
    delete writer;
    // The checks come after the wait, because an ASSERT that left the test earlier would leave the
    // thread with references to variables that are gone.
    ASSERT_TRUE(writerError.isEmpty()) << writerError.toStdString();
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_TRUE(writerStillWriting) << "the backup ended only after the writer stopped; commits meanwhile: " << commitsDuring;
    // The copy is one consistent state of the year: its rows as they were at some commit.
    if (sqlite) {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy"));
        copy.setDatabaseName(r.file);
        ASSERT_TRUE(copy.open());
        EXPECT_EQ(Column(copy, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
        const int rows = Column(copy, QStringLiteral("SELECT COUNT(*) FROM sale_rows")).value(0).toInt();
        // What was committed before the backup began must be in it, and there cannot be more than
        // was committed in all. With 20 commits before and 150 at the end, the copy holds from
        // 200,020 to 200,150 rows.
        EXPECT_GE(rows, 200000 + commitsBefore);
        EXPECT_LE(rows, 200000 + commits);
        copy.close();
        copy = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("copy"));
    } else {
        // The dump cannot be opened and counted like the SQLite file, so it is restored first. The
        // live count is taken before that, as the restore replaces the year.
        const auto after = Contents(year);
        ASSERT_TRUE(Restore(year, r.file).ok());
        const auto restored = Contents(year);
        EXPECT_GE(restored.first, 200000 + commitsBefore);
        EXPECT_LE(restored.first, after.first);
    }
}

TEST_P(BackupEngineTest, TwoTerminalsCreatingOneYearTellTheSecondItExists)
{
    // Which thread gets ahead is left to chance, so the race is run three times, each with a new
    // year.
    for (int round = 0; round < 3; ++round) {
        const QString name = FreshYearName();
        YearTemplate source = Source();
        EngineResult results[2];
        // Each thread has an engine of its own and writes to its own element of results, which is
        // read after both have ended. The template was prepared beforehand, so the threads do not
        // build it.
        QThread *first = QThread::create([&] { results[0] = BackupEngine(storage).Create(name, source); });
        QThread *second = QThread::create([&] { results[1] = BackupEngine(storage).Create(name, source); });
        first->start();
        second->start();
        first->wait();
        second->wait();
        delete first;
        delete second;
        created << name;
        QList<EngineStatus> statuses{results[0].status, results[1].status};
        // Either thread may win, so the two answers are put in order before comparing. This counts
        // on Ok having a lower value than AlreadyExists.
        std::sort(statuses.begin(), statuses.end());
        EXPECT_EQ(statuses, (QList<EngineStatus>{EngineStatus::Ok, EngineStatus::AlreadyExists}))
            << results[0].message.toStdString() << " / " << results[1].message.toStdString();
    }
}

// A suite of its own for tests that make no sense on SQLite. It is instantiated for PostgreSQL
// alone, so its tests need not look at the parameter.
class PgBackupTest : public BackupEngineTest
{
};

TEST_P(PgBackupTest, AYearMadeByAWriterThatTookNoLockStillCountsAsThere)
{
    // Another program has made the schema in a transaction not yet committed when we create.
    const QString name = FreshYearName();
    QSqlDatabase &other = Connect(year);
    QSqlQuery q(other);
    ASSERT_TRUE(other.transaction());
    // Until the commit, other sessions do not see this schema, so looking whether the year exists
    // finds nothing. A second CREATE SCHEMA of the same name waits for this transaction and fails
    // once it commits.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE SCHEMA ") + SchemaForDatabaseName(name)));
    EngineResult result;
    const YearStorage s = storage;
    const YearTemplate source = Source();
    QThread *creator = QThread::create([&] { result = BackupEngine(s).Create(name, source); });
    creator->start();
    // Commit once the creator waits on the schema's name.
    QSqlDatabase watch;
    // A connection of its own, because Connect would close the one that holds the open transaction
    // and so undo the schema.
    ASSERT_TRUE(OpenStorage(watch, QStringLiteral("watch"), storage, year));
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        // Looks for a session that waits on a lock and whose statement creates this very schema.
        // The name is part of the search, so other tests on the same server are not taken for it.
        // The watching query contains the same words but is not waiting for a lock.
        QSqlQuery w(watch);
        w.prepare(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                 "AND wait_event_type = 'Lock' AND query LIKE '%CREATE SCHEMA%' AND strpos(query, ?) > 0"));
        w.addBindValue(SchemaForDatabaseName(name));
        if (w.exec() && w.next() && w.value(0).toInt() > 0)
            break;
        QThread::msleep(10);
    }
    watch.close();
    watch = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("watch"));
    // Lets the waiting creator go on, and has to come before the wait for it: the creator cannot
    // end while this transaction is open.
    ASSERT_TRUE(other.commit());
    creator->wait();
    delete creator;
    q.finish();
    Disconnect();
    created << name;
    EXPECT_EQ(result.status, EngineStatus::AlreadyExists) << result.message.toStdString();
}

// ---- Crash leftovers ----

namespace {

// The processes whose parent is pid.
QList<pid_t> ChildrenOf(pid_t pid)
{
    // Reads the parents from /proc. A process can end between the listing and the opening of its
    // file, and is then passed over.
    QList<pid_t> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        const int child = entry.toInt(&numeric);
        if (!numeric)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The program name stands in brackets and may itself hold spaces or brackets, so the split
        // begins after the last closing one. From "812 (pg_dump) S 790" that leaves "S 790", and
        // field 1 is the parent, 790.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == pid)
            children << child;
    }
    return children;
}

bool Alive(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // State Z is a process that has ended but has not been collected by its parent yet. It does no
    // more work, so it counts as dead, like one whose file is gone.
    return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
}

} // namespace

// Kills a separate helper program in the middle of its work and looks at what stays behind. It
// needs a database of its own, because it searches for scratch schemas by name pattern and would
// otherwise find those of other tests.
class CrashTest : public IsolatedBackupTest
{
protected:
    // What the next start does, until the server has seen a killed program's sessions end.
    void CleanUp()
    {
        // On SQLite one pass is enough. On PostgreSQL it is repeated for up to thirty seconds.
        // Running out of time is not reported here, so callers that care check for leftovers
        // themselves.
        QDeadlineTimer deadline(30000);
        for (;;) {
            ASSERT_TRUE(engine().RemoveLeftovers({backups}).ok());
            if (GetParam() != DbEngine::PostgreSQL || ScratchSchemasNow().isEmpty() || deadline.hasExpired())
                return;
            QThread::msleep(50);
        }
    }

    QStringList ScratchSchemasNow()
    {
        // An underscore in LIKE stands for any one character, so it is escaped to mean itself.
        // Otherwise a schema that begins with tarnolisab would count as scratch. The exclamation
        // mark serves as escape because a backslash may be read differently depending on a server
        // setting.
        const QStringList names = Column(Connect(year), QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname LIKE 'tarnolis!_%' ESCAPE '!' "
                                                                       "ORDER BY nspname"));
        Disconnect();
        return names;
    }

    QStringList RolesOf(const QStringList &names)
    {
        // Returns those of the given names that still exist as roles. Roles belong to the whole
        // server and not to one database, so dropping the test's database would not take them
        // along.
        QStringList roles;
        for (const QString &name : names)
            roles << Column(Connect(year), QStringLiteral("SELECT rolname FROM pg_roles WHERE rolname = ?"), {name});
        Disconnect();
        return roles;
    }

    QStringList PartialFiles()
    {
        // Scratch files can lie in the data folder or in the backup folder, so both are searched,
        // hidden names included.
        return FilesIn(storage.dataFolder).filter(QStringLiteral(".tarnolis-")) + FilesIn(backups).filter(QStringLiteral(".tarnolis-"));
    }

    // Starts the helper on the operation, in a loop until it is killed.
    void StartHelper(QProcess &helper, const QString &operation, const QString &fileOrFolder)
    {
        // The helper reads these by position. The database name comes last because it is left out
        // when the test has none of its own.
        QStringList args{operation, GetParam() == DbEngine::PostgreSQL ? QStringLiteral("postgresql") : QStringLiteral("sqlite"),
                         storage.dataFolder, year, fileOrFolder, Source().sqliteFile};
        if (!serverDataBase.isEmpty())
            args << serverDataBase;
        // Keeps error output away from the lines that report finished rounds, which a test reads
        // and checks one by one.
        helper.setProcessChannelMode(QProcess::SeparateChannels);
        helper.start(QStringLiteral(TARNOLIS_CRASH_HELPER), args);
        ASSERT_TRUE(helper.waitForStarted());
    }
};

TEST_P(CrashTest, AKilledBackupOrRestoreLeavesNothingAfterTheNextStart)
{
    const bool pg = GetParam() == DbEngine::PostgreSQL;
    AddRows(year, 51, 400000); // long enough to be caught midway
    const auto before = Contents(year);
    const QString file = BackupNow(year);
    for (const QString &operation : {QStringLiteral("backup"), QStringLiteral("restore")}) {
        SCOPED_TRACE(operation.toStdString());
        QStringList leftSchemas, leftFiles;
        QList<pid_t> tools;
        // A kill can fall into a moment in which nothing is left behind, so it is tried up to five
        // times. The first attempt that leaves a schema or a file ends the loop.
        for (int attempt = 0; attempt < 5 && leftSchemas.isEmpty() && leftFiles.isEmpty(); ++attempt) {
            QProcess helper;
            ASSERT_NO_FATAL_FAILURE(StartHelper(helper, operation, operation == QLatin1String("backup") ? backups : file));
            // Midway: its scratch file or schema is there, and on PostgreSQL a client tool of it runs.
            QDeadlineTimer deadline(120000);
            for (;;) {
                ASSERT_FALSE(deadline.hasExpired()) << "never caught midway";
                // The helper repeats its work until it is killed. If it has ended by itself,
                // something went wrong, and its output tells what.
                ASSERT_EQ(helper.state(), QProcess::Running) << helper.readAllStandardOutput().toStdString();
                const bool working = pg ? !ScratchSchemasNow().isEmpty() || !PartialFiles().isEmpty() : !PartialFiles().isEmpty();
                // Taken in the same round as the look at the scratch files, so the list holds the
                // tools that were running right before the kill.
                tools = ChildrenOf(pid_t(helper.processId()));
                if (working && (!pg || !tools.isEmpty()))
                    break;
                QThread::msleep(2);
            }
            ::kill(pid_t(helper.processId()), SIGKILL);
            helper.waitForFinished();
            // Read only after the helper is known to be dead, so nothing it was still doing can
            // change the list.
            leftFiles = PartialFiles();
            if (pg)
                leftSchemas = ScratchSchemasNow();
        }
        // Without leftovers the checks below would pass without having tested anything.
        ASSERT_FALSE(leftSchemas.isEmpty() && leftFiles.isEmpty()) << "the kill never left anything to clean";
        // Its client tools ended with it.
        QDeadlineTimer gone(20000);
        // The tools may need a moment to notice that the program is gone. Twenty seconds is the
        // limit, and one that still runs after that is reported by its number.
        while (!gone.hasExpired() && std::any_of(tools.begin(), tools.end(), Alive))
            QThread::msleep(20);
        for (pid_t tool : tools)
            EXPECT_FALSE(Alive(tool)) << "tool " << tool << " outlived the program";

        // The next start: nothing left (the server may take a moment to see the dead session go).
        ASSERT_NO_FATAL_FAILURE(CleanUp());
        EXPECT_EQ(PartialFiles(), QStringList());
        if (pg) {
            EXPECT_EQ(ScratchSchemasNow(), QStringList());
            // Looks for roles under the names of the schemas that were left, which is why those
            // names were kept from before the cleanup.
            EXPECT_EQ(RolesOf(leftSchemas), QStringList());
        }
        // The file was made from this same state, so restores that the helper completed before the
        // kill make no difference. A change would come from a half-done restore or from the
        // cleanup.
        EXPECT_EQ(Contents(year), before);
    }
}

TEST_P(CrashTest, TheCleanupLeavesTheWorkOfALivingJobAlone)
{
    AddRows(year, 51, 100000);
    const QString file = BackupNow(year);
    for (const QString &operation : {QStringLiteral("backup"), QStringLiteral("restore")}) {
        SCOPED_TRACE(operation.toStdString());
        QProcess helper;
        ASSERT_NO_FATAL_FAILURE(StartHelper(helper, operation, operation == QLatin1String("backup") ? backups : file));
        // Another terminal starts, and backs up, again and again while the job works.
        int rounds = 0;
        // Counts rounds the helper finished, not cleanups, so at least five complete operations
        // ran with cleanups going on beside them.
        QDeadlineTimer deadline(120000);
        while (rounds < 5 && !deadline.hasExpired() && helper.state() == QProcess::Running) {
            ASSERT_TRUE(engine().RemoveLeftovers({backups}).ok());
            // Waits up to five milliseconds for output and then goes round again, so the cleanups
            // follow each other closely.
            helper.waitForReadyRead(5);
            while (helper.canReadLine()) {
                const QByteArray line = helper.readLine().trimmed();
                // A round that the cleanup had disturbed would report something other than ok, and
                // the line is then shown.
                ASSERT_TRUE(line.endsWith(" ok")) << line.toStdString();
                ++rounds;
            }
        }
        EXPECT_EQ(helper.state(), QProcess::Running) << helper.readAllStandardOutput().toStdString();
        EXPECT_GE(rounds, 5);
        ::kill(pid_t(helper.processId()), SIGKILL);
        helper.waitForFinished();
        // The kill above leaves leftovers of its own, which have to be gone before the next
        // operation starts.
        ASSERT_NO_FATAL_FAILURE(CleanUp());
    }
}

TEST_P(CrashTest, TheCleanupNeverTakesAYearWhoseNameBeginsAsAScratchName)
{
    // A firm may well be called "tarnolisab"; a server that reads backslashes in string
    // literals as escapes must not widen the cleanup to its year either.
    if (GetParam() == DbEngine::PostgreSQL)
        ASSERT_TRUE(AdminExec(storage, QStringLiteral("ALTER DATABASE %1 SET standard_conforming_strings = off").arg(serverDataBase)));
    // Ten letters whose first eight are those of the scratch names, with a letter where they have
    // an underscore. The server setting above applies to sessions opened after it, so it is
    // changed before this year is made and the cleanup runs.
    const QString firmYear = QStringLiteral("Tarnolisab1405");
    CreateYear(firmYear);
    AddRows(firmYear, 1, 10);
    const auto before = Contents(firmYear);
    // The data folder is passed along with the backup folder, so on SQLite the cleanup also looks
    // where the year's own file lies.
    ASSERT_TRUE(engine().RemoveLeftovers({backups, storage.dataFolder}).ok());
    EXPECT_EQ(Contents(firmYear), before);
    EXPECT_EQ(Contents(year).first, 50);
}

// A TEST_P runs only when its suite is instantiated, so a new fixture class needs a line of its
// own here. Its base class being listed is not enough.
INSTANTIATE_TEST_SUITE_P(Engines, BackupEngineTest, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, BackupRefusalTest, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, IsolatedBackupTest, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, CrashTest, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, PgBackupTest, ::testing::Values(DbEngine::PostgreSQL), EngineName);
