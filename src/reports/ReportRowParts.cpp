/*
 * Prints the rows, captions and closing lines that a report body or page part lays out itself, and
 * keeps row texts and captions in the printed table for the export. A body steps through
 * TBodyLines: before() opens a line, the row is printed, after() closes it, and either may turn
 * the page. GroupFinished links body and footer: the constructor clears it, finish() sets it, and
 * SignaturesAfterBody prints the signatures only while it is set.
 */
#include "reports/ReportRowParts.h"

#include "common/AmountUnit.h"
#include "reports/ReportParts.h"
#include "reports/ReportSettingsUnit.h"

const QString PreparedCaption = QStringLiteral("تاريخ تهيه: ");
const QString ReportPreparedCaption = QStringLiteral("تاريخ تهيه گزارش : ");

TCellData IfAboveZero(std::int64_t amount)
{
    return amount > 0 ? TCellData(amount) : TCellData();
}

TCellValue AmountAboveZero(const QString &column)
{
    return [column](const TReportContext &ctx) { return IfAboveZero(ctx.Field(column).asInt64()); };
}

TTopLine RowValueLine(double top, TabJustify side, const QString &caption, const QString &column)
{
    return {top, side, [caption, column](const TReportContext &ctx) { return caption + ctx.Field(column).asString(); }};
}

QString Parenthesized(QString figure)
{
    // Marks already in the figure would end up inside the parentheses, so they go first and one
    // RLM is put on each side: RLM 1250 becomes RLM (1250) RLM.
    figure.remove(RLM);
    return RLM + QLatin1Char('(') + figure + QLatin1Char(')') + RLM;
}

void SetColumnTabs(TReportContext &ctx, int first, int last, TabJustify justify, std::uint8_t lines, int shade)
{
    for (int c = first; c <= last; ++c)
        SetColumnTab(ctx, c, justify, lines, shade);
}

void PrintRowCells(TReportContext &ctx, const QStringList &texts)
{
    for (const QString &text : texts)
        ctx.Rp.printTab(text);
    RecordTableRow(ctx, texts);
}

void RecordTableLabels(TReportContext &ctx, const QStringList &labels)
{
    QStringList &kept = ctx.Rp.table().Labels;
    if (!kept.isEmpty())
        return;
    // Each label is a copy, so stripping its direction marks leaves the caller's list as it was.
    for (QString label : labels) {
        label.remove(QChar(0x200F));
        label.remove(QChar(0x200E));
        kept << label;
    }
}

void PrintMoneyUnitLine(TReportContext &ctx)
{
    PrintMoneyUnitSentence(ctx);
    ctx.Rp.newLine();
}

void SetReportFont(TReportContext &ctx, int step, TColor color, bool bold)
{
    ctx.Rp.setFont(ctx.Settings.RpFontName.text(), ctx.Settings.RpFontSize + step);
    ctx.Rp.setFontColor(TColorToRgb(color));
    ctx.Rp.setBold(bold);
}

void SignaturesAfterBody(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    rp.clearTabs();
    ctx.State.RightEdge = RightEdgeOf(ctx);
    SetCaptionFont(ctx);
    // Unset until the body calls finish(), so the pages before that stop here.
    if (!ctx.State.GroupFinished)
        return;
    rp.newLine();
    PrintSignatureBlock(ctx);
    rp.setBold(false);
    rp.clearTabs();
    ctx.State.GroupFinished = false;
}

TBodyLines::TBodyLines(TReportContext &ctx, std::function<void()> font, PageBreakForm form, int footerLines)
    : m_ctx(ctx), m_font(std::move(font))
{
    TReportState &s = ctx.State;
    s.RightEdge = RightEdgeOf(ctx);
    s.GroupFinished = false;
    s.FooterReserveLines = footerLines;
    ApplyPageBreakRule(ctx, form);
    m_font();
}

void TBodyLines::before()
{
    ReportCanvas &rp = m_ctx.Rp;
    rp.newLine();
    // Checked after newLine, so it judges the line the row would take; a new page needs edge, font
    // and line set up again before the row prints.
    if (LineLimitReached(m_ctx, true)) {
        rp.newPage();
        m_ctx.State.RightEdge = RightEdgeOf(m_ctx);
        m_font();
        rp.newLine();
    }
    rp.clearTabs();
}

void TBodyLines::after()
{
    ReportCanvas &rp = m_ctx.Rp;
    rp.newLine();
    if (LineLimitReached(m_ctx, true)) {
        rp.newPage();
        m_font();
    }
}

void TBodyLines::finish()
{
    m_ctx.Rp.setBold(false);
    m_ctx.State.GroupFinished = true;
}
