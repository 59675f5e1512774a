/*
 * Drives the window that chooses a firm and its fiscal year by keys and clicks, on two database
 * engines. The fixture fills a main database with two firms, one with a single year and one with
 * two. Some tests connect with bindMain and build the window themselves; others call
 * SystemSelectFirmPeriod, which runs the window modally and may go on to the sign-in dialog. For
 * those the OnModal handlers must be queued before the call or click that blocks. Outcomes are
 * read from the data sets, the shared records and the scripted dialogs.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/ui/ModalWindows.h"

#include <utility>

#include "common/DataWindowUnit.h"
#include "shell/ShellTestSupport.h"
#include "shell/ui/ContactUsForm.h"
#include "shell/ui/LoginForm.h"
#include "support/RecordingLauncher.h"
#include "shell/ui/SelectFirmPeriodForm.h"

namespace {

class SelectionWindow : public ::testing::TestWithParam<DbEngine>
{
protected:
    void SetUp() override
    {
        // The shared records outlive a test, so they are reset before the databases are set up and
        // the connection is saved.
        ResetSharedGlobals();
        SystemSettingsRecord = TSystemSettings();
        ASSERT_NO_FATAL_FAILURE(dbs.start());
        ASSERT_NO_FATAL_FAILURE(dbs.createMain());
        dbs.addFirm(100, QStringLiteral("شرکت اول"), QStringLiteral("TGM"));
        dbs.addFirm(200, QStringLiteral("فروشگاه"), QStringLiteral("SHOP"));
        dbs.addPeriod(100, QStringLiteral("1403"));
        dbs.addPeriod(200, QStringLiteral("1402"));
        dbs.addPeriod(200, QStringLiteral("1403"));
        dbs.addUser(MainDataBaseName, QStringLiteral("boss"), HashPassword(QStringLiteral("pw")), 0);
        TConnectionInfo info = dbs.on(QString());
        SaveConnectionInfo(info);
    }
    // A failed ASSERT returns from this helper alone, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void bindMain() { ASSERT_TRUE(TMethods::ConnectToMainDataBase(dbs.on(MainDataBaseName))); }

    // Members are destroyed in reverse order, so the data module below goes before the databases
    // it is connected to.
    ShellDataBases dbs{GetParam()};
    ScriptedDialogs dialogs;
    RecordedEndProgram ended;
    TDataModule module;
};

} // namespace

TEST_P(SelectionWindow, IsLaidOutWithItsListsButtonsAndVersionBox)
{
    ASSERT_NO_FATAL_FAILURE(bindMain());
    TFrmSelectFirmPeriod window(false);
    window.show();
    EXPECT_EQ(window.windowTitle(), SelectCaption);
    EXPECT_EQ(window.size(), QSize(512, TFrmSelectFirmPeriod::ClosedHeight));
    EXPECT_FALSE(window.BitBtnEditFirmPeriod->isEnabled());
    EXPECT_FALSE(window.chkBoxSaveFirmPeriodSelection->isVisible());
    EXPECT_TRUE(window.BitBtnSelect->isDefault());
    EXPECT_EQ(window.DBLkupLstBoxFirm->count(), 2);
    EXPECT_FALSE(window.GrpBoxVersionInfo->isVisible());
    // One button opens the version box and grows the window to OpenHeight; the other brings it
    // back to ClosedHeight.
    QTest::mouseClick(window.BitBtnVersionInfo, Qt::LeftButton);
    EXPECT_TRUE(window.GrpBoxVersionInfo->isVisible());
    EXPECT_EQ(window.height(), TFrmSelectFirmPeriod::OpenHeight);
    QTest::mouseClick(window.bitBtnVersionInfo2, Qt::LeftButton);
    EXPECT_EQ(window.height(), TFrmSelectFirmPeriod::ClosedHeight);
}

TEST_P(SelectionWindow, TheOnlyFirmAndItsOnlyYearAreChosenAlready)
{
    // The years go before their firm, so that no year is left without one. Firm 100 with the year
    // 1403 remains.
    dbs.run(MainDataBaseName, QStringLiteral("DELETE FROM Financial_Period2 WHERE Firm_Code = 200"));
    dbs.run(MainDataBaseName, QStringLiteral("DELETE FROM Firm2 WHERE Firm_Code = 200"));
    ASSERT_NO_FATAL_FAILURE(bindMain());
    TFrmSelectFirmPeriod window(true);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(window.DBLkupLstBoxFirm->count(), 1);
    EXPECT_TRUE(window.DBLkupLstBoxFirm->currentItem() && window.DBLkupLstBoxFirm->currentItem()->isSelected());
    EXPECT_TRUE(window.DBLkupLstBoxPeriod->currentItem() && window.DBLkupLstBoxPeriod->currentItem()->isSelected());
    // No key is sent to either list, so an accepted window shows that the choice made in advance
    // is enough.
    window.BitBtnSelect->setFocus();
    QTest::keyClick(window.BitBtnSelect, Qt::Key_Return);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(CompanyInfo.CompanyName, QStringLiteral("شرکت اول"));
}

TEST_P(SelectionWindow, TheDownloadLinkIsTheContactDataPage)
{
    ASSERT_NO_FATAL_FAILURE(bindMain());
    RecordingLauncher launcher;
    // Takes the place of the real launcher while in scope, so the click below is recorded and
    // opens no browser.
    ScopedLauncher scoped(&launcher);
    {
        // This window is gone before the contact file is written. The link's text is checked on a
        // second window, built once the file exists.
        TFrmSelectFirmPeriod window(false);
        EXPECT_FALSE(window.findChild<QPushButton *>(QStringLiteral("BtnDownloadLink"))->isEnabled()) << "none shipped";
    }
    QDir().mkpath(QFileInfo(ContactFilePath()).absolutePath());
    QFile contact(ContactFilePath());
    ASSERT_TRUE(contact.open(QIODevice::WriteOnly));
    contact.write("[Contact]\nDownloadPage=https://shop.test/download\n");
    contact.close();
    TFrmSelectFirmPeriod window(false);
    QPushButton *link = window.findChild<QPushButton *>(QStringLiteral("BtnDownloadLink"));
    EXPECT_EQ(link->text(), QStringLiteral("https://shop.test/download"));
    link->click();
    EXPECT_EQ(launcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://shop.test/download"))});
    // The file lies at a path other tests share, and the first half of this test depends on its
    // absence.
    contact.remove();
}

TEST_P(SelectionWindow, KeysChooseAFirmAndAYearAndEnterSelects)
{
    ASSERT_NO_FATAL_FAILURE(bindMain());
    TFrmSelectFirmPeriod window(true);
    window.show();
    QApplication::setActiveWindow(&window);
    window.DBLkupLstBoxFirm->setFocus();
    // With two firms none is chosen in advance: the first Down lands on firm 100, the second on
    // firm 200.
    QTest::keyClick(window.DBLkupLstBoxFirm, Qt::Key_Down);
    QTest::keyClick(window.DBLkupLstBoxFirm, Qt::Key_Down);
    EXPECT_EQ(module.Tbl_Firm.value(QStringLiteral("Firm_Code")).asInteger(), 200);
    ASSERT_EQ(window.DBLkupLstBoxPeriod->count(), 2);

    // Enter with a firm but no year gives the message and leaves the window open.
    QTest::keyClick(window.DBLkupLstBoxFirm, Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(), QStringList{MsgChooseFirmPeriod});
    EXPECT_TRUE(window.isVisible());

    window.DBLkupLstBoxPeriod->setFocus();
    // The years work the same way: the first Down takes 1402, the second 1403.
    QTest::keyClick(window.DBLkupLstBoxPeriod, Qt::Key_Down);
    QTest::keyClick(window.DBLkupLstBoxPeriod, Qt::Key_Down);
    EXPECT_EQ(module.Tbl_Period.value(QStringLiteral("Fiscal_Year")).asString(), QStringLiteral("1403"));
    QTest::keyClick(window.DBLkupLstBoxPeriod, Qt::Key_Return);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(CompanyInfo.CompanyName, QStringLiteral("فروشگاه"));
    // Confirming also puts the chosen firm's code into the settings record.
    EXPECT_EQ(SystemSettingsRecord.SavedFirmCode, 200);
}

TEST_P(SelectionWindow, TheStartUpChoiceRunsThroughTheWindowAndTheSignInDialog)
{
    ASSERT_NO_FATAL_FAILURE(dbs.createYear(QStringLiteral("TGM1403")));
    // 1 << 7 sets bit 7 alone (128), which is what makes AccessRights[7] true after the sign-in.
    dbs.addUser(QStringLiteral("TGM1403"), QStringLiteral("admin"), HashPassword(QStringLiteral("pw")), 1 << 7);
    OnModal<TFrmSelectFirmPeriod>([](TFrmSelectFirmPeriod &w) {
        w.DBLkupLstBoxFirm->setFocus();
        QTest::keyClick(w.DBLkupLstBoxFirm, Qt::Key_Down);
        w.DBLkupLstBoxPeriod->setFocus();
        QTest::keyClick(w.DBLkupLstBoxPeriod, Qt::Key_Down);
        QTest::keyClick(w.DBLkupLstBoxPeriod, Qt::Key_Return);
        // Queued while the first handler is still running, because the sign-in dialog opens before
        // SystemSelectFirmPeriod returns and nothing after that call could answer it.
        OnModal<TFrmLogin>([](TFrmLogin &d) {
            QTest::keyClick(d.cmbBoxUserName, Qt::Key_Down);
            QTest::keyClick(d.cmbBoxUserName, Qt::Key_Tab);
            QTest::keyClicks(d.EditPassWord, QStringLiteral("pw"));
            QTest::keyClick(d.EditPassWord, Qt::Key_Return);
        });
    });
    ASSERT_TRUE(FirmPeriod::SystemSelectFirmPeriod());
    // The database name is the firm's prefix TGM followed by the year 1403.
    EXPECT_EQ(CurrentConnInfo.DataBaseName, QStringLiteral("TGM1403"));
    EXPECT_EQ(CurrentUserInfo.UserName, QStringLiteral("admin"));
    EXPECT_TRUE(AccessRights[7]);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(SelectionWindow, EscapeLeavesTheChoice)
{
    OnModal<TFrmSelectFirmPeriod>([](TFrmSelectFirmPeriod &w) { QTest::keyClick(&w, Qt::Key_Escape); });
    EXPECT_FALSE(FirmPeriod::SystemSelectFirmPeriod());
}

// The firm form adds a year to the firm chosen in the window: the year list shows it when the
// window comes back, without another firm being clicked first, and the lists stay right to left.
TEST_P(SelectionWindow, TheFirmButtonStepsAsideForTheFirmFormAndComesBack)
{
    int opened = 0;
    ScriptedWindows windows;
    // Called in place of the firm form. It adds the year 1404 through the same data set the
    // window's list reads.
    windows.firmForm = [&] {
        ++opened;
        // As the firm form saves a year row (the job that makes its database is not this test's).
        DataSet &period = module.Tbl_Period;
        // The exchange leaves the event empty for this one post and keeps the old handler, which
        // is put back below for the rest of the module's life.
        const auto makeDatabase = std::exchange(period.events.AfterPost, {});
        PushNavAction(NavigatorActionStack, nbInsert);
        ASSERT_TRUE(period.append());
        period.fieldByName(QStringLiteral("Fiscal_Year")).setValue(QStringLiteral("1404"));
        period.fieldByName(QStringLiteral("Begin_Period")).setValue(QStringLiteral("1404/01/01"));
        period.fieldByName(QStringLiteral("End_Period")).setValue(QStringLiteral("1404/12/29"));
        PushNavAction(NavigatorActionStack, nbPost);
        EXPECT_TRUE(period.post());
        period.events.AfterPost = makeDatabase;
    };
    OnModal<TFrmSelectFirmPeriod>([&](TFrmSelectFirmPeriod &w) {
        w.DBLkupLstBoxFirm->setFocus();
        QTest::keyClick(w.DBLkupLstBoxFirm, Qt::Key_Down);
        // Firm 100 starts with 1403 alone, so a second year seen later can only come from the firm
        // form.
        ASSERT_EQ(w.DBLkupLstBoxPeriod->count(), 1);
        // The edit button asks for a sign-in first. The click returns only when the dialog and the
        // firm form are done, so the answer has to be queued before it.
        OnModal<TFrmLogin>([](TFrmLogin &d) {
            QTest::keyClick(d.cmbBoxUserName, Qt::Key_Down);
            QTest::keyClick(d.cmbBoxUserName, Qt::Key_Tab);
            QTest::keyClicks(d.EditPassWord, QStringLiteral("pw"));
            QTest::keyClick(d.EditPassWord, Qt::Key_Return);
        });
        QTest::mouseClick(w.BitBtnEditFirmPeriod, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.DBLkupLstBoxFirm->layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(w.DBLkupLstBoxPeriod->layoutDirection(), Qt::RightToLeft);
        QStringList years;
        for (int i = 0; i < w.DBLkupLstBoxPeriod->count(); ++i)
            years << w.DBLkupLstBoxPeriod->item(i)->text();
        // No key has gone to the firm list since the form closed, so the window itself must have
        // read the years again.
        EXPECT_EQ(years, (QStringList{QStringLiteral("1403"), QStringLiteral("1404")}));
        // Escape ends the modal run without a choice, hence the false result below.
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_FALSE(FirmPeriod::SystemSelectFirmPeriod());
    EXPECT_EQ(opened, 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, SelectionWindow, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL),
                         EngineName);
