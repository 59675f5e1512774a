// The tabular renderer over a declaration and rows in memory: captions, zebra rows, the page
// break, the totals carried from page to page, a new page per group, the grand total in figures
// and words, the signature block, and the printed table kept for Excel. And the registry: each
// declaration agrees with the settings file's layout row and forced page of its type.
#include <gtest/gtest.h>

#include "reports/PaymentsSpec.h"

#include "common/AmountUnit.h"
#include "reports/DmReportsUnit.h"
#include "reports/ReportKit.h"
#include "reports/ReportPageSetupUnit.h"
#include "reports/ReportParts.h"
#include "reports/ReportRowParts.h"
#include "reports/ReportSettingsUnit.h"
#include "support/PrintedRows.h"
#include "support/Figures.h"

namespace {

using namespace DeclareReport;

const QString Carried = QStringLiteral("جمع نقل به صفحه بعد");
const QString CarriedFrom = QStringLiteral("جمع نقل از صفحه قبل");
const QString GrandTotal = QStringLiteral("جمع کل");


class TabularRenderer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        SetDefaultReportSettings(settings);
    }

    // Rows of documents: docRows[i] rows of document i + 1, row n of amount 100 * n.
    void rows(std::initializer_list<int> docRows)
    {
        QVector<QVector<QVariant>> data;
        int doc = 0;
        for (int count : docRows) {
            ++doc;
            for (int n = 1; n <= count; ++n)
                data.push_back({doc, n, QStringLiteral("قسط %1").arg(n), qlonglong(100 * n)});
        }
        queries.HelpQuery.assign({QStringLiteral("Doc"), QStringLiteral("No"), QStringLiteral("Text"), QStringLiteral("Amount")},
                                 data);
    }

    std::shared_ptr<ReportDocument> print(const TReportSpec &spec)
    {
        TReportParams params;
        params.Type = spec.Type;
        return GenerateReport(spec, params, settings, queries, {});
    }

    // The body rows of a page: those whose first cell holds a row number.
    static QList<const ReportCell *> bodyRows(const ReportDocument &doc, int page)
    {
        QList<const ReportCell *> out;
        for (const auto &row : doc.rowsOfPage(page))
            if (row.size() == 3 && row[0]->text.startsWith(RLM) && row[0]->shade != 10)
                out << row[0];
        return out;
    }

    TReportSettings settings;
    TReportQueries queries;
};

TEST_F(TabularRenderer, AGroupOfTwoPagesCarriesItsTotalAndClosesWithWordsAndSignatures)
{
    rows({40, 2});
    const auto doc = print(PaymentsSpec());
    ASSERT_EQ(doc->pageCount(), 3);
    const qsizetype first = bodyRows(*doc, 1).size();
    ASSERT_GT(first, 20);
    ASSERT_EQ(first + bodyRows(*doc, 2).size(), 40);
    qint64 carried = 0;
    for (qint64 n = 1; n <= first; ++n)
        carried += 100 * n;
    // Captions of two lines in one box, the carried rows, the rows, the totals.
    EXPECT_TRUE(HasRows(*doc, 1,
                        {{QStringLiteral("رديف"), QStringLiteral("شرح"), QStringLiteral("مبلغ")},
                         {QString(), QStringLiteral("پرداخت"), QString()},
                         {CarriedFrom, Figure("0")},
                         {Figure("1"), RLM + QStringLiteral("قسط 1"), Figure("100")},
                         {Carried, AmountText(carried)}}));
    EXPECT_TRUE(HasRows(*doc, 2,
                        {{CarriedFrom, AmountText(carried)},
                         {Figure("40"), RLM + QStringLiteral("قسط 40"), Figure("4,000")},
                         {GrandTotal, Figure("82,000")}}));
    // The words of the grand total, then the signature captions, the first of them rightmost.
    const QList<PrintedRow> last = PrintedRowTexts(*doc, 2);
    const qsizetype total = last.indexOf(PrintedRow{GrandTotal, Figure("82,000")});
    ASSERT_GE(total, 0);
    EXPECT_TRUE(last.value(total + 1).value(0).startsWith(QStringLiteral("هشتاد و دو هزار")));
    EXPECT_EQ(last.value(total + 2), (PrintedRow{settings.RpDocTitle1, settings.RpDocTitle2, settings.RpDocTitle3,
                                                 settings.RpDocTitle4}));
    // The next group starts its own page from nothing.
    EXPECT_TRUE(HasRows(*doc, 3, {{CarriedFrom, Figure("0")}, {GrandTotal, Figure("300")}}));
    // Zebra rows, the first shaded, alternating on across the page break.
    QList<int> shades;
    for (int page = 1; page <= 2; ++page)
        for (const ReportCell *cell : bodyRows(*doc, page))
            shades << cell->shade;
    for (int i = 0; i < shades.size(); ++i)
        ASSERT_EQ(shades[i], i % 2 == 0 ? 5 : 0) << i;
}

