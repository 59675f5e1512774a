#include "reports/ReportParts.h"

#include "common/AmountUnit.h"
#include "common/DateUnit.h"
#include "reports/ReportPageSetupUnit.h"
#include "reports/ReportSettingsUnit.h"

namespace {

constexpr std::uint8_t RowLines = BoxLeft | BoxRight | BoxBottom;

bool totalled(const TReportColumn &column)
{
    return column.Total == Totalled;
}

int columnCount(const TReportContext &ctx)
{
    return std::min(int(ctx.Spec.Columns.size()), MaxReportColumns);
}

// Caption and total rows: shaded, except on the roll.
int strongShade(const TReportContext &ctx)
{
    return ctx.Spec.Shading == TShading::Unshaded ? ctx.State.BodyShade : ctx.State.HeaderShade;
}

// The group of the current row: its key column's value, or 1 for a print of one group.
std::int64_t groupKey(const TReportContext &ctx)
{
    return ctx.Spec.Group.Key.isEmpty() ? 1 : ctx.Field(ctx.Spec.Group.Key).asInt64();
}

void setRowPen(TReportContext &ctx)
{
    if (ctx.Spec.SolidRowLines)
        SetSolidPen(ctx);
    else
        SetRowPen(ctx);
}

void setFooterFont(TReportContext &ctx)
{
    setRowPen(ctx);
    ctx.Rp.setFont(ctx.Settings.RpFontName.text(), ctx.Settings.RpFontSize + 2);
    ctx.Rp.setFontColor(TColorToRgb(ctx.Settings.TitlesColor));
    ctx.Rp.setBold(true);
}

QString withoutMarks(QString text)
{
    text.remove(QChar(0x200F));
    text.remove(QChar(0x200E));
    return text;
}

// ---- the renderer ----

void tabularHeader(TReportContext &ctx)
{
    const TReportSpec &spec = ctx.Spec;
    TReportState &s = ctx.State;
    BeginReportHeader(ctx);
    s.BodyTopTaken = false;
    s.CurrentDocCode = groupKey(ctx);
    for (const TTopLine &line : spec.TopLines)
        if (const QString text = line.Text(ctx); !text.isEmpty())
            PrintHeaderLineAt(ctx, line.Top, text, line.Side);
    PrintReportTitleBand(ctx, spec.Title(ctx));
    if (spec.BelowTitle)
        spec.BelowTitle(ctx);
    if (!s.BodyTopTaken)
        TakeBodyTop(ctx);
    PrintCaptionRows(ctx);
    const bool carried = spec.Carry.From == TCarriedFrom::EveryPage
                         || (spec.Carry.From == TCarriedFrom::WhenAboveZero && LastColumnTotal(ctx) > 0);
    if (carried) {
        PrintTotalsRow(ctx, CarriedFromText, strongShade(ctx));
        ctx.Rp.newLine();
    }
    ctx.Rp.setBold(false);
    setRowPen(ctx);
}

void printBodyRow(TReportContext &ctx, int shade)
{
    ReportCanvas &rp = ctx.Rp;
    const int n = columnCount(ctx);
    rp.clearTabs();
    for (int c = 1; c <= n; ++c)
        SetColumnTab(ctx, c, ctx.Spec.Columns[c - 1].Justify, RowLines, shade);
    QStringList texts;
    for (int c = 1; c <= n; ++c) {
        const TReportColumn &column = ctx.Spec.Columns[c - 1];
        const FieldValue value = column.Value(ctx);
        const QString text = FormatCell(ctx, column.Format, value);
        rp.printTab(text);
        texts << text;
        if (totalled(column))
            ctx.State.ColumnTotals[c] += value.asInt64();
    }
    RecordTableRow(ctx, texts);
}

void tabularBody(TReportContext &ctx)
{
    const TReportSpec &spec = ctx.Spec;
    TReportState &s = ctx.State;
    ReportCanvas &rp = ctx.Rp;
    ReportQuery &rows = ctx.Queries.HelpQuery;
    s.GroupFinished = false;
    s.FooterReserveLines = spec.Break.ReserveLines;
    s.ColumnTotals.fill(0);
    const bool breaks = spec.Break.Test != TLimitTest::Never;
    if (breaks)
        ApplyPageBreakRule(ctx, spec.Break.Form);
    const auto bodyFont = [&] {
        SetBodyFont(ctx);
        setRowPen(ctx);
    };
    bodyFont();
    rows.first();
    s.RowShade = 0;
    s.CurrentDocCode = groupKey(ctx);
    while (!rows.eof()) {
        printBodyRow(ctx, spec.Shading == TShading::Zebra ? NextRowShade(ctx) : s.BodyShade);
        rp.newLine();
        s.LastPrintedKey = s.CurrentDocCode;
        rows.next();
        bool changed = false;
        if (!rows.eof()) {
            s.CurrentDocCode = groupKey(ctx);
            changed = spec.Group.Policy == TGroupPolicy::NewPage && s.CurrentDocCode != s.LastPrintedKey;
        }
        s.GroupFinished = changed;
        if ((breaks && LineLimitReached(ctx, spec.Break.Test == TLimitTest::Beyond)) || changed) {
            rp.newPage();
            bodyFont();
        }
    }
    s.GroupFinished = true;
    rp.setBold(false);
}

void recordGrandTotals(TReportContext &ctx)
{
    const int n = columnCount(ctx);
    QStringList texts;
    texts << ctx.Spec.Carry.Grand;
    for (int c = 2; c <= n; ++c) {
        const TReportColumn &column = ctx.Spec.Columns[c - 1];
        texts << (totalled(column) ? FormatCell(ctx, column.Format, FieldValue(qlonglong(ctx.State.ColumnTotals[c])))
                                   : QString());
    }
    RecordTableRow(ctx, texts);
}

void tabularFooter(TReportContext &ctx)
{
    const TReportSpec &spec = ctx.Spec;
    TReportState &s = ctx.State;
    ReportCanvas &rp = ctx.Rp;
    if (spec.Carry.Footer == TFooterTotals::Never || (spec.Carry.Footer == TFooterTotals::LastPage && !s.GroupFinished))
        return;
    setFooterFont(ctx);
    PrintTotalsRow(ctx, s.GroupFinished ? spec.Carry.Grand : spec.Carry.CarriedTo, strongShade(ctx));
    rp.newLine();
    if (spec.Words == TWordsLine::EveryPage || (spec.Words == TWordsLine::LastPage && s.GroupFinished)) {
        const bool boxed = spec.Shading != TShading::Unshaded;
        if (!boxed)
            rp.setBold(false);
        PrintWordsLine(ctx, LastColumnTotal(ctx), boxed);
        rp.newLine();
    }
    if (s.GroupFinished) {
        if (spec.Export == TExportTotals::GrandTotals)
            recordGrandTotals(ctx);
        if (spec.Closing) {
            rp.newLine();
            spec.Closing(ctx);
        }
        s.ColumnTotals.fill(0);
    }
    s.GroupFinished = false;
    rp.setBold(false);
}

} // namespace

