/*
 * Runs the year-database jobs (create, back up, restore, drop) for real on SQLite and PostgreSQL
 * and checks the messages, windows, files and rows they leave behind. The jobs take their year
 * from the global CurrentConnInfo and their backup folder from SystemSettingsRecord, so both must
 * be set before a job starts. Dialogs, pickers, progress windows and the clock are scripted by the
 * fixture, which lets a job run without a user and makes its file names predictable. A typical
 * test creates a year through its job, writes the note "before", binds the module, backs up or
 * restores, and reads the notes back over a separate connection to see which state of the data
 * survived.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/storage/BackupSupport.h"
#include "data/ThreadUnit.h"
#include "support/PinnedClock.h"

namespace {

const QString Year = QStringLiteral("Tjob1404");
const QString OtherYear = QStringLiteral("Tjob1403");
// 1404/01/05 10:11:12 in Tehran's calendar; the clock is pinned, so the stamp is known.
const QDateTime PinnedNow(QDate(2025, 3, 25), QTime(10, 11, 12));
// 1 Farvardin 1404 fell on 21 March 2025, so 25 March is day 05 of month 01. Dashes stand where a
// date and time would have slashes and colons, because the stamp becomes part of a file name.
const QString PinnedStamp = QStringLiteral("1404-01-05--10-11-12");

// Records the progress windows the jobs show, and what happened while each was open.
struct RecordedWindows {
    // Counts itself in on construction and out on destruction, so the count is back at 0 only when
    // the job has destroyed the window it was given. The owner is a plain pointer and must outlive
    // the view.
    struct View : TProgressView {
        View(RecordedWindows *owner) : owner(owner) { owner->open++; }
        ~View() override { owner->open--; }
        RecordedWindows *owner;
    };
    RecordedWindows()
    {
        // The lambda captures this object, so a RecordedWindows must stay where it was built; a
        // copy would still record into the first one. Caption and prompt are joined with "|" so
        // that one string comparison covers both.
        scripted.progress = [this](const QString &caption, const QString &prompt) -> std::unique_ptr<TProgressView> {
            shown << caption + QLatin1Char('|') + prompt;
            return std::make_unique<View>(this);
        };
    }
    QStringList shown;
    int open = 0;
    ScriptedWindows scripted;
};

// Scripts the file picker of the restore and records where it started.
struct ScriptedFilePicker {
    // The answer is read when the picker is called, not when it is built, so a test may set it
    // afterwards. Left unset it is a null string, which plays the user who chooses no file.
    ScriptedFilePicker()
    {
        scripted.openBackupFile = [this](const QString &folder, const QString &filter) {
            asked << folder + QLatin1Char('|') + filter;
            return answer;
        };
    }
    QString answer;
    QStringList asked;
    ScriptedWindows scripted;
};

// Fixture for one engine per run. It owns a test server, a temporary backup folder and the module
// whose shared connection the jobs close and reopen.
class Jobs : public ::testing::TestWithParam<DbEngine>
{
protected:
    void SetUp() override
    {
        // The shared globals outlive a test, so they are reset before anything else; otherwise a
        // folder, flag or connection of the previous test could decide this one.
        ResetSharedGlobals();
        // A fatal assertion inside a helper returns only from that helper. The wrapper stops SetUp
        // here as well, so no test goes on without its server.
        ASSERT_NO_FATAL_FAILURE(server.start());
        ASSERT_TRUE(backups.isValid());
        SystemSettingsRecord = TSystemSettings();
        SystemSettingsRecord.BackupPath = backups.path();
        // A restore is expected to ask for a new sign-in only when it replaced the user's own
        // year, so the hook merely counts and the tests compare the count with 1 or 0.
        signInAgain.signInAgain = [this] { signIns++; };
        CurrentConnInfo = server.on(Year);
    }

    void TearDown() override
    {
        // Lets go of the shared connections while the server member is still alive, since members
        // are destroyed only after TearDown.
        TMethods::CloseDataBaseConnections();
    }

    // Runs until the job's completion handler has run; false when it never did.
    static bool WaitFor(TDBJobThread *job, bool *succeeded = nullptr)
    {
        // The spy sees only what is emitted after it is attached, so call this straight after the
        // start, before events are processed. The limit is 120000 ms, two minutes for each wait.
        QSignalSpy spy(job, &TDBJobThread::Completed);
        if (!spy.wait(120000))
            return false;
        // The first argument of the first recorded signal is the job's own verdict. The pointer
        // may be left out when a test judges the outcome by messages and rows instead.
        if (succeeded)
            *succeeded = spy.first().first().toBool();
        return true;
    }

    // Creates the year through its job; answers what the job told its caller.
    QList<bool> createYear(const QString &name)
    {
        // The year to create is passed through the global, and it stays selected after the return;
        // later calls in a test rely on that.
        CurrentConnInfo = server.on(name);
        // A list tells three outcomes apart: empty when the callback never ran, {false} for a
        // failed creation, {true} for a year that is ready.
        QList<bool> done;
        EXPECT_TRUE(StartCreateFiscalYearDatabase([&done](bool ready) { done << ready; }));
        EXPECT_TRUE(QTest::qWaitFor([&done] { return !done.isEmpty(); }, 120000));
        return done;
    }

    // A year created and bound, with one note, and the messages forgotten.
    void boundYearWithANote(const QString &name)
    {
        // The order matters: the year must exist before a note can be added, and the messages are
        // cleared last because creating the year shows one of its own. A test can then compare the
        // whole list of messages with what its own steps said.
        ASSERT_EQ(createYear(name), QList<bool>{true});
        ASSERT_NO_FATAL_FAILURE(addNote(name, QStringLiteral("before")));
        ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
        dialogs.clear();
    }

    // Opens a connection apart from module.ADOConn, so a test can look into a year that is not
    // bound, or whose shared connection a job has closed. CurrentConnInfo is not touched.
    QSqlDatabase yearConnection(const QString &name)
    {
        QSqlError error;
        QSqlDatabase db = OwnConnection(TMethods::GetConnectionString(server.info, name), &error);
        EXPECT_TRUE(db.isOpen()) << error.text().toStdString();
        return db;
    }

    // The notes in the year: the rows a test writes to see what a restore brings back.
    QStringList notes(const QString &name)
    {
        QSqlQuery q(yearConnection(name));
        // Sorting by the code gives the rows a fixed order; without it the list comparisons would
        // depend on the order in which the engine happens to return rows.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT ToDoDescription FROM ToDoJobs ORDER BY ToDo_Code")))
            << q.lastError().text().toStdString();
        QStringList found;
        while (q.next())
            found << q.value(0).toString();
        return found;
    }

    // The assertion ends only this helper, so a test that must not go on after a failed insert has
    // to wrap the call in ASSERT_NO_FATAL_FAILURE.
    void addNote(const QString &name, const QString &text)
    {
        QSqlQuery q(yearConnection(name));
        q.prepare(QStringLiteral("INSERT INTO ToDoJobs (ToDoDescription) VALUES (?)"));
        q.addBindValue(text);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    QString backupFile(const QString &name, const QString &suffix = QString()) const
    {
        // For Tjob1404 this gives Tjob1404(1404-01-05--10-11-12).BAK in the temporary folder. The
        // suffix goes inside the parentheses, after the stamp.
        return QDir(backups.path()).filePath(name + QLatin1Char('(') + PinnedStamp + suffix + QStringLiteral(").BAK"));
    }

    // Members are built from the top down and destroyed from the bottom up. The server comes first
    // so that it outlives the module and the connections opened on it; keep that order when adding
    // a member.
    TestServer server{GetParam()};
    QTemporaryDir backups;
    ScriptedDialogs dialogs;
    // Collects the codes with which the program would have been ended; an empty list means that a
    // job left it running.
    RecordedEndProgram ended;
    RecordedWindows windows;
    TDataModule module;
    // Holds the time still for the whole test, which is what makes backupFile able to foretell a
    // name.
    PinnedClock clock{PinnedNow};
    int signIns = 0;
    ScriptedWindows signInAgain;
};

} // namespace

TEST_P(Jobs, ANewYearIsCreatedWithItsFoldersAndBinds)
{
    ASSERT_EQ(createYear(Year), QList<bool>{true});
    EXPECT_EQ(windows.shown, QStringList{CreateYearCaptionText + QLatin1Char('|') + CreateYearPromptText});
    // The progress window must be gone by the time the caller hears of the result, so the count is
    // read straight after the callback.
    EXPECT_EQ(windows.open, 0);
    EXPECT_EQ(dialogs.texts(), QStringList{YearCreatedOpenText + Year + YearCreatedCloseText});
    EXPECT_EQ(dialogs.messages().first().kind, mtInformation);
    EXPECT_TRUE(QFileInfo(DataRoot() + Year).isDir());
    // Starts at the value that would fail the test, so the true checked below can only have come
    // from the call.
    bool exists = false;
    ASSERT_TRUE(TMethods::CheckDataBaseExists(CurrentConnInfo, exists));
    EXPECT_TRUE(exists);
    EXPECT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
    EXPECT_TRUE(module.Open(module.Tbl_Units));
    EXPECT_TRUE(ended.codes.isEmpty());
}

TEST_P(Jobs, CreatingAnExistingYearSaysSoAndStartsNoJob)
{
    ASSERT_EQ(createYear(Year), QList<bool>{true});
    // A row that creation alone would never write. Finding it at the end shows that the existing
    // database was left alone and not built anew.
    addNote(Year, QStringLiteral("kept"));
    dialogs.clear();
    windows.shown.clear();
    QList<bool> done;
    // False means that no job was started, yet the callback has been called by the time the
    // function returns, so there is nothing to wait for.
    EXPECT_FALSE(StartCreateFiscalYearDatabase([&done](bool ready) { done << ready; }));
    EXPECT_EQ(done, QList<bool>{true}); // the database is there: the period row may stay
    EXPECT_EQ(dialogs.texts(), QStringList{YearExistsText + QStringLiteral("\n(") + Year + QLatin1Char(')')});
    EXPECT_EQ(dialogs.messages().first().kind, mtError);
    EXPECT_TRUE(windows.shown.isEmpty());
    EXPECT_EQ(notes(Year), QStringList{QStringLiteral("kept")});
}

TEST_P(Jobs, AFailedCreationTellsTheCallerToTakeThePeriodBack)
{
    CurrentConnInfo = server.on(QStringLiteral("Year-1404")); // not a name a database may carry
    QList<bool> done;
    // The start still answers true, because the name is refused inside the job. The caller
    // therefore learns of the failure from the callback and not from this return value.
    EXPECT_TRUE(StartCreateFiscalYearDatabase([&done](bool ready) { done << ready; }));
    ASSERT_TRUE(QTest::qWaitFor([&done] { return !done.isEmpty(); }, 120000));
    EXPECT_EQ(done, QList<bool>{false});
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.lastText().startsWith(JobErrorText + QLatin1Char('\n') + backup_detail::kMsgInvalidName));
    // A refused name must not leave a folder behind under the data root.
    EXPECT_FALSE(QFileInfo(DataRoot() + QStringLiteral("Year-1404")).exists());
}

TEST_P(Jobs, ABackupIsNamedAfterTheYearAndTheSolarTime)
{
    ASSERT_NO_FATAL_FAILURE(boundYearWithANote(Year));
    ASSERT_TRUE(TMethods::BackupDataBase(Year));
    // The whole list is compared, so an extra message would fail as well. The path stands between
    // apostrophes on a line of its own.
    EXPECT_EQ(dialogs.texts(), QStringList{BackupCreatedText + QStringLiteral("\n'") + backupFile(Year) + QLatin1Char('\'')});
    EXPECT_EQ(dialogs.messages().first().kind, mtInformation);
    EXPECT_TRUE(QFileInfo(backupFile(Year)).isFile());
}

TEST_P(Jobs, TwoBackupsInOneSecondMakeTwoFiles)
{
    ASSERT_NO_FATAL_FAILURE(boundYearWithANote(Year));
    ASSERT_TRUE(TMethods::BackupDataBase(Year));
    addNote(Year, QStringLiteral("between"));
    ASSERT_TRUE(TMethods::BackupDataBase(Year));
    // The clock does not move, so both backups ask for the same name. The second one gets its
    // number after the closing parenthesis: Tjob1404(1404-01-05--10-11-12)_2.BAK.
    const QString second = QDir(backups.path()).filePath(Year + QLatin1Char('(') + PinnedStamp + QStringLiteral(")_2.BAK"));
    EXPECT_EQ(dialogs.texts(), (QStringList{BackupCreatedText + QStringLiteral("\n'") + backupFile(Year) + QLatin1Char('\''),
                                            BackupCreatedText + QStringLiteral("\n'") + second + QLatin1Char('\'')}));
    // Two files on disk prove that the second backup did not overwrite the first, which the
    // messages alone would not show.
    EXPECT_EQ(QDir(backups.path()).entryList(QDir::Files).size(), 2);
}

TEST_P(Jobs, TheFirstBackupAsksForTheFolderAndKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(boundYearWithANote(Year));
    // Undoes the folder chosen in SetUp, to bring back the state of a program that has never made
    // a backup.
    SystemSettingsRecord.BackupPath = QString();
    QStringList asked;
    {
        // Scripted only for this block; the callback captures locals of the test by reference and
        // must not be called after they are gone.
        ScriptedWindows folders;
        folders.browseForFolder = [&](const QString &title) {
            asked << title;
            return backups.path();
        };
        EXPECT_TRUE(TMethods::BackupDataBase(Year));
        EXPECT_TRUE(TMethods::BackupDataBase(Year));
    }
    // One question for two backups: the second took the folder from the settings.
    EXPECT_EQ(asked, QStringList{BackupFolderPromptText});
    // Loading into a fresh record shows that the folder was stored for the next start, and not
    // merely kept in the global record.
    TSystemSettings saved;
    LoadSystemSettings(saved);
    EXPECT_EQ(saved.BackupPath.text(), backups.path());
    EXPECT_EQ(QDir(backups.path()).entryList(QDir::Files).size(), 2);
}

TEST_P(Jobs, ABackupWithoutAFolderWarnsAndWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(boundYearWithANote(Year));
    // At least 201 characters come on top of the temporary path, more than the settings record can
    // hold.
    const QString tooLong = backups.path() + QLatin1Char('/') + QString(200, QLatin1Char('d'));
    // An unanswered question gives one warning. A folder that is too long gives two, first the
    // refusal with the path and then the same warning, because after the refusal there is still no
    // folder.
    const struct {
        QString chosen;
        QStringList said;
    } cases[] = {
        {QString(), {BackupFolderMissingText}},
        // A folder longer than the record holds is refused aloud, never dropped in silence.
        {tooLong, {BackupFolderTooLongText + QLatin1Char('\n') + tooLong, BackupFolderMissingText}},
    };
    for (const auto &c : cases) {
        // Cleared in each round, so that a path left by one case could not spare the next one its
        // question.
        SystemSettingsRecord.BackupPath = QString();
        dialogs.clear();
        {
            ScriptedWindows folders;
            folders.browseForFolder = [&](const QString &) { return c.chosen; };
            EXPECT_FALSE(TMethods::BackupDataBase(Year)) << c.chosen.toStdString();
        }
        EXPECT_EQ(dialogs.texts(), c.said);
        EXPECT_EQ(dialogs.messages().first().kind, mtWarning);
        EXPECT_TRUE(SystemSettingsRecord.BackupPath.isEmpty());
    }
    EXPECT_TRUE(QDir(backups.path()).entryList(QDir::Files).isEmpty());
}

TEST_P(Jobs, ABackupFolderSpelledWithPersianLettersIsKeptExactly)
{
    ASSERT_NO_FATAL_FAILURE(boundYearWithANote(Year));
    // The name holds spaces and a zero-width non-joiner besides the Persian letters. It has to
    // come back character for character, since a lost or replaced one would point to a different
    // folder.
    const QString folder = backups.path() + QStringLiteral("/نسخه‌های پشتیبان کاری");
    ASSERT_TRUE(QDir().mkpath(folder));
    SystemSettingsRecord.BackupPath = QString();
    {
        ScriptedWindows folders;
        folders.browseForFolder = [&](const QString &) { return folder; };
        EXPECT_TRUE(TMethods::BackupDataBase(Year)) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(backupFile(Year)).fileName()});
    TSystemSettings saved;
    LoadSystemSettings(saved);
    EXPECT_EQ(saved.BackupPath.text(), folder);
}

TEST_P(Jobs, ARestoreBringsTheBackupBackAndAsksForANewSignIn)
{
    ASSERT_NO_FATAL_FAILURE(boundYearWithANote(Year));
    ASSERT_TRUE(TMethods::BackupDataBase(Year));
    // Written after the backup, so it exists only in the live year. A restore that truly replaced
    // the data must make it disappear.
    addNote(Year, QStringLiteral("after"));
    dialogs.clear();
    ScriptedFilePicker picker;
    picker.answer = backupFile(Year);
    // The year and the backup's date are named before anything is replaced.
    const QString question = FormatMessageText(ConfirmRestoreText, {Year, BackupFileDate(backupFile(Year))});
    // Scripts the Yes for exactly this question; without an answer prepared beforehand the start
    // could not get past its confirmation.
    dialogs.expectMessage(mrYes, question);
    TRestoreThread *job = StartRestoreBackupThread();
    ASSERT_NE(job, nullptr);
    EXPECT_FALSE(module.ADOConn.isOpen()); // the year is let go while it is replaced
    bool succeeded = false;
    ASSERT_TRUE(WaitFor(job, &succeeded));
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(picker.asked, QStringList{backups.path() + QLatin1Char('|') + BackupFileFilter});
    EXPECT_TRUE(BackupFileFilter.contains(QStringLiteral("*.BAK")));
    // Only the last entry is compared because creating the year has already shown a window of its
    // own.
    EXPECT_EQ(windows.shown.last(), RestoreCaptionText + QLatin1Char('|') + RestorePromptText);
    EXPECT_EQ(windows.open, 0);
    EXPECT_EQ(dialogs.messages().first().kind, mtConfirmation);
    EXPECT_EQ(dialogs.texts(), (QStringList{question, BackupRestoredText + QLatin1Char('\n') + backupFile(Year)}));
    EXPECT_FALSE(DBErrorFlag);
    // The job reopens the shared connection itself, so the module can open tables again without
    // another bind.
    EXPECT_TRUE(module.ADOConn.isOpen());
    EXPECT_TRUE(module.Open(module.Tbl_ToDoJobs));
    // The restored year brings its own users with it, so the person at work has to sign in once
    // more, and exactly once.
    EXPECT_EQ(signIns, 1);
    EXPECT_TRUE(ended.codes.isEmpty());
    EXPECT_EQ(notes(Year), QStringList{QStringLiteral("before")});
}

TEST_P(Jobs, ARestoreAnsweredNoChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(boundYearWithANote(Year));
    ASSERT_TRUE(TMethods::BackupDataBase(Year));
    addNote(Year, QStringLiteral("after"));
    dialogs.clear();
    ScriptedFilePicker picker;
    picker.answer = backupFile(Year);
    dialogs.expectMessage(mrNo);
    // A null job means that nothing was started, so the checks below can follow at once. The
    // connection must not have been closed in anticipation of a Yes.
    EXPECT_EQ(StartRestoreBackupThread(), nullptr);
    EXPECT_TRUE(module.ADOConn.isOpen());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.lastText().contains(Year)) << dialogs.lastText().toStdString();
    EXPECT_EQ(notes(Year), (QStringList{QStringLiteral("before"), QStringLiteral("after")}));
}

TEST(BackupFileDate, IsTheStampOfTheNameOrTheFilesOwnTime)
{
    // The stamp in the name wins and no file needs to exist for it. The _2 of a second backup is
    // ignored, so both names give the same date.
    EXPECT_EQ(BackupFileDate(QStringLiteral("/b/TGM1403(1403-02-10--09-08-07).BAK")), QStringLiteral("1403/02/10 09:08:07"));
    EXPECT_EQ(BackupFileDate(QStringLiteral("/b/TGM1403(1403-02-10--09-08-07)_2.BAK")), QStringLiteral("1403/02/10 09:08:07"));
    QTemporaryDir folder;
    const QString renamed = folder.filePath(QStringLiteral("copy.BAK"));
    QFile file(renamed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The file is closed after its creation and opened again, so that setFileTime acts on a
    // finished file; it needs an open one, and ReadWrite does not truncate.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // 20 March 2024 was 1 Farvardin 1403, hence 1403/01/01. The name copy.BAK carries no stamp, so
    // the modification time is all that is left to read.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 3, 20), QTime(10, 11, 12)), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(BackupFileDate(renamed), QStringLiteral("1403/01/01 10:11:12"));
}

TEST_P(Jobs, ARestoreWithNoFileChosenChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(boundYearWithANote(Year));
    ScriptedFilePicker picker; // answers nothing
    EXPECT_EQ(StartRestoreBackupThread(), nullptr);
    EXPECT_EQ(picker.asked.size(), 1);
    EXPECT_TRUE(module.ADOConn.isOpen());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Creating the year may have left windows in the list, so the check is only that the restore
    // window is not the latest of them.
    EXPECT_TRUE(windows.shown.isEmpty() || windows.shown.last() != RestoreCaptionText + QLatin1Char('|') + RestorePromptText);
}

TEST_P(Jobs, ThePreviousYearsBackupReplacesTheNewYear)
{
    ASSERT_NO_FATAL_FAILURE(boundYearWithANote(OtherYear));
    ASSERT_TRUE(TMethods::BackupDataBase(OtherYear));
    const QString previousBackup = backupFile(OtherYear);
    // The other year is let go before the new one is created and bound, so the shared connection
    // does not stay on the year that only served as the source.
    TMethods::CloseDataBaseConnections();
    ASSERT_NO_FATAL_FAILURE(boundYearWithANote(Year));
    // Both years hold the note "before", so that one proves nothing. It is the absence of this
    // second note at the end that shows the new year was replaced.
    addNote(Year, QStringLiteral("new year"));
    // An empty path starts no job. The message list compared further down has a single entry, so
    // this call is also expected to say nothing.
    EXPECT_EQ(StartRestorePreviousYearThread(QString()), nullptr);
    TOpenAccountsThread *job = StartRestorePreviousYearThread(previousBackup);
    ASSERT_NE(job, nullptr);
    ASSERT_TRUE(WaitFor(job));
    EXPECT_EQ(windows.shown.last(), PreviousYearCaptionText + QLatin1Char('|') + PreviousYearPromptText);
    EXPECT_EQ(dialogs.texts(), QStringList{PreviousYearRestoredText + QStringLiteral("\n\n") + TransferAccountsText});
    // The wording is spelled out here because the comparison above uses the same constants as the
    // program and would accept any text they hold.
    EXPECT_TRUE(dialogs.texts().value(0).endsWith(QStringLiteral("را بزنید تا حسابها و اسناد تنظیم شوند.")));
    EXPECT_TRUE(module.ADOConn.isOpen());
    // Unlike the restore of a chosen backup, this one does not interrupt the user with a new
    // sign-in.
    EXPECT_EQ(signIns, 0);
    EXPECT_EQ(notes(Year), QStringList{QStringLiteral("before")});
}

// Adds nothing to the fixture; the separate type gives the refusal tests a suite name of their
// own, which needs its own instantiation below.
class RefusedRestore : public Jobs
{
};

TEST_P(RefusedRestore, ABadOrForeignFileIsRefusedAndTheYearIsUntouched)
{
    ASSERT_NO_FATAL_FAILURE(boundYearWithANote(Year));
    ASSERT_TRUE(TMethods::BackupDataBase(Year));
    const QString backup = backupFile(Year);
    addNote(Year, QStringLiteral("after"));
    // Taken after the second note, so it differs from what the backup holds. A year that was
    // restored by mistake would show one note instead of two.
    const QStringList before = notes(Year);

    QFile original(backup);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();
    // Half of a real backup, no bytes at all, and 4000 bytes of something else. The length 40 is
    // given for the last one because the text has a NUL after TAPE, where a plain C string would
    // end; it counts the closing NUL too, and 40 repeated 100 times makes the 4000.
    const QList<std::pair<const char *, QByteArray>> files = {
        {"truncated", bytes.left(bytes.size() / 2)},
        {"empty", QByteArray()},
        {"foreign", QByteArray("TAPE\x00\x01 this is another program's backup", 40).repeated(100)},
    };
    for (const auto &[label, content] : files) {
        SCOPED_TRACE(label);
        const QString file = QDir(backups.path()).filePath(QString::fromLatin1(label) + QStringLiteral(".BAK"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        // Binds again in each round, so that every file meets an open year whatever the previous
        // refusal did to the connection.
        ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
        dialogs.clear();
        ended.codes.clear();
        // Taken just before the job, so the later comparison with one more means that this refusal
        // alone was logged, and logged once.
        const int logged = ErrorLogEntries();
        ScriptedFilePicker picker;
        picker.answer = file;
        dialogs.expectMessage(mrYes);
        TRestoreThread *job = StartRestoreBackupThread();
        ASSERT_NE(job, nullptr);
        // Starts at true, so the false expected below must have been delivered by the job.
        bool succeeded = true;
        ASSERT_TRUE(WaitFor(job, &succeeded));
        EXPECT_FALSE(succeeded);
        EXPECT_TRUE(DBErrorFlag);
        ASSERT_EQ(dialogs.messages().size(), 2); // the question, then the refusal
        EXPECT_EQ(dialogs.messages().last().kind, mtError);
        EXPECT_TRUE(dialogs.lastText().startsWith(JobErrorText + QLatin1Char('\n') + backup_detail::kMsgBackupDamaged))
            << dialogs.lastText().toStdString();
        EXPECT_EQ(ErrorLogEntries(), logged + 1);
        // The program goes on in the year as it was, signed in as before.
        EXPECT_TRUE(ended.codes.isEmpty());
        EXPECT_TRUE(module.ADOConn.isOpen());
        EXPECT_EQ(signIns, 0);
        EXPECT_EQ(notes(Year), before);
    }
}

TEST_P(RefusedRestore, ABackupOfAnotherKindOrVersionIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(boundYearWithANote(Year));
    ASSERT_NO_FATAL_FAILURE(boundYearWithANote(OtherYear));
    TMethods::CloseDataBaseConnections();
    CurrentConnInfo = server.on(Year);
    const QStringList before = notes(Year);
    struct Case {
        const char *label;
        QString change;
    };
    // The changes add up, since the source year is not rebuilt between rounds: first its version
    // is raised by one, then its SchemaInfo rows are removed, which makes the raised version
    // irrelevant.
    const QList<Case> cases = {
        {"another version", QStringLiteral("UPDATE SchemaInfo SET Version = Version + 1")},
        {"another kind", QStringLiteral("DELETE FROM SchemaInfo")},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        {
            QSqlQuery q(yearConnection(OtherYear));
            ASSERT_TRUE(q.exec(c.change)) << q.lastError().text().toStdString();
        }
        // The query above lives in its own block so that it is gone before its connection is
        // closed here.
        CloseOwnConnections();
        CurrentConnInfo = server.on(OtherYear);
        SystemSettingsRecord.BackupPath = backups.path();
        // Moves the clock on by 1 and then 2 seconds, giving stamps that end in 13 and 14, so each
        // round writes a backup under its own name.
        PinnedClock later(PinnedNow.addSecs(++n));
        dialogs.clear();
        ASSERT_TRUE(TMethods::BackupDataBase(OtherYear));
        // The message quotes the path between apostrophes, so field 1 of a split at that character
        // is the path itself.
        const QString file = dialogs.lastText().section(QLatin1Char('\''), 1, 1);
        CurrentConnInfo = server.on(Year);
        ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
        dialogs.clear();
        ended.codes.clear();
        // This start hands back a job that also fits a TRestoreThread pointer, so its refusals can
        // be awaited just like those of an ordinary restore.
        TRestoreThread *job = StartRestorePreviousYearThread(file);
        ASSERT_NE(job, nullptr);
        ASSERT_TRUE(WaitFor(job));
        // No question is asked on this path, so the refusal is the only message, where the test
        // above counts two.
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.lastText().startsWith(JobErrorText + QLatin1Char('\n') + backup_detail::kMsgBackupForeign))
            << dialogs.lastText().toStdString();
        EXPECT_TRUE(ended.codes.isEmpty());
        EXPECT_TRUE(module.ADOConn.isOpen());
        EXPECT_EQ(notes(Year), before);
    }
}

TEST_P(Jobs, TheOpenYearIsNeverDropped)
{
    ASSERT_NO_FATAL_FAILURE(boundYearWithANote(Year));
    // The year asked for is the one CurrentConnInfo names and the module has open. The note read
    // afterwards shows that the refusal came before any data was lost.
    EXPECT_FALSE(TMethods::DeleteDataBase(server.on(Year)));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().kind, mtError);
    EXPECT_EQ(notes(Year), QStringList{QStringLiteral("before")});
}

TEST_P(Jobs, AnotherYearIsDroppedAndANeverCreatedOneLetsItsPeriodGo)
{
    ASSERT_NO_FATAL_FAILURE(boundYearWithANote(OtherYear));
    TMethods::CloseDataBaseConnections();
    CloseOwnConnections();
    // Moves the current year elsewhere first; as long as OtherYear was the current one, its
    // removal would be refused.
    CurrentConnInfo = server.on(Year);
    EXPECT_TRUE(TMethods::DeleteDataBase(server.on(OtherYear)));
    // A database that does not exist still answers true, because the caller wants it gone and may
    // now remove its period row. Only the message tells the two cases apart.
    EXPECT_TRUE(TMethods::DeleteDataBase(server.on(QStringLiteral("Never1402"))));
    EXPECT_EQ(dialogs.texts(), (QStringList{DataBaseNameOpenText + OtherYear + DataBaseDroppedText,
                                            DataBaseNameOpenText + QStringLiteral("Never1402") + DataBaseAbsentText}));
    // Starts at true so that the false must have been written by the check.
    bool exists = true;
    ASSERT_TRUE(TMethods::CheckDataBaseExists(server.on(OtherYear), exists));
    EXPECT_FALSE(exists);
}

TEST_P(Jobs, TheServerFoldersAreTheProgramsOwn)
{
    QString folder;
    // The number picks the folder: 2 gives the data root, 3 the database folder and 4 the backup
    // folder of the settings. The path comes back through the last argument.
    EXPECT_TRUE(TMethods::GetSQLServerPaths(CurrentConnInfo, 2, folder));
    EXPECT_EQ(folder, QDir::cleanPath(DataRoot()));
    EXPECT_TRUE(TMethods::GetSQLServerPaths(CurrentConnInfo, 4, folder));
    EXPECT_EQ(folder, backups.path());
    EXPECT_TRUE(TMethods::GetSQLServerPaths(CurrentConnInfo, 3, folder));
    EXPECT_EQ(folder, DatabaseFolder());
    // The variable still holds the folder of the previous call, so finding it empty shows that an
    // unknown number clears it and does not leave an old path to be used by mistake.
    EXPECT_FALSE(TMethods::GetSQLServerPaths(CurrentConnInfo, 5, folder));
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_TRUE(SQLErrorFlag);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.lastText().startsWith(QueryErrorText));
}

// GoogleTest expands a suite when the tests are registered, so a TEST_P written after this line
// runs on both engines too.
INSTANTIATE_TEST_SUITE_P(Engines, Jobs, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, RefusedRestore, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);

TEST_P(Jobs, WithoutItsFoldersNoYearIsStarted)
{
    QTemporaryDir elsewhere;
    // A path inside an existing temporary folder that was never made, so the root is certain to be
    // missing.
    const QString missingRoot = elsewhere.filePath(QStringLiteral("gone"));
    SetDataRoot(missingRoot);
    QList<bool> done;
    EXPECT_FALSE(StartCreateFiscalYearDatabase([&done](bool ready) { done << ready; }));
    EXPECT_EQ(done, QList<bool>{false});
    // Each engine misses something different first: SQLite starts a year from a template file and
    // names that file, while PostgreSQL names the folder.
    const QString expected = GetParam() == DbEngine::SQLite
                                 ? TemplateMissingText + QLatin1Char('\n') + YearTemplateFilePath()
                                 : YearFolderMissingText + QLatin1Char('\n') + QDir::cleanPath(missingRoot);
    EXPECT_EQ(dialogs.texts(), QStringList{expected});
    EXPECT_TRUE(windows.shown.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missingRoot));
}