TEST_F(TabularRenderer, ThePrintedTableGoesToExcelWithoutItsMarks)
{
    rows({2, 1});
    const auto doc = print(PaymentsSpec());
    EXPECT_EQ(doc->table.Labels, (QStringList{QStringLiteral("رديف"), QStringLiteral("شرح پرداخت"), QStringLiteral("مبلغ")}));
    EXPECT_EQ(doc->table.Rows,
              (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("قسط 1"), QStringLiteral("100")},
                                  {QStringLiteral("2"), QStringLiteral("قسط 2"), QStringLiteral("200")},
                                  {GrandTotal, QString(), QStringLiteral("300")},
                                  {QStringLiteral("1"), QStringLiteral("قسط 1"), QStringLiteral("100")},
                                  {GrandTotal, QString(), QStringLiteral("100")}}));
}

// A carry-over row only while the carried total is above zero, and a footer on the last page only.
TEST_F(TabularRenderer, CarriedRowsAndFootersFollowTheirPolicies)
{
    rows({40});
    TReportSpec spec = PaymentsSpec();
    spec.Carry = {TCarriedFrom::WhenAboveZero, TFooterTotals::LastPage, SumText, SumText};
    spec.Words = TWordsLine::None;
    spec.Closing = {};
    const auto doc = print(spec);
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_TRUE(RowStartingWith(*doc, 1, CarriedFrom).isEmpty());
    EXPECT_FALSE(RowStartingWith(*doc, 2, CarriedFrom).isEmpty());
    EXPECT_TRUE(RowStartingWith(*doc, 1, SumText).isEmpty());
    EXPECT_EQ(RowStartingWith(*doc, 2, SumText), (PrintedRow{SumText, Figure("82,000")}));
}

// A running balance: each group starts from its amounts brought forward, its rows move the balance
// and its marker, and the carried rows show the balance's side; zeros blank where asked.
TEST_F(TabularRenderer, ARunningBalanceStartsFromItsAmountsBroughtForward)
{
    queries.HelpQuery.assign({QStringLiteral("Doc"), QStringLiteral("No"), QStringLiteral("Debit"), QStringLiteral("Credit")},
                             {{1, 1, qlonglong(0), qlonglong(200)}, {1, 2, qlonglong(900), qlonglong(0)}, {2, 1, qlonglong(50), qlonglong(0)}});
    queries.HelpQuery2.assign({QStringLiteral("Doc"), QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("B")},
                              {{1, qlonglong(1000), qlonglong(300), qlonglong(-700)}});
    TReportSpec spec = PaymentsSpec();
    const auto amount = [](const char *column) {
        return [column](const TReportContext &ctx) {
            const qint64 v = ctx.Field(QLatin1String(column)).asInt64();
            return v > 0 ? TCellData(v) : TCellData();
        };
    };
    spec.Opening = {[](const TReportParams &) { return SqlCondition(QStringLiteral("SELECT 1")); },
                    {QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("B")}};
    spec.Columns = {{{QStringLiteral("رديف")}, Center, [](const TReportContext &ctx) { return ctx.State.GroupRowNo; }, Code},
                    {{QStringLiteral("بدهكار")}, Right, amount("Debit"), Amount, Totalled},
                    {{QStringLiteral("بستانكار")}, Right, amount("Credit"), Amount, Totalled},
                    {{QStringLiteral("ت")}, Center, [](const TReportContext &ctx) {
                         return ctx.State.RunningBalance < 0 ? QStringLiteral("بد") : ctx.State.RunningBalance > 0 ? QStringLiteral("بس") : QString();
                     }, Text, InTotals},
                    {{QStringLiteral("مانده")}, Right,
                     [](const TReportContext &ctx) { return ctx.Field(QStringLiteral("Credit")).asInt64() - ctx.Field(QStringLiteral("Debit")).asInt64(); },
                     Amount, Running}};
    spec.Carry.CarriedBlankZeros = true;
    spec.Words = TWordsLine::EveryPage;
    const auto doc = print(spec);
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_TRUE(HasRows(*doc, 1,
                        {{CarriedFrom, Figure("1,000"), Figure("300"), QStringLiteral("بد"), Figure("700")},
                         {Figure("1"), QString(), Figure("200"), QStringLiteral("بد"), Figure("500")},
                         {Figure("2"), Figure("900"), QString(), QStringLiteral("بد"), Figure("1,400")},
                         {GrandTotal, Figure("1,900"), Figure("500"), QStringLiteral("بد"), Figure("1,400")}}));
    // The words spell the balance without its sign.
    const QList<PrintedRow> first = PrintedRowTexts(*doc, 1);
    const qsizetype total = first.indexOf(PrintedRow{GrandTotal, Figure("1,900"), Figure("500"), QStringLiteral("بد"), Figure("1,400")});
    EXPECT_TRUE(first.value(total + 1).value(0).startsWith(QStringLiteral("يک هزار و چهارصد")));
    // The second group has nothing brought forward: blank carried cells, row 1 again.
    EXPECT_TRUE(HasRows(*doc, 2,
                        {{CarriedFrom, QString(), QString(), QString(), QString()},
                         {Figure("1"), Figure("50"), QString(), QStringLiteral("بد"), Figure("50")}}));
}

