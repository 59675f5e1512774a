// The window that opens a new year: a firm with two years, the first one's backup restored into
// the second and carried over, on both engines.

#include <QDir>
#include <QPushButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/DataModule.h"
#include "data/DataTestSupport.h"
#include "data/MasterDataCommands.h"
#include "data/MethodsAdmin.h"
#include "data/storage/BackupSupport.h"
#include "data/ThreadUnit.h"
#include "data/storage/YearTemplates.h"
#include "stock/ui/CloseOpenAccountsForm.h"
#include "support/PreviousYearScenario.h"

namespace py = previous_year;

namespace {

// Tests the window in two steps, restoring a backup of the old year into the new one and then
// carrying the balances over, including the cases where either step must be refused or undone.
// SetUp fills the old year from the shared scenario, backs it up and leaves the program connected
// to an empty new year. Helpers make further backups under another period and run a restore to its
// end. Tests judge the outcome by the recorded dialogs, by the progress captions collected in
// shown, and by query results compared before and after.
const QString Previous = QStringLiteral("Tyo1403");
const QString Next = QStringLiteral("Tyo1404");

class CloseOpenAccountsWindow : public ::testing::TestWithParam<DbEngine>
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        ASSERT_NO_FATAL_FAILURE(server.start());
        ASSERT_TRUE(backups.isValid());
        SystemSettingsRecord = TSystemSettings();
        SystemSettingsRecord.BackupPath = backups.path();
        // Each progress request is noted as "caption|prompt" and no window is made. An empty list
        // therefore shows that no long job was started.
        windows.progress = [this](const QString &caption, const QString &prompt) -> std::unique_ptr<TProgressView> {
            shown << caption + QLatin1Char('|') + prompt;
            return nullptr;
        };
        windows.endProgram = [this](int code) { ended << code; };

        ASSERT_NO_FATAL_FAILURE(previous.make());
        previous.firm(1, QStringLiteral("فروشگاه نمونه"), QStringLiteral("TYO"))
            .period(QStringLiteral("1403"), py::FromDate, py::ToDate)
            .period(QStringLiteral("1404"), py::PeriodStart, QStringLiteral("1404/12/29"));
        // Keeps the codes the people were given, since the expected rows below name the seller and
        // the landlord by code.
        people = py::Fill(previous);
        QString error;
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(Next, TemplateStatements(TemplateKind::Year, GetParam(), &error)));

        // The backup says it is the firm's year 1403 (period 1).
        backup = backupOfPrevious(1);
        ASSERT_FALSE(backup.isEmpty());

        CurrentConnInfo = server.on(Next);
        CurrentConnInfo.CurrentPeriod.PeriodCode = 2;
        CurrentConnInfo.CurrentPeriod.FiscalYear = QStringLiteral("1404");
        CurrentConnInfo.CurrentPeriod.BeginDate = py::PeriodStart;
        CurrentConnInfo.CurrentPeriod.EndDate = QStringLiteral("1404/12/29");
        ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
        dialogs.clear();
    }

    void TearDown() override { TMethods::CloseDataBaseConnections(); }

    // A backup of the previous year made while the period periodCode was open: the file then says
    // it is that period's year of that period's firm (0: it says nothing). Leaves the new year bound.
    QString backupOfPrevious(int periodCode)
    {
        // The connection is put aside because the backup has to be made while connected to the old
        // year, through the same global the window uses.
        const TConnectionInfo bound = CurrentConnInfo;
        TMethods::CloseDataBaseConnections();
        CurrentConnInfo = server.on(Previous);
        CurrentConnInfo.CurrentPeriod.PeriodCode = Word(periodCode);
        // Backups of one test share a folder. The new one is found by listing the files before and
        // after and removing the old names.
        const QStringList before = QDir(backups.path()).entryList({QStringLiteral("*.BAK")}, QDir::Files);
        EXPECT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
        EXPECT_TRUE(TMethods::BackupDataBase(Previous));
        TMethods::CloseDataBaseConnections();
        QStringList files = QDir(backups.path()).entryList({QStringLiteral("*.BAK")}, QDir::Files);
        for (const QString &old : before)
            files.removeAll(old);
        CurrentConnInfo = bound;
        // Nothing is reconnected when no database was bound, as on the call from SetUp.
        if (!bound.DataBaseName.isEmpty())
            EXPECT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
        dialogs.clear();
        // An empty path stands for a failed or ambiguous backup. The function returns a value, so
        // it cannot use ASSERT macros, and callers check the path instead.
        return files.size() == 1 ? QDir(backups.path()).filePath(files.first()) : QString();
    }

    void execOnPrevious(const QString &sql) { previous.exec(sql); }

    QStringList rows(const QString &sql) { return QueryRows(CurrentConnection(), sql); }
    QList<QStringList> fingerprint()
    {
        QList<QStringList> all;
        for (const QString &query : py::FingerprintQueries())
            all << rows(query);
        return all;
    }

    // Restores the backup through the window; whether it succeeded.
    bool restore(TFrmCloseOpenAccounts &form, const QString &file)
    {
        form.EditSelectLastBackup->setText(file);
        // Connected before the click so that the result cannot slip past. A restore that never
        // reports counts as failed after two minutes.
        QSignalSpy finished(&form, &TFrmCloseOpenAccounts::RestoreFinished);
        form.SpeedBtnRestoreDB->click();
        return finished.wait(120000) && finished.first().first().toBool();
    }

    // Returns void because ASSERT_TRUE needs that. A failure ends only this helper, not the test
    // that called it.
    void execOnNext(const QString &sql)
    {
        QSqlQuery q(CurrentConnection());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    // previous is built on server and must stay declared after it.
    TestServer server{GetParam()};
    QTemporaryDir backups;
    ScriptedDialogs dialogs;
    ScriptedWindows windows;
    QStringList shown;
    QList<int> ended;
    TDataModule module;
    YearBuilder previous{server, Previous};
    py::People people;
    QString backup;
};

