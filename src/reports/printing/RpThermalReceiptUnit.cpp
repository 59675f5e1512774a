/*
 * Draws one sale invoice on a paper roll in three steps that share HelpQuery and the report state.
 * The header reads the invoice's own fields from the row the query stands on, the body rewinds the
 * query and prints its rows while adding up the total, and the footer prints that total in figures
 * and words and clears it. The steps must run in this order, since the footer knows the total only
 * from the body. The two measuring functions touch no state and can be called before printing.
 */
#include "reports/printing/RpThermalReceiptUnit.h"

#include <cmath>

#include "common/AmountUnit.h"
#include "common/UtilsUnit.h"
#include "reports/ReportConventionsUnit.h"
#include "reports/ReportPageSetupUnit.h"
#include "reports/ReportSettingsUnit.h"

namespace {

constexpr int TotalGrand = 4; // the grand total's slot, as on the invoices

QString field(const TReportContext &ctx, const char *name)
{
    return ctx.Queries.HelpQuery.field(QLatin1String(name)).asString();
}

double printableWidth(const TReportContext &ctx)
{
    return ctx.Rp.pageWidth() - ctx.Rp.marginRight() - ctx.Rp.marginLeft();
}

} // namespace

double ThermalReceiptLength(int rowCount)
{
    // Whole-number division: 6 and 7 rows both give 3 + 12 = 15, and an empty invoice still gets
    // 12.
    return rowCount / 2 + 12;
}

int ThermalRemarksWidth(double width, int fontSize)
{
    // Without a usable font size the division below would fail or turn negative, so the rounded
    // width itself serves as the count.
    if (fontSize <= 0)
        return int(std::lround(width));
    // A character is taken as 0.013 of the font size wide: at size 10 that is 0.13, so a width of
    // 7 holds 53.8, rounded to 54 characters.
    return int(std::lround(width / (fontSize * 13.0 / 1000.0)));
}

void PrintThermalInvoiceHeader(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    BeginReportHeader(ctx);
    // Emptied before the split, since the second line's emptiness decides below whether the
    // remarks get one row or two.
    s.DescLines = {};
    s.CurrentDocCode = std::int32_t(ctx.Queries.HelpQuery.field(QStringLiteral("Sale_Code")).asInt64());
    SplitAtWidth(field(ctx, "SaleDocuments"), ThermalRemarksWidth(printableWidth(ctx), ctx.Settings.RpFontSize),
                 s.DescLines[0], s.DescLines[1]);
    PrintHeaderLineAt(ctx, 0.2, QStringLiteral("شماره : ") + QString::number(s.CurrentDocCode), TabJustify::Right);
    PrintHeaderLineAt(ctx, 0.2, QStringLiteral("تاريخ : ") + RLM + field(ctx, "Sale_Date"), TabJustify::Left);
    const QString buyer = RLM + QStringLiteral("(کد: ") + field(ctx, "Person_Code") + QStringLiteral(") ")
                          + field(ctx, "FullName") + RLM;
    PrintReportTitleBand(ctx, QStringLiteral("صورتحساب فروش کالا يا خدمات"));
    s.BodyTopY = rp.yPos();
    rp.setFontSize(ctx.Settings.RpFontSize);
    rp.printRight(QStringLiteral("خريدار : ") + RLM + buyer, s.RightEdge);
    rp.newLine();
    rp.setBold(false);
    const auto remarksRow = [&](const QString &line, std::uint8_t lines) {
        rp.clearTabs();
        SetTabAt(ctx, rp.marginLeft(), printableWidth(ctx), TabJustify::Right, lines, s.BodyShade);
        rp.printTab(RLM + line);
        rp.newLine();
    };
    // Two remarks rows form one box, the first drawing its top and the second its bottom with no
    // line between; without remarks a single empty boxed row is still printed.
    if (!s.DescLines[1].isEmpty()) {
        remarksRow(s.DescLines[0], BoxLeft | BoxRight | BoxTop);
        remarksRow(s.DescLines[1], BoxLeft | BoxRight | BoxBottom);
    } else {
        remarksRow(s.DescLines[0], BoxAll);
    }
    rp.setBold(true);
    rp.printRight(QStringLiteral("مشخصات کالا(خدمات): ") + RLM, s.RightEdge);
    rp.newLine();
    SetCaptionFont(ctx);
    s.BodyTopY = rp.yPos();
    rp.clearTabs();
    for (int c = 1; c <= 5; ++c)
        SetColumnTab(ctx, c, TabJustify::Center, BoxAll, s.BodyShade);
    for (const QString &t : {QStringLiteral("رديف"), QStringLiteral("شرح"), QStringLiteral("تعداد"), QStringLiteral("قيمت"),
                             QStringLiteral("جمع")})
        rp.printTab(t);
    rp.newLine();
    rp.setBold(false);
    SetRowPen(ctx);
}

