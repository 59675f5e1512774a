/*
 * Runs the move into a new fiscal year as two user steps in one dialog: restoring the previous
 * year's backup, then transferring its accounts. The restore first checks the chosen file and what
 * the open year already holds, then runs as a background job whose success enables the transfer
 * button. The transfer builds its request and asks about unfinished documents while the program's
 * connections are still open. It then closes them, runs Stock::OpenYear on a worker thread,
 * reopens them and reports the outcome. The two closing pages are only displayed and have no
 * action behind them.
 */
#include "stock/ui/CloseOpenAccountsForm.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

#include "common/AmountUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "data/MethodsConnection.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/RestoredYear.h"
#include "data/storage/Session.h"
#include "data/storage/TemplateOpeningStock.h"
#include "data/ThreadUnit.h"
#include "data/storage/WindowRequests.h"
#include "reports/ReportSettingsUnit.h"
#include "stock/YearOpeningBooks.h"

const QString CloseOpenAccountsCaption = QStringLiteral("انتقال حسابها به سال مالی جدید");
const QString OpeningCaptionTail = QStringLiteral(" و صدور سند");
const QString MsgSelectLastBackup = QStringLiteral("لطفاً نام و مسير آخرين نسخه پشتيبان سال مالي قبل را انتخاب نماييد!");
const QString MsgLastBackupMissing = QStringLiteral("نسخه پشتيبان انتخاب شده وجود ندارد!");
const QString TransferCaption = QStringLiteral("انتقال حسابها");
const QString TransferPrompt = QStringLiteral("در حال انجام عمليات، لطفاً چند لحظه منتظر بمانيد...");
const QString MsgTransferDone = QStringLiteral("عمليات انتقال حسابها انجام شد!");
const QString MsgTransferFailed = QStringLiteral("انتقال حسابها انجام نشد و سال مالي همان گونه که بود ماند.");
const QString MsgLeftOutGoods = QStringLiteral("کالاهاي زير موجودي منفي يا ناچيز داشتند و در سند موجودي اول دوره نيامدند:");
const QString LeftOutGoodsLine = QStringLiteral("%1 - %2، انبار %3، مقدار %4");
const QString MsgYearHasItsOwnRows = QStringLiteral("اين سال مالي اسنادي به تاريخ %1 دارد که از آغاز آن (%2) ديرتر نيست؛ "
                                                    "نسخه پشتيبان سال مالي قبل روي آن برگردانده نمي شود.");

const QString MsgReplaceOwnRows = QStringLiteral("سال مالي جاري اين اطلاعات خود را دارد که با برگرداندن نسخه پشتيبان سال مالي قبل "
                                                 "جايگزين مي شوند و از بين مي روند:\n%1\nآيا نسخه پشتيبان سال مالي قبل برگردانده شود؟");

namespace {

const QString PageOpeningText = QStringLiteral("صدور سند افتتاحیه");
const QString PageTemporaryText = QStringLiteral("بستن حسابهای موقت");
const QString GroupTemporaryText = QStringLiteral("  بستن حسابهاي موقت  ");
const QString PagePermanentText = QStringLiteral("صدور سند اختتامیه");
const QString GroupPermanentText = QStringLiteral("  بستن حسابهاي دائمي  ");
const QString GroupRestoreText = QStringLiteral("  برگردان نسخه پشتيبان سال قبل  ");
const QString Label4Text = QStringLiteral("انتخاب آخرين نسخه پشتيبان سال قبل:");
const QString SelectBackupHint = QStringLiteral("انتخاب نسخه پشتیبان");
const QString RestoreButtonText = QStringLiteral("برگردان نسخه پشتيبان");
const QString GroupOpeningText = QStringLiteral("انتقال حسابها و اسناد سال مالی قبل");
const QString TransferButtonText = QStringLiteral("انتقال حسابها و اسناد ");
const QString Label3Text = QStringLiteral("لازم است این عملیات در سال مالی جدیدی که تعریف نموده اید، انجام شود!");
const QString ExitText = QStringLiteral("خروج");
const QString HelpText = QStringLiteral("راهنما");
const QString HelpHint = QStringLiteral("راهنماي فرم");
constexpr int HelpPage = 181;
// A tab index: it must match the order in which the constructor adds the pages, where the opening
// page comes third.
constexpr int OpeningPage = 2;

// A closing page: its group of account boxes, shown without any action.
QWidget *closingPage(QWidget *parent, const QString &group, int boxes, int disabledBoxes)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    auto *box = new QGroupBox(group, page);
    auto *grid = new QVBoxLayout(box);
    // The first boxes are enabled and the rest disabled, so 2 and 2 give four edits with the last
    // two greyed. No pointer to them is kept; their parent widgets own them.
    for (int i = 0; i < boxes + disabledBoxes; ++i) {
        auto *edit = new QLineEdit(box);
        edit->setEnabled(i < boxes);
        grid->addWidget(edit);
    }
    layout->addWidget(box);
    layout->addStretch();
    return page;
}

