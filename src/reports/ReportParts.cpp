/*
 * Renders a report from its description in ctx.Spec: the header prints page top, captions and
 * carried totals, the body prints rows and adds them up, and the footer prints totals and closing
 * parts. The three share ctx.State, above all ColumnTotals, the current and last printed group,
 * and two flags. GroupStartPending tells the next header to bring opening amounts forward;
 * GroupFinished tells the next footer to print grand totals instead of carried ones. The body must
 * therefore set both before it starts a new page. Printed rows are also recorded as plain text in
 * the canvas's table.
 */
#include "reports/ReportParts.h"

#include <cstdlib>

#include "common/AmountUnit.h"
#include "common/DateUnit.h"
#include "reports/ReportPageSetupUnit.h"
#include "reports/ReportSettingsUnit.h"

namespace {

// No top line: the bottom line of the row above serves as one.
constexpr std::uint8_t RowLines = BoxLeft | BoxRight | BoxBottom;
// Exact quantities are whole numbers of ten-thousandths, so 25000 stands for 2.5.
constexpr double ExactQuantityScale = 10000;
// EAN-13 bars: the module (cm), their height and their inset from the column's left edge.
constexpr double BarModule = 0.045, BarHeight = 1.0, BarLeftInset = 0.4;

// Totalled and running columns: their totals are carried and brought forward.
bool summed(const TReportColumn &column)
{
    // LastValue columns belong here too, since their figure is also kept in ColumnTotals. InTotals
    // columns do not: their value is asked for when the total row is printed.
    return column.Total == Totalled || column.Total == Running || column.Total == LastValue;
}

// A cell of its own in the total rows.
bool inTotals(const TReportColumn &column)
{
    return column.Total != NoTotal;
}

// Columns beyond the limit are neither printed nor totalled; the layout's column table has the
// same cap.
int columnCount(const TReportContext &ctx)
{
    return std::min(int(ctx.Spec.Columns.size()), MaxReportColumns);
}

// Caption and total rows: shaded, except on the roll.
int strongShade(const TReportContext &ctx)
{
    // An unshaded report takes the body shade here, which the page set-up puts at 0.
    return ctx.Spec.Shading == TShading::Unshaded ? ctx.State.BodyShade : ctx.State.HeaderShade;
}

// The group of a row of the report: its key column's value, or one group for the whole print.
QString groupKeyAt(const TReportContext &ctx, int row)
{
    // The constant key makes all rows one group, so the group ends just at the last row. The row
    // number counts from 0, while recNo counts from 1.
    if (ctx.Spec.Group.Key.isEmpty())
        return QStringLiteral("1");
    const ReportQuery &rows = ctx.Rows();
    return rows.fieldAt(row, rows.column(ctx.Spec.Group.Key)).asString();
}

// Takes the current row's group as the current one.
void takeCurrentGroup(TReportContext &ctx)
{
    // The key is kept twice: as text to compare groups, and as a number for code that needs the
    // document code.
    TReportState &s = ctx.State;
    s.CurrentGroup = groupKeyAt(ctx, ctx.Rows().recNo() - 1);
    s.CurrentDocCode = ctx.Spec.Group.Key.isEmpty() ? 1 : ctx.Field(ctx.Spec.Group.Key).asInt64();
}

// The running column's total is the running balance the marker cells read.
void takeRunningBalance(TReportContext &ctx)
{
    const int n = columnCount(ctx);
    // With several running columns the last one counts; without one the balance stays as it was.
    for (int c = n; c >= 1; --c)
        if (ctx.Spec.Columns[c - 1].Total == Running) {
            ctx.State.RunningBalance = ctx.State.ColumnTotals[c];
            return;
        }
}

// The totals of a group that begins: the amounts brought forward for its key, or nothing.
void bringForward(TReportContext &ctx)
{
    // CurrentGroup must be taken before this runs, because the opening row is searched by it when
    // groups start new pages. Otherwise the first opening row serves the whole print.
    TReportState &s = ctx.State;
    s.ColumnTotals.fill(0);
    const ReportQuery &opening = ctx.Queries.HelpQuery2;
    const QStringList &names = ctx.Spec.Opening.Columns;
    if (ctx.Spec.Opening.Query && opening.isActive() && !opening.isEmpty()) {
        int row = 0;
        if (ctx.Spec.Group.Policy == TGroupPolicy::NewPage && !ctx.Spec.Group.Key.isEmpty()) {
            const int key = opening.column(ctx.Spec.Group.Key);
            // A group without an opening row keeps -1 and so starts from zero totals.
            row = -1;
            for (int r = 0; r < opening.recordCount() && row < 0; ++r)
                if (opening.fieldAt(r, key).asString() == s.CurrentGroup)
                    row = r;
        }
        if (row >= 0) {
            int i = 0;
            // Names are matched to the summed columns in order, and an empty name uses up its
            // place. With three summed columns and names A, blank, B, the first takes A, the
            // second stays 0 and the third takes B.
            for (int c = 1; c <= columnCount(ctx); ++c)
                if (summed(ctx.Spec.Columns[c - 1]) && i < names.size())
                    if (const QString &name = names[i++]; !name.isEmpty())
                        s.ColumnTotals[c] = opening.fieldAt(row, opening.column(name)).asInt64();
        }
    }
    takeRunningBalance(ctx);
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
    // Bold is left on, and the footer turns it off when it is done.
    setRowPen(ctx);
    ctx.Rp.setFont(ctx.Settings.RpFontName.text(), ctx.Settings.RpFontSize + 2);
    ctx.Rp.setFontColor(TColorToRgb(ctx.Settings.TitlesColor));
    ctx.Rp.setBold(true);
}

QString withoutMarks(QString text)
{
    // Removes the right-to-left and left-to-right marks, which are invisible but would count as
    // characters when text is measured, wrapped or recorded.
    text.remove(QChar(0x200F));
    text.remove(QChar(0x200E));
    return text;
}

// What a column shows in a total row: its total (a running one as an absolute amount), or its
// own value for a column that is only shown there; blank for a zero total when asked.
QString totalText(TReportContext &ctx, int c, bool blankZeros)
{
    const TReportColumn &column = ctx.Spec.Columns[c - 1];
    // This value is worked out anew for the total row, so the request to blank zeros does not
    // apply to it.
    if (column.Total == InTotals)
        return FormatCell(ctx, column.Format, column.Value(ctx));
    if (column.TotalShown && !column.TotalShown(ctx))
        return QString();
    std::int64_t total = ctx.State.ColumnTotals[c];
    // The side of a running balance is told by a marker column, so -1500 is shown as 1500.
    if (column.Total == Running)
        total = total < 0 ? -total : total;
    if (blankZeros && total == 0)
        return QString();
    return FormatCell(ctx, column.TotalFormat.value_or(column.Format), FieldValue(qlonglong(total)));
}

// The characters of a line of a wrapped text in its column: as many as the column holds of the
// text's printed width, at least one.
int wrapWidth(TReportContext &ctx, int column, const QString &text)
{
    // Uses the text's average character width: 60 characters that print 12 cm wide in a 5 cm
    // column give 25, less 2 as slack for lines with wider letters. The result is at least 1, so
    // wrapping can move forward.
    const double printed = ctx.Rp.textWidth(text);
    if (text.isEmpty() || printed <= 0)
        return std::max(1, int(text.size()));
    return std::max(1, int(ColumnWidth(ctx, column) * text.size() / printed) - 2);
}

// ---- the renderer ----

void tabularHeader(TReportContext &ctx)
{
    // The group is taken first because the opening amounts, the page top and the carried row
    // depend on it. The opening amounts come in before printing starts, so a new group's carried
    // row can show them.
    const TReportSpec &spec = ctx.Spec;
    TReportState &s = ctx.State;
    // Cleared so that a part of the page top can take the body's top itself; if none does, it is
    // taken right after the page top.
    s.BodyTopTaken = false;
    takeCurrentGroup(ctx);
    // Pending at the start of a print and after a group that ends its page. On a page that
    // continues a group, the totals are left standing so that they can be carried.
    if (s.GroupStartPending) {
        bringForward(ctx);
        s.GroupStartPending = false;
    }
    PrintPageTop(ctx);
    if (!s.BodyTopTaken)
        TakeBodyTop(ctx);
    if (spec.Captions)
        spec.Captions(ctx);
    else if (spec.IsTable())
        PrintCaptionRows(ctx);
    // A body of its own sets the fonts and pen of its rows.
    if (!spec.IsTable())
        return;
    bool carried = false;
    // AfterFirstPage counts pages of the whole print, while LaterPages counts within the group:
    // the first page of a second group has a carried row under the former but not under the
    // latter.
    switch (spec.Carry.From) {
    case TCarriedFrom::Never: break;
    case TCarriedFrom::EveryPage: carried = true; break;
    case TCarriedFrom::WhenAboveZero: carried = LastColumnTotal(ctx) > 0; break;
    case TCarriedFrom::AfterFirstPage: carried = ctx.Rp.currentPage() > 1; break;
    case TCarriedFrom::LaterPages: carried = !GroupsFirstPage(ctx); break;
    case TCarriedFrom::WhenNotZero:
        for (int c = 1; c <= spec.Columns.size() && !carried; ++c) {
            // One column with a total other than 0 is enough. InTotals columns are left out
            // because they have no sum in ColumnTotals.
            const TColumnTotal total = spec.Columns[c - 1].Total;
            carried = total != NoTotal && total != InTotals && ctx.State.ColumnTotals[c] != 0;
        }
        break;
    }
    if (carried) {
        PrintTotalsRow(ctx, CarriedFromText, strongShade(ctx), spec.Carry.CarriedBlankZeros);
        ctx.Rp.newLine();
    }
    ctx.Rp.setBold(false);
    setRowPen(ctx);
}

bool isAmount(TCellFormat format)
{
    return format == TCellFormat::Amount || format == TCellFormat::SignedAmount;
}

// The lines a wrapped column's text takes: as many characters a line as the column holds of this
// text, at most the column's lines. A text that fits (an empty one too) stays one line as it is.
QStringList wrappedLines(const TReportContext &ctx, int c, const QString &text)
{
    // Marks are removed before measuring and counting. A text that needs no wrapping is returned
    // with its marks, and a wrapped one gets a new pair around each line so that it keeps its
    // direction.
    const QString plain = withoutMarks(text).trimmed();
    const double width = ctx.Rp.textWidth(plain);
    if (plain.isEmpty() || width <= ColumnWidth(ctx, c))
        return {text};
    const int perLine = std::max(1, int(ColumnWidth(ctx, c) * plain.size() / width) - 2);
    QStringList wrapped;
    WrapTextToList(plain, perLine, wrapped);
    if (wrapped.size() < 2)
        return {text};
    for (QString &line : wrapped)
        line = RLM + line + RLM;
    return wrapped.mid(0, ctx.Spec.Columns[c - 1].Lines);
}

// Prints the current row (and the further lines of its wrapped cells) and adds it to the totals.
void printBodyRow(TReportContext &ctx, int shade, const TRowStyle &style, bool groupsFirstRow)
{
    // Works in passes: running balances, then the cells' values and totals, then printing, since
    // the height of the row is known only when all cells have been wrapped. The line feed after
    // the last line is left to the caller.
    const TReportSpec &spec = ctx.Spec;
    TReportState &s = ctx.State;
    ReportCanvas &rp = ctx.Rp;
    const int n = columnCount(ctx);
    // The body font is set again before the style's changes, so the bold or size of the row before
    // does not carry over.
    if (spec.RowStyle) {
        SetBodyFont(ctx);
        rp.setFontSize(ctx.Settings.RpFontSize + style.FontStep);
        rp.setBold(style.Bold);
    }
    // Running balances move first, so a marker column reads the balance after this row.
    for (int c = 1; c <= n; ++c)
        if (spec.Columns[c - 1].Total == Running && style.Counts)
            s.ColumnTotals[c] += spec.Columns[c - 1].Value(ctx).asInt64();
    // Needed before the cells are valued, because they read the balance from State and not from
    // ColumnTotals. A row whose style does not count is printed without moving any total.
    takeRunningBalance(ctx);
    const QRgb body = TColorToRgb(ctx.Settings.BodyColor);
    // These lists run parallel to the columns, so a pass of the loop below must add exactly one
    // entry to each, whichever branch it takes.
    QList<bool> red; // per column, a negative amount printed in red
    QList<QStringList> lines; // per column, its lines
    QList<TabJustify> justify;
    QStringList texts;
    QList<std::pair<int, QString>> barCodes; // per bar-code column with a code, its column and digits
    int rows = 1;
    for (int c = 1; c <= n; ++c) {
        const TReportColumn &column = spec.Columns[c - 1];
        justify << column.Justify(ctx);
        QStringList cell;
        // A bar code holds its place with two blank lines and is drawn after the row's text. The
        // recorded row gets the digits instead. This branch ends the pass early, so it fills the
        // parallel lists itself.
        if (column.Format == TCellFormat::Ean13) {
            const QString code = column.Value(ctx).asString().trimmed();
            cell = code.isEmpty() ? QStringList{QString()} : QStringList{QString(), QString()};
            if (!code.isEmpty())
                barCodes << std::pair{c, code};
            red << false;
            rows = std::max(rows, int(cell.size()));
            texts << code;
            lines << cell;
            continue;
        }
        // Shows the balance reached after this row, not the row's own amount.
        if (column.Total == Running) {
            cell << totalText(ctx, c, false);
        } else if (column.Repeat == TCellRepeat::FirstRowOfGroup && !groupsFirstRow) {
            // Skips the total as well as the text, so an amount repeated on all rows of a group is
            // added once.
            cell << QString();
        } else {
            const FieldValue value = column.Value(ctx);
            // Adds lets a column sum something other than what it shows. For counted rows of 5, 7
            // and 9, a Totalled column ends at 21 and a LastValue column at 9.
            if (column.Total == Totalled && style.Counts)
                s.ColumnTotals[c] += (column.Adds.isSet() ? column.Adds(ctx) : value).asInt64();
            else if (column.Total == LastValue && style.Counts)
                s.ColumnTotals[c] = value.asInt64();
            // Here the lines are not limited in number, unlike the wrapping by the column's Lines
            // below, and each is formatted on its own.
            if (column.Wrap == TCellWrap::WrapToWidth && value.value().isValid()) {
                const QString text = value.asString().trimmed();
                QStringList wrapped;
                WrapTextToList(text, wrapWidth(ctx, c, text), wrapped);
                for (const QString &line : std::as_const(wrapped))
                    cell << FormatCell(ctx, column.Format, FieldValue(line));
                // Wrapping an empty text may give no line at all, yet the cell still needs one.
                if (cell.isEmpty())
                    cell << FormatCell(ctx, column.Format, FieldValue(QString()));
            } else {
                const QString text =
                    column.BlankWhenNull && value.isNull() ? QString() : FormatCell(ctx, column.Format, value);
                cell = column.Lines > 1 ? wrappedLines(ctx, c, text) : QStringList{text};
            }
            red << (spec.RedNegatives && isAmount(column.Format) && !value.isNull() && value.asInt64() < 0);
        }
        // The running and repeated branches add no colour, so one is supplied here; a running
        // balance is therefore not printed in red.
        if (red.size() < c)
            red << false;
        rows = std::max(rows, int(cell.size()));
        texts << cell.join(QLatin1Char(' '));
        lines << cell;
    }
    // In a row of three lines the first two have no bottom line and the third has one, even where
    // the style asks for none. A single line takes the style's box as it is.
    for (int line = 0; line < rows; ++line) {
        if (line > 0)
            rp.newLine();
        // A row continued below leaves its bottom open; the last of its lines closes it.
        const std::uint8_t box = line < rows - 1 ? std::uint8_t(style.Lines & ~BoxBottom)
                                 : line == 0     ? style.Lines
                                                 : std::uint8_t(style.Lines | BoxBottom);
        // All tabs of the line are set before any text, as the texts then fill them in the same
        // order.
        rp.clearTabs();
        for (int c = 1; c <= n; ++c)
            SetColumnTab(ctx, c, justify[c - 1], box, shade);
        for (int c = 1; c <= n; ++c) {
            rp.setFontColor(red[c - 1] ? qRgb(255, 0, 0) : body);
            // A cell with fewer lines than the row yields an empty text here, which keeps the
            // later columns in their places.
            rp.printTab(lines[c - 1].value(line));
        }
    }
    // Over the two lines of the row, their bottom the last line's.
    for (const auto &[c, code] : std::as_const(barCodes))
        rp.printBarcodeEan13(ColumnLeft(ctx, c) + BarLeftInset, rp.yPos() + rp.lineHeight() - BarHeight - 0.1, 95 * BarModule,
                             BarHeight, code);
    // The last column may have been printed in red.
    rp.setFontColor(body);
    RecordTableRow(ctx, texts);
}

void tabularBody(TReportContext &ctx)
{
    // Prints row by row, and looks one row ahead to know whether the group ends. Totals, group
    // parts and page breaks all follow from that.
    const TReportSpec &spec = ctx.Spec;
    TReportState &s = ctx.State;
    ReportCanvas &rp = ctx.Rp;
    ReportQuery &rows = ctx.Queries.HelpQuery;
    s.GroupFinished = false;
    s.FooterReserveLines = spec.Break.ReserveLines;
    // The totals start at 0 with the print, or at what the first page's header brought forward.
    const bool breaks = spec.Break.Test != TLimitTest::Never;
    if (breaks)
        ApplyPageBreakRule(ctx, spec.Break.Form);
    // Repeated after a page change, because the footer and header in between set fonts and pens of
    // their own.
    const auto bodyFont = [&] {
        SetBodyFont(ctx);
        setRowPen(ctx);
    };
    bodyFont();
    rows.first();
    s.RowShade = 0;
    s.GroupRowNo = 0;
    // The cursor has just moved back to the first row, so the group must be read again.
    takeCurrentGroup(ctx);
    while (!rows.eof()) {
        // A row that OwnRow handles itself adds nothing to the totals, is not noted as printed and
        // cannot start a page here. The cursor must still move on, or the loop would not end.
        if (spec.OwnRow && spec.OwnRow(ctx)) {
            rows.next();
            if (!rows.eof())
                takeCurrentGroup(ctx);
            continue;
        }
        const TRowStyle style = spec.RowStyle ? spec.RowStyle(ctx) : TRowStyle{};
        int shade = s.BodyShade;
        // A row whose style asks for no new shade keeps that of the row before, so related rows
        // look like one block.
        if (spec.Shading == TShading::Zebra)
            shade = style.NewShade ? NextRowShade(ctx) : s.RowShade;
        ++s.GroupRowNo;
        printBodyRow(ctx, shade, style, !s.AnyRowPrinted || s.CurrentGroup != s.LastPrintedGroup);
        rp.newLine();
        if (spec.AfterRow)
            spec.AfterRow(ctx);
        const int at = rows.recNo() - 1;
        const bool last = at + 1 >= rows.recordCount();
        // Decided while the cursor is still on the group's last row, so that the part run after
        // the group can read it.
        const bool groupEnds = last || groupKeyAt(ctx, at + 1) != s.CurrentGroup;
        if (groupEnds && spec.Group.After)
            spec.Group.After(ctx);
        // Noted before the cursor moves, since CurrentGroup then takes the next row's key and the
        // two are compared to find a group's first row.
        s.LastPrintedKey = s.CurrentDocCode;
        s.LastPrintedGroup = s.CurrentGroup;
        s.AnyRowPrinted = true;
        rows.next();
        bool changed = false;
        if (!rows.eof()) {
            takeCurrentGroup(ctx);
            // Needs a further row: the last group of the print is closed after the loop instead,
            // without an extra page.
            changed = spec.Group.Policy == TGroupPolicy::NewPage && groupEnds;
        }
        // Numbering restarts with each group, also where groups share a page.
        if (groupEnds)
            s.GroupRowNo = 0;
        // Must be set before newPage: it makes the footer of the page being left close the group,
        // and the pending start then gives the next header fresh totals.
        s.GroupFinished = changed;
        if (changed)
            s.GroupStartPending = true;
        // After the last row the limit is not tested unless the rule asks for it, which avoids a
        // page with no rows on it.
        const bool full = breaks && (spec.Break.AfterLastRow || !rows.eof())
                          && LineLimitReached(ctx, spec.Break.Test == TLimitTest::Beyond);
        // One new page serves both reasons, even when a full page and a new group coincide.
        if (full || changed) {
            rp.newPage();
            bodyFont();
        }
    }
    if (spec.AfterRows)
        spec.AfterRows(ctx);
    // Makes the last footer print the grand totals, also when there were no rows.
    s.GroupFinished = true;
    rp.setBold(false);
}

void recordGrandTotals(TReportContext &ctx)
{
    const int n = columnCount(ctx);
    // The label takes the first cell and columns without a total get an empty one, so the texts
    // stay in line with the recorded rows.
    QStringList texts;
    texts << ctx.Spec.Carry.Grand(ctx);
    for (int c = 2; c <= n; ++c)
        texts << (inTotals(ctx.Spec.Columns[c - 1]) ? totalText(ctx, c, false) : QString());
    RecordTableRow(ctx, texts);
}

// The amount the words line spells: the chosen column's total, or the last totalled or running
// one's; a running balance without its sign.
std::int64_t wordsAmount(const TReportContext &ctx)
{
    // Without a chosen column the last summed one is used. The sign is dropped just for a running
    // column: a balance of -1200 is spelled as 1200.
    const int c = ctx.Spec.WordsColumn;
    std::int64_t amount = c >= 1 && c <= columnCount(ctx) ? ctx.State.ColumnTotals[c] : LastColumnTotal(ctx);
    const int column = c >= 1 ? c : 0;
    const bool running = column >= 1 ? ctx.Spec.Columns[column - 1].Total == Running : [&] {
        for (int i = columnCount(ctx); i >= 1; --i)
            if (summed(ctx.Spec.Columns[i - 1]))
                return ctx.Spec.Columns[i - 1].Total == Running;
        return false;
    }();
    return running && amount < 0 ? -amount : amount;
}

void tabularFooter(TReportContext &ctx)
{
    // Has three ways through: closing parts alone, the foot alone, or the full totals row with
    // words, closing and foot. GroupFinished chooses between carried and grand totals.
    const TReportSpec &spec = ctx.Spec;
    TReportState &s = ctx.State;
    ReportCanvas &rp = ctx.Rp;
    // Such a report prints no totals row; its pages before the end of a group have nothing here at
    // all.
    if (spec.Carry.Footer == TFooterTotals::ClosingOnly) {
        if (s.GroupFinished && spec.Closing) {
            setFooterFont(ctx);
            rp.newLine();
            spec.Closing(ctx);
            rp.setBold(false);
        }
        s.GroupFinished = false;
        return;
    }
    // LastPage is judged by GroupFinished, so a report whose groups start new pages gets its
    // totals at the end of each group.
    if (spec.Carry.Footer == TFooterTotals::Never || (spec.Carry.Footer == TFooterTotals::LastPage && !s.GroupFinished)) {
        if (spec.Foot) {
            setFooterFont(ctx);
            spec.Foot(ctx);
            ctx.Rp.setBold(false);
        }
        return;
    }
    setFooterFont(ctx);
    PrintTotalsRow(ctx, s.GroupFinished ? spec.Carry.Grand(ctx) : spec.Carry.CarriedTo(ctx), strongShade(ctx),
                   spec.Carry.FooterBlankZeros);
    rp.newLine();
    if (spec.Words == TWordsLine::EveryPage || (spec.Words == TWordsLine::LastPage && s.GroupFinished)) {
        const bool boxed = spec.Shading != TShading::Unshaded;
        if (!boxed)
            rp.setBold(false);
        const std::int64_t words = wordsAmount(ctx);
        // WordsWithoutSign removes the sign of any amount, where wordsAmount did so for running
        // balances alone.
        PrintWordsLine(ctx, spec.WordsWithoutSign && words < 0 ? -words : words, boxed);
        rp.newLine();
    }
    // The closing part runs while the balance and the totals are still there to read. The balance
    // is cleared after it.
    if (s.GroupFinished) {
        if (spec.Export == TExportTotals::GrandTotals)
            recordGrandTotals(ctx);
        if (spec.Closing) {
            rp.newLine();
            spec.Closing(ctx);
        }
        s.RunningBalance = 0;
    }
    if (spec.Foot)
        spec.Foot(ctx);
    // Cleared last, since the closing and foot parts may print these totals; a page that continues
    // the group keeps them for its carried row.
    if (s.GroupFinished)
        s.ColumnTotals.fill(0);
    s.GroupFinished = false;
    rp.setBold(false);
}

} // namespace