TEST_P(CloseOpenAccountsWindow, RestoresThePreviousYearAndCarriesItOverOnce)
{
    TFrmCloseOpenAccounts form;
    form.ShowPage(2, CloseOpenAccountsCaption);
    EXPECT_EQ(form.windowTitle(), CloseOpenAccountsCaption + OpeningCaptionTail);
    // Carrying over stays disabled until a restore has succeeded.
    EXPECT_FALSE(form.GrpBoxOpeningAccounts->isEnabled());
    EXPECT_LE(form.width(), 1280);
    EXPECT_LE(form.height(), 800);

    ASSERT_TRUE(restore(form, backup));
    EXPECT_TRUE(form.GrpBoxOpeningAccounts->isEnabled());
    // The two sales are the old year's, which shows that the backup's rows have arrived.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Jobs_Sale")), QStringList{QStringLiteral("2")});

    dialogs.clear();
    form.SpeedBtnOpenPermanent->click();
    EXPECT_EQ(shown.last(), TransferCaption + QLatin1Char('|') + TransferPrompt);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().kind, mtInformation);
    // Tea in warehouse 1 was bought 3 and sold 4, leaving -1.00. Salt in warehouse 3 was bought
    // 1.0004 and sold 1, and the remaining 0.0004 shows as 0.00 with two decimals. Neither can
    // open as stock, so both are named to the user.
    EXPECT_EQ(dialogs.lastText(), MsgTransferDone + QStringLiteral("\n\n") + MsgLeftOutGoods + QLatin1Char('\n')
                                      + LeftOutGoodsLine.arg(QStringLiteral("4010002"), QStringLiteral("چای"), QStringLiteral("1"),
                                                             QStringLiteral("-1.00"))
                                      + QLatin1Char('\n')
                                      + LeftOutGoodsLine.arg(QStringLiteral("4010003"), QStringLiteral("نمک"), QStringLiteral("3"),
                                                             QStringLiteral("0.00")));
    const QString day = py::PeriodStart;
    // The query puts rows without a person first, then orders by person and amount. Cash is 400 +
    // 300 - 700 = 0, the bank 5,000 - 1,000 - 250 = 3,750, the seller's credit 1,950 paid - 2,450
    // bought turned round, wait
    EXPECT_EQ(rows(py::ReceiptRows).mid(0, 4),
              (QStringList{
                  QStringLiteral("0|%1|0|%2|%3|0||0|0").arg(OpeningBalanceKind, day, PaymentTypeCashBox),
                  QStringLiteral("0|%1|3750|%2|%3|7||0|0").arg(OpeningBalanceKind, day, PaymentTypeBank),
                  QStringLiteral("%1|%2|500|%3||0||0|0").arg(QString::number(people.seller), OpeningCreditKind, day),
                  QStringLiteral("%1|%2|5000|%3||0||0|0").arg(QString::number(people.landlord), OpeningCreditKind, day),
              }));
    // One opening purchase for each warehouse with stock to carry: 1 for rice and 3 for sugar.
    // Warehouse 2 is empty and gets none. The old purchases 118 to 120 are gone and the new codes
    // start at 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT Purchase_Code, Warehouse_Code FROM Jobs_Purchase ORDER BY Purchase_Code")),
              (QStringList{QStringLiteral("1|1"), QStringLiteral("2|3")}));

    // A second press is refused by the record of the first, and changes nothing.
    const QList<QStringList> after = fingerprint();
    dialogs.clear();
    form.SpeedBtnOpenPermanent->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().kind, mtWarning);
    EXPECT_EQ(dialogs.lastText(), Stock::MsgYearAlreadyOpened.arg(py::PeriodStart));
    EXPECT_EQ(fingerprint(), after);
    EXPECT_TRUE(ended.isEmpty());
}

