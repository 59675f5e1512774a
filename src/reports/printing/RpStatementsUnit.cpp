/*
 * Prints the profit and loss statement, the balance sheet and the capital statement, the first two
 * also beside the year before. The three public functions build their specs through statement(),
 * which ties together a reader that fills the help queries, a caption part and a body part that
 * prints the rows itself. A body calls before() on its TBodyLines ahead of each row and closes
 * with endStatementBody. In the first two statements the query rows come at two levels: group rows
 * make up the totals, and account rows are printed as their breakdown without being added.
 */
#include "reports/printing/RpStatementsUnit.h"

#include <array>
#include <cmath>

#include "common/AmountUnit.h"
#include "reports/MethodsStatements.h"
#include "reports/ReportPageSetupUnit.h"
#include "reports/ReportParts.h"
#include "reports/ReportRowParts.h"
#include "reports/StatementRequests.h"

using namespace Qt::StringLiterals;
using namespace DeclareReport;

namespace {

namespace C = StatementColumns;

// Has no top side: a row leans on the bottom line of the one above it, and the first on that of
// the captions.
constexpr std::uint8_t RowLines = BoxLeft | BoxRight | BoxBottom;
constexpr TColor Navy = 0x800000; // as the settings store colours: 0x00BBGGRR
constexpr TColor Maroon = 0x000080;
constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x008000;

const QString UpToDateText = u"تا تاريخ: "_s;
const QString EndingText = u"منتهي به "_s;
const QString SumWord = u"جمع "_s;
const QString AndWord = u" و "_s;
const QString PlusMark = u"  +    "_s;
const QString MinusMark = u"  -    "_s;

// ---- what every statement shares ----

std::int64_t amountOf(const ReportQuery &rows, const QString &column)
{
    return rows.field(column).asInt64();
}

// The page number and the preparation date at the left; "تا تاريخ: " with the statement's date
// at the right when asked.
QList<TTopLine> informationLines(bool upToDate)
{
    QList<TTopLine> lines{PageNumberLine(0.5), PreparationDateLine(PreparedCaption, 1.0)};
    if (upToDate)
        lines << ToDateLine(1.0);
    return lines;
}

// "همه مبالغ درج شده برحسب " with the money unit, then a new line.
void printMoneyUnitLine(TReportContext &ctx)
{
    ctx.Rp.setFontSize(ctx.Settings.RpFontSize);
    ctx.Rp.setBold(false);
    ctx.Rp.printLeft(u"همه مبالغ درج شده برحسب "_s + ctx.State.MoneyUnitName + u" مي باشد"_s + RLM, ctx.Rp.marginLeft());
    ctx.Rp.newLine();
}

// A statement's rows follow one another line by line, the footer keeping room for the signatures.
TBodyLines statementLines(TReportContext &ctx, int step, TColor color, bool bold)
{
    // The font callable holds ctx by reference, so the lines object must not outlive the report
    // context it was made from.
    TBodyLines lines(ctx, [&ctx, step, color, bold] { SetReportFont(ctx, step, color, bold); }, PageBreakForm::A, 3);
    SetSolidPen(ctx);
    return lines;
}

// printProfitLossLine and printSheetLine leave their line open, so the last row needs this line
// break before the tabs are cleared. finish() has to come after both.
void endStatementBody(TReportContext &ctx, TBodyLines &lines)
{
    ctx.Rp.newLine();
    ctx.Rp.clearTabs();
    lines.finish();
}

// A statement declared: its rows, its page top and its parts.
TReportSpec statement(TReportType type, int layoutRow, TForcedPage page, bool (*read)(const TReportParams &, TReportQueries &),
                      TPageText title, QList<TTopLine> topLines, TPagePart captions, TPagePart body)
{
    // Set here for every statement, whatever page the caller passes; the page is taken by value so
    // that this does not reach the caller's copy.
    page.BuiltInWidths = true;
    // Neither Query nor Columns is declared. The body procedure therefore has to print each row,
    // sum the totals and record the row's texts on its own.
    return {.Type = type,
            .Title = std::move(title),
            .LayoutRow = layoutRow,
            .Page = page,
            .ReadQueries = read,
            .TopLines = std::move(topLines),
            .BelowTitle = printMoneyUnitLine,
            .Captions = std::move(captions),
            .EmptyMessage = MsgStatementEmpty,
            .Procedures = {.Body = std::move(body), .Footer = SignaturesAfterBody}};
}

// ---- profit and loss ----

const QString ProfitLossTitle = u"صورت سود و زيان - دوره مالي منتهي به "_s;
const QString OperatingResult = u"سود(زيان) عملياتي  : "_s;
// In this line and the two after it the mark inside the caption tells how the amount enters the
// result. The amount itself is positive for an account with its usual balance, so finance costs of
// 300 print as 300 beside a minus mark and not as a negative number.
const QString NonOperatingIncomeLine = u"ساير درآمدهاي غير عملياتي  +    "_s;
const QString NonOperatingExpensesLine = u"ساير هزينه هاي غير عملياتي  -    "_s;
const QString FinanceCostsLine = u"هزينه هاي مالي  -    "_s;
const QString BeforeTaxResult = u"سود(زيان) خالص دوره قبل از ماليات  : "_s;
const QString BeforeTaxResultCompared = u"سود(زيان) خالص دوره قبل از ماليات: "_s;
const QString IncomeTaxLine = u"ماليات بر درآمد  -    "_s;
const QString NetResult = u"سود(زيان) خالص دوره  : "_s;
const QString SurplusResult = u"مازاد(کسري) درآمدها بر هزينه ها  : "_s;

// Decides the column count in captions and bodies alike, 7 against 4 for profit and loss and 8
// against 4 for the balance sheet. It reads the type from the parameters and not from the spec, so
// the two must agree.
bool comparedForm(const TReportContext &ctx)
{
    return ctx.Params.Type == ComparativeProfitLossStatement || ctx.Params.Type == ComparativeBalanceSheet;
}

// Over the description and per period its row amount, section total and result; beside the
// year before, a line over them names each period's end.
void profitLossCaptions(TReportContext &ctx)
{
    const bool compared = comparedForm(ctx);
    SetReportFont(ctx, 2, ctx.Settings.TitlesColor, true);
    ReportCanvas &rp = ctx.Rp;
    // One description column and three amount columns per period: 1 + 3 for one year, 1 + 3 + 3
    // for two.
    const int n = compared ? 7 : 4;
    rp.clearTabs();
    if (compared) {
        const std::uint8_t boxes[7] = {14, 12, 12, 13, 12, 12, 13};
        for (int c = 1; c <= 7; ++c)
            SetColumnTab(ctx, c, Center, boxes[c - 1], ctx.State.HeaderShade);
        // Text goes into cells 1 and 5, the latter being the first column of the earlier period.
        // The other cells are printed empty so that the fifth text lands in its own column.
        for (int c = 1; c <= 7; ++c)
            rp.printTab(c == 1 ? EndingText + ctx.Params.ToDate : c == 5 ? EndingText + ctx.Params.CompareToDate : QString());
        rp.newLine();
        rp.clearTabs();
    }
    SetColumnTabs(ctx, 1, n, Center, compared ? RowLines : std::uint8_t(BoxAll), ctx.State.HeaderShade);
    const QStringList captions{u"شرح"_s, u"مبلغ رديف"_s, u"جمع مبلغ"_s, u"جمع نهايي"_s};
    QStringList labels;
    // Column 1 takes the description's caption; for the rest (c - 2) % 3 + 1 turns columns 2, 3, 4
    // into captions 1, 2, 3 and starts over for 5, 6, 7.
    for (int c = 1; c <= n; ++c)
        labels << captions.at(c == 1 ? 0 : (c - 2) % 3 + 1);
    for (const QString &label : labels)
        rp.printTab(label);
    RecordTableLabels(ctx, labels);
    rp.clearTabs();
    TakeBodyTop(ctx);
}

// The amounts of one line of the statement, per period (0 the open year, 1 the year before).
using TPair = std::array<std::int64_t, 2>;

// The cells of a statement line: the description, then per period its row amount, section total
// and result (columns 2..4, and 5..7 beside the year before).
struct TStatementLine {
    QString Text;
    int Kind = -1; // 0 a row amount, 1 a section total, 2 a result; -1 no amount
    TPair Amount{};
};

void printProfitLossLine(TReportContext &ctx, const TStatementLine &line, int shade, bool compared)
{
    const int n = compared ? 7 : 4;
    SetColumnTab(ctx, 1, Right, RowLines, shade);
    SetColumnTabs(ctx, 2, n, Center, RowLines, shade);
    QStringList texts{line.Text};
    ctx.Rp.printTab(line.Text);
    // An amount goes into the column of its kind in each period: a result, kind 2, lands in column
    // 4 and, beside the year before, also in column 7. Kind -1 matches no column, so a group's
    // heading prints its name and empty cells. The texts are gathered cell by cell so that the
    // recorded row has the same columns as the printed one.
    for (int c = 2; c <= n; ++c) {
        const int period = c >= 5 ? 1 : 0;
        const int kind = (c - 2) % 3;
        const bool holds = kind == line.Kind;
        texts << (holds ? SignedAmountText(line.Amount[period]) : QString());
        // Totals and results are underlined.
        ctx.Rp.setUnderline(holds && kind > 0);
        ctx.Rp.printTab(texts.last());
        ctx.Rp.setUnderline(false);
    }
    RecordTableRow(ctx, texts);
}

// Prints income, then expenses, then their difference, and from there either stops at the surplus
// or goes on through the non-operating lines and tax to the net result. Both periods are worked
// out even in the one-year form, where printProfitLossLine leaves the second one off the page.
void profitLossBody(TReportContext &ctx)
{
    const bool compared = comparedForm(ctx);
    const bool nonProfit = ctx.Params.Flags.has(TReportFlag::NonProfit);
    TBodyLines lines = statementLines(ctx, 4, Navy, true);
    const int body = ctx.State.BodyShade, strong = ctx.State.HeaderShade;
    // The shade also chooses the weight: a row in the header shade is bold. If the settings give
    // header and body the same shade, every row printed through here turns bold.
    const auto resultRow = [&](const QString &text, int kind, const TPair &amount, int shade) {
        lines.before();
        ctx.Rp.setBold(shade == strong);
        printProfitLossLine(ctx, {text, kind, amount}, shade, compared);
    };

    // One section: a group row names the section and adds its amount; an account row prints its
    // own amount. sign 1 for credit minus debit (what adds), -1 for debit minus credit.
    const auto section = [&](ReportQuery &rows, int sign, const QString &mark, bool joinNames, TPair &total, QString &caption) {
        for (rows.first(); !rows.eof(); rows.next()) {
            // The sign makes the usual balance positive. Income with credit 500 and debit 20 gives
            // 480; expenses with debit 300 and credit 10 give -1 * (10 - 300) = 290.
            const TPair amount{sign * (amountOf(rows, C::SumCredit) - amountOf(rows, C::SumDebit)),
                               sign * (amountOf(rows, C::SumCredit2) - amountOf(rows, C::SumDebit2))};
            const QString name = rows.field(C::GenAcc_Name).asString();
            lines.before();
            // Level 1 is a group, whose amount already covers the accounts listed with it. Adding
            // the account rows as well would count them twice.
            if (rows.field(C::AccLevel).asInt64() == 1) {
                ctx.Rp.setBold(true);
                // For expenses the names of several groups are joined with "and" for the total's
                // caption; without joining, the last group's name replaces the earlier one.
                caption = joinNames && !caption.isEmpty() ? caption + AndWord + name : name;
                total[0] += amount[0];
                total[1] += amount[1];
                // No kind is given, so the group's amount is not shown on this row; it comes out
                // in the section total instead.
                printProfitLossLine(ctx, {compared ? name + RLM : RLM + name}, body, compared);
            } else {
                ctx.Rp.setBold(false);
                printProfitLossLine(ctx, {RLM + name + mark, 0, amount}, body, compared);
            }
        }
    };

    TPair income{}, expenses{};
    QString caption;
    section(ctx.Queries.HelpQuery, 1, PlusMark, false, income, caption);
    resultRow(SumWord + caption + u" : "_s + RLM, 1, income, strong);
    // The expense names are joined onto whatever the caption holds, so the income group's name has
    // to be removed first.
    caption.clear();
    section(ctx.Queries.HelpQuery2, -1, MinusMark, true, expenses, caption);
    resultRow((compared ? SumWord : QString()) + caption + u" : "_s + RLM, 1, expenses, strong);

    // Expenses were made positive in their section, hence a plain subtraction: 480 - 290 = 190.
    TPair operating{income[0] - expenses[0], income[1] - expenses[1]};
    // A non-profit body's statement ends with this row; HelpQuery3 is not read for it, and there
    // is no line for tax.
    if (nonProfit) {
        resultRow(SurplusResult, 2, operating, strong);
    } else {
        // Every account of a line adds to it: a chart may hold several finance cost accounts.
        std::array<TPair, 4> results{};
        ReportQuery &rows = ctx.Queries.HelpQuery3;
        for (rows.first(); !rows.eof(); rows.next()) {
            // The line is found from the account's name, not its code, so renaming an account can
            // move it. One that matches no line is skipped and enters neither the lines nor the
            // net result.
            const TResultLine which = ResultLineOf(rows.field(C::GenAcc_Name).asString());
            if (which == TResultLine::None)
                continue;
            // Income counts credit minus debit; the two kinds of cost and the tax count the other
            // way round, so that all four are positive in the usual case.
            const int sign = which == TResultLine::NonOperatingIncome ? 1 : -1;
            results[int(which)][0] += sign * (amountOf(rows, C::SumCredit) - amountOf(rows, C::SumDebit));
            results[int(which)][1] += sign * (amountOf(rows, C::SumCredit2) - amountOf(rows, C::SumDebit2));
        }
        // Unpacked by position, so the values of TResultLine must run from 0 in this order: other
        // income, other expenses, finance costs, tax. Reordering that enumeration would swap the
        // lines without any compile error.
        const auto &[otherIncome, otherExpenses, finance, tax] = results;
        resultRow(OperatingResult, 2, operating, strong);
        resultRow(NonOperatingIncomeLine, 0, otherIncome, body);
        resultRow(NonOperatingExpensesLine, 0, otherExpenses, body);
        resultRow(FinanceCostsLine, 0, finance, body);
        TPair beforeTax{}, net{};
        for (int y = 0; y < 2; ++y) {
            // With income 480, other income 50, expenses 290, other expenses 30 and finance costs
            // 10 this gives 530 - 330 = 200; a tax of 45 then leaves 155 as the net result.
            beforeTax[y] = (income[y] + otherIncome[y]) - (expenses[y] + otherExpenses[y] + finance[y]);
            net[y] = beforeTax[y] - tax[y];
        }
        resultRow(compared ? BeforeTaxResultCompared : BeforeTaxResult, 2, beforeTax, strong);
        resultRow(IncomeTaxLine, 0, tax, body);
        resultRow(NetResult, 2, net, strong);
    }
    endStatementBody(ctx, lines);
}

// Settles which query holds what for profitLossBody: the first income, the second expenses, the
// third the accounts behind the non-operating and tax lines.
bool readProfitLoss(const TReportParams &params, TReportQueries &q)
{
    return ReadProfitLossStatement(params, q.HelpQuery, q.HelpQuery2, q.HelpQuery3);
}

// ---- balance sheet ----

const QString AssetsCaption = u"دارايي ها"_s;
const QString LiabilitiesCaption = u"بدهي ها"_s;
const QString LiabilitiesTotal = u"جمع بدهي ها"_s;
const QString NetProfitCaption = u"سود(زيان) خالص"_s;
const QString NetProfitCaptionCompared = u"سود (زيان) خالص"_s;
const QString AssetsTotal = u"جمع دارايي ها"_s;
const QString LiabilitiesAndEquityTotal = u"جمع بدهي ها و حقوق صاحبان سهام"_s;

// "تا تاريخ: " at the right, the date in bold just left of it.
void boldToDate(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    rp.setMarginTop(1.0);
    rp.printHeader(UpToDateText, Right);
    const double margin = rp.marginRight();
    // The right margin is widened by the label's width and a gap, so that the date, also aligned
    // right, ends just before the label. With a margin of 10 and a label of 14 it becomes 25.2.
    // The width is measured before bold is switched on, because the label was printed without it
    // here.
    rp.setMarginRight(margin + rp.textWidth(UpToDateText) + 1.2);
    rp.setBold(true);
    rp.printHeader(RLM + ctx.Params.ToDate, Right);
    rp.setBold(false);
    // Put back, or later text aligned to the right would start from the widened margin.
    rp.setMarginRight(margin);
}

// The two halves' captions, each its description and amounts, then the halves' names.
void balanceSheetCaptions(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    const bool compared = comparedForm(ctx);
    SetReportFont(ctx, 0, ctx.Settings.TitlesColor, true);
    rp.clearTabs();
    const int n = compared ? 8 : 4;
    SetColumnTabs(ctx, 1, n, Center, BoxAll, ctx.State.HeaderShade);
    const QString current = EndingText + ctx.Params.ToDate, previous = EndingText + ctx.Params.CompareToDate;
    const QStringList captions = compared ? QStringList{u"شرح"_s, current, previous, u"درصد تغييرات"_s, u"شرح"_s, current, previous,
                                                        u"درصد تغييرات"_s}
                                          : QStringList{u"شرح"_s, current, u"شرح"_s, current};
    for (const QString &caption : captions)
        rp.printTab(caption);
    RecordTableLabels(ctx, captions);
    rp.newLine();
    rp.clearTabs();
    const QList<std::uint8_t> sides = compared ? QList<std::uint8_t>{10, 8, 8, 9, 8, 8, 8, 9} : QList<std::uint8_t>{10, 9, 8, 9};
    for (int c = 1; c <= n; ++c)
        SetColumnTab(ctx, c, Center, sides[c - 1], ctx.State.BodyShade);
    // n / 2 + 1 is the first column of the second half: 3 of 4, or 5 of 8 beside the year before.
    for (int c = 1; c <= n; ++c)
        rp.printTab(c == 1 ? AssetsCaption : c == n / 2 + 1 ? LiabilitiesCaption : QString());
    rp.clearTabs();
    TakeBodyTop(ctx);
}

// One half of a balance sheet line: its description and amounts, in its own style.
struct TSheetHalf {
    // Empty is the default, so a half that was never filled prints as blank cells; the body counts
    // on this once one side has run out of rows.
    enum Style { Empty, Account, Group, Total, Profit } Kind = Empty;
    QString Text;
    TPair Amount{};
};

// Set for each half and not once per line, since an account on one side may stand beside a group
// on the other.
void applyHalfStyle(TReportContext &ctx, TSheetHalf::Style style)
{
    switch (style) {
    case TSheetHalf::Group:
    case TSheetHalf::Total: SetReportFont(ctx, 2, Maroon, true); break;
    case TSheetHalf::Profit: SetReportFont(ctx, 0, Maroon, true); break;
    default: SetReportFont(ctx, 0, ctx.Settings.BodyColor, false); break;
    }
}

int halfShade(const TReportContext &ctx, TSheetHalf::Style style)
{
    return style == TSheetHalf::Account || style == TSheetHalf::Empty ? ctx.State.BodyShade : ctx.State.HeaderShade;
}

// Prints the percent cell in its colour (or empty) and answers its text.
QString printPercent(TReportContext &ctx, const TPair &amount, TColor rowColor)
{
    // There is no percent when the option is off or the earlier amount is zero. The cell is still
    // printed, empty, so that the next half keeps its columns.
    const std::optional<double> percent = ctx.Params.Flags.has(TReportFlag::ChangePercent) ? ChangePercent(amount[0], amount[1])
                                                                                           : std::nullopt;
    if (!percent) {
        ctx.Rp.printTab(QString());
        return {};
    }
    // The sign is shown by parentheses and colour instead of a minus: -12.5 is formatted as 12.5,
    // enclosed, and printed in red. No change at all counts as a rise and is green.
    QString text = FormatDecimalAmount(QString(), std::abs(*percent), ctx.Settings.PrecisionNums);
    if (*percent < 0)
        text = Parenthesized(text);
    ctx.Rp.setFontColor(TColorToRgb(*percent < 0 ? Red : Green));
    ctx.Rp.printTab(text);
    // Back to the row's colour, or the next text on the line would be printed in red or green.
    ctx.Rp.setFontColor(TColorToRgb(rowColor));
    return text;
}

// A half's description and amounts (beside the year before, its amount then and the percent of
// change); answers the texts printed.
QStringList printHalf(TReportContext &ctx, const QString &text, const TPair &amount, TColor color)
{
    // Answers two texts, or four beside the year before. This must equal the h cells per half for
    // which printSheetLine and the totals row set their tabs.
    QStringList texts{text, SignedAmountText(amount[0])};
    ctx.Rp.printTab(texts[0]);
    ctx.Rp.printTab(texts[1]);
    if (comparedForm(ctx)) {
        texts << SignedAmountText(amount[1]);
        ctx.Rp.printTab(texts.last());
        texts << printPercent(ctx, amount, color);
    }
    return texts;
}

void printSheetLine(TReportContext &ctx, const TSheetHalf &asset, const TSheetHalf &liability, int assetShadeOverride = -1)
{
    const int h = comparedForm(ctx) ? 4 : 2;
    // A shade of zero or above replaces the asset half's own; -1 leaves the choice to halfShade.
    const int assetShade = assetShadeOverride >= 0 ? assetShadeOverride : halfShade(ctx, asset.Kind);
    // An empty liabilities half beside an asset row takes that row's shade.
    const int liabilityShade = liability.Kind == TSheetHalf::Empty ? assetShade : halfShade(ctx, liability.Kind);
    SetColumnTabs(ctx, 1, h, Right, RowLines, assetShade);
    SetColumnTabs(ctx, h + 1, 2 * h, Right, RowLines, liabilityShade);
    QStringList texts;
    for (const TSheetHalf *half : {&asset, &liability}) {
        applyHalfStyle(ctx, half->Kind);
        if (half->Kind == TSheetHalf::Empty) {
            // Blank cells use up the tabs of this half. Without them the liabilities would slide
            // into the asset columns.
            for (int c = 0; c < h; ++c) {
                ctx.Rp.printTab(QString());
                texts << QString();
            }
            continue;
        }
        // Must name the colour that applyHalfStyle has just set, because printPercent returns to
        // it after colouring its cell.
        const TColor color = half->Kind == TSheetHalf::Account ? ctx.Settings.BodyColor : Maroon;
        texts << printHalf(ctx, half->Text, half->Amount, color);
    }
    RecordTableRow(ctx, texts);
}

// Walks the assets and the liabilities side by side, taking a row from each for every printed
// line, whatever the two have to do with each other. Class totals gather while the rows are
// printed, so the sums in the last row are known only after the loop.
void balanceSheetBody(TReportContext &ctx)
{
    const bool compared = comparedForm(ctx);
    TBodyLines lines = statementLines(ctx, 0, Navy, false);
    ReportQuery &assets = ctx.Queries.HelpQuery, &liabilities = ctx.Queries.HelpQuery2;
    const ReportQuery &profitRow = ctx.Queries.HelpQuery3;
    // Read without a call to first(), so the reader must leave this query standing on its row. The
    // two forms take the profit from different columns, and the one-year form sets the earlier
    // profit to 0.
    const TPair profit = compared ? TPair{amountOf(profitRow, C::TotalProfitLoss1), amountOf(profitRow, C::TotalProfitLoss2)}
                                  : TPair{amountOf(profitRow, C::TotalProfitLoss), 0};
    // The classes' amounts (1..5), each the sum of its groups.
    std::array<TPair, 6> classes{};
    // Both work once: the profit goes into a single equity group even if there are several, and
    // the liabilities' total is printed on one line.
    bool profitAdded = false, liabilitiesTotalled = false;

    // A row as printed: an account or a group, its amounts on its side; a group adds to its
    // class, and the first equity group shows the period's net profit within it.
    const auto half = [&](const ReportQuery &rows, int sign) {
        TSheetHalf h;
        const bool group = rows.field(C::AccLevel).asInt64() == 1;
        h.Kind = group ? TSheetHalf::Group : TSheetHalf::Account;
        h.Text = rows.field(C::GenAcc_Name).asString() + RLM;
        // Assets come with sign 1 and show debit minus credit; liabilities and equity come with -1
        // and show credit minus debit, so both sides are normally positive.
        h.Amount = {sign * (amountOf(rows, C::SumDebit) - amountOf(rows, C::SumCredit)),
                    sign * (amountOf(rows, C::SumDebit2) - amountOf(rows, C::SumCredit2))};
        const int cls = rows.field(C::Group_Class).asInt64();
        // Account rows are the breakdown of their group and do not add. A group with a class
        // outside 1 to 5 is printed but enters no total, and the test also keeps the array index
        // in range.
        if (group && cls >= 1 && cls <= 5) {
            classes[cls][0] += h.Amount[0];
            classes[cls][1] += h.Amount[1];
            // The profit is added to the printed amount after the class has taken its own. An
            // equity group of 1,000 with a profit of 200 prints 1,200 while its class keeps 1,000;
            // the closing total adds the 200 itself, so moving this above the class sums would
            // count it twice.
            if (cls == 5 && !profitAdded) {
                h.Amount[0] += profit[0];
                h.Amount[1] += profit[1];
                profitAdded = true;
            }
        }
        return h;
    };
    // The row is turned into a half before the query moves on. At the end of the rows the answer
    // is an empty half, which lets the longer side run on alone.
    const auto next = [&](ReportQuery &rows, int sign) {
        TSheetHalf h;
        if (!rows.eof()) {
            h = half(rows, sign);
            rows.next();
        }
        return h;
    };
    // Looks at the current row without moving on, so the caller can still print that row
    // afterwards.
    const auto equityGroup = [](const ReportQuery &rows) {
        return rows.field(C::AccLevel).asInt64() == 1 && rows.field(C::Group_Class).asInt64() == 5;
    };

    assets.first();
    liabilities.first();
    while (!assets.eof() || !liabilities.eof()) {
        lines.before();
        const TSheetHalf asset = next(assets, 1);
        // Classes 3 and 4 are summed up to this point, so the query has to deliver them before
        // class 5. If no equity group turns up, this line is not printed.
        if (!liabilities.eof() && equityGroup(liabilities) && !liabilitiesTotalled) {
            // The liabilities' total stands on the line before the first equity group.
            printSheetLine(ctx, asset,
                           {TSheetHalf::Total, LiabilitiesTotal, {classes[3][0] + classes[4][0], classes[3][1] + classes[4][1]}});
            liabilitiesTotalled = true;
            // The equity row has not been taken yet; it prints on the next turn beside the next
            // asset. The asset of this line is already used.
            continue;
        }
        printSheetLine(ctx, asset, next(liabilities, -1));
    }
    TPair totalAssets{}, totalLiabilities{};
    for (int y = 0; y < 2; ++y) {
        totalAssets[y] = classes[1][y] + classes[2][y];
        // Classes 3, 4 and 5 hold no profit, so it is added here: 300 + 200 + 1,000 + 200 = 1,700.
        totalLiabilities[y] = classes[3][y] + classes[4][y] + classes[5][y] + profit[y];
    }
    lines.before();
    // Repeats the profit for the reader; it is already part of the equity group and of the total
    // below and is not added again.
    printSheetLine(ctx, TSheetHalf{}, TSheetHalf{TSheetHalf::Profit, compared ? NetProfitCaptionCompared : NetProfitCaption, profit},
                   compared ? ctx.State.BodyShade : ctx.State.HeaderShade);
    lines.before();
    const int h = compared ? 4 : 2;
    // The closing row does not go through printSheetLine, because its two halves share the titles'
    // colour and one shade, which none of the half styles gives.
    SetColumnTabs(ctx, 1, 2 * h, Right, RowLines, ctx.State.HeaderShade);
    SetReportFont(ctx, 2, ctx.Settings.TitlesColor, true);
    QStringList texts = printHalf(ctx, AssetsTotal, totalAssets, ctx.Settings.TitlesColor);
    texts << printHalf(ctx, LiabilitiesAndEquityTotal, totalLiabilities, ctx.Settings.TitlesColor);
    RecordTableRow(ctx, texts);
    endStatementBody(ctx, lines);
}

bool readBalanceSheet(const TReportParams &params, TReportQueries &q)
{
    return ReadBalanceSheet(params, q.HelpQuery, q.HelpQuery2, q.HelpQuery3);
}

// ---- capital statement ----

void capitalBillCaptions(TReportContext &ctx)
{
    SetReportFont(ctx, 0, ctx.Settings.ColumnsColor, true);
    ctx.Rp.clearTabs();
    SetColumnTabs(ctx, 1, 2, Center, BoxAll, ctx.State.HeaderShade);
    ctx.Rp.printTab(u"شرح"_s);
    ctx.Rp.printTab(u"مبلغ"_s);
    RecordTableLabels(ctx, {u"شرح"_s, u"مبلغ"_s});
    ctx.Rp.setBold(false);
    SetRowPen(ctx);
}

void printCapitalLine(TReportContext &ctx, const QString &text, std::int64_t amount, int shade)
{
    SetColumnTab(ctx, 1, Right, BoxRight | BoxBottom, shade);
    SetColumnTab(ctx, 2, Center, BoxLeft | BoxBottom, shade);
    PrintRowCells(ctx, {text, SignedAmountText(amount)});
}

// Prints the capital accounts, then the period's profit, then the closing capital. With rows of
// 1,000, 200 and -150 the capital is 1,050, and a profit of 300 closes it at 1,350.
void capitalBillBody(TReportContext &ctx)
{
    TBodyLines lines = statementLines(ctx, 2, Navy, true);
    // Taken from the row on which ReadCapitalBill leaves the query, as there is no call to first()
    // here.
    const std::int64_t profit = amountOf(ctx.Queries.HelpQuery2, C::TotalProfitLoss);
    std::int64_t capital = 0;
    ReportQuery &rows = ctx.Queries.HelpQuery;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString name = rows.field(C::SubAcc_Name).asString();
        // The mark is found from the account's name and is text alone. It does not touch the sum:
        // a withdrawal lowers the capital because its debit exceeds its credit.
        const QString mark = NameIsPhrase(name, PhraseReinvestment) ? PlusMark : NameIsPhrase(name, PhraseWithdrawal) ? MinusMark : QString();
        const std::int64_t amount = amountOf(rows, C::SumCredit) - amountOf(rows, C::SumDebit);
        capital += amount;
        lines.before();
        printCapitalLine(ctx, RLM + name + mark, amount, ctx.State.BodyShade);
    }
    lines.before();
    // The profit is kept out of the running capital and joins it in the last row, so the account
    // rows and this one add up to that figure.
    printCapitalLine(ctx, u"سود(زيان) خالص"_s, profit, ctx.State.HeaderShade);
    lines.before();
    printCapitalLine(ctx, u"مانده سرمايه در پايان دوره"_s, capital + profit, ctx.State.HeaderShade);
    endStatementBody(ctx, lines);
}