void PrintThermalReceiptBody(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    ReportQuery &q = ctx.Queries.HelpQuery;
    s.GroupFinished = false;
    SetRowPen(ctx);
    SetBodyFont(ctx);
    s.ColumnTotals[TotalGrand] = 0;
    const TabJustify just[5] = {TabJustify::Center, TabJustify::Center, TabJustify::Center, TabJustify::Right,
                                TabJustify::Right};
    // The tabs set here serve every row of the loop, so each row must print exactly five cells in
    // column order.
    rp.clearTabs();
    for (int c = 1; c <= 5; ++c)
        SetColumnTab(ctx, c, just[c - 1], BoxLeft | BoxRight | BoxBottom, s.BodyShade);
    int rowNumber = 0;
    for (q.first(); !q.eof(); q.next()) {
        const double quantity = q.field(QStringLiteral("Quantity")).asFloat();
        const std::int64_t net = NetUnitPrice(q.field(QStringLiteral("Price")).asInt64(),
                                              q.field(QStringLiteral("DiscountAmount")).asInt64(), quantity);
        rp.printTab(QString::number(++rowNumber));
        rp.printTab(RLM + ReorderMixedText(q.field(QStringLiteral("SubAcc_Name")).asString()));
        rp.printTab(QuantityText(ctx, quantity));
        rp.printTab(AmountText(net));
        // The row shows net price by quantity, while the total adds SumAmount, so the printed rows
        // need not add up to the total.
        rp.printTab(AmountText(RowAmountAtNetPrice(net, quantity)));
        // What the buyer pays is what the invoice records (tax and duty included).
        s.ColumnTotals[TotalGrand] += q.field(QStringLiteral("SumAmount")).asInt64();
        rp.newLine();
    }
    s.GroupFinished = true;
    rp.setBold(false);
}

void PrintThermalInvoiceFooter(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    SetRowPen(ctx);
    rp.setFont(ctx.Settings.RpFontName.text(), ctx.Settings.RpFontSize + 2);
    rp.setFontColor(TColorToRgb(ctx.Settings.TitlesColor));
    rp.setBold(true);
    rp.clearTabs();
    SetSpanTab(ctx, 1, 3, TabJustify::Left, BoxLeft | BoxRight | BoxBottom, s.BodyShade);
    SetSpanTab(ctx, 4, 5, TabJustify::Right, BoxLeft | BoxRight | BoxBottom, s.BodyShade);
    rp.printTab(QStringLiteral("جمع کل"));
    rp.printTab(AmountText(s.ColumnTotals[TotalGrand]));
    rp.newLine();
    rp.setBold(false);
    rp.clearTabs();
    SetTabAt(ctx, rp.marginLeft(), printableWidth(ctx), TabJustify::Right, BoxNone, s.BodyShade);
    rp.printTab(AmountInWordsLine(ctx, s.ColumnTotals[TotalGrand]));
    rp.newLine();
    // Cleared only now that both the figures and the words have been printed from it.
    s.ColumnTotals[TotalGrand] = 0;
    s.DescLines = {};
}
