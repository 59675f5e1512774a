#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/SettingsFileUnit.h"
#include "reports/DmReportsUnit.h"
#include "reports/ReportOptionsUnit.h"
#include "reports/ReportSnapshot.h"
#include "reports/ui/ReportOptionsForm.h"
#include "reports/ui/RpPreviewForm.h"
#include "reports/ui/RpSetupForm.h"
#include "support/ScriptedDialogs.h"
#include "support/ui/ModalWindows.h"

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

namespace {

TEST(ReportPreview, TheOpenCommandShowsTheSavedPagesInPlaceOfTheReport)
{
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("three.ndr"));
    ASSERT_TRUE(SaveReportSnapshot(*threePages(), file));
    ReportCanvas one;
    one.events.print = [](ReportCanvas &r) { r.printCenter(QStringLiteral("یک"), 10); };
    one.execute();
    TRpFrmPreview preview(one.takeDocument());
    ASSERT_EQ(preview.pageCount(), 1);

    ASSERT_TRUE(preview.openSnapshot(file));
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("  گزارش - [ three.ndr ]"));
    preview.goToPage(3);
    EXPECT_EQ(preview.statusText(), QStringLiteral("صفحه 3 از 3"));

    // Another file says so and leaves the pages shown.
    QFile other(dir.filePath(QStringLiteral("note.ndr")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("not a report");
    other.close();
    EXPECT_FALSE(preview.openSnapshot(other.fileName()));
    EXPECT_TRUE(dialogs.lastText().startsWith(MsgNotAReportSnapshot));
    EXPECT_EQ(preview.pageCount(), 3);
}

// Report windows with a printer whose prints are recorded.
class PrinterWindows : public TReportWindows
{
public:
    bool runPrintSetup(TPrintSetup &) override { return true; }
    void beginStatus() override {}
    bool updateStatus(const QString &) override { return true; }
    void endStatus() override {}
    void showPreview(const std::shared_ptr<ReportDocument> &) override {}
    int showReportOptions(TReportType) override { return 1; }
    bool hasPrinter() override { return printer; }
    bool printDocument(const ReportDocument &, const PrintOptions &options, QString *) override
    {
        printed << options;
        return true;
    }
    bool printer = true;
    QList<PrintOptions> printed;
};

class PrintSetupWindow : public ::testing::Test
{
protected:
    void SetUp() override { previous = SetReportWindows(&windows); }
    void TearDown() override { SetReportWindows(previous); }
    PrinterWindows windows;
    TReportWindows *previous = nullptr;
};

TEST_F(PrintSetupWindow, BothSidesAndThePrinterChosenInItsSetUpGoToThePrinter)
{
    TRpFrmSetup window(false, 0);
    int asked = 0;
    window.PrinterSetupDialog = [&asked](QWidget *, QString &name, ReportDuplex &duplex) {
        ++asked;
        EXPECT_EQ(duplex, ReportDuplex::None);
        name = QStringLiteral("Office");
        duplex = ReportDuplex::ShortSide;
        return true;
    };
    TPrintSetup setup;
    setup.Destination = ReportDestination::Printer;
    OnModal<TRpFrmSetup>([&](TRpFrmSetup &w) {
        EXPECT_TRUE(w.ChkDuplex->isEnabled());
        EXPECT_FALSE(w.ChkDuplex->isChecked());
        EXPECT_TRUE(w.BtnPrinterSetup->isEnabled());
        w.RadFile->setChecked(true);
        EXPECT_FALSE(w.BtnPrinterSetup->isEnabled()) << "a file has no printer to set up";
        EXPECT_FALSE(w.ChkDuplex->isEnabled());
        w.RadPrinter->setChecked(true);
        w.BtnPrinterSetup->click();
        EXPECT_EQ(w.LblPrinter->text(), QStringLiteral("Office"));
        EXPECT_TRUE(w.ChkDuplex->isChecked()) << "the set-up chose both sides";
        w.BtnOk->click();
    });
    ASSERT_TRUE(window.run(setup));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(setup.Duplex, ReportDuplex::ShortSide);
    EXPECT_EQ(setup.PrinterName, QStringLiteral("Office"));

    ASSERT_TRUE(DM_Reports().Deliver(*threePages(), setup));
    ASSERT_EQ(windows.printed.size(), 1);
    EXPECT_EQ(windows.printed[0].duplex, ReportDuplex::ShortSide);
    EXPECT_EQ(windows.printed[0].printerName, QStringLiteral("Office"));
}

TEST_F(PrintSetupWindow, BothSidesTicksTheLongEdgeAndNoPrinterOffersNone)
{
    TPrintSetup setup;
    setup.Destination = ReportDestination::Printer;
    {
        TRpFrmSetup window(true, 3);
        OnModal<TRpFrmSetup>([](TRpFrmSetup &w) {
            w.ChkDuplex->setChecked(true);
            w.BtnOk->click();
        });
        ASSERT_TRUE(window.run(setup));
        EXPECT_EQ(setup.Duplex, ReportDuplex::LongSide);
    }
    windows.printer = false;
    TRpFrmSetup window(true, 3);
    OnModal<TRpFrmSetup>([](TRpFrmSetup &w) {
        EXPECT_FALSE(w.ChkDuplex->isEnabled());
        EXPECT_FALSE(w.BtnPrinterSetup->isEnabled());
        EXPECT_FALSE(w.EditCopies->isEnabled());
        w.reject();
    });
    EXPECT_FALSE(window.run(setup));
}

// The file destination writes the preview's own file, which the preview opens again, and the
// printer's output into a file; without a printer that format cannot be chosen and is refused.
TEST_F(PrintSetupWindow, AFileTakesThePreviewsOwnPagesOrThePrintersOutput)
{
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const struct {
        ReportFileFormat format;
        const char *name, *written;
    } cases[] = {{ReportFileFormat::Snapshot, "pages", "pages.ndr"},
                 {ReportFileFormat::PrinterOutput, "job", "job.prn"},
                 {ReportFileFormat::Pdf, "sheet", "sheet.pdf"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TPrintSetup setup;
        TRpFrmSetup window(false, 0);
        OnModal<TRpFrmSetup>([&](TRpFrmSetup &w) {
            EXPECT_EQ(w.CmbFormat->count(), 4);
            w.RadFile->setChecked(true);
            w.EditFileName->setText(dir.filePath(QString::fromLatin1(c.name)));
            w.CmbFormat->setCurrentIndex(w.CmbFormat->findData(int(c.format)));
            w.BtnOk->click();
        });
        ASSERT_TRUE(window.run(setup));
        EXPECT_EQ(setup.Format, c.format);
        EXPECT_EQ(setup.FileName, dir.filePath(QString::fromLatin1(c.written)));
        windows.printed.clear();
        ASSERT_TRUE(DM_Reports().Deliver(*threePages(), setup));
        if (c.format == ReportFileFormat::PrinterOutput) {
            ASSERT_EQ(windows.printed.size(), 1);
            EXPECT_EQ(windows.printed[0].outputFile, setup.FileName);
        } else {
            EXPECT_TRUE(windows.printed.isEmpty());
        }
        if (c.format == ReportFileFormat::Snapshot) {
            const auto pages = LoadReportSnapshot(setup.FileName);
            ASSERT_TRUE(pages);
            EXPECT_EQ(pages->pageCount(), 3);
        }
    }

    windows.printer = false;
    TPrintSetup setup;
    setup.Destination = ReportDestination::File;
    setup.Format = ReportFileFormat::PrinterOutput;
    setup.FileName = dir.filePath(QStringLiteral("none.prn"));
    TRpFrmSetup window(false, 0);
    OnModal<TRpFrmSetup>([](TRpFrmSetup &w) {
        w.CmbFormat->setCurrentIndex(w.CmbFormat->findData(int(ReportFileFormat::PrinterOutput)));
        EXPECT_EQ(w.format(), ReportFileFormat::Pdf) << "no printer makes no printer output";
        w.reject();
    });
    EXPECT_FALSE(window.run(setup));
    EXPECT_FALSE(DM_Reports().Deliver(*threePages(), setup));
    EXPECT_EQ(dialogs.lastText(), MsgNoPrinterForOutput);
    EXPECT_TRUE(windows.printed.isEmpty());
}

} // namespace
