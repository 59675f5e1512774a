/*
 * Checks report printing from page geometry to finished output, without a database or printer. The
 * page setup and page break tests build a Layout, adjust its settings, parameters or state, and
 * only then call init(), because the layout is computed from whatever those hold at that moment.
 * The canvas tests hang lambdas on a ReportCanvas's events and call execute(), which runs them and
 * leaves a ReportDocument of pages, cells, texts and fonts to inspect. That document is then the
 * input for the page image, PDF and snapshot tests. Lengths are in centimetres, and page numbers
 * passed to functions start at 1 while the pages array starts at 0.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/DataWindowUnit.h"
#include "reports/ReportContext.h"
#include "reports/ReportKit.h"
#include "reports/ReportConventionsUnit.h"
#include "reports/ReportEngine.h"
#include "reports/ReportSnapshot.h"
#include "reports/ReportPageSetupUnit.h"
#include "reports/ReportRender.h"
#include "reports/ReportSettingsUnit.h"

namespace {

// A print context over default settings for a report type, before the engine runs.
struct Layout {
    explicit Layout(TReportType type, TMyOrientation orientation = poPortrait, int lines = 36)
    {
        // Shared state is reset first so that a test does not inherit what an earlier one left.
        // The defaults must come before the overrides below, or they would overwrite them.
        ResetSharedGlobals();
        SetDefaultReportSettings(settings);
        settings.LinesPerPage = Word(lines);
        settings.PageOrient = orientation;
        params.Type = type;
        spec.Type = type;
        // Looked up after the orientation is set, since the lookup takes the settings as input.
        spec.LayoutRow = ReportLayoutRow(type, settings);
        spec.Page.Roll = type == PrintOnThermalPrinter;
    }
    TReportContext &init()
    {
        if (spec.Page.Roll)
            InitializeThermalReportLayout(ctx, settings.PageOrient, 1);
        else
            InitializeReportLayout(ctx, settings.PageOrient, 1);
        return ctx;
    }
    ReportCanvas rp;
    TReportSettings settings;
    TReportParams params;
    TReportSpec spec;
    TReportQueries queries;
    // Bound to the members above, so it must stay declared after them. A test can therefore change
    // settings or params after construction and init() still sees the change.
    TReportContext ctx{rp, settings, params, queries, spec, {}, {}};
};

TEST(ReportPageSetup, LinesPerInchByLinesPerPageAndOrientation)
{
    // The same line count can give a different density by orientation: 20 lines give 4 per inch in
    // landscape but 3 in portrait. Counts too large for the page, such as 56 in portrait or 35 in
    // landscape, give 0.
    const struct {
        int lines;
        TMyOrientation orientation;
        int lpi;
    } cases[] = {{36, poPortrait, 4}, {20, poLandScape, 4}, {20, poPortrait, 3},  {5, poPortrait, 1},
                 {47, poPortrait, 6}, {34, poLandScape, 6}, {56, poPortrait, 0}, {35, poLandScape, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(LinesPerInchFor(c.lines, c.orientation), c.lpi) << c.lines;
    // With the third argument true a large count no longer falls to 0: 200 lines stay at 6 per
    // inch.
    EXPECT_EQ(LinesPerInchFor(200, poPortrait, true), 6);
    EXPECT_EQ(LinesPerInchFor(40, poPortrait, true), 5);
}

TEST(ReportPageSetup, TheJournalRowOnA4PortraitFillsNineteenCentimetres)
{
    Layout l(Journal);
    TReportContext &ctx = l.init();
    EXPECT_NEAR(ctx.State.LinesPerCm, 4 / 2.54, 1e-9);
    // Right edges of the columns, each the running sum of the widths, ending at 21 - 2 * 1 = 19.
    // ColumnTabs counts from 1, hence the i - 1 here.
    const double pos[] = {1.2, 3.2, 12, 15.5, 19};
    for (int i = 1; i <= 5; ++i)
        EXPECT_NEAR(ctx.State.ColumnTabs[i].Pos, pos[i - 1], 1e-9) << i;
    EXPECT_EQ(ctx.State.MoneyUnitName, QStringLiteral("ريال"));
}

TEST(ReportPageSetup, LandscapeStretchesARowToTheLongSide)
{
    Layout l(DisplaySimpleSaleInvoice, poLandScape, 20);
    TReportContext &ctx = l.init();
    EXPECT_DOUBLE_EQ(ctx.State.RpPageWidth, 29.7);
    EXPECT_DOUBLE_EQ(ctx.State.RpPageHeight, 21);
    EXPECT_DOUBLE_EQ(l.rp.pageWidth(), 29.7);
    // The long side less two 1 cm margins is 29.7 - 2 = 27.7. Widths given for 19 cm are scaled by
    // 27.7 / 19, so a 1.5 cm column becomes about 2.19 cm.
    EXPECT_NEAR(ctx.State.ColumnTabs[7].Pos, 27.7, 1e-9);
    EXPECT_NEAR(ctx.State.ColumnTabs[1].Width, 1.5 * 27.7 / 19, 1e-9);
}

TEST(ReportPageSetup, TheEightyMillimetreRollUsesItsRowAsItStands)
{
    Layout l(PrintOnThermalPrinter, poPortrait, 40);
    // The roll's size has to be in the state before init(). The expected widths add up to 7.6,
    // which is the 8 cm roll less 0.2 on either side, so no scaling takes place.
    l.ctx.State.RollWidth = 8;
    l.ctx.State.RollLength = 15;
    TReportContext &ctx = l.init();
    const double widths[] = {0.9, 2.8, 0.9, 1.5, 1.5};
    for (int i = 1; i <= 5; ++i)
        EXPECT_NEAR(ctx.State.ColumnTabs[i].Width, widths[i - 1], 1e-9);
    EXPECT_DOUBLE_EQ(l.rp.pageHeight(), 15);
    EXPECT_DOUBLE_EQ(l.rp.marginLeft(), 0.2);
}

TEST(ReportPageSetup, AUnitWordChosenByTheRequestIsKept)
{
    Layout l(ProfitLossStatement);
    l.params.MoneyUnitName = QStringLiteral("هزار ريال");
    EXPECT_EQ(l.init().State.MoneyUnitName, QStringLiteral("هزار ريال"));
    Layout t(Journal);
    t.settings.MoneyUnit = 1;
    EXPECT_EQ(t.init().State.MoneyUnitName, QStringLiteral("تومان"));
}

TEST(ReportPageSetup, ARowWithAZeroTotalLeavesTheColumnTableAlone)
{
    Layout l(DisplaySimpleSaleInvoice);
    // Entry 0 of a layout row is its total. Setting it to 0 after construction still takes effect
    // because init() reads the row, and the column widths then stay at their initial 0.
    l.settings.row(69)[0] = 0;
    EXPECT_EQ(l.init().State.ColumnTabs[1].Width, 0);
}

TEST(PageBreakRule, TheLimitOfEachFormOnA4)
{
    for (const auto &[form, limit] : {std::pair{PageBreakForm::A, 40.0}, {PageBreakForm::B, 38.0}, {PageBreakForm::C, 42.0}}) {
        Layout l(Journal);
        TReportContext &ctx = l.init();
        // The rule measures from the top of the body, so this must be set before
        // ApplyPageBreakRule.
        ctx.State.BodyTopY = 4.1;
        ApplyPageBreakRule(ctx, form);
        EXPECT_DOUBLE_EQ(ctx.State.MaxLineNo, limit);
    }
    Layout small(Journal);
    small.settings.PaperSize = PaperSizeA6;
    TReportContext &ctx = small.init();
    ctx.State.BodyTopY = 4.1;
    ApplyPageBreakRule(ctx, PageBreakForm::A);
    // The space left is 14.85 - 2 - 4.1 = 8.75 cm, at 4 / 2.54 lines per cm about 13.78 lines,
    // plus 3 gives about 16.78. On A4 the limits above are whole numbers.
    EXPECT_NEAR(ctx.State.MaxLineNo, (14.85 - 2 - 4.1) * 4 / 2.54 + 3, 1e-9); // keeps its fraction
}

TEST(PageBreakRule, ZebraRowsAlternateStartingShaded)
{
    Layout l(Journal);
    TReportContext &ctx = l.init();
    // The shade is kept in the state and each call flips it before returning it, so starting from
    // 0 makes the first row shaded.
    ctx.State.RowShade = 0;
    EXPECT_EQ(NextRowShade(ctx), 5);
    EXPECT_EQ(NextRowShade(ctx), 0);
    EXPECT_EQ(NextRowShade(ctx), 5);
}

TEST(ReportCanvas, ABodysNewPageRunsThisFootersAndTheNextHeaderAtOnce)
{
    ReportCanvas rp;
    rp.setPageSize(21, 29.7);
    rp.setLinesPerInch(4);
    rp.setMargins(1, 1, 1, 1);
    int bodyRow = 0;
    QStringList events;
    // bodyRow is captured by reference, so each event records how far the body had got when it
    // ran. A header that ran late, after the body had moved on, would show a higher row number.
    rp.events.printHeader = [&](ReportCanvas &r) {
        events << QStringLiteral("header %1 after row %2").arg(r.currentPage()).arg(bodyRow);
        r.clearTabs();
        r.setTab(1, TabJustify::Center, 19, 5, BoxAll, 10);
        r.printTab(QStringLiteral("head"));
        r.newLine();
    };
    rp.events.printFooter = [&](ReportCanvas &r) {
        events << QStringLiteral("footer %1 after row %2").arg(r.currentPage()).arg(bodyRow);
    };
    rp.events.print = [&](ReportCanvas &r) {
        for (bodyRow = 1; bodyRow <= 5; ++bodyRow) {
            r.clearTabs();
            r.setTab(2, TabJustify::Right, 4, 5, BoxLeft | BoxRight | BoxBottom, 0);
            r.printTab(QString::number(bodyRow));
            r.newLine();
            if (bodyRow % 2 == 0)
                r.newPage();
        }
        // The loop ends with bodyRow at 6. It is put back to 5 because the last footer runs after
        // this handler returns and records the value.
        bodyRow = 5;
    };
    rp.execute();
    EXPECT_EQ(events, (QStringList{"header 1 after row 0", "footer 1 after row 2", "header 2 after row 2",
                                   "footer 2 after row 4", "header 3 after row 4", "footer 3 after row 5"}));
    const ReportDocument &doc = rp.document();
    ASSERT_EQ(doc.pageCount(), 3);
    // Page 2: the header's cell on its first line, then rows 3 and 4 below it.
    const auto rows = doc.rowsOfPage(2);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0]->text, QStringLiteral("head"));
    EXPECT_EQ(rows[1][0]->text, QStringLiteral("3"));
    EXPECT_NEAR(rows[2][0]->y - rows[1][0]->y, 2.54 / 4, 1e-9);
    EXPECT_EQ(rows[1][0]->boxLines, BoxLeft | BoxRight | BoxBottom);
    EXPECT_DOUBLE_EQ(rows[1][0]->x, 2);
}

TEST(ReportCanvas, AnAbortStopsTheGeneration)
{
    ReportCanvas rp;
    rp.events.print = [](ReportCanvas &r) {
        for (int i = 0; i < 10; ++i)
            r.newPage();
    };
    // Returning false for page 3 makes execute() throw out of the body's loop, and the three pages
    // made so far remain in the document.
    rp.events.pageDone = [](int page) { return page < 3; };
    EXPECT_THROW(rp.execute(), ReportAborted);
    EXPECT_EQ(rp.document().pageCount(), 3);
}

TEST(ReportCanvas, CellsKeepTheirFontsShadesAndLines)
{
    ReportCanvas rp;
    rp.setTabShadeColor(qRgb(0, 128, 0));
    rp.events.print = [](ReportCanvas &r) {
        r.setFont(QStringLiteral("Tahoma"), 12);
        r.setBold(true);
        r.setTab(3, TabJustify::Left, 5, 5, BoxTop, 10);
        r.printTab(QStringLiteral("جمع"));
    };
    rp.execute();
    const ReportCell &c = rp.document().pages[0].cells.at(0);
    EXPECT_EQ(c.justify, TabJustify::Left);
    EXPECT_EQ(c.shade, 10);
    EXPECT_EQ(c.boxLines, BoxTop);
    // The margin argument 5 is stored as 5 * 2.54 / 100 = 0.127 cm.
    EXPECT_NEAR(c.margin, 0.127, 1e-9);
    // A cell holds only a key into the document's font table, not the font itself.
    const ReportFont &f = rp.document().fonts.at(c.font);
    EXPECT_EQ(f.family, QStringLiteral("Tahoma"));
    EXPECT_EQ(f.size, 12);
    EXPECT_TRUE(f.bold);
    EXPECT_GT(rp.textWidth(QStringLiteral("جمع کل")), rp.textWidth(QStringLiteral("جمع")));
}

TEST(Ean13, ModulesAndCheckDigit)
{
    // Weights 1 and 3 alternate from the left: 20 + 3 * 23 = 89, and 1 brings it to the next
    // multiple of ten.
    EXPECT_EQ(Ean13CheckDigit(QStringLiteral("400638133393")), 1);
    const QString modules = Ean13Modules(QStringLiteral("4006381333931"));
    ASSERT_EQ(modules.size(), 95);
    EXPECT_TRUE(modules.startsWith(QStringLiteral("101")));
    // The centre guard starts after the 3 modules of the start guard and six left digits of 7
    // modules each: 3 + 42 = 45.
    EXPECT_EQ(modules.mid(45, 5), QStringLiteral("01010"));
    EXPECT_TRUE(Ean13Modules(QStringLiteral("4006381333932")).isEmpty()); // wrong check digit
    // Digit 1 of "4...": parity LGLLGG, so the first left digit (0) is L-coded.
    EXPECT_EQ(modules.mid(3, 7), QStringLiteral("0001101"));
    ReportCanvas rp;
    bool drawn = false;
    // Twelve digits are enough here; the check digit is not passed.
    rp.events.print = [&](ReportCanvas &r) { drawn = r.printBarcodeEan13(1, 1, 4, 2, QStringLiteral("400638133393")); };
    rp.execute();
    EXPECT_TRUE(drawn);
    EXPECT_EQ(rp.document().pages[0].texts.size(), 3u);
    EXPECT_FALSE(rp.document().pages[0].bars.empty());
}

TEST(ReportRender, PageSelectionsAreClampedToTheDocument)
{
    EXPECT_EQ(ParsePageSelection(QStringLiteral("1-3,5"), 9), (QList<int>{1, 2, 3, 5}));
    EXPECT_EQ(ParsePageSelection(QStringLiteral("4-20"), 6), (QList<int>{4, 5, 6}));
    EXPECT_EQ(ParsePageSelection(QStringLiteral("7-"), 8), (QList<int>{7, 8}));
    EXPECT_TRUE(ParsePageSelection(QStringLiteral("a"), 8).isEmpty());
    EXPECT_EQ(ParsePageSelection(QStringLiteral("0"), 3), (QList<int>{1}));
    // 3-5 gives 3, 4, 5; the 4 is already there; 1-3 adds 1 and 2; the open 5- runs to page 6 and
    // adds only 6.
    EXPECT_EQ(ParsePageSelection(QStringLiteral("3-5,4,1-3,5-"), 6), (QList<int>{3, 4, 5, 1, 2, 6})); // each page once, first as named
}

// A statement's total is underlined: the font says so, the painted cell shows the line under its
// figures, and a saved report keeps it.
TEST(ReportCanvas, AnUnderlinedTotalKeepsItsLineOnPaperAndInASavedReport)
{
    ReportCanvas rp;
    rp.setPageSize(10, 6);
    rp.events.print = [](ReportCanvas &r) {
        r.setFont(QStringLiteral("Tahoma"), 14);
        for (bool underline : {false, true}) {
            r.setUnderline(underline);
            r.clearTabs();
            r.setTab(1, TabJustify::Center, 8, 5, BoxNone, 0);
            r.printTab(QStringLiteral("1,234,000"));
            r.newLine();
        }
        r.setUnderline(false);
    };
    rp.execute();
    const ReportDocument &doc = rp.document();
    const auto &cells = doc.pages[0].cells;
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_FALSE(doc.fonts.at(cells[0].font).underline);
    EXPECT_TRUE(doc.fonts.at(cells[1].font).underline);
    const QImage page = RenderReportPage(doc, 1, 300);
    // Counts the dark pixels inside a cell, converting centimetres to pixels at the 300 dpi of the
    // rendered page. Both cells hold the same figures, so the surplus in the second is the
    // underline.
    const auto inked = [&](const ReportCell &c) {
        int dark = 0;
        const double px = 300 / 2.54;
        for (int y = int(c.y * px); y < int((c.y + c.height) * px); ++y)
            for (int x = int(c.x * px); x < int((c.x + c.width) * px); ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_GT(inked(cells[1]), inked(cells[0]) + 50);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("total.ndr"));
    ASSERT_TRUE(SaveReportSnapshot(doc, file));
    const auto again = LoadReportSnapshot(file);
    ASSERT_TRUE(again);
    // The key is looked up in the loaded document's own font table, so both the cell and the table
    // must survive the round trip.
    EXPECT_TRUE(again->fonts.at(again->pages[0].cells[1].font).underline);
    EXPECT_FALSE(again->fonts.at(again->pages[0].cells[0].font).underline);
}

TEST(ReportRender, APdfOfTheSelectedPages)
{
    ReportCanvas rp;
    rp.setPageSize(8, 15);
    rp.events.print = [](ReportCanvas &r) {
        for (int i = 0; i < 3; ++i) {
            r.setTab(0.2, TabJustify::Right, 7.6, 5, BoxAll, 5);
            r.printTab(QStringLiteral("صفحه ") + QString::number(i + 1));
            r.newPage();
        }
    };
    rp.execute();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    PdfOptions options;
    options.pages = {2, 3};
    QString error;
    ASSERT_TRUE(WriteReportPdf(rp.document(), path, options, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The character after "/Page" is part of each pattern so that the "/Type /Pages" tree node is
    // not counted as a page.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
    const QImage page = RenderReportPage(rp.document(), 1, 96);
    EXPECT_EQ(page.width(), qRound(8 / 2.54 * 96));
    const int y = qRound(1.2 / 2.54 * 96); // inside the cell on the first line below the 1 cm top margin
    // The text is justified right, which leaves the middle of the cell showing its shade alone.
    EXPECT_EQ(page.pixel(page.width() / 2, y), LightenColor(QColor(0x808080), 5).rgb()); // 5 % of the grey shade
}

} // namespace
