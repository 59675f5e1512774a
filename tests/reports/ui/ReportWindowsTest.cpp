#include <QAction>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/SettingsFileUnit.h"
#include "reports/ReportOptionsUnit.h"
#include "reports/ui/ReportOptionsForm.h"
#include "reports/ui/RpPreviewForm.h"
#include "support/ScriptedDialogs.h"

namespace {

std::shared_ptr<ReportDocument> threePages()
{
    ReportCanvas rp;
    rp.events.print = [](ReportCanvas &r) {
        for (int i = 1; i <= 3; ++i) {
            r.setTab(1, TabJustify::Right, 10, 5, BoxAll, 10);
            r.printTab(QStringLiteral("صفحه %1").arg(i));
            if (i < 3)
                r.newPage();
        }
    };
    rp.execute();
    return rp.takeDocument();
}

TEST(ReportPreview, PagesStayWithinTheDocumentAndTheBarSaysWhere)
{
    TRpFrmPreview preview(threePages());
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_FALSE(preview.ActPrior->isEnabled());
    preview.goToPage(9);
    EXPECT_EQ(preview.currentPage(), 3);
    EXPECT_FALSE(preview.ActNext->isEnabled());
    EXPECT_TRUE(preview.ActFirst->isEnabled());
    EXPECT_EQ(preview.statusText(), QStringLiteral("صفحه 3 از 3"));
    preview.goToPage(0);
    EXPECT_EQ(preview.currentPage(), 1);
    preview.setZoom(1000);
    EXPECT_DOUBLE_EQ(preview.zoom(), 500);
}

class ReportOptionsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        ASSERT_TRUE(root.isValid());
        SetDataRoot(root.path());
        CurrentConnInfo.DataBaseName = QStringLiteral("TNB1403");
        SystemSettingsRecord = TSystemSettings();
        LoadReportSettings(ReportSettings);
    }
    void TearDown() override { SetDataRoot(QString()); }
    QTemporaryDir root;
    ScriptedDialogs dialogs;
};

TEST_F(ReportOptionsWindow, WidthsThatMissTheTotalKeepTheDialogOpen)
{
    TFrmReportOptions dialog(Journal);
    ASSERT_EQ(dialog.ColumnEdits.size(), 5);
    dialog.ColumnEdits[4]->setValue(3.6);
    dialog.pressOk();
    EXPECT_EQ(dialogs.lastText(), MsgColumnWidthsOutOfRange);
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // OK then No: the change serves the coming print only.
    dialog.ColumnEdits[4]->setValue(3.5);
    dialog.EditRowNum->setText(QStringLiteral("30"));
    dialogs.expectMessage(mrNo, MsgSaveReportSettings);
    dialog.pressOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ReportSettings.LinesPerPage, 30);
    TReportSettings stored;
    LoadReportSettings(stored);
    EXPECT_EQ(stored.LinesPerPage, 36);
}

TEST_F(ReportOptionsWindow, FromTheMainWindowThereAreNoColumnsToCheck)
{
    TFrmReportOptions dialog(NonReport);
    EXPECT_TRUE(dialog.ColumnEdits.isEmpty());
    dialogs.expectMessage(mrYes, MsgSaveReportSettings);
    dialog.EditRowNum->setText(QStringLiteral("30"));
    dialog.pressOk();
    TReportSettings stored;
    LoadReportSettings(stored);
    EXPECT_EQ(stored.LinesPerPage, 30);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