bool readCapitalBill(const TReportParams &params, TReportQueries &q)
{
    return ReadCapitalBill(params, q.HelpQuery, q.HelpQuery2);
}

} // namespace

std::optional<double> ChangePercent(std::int64_t Current, std::int64_t Previous)
{
    // A change from nothing has no percentage; printPercent turns the missing value into an empty
    // cell.
    if (Previous == 0)
        return std::nullopt;
    // Dividing by the absolute value keeps the sign true to the direction when the earlier amount
    // is negative: from -200 to -100 is +50 percent, a rise, where a plain division would give
    // -50.
    return double(Current - Previous) * 100.0 / std::abs(double(Previous));
}

// A type other than the comparative one gets the one-year form. That form asks for a portrait
// page, while the seven columns of the comparative one leave the page settings at their defaults.
TReportSpec ProfitLossReport(TReportType Type)
{
    const bool compared = Type == ComparativeProfitLossStatement;
    return statement(compared ? ComparativeProfitLossStatement : ProfitLossStatement, compared ? 13 : 12,
                     compared ? TForcedPage{} : TForcedPage{.Orientation = poPortrait, .Lines = 20}, readProfitLoss,
                     [](const TReportContext &ctx) { return ProfitLossTitle + ctx.Params.ToDate; }, informationLines(true),
                     profitLossCaptions, profitLossBody);
}

// The title comes from the parameters, so the caller has to fill in StatementTitle before
// printing; the other two statements bring their own wording.
TReportSpec BalanceSheetReport(TReportType Type)
{
    const bool compared = Type == ComparativeBalanceSheet;
    TReportSpec spec = statement(compared ? ComparativeBalanceSheet : BalanceSheet, compared ? 10 : 11, {}, readBalanceSheet,
                                 [](const TReportContext &ctx) { return ctx.Params.StatementTitle; }, informationLines(false),
                                 balanceSheetCaptions, balanceSheetBody);
    // Takes the place of the plain date line, which is why informationLines was asked to leave
    // that one out; with both, the date would be printed twice.
    spec.AboveTitle = boldToDate;
    return spec;
}

TReportSpec CapitalBillReport()
{
    return statement(CapitalBill, 39, {.Orientation = poPortrait, .Lines = 15}, readCapitalBill, u"صورتحساب سرمايه"_s,
                     informationLines(true), capitalBillCaptions, capitalBillBody);
}