TEST_P(CloseOpenAccountsWindow, AFailureMidwayLeavesTheYearAsRestored)
{
    TFrmCloseOpenAccounts form;
    ASSERT_TRUE(restore(form, backup));
    // Makes the transfer fail when it writes the first opening stock line. SQLite can raise the
    // error inside the trigger itself, while PostgreSQL needs a trigger function for it.
    if (GetParam() == DbEngine::SQLite) {
        execOnNext(QStringLiteral("CREATE TRIGGER TR_Refuse BEFORE INSERT ON Jobs_Purchase_Detail BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        execOnNext(QStringLiteral("CREATE FUNCTION refuse_row() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
        execOnNext(QStringLiteral("CREATE TRIGGER TR_Refuse BEFORE INSERT ON Jobs_Purchase_Detail FOR EACH ROW EXECUTE FUNCTION refuse_row()"));
    }
    // Read after the restore and before the press. Whatever the transfer writes or removes before
    // it reaches the trigger must be undone for the two to match.
    const QList<QStringList> restored = fingerprint();
    dialogs.clear();
    form.SpeedBtnOpenPermanent->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().kind, mtError);
    // Only the beginning is compared, because the text after the line break is the reason and
    // differs between the engines.
    EXPECT_TRUE(dialogs.lastText().startsWith(MsgTransferFailed + QLatin1Char('\n'))) << dialogs.lastText().toStdString();
    EXPECT_NE(dialogs.lastText(), MsgTransferDone);
    EXPECT_EQ(fingerprint(), restored);
}

TEST_P(CloseOpenAccountsWindow, RefusesToRestoreOverAYearWithItsOwnRowsOrWithoutAFile)
{
    TFrmCloseOpenAccounts form;
    struct Case {
        const char *label;
        QString file;
        QString message;
    };
    // The sale added below is present in all three cases, yet the first two expect the message
    // about the file, so the file is checked before the year's own rows.
    const QList<Case> cases = {
        {"no file", QString(), MsgSelectLastBackup},
        {"a missing file", backup + QStringLiteral(".gone"), MsgLastBackupMissing},
        {"a year with sales", backup, MsgYearHasItsOwnRows.arg(QStringLiteral("1404/01/10"), py::PeriodStart)},
    };
    // Dated inside 1404, so it is the new year's own sale and its date appears in the refusal.
    execOnNext(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Doc_Type, Exit_Type, ExitType_Tag) "
                              "VALUES (1, 1, '1404/01/10', 'موقت', 'فروش کالا', 1)"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        dialogs.clear();
        shown.clear();
        form.EditSelectLastBackup->setText(c.file);
        // Pressed directly and not through restore(), because no restore should start and there
        // would be no result to wait for.
        form.SpeedBtnRestoreDB->click();
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(dialogs.messages().first().kind, mtWarning);
        EXPECT_TRUE(shown.isEmpty()); // no restore started
        EXPECT_FALSE(form.GrpBoxOpeningAccounts->isEnabled());
    }
    // The refused presses left the year's own sale in place.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sale_Date FROM Jobs_Sale")), QStringList{QStringLiteral("1404/01/10")});
}

// GoogleTest pairs parameters with tests when it starts, so the tests further down run on both
// engines too.
INSTANTIATE_ON_BOTH_ENGINES(CloseOpenAccountsWindow);

} // namespace