// Groups on the same page: key cells on a group's first row, a row under each group; a cell that
// wraps in a column too narrow for a word prints every word, one a row.
TEST_F(TabularRenderer, KeyCellsOnAGroupsFirstRowAndWrappedCellsPrintEveryLine)
{
    queries.HelpQuery.assign({QStringLiteral("Doc"), QStringLiteral("No"), QStringLiteral("Text"), QStringLiteral("Amount")},
                             {{7, 1, QStringLiteral("الف"), qlonglong(10)}, {7, 2, QStringLiteral("ب پ ت"), qlonglong(20)},
                              {8, 1, QStringLiteral("ث"), qlonglong(30)}});
    TReportSpec spec = PaymentsSpec();
    spec.Columns[0] = {{QStringLiteral("سند")}, Center, QStringLiteral("Doc"), Code, NoTotal, FirstRowOfGroup};
    spec.Columns[1] = {{QStringLiteral("شرح")}, Right, QStringLiteral("Text"), Text, NoTotal, EveryRow, WrapToWidth};
    spec.Group = {QStringLiteral("Doc"), TGroupPolicy::SamePage, [](TReportContext &ctx) {
                      ctx.Rp.clearTabs();
                      SetSpanTab(ctx, 1, 3, Right, BoxLeft | BoxRight | BoxBottom, 0);
                      ctx.Rp.printTab(QStringLiteral("پایان ") + ctx.Field(QStringLiteral("Doc")).asString());
                      ctx.Rp.newLine();
                  }};
    settings.row(64)[3] = 0.05; // the text column: narrower than a letter
    const auto doc = print(spec);
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_TRUE(HasRows(*doc, 1,
                        {{Figure("7"), QStringLiteral("الف"), Figure("10")},
                         {QString(), QStringLiteral("ب"), Figure("20")},
                         {QString(), QStringLiteral("پ"), QString()},
                         {QString(), QStringLiteral("ت"), QString()},
                         {QStringLiteral("پایان 7")},
                         {Figure("8"), QStringLiteral("ث"), Figure("30")},
                         {QStringLiteral("پایان 8")},
                         {GrandTotal, Figure("60")}}));
}