// ---- information lines ----

TTopLine PageNumberLine(double top)
{
    return {top, TabJustify::Left,
            [](const TReportContext &ctx) { return QStringLiteral("صفحه: ") + QString::number(ctx.Rp.currentPage()); }};
}

TTopLine PreparationDateLine(const QString &caption, double top)
{
    return {top, TabJustify::Left, [caption](const TReportContext &ctx) {
                return ctx.Settings.DisplayReportDate ? caption + RLM + TFarDate::GetFarsiDateNow() : QString();
            }};
}

TTopLine FromDateLine(double top)
{
    return {top, TabJustify::Right,
            [](const TReportContext &ctx) { return QStringLiteral("از تاريخ: ") + RLM + ctx.Params.FromDate; }};
}

TTopLine ToDateLine(double top)
{
    return {top, TabJustify::Right,
            [](const TReportContext &ctx) { return QStringLiteral("تا تاريخ: ") + RLM + ctx.Params.ToDate; }};
}

TTopLine RowFieldLine(double top, TabJustify side, const QString &caption, const QString &column)
{
    return {top, side, [caption, column](const TReportContext &ctx) { return caption + RLM + ctx.Field(column).asString(); }};
}

// ---- parts ----

void TakeBodyTop(TReportContext &ctx)
{
    ctx.State.BodyTopY = ctx.Rp.yPos();
    ctx.State.BodyTopTaken = true;
}

bool GroupsFirstPage(const TReportContext &ctx)
{
    return ctx.State.CurrentDocCode != ctx.State.LastPrintedKey;
}

void PrintCaptionRows(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    const int n = columnCount(ctx);
    SetCaptionFont(ctx);
    SetSolidPen(ctx);
    int lines = 1;
    for (const TReportColumn &column : ctx.Spec.Columns)
        lines = std::max(lines, int(column.Caption.size()));
    for (int line = 0; line < lines; ++line) {
        const std::uint8_t box = lines == 1 ? std::uint8_t(BoxAll)
                                 : line == 0 ? std::uint8_t(BoxLeft | BoxRight | BoxTop)
                                             : std::uint8_t(BoxLeft | BoxRight | BoxBottom);
        rp.clearTabs();
        for (int c = 1; c <= n; ++c)
            SetColumnTab(ctx, c, TabJustify::Center, box, strongShade(ctx));
        for (int c = 1; c <= n; ++c)
            rp.printTab(ctx.Spec.Columns[c - 1].Caption.value(line));
        rp.newLine();
    }
    if (rp.table().Labels.isEmpty())
        for (int c = 1; c <= n; ++c)
            rp.table().Labels << withoutMarks(ctx.Spec.Columns[c - 1].Caption.join(QLatin1Char(' ')));
}