// The latest dated row of the open year; false after a failed question (shown).
bool yearRowsFrom(const QString &periodStart, QString &latest)
{
    QSqlDatabase db = CurrentConnection();
    std::int64_t count = 0;
    // Only the latest date is used; the count is required by the call and ignored.
    if (const QSqlError error = ProcYearDocuments(db, QString(), count, latest); error.isValid()) {
        ShowMessageDlg(QueryErrorText + QLatin1Char('\n') + error.text(), mtError, mbOK);
        return false;
    }
    // A text comparison of zero-padded dates. For a period starting "1404/01/01", a latest row of
    // "1404/03/10" is reported, while "1403/12/29" is cleared below. A database that holds only
    // the previous year's rows, as after an earlier restore, can therefore be restored over again.
    if (!latest.isEmpty() && latest >= periodStart)
        return true;
    latest.clear();
    return true;
}

// Whatever the new year already holds of its own (a person, a bank, an undated row too) is lost
// to the backup: the user is told what, and says whether to go on. False after a failed question
// (shown) or a No.
bool confirmReplacingOwnRows()
{
    QSqlDatabase db = CurrentConnection();
    QStringList own;
    if (const QSqlError error = YearOwnRows(db, own); error.isValid()) {
        ShowMessageDlg(QueryErrorText + QLatin1Char('\n') + error.text(), mtError, mbOK);
        return false;
    }
    // An empty list goes on without asking. Anything but Yes counts as a No.
    return own.isEmpty() || ShowMessageDlg(MsgReplaceOwnRows.arg(own.join(QLatin1Char('\n'))), mtConfirmation, mbYes | mbNo) == mrYes;
}

// The previous year's documents that are not final stay behind: the user is told which, and
// chooses whether to go on. False after a failed question (shown) or a No.
bool confirmUnfinishedDocuments()
{
    // Uses the program's own connection, so it has to run before the transfer closes the
    // connections.
    QSqlDatabase db = CurrentConnection();
    Stock::TUnfinishedDocuments documents;
    if (const QSqlError error = Stock::ReadUnfinishedDocuments(db, documents); error.isValid()) {
        ShowMessageDlg(QueryErrorText + QLatin1Char('\n') + error.text(), mtError, mbOK);
        return false;
    }
    return documents.IsEmpty()
           || ShowMessageDlg(Stock::UnfinishedDocumentsQuestion(documents), mtConfirmation, mbYes | mbNo) == mrYes;
}