// ---- information lines ----

TTopLine PageNumberLine(double top)
{
    // The text is a function called when a page top is printed, so the number is that of the page
    // being started.
    return {top, TabJustify::Left,
            [](const TReportContext &ctx) { return QStringLiteral("صفحه: ") + QString::number(ctx.Rp.currentPage()); }};
}

TTopLine PreparationDateLine(const QString &caption, double top)
{
    // The caption is captured by value because the function outlives this call. With the report
    // date switched off the text is empty, and PrintPageTop then skips the line.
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
    // Reads the row under the cursor when the page starts, which after a page change is the first
    // row of the new page.
    return {top, side, [caption, column](const TReportContext &ctx) { return caption + RLM + ctx.Field(column).asString(); }};
}

// ---- parts ----

void PrintPageTop(TReportContext &ctx)
{
    // The order matters: the part above the title comes before the band, so it can still set the
    // top margin override the band reads, and the part below continues from where the band ends.
    const TReportSpec &spec = ctx.Spec;
    BeginReportHeader(ctx);
    // Each line has a fixed height on the page, so skipping an empty one does not move the others.
    for (const TTopLine &line : spec.TopLines)
        if (const QString text = line.Text(ctx); !text.isEmpty())
            PrintHeaderLineAt(ctx, line.Top, text, line.Side);
    if (spec.AboveTitle)
        spec.AboveTitle(ctx);
    PrintReportTitleBand(ctx, spec.Title(ctx));
    if (spec.BelowTitle)
        spec.BelowTitle(ctx);
}