// A bar-code column: a row with a code takes a second line and the bars stand over its two cells,
// the cells print no digits and the export keeps them; a caption stands as its column asks.
TEST_F(TabularRenderer, ABarCodeTakesASecondLineUnderItsBarsAndGoesToExcelAsDigits)
{
    const QString code = QStringLiteral("4006381333931");
    queries.HelpQuery.assign({QStringLiteral("No"), QStringLiteral("Code")}, {{1, code}, {2, QString()}});
    TReportSpec spec = PaymentsSpec();
    spec.Group = {};
    spec.Carry = {};
    spec.Words = TWordsLine::None;
    spec.Closing = {};
    spec.Columns = {{.Caption = {QStringLiteral("رديف")}, .Justify = Center, .Value = QStringLiteral("No"), .Format = Code,
                     .CaptionJustify = Right},
                    {{QStringLiteral("بارکد")}, Right, QStringLiteral("Code"), Ean13}};
    settings.row(64)[3] = 5; // the bar-code column: wider than the bars
    const auto doc = print(spec);
    ASSERT_EQ(doc->pageCount(), 1);
    const QList<PrintedRow> printed = PrintedRowTexts(*doc, 1);
    const qsizetype first = printed.indexOf(PrintedRow{Figure("1"), QString()});
    ASSERT_GE(first, 0) << DescribeRows(printed).toStdString();
    EXPECT_EQ(printed.value(first + 1), (PrintedRow{QString(), QString()}));
    EXPECT_EQ(printed.value(first + 2), (PrintedRow{Figure("2"), QString()}));
    EXPECT_EQ(printed.value(first + 3), PrintedRow{});
    // The caption's justification, the code row open below and closed by its second line.
    const auto rowsOfPage = doc->rowsOfPage(1);
    const auto row = [&](qsizetype i) { return rowsOfPage[std::size_t(i)]; };
    EXPECT_EQ(row(first - 1)[0]->justify, TabJustify::Right);
    EXPECT_EQ(row(first - 1)[1]->justify, TabJustify::Center);
    EXPECT_EQ(row(first)[1]->boxLines & BoxBottom, 0);
    EXPECT_NE(row(first + 1)[1]->boxLines & BoxBottom, 0);
    const ReportCell *top = row(first)[1];
    const ReportCell *bottom = row(first + 1)[1];
    const auto &bars = doc->pages[0].bars;
    ASSERT_FALSE(bars.empty());
    for (const ReportBar &bar : bars) {
        EXPECT_GE(bar.rect.left(), top->x);
        EXPECT_LE(bar.rect.right(), top->x + top->width);
        EXPECT_GE(bar.rect.top(), top->y);
        EXPECT_LE(bar.rect.bottom(), bottom->y + bottom->height);
    }
    EXPECT_EQ(doc->table.Rows, (QList<QStringList>{{QStringLiteral("1"), code}, {QStringLiteral("2"), QString()}}));
}

// A list without totals whose last row fills its page ends there when its page break says so; by
// default a page filled by the last row starts another, for the footer.
TEST_F(TabularRenderer, AListWhoseLastRowFillsItsPageCanEndThere)
{
    TReportSpec spec = PaymentsSpec();
    spec.Group = {};
    spec.Carry = {};
    spec.Words = TWordsLine::None;
    spec.Closing = {};
    spec.Break = {PageBreakForm::A, TLimitTest::AtLeast, 0, false};
    TReportSpec byDefault = spec;
    byDefault.Break.AfterLastRow = true;
    int filling = 0; // rows that fill the first page exactly
    for (int n = 10; n <= 80 && filling == 0; ++n) {
        rows({n});
        if (print(byDefault)->pageCount() == 2 && bodyRows(*print(byDefault), 2).isEmpty())
            filling = n;
    }
    ASSERT_GT(filling, 0);
    rows({filling});
    const auto doc = print(spec);
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(bodyRows(*doc, 1).size(), filling);
    rows({filling + 1});
    const auto longer = print(spec);
    ASSERT_EQ(longer->pageCount(), 2);
    EXPECT_EQ(bodyRows(*longer, 2).size(), 1);
}

// A column an opening names with an empty name starts at 0; the others at the amounts brought forward.
TEST_F(TabularRenderer, AnOpeningLeavesAColumnOfNoNameAtZero)
{
    rows({1});
    queries.HelpQuery2.assign({QStringLiteral("B")}, {{qlonglong(700)}});
    TReportSpec spec = PaymentsSpec();
    spec.Group = {};
    spec.Words = TWordsLine::None;
    spec.Closing = {};
    spec.Opening = {[](const TReportParams &) { return SqlCondition(QStringLiteral("SELECT 1")); }, {QString(), QStringLiteral("B")}};
    spec.Columns[1] = {{QStringLiteral("شرح")}, Right, QStringLiteral("Amount"), Amount, Totalled};
    spec.Columns[2] = {{QStringLiteral("مانده")}, Right,
                       [](const TReportContext &ctx) { return ctx.State.ColumnTotals[3] + ctx.Field(QStringLiteral("Amount")).asInt64(); },
                       Amount, LastValue};
    const auto doc = print(spec);
    EXPECT_TRUE(HasRows(*doc, 1,
                        {{CarriedFrom, Figure("0"), Figure("700")},
                         {Figure("1"), Figure("100"), Figure("800")},
                         {GrandTotal, Figure("100"), Figure("800")}}));
}