void PrintTotalsRow(TReportContext &ctx, const QString &label, int shade)
{
    ReportCanvas &rp = ctx.Rp;
    const auto &columns = ctx.Spec.Columns;
    const int n = columnCount(ctx);
    int labelColumns = ctx.Spec.TotalsLabelColumns;
    if (labelColumns == 0) {
        labelColumns = n;
        for (int c = 1; c <= n; ++c)
            if (totalled(columns[c - 1])) {
                labelColumns = c - 1;
                break;
            }
    }
    rp.clearTabs();
    QStringList texts;
    if (labelColumns > 0) {
        SetSpanTab(ctx, 1, labelColumns, TabJustify::Left, RowLines, shade);
        texts << label;
    }
    for (int c = labelColumns + 1; c <= n;) {
        int last = c;
        while (last < n && !totalled(columns[last - 1]))
            ++last;
        if (totalled(columns[last - 1])) {
            SetSpanTab(ctx, c, last, TabJustify::Right, RowLines, shade);
            texts << FormatCell(ctx, columns[last - 1].Format, FieldValue(qlonglong(ctx.State.ColumnTotals[last])));
        } else { // columns after the last total: empty cells
            for (int e = c; e <= last; ++e) {
                SetColumnTab(ctx, e, TabJustify::Right, RowLines, shade);
                texts << QString();
            }
        }
        c = last + 1;
    }
    for (const QString &text : texts)
        rp.printTab(text);
}

void PrintWordsLine(TReportContext &ctx, std::int64_t amount, bool boxed)
{
    ReportCanvas &rp = ctx.Rp;
    rp.clearTabs();
    SetTabAt(ctx, rp.marginLeft(), ctx.State.RightEdge - rp.marginLeft(), TabJustify::Right, boxed ? RowLines : std::uint8_t(BoxNone),
             boxed ? ctx.State.HeaderShade : ctx.State.BodyShade);
    rp.printTab(AmountInWordsLine(ctx, amount));
}

std::int64_t LastColumnTotal(const TReportContext &ctx)
{
    for (int c = columnCount(ctx); c >= 1; --c)
        if (totalled(ctx.Spec.Columns[c - 1]))
            return ctx.State.ColumnTotals[c];
    return 0;
}

void PrintSignatureBlock(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    s.QuarterWidth = (s.RpPageWidth - s.RpMarginRight - s.RpMarginLeft) / 4;
    const QString captions[4] = {ctx.Settings.RpDocTitle4, ctx.Settings.RpDocTitle3, ctx.Settings.RpDocTitle2,
                                 ctx.Settings.RpDocTitle1};
    const std::uint8_t top[4] = {BoxLeft | BoxTop, BoxTop, BoxTop, BoxRight | BoxTop};
    const std::uint8_t bottom[4] = {BoxLeft | BoxBottom, BoxBottom, BoxBottom, BoxRight | BoxBottom};
    for (int line = 0; line < 2; ++line) {
        rp.clearTabs();
        for (int i = 0; i < 4; ++i)
            SetTabAt(ctx, rp.marginLeft() + i * s.QuarterWidth, s.QuarterWidth, TabJustify::Right,
                     line == 0 ? top[i] : bottom[i], s.BodyShade);
        for (int i = 0; i < 4; ++i)
            rp.printTab(line == 0 ? captions[i] : QString());
        rp.newLine();
    }
}

void PrintMoneyUnitSentence(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    rp.setFontSize(ctx.Settings.RpFontSize);
    rp.printLeft(QStringLiteral(" همه مبالغ درج شده برحسب (") + ctx.State.MoneyUnitName + QStringLiteral(") مي باشد ") + RLM,
                 rp.marginLeft() + 1);
}

QString FormatCell(const TReportContext &ctx, TCellFormat format, const FieldValue &value)
{
    switch (format) {
    case TCellFormat::Text: return value.asString();
    case TCellFormat::MarkedText: return RLM + value.asString();
    case TCellFormat::TextMarked: return value.asString() + RLM;
    case TCellFormat::EnclosedText: return RLM + value.asString() + RLM;
    case TCellFormat::Code: return PlainNumber(value.asInt64());
    case TCellFormat::Amount: return AmountText(value.asInt64());
    case TCellFormat::SignedAmount: return SignedAmountText(value.asInt64());
    case TCellFormat::Quantity: return QuantityText(ctx, value.asFloat());
    }
    return value.asString();
}

void RecordTableRow(TReportContext &ctx, const QStringList &texts)
{
    QStringList row;
    for (const QString &text : texts)
        row << withoutMarks(text);
    ctx.Rp.table().Rows << row;
}

// ---- the renderer ----

TReportProcedures TabularProcedures()
{
    return {tabularHeader, tabularBody, tabularFooter};
}

void ApplyForcedPage(TReportSettings &settings, const TForcedPage &page)
{
    if (page.Roll) {
        settings.PaperSize = PaperSizeThermal;
        settings.LinesPerPage = 40;
        settings.PageOrient = poPortrait;
        settings.TitlesColor = settings.ColumnsColor = settings.BodyColor = 0;
        return;
    }
    if (page.Orientation != poDefault)
        settings.PageOrient = page.Orientation;
    if (page.Lines != 0)
        settings.LinesPerPage = page.Lines;
    if (page.MaxLines != 0 && settings.LinesPerPage > page.MaxLines)
        settings.LinesPerPage = page.MaxLines;
}
