/*
 * Describes two printed reports: a table with a column for each chosen month, and a page with the
 * picture of one account's chart and, if asked, a month table beside it. In each, a read function
 * fills HelpQuery from the parameters, and the title and body functions then work from those
 * parameters and rows. The captions and the body both take their month columns from chosenMonths
 * and have to count them alike, or figures would stand under the wrong month.
 */
#include "reports/printing/RpComparativeBalanceUnit.h"

#include <cmath>

#include "common/AmountUnit.h"
#include "reports/MethodsStatements.h"
#include "reports/ReportPageSetupUnit.h"
#include "reports/ReportParts.h"
#include "reports/ReportRowParts.h"
#include "reports/StatementRequests.h"

using namespace Qt::StringLiterals;
using namespace DeclareReport;

const QString MsgChartEmpty = u"گزارش درخواست شده خالي است و قابل چاپ نمی باشد!"_s;

namespace {

namespace C = StatementColumns;

// There is no top line because the line above has already drawn its bottom there.
constexpr std::uint8_t RowLines = BoxLeft | BoxRight | BoxBottom;

QList<TTopLine> informationLines()
{
    return {PageNumberLine(0.5), PreparationDateLine(PreparedCaption, 1.0)};
}

void bodyFont(TReportContext &ctx)
{
    SetBodyFont(ctx);
    SetRowPen(ctx);
}

// ---- the monthly comparative balance ----

QString comparativeBalanceTitle(const TReportParams &params)
{
    QString title = u"تراز مقايسه اي"_s;
    QString level;
    switch (params.AccountLevel) {
    case Group: level = u" گروه حسابها -"_s; break;
    case General: level = u" حسابهاي کل -"_s; break;
    case Subsidiary: level = u" حسابهاي معين -"_s; break;
    case Detail: level = u" حسابهاي تفصيلي -"_s; break;
    default: return title;
    }
    // a space keeps the dash from reading as the number's minus sign
    return title + level + u' ' + QString::number(params.MonthCount())
           + (params.Flags.has(TReportFlag::CompareByBalance) ? u" ماهه براساس مانده "_s : u" ماهه براساس گردش "_s);
}

// Months come out ascending whatever order they were chosen in: with 2 and 5 set the result is {2,
// 5}.
QList<int> chosenMonths(const TReportParams &params)
{
    QList<int> months;
    for (int m = 1; m <= 12; ++m)
        if (params.Months.test(m))
            months << m;
    return months;
}

// The account's code and name, then a month's column each under one heading naming the unit.
void comparativeBalanceCaptions(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    const int shade = ctx.State.HeaderShade;
    SetCaptionFont(ctx);
    const QList<int> months = chosenMonths(ctx.Params);
    // n is the number of the last column: code and name take 1 and 2, so three months give n = 5
    // and the money heading spans columns 3 to 5.
    const int n = int(months.size()) + 2;
    rp.clearTabs();
    SetColumnTab(ctx, 1, Center, BoxRight | BoxTop, shade);
    SetColumnTab(ctx, 2, Center, BoxTop, shade);
    SetSpanTab(ctx, 3, n, Center, BoxAll, shade);
    // Two empty cells fill the code and name columns, so that the next text lands in the span.
    // Their labels follow in the second caption row, which has no top line there.
    rp.printTab(QString());
    rp.printTab(QString());
    rp.printTab(RLM + u"مبلغ (بر حسب "_s + ctx.State.MoneyUnitName + u") در هر ماه "_s + RLM);
    rp.newLine();
    rp.clearTabs();
    SetColumnTab(ctx, 1, Center, BoxRight | BoxBottom, shade);
    SetColumnTab(ctx, 2, Center, BoxBottom, shade);
    SetColumnTabs(ctx, 3, n, Center, RowLines, shade);
    QStringList labels{u"کد حساب"_s, u"نام حساب"_s};
    for (int m : months)
        labels << PersianMonthNames[m];
    rp.printTab(labels[0]);
    rp.printTab(labels[1]);
    for (int m : months)
        rp.printTab(PersianMonthNames[m] + RLM);
    rp.newLine();
    rp.clearTabs();
    rp.setBold(false);
    SetRowPen(ctx);
    RecordTableLabels(ctx, labels);
}

// A month's value against the account's nature: in parentheses when it runs against it.
QString monthValueText(std::int64_t value, const QString &nature)
{
    // Credit counts as positive and debit as negative here, so a debtor account with -500 prints
    // 500 and one with 500 prints (500). Zero runs against neither nature, and a nature that is
    // neither of the two words gets the bare figure.
    const bool against = (nature == u"بستانکار"_s && value < 0) || (nature == u"بدهکار"_s && value > 0);
    const QString figure = AmountText(value < 0 ? -value : value);
    return against ? Parenthesized(figure) : figure;
}

void comparativeBalanceBody(TReportContext &ctx)
{
    TBodyLines lines(ctx, [&ctx] { bodyFont(ctx); });
    const QList<int> months = chosenMonths(ctx.Params);
    const int n = int(months.size()) + 2;
    ReportQuery &rows = ctx.Queries.HelpQuery;
    ctx.State.RowShade = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        const int shade = NextRowShade(ctx);
        ctx.Rp.clearTabs();
        SetColumnTab(ctx, 1, Center, RowLines, shade);
        SetColumnTabs(ctx, 2, n, Right, RowLines, shade);
        // Trimmed because monthValueText compares the whole word: with a blank left on it, neither
        // nature would match and the parentheses would be lost.
        const QString nature = rows.field(C::ControlKind).asString().trimmed();
        QStringList texts{PlainNumber(rows.field(C::AccCode).asInt64()), RLM + rows.field(C::AccName).asString()};
        for (int m : months)
            texts << monthValueText(rows.field(C::BalanceOfMonth(m)).asInt64(), nature);
        PrintRowCells(ctx, texts);
        lines.after();
    }
    lines.finish();
}

