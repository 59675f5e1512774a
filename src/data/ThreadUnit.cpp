#include "data/ThreadUnit.h"

#include <utility>

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QSqlError>

#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "data/storage/BackupEngine.h"
#include "data/storage/YearTemplates.h"
#include "data/MethodsAdmin.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/TemplateUnit.h"

const QString ProgressCaptionText = QStringLiteral("در حال اجراي برنامه");
const QString ProgressPromptText = QStringLiteral("در حال اجراي برنامه، لطفاً چند لحظه منتظر بمانيد...");
const QString CreateYearCaptionText = QStringLiteral("ايجاد سال مالي جديد");
const QString CreateYearPromptText = QStringLiteral("در حال ايجاد سال مالي جديد، لطفاً چند لحظه صبر كنيد...");
const QString RestoreCaptionText = QStringLiteral("بازخواني نسخه پشتيبان");
const QString RestorePromptText = QStringLiteral("در حال بازخواني نسخه پشتيبان، لطفاً چند لحظه صبر كنيد...");
const QString PreviousYearCaptionText = QStringLiteral("برگردان نسخه پشتيبان سال مالي قبل");
const QString PreviousYearPromptText = QStringLiteral("در حال برگردان پشتيبان،  لطفاً چند لحظه صبر كنيد...");
const QString JobErrorText = QStringLiteral("خطاي پايگاه داده در اجراي دستور بازيابي نسخه پشتيبان!  ");
const QString YearExistsText = QStringLiteral("پايگاه داده زير، قبلاً ايجاد شده است:");
const QString TemplateMissingText = QStringLiteral("فايل پايگاه داده اصلي در مسير برنامه يافت نشد!");
const QString YearFolderMissingText = QStringLiteral("مسير زير براي ايجاد سال مالي وجود ندارد!");
const QString YearCreatedOpenText = QStringLiteral("سال مالي « ");
const QString YearCreatedCloseText = QStringLiteral(" » با موفقيت ايجاد شد.");
const QString BackupRestoredText = QStringLiteral("نسخه پشتيبان موجود در مسير زير بازيابي شد.");
const QString PreviousYearRestoredText = QStringLiteral("پشتيبان سال مالي قبل جايگزين شد!");
const QString TransferAccountsText = QStringLiteral("لطفاً دکمه انتقال حسابها را بزنید تا حسابها و اسناد تنظیم شوند.");
// The program's own backups: <year>(<Solar date and time>).BAK.
const QString BackupFileFilter = QStringLiteral("نسخه هاي پشتيبان سال مالي (*.BAK *.bak)|*.BAK *.bak");
const QString ConfirmRestoreText = QStringLiteral("اطلاعات فعلي سال مالي «%s» با اطلاعات نسخه پشتيبان تاريخ «%s» جايگزين مي شود "
                                                  "و تغييرات بعد از آن از بين مي رود.\r\nآيا نسخه پشتيبان بازيابي شود؟");

namespace {

// The failure as the completion handler shows it: the fixed text, then the engine's account.
QString JobFailure(const QString &detail)
{
    return JobErrorText + QLatin1Char('\n') + detail;
}

// The template's folder under the data root; a missing data root is not made here.
bool TemplateFolderReady()
{
    const QFileInfo folder(QFileInfo(YearTemplateFilePath()).absolutePath());
    return folder.isDir() || (folder.dir().exists() && folder.dir().mkdir(folder.fileName()));
}

template <typename Job>
Job *MakeJob(const QString &dataBaseName, const QString &backupFileName)
{
    auto *job = new Job;
    job->Storage = YearStorageFor(TMethods::GetConnectionString(CurrentConnInfo, MainDataBaseName));
    job->DataBaseName = dataBaseName;
    job->BackupFileName = backupFileName;
    job->TemplateFile = YearTemplateFilePath();
    return job;
}

} // namespace

// ---- TDBJobThread ----

TDBJobThread::~TDBJobThread()
{
    wait();
}

void TDBJobThread::ShowProgressWindow()
{
    ProgressForm = AskWindows().ShowProgress(Caption(), Prompt());
}

void TDBJobThread::Launch()
{
    ShowProgressWindow();
    if (ClosesConnections())
        TMethods::CloseDataBaseConnections();
    // The thread object lives on the main thread, so the queued call runs the handler there.
    connect(this, &QThread::finished, this, &TDBJobThread::Finish, Qt::QueuedConnection);
    start(QThread::NormalPriority);
}

