#pragma once

// The long database jobs: creating a fiscal-year database, restoring a backup over the current
// year and restoring the previous year's backup into a new one. Each job runs on a worker
// thread with connections of its own and never touches the data module or the dialogs there;
// its completion handler runs on the main thread, closes the progress window and reports.

#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

#include "data/storage/BackupEngine.h"
#include "data/MethodsConnection.h"
#include "data/storage/RestoredYear.h"
#include "data/storage/WindowRequests.h"

extern const QString ProgressCaptionText; // the progress window's own caption and prompt
extern const QString ProgressPromptText;
extern const QString CreateYearCaptionText;
extern const QString CreateYearPromptText;
extern const QString RestoreCaptionText;
extern const QString RestorePromptText;
extern const QString PreviousYearCaptionText;
extern const QString PreviousYearPromptText;
extern const QString JobErrorText;           // followed by a line break and the failure
extern const QString YearExistsText;         // followed by a line break and "(" name ")"
extern const QString TemplateMissingText;    // followed by a line break and the template's path
extern const QString YearFolderMissingText;  // followed by a line break and the folder
extern const QString YearCreatedOpenText;    // + name + YearCreatedCloseText
extern const QString YearCreatedCloseText;
extern const QString BackupRestoredText;     // followed by a line break and the file
extern const QString PreviousYearRestoredText;
extern const QString TransferAccountsText;
extern const QString BackupFileFilter;       // "description|pattern"
// The question before a restore: %s the year, %s the backup's date and time.
extern const QString ConfirmRestoreText;

// The Solar date and time a backup file was made, "yyyy/mm/dd hh:mm:ss": from the name the
// program wrote it under, else from the file's own time.
QString BackupFileDate(const QString &File);

// A job: made on the main thread, started once, frees itself after its completion handler.
class TDBJobThread : public QThread
{
    Q_OBJECT
public:
    ~TDBJobThread() override;

    std::unique_ptr<TProgressView> ProgressForm;
    YearStorage Storage;       // where the server keeps its years, taken on the main thread
    QString DataBaseName;      // the year created or replaced
    QString BackupFileName;    // the backup file restored
    QString TemplateFile;      // SQLite: the year template file a new year is made from and a restore is held against
    QString ErrorMessage;      // the failure, kept by the worker for the completion handler
    QString Note;              // what a restore changed in the file's rows, added to its closing message

    // Shows the window, closes the program's connections when the job replaces the open year,
    // and starts the worker.
    void Launch();

signals:
    // After the completion handler, on the main thread.
    void Completed(bool Succeeded);

protected:
    TDBJobThread() = default;
    void run() final;
    virtual void Execute() = 0;     // worker thread
    virtual void JobCompleted() = 0; // main thread
    virtual bool Failed() const = 0;
    virtual bool ClosesConnections() const = 0;
    virtual QString Caption() const = 0;
    virtual QString Prompt() const = 0;
    void ShowProgressWindow();

private:
    void Finish();
};

// Tells the caller of a year's creation whether the database is there now. Runs exactly once:
// at once when no job starts, else after the job's completion handler.
using TCreateYearDone = std::function<void(bool DataBaseReady)>;

class TCreateNewDBThread : public TDBJobThread
{
    Q_OBJECT
public:
    bool DBError = false;
    bool DataBaseReady = false; // made here, or found made by another terminal meanwhile
    TCreateYearDone OnDone;

protected:
    void Execute() override;
    void JobCompleted() override;
    bool Failed() const override { return DBError; }
    bool ClosesConnections() const override { return false; }
    QString Caption() const override { return CreateYearCaptionText; }
    QString Prompt() const override { return CreateYearPromptText; }
};

// Restores BackupFileName over DataBaseName; failures are published in DBErrorFlag.
class TRestoreThread : public TDBJobThread
{
    Q_OBJECT
protected:
    void Execute() override;
    void JobCompleted() override;
    bool Failed() const override;
    // What the restored copy is held against before it takes the year's place.
    virtual std::unique_ptr<RestoredYearCheck> Check() const;
    bool ClosesConnections() const override { return true; }
    QString Caption() const override { return RestoreCaptionText; }
    QString Prompt() const override { return RestorePromptText; }
    // After a refused or failed restore: the connections open again on the year as it was.
    void GoOnInTheYear();
    bool RestoreFailed = false;
};

// The previous year's backup restored into the new year before its balances are carried over.
class TOpenAccountsThread : public TRestoreThread
{
    Q_OBJECT
public:
    QString PeriodStart; // the new period's first day: every dated row of the backup lies before it
    // The firm's previous period: the backup must be that year of that firm, its documents inside it.
    std::optional<TYearIdentity> Previous;

protected:
    std::unique_ptr<RestoredYearCheck> Check() const override;
    void JobCompleted() override;
    QString Caption() const override { return PreviousYearCaptionText; }
    QString Prompt() const override { return PreviousYearPromptText; }
};

// Creates the database named by CurrentConnInfo's DataBaseName after the new period's row was
// posted. True when the job started. OnDone tells the caller whether the database exists in
// the end, so a row whose database could not be made is taken back.
bool StartCreateFiscalYearDatabase(TCreateYearDone OnDone = {});

// Asks for a backup file and restores it over the current year; nullptr when none was chosen.
TRestoreThread *StartRestoreBackupThread();

// Restores the previous year's backup over the current (new) year; nullptr for an empty name or
// after a failed question (shown). A backup holding a row dated on or after the current period's
// first day is refused, and so is, when the open year has a period, a backup that is not the
// firm's previous period or whose documents lie outside that period's dates. A refused or failed
// restore leaves the year as it was and the program open on it.
TOpenAccountsThread *StartRestorePreviousYearThread(const QString &BackupFileName);