void TakeBodyTop(TReportContext &ctx)
{
    // Marks the height at which the body begins. The flag stops tabularHeader from replacing a
    // height that a part of the page top has already taken.
    ctx.State.BodyTopY = ctx.Rp.yPos();
    ctx.State.BodyTopTaken = true;
}

bool GroupsFirstPage(const TReportContext &ctx)
{
    // The page set-up does not clear LastPrintedGroup, so AnyRowPrinted is asked first; a key left
    // from before could otherwise match.
    return !ctx.State.AnyRowPrinted || ctx.State.CurrentGroup != ctx.State.LastPrintedGroup;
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
    // Captions of several lines share one frame: the first line has the top and no bottom, the
    // lines after it have a bottom and no top. Shorter captions are filled with blanks.
    for (int line = 0; line < lines; ++line) {
        const std::uint8_t box = lines == 1 ? std::uint8_t(BoxAll)
                                 : line == 0 ? std::uint8_t(BoxLeft | BoxRight | BoxTop)
                                             : std::uint8_t(BoxLeft | BoxRight | BoxBottom);
        rp.clearTabs();
        for (int c = 1; c <= n; ++c)
            SetColumnTab(ctx, c, ctx.Spec.Columns[c - 1].CaptionJustify, box, strongShade(ctx));
        for (int c = 1; c <= n; ++c)
            rp.printTab(ctx.Spec.Columns[c - 1].Caption.value(line));
        rp.newLine();
    }
    // Captions are printed on each page but recorded once. The labels and the marks for figure
    // columns are added together, so they keep the same order.
    if (rp.table().Labels.isEmpty())
        for (int c = 1; c <= n; ++c) {
            rp.table().Labels << withoutMarks(ctx.Spec.Columns[c - 1].Caption.join(QLatin1Char(' ')));
            rp.table().FigureColumns << IsFigureFormat(ctx.Spec.Columns[c - 1].Format);
        }
}