QString leftOutText(const std::vector<Stock::TLeftGoods> &goods, int precisionNums)
{
    QStringList lines{MsgLeftOutGoods};
    // Qty is a scaled integer, and dividing by QuantityScale gives the quantity shown. With 2
    // decimals a stock of -1.5 reads "-1.50", and one of 0.001 reads "0.00", which is how a stock
    // too small to carry over appears. The bound keeps an odd precision setting within what is
    // supported.
    for (const Stock::TLeftGoods &g : goods)
        lines << LeftOutGoodsLine.arg(QString::number(g.Goods), g.Name, QString::number(g.Warehouse),
                                      QString::number(double(g.Qty) / double(Stock::QuantityScale), 'f',
                                                      qBound(0, precisionNums, MaxPrecisionNums)));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TFrmCloseOpenAccounts::TFrmCloseOpenAccounts(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCloseOpenAccounts"));
    setWindowTitle(CloseOpenAccountsCaption);
    setLayoutDirection(Qt::RightToLeft);

    auto *layout = new QVBoxLayout(this);
    PgControlCloseOpenAccounts = new QTabWidget(this);
    // With the tab bar hidden the user cannot change pages; ShowPage alone picks the one shown.
    PgControlCloseOpenAccounts->tabBar()->hide();
    TSCloseTemporary = closingPage(PgControlCloseOpenAccounts, GroupTemporaryText, 2, 2);
    TSClosePermanent = closingPage(PgControlCloseOpenAccounts, GroupPermanentText, 1, 0);
    TSOpneAccounts = new QWidget(PgControlCloseOpenAccounts);
    // The order of these calls sets the page indexes that ShowPage takes.
    PgControlCloseOpenAccounts->addTab(TSCloseTemporary, PageTemporaryText);
    PgControlCloseOpenAccounts->addTab(TSClosePermanent, PagePermanentText);
    PgControlCloseOpenAccounts->addTab(TSOpneAccounts, PageOpeningText);

    auto *page = new QVBoxLayout(TSOpneAccounts);
    GrpBoxRestoreDB = new QGroupBox(GroupRestoreText, TSOpneAccounts);
    auto *restore = new QGridLayout(GrpBoxRestoreDB);
    Label4 = new QLabel(Label4Text, GrpBoxRestoreDB);
    EditSelectLastBackup = new QLineEdit(GrpBoxRestoreDB);
    // A file path reads left to right, unlike the rest of this right-to-left window.
    EditSelectLastBackup->setLayoutDirection(Qt::LeftToRight);
    EditSelectLastBackup->setMinimumWidth(360);
    BitBtnSelectLastBackup = new QPushButton(QStringLiteral("..."), GrpBoxRestoreDB);
    BitBtnSelectLastBackup->setToolTip(SelectBackupHint);
    SpeedBtnRestoreDB = new QPushButton(RestoreButtonText, GrpBoxRestoreDB);
    restore->addWidget(Label4, 0, 0, 1, 2);
    restore->addWidget(EditSelectLastBackup, 1, 0);
    restore->addWidget(BitBtnSelectLastBackup, 1, 1);
    restore->addWidget(SpeedBtnRestoreDB, 2, 0, 1, 2, Qt::AlignLeft);
    page->addWidget(GrpBoxRestoreDB);

    // Enabled by a restore that succeeded: the transfer works on the previous year's data only.
    GrpBoxOpeningAccounts = new QGroupBox(GroupOpeningText, TSOpneAccounts);
    GrpBoxOpeningAccounts->setEnabled(false);
    auto *opening = new QVBoxLayout(GrpBoxOpeningAccounts);
    SpeedBtnOpenPermanent = new QPushButton(TransferButtonText, GrpBoxOpeningAccounts);
    opening->addWidget(SpeedBtnOpenPermanent, 0, Qt::AlignHCenter);
    page->addWidget(GrpBoxOpeningAccounts);
    Label3 = new QLabel(Label3Text, TSOpneAccounts);
    Label3->setStyleSheet(QStringLiteral("color: red"));
    Label3->setWordWrap(true);
    page->addWidget(Label3);
    page->addStretch();
    layout->addWidget(PgControlCloseOpenAccounts);

    auto *buttons = new QHBoxLayout;
    BitBtnHelp = new QPushButton(HelpText, this);
    BitBtnHelp->setToolTip(HelpHint);
    BitBtnExit = new QPushButton(ExitText, this);
    buttons->addStretch();
    buttons->addWidget(BitBtnHelp);
    buttons->addWidget(BitBtnExit);
    layout->addLayout(buttons);

    connect(BitBtnSelectLastBackup, &QPushButton::clicked, this, &TFrmCloseOpenAccounts::BitBtnSelectLastBackupClick);
    connect(SpeedBtnRestoreDB, &QPushButton::clicked, this, &TFrmCloseOpenAccounts::SpeedBtnRestoreDBClick);
    connect(SpeedBtnOpenPermanent, &QPushButton::clicked, this, &TFrmCloseOpenAccounts::SpeedBtnOpenPermanentClick);
    connect(BitBtnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnHelp, &QPushButton::clicked, this, [] { OpenHelpAtPage(HelpPage); });
    // Comes last, since the size hint covers only the widgets already laid out.
    setFixedSize(sizeHint());
}

void TFrmCloseOpenAccounts::ShowPage(int Index, const QString &CommandCaption)
{
    // The index is the page's position among the tabs. The caption tail is added whichever page is
    // shown.
    PgControlCloseOpenAccounts->setCurrentIndex(Index);
    setWindowTitle(CommandCaption + OpeningCaptionTail);
}

void TFrmCloseOpenAccounts::BitBtnSelectLastBackupClick()
{
    // Only this program's own backups can be restored: the file dialog offers those.
    const QString file = AskWindows().OpenBackupFile(SystemSettingsRecord.BackupPath.text(), BackupFileFilter);
    // A cancelled dialog returns no name, and the path already in the box is kept.
    if (!file.isEmpty())
        EditSelectLastBackup->setText(file);
}

void TFrmCloseOpenAccounts::SpeedBtnRestoreDBClick()
{
    // The path may also be typed or pasted, so surrounding spaces are dropped and the file is
    // checked again below.
    const QString file = EditSelectLastBackup->text().trimmed();
    if (file.isEmpty()) {
        ShowMessageDlg(MsgSelectLastBackup, mtWarning, mbOK);
        EditSelectLastBackup->setFocus();
        return;
    }
    // isFile also turns down a folder, which a plain existence test would accept.
    if (!QFileInfo(file).isFile()) {
        ShowMessageDlg(MsgLastBackupMissing, mtWarning, mbOK);
        EditSelectLastBackup->setFocus();
        return;
    }
    // A year with rows of its own period would lose them to the backup.
    const QString periodStart = CurrentConnInfo.CurrentPeriod.BeginDate.text();
    QString latest;
    // False means the question failed and the user has seen why. A date left in latest is a
    // refusal without a choice, because documents of the new period are not given up for a backup.
    if (!yearRowsFrom(periodStart, latest))
        return;
    if (!latest.isEmpty()) {
        ShowMessageDlg(MsgYearHasItsOwnRows.arg(latest, periodStart), mtWarning, mbOK);
        return;
    }
    // Asked after the dated rows are ruled out, so the question concerns what such a check cannot
    // see, such as people or banks entered for the new year.
    if (!confirmReplacingOwnRows())
        return;
    // Closed before the job starts, so that a failed or unfinished restore cannot leave the
    // transfer open from an earlier success.
    GrpBoxOpeningAccounts->setEnabled(false);
    TOpenAccountsThread *job = StartRestorePreviousYearThread(file);
    // No job means nothing was started: the transfer stays disabled and RestoreFinished is not
    // emitted.
    if (job == nullptr)
        return;
    // The click handler returns while the restore is still running, and the rest happens here on
    // completion. Passing this as the context drops the connection if the window is destroyed
    // first.
    connect(job, &TDBJobThread::Completed, this, [this](bool succeeded) {
        if (succeeded) {
            ClearGridLayouts();
            GrpBoxOpeningAccounts->setEnabled(true);
        }
        // Emitted after success and failure alike, once the transfer group has its final state.
        emit RestoreFinished(succeeded);
    });
}

void TFrmCloseOpenAccounts::SpeedBtnOpenPermanentClick()
{
    TReportSettings settings;
    LoadReportSettings(settings);
    Stock::TYearOpeningRequest request;
    // False comes with a message already shown, so the handler only has to stop, with the
    // connections still open.
    if (!Stock::CurrentYearOpeningRequest(CurrentConnInfo, settings.PrecisionNums, request))
        return;
    // The last point at which the user can back out; after it the connections close and the work
    // begins.
    if (!confirmUnfinishedDocuments())
        return;
    // The worker gets its target as a connection string because a Qt SQL connection may be used
    // only in the thread that created it. This OpenYear makes and closes its own.
    const TConnectionString target = TMethods::GetConnectionString(CurrentConnInfo, CurrentConnInfo.DataBaseName.text());

    // The worker writes both of these by reference, so they must outlive it, and they are read
    // only after wait has returned.
    Stock::TYearOpeningResult result;
    QSqlError error;
    {
        // The inner scope removes the progress window before a result message appears.
        const std::unique_ptr<TProgressView> progress = AskWindows().ShowProgress(TransferCaption, TransferPrompt);
        // The program's connections close while the year changes under them, and are opened again
        // on the transferred year; the window stays responsive while the worker runs.
        TMethods::CloseDataBaseConnections();
        QEventLoop loop;
        QThread *worker = QThread::create([&] { error = Stock::OpenYear(target, request, result); });
        // Connected before the start, so the end of even a very short run is not missed. The quit
        // is queued to this thread and handled once the loop runs.
        connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
        worker->start();
        loop.exec();
        // The finished signal is emitted just before the thread really ends, and deleting a
        // QThread that is still running aborts the program.
        worker->wait();
        delete worker;
        // Done whatever the outcome, since the program needs its connections after a failed
        // transfer as well.
        TMethods::OpenDataBaseConnections();
        ClearGridLayouts();
    }
    // Tested before the error because a refusal sets both. It is shown as a warning with its own
    // text, not as a failed operation.
    if (!result.Refusal.isEmpty()) {
        ShowMessageDlg(result.Refusal, mtWarning, mbOK);
        return;
    }
    if (error.isValid()) {
        ShowMessageDlg(MsgTransferFailed + QLatin1Char('\n') + error.text(), mtError, mbOK);
        return;
    }
    QString text = MsgTransferDone;
    // The number is 0 when no books were carried, and the line naming the document is then left
    // out.
    if (result.OpeningDocument > 0)
        text += QLatin1Char('\n') + Stock::OpeningDocumentIssuedText(result.OpeningDocument, request.PeriodStart);
    if (!result.LeftOut.empty())
        text += QStringLiteral("\n\n") + leftOutText(result.LeftOut, request.PrecisionNums);
    ShowMessageDlg(text, mtInformation, mbOK);
}

void TFrmCloseOpenAccounts::ShowOpeningPage(QWidget *Parent)
{
    // The window lives on the stack and exec blocks until it is closed, so it is destroyed on
    // return.
    TFrmCloseOpenAccounts window(Parent);
    window.ShowPage(OpeningPage, CloseOpenAccountsCaption);
    window.exec();
}
