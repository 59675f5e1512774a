/*
 * Drives the preview, print set-up and report options windows through their real widgets and
 * checks what they show, store and hand to the printer. Small reports are built by running a
 * canvas whose print event draws the pages, and the finished document is given to a preview or to
 * delivery. Modal windows are answered by a handler registered before the call that opens them,
 * because that call does not return until the window closes. Settings tests share global state
 * that their fixture points at a temporary folder, and the print tests swap the global report
 * windows for a recorder and put the earlier ones back.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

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

// Builds a document of three pages, each holding one boxed cell with its page number. The drawing
// happens inside execute(), which calls the print event, so the document can be taken after that
// and not before. A new page is asked for between pages and not after the last: i = 1 and i = 2
// break, i = 3 does not, which keeps the count at three.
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

// Requests beyond the limits are brought back to the nearest one rather than refused: with three
// pages, 9 lands on page 3 and 0 on page 1, and a zoom of 1000 becomes 500. The navigation
// commands follow the page, so Prior is off on the first and Next on the last.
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

// A preview opened at the first page of a report whose other pages are still being generated:
// the count grows, the last page and printing wait for the end, and then the count and the page
// shown are the whole document's.
TEST(ReportPreview, ShowsTheFirstPageWhileTheRestAreGeneratedAndWhatNeedsThemAllWaits)
{
    // As a constexpr it can be read in the print event's lambda, which captures nothing; a plain
    // variable would have to be captured.
    constexpr int Pages = 12;
    ReportCanvas rp;
    rp.events.print = [](ReportCanvas &r) {
        for (int i = 1; i <= Pages; ++i) {
            r.setTab(1, TabJustify::Right, 10, 5, BoxAll, 10);
            r.printTab(QStringLiteral("صفحه %1").arg(i));
            if (i < Pages)
                r.newPage();
        }
    };
    // Declared outside the page event because the event creates it at page 1, while the checks
    // after execute() still need it.
    std::unique_ptr<TRpFrmPreview> preview;
    int setupPages = 0;       // the pages the print's set-up window offered
    bool setupEarly = false;  // it came before the last page was generated
    bool generating = true;
    // Runs inside execute() as each page is finished. Page 1 opens the preview on the document the
    // canvas is still filling; later pages are announced to it, and its answer goes back to the
    // canvas. That answer is how a preview closed by the user ends the generation, as the next
    // test shows with a false.
    rp.events.pageDone = [&](int page) {
        if (page == 1) {
            preview = std::make_unique<TRpFrmPreview>(rp.sharedDocument());
            preview->setLayingOut(1);
            EXPECT_EQ(preview->currentPage(), 1);
            EXPECT_EQ(preview->pageCount(), 1);
            EXPECT_TRUE(preview->statusText().startsWith(QStringLiteral("صفحه 1 از 1 ")));
            EXPECT_TRUE(preview->ActNext->isEnabled()) << "more pages are coming";
            // Registered before the print command is triggered, so that a set-up window opening at
            // the wrong time is caught as well. It copies the generating flag at the moment it
            // runs, which tells an early window from one that waited, then rejects so that nothing
            // is printed.
            OnModal<TRpFrmSetup>([&](TRpFrmSetup &setup) {
                setupEarly = generating;
                setupPages = setup.EditTo->value();
                setup.reject();
            });
            // Two requests are made while one page exists: the last page, then printing. Neither
            // may take effect yet, so the current page stays 1 here and both are looked for again
            // after layoutFinished().
            preview->ActLast->trigger();
            // The print command is found by its caption. If the caption changes, nothing is
            // triggered, setupPages stays 0 and the comparison with 12 fails.
            for (QAction *a : preview->findChildren<QAction *>())
                if (a->text() == QStringLiteral("چاپ"))
                    a->trigger();
            EXPECT_EQ(preview->currentPage(), 1) << "the last page is not generated yet";
            return true;
        }
        // Must come before the count is read, since this call is what raises the preview's page
        // count to the page just finished.
        const bool open = preview->pageLaidOut(page);
        EXPECT_EQ(preview->pageCount(), page);
        return open;
    };
    rp.execute();
    // Cleared between the end of execute() and layoutFinished(), so that a set-up window released
    // by the latter is recorded as on time.
    generating = false;
    EXPECT_EQ(preview->currentPage(), 1);
    // Releases the requests that waited. The events are then processed so that work posted to the
    // event loop, the set-up window included, has run before the results are checked.
    preview->layoutFinished();
    QApplication::processEvents();
    EXPECT_FALSE(setupEarly);
    EXPECT_EQ(setupPages, Pages) << "the print offers every page, once they are all there";
    EXPECT_EQ(preview->currentPage(), Pages) << "the last page asked for during the generation";
    EXPECT_EQ(preview->statusText(), QStringLiteral("صفحه %1 از %1").arg(Pages));
    EXPECT_FALSE(preview->ActNext->isEnabled());
}

// The document is complete, but setLayingOut(1) makes the preview treat one page as ready, so the
// request for page 3 has to wait and sets a busy cursor. Closing must take that cursor off again,
// as an override cursor belongs to the whole application and would outlive the window. The false
// for page 2 is the signal to stop generating.
TEST(ReportPreview, ClosingWhileThePagesAreGeneratedStopsThemAndDropsWhatWaited)
{
    TRpFrmPreview preview(threePages());
    preview.setLayingOut(1);
    preview.goToPage(3);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_NE(QApplication::overrideCursor(), nullptr) << "busy while it waits";
    preview.reject();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(preview.pageLaidOut(2));
}

// Every key of the preview on a report of three pages: where each leaves the page, the view and the
// zoom, and that the page and zoom boxes' texts are selected after it.
TEST(ReportPreview, EachKeyMovesThePageTheViewOrTheZoomAndSelectsTheBoxes)
{
    TRpFrmPreview preview(threePages());
    preview.show();
    preview.activateWindow();
    // The keys below are sent to QApplication::focusWidget(), which is null unless a window of the
    // application is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    auto *view = preview.findChild<QScrollArea *>();
    auto *pageBox = preview.findChild<QLineEdit *>(QStringLiteral("PageBox"));
    auto *zoomBox = preview.findChild<QComboBox *>(QStringLiteral("ZoomBox"));
    ASSERT_TRUE(view && pageBox && zoomBox);
    QScrollBar *down = view->verticalScrollBar();
    QScrollBar *across = view->horizontalScrollBar();
    // Enlarged so that the page overflows the view both ways. The two assertions below demand room
    // for two steps and a window length on each bar; with less, a position such as a step plus a
    // window could be cut off at the bar's end and be mistaken for the bottom.
    preview.setZoom(300);
    view->setFocus();
    ASSERT_GT(down->maximum(), 2 * down->singleStep() + down->pageStep());
    ASSERT_GT(across->maximum(), 2 * across->singleStep() + across->pageStep());

    // A place on a bar: so many steps and window lengths from its start, or its end.
    struct Place {
        // Positions are counted in the bar's own units, so they hold for whatever size the view
        // gets. With a single step of 20 and a page step of 400, {1, 1} means 420. When end is
        // set, the two counts are ignored.
        int steps = 0, windows = 0;
        bool end = false;
        int on(const QScrollBar *bar) const
        {
            return end ? bar->maximum() : steps * bar->singleStep() + windows * bar->pageStep();
        }
    };
    const Place top, bottom{0, 0, true};
    const Place oneStep{1}, twoSteps{2}, oneWindow{0, 1}, stepAndWindow{1, 1};
    // The rows form one continuous session: each starts from the page, scroll position and zoom
    // the row before left, so inserting, removing or moving one changes what the later ones must
    // expect. An empty optional means the value is not checked, not that it must be unchanged.
    // Fields left off the end of a row take their defaults, so its boxes are expected to be
    // selected.
    const struct {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int page;
        std::optional<Place> vertical, horizontal;
        std::optional<double> zoom;
        bool selects = true;
        char typed = 0; // a character typed, in place of the key
    } keys[] = {
        {"Down scrolls a step", Qt::Key_Down, Qt::NoModifier, 1, oneStep, top, 300},
        {"Ctrl+Down too", Qt::Key_Down, Qt::ControlModifier, 1, twoSteps, top, 300},
        {"Up back a step", Qt::Key_Up, Qt::NoModifier, 1, oneStep},
        {"Home: the page's top", Qt::Key_Home, Qt::NoModifier, 1, top},
        {"Up at the first page's top stays", Qt::Key_Up, Qt::NoModifier, 1, top},
        {"End: the page's bottom", Qt::Key_End, Qt::NoModifier, 1, bottom},
        {"Down at the bottom: the next page's top", Qt::Key_Down, Qt::NoModifier, 2, top},
        {"Up at the top: the page before's bottom", Qt::Key_Up, Qt::NoModifier, 1, bottom},
        {"PgDn at the bottom: the next page's top", Qt::Key_PageDown, Qt::NoModifier, 2, top},
        {"PgDn: a window down", Qt::Key_PageDown, Qt::NoModifier, 2, oneWindow},
        {"PgUp: a window up", Qt::Key_PageUp, Qt::NoModifier, 2, top},
        {"PgUp at the top: the page before's bottom", Qt::Key_PageUp, Qt::NoModifier, 1, bottom},
        {"Ctrl+Left: a step to the left", Qt::Key_Left, Qt::ControlModifier, 1, std::nullopt, oneStep},
        {"again", Qt::Key_Left, Qt::ControlModifier, 1, std::nullopt, twoSteps},
        {"Ctrl+Right: a step back", Qt::Key_Right, Qt::ControlModifier, 1, std::nullopt, oneStep},
        {"Ctrl+Shift+Left: a window to the left", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 1, std::nullopt,
         stepAndWindow},
        {"Ctrl+Shift+Right: a window back", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, 1, std::nullopt, oneStep},
        {"Left alone is not the window's", Qt::Key_Left, Qt::NoModifier, 1, std::nullopt, std::nullopt, std::nullopt, false},
        {"n: the next page", Qt::Key_unknown, Qt::NoModifier, 2, std::nullopt, std::nullopt, std::nullopt, true, 'n'},
        {"N too", Qt::Key_unknown, Qt::NoModifier, 3, std::nullopt, std::nullopt, std::nullopt, true, 'N'},
        {"n on the last page stays", Qt::Key_unknown, Qt::NoModifier, 3, std::nullopt, std::nullopt, std::nullopt, true, 'n'},
        {"p: the page before", Qt::Key_unknown, Qt::NoModifier, 2, std::nullopt, std::nullopt, std::nullopt, true, 'p'},
        {"b: the first page", Qt::Key_unknown, Qt::NoModifier, 1, std::nullopt, std::nullopt, std::nullopt, true, 'b'},
        {"E: the last page", Qt::Key_unknown, Qt::NoModifier, 3, std::nullopt, std::nullopt, std::nullopt, true, 'E'},
        {"P too", Qt::Key_unknown, Qt::NoModifier, 2, std::nullopt, std::nullopt, std::nullopt, true, 'P'},
        {"B too", Qt::Key_unknown, Qt::NoModifier, 1, std::nullopt, std::nullopt, std::nullopt, true, 'B'},
        {"e too", Qt::Key_unknown, Qt::NoModifier, 3, std::nullopt, std::nullopt, std::nullopt, true, 'e'},
        {"+ zooms in", Qt::Key_unknown, Qt::NoModifier, 3, std::nullopt, std::nullopt, 375, true, '+'},
        {"- zooms out", Qt::Key_unknown, Qt::NoModifier, 3, std::nullopt, std::nullopt, 300, true, '-'},
        {"q is ignored", Qt::Key_unknown, Qt::NoModifier, 3, std::nullopt, std::nullopt, 300, false, 'q'},
        {"Ctrl+PgUp: the page before", Qt::Key_PageUp, Qt::ControlModifier, 2, std::nullopt, std::nullopt, 300, false},
        {"Ctrl+End: the last page", Qt::Key_End, Qt::ControlModifier, 3, std::nullopt, std::nullopt, 300, false},
        // The command is off on the last page: the key scrolls as PgDn does.
        {"Ctrl+PgDn on the last page stays", Qt::Key_PageDown, Qt::ControlModifier, 3, std::nullopt, std::nullopt, 300, true},
        {"Ctrl+Home: the first page", Qt::Key_Home, Qt::ControlModifier, 1, std::nullopt, std::nullopt, 300, false},
        {"Ctrl+PgDn: the next page", Qt::Key_PageDown, Qt::ControlModifier, 2, std::nullopt, std::nullopt, 300, false},
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(k.name);
        // Clears what the previous key selected; otherwise a key that selects nothing would pass
        // or fail on the leftover selection.
        pageBox->deselect();
        zoomBox->lineEdit()->deselect();
        if (k.typed)
            QTest::keyClick(QApplication::focusWidget(), k.typed);
        else
            QTest::keyClick(QApplication::focusWidget(), k.key, k.mods);
        EXPECT_EQ(preview.currentPage(), k.page);
        EXPECT_EQ(pageBox->text(), QString::number(k.page));
        if (k.vertical)
            EXPECT_EQ(down->value(), k.vertical->on(down));
        if (k.horizontal)
            EXPECT_EQ(across->value(), k.horizontal->on(across));
        if (k.zoom)
            EXPECT_DOUBLE_EQ(preview.zoom(), *k.zoom);
        // A row with selects off demands an empty selection in both boxes. This separates a key
        // the preview scrolls or moves by itself from one that runs a command or is ignored:
        // Ctrl+End leaves the boxes unselected, while E selects them.
        EXPECT_EQ(pageBox->selectedText(), k.selects ? pageBox->text() : QString());
        EXPECT_EQ(zoomBox->lineEdit()->selectedText(), k.selects ? zoomBox->currentText() : QString());
        EXPECT_TRUE(preview.isVisible());
    }

    // Left brings the page's left side into view, right to left as left to right.
    const int shown = view->widget()->x();
    QTest::keyClick(view, Qt::Key_Left, Qt::ControlModifier);
    // Measured on the page widget and not on the bar: its x grows when the page slides to the
    // right, which uncovers its left side. A bar's value would not prove this, since the side it
    // counts from depends on the layout direction.
    EXPECT_GT(view->widget()->x(), shown);

    // w and f fit the width and the page.
    QTest::keyClick(QApplication::focusWidget(), 'w');
    // Kept for the comparison with F. Fitting the width leaves nothing to scroll sideways, and
    // fitting the whole page has to go below that zoom until nothing is left to scroll downwards
    // either.
    const double width = preview.zoom();
    EXPECT_LT(width, 300);
    EXPECT_EQ(across->maximum(), 0);
    QTest::keyClick(QApplication::focusWidget(), 'F');
    EXPECT_LT(preview.zoom(), width);
    EXPECT_EQ(down->maximum(), 0);
    EXPECT_EQ(zoomBox->lineEdit()->selectedText(), QString::number(preview.zoom(), 'f', 1));

    // The keys of the window reach it from the page box too; digits and Enter reach the box.
    pageBox->setFocus();
    QTest::keyClick(pageBox, 'b');
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(pageBox->selectedText(), QStringLiteral("1"));
    // The 1 is still selected after b, so the digit replaces it and the box reads 2, not 12.
    QTest::keyClick(pageBox, '2');
    EXPECT_EQ(pageBox->text(), QStringLiteral("2"));
    QTest::keyClick(pageBox, 'x'); // closes even from the box
    EXPECT_FALSE(preview.isVisible());
    preview.show();
    pageBox->setFocus();
    // Selecting the old text makes the 3 replace it. The q that follows is dropped instead of
    // being typed, and Enter then takes the preview to the page in the box.
    pageBox->selectAll();
    QTest::keyClicks(pageBox, QStringLiteral("3q"));
    EXPECT_EQ(pageBox->text(), QStringLiteral("3"));
    QTest::keyClick(pageBox, Qt::Key_Return);
    EXPECT_EQ(preview.currentPage(), 3);

    // Esc, x and X close.
    for (const char key : {'\x1b', 'x', 'X'}) {
        // Shown again on each pass because the key before closed it; without this the last check
        // would hold for a key that does nothing.
        preview.show();
        view->setFocus();
        ASSERT_TRUE(preview.isVisible());
        if (key == '\x1b')
            QTest::keyClick(view, Qt::Key_Escape);
        else
            QTest::keyClick(view, key);
        EXPECT_FALSE(preview.isVisible()) << int(key);
    }
}

// Gives each test its own empty data folder and fresh global settings. The folder and database
// name are set before the settings are loaded, so nothing saved elsewhere is picked up; the tests
// then count on 36 lines per page as the starting value. TearDown moves the data root away before
// the temporary folder is destroyed with the fixture.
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

// A fifth column of 3.6 makes the widths miss their total, so OK reports it and the dialog stays
// open; 3.5 passes the same check. The second OK then asks whether to save.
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
    // Queued before OK is pressed, because the question is asked and answered inside pressOk().
    dialogs.expectMessage(mrNo, MsgSaveReportSettings);
    dialog.pressOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ReportSettings.LinesPerPage, 30);
    // Read into a separate record so that the saved value can be told from the one in memory:
    // after No, ReportSettings holds 30 while the stored settings still give 36.
    TReportSettings stored;
    LoadReportSettings(stored);
    EXPECT_EQ(stored.LinesPerPage, 36);
}

// Lines outside the orientation's range are refused with the range, the box focused; nothing
// is replaced behind the user's back.
TEST_F(ReportOptionsWindow, LinesOutsideTheRangeAreRefusedWithTheRange)
{
    // In portrait the range is 15 to 40, so 45 is refused. The box keeps the typed 45 for the user
    // to correct, and the settings stay at 36. The dialog is shown and active first because
    // hasFocus() is false in an inactive window.
    TFrmReportOptions dialog(NonReport);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.EditRowNum->setText(QStringLiteral("45"));
    dialog.pressOk();
    EXPECT_EQ(dialogs.lastText(), LinesPerPageRefusal(QStringLiteral("45"), poPortrait));
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("15")) && dialogs.lastText().contains(QStringLiteral("40")));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.EditRowNum->text(), QStringLiteral("45"));
    EXPECT_TRUE(dialog.EditRowNum->hasFocus());
    EXPECT_EQ(ReportSettings.LinesPerPage, 36);
}

// With no column boxes there are no widths to add up, so OK goes on to the save question. Yes
// writes the 30 to the stored settings, where the No of the earlier test left them as they were.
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
    // Starts from a report of one page, so that the count of 3 after opening can come from nowhere
    // but the saved file.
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
    // Plain text under the snapshot extension, so the refusal has to come from the contents and
    // not from the name. The file is closed before it is opened in the preview, which flushes the
    // buffered text to disk.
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
    // The windows that would wait for a user answer at once with success and leave the set-up as
    // it was given, so delivery runs through without a person.
    bool runPrintSetup(TPrintSetup &) override { return true; }
    void beginStatus() override {}
    bool updateStatus(const QString &) override { return true; }
    void endStatus() override {}
    void showPreview(const std::shared_ptr<ReportDocument> &) override {}
    int showReportOptions(TReportType) override { return 1; }
    bool hasPrinter() override { return printer; }
    // Keeps the options of each job and drops the pages; the tests look at where and how a
    // document would be printed, not at its contents. It reports success, so a refused delivery
    // must have been refused before reaching here.
    bool printDocument(const ReportDocument &, const PrintOptions &options, QString *) override
    {
        printed << options;
        return true;
    }
    bool printer = true;
    QList<PrintOptions> printed;
};

// Installs the recording windows for one test. SetReportWindows returns the ones it replaces, and
// they have to be put back in TearDown: the recorder is a member of the fixture, and the global
// pointer would otherwise outlive it.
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
    // Takes the place of the printer's own set-up dialog. Name and duplex are passed by reference,
    // so what is written here is what the window shows and later returns; the count proves it was
    // opened once.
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
    // The tick box knows just on and off, yet the short edge chosen in the printer's set-up must
    // survive OK and not turn into the long edge that ticking by hand gives.
    EXPECT_EQ(setup.Duplex, ReportDuplex::ShortSide);
    EXPECT_EQ(setup.PrinterName, QStringLiteral("Office"));

    // Follows the choices one step further: the delivery reaches the recorder installed by the
    // fixture, so its options show what the printer would have received.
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
    // Switched off before the second window is built, so that window finds no printer and disables
    // the copies, both sides and printer set-up controls.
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
    // The name is typed without an extension and the window adds the one that fits the chosen
    // format: pages becomes pages.ndr, job becomes job.prn.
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
            // The format is looked up by its stored value, so the order of the list does not
            // matter.
            w.CmbFormat->setCurrentIndex(w.CmbFormat->findData(int(c.format)));
            w.BtnOk->click();
        });
        ASSERT_TRUE(window.run(setup));
        EXPECT_EQ(setup.Format, c.format);
        EXPECT_EQ(setup.FileName, dir.filePath(QString::fromLatin1(c.written)));
        // Emptied in each round so that the count below belongs to this format alone. Printer
        // output must arrive as one job with its output file set, while the other formats must not
        // touch the printer.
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

    // Without a printer the format is stopped in two places. The window falls back to PDF when
    // printer output is picked, and delivery refuses it too. The set-up is filled in by hand to
    // reach the second check, since the window would not give out that choice.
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