bool readComparativeBalance(const TReportParams &params, TReportQueries &q)
{
    return ReadComparativeBalance(params, q.HelpQuery);
}

// ---- the chart page ----

QString chartTitle(const TReportContext &ctx)
{
    // Name and code come from the row HelpQuery stands on, so the title can be made only after
    // readChart has filled it.
    const ReportQuery &rows = ctx.Queries.HelpQuery;
    return RLM + u"نمودار تراز مقايسه اي %1 « %2 » با کد %3 "_s.arg(AccountLevelWord(ctx.Params.AccountLevel), rows.field(C::AccName).asString())
                     .arg(rows.field(C::AccCode).asInt64());
}

void chartHeader(TReportContext &ctx)
{
    PrintPageTop(ctx);
    SetReportFont(ctx, 0, ctx.Settings.ColumnsColor, false);
    ctx.Rp.clearTabs();
    SetRowPen(ctx);
}

void chartBody(TReportContext &ctx, const TChartPicture &chart)
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    const bool table = ctx.Params.Flags.has(TReportFlag::ComparativeTable);
    const double pageRight = rp.pageWidth() - rp.marginRight();
    // The table takes 4 off the right for itself. With pageRight at 20 the picture's place ends at
    // 16, the amount column runs from 16.5 to 18 and the month column from 18 to 20, which leaves
    // a gap of 0.5.
    s.RightEdge = pageRight - (table ? 4 : 0);
    const QRectF place(QPointF(rp.marginLeft(), 4), QPointF(s.RightEdge, rp.pageHeight() - s.RpMarginBottom));
    // Without a drawing function, or with a null image from it, no picture is printed, but the
    // month table still is when asked for.
    const QImage picture = chart ? chart(place.size()) : QImage();
    if (!picture.isNull()) {
        // Only the picture's proportions count, not its pixels: 1600 by 800 in a place of 16 by 20
        // becomes 16 by 8, and centring leaves 6 free above and below.
        QSizeF fitted = QSizeF(picture.size()).scaled(place.size(), Qt::KeepAspectRatio);
        QRectF at(QPointF(0, 0), fitted);
        at.moveCenter(place.center());
        rp.printBitmapRect(at.left(), at.top(), at.right(), at.bottom(), picture);
    }
    if (!table)
        return;
    TBodyLines lines(ctx, [&ctx] { bodyFont(ctx); });
    // The month table stands at the right of the picture.
    const auto cells = [&](std::uint8_t lines, int shade, TabJustify amount) {
        rp.clearTabs();
        SetTabAt(ctx, pageRight - 2, 2, Right, lines, shade);
        SetTabAt(ctx, pageRight - 3.5, 1.5, amount, lines, shade);
    };
    rp.setBold(true);
    cells(BoxAll, s.HeaderShade, Right);
    rp.printTab(u"ماه"_s);
    rp.printTab(u"مبلغ"_s);
    rp.newLine();
    rp.setBold(false);
    s.RowShade = 0;
    ReportQuery &rows = ctx.Queries.HelpQuery;
    for (rows.first(); !rows.eof(); rows.next()) {
        cells(RowLines, NextRowShade(ctx), Center);
        const std::int64_t balance = rows.field(C::Balance).asInt64();
        rp.printTab(RLM + rows.field(C::MonthName).asString());
        rp.printTab(ctx.Params.AmountSide == 2 ? AmountText(std::abs(balance)) : SignedAmountText(balance));
        lines.after();
    }
}

bool readChart(const TReportParams &params, TReportQueries &q)
{
    return ReadComparativeChart(params, q.HelpQuery);
}

} // namespace

TReportSpec ComparativeBalanceReport()
{
    return {.Type = ComparativeBalance,
            .Title = [](const TReportContext &ctx) { return comparativeBalanceTitle(ctx.Params); },
            .LayoutRow = 38,
            .Page = {.BuiltInWidths = true},
            .ReadQueries = readComparativeBalance,
            .TopLines = informationLines(),
            .Captions = comparativeBalanceCaptions,
            .EmptyMessage = MsgStatementEmpty,
            .Procedures = {.Body = comparativeBalanceBody, .Footer = SignaturesAfterBody}};
}

TReportSpec ComparativeChartReport(TChartPicture Chart)
{
    // The body captures its own copy of Chart, because it is called after this function has
    // returned. The header function prints no column captions, and the footer is left empty.
    return {.Type = DrawComparativeBalanceChart,
            .Title = chartTitle,
            .ReadQueries = readChart,
            .TopLines = informationLines(),
            .EmptyMessage = MsgChartEmpty,
            .Procedures = {chartHeader, [Chart](TReportContext &ctx) { chartBody(ctx, Chart); }, {}}};
}

bool PrintComparativeChart(const TReportParams &Params, const TChartPicture &Chart, const TPrintHow &How)
{
    return PrintReport(ComparativeChartReport(Chart), Params, How);
}