// A report that is no table prints through procedures of its own, with the renderer's parts: the
// page shows its title at the top, its body's words under the title, and what its footer prints
// under the body, with none of the table's captions or rows.
TEST_F(TabularRenderer, AReportOfItsOwnProceduresUsesTheRenderersParts)
{
    rows({1});
    TReportSpec spec = PaymentsSpec();
    spec.Columns = {};
    const QString closing = QStringLiteral("پایان گزارش");
    spec.Procedures = {[](TReportContext &ctx) {
                           BeginReportHeader(ctx);
                           PrintReportTitleBand(ctx, ctx.Spec.Title(ctx));
                       },
                       [](TReportContext &ctx) {
                           SetBodyFont(ctx);
                           PrintWordsLine(ctx, 2500);
                       },
                       [&closing](TReportContext &ctx) {
                           SetFooterFont(ctx);
                           ctx.Rp.newLine();
                           ctx.Rp.printXY(10, ctx.Rp.yPos(), closing);
                       }};
    const auto doc = print(spec);
    ASSERT_EQ(doc->pageCount(), 1);
    const ReportPage &page = doc->pages.front();
    const auto textAt = [&page](const QString &text) {
        for (const ReportText &t : page.texts)
            if (t.text == text)
                return t.y;
        return -1.0;
    };
    const double title = textAt(QStringLiteral("آزمایش") + RLM), footer = textAt(closing);
    const QList<PrintedRow> printed = PrintedRowTexts(*doc, 1);
    ASSERT_EQ(printed.size(), 1) << DescribeRows(printed).toStdString();
    EXPECT_TRUE(printed[0].value(0).startsWith(QStringLiteral("دو هزار و پانصد"))) << printed[0].value(0).toStdString();
    const double words = page.cells.front().y;
    ASSERT_GE(title, 0);
    ASSERT_GE(footer, 0);
    EXPECT_LT(title, words);
    EXPECT_GT(footer, words);
    EXPECT_FALSE(PageHasText(*doc, 1, QStringLiteral("مبلغ")));
    EXPECT_FALSE(PageHasText(*doc, 1, QStringLiteral("قسط 1")));
}