// The new year opens only from its own firm's previous year: another firm's year, a year two back,
// a file that does not say what it is and a year whose documents lie outside it are each refused
// with what the file is, and the program stays on the new year as it was; the right one is taken.
TEST_P(CloseOpenAccountsWindow, TakesOnlyTheFirmsPreviousYear)
{
    // Adds a second firm whose period 3 is also 1403, and a period 4 that is the first firm's
    // 1402. Each differs from the wanted year in one respect only, the firm or the year.
    previous.execMain(QStringLiteral("INSERT INTO Firm2 (Firm_Code, Firm_Name, Latin_Name) VALUES (2, 'شرکت دیگر', 'OTH')"));
    previous.execMain(QStringLiteral("INSERT INTO Financial_Period2 (Period_Code, Firm_Code, Fiscal_Year, Begin_Period, End_Period) "
                                     "VALUES (3, 2, '1403', '1403/01/01', '1403/12/30'), (4, 1, '1402', '1402/01/01', '1402/12/29')"));
    const QString firm = QStringLiteral("فروشگاه نمونه");
    // These two files hold the same books as the right backup. Only the period open while they
    // were made differs, so a refusal must come from what the file says of itself.
    const QString anotherFirms = backupOfPrevious(3);
    const QString twoYearsBack = backupOfPrevious(4);
    // Moves one sale before 1403/01/01 for a single backup. The sale then gets its scenario date
    // back, so the last file differs from the right one only by its missing identity.
    execOnPrevious(QStringLiteral("UPDATE Jobs_Sale SET Sale_Date = '1402/11/01' WHERE Sale_Code = 2"));
    const QString outside = backupOfPrevious(1);
    execOnPrevious(QStringLiteral("UPDATE Jobs_Sale SET Sale_Date = '1403/06/01' WHERE Sale_Code = 2"));
    // Comes last, so that the backups above are made with the identity still in place.
    execOnPrevious(QStringLiteral("DELETE FROM YearIdentity"));
    const QString saysNothing = backupOfPrevious(0);
    const struct {
        const char *label;
        QString file;
        QString reason;
    } cases[] = {
        {"another firm's", anotherFirms,
         MsgBackupOfAnotherYear.arg(QStringLiteral("1403"), QStringLiteral("شرکت دیگر"), QStringLiteral("1403"), firm)},
        {"two years back", twoYearsBack, MsgBackupOfAnotherYear.arg(QStringLiteral("1402"), firm, QStringLiteral("1403"), firm)},
        {"a document outside its year", outside,
         MsgBackupOutsideItsYear.arg(QStringLiteral("1403"), firm, QStringLiteral("1402/11/01"), py::FromDate, py::ToDate)},
        {"no firm and year", saysNothing, MsgBackupNamesNoYear.arg(QStringLiteral("1403"), firm)},
    };
    TFrmCloseOpenAccounts form;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_FALSE(c.file.isEmpty());
        dialogs.clear();
        // False could also mean that no result came in time, so the error dialog is checked as
        // well.
        EXPECT_FALSE(restore(form, c.file));
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages().first().kind, mtError);
        // The text opens with the general failure and closes with the reason for this file. The
        // two ends are compared separately because other text may stand between them.
        EXPECT_TRUE(dialogs.lastText().startsWith(JobErrorText + QLatin1Char('\n') + backup_detail::kMsgBackupForeign))
            << dialogs.lastText().toStdString();
        EXPECT_TRUE(dialogs.lastText().endsWith(c.reason)) << dialogs.lastText().toStdString();
        // The program goes on, in the new year as it was.
        EXPECT_TRUE(ended.isEmpty());
        EXPECT_TRUE(CurrentConnection().isOpen());
        // The old year has two sales, so a 0 shows that none of the refused file's rows stayed
        // behind.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Jobs_Sale")), QStringList{QStringLiteral("0")});
        EXPECT_FALSE(form.GrpBoxOpeningAccounts->isEnabled());
    }
    dialogs.clear();
    // Uses the backup made in SetUp, before the changes above, and the same window, so it also
    // shows that four refusals do not block a later restore.
    ASSERT_TRUE(restore(form, backup)) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Jobs_Sale")), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(form.GrpBoxOpeningAccounts->isEnabled());
}

// A new year that holds rows of its own, even undated ones (a person, a bank), is replaced only
// when the user says so, told what would go.
TEST_P(CloseOpenAccountsWindow, AsksBeforeReplacingWhatTheNewYearHoldsOfItsOwn)
{
    execOnNext(QStringLiteral("INSERT INTO Jobs_People (FirstName, LastName) VALUES ('سارا', 'نوری')"));
    execOnNext(QStringLiteral("INSERT INTO Jobs_Bank (Bank_Code, Bank_Name, Branch, AccountNumber) VALUES (3, 'ملی', 'شعبه', '9')"));
    // The question counts the rows by kind, here one person and one bank account.
    const QString question = MsgReplaceOwnRows.arg(QStringLiteral("شخص: 1\nحساب بانکي: 1"));
    TFrmCloseOpenAccounts form;
    // Scripts the answer no and the text expected with it. The next round asks the same question
    // and answers yes.
    dialogs.expectMessage(mrNo, question);
    form.EditSelectLastBackup->setText(backup);
    form.SpeedBtnRestoreDB->click();
    EXPECT_EQ(dialogs.texts(), QStringList{question});
    EXPECT_EQ(dialogs.messages().first().kind, mtConfirmation);
    EXPECT_TRUE(shown.isEmpty()); // no restore started
    EXPECT_EQ(rows(QStringLiteral("SELECT LastName FROM Jobs_People")), QStringList{QStringLiteral("نوری")});

    dialogs.clear();
    dialogs.expectMessage(mrYes, question);
    ASSERT_TRUE(restore(form, backup));
    // The old year has neither this surname nor a bank 3, so a count of 0 means that the new
    // year's own rows were replaced and not merged with the restored ones.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Jobs_People WHERE LastName = 'نوری'")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Jobs_Bank WHERE Bank_Code = 3")), QStringList{QStringLiteral("0")});
}