// Joins columns without a total to the next one that has one. With six columns and totals in 4 and
// 6, the label spans 1 to 3, column 4 has its own cell, and 5 and 6 share one. The caller ends the
// line.
void PrintTotalsRow(TReportContext &ctx, const QString &label, int shade, bool blankZeros)
{
    ReportCanvas &rp = ctx.Rp;
    const auto &columns = ctx.Spec.Columns;
    const int n = columnCount(ctx);
    int labelColumns = ctx.Spec.TotalsLabelColumns;
    // Zero means the label takes the columns before the first total: all of them when there is no
    // total, and none, so that no label is printed, when column 1 has one.
    if (labelColumns == 0) {
        labelColumns = n;
        for (int c = 1; c <= n; ++c)
            if (inTotals(columns[c - 1])) {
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
        // Moves to the next column with a total, or stops at the last column when there is none
        // left.
        while (last < n && !inTotals(columns[last - 1]))
            ++last;
        if (inTotals(columns[last - 1])) {
            const TabJustify justify = columns[last - 1].Total == InTotals ? TabJustify::Center : TabJustify::Right;
            SetSpanTab(ctx, c, last, justify, RowLines, shade);
            texts << totalText(ctx, last, blankZeros);
        } else { // columns after the last total: empty cells
            // With the last total in column 4 of six, columns 5 and 6 keep separate empty cells,
            // so their side lines continue.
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
    // One cell across the whole table. A boxed line needs no top, as it stands under the totals
    // row; the caller ends the line.
    SetTabAt(ctx, rp.marginLeft(), ctx.State.RightEdge - rp.marginLeft(), TabJustify::Right, boxed ? RowLines : std::uint8_t(BoxNone),
             boxed ? ctx.State.HeaderShade : ctx.State.BodyShade);
    rp.printTab(AmountInWordsLine(ctx, amount));
}

std::int64_t LastColumnTotal(const TReportContext &ctx)
{
    // Searches from the end, so of several summed columns the last one decides; 0 when there is
    // none.
    for (int c = columnCount(ctx); c >= 1; --c)
        if (summed(ctx.Spec.Columns[c - 1]))
            return ctx.State.ColumnTotals[c];
    return 0;
}

void PrintSignatureBlock(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    // On upright A4 this is (21 - 1 - 1) / 4 = 4.75 cm.
    s.QuarterWidth = (s.RpPageWidth - s.RpMarginRight - s.RpMarginLeft) / 4;
    // Cells are filled from the left while the page is read from the right, so the titles are
    // listed backwards and the first ends at the right edge.
    const QString captions[4] = {ctx.Settings.RpDocTitle4, ctx.Settings.RpDocTitle3, ctx.Settings.RpDocTitle2,
                                 ctx.Settings.RpDocTitle1};
    // The two lines together draw an outer frame without lines between the quarters. The second
    // line stays blank as room for signing.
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
    // The unit is the one the page set-up chose, so a word for divided amounts given by the
    // request appears here as well.
    rp.printLeft(QStringLiteral(" همه مبالغ درج شده برحسب (") + ctx.State.MoneyUnitName + QStringLiteral(") مي باشد ") + RLM,
                 rp.marginLeft() + 1);
}

QString FormatCell(const TReportContext &ctx, TCellFormat format, const FieldValue &value)
{
    // An invalid value stands for a blank cell in all formats. A null one is different: just some
    // of the formats below turn it into a blank.
    if (!value.value().isValid())
        return QString(); // a blank cell
    switch (format) {
    case TCellFormat::Text: return value.asString();
    case TCellFormat::MarkedText: return RLM + value.asString();
    case TCellFormat::TextMarked: return value.asString() + RLM;
    case TCellFormat::EnclosedText: return RLM + value.asString() + RLM;
    case TCellFormat::Code: return PlainNumber(value.asInt64());
    case TCellFormat::Amount: return AmountText(value.asInt64());
    case TCellFormat::SignedAmount: return SignedAmountText(value.asInt64());
    case TCellFormat::Quantity: return QuantityText(ctx, value.asFloat());
    case TCellFormat::ExactQuantity:
        return value.isNull() ? QString() : QuantityText(ctx, double(value.asInt64()) / ExactQuantityScale);
    case TCellFormat::SignedExactQuantity: {
        if (value.isNull())
            return QString();
        const std::int64_t units = value.asInt64();
        // The quantity is formatted without its sign and a negative one goes in brackets: -25000
        // becomes 2.5 in brackets. Marks inside are removed and one pair is put around the whole,
        // so the brackets stay with the number.
        const QString text = QuantityText(ctx, double(units < 0 ? -units : units) / ExactQuantityScale);
        if (units >= 0)
            return text;
        return RLM + QLatin1Char('(') + QString(text).remove(RLM) + QLatin1Char(')') + RLM;
    }
    case TCellFormat::OptionalAmount: return value.isNull() ? QString() : AmountText(value.asInt64());
    case TCellFormat::NonZeroAmount: return value.asInt64() == 0 ? QString() : AmountText(value.asInt64());
    case TCellFormat::AbsoluteAmount: return AmountText(std::abs(value.asInt64()));
    case TCellFormat::BalanceSide: {
        // A balance below 0 is a debit and one above 0 a credit; zero has no side.
        const std::int64_t balance = value.asInt64();
        return balance < 0 ? DebitSideText : balance > 0 ? CreditSideText : QString();
    }
    case TCellFormat::SidedAmount: return SidedAmountText(value.asInt64());
    case TCellFormat::Ean13: return QString(); // drawn, not written
    }
    return value.asString();
}

void RecordTableRow(TReportContext &ctx, const QStringList &texts)
{
    // Recorded texts lose their direction marks, which serve the printed page alone.
    QStringList row;
    for (const QString &text : texts)
        row << withoutMarks(text);
    ctx.Rp.table().Rows << row;
}

void RecordTableFigures(TReportContext &ctx, const QStringList &texts)
{
    RecordTableRow(ctx, texts);
    // Notes the index of the row just added, counted from 0, so it must follow the recording: the
    // third row is noted as 2.
    ctx.Rp.table().FigureRows << int(ctx.Rp.table().Rows.size() - 1);
}

bool IsFigureFormat(TCellFormat format)
{
    // A format not listed counts as text, so a new numeric format must be added here for its
    // column to be marked as figures. Codes and bar codes are left as text.
    switch (format) {
    case TCellFormat::Amount:
    case TCellFormat::SignedAmount:
    case TCellFormat::Quantity:
    case TCellFormat::ExactQuantity:
    case TCellFormat::SignedExactQuantity:
    case TCellFormat::OptionalAmount:
    case TCellFormat::NonZeroAmount:
    case TCellFormat::SidedAmount:
    case TCellFormat::AbsoluteAmount: return true;
    default: return false;
    }
}

// ---- the renderer ----

TReportProcedures TabularProcedures()
{
    return {tabularHeader, tabularBody, tabularFooter};
}

TReportProcedures TableProcedures(const TReportSpec &spec)
{
    TReportProcedures procs = TabularProcedures();
    // Without columns there are no rows or totals to print, so just the header is kept; a body and
    // footer must then come from the report itself.
    if (!spec.IsTable())
        procs.Body = procs.Footer = {};
    // Procedures of the report's own come last and replace the defaults one by one, so it can
    // change its body and keep the shared header and footer.
    if (spec.Procedures.Header)
        procs.Header = spec.Procedures.Header;
    if (spec.Procedures.Body)
        procs.Body = spec.Procedures.Body;
    if (spec.Procedures.Footer)
        procs.Footer = spec.Procedures.Footer;
    return procs;
}

void SetFooterFont(TReportContext &ctx)
{
    setFooterFont(ctx);
}

void PrintQuarterBesideRest(TReportContext &ctx, const QString (&texts)[2][2], const std::uint8_t (&lines)[2][2])
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    // Kept in State as well as used here. On upright A4 the cells are 4.75 and 14.25 cm wide.
    s.QuarterWidth = (s.RpPageWidth - s.RpMarginRight - s.RpMarginLeft) / 4;
    const double x0 = rp.marginLeft(), q = s.QuarterWidth;
    for (int row = 0; row < 2; ++row) {
        rp.clearTabs();
        SetTabAt(ctx, x0, q, TabJustify::Center, lines[row][0], s.BodyShade);
        SetTabAt(ctx, x0 + q, 3 * q, TabJustify::Right, lines[row][1], s.BodyShade);
        rp.printTab(texts[row][0]);
        rp.printTab(texts[row][1]);
        rp.newLine();
    }
}

TPagePart SealAndRemarksBox(const QString &seal)
{
    // The seal's text is copied into the function, which runs later, when the page is printed. The
    // second row holds no words and just adds height to the box.
    return [seal](TReportContext &ctx) {
        const QString texts[2][2] = {{seal, QStringLiteral("توضيحات: ") + RLM}, {QString(), QString(RLM)}};
        constexpr std::uint8_t top = BoxLeft | BoxRight | BoxTop, bottom = BoxLeft | BoxRight | BoxBottom;
        PrintQuarterBesideRest(ctx, texts, {{top, top}, {bottom, bottom}});
    };
}

void ApplyForcedPage(TReportSettings &settings, const TForcedPage &page)
{
    // A roll overrides the user's paper, lines, orientation and colours, and the other fields of
    // the forced page are not looked at.
    if (page.Roll) {
        settings.PaperSize = PaperSizeThermal;
        settings.LinesPerPage = 40;
        settings.PageOrient = poPortrait;
        settings.TitlesColor = settings.ColumnsColor = settings.BodyColor = 0;
        return;
    }
    // The default orientation and a zero mean the report forces nothing there, so the user's
    // setting stays.
    if (page.Orientation != poDefault)
        settings.PageOrient = page.Orientation;
    if (page.Lines != 0)
        settings.LinesPerPage = page.Lines;
    // Applied after the forced count, so it limits that as well: 36 lines with a maximum of 28
    // become 28, while 20 stay 20.
    if (page.MaxLines != 0 && settings.LinesPerPage > page.MaxLines)
        settings.LinesPerPage = page.MaxLines;
}