void TDBJobThread::run()
{
    Execute();
}

void TDBJobThread::Finish()
{
    wait(); // the worker's writes are complete and visible from here on
    ProgressForm.reset();
    JobCompleted();
    emit Completed(!Failed());
    deleteLater();
}

// ---- TCreateNewDBThread ----

void TCreateNewDBThread::Execute()
{
    DBError = false;
    DataBaseReady = false;
    ErrorMessage.clear();
    const EngineResult result
        = CreateYearFromTemplate(BackupEngine(Storage), DataBaseName, TemplateFile);
    DataBaseReady = result.ok() || result.status == EngineStatus::AlreadyExists;
    if (result.status == EngineStatus::AlreadyExists) {
        // Another terminal made the same year a moment before: the same words as when it was there first.
        DBError = true;
        ErrorMessage = YearExistsText + QLatin1Char('\n') + QLatin1Char('(') + DataBaseName + QLatin1Char(')');
    } else if (!result.ok()) {
        DBError = true;
        ErrorMessage = JobFailure(result.message);
    }
}

void TCreateNewDBThread::JobCompleted()
{
    if (DBError) {
        ShowMessageDlg(ErrorMessage, mtError, mbOK);
    } else {
        ShowMessageDlg(YearCreatedOpenText + DataBaseName + YearCreatedCloseText, mtInformation, mbOK);
        CreateDataFolders(DataRoot() + DataBaseName);
    }
    if (OnDone)
        OnDone(DataBaseReady);
}

// ---- TRestoreThread ----

void TRestoreThread::Execute()
{
    DBErrorFlag = false;
    ErrorMessage.clear();
    Note.clear();
    RestoreFailed = false;
    const EngineResult result = RestoreYearFromBackup(BackupEngine(Storage), DataBaseName, BackupFileName, TemplateFile, *Check());
    if (!result.ok()) {
        ErrorMessage = JobFailure(result.message);
        RestoreFailed = true;
        DBErrorFlag = true;
    }
    Note = result.note;
}

std::unique_ptr<RestoredYearCheck> TRestoreThread::Check() const
{
    return std::make_unique<TemplateYearCheck>();
}

bool TRestoreThread::Failed() const
{
    return RestoreFailed;
}

void TRestoreThread::GoOnInTheYear()
{
    // Nothing of the year was replaced: the program goes on in it, signed in as before. Opening the
    // connections again clears the shared flag, which still tells the failure.
    TMethods::OpenDataBaseConnections();
    DBErrorFlag = true;
}

// The closing message with what the restore changed in the file's rows, if anything.
static QString WithNote(const QString &text, const QString &note)
{
    return note.isEmpty() ? text : text + QStringLiteral("\n\n") + note;
}

void TRestoreThread::JobCompleted()
{
    if (RestoreFailed) {
        ShowMessageDlg(ErrorMessage, mtError, mbOK);
        LogError(QStringLiteral("EDatabaseError"), ErrorMessage);
        GoOnInTheYear();
        return;
    }
    ShowMessageDlg(WithNote(BackupRestoredText + QLatin1Char('\n') + BackupFileName, Note), mtInformation, mbOK);
    TMethods::OpenDataBaseConnections();
    AskWindows().SignInAgain();
}

std::unique_ptr<RestoredYearCheck> TOpenAccountsThread::Check() const
{
    if (PeriodStart.isEmpty())
        return TRestoreThread::Check();
    if (Previous)
        return std::make_unique<PreviousYearCheck>(PeriodStart, *Previous);
    return std::make_unique<PreviousYearCheck>(PeriodStart);
}

void TOpenAccountsThread::JobCompleted()
{
    if (RestoreFailed) {
        ShowMessageDlg(ErrorMessage, mtError, mbOK);
        GoOnInTheYear();
        return;
    }
    ShowMessageDlg(WithNote(PreviousYearRestoredText + QStringLiteral("\n\n") + TransferAccountsText, Note), mtInformation, mbOK);
    TMethods::OpenDataBaseConnections();
}

// ---- Starting the jobs ----

