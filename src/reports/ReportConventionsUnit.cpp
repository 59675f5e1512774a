/*
 * Turns the print's settings and column table into canvas calls, and numbers into the texts that
 * cells show. BeginReportHeader stores the right edge in the shared state and ColumnLeft measures
 * back from it, so the edge must be set before column cells are placed. In the same way
 * ApplyPageBreakRule stores the line limit that LineLimitReached later compares with the canvas's
 * current line.
 */
#include "reports/ReportConventionsUnit.h"

#include <cmath>

#include "common/AmountUnit.h"
#include "common/DateUnit.h"
#include "reports/ReportSettingsUnit.h"

namespace {

constexpr double CellMargin = 5; // hundredths of an inch

std::int64_t roundHalfEven(double v)
{
    return std::int64_t(std::nearbyint(v)); // the default rounding mode sends halves to even
}

} // namespace

double RightEdgeOf(const TReportContext &ctx)
{
    return ctx.Rp.pageWidth() - ctx.Rp.marginRight();
}

void BeginReportHeader(TReportContext &ctx)
{
    ctx.State.RightEdge = RightEdgeOf(ctx);
    ctx.Rp.clearAllTabs();
    SetInfoFont(ctx);
    SetSolidPen(ctx);
}

void PrintHeaderLineAt(TReportContext &ctx, double topMargin, const QString &text, TabJustify side)
{
    // The canvas hangs header lines from its top margin, so the margin is moved to place the line
    // and stays moved for what follows.
    ctx.Rp.setMarginTop(topMargin);
    ctx.Rp.printHeader(text, side);
}

void SetInfoFont(TReportContext &ctx)
{
    ctx.Rp.setFont(ctx.Settings.RpFontName.text(), ctx.Settings.RpFontSize + 1);
    ctx.Rp.setBold(false);
    ctx.Rp.setFontColor(TColorToRgb(ctx.Settings.TitlesColor));
}

void SetCaptionFont(TReportContext &ctx)
{
    ctx.Rp.setFont(ctx.Settings.RpFontName.text(), ctx.Settings.RpFontSize);
    ctx.Rp.setFontColor(TColorToRgb(ctx.Settings.ColumnsColor));
    ctx.Rp.setBold(true);
}

void SetBodyFont(TReportContext &ctx)
{
    ctx.Rp.setFont(ctx.Settings.RpFontName.text(), ctx.Settings.RpFontSize);
    ctx.Rp.setFontColor(TColorToRgb(ctx.Settings.BodyColor));
    ctx.Rp.setBold(false);
}

void SetSolidPen(TReportContext &ctx)
{
    ctx.Rp.setPen(0, Qt::SolidLine, 1);
}

void SetRowPen(TReportContext &ctx)
{
    ctx.Rp.setPen(0, ctx.Settings.IsDotLines ? Qt::DotLine : Qt::SolidLine, 1);
}

double ColumnLeft(const TReportContext &ctx, int column)
{
    // Pos runs leftwards: with the right edge at 20 and a Pos of 7.5 the cell starts at 12.5.
    return ctx.State.RightEdge - ctx.State.ColumnTabs.at(column).Pos;
}

double ColumnWidth(const TReportContext &ctx, int column)
{
    return ctx.State.ColumnTabs.at(column).Width;
}

void SetColumnTab(TReportContext &ctx, int column, TabJustify justify, std::uint8_t lines, int shade)
{
    ctx.Rp.setTab(ColumnLeft(ctx, column), justify, ColumnWidth(ctx, column), CellMargin, lines, shade);
}

void SetSpanTab(TReportContext &ctx, int first, int last, TabJustify justify, std::uint8_t lines, int shade)
{
    double width = 0;
    for (int i = first; i <= last; ++i)
        width += ColumnWidth(ctx, i);
    // The last column is the leftmost, so its edge starts the cell; columns of 3, 2 and 1.5 cm
    // make it 6.5 cm wide.
    ctx.Rp.setTab(ColumnLeft(ctx, last), justify, width, CellMargin, lines, shade);
}

void SetTabAt(TReportContext &ctx, double x, double width, TabJustify justify, std::uint8_t lines, int shade)
{
    ctx.Rp.setTab(x, justify, width, CellMargin, lines, shade);
}