// A body that prints its own rows: the declaration's page top and captions on every page, the rows
// going on under them past a page's limit, the captions kept once for the export, and the
// signatures under the last row on the last page only.
TEST_F(TabularRenderer, ABodyOfItsOwnRowsGetsTheDeclaredPageTopAndSignsAfterItsLastRow)
{
    rows({60});
    TReportSpec spec = PaymentsSpec();
    spec.Columns = {};
    spec.Captions = [](TReportContext &ctx) {
        ctx.Rp.clearTabs();
        SetColumnTabs(ctx, 1, 2, Center, BoxAll, ctx.State.HeaderShade);
        ctx.Rp.printTab(QStringLiteral("شرح"));
        ctx.Rp.printTab(QStringLiteral("مبلغ"));
        RecordTableLabels(ctx, {RLM + QStringLiteral("شرح"), QStringLiteral("مبلغ")});
    };
    spec.Procedures = {.Body = [](TReportContext &ctx) {
                           TBodyLines lines(ctx, [&ctx] { SetBodyFont(ctx); }, PageBreakForm::A, 3);
                           ReportQuery &rows = ctx.Queries.HelpQuery;
                           for (rows.first(); !rows.eof(); rows.next()) {
                               lines.before();
                               SetColumnTabs(ctx, 1, 2, Right, BoxAll, ctx.State.BodyShade);
                               PrintRowCells(ctx, {ctx.Field(QStringLiteral("Text")).asString(),
                                                   AmountText(ctx.Field(QStringLiteral("Amount")).asInt64())});
                           }
                           ctx.Rp.newLine();
                           lines.finish();
                       },
                       .Footer = SignaturesAfterBody};
    const auto doc = print(spec);
    ASSERT_GE(doc->pageCount(), 2);
    const PrintedRow signatures{settings.RpDocTitle1, settings.RpDocTitle2, settings.RpDocTitle3, settings.RpDocTitle4};
    for (int page = 1; page <= doc->pageCount(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(PageHasText(*doc, page, QStringLiteral("صفحه: %1").arg(page)));
        EXPECT_TRUE(PageHasText(*doc, page, QStringLiteral("آزمایش")));
        EXPECT_EQ(PrintedRowTexts(*doc, page).value(0), (PrintedRow{QStringLiteral("شرح"), QStringLiteral("مبلغ")}));
        EXPECT_EQ(RowStartingWith(*doc, page, signatures.first()).isEmpty(), page != doc->pageCount());
        for (const ReportCell &c : doc->pages[page - 1].cells)
            EXPECT_LE(c.y + c.height, doc->pageHeight - 1.0) << c.text.toStdString();
    }
    const QList<PrintedRow> last = PrintedRowTexts(*doc, doc->pageCount());
    const qsizetype sixtieth = last.indexOf(PrintedRow{QStringLiteral("قسط 60"), Figure("6,000")});
    ASSERT_GE(sixtieth, 0);
    EXPECT_EQ(last.value(sixtieth + 1), signatures);
    EXPECT_EQ(doc->table.Labels, (QStringList{QStringLiteral("شرح"), QStringLiteral("مبلغ")}));
    ASSERT_EQ(doc->table.Rows.size(), 60);
    EXPECT_EQ(doc->table.Rows.last(), (QStringList{QStringLiteral("قسط 60"), QStringLiteral("6,000")}));
}

// A row printed by the declaration in place of the columns' neither counts nor shades as a row;
// rows of its own follow the last row.
TEST_F(TabularRenderer, OwnRowsStandAmongTheRowsAndUnderTheLast)
{
    rows({3});
    TReportSpec spec = PaymentsSpec();
    spec.Columns[0].Value = [](const TReportContext &ctx) { return ctx.State.GroupRowNo; };
    const auto ownRow = [](TReportContext &ctx, const QString &text) {
        ctx.Rp.clearTabs();
        SetSpanTab(ctx, 1, 3, Right, BoxAll, ctx.State.HeaderShade);
        PrintRowCells(ctx, {text});
        ctx.Rp.newLine();
    };
    spec.OwnRow = [ownRow](TReportContext &ctx) {
        if (ctx.Field(QStringLiteral("No")).asInt64() != 2)
            return false;
        ownRow(ctx, QStringLiteral("میان"));
        return true;
    };
    spec.AfterRows = [ownRow](TReportContext &ctx) { ownRow(ctx, QStringLiteral("پایان")); };
    const auto doc = print(spec);
    EXPECT_TRUE(HasRows(*doc, 1,
                        {{Figure("1"), RLM + QStringLiteral("قسط 1"), Figure("100")},
                         {QStringLiteral("میان")},
                         {Figure("2"), RLM + QStringLiteral("قسط 3"), Figure("300")},
                         {QStringLiteral("پایان")},
                         {GrandTotal, Figure("400")}}));
    EXPECT_EQ(bodyRows(*doc, 1).size(), 2);
    EXPECT_EQ(bodyRows(*doc, 1).value(1)->shade, 0); // the row after the own row goes on with the zebra
}

// An amount above zero prints; zero and below leave the cell blank and add nothing to the total.
TEST_F(TabularRenderer, AnAmountAboveZeroLeavesOtherAmountsBlankAndUntotalled)
{
    queries.HelpQuery.assign({QStringLiteral("Doc"), QStringLiteral("No"), QStringLiteral("Text"), QStringLiteral("Amount")},
                             {{1, 1, QStringLiteral("الف"), qlonglong(100)}, {1, 2, QStringLiteral("ب"), qlonglong(0)},
                              {1, 3, QStringLiteral("پ"), qlonglong(-40)}});
    TReportSpec spec = PaymentsSpec();
    spec.Columns[2].Value = AmountAboveZero(QStringLiteral("Amount"));
    const auto doc = print(spec);
    EXPECT_TRUE(HasRows(*doc, 1,
                        {{Figure("1"), RLM + QStringLiteral("الف"), Figure("100")},
                         {Figure("2"), RLM + QStringLiteral("ب"), QString()},
                         {Figure("3"), RLM + QStringLiteral("پ"), QString()},
                         {GrandTotal, Figure("100")}}));
}

// The pages show the firm handed to the print, whatever the shared records hold.
TEST_F(TabularRenderer, ThePagesShowTheFirmHandedToThePrint)
{
    rows({1});
    CompanyInfo.CompanyName = QStringLiteral("نام در حافظه");
    TReportParams params;
    params.Type = PaymentsSpec().Type;
    const auto doc = GenerateReport(PaymentsSpec(), params, settings, queries, {QStringLiteral("فروشگاه نمونه"), {}, {}});
    QStringList texts;
    for (const ReportText &t : doc->pages.front().texts)
        texts << t.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("فروشگاه نمونه") + RLM));
    EXPECT_FALSE(texts.contains(QStringLiteral("نام در حافظه") + RLM));
}

} // namespace