bool StartCreateFiscalYearDatabase(TCreateYearDone OnDone)
{
    const QString db = CurrentConnInfo.DataBaseName.text();
    auto refuse = [&OnDone](bool dataBaseReady) {
        if (OnDone)
            OnDone(dataBaseReady);
        return false;
    };
    bool exists = true;
    const bool asked = TMethods::CheckDataBaseExists(CurrentConnInfo, exists);
    if (exists) {
        ShowMessageDlg(YearExistsText + QLatin1Char('\n') + QLatin1Char('(') + db + QLatin1Char(')'), mtError, mbOK);
        return refuse(asked); // an unanswered question proves nothing about the database
    }
    if (!CurrentConnInfo.LocalDBConnection) {
        // PostgreSQL years are made from the template SQL compiled into the program.
    } else if (QString error; !TemplateFolderReady() || !EnsureSqliteYearTemplate(YearTemplateFilePath(), &error)) {
        ShowMessageDlg(TemplateMissingText + QLatin1Char('\n') + YearTemplateFilePath(), mtError, mbOK);
        return refuse(false);
    }
    QString folder;
    TMethods::GetSQLServerPaths(CurrentConnInfo, 2, folder);
    if (!QFileInfo(folder).isDir()) {
        ShowMessageDlg(YearFolderMissingText + QLatin1Char('\n') + folder, mtWarning, mbOK);
        return refuse(false);
    }
    auto *job = MakeJob<TCreateNewDBThread>(db, QString());
    job->OnDone = std::move(OnDone);
    job->Launch();
    return true;
}

QString BackupFileDate(const QString &File)
{
    // The name the backup was written under carries its date and time; a file renamed since
    // tells its own.
    static const QRegularExpression stamp(QStringLiteral("\\((\\d{4})-(\\d{2})-(\\d{2})--(\\d{2})-(\\d{2})-(\\d{2})\\)(?:_\\d+)?\\.bak$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = stamp.match(QFileInfo(File).fileName());
    if (m.hasMatch())
        return QStringLiteral("%1/%2/%3 %4:%5:%6").arg(m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5),
                                                       m.captured(6));
    const QDateTime written = QFileInfo(File).lastModified();
    const QDate d = written.date();
    const RecDate solar = TFarDate::MiladiToShamsi(RecDate{Word(d.year()), Byte(d.month()), Byte(d.day())});
    return TFarDate::FDateToStr(solar, u'/') + QLatin1Char(' ') + written.time().toString(QStringLiteral("HH:mm:ss"));
}

TRestoreThread *StartRestoreBackupThread()
{
    const QString file = AskWindows().OpenBackupFile(SystemSettingsRecord.BackupPath.text(), BackupFileFilter);
    if (file.isEmpty())
        return nullptr;
    // The open year is replaced whole: the user says so first, knowing which year and which backup.
    const QString year = CurrentConnInfo.CurrentPeriod.FiscalYear.isEmpty()
                             ? CurrentConnInfo.DataBaseName.text()
                             : CurrentConnInfo.CurrentPeriod.FiscalYear.text() + QStringLiteral(" (") +
                                   CurrentConnInfo.DataBaseName.text() + QLatin1Char(')');
    if (ShowMessageDlg(FormatMessageText(ConfirmRestoreText, {year, BackupFileDate(file)}), mtConfirmation, mbYes | mbNo) != mrYes)
        return nullptr;
    auto *job = MakeJob<TRestoreThread>(CurrentConnInfo.DataBaseName.text(), file);
    job->Launch();
    return job;
}

TOpenAccountsThread *StartRestorePreviousYearThread(const QString &BackupFileName)
{
    if (BackupFileName.isEmpty())
        return nullptr;
    // The firm's previous period, asked before anything is let go: a failed question opens nothing.
    std::optional<TYearIdentity> previous;
    if (CurrentConnInfo.CurrentPeriod.PeriodCode != 0) {
        TYearIdentity found;
        if (!PreviousPeriodIdentity(CurrentConnInfo, found))
            return nullptr;
        previous = found;
    }
    auto *job = MakeJob<TOpenAccountsThread>(CurrentConnInfo.DataBaseName.text(), BackupFileName);
    job->PeriodStart = CurrentConnInfo.CurrentPeriod.BeginDate.text();
    job->Previous = previous;
    job->Launch();
    return job;
}