void ApplyPageBreakRule(TReportContext &ctx, PageBreakForm form)
{
    TReportState &s = ctx.State;
    // 24 cm of body at 2 lines per cm gives 51. With 40 lines per page that exceeds 43, so form A
    // caps it at 44; with 50 per page it stays 51.
    s.MaxLineNo = (s.RpPageHeight - s.RpMarginBottom - s.BodyTopY) * s.LinesPerCm + 3;
    if (std::floor(s.MaxLineNo) > ctx.Settings.LinesPerPage + 3)
        s.MaxLineNo = ctx.Settings.LinesPerPage + int(form);
}

bool LineLimitReached(const TReportContext &ctx, bool beyond)
{
    const double limit = ctx.State.MaxLineNo - ctx.State.FooterReserveLines;
    const int line = ctx.Rp.lineNum();
    return beyond ? line > limit : line >= limit;
}

int NextRowShade(TReportContext &ctx)
{
    // Dropping the sign flips between two shades: from 5 with a step of 5 comes 0, then 5, then 0
    // again.
    ctx.State.RowShade = std::abs(ctx.State.RowShade - ctx.State.RowShadeStep);
    return ctx.State.RowShade;
}

QString AmountText(std::int64_t amount)
{
    return FormatAmount(QStringLiteral(","), amount);
}

QString SignedAmountText(std::int64_t amount)
{
    if (amount >= 0)
        return AmountText(amount);
    QString digits = GroupThousands(QStringLiteral(","), amount);
    // The sign is shown by the parentheses alone, so -1500 reads (1,500); fresh marks then go
    // outside them.
    digits.remove(RLM);
    digits.remove(QLatin1Char('-'));
    return RLM + QLatin1Char('(') + digits + QLatin1Char(')') + RLM;
}

QString SidedAmountText(std::int64_t balance)
{
    if (balance == 0)
        return AmountText(0);
    const std::int64_t size = balance < 0 ? -balance : balance;
    return AmountText(size) + QLatin1Char(' ') + (balance > 0 ? DebitSideText : CreditSideText);
}

QString PlainNumber(std::int64_t number)
{
    return FormatAmount(QString(), number);
}

QString QuantityText(const TReportContext &ctx, double quantity)
{
    return FormatDecimalAmount(QStringLiteral(","), quantity, ctx.Settings.PrecisionNums);
}

std::int64_t NetUnitPrice(std::int64_t price, std::int64_t discount, double quantity)
{
    if (quantity == 0) // a row without a quantity has no share of its discount per unit
        return price;
    // A discount of 5 over 2 units takes 2.5 from each: 1,000 gives 997.5 and so 998, 999 gives
    // 996.5 and so 996.
    return roundHalfEven(double(price) - double(discount) / quantity);
}

QString RowUnitPriceText(std::int64_t amount, double quantity)
{
    if (quantity == 0)
        return AmountText(amount);
    // The fewest decimals whose price, times the quantity and rounded to whole money, gives the
    // row's amount again (53,333.33 x 3 = 160,000): a discount spread over the rows leaves prices
    // that are no whole amount.
    const double exact = double(amount) / quantity;
    // For 100 over 3, the price 33 gives 99 and fails; 33.3 gives 99.9, which rounds to 100, so
    // one decimal is printed.
    for (int decimals = 0; decimals <= MaxRowPriceDecimals; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        const double shown = double(roundHalfEven(exact * scale)) / scale;
        if (roundHalfEven(shown * quantity) == amount)
            return decimals == 0 ? AmountText(roundHalfEven(shown)) : FormatDecimalAmount(QStringLiteral(","), shown, decimals);
    }
    // No try came back to the amount, which large quantities can cause, so the price printed here
    // is only approximate.
    return FormatDecimalAmount(QStringLiteral(","), exact, MaxRowPriceDecimals);
}

QString AmountInWordsLine(const TReportContext &ctx, std::int64_t amount)
{
    // Negating in unsigned arithmetic also covers the lowest 64-bit value, which has no positive
    // signed counterpart.
    const std::uint64_t magnitude = amount < 0 ? std::uint64_t(0) - std::uint64_t(amount) : std::uint64_t(amount);
    const QString words = magnitude == 0 ? NumberToPersianWords(0) : DigitsToPersianWords(QString::number(magnitude));
    return (amount < 0 ? QStringLiteral("- ") : QString()) + words + QLatin1Char(' ') + ctx.State.MoneyUnitName;
}
