#include "reports/printing/RpStatementsUnit.h"

#include <array>
#include <cmath>
#include <functional>

#include "common/AmountUnit.h"
#include "common/DateUnit.h"
#include "data/MethodsStatements.h"
#include "reports/ReportPageSetupUnit.h"
#include "reports/ReportParts.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/StatementRequests.h"

using namespace Qt::StringLiterals;

const QString MsgChartEmpty = u"گزارش درخواست شده خالي است و قابل چاپ نمی باشد!"_s;

namespace {

namespace C = StatementColumns;

constexpr std::uint8_t RowLines = BoxLeft | BoxRight | BoxBottom;
constexpr TColor Navy = 0x800000;   // as the settings store colours: 0x00BBGGRR
constexpr TColor Maroon = 0x000080;
constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x008000;

const QString PageText = u"صفحه: "_s;
const QString PreparedText = u"تاريخ تهيه: "_s;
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

void setFont(TReportContext &ctx, int step, TColor color, bool bold)
{
    ctx.Rp.setFont(ctx.Settings.RpFontName.text(), ctx.Settings.RpFontSize + step);
    ctx.Rp.setFontColor(TColorToRgb(color));
    ctx.Rp.setBold(bold);
}

// The page number at the left of the 0.5 cm line; the preparation date at the left of the 1.0 cm
// line when the settings ask for it, and "تا تاريخ: " with the statement's date at its right.
void printInformationLines(TReportContext &ctx, bool upToDate)
{
    BeginReportHeader(ctx);
    PrintHeaderLineAt(ctx, 0.5, PageText + QString::number(ctx.Rp.currentPage()), TabJustify::Left);
    if (ctx.Settings.DisplayReportDate)
        PrintHeaderLineAt(ctx, 1.0, PreparedText + RLM + TFarDate::GetFarsiDateNow(), TabJustify::Left);
    if (upToDate)
        PrintHeaderLineAt(ctx, 1.0, UpToDateText + RLM + ctx.Params.ToDate, TabJustify::Right);
}

// "همه مبالغ درج شده برحسب " with the money unit, then a new line.
void printMoneyUnitLine(TReportContext &ctx)
{
    ctx.Rp.setFontSize(ctx.Settings.RpFontSize);
    ctx.Rp.setBold(false);
    ctx.Rp.printLeft(u"همه مبالغ درج شده برحسب "_s + ctx.State.MoneyUnitName + u" مي باشد"_s + RLM, ctx.Rp.marginLeft());
    ctx.Rp.newLine();
}

// A row of cells on the columns first..last of the layout, the first justified as asked and the
// others centred, or all alike.
void setCells(TReportContext &ctx, int first, int last, TabJustify firstJustify, TabJustify others, std::uint8_t lines, int shade)
{
    for (int c = first; c <= last; ++c)
        SetColumnTab(ctx, c, c == first ? firstJustify : others, lines, shade);
}

void printCell(TReportContext &ctx, const QString &text, bool underline = false)
{
    ctx.Rp.setUnderline(underline);
    ctx.Rp.printTab(text);
    ctx.Rp.setUnderline(false);
}

QString amountText(std::int64_t amount)
{
    return SignedAmountText(amount);
}

// The captions of the table the print keeps for the export, once.
void recordLabels(TReportContext &ctx, const QStringList &labels)
{
    if (ctx.Rp.table().Labels.isEmpty())
        for (QString label : labels)
            ctx.Rp.table().Labels << label.remove(RLM);
}

// A statement walks its rows with a new line before each; past the page's line limit it goes on
// under the captions of a new page (the footer keeps room for the signature block).
void beginStatementBody(TReportContext &ctx)
{
    ctx.State.RightEdge = RightEdgeOf(ctx);
    ctx.State.GroupFinished = false;
    ctx.State.FooterReserveLines = 3;
    ApplyPageBreakRule(ctx, PageBreakForm::A);
    SetSolidPen(ctx);
}

void nextStatementLine(TReportContext &ctx, const std::function<void()> &bodyFont)
{
    ReportCanvas &rp = ctx.Rp;
    rp.newLine();
    if (LineLimitReached(ctx, true)) {
        rp.newPage();
        ctx.State.RightEdge = RightEdgeOf(ctx);
        bodyFont();
        rp.newLine();
    }
    rp.clearTabs();
}

void endStatementBody(TReportContext &ctx)
{
    ctx.Rp.newLine();
    ctx.Rp.clearTabs();
    ctx.Rp.setBold(false);
    ctx.State.GroupFinished = true;
}

// The footer of the statements and the comparative balance: the signature block once the body
// has printed its last row.
void statementFooter(TReportContext &ctx)
{
    TReportState &s = ctx.State;
    ReportCanvas &rp = ctx.Rp;
    rp.clearTabs();
    s.RightEdge = RightEdgeOf(ctx);
    setFont(ctx, 0, ctx.Settings.ColumnsColor, true);
    if (!s.GroupFinished)
        return;
    rp.newLine();
    PrintSignatureBlock(ctx);
    rp.setBold(false);
    rp.clearTabs();
    s.RunningDebit = s.RunningCredit = 0;
    s.GroupFinished = false;
}

// ---- profit and loss ----

const QString ProfitLossTitle = u"صورت سود و زيان - دوره مالي منتهي به "_s;
const QString OperatingResult = u"سود(زيان) عملياتي  : "_s;
const QString NonOperatingIncomeLine = u"ساير درآمدهاي غير عملياتي  +    "_s;
const QString NonOperatingExpensesLine = u"ساير هزينه هاي غير عملياتي  -    "_s;
const QString FinanceCostsLine = u"هزينه هاي مالي  -    "_s;
const QString BeforeTaxResult = u"سود(زيان) خالص دوره قبل از ماليات  : "_s;
const QString BeforeTaxResultCompared = u"سود(زيان) خالص دوره قبل از ماليات: "_s;
const QString IncomeTaxLine = u"ماليات بر درآمد  -    "_s;
const QString NetResult = u"سود(زيان) خالص دوره  : "_s;
const QString SurplusResult = u"مازاد(کسري) درآمدها بر هزينه ها  : "_s;

bool comparedForm(const TReportContext &ctx)
{
    return ctx.Params.Type == ComparativeProfitLossStatement || ctx.Params.Type == ComparativeBalanceSheet;
}

void profitLossHeader(TReportContext &ctx)
{
    const bool compared = comparedForm(ctx);
    printInformationLines(ctx, true);
    PrintReportTitleBand(ctx, ProfitLossTitle + ctx.Params.ToDate);
    printMoneyUnitLine(ctx);
    setFont(ctx, 2, ctx.Settings.TitlesColor, true);
    ReportCanvas &rp = ctx.Rp;
    const int n = compared ? 7 : 4;
    rp.clearTabs();
    if (compared) {
        const std::uint8_t boxes[7] = {14, 12, 12, 13, 12, 12, 13};
        for (int c = 1; c <= 7; ++c)
            SetColumnTab(ctx, c, TabJustify::Center, boxes[c - 1], ctx.State.HeaderShade);
        for (int c = 1; c <= 7; ++c)
            rp.printTab(c == 1 ? EndingText + ctx.Params.ToDate : c == 5 ? EndingText + ctx.Params.CompareToDate : QString());
        rp.newLine();
        rp.clearTabs();
    }
    setCells(ctx, 1, n, TabJustify::Center, TabJustify::Center, compared ? RowLines : std::uint8_t(BoxAll), ctx.State.HeaderShade);
    const QStringList captions{u"شرح"_s, u"مبلغ رديف"_s, u"جمع مبلغ"_s, u"جمع نهايي"_s};
    QStringList labels;
    for (int c = 1; c <= n; ++c)
        labels << captions.at(c == 1 ? 0 : (c - 2) % 3 + 1);
    for (const QString &label : labels)
        rp.printTab(label);
    recordLabels(ctx, labels);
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
    setCells(ctx, 1, n, TabJustify::Right, TabJustify::Center, RowLines, shade);
    QStringList texts{line.Text};
    printCell(ctx, line.Text);
    for (int c = 2; c <= n; ++c) {
        const int period = c >= 5 ? 1 : 0;
        const int kind = (c - 2) % 3;
        const bool holds = kind == line.Kind;
        texts << (holds ? amountText(line.Amount[period]) : QString());
        printCell(ctx, texts.last(), holds && kind > 0);
    }
    RecordTableRow(ctx, texts);
}

void profitLossBody(TReportContext &ctx)
{
    const bool compared = comparedForm(ctx);
    const bool nonProfit = ctx.Params.Flags.has(TReportFlag::NonProfit);
    beginStatementBody(ctx);
    const auto bodyFont = [&] { setFont(ctx, 4, Navy, true); };
    bodyFont();
    const auto line = [&] { nextStatementLine(ctx, bodyFont); };
    const int body = ctx.State.BodyShade, strong = ctx.State.HeaderShade;
    const auto resultRow = [&](const QString &text, int kind, const TPair &amount, int shade) {
        line();
        ctx.Rp.setBold(shade == strong);
        printProfitLossLine(ctx, {text, kind, amount}, shade, compared);
    };

    // One section: a group row names the section and adds its amount; an account row prints its
    // own amount. sign 1 for credit minus debit (what adds), -1 for debit minus credit.
    const auto section = [&](ReportQuery &rows, int sign, const QString &mark, bool joinNames, TPair &total, QString &caption) {
        for (rows.first(); !rows.eof(); rows.next()) {
            const TPair amount{sign * (amountOf(rows, C::SumCredit) - amountOf(rows, C::SumDebit)),
                               sign * (amountOf(rows, C::SumCredit2) - amountOf(rows, C::SumDebit2))};
            const QString name = rows.field(C::GenAcc_Name).asString();
            line();
            if (rows.field(C::AccLevel).asInt64() == 1) {
                ctx.Rp.setBold(true);
                caption = joinNames && !caption.isEmpty() ? caption + AndWord + name : name;
                total[0] += amount[0];
                total[1] += amount[1];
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
    caption.clear();
    section(ctx.Queries.HelpQuery2, -1, MinusMark, true, expenses, caption);
    resultRow((compared ? SumWord : QString()) + caption + u" : "_s + RLM, 1, expenses, strong);

    TPair operating{income[0] - expenses[0], income[1] - expenses[1]};
    if (nonProfit) {
        resultRow(SurplusResult, 2, operating, strong);
    } else {
        // Every account of a line adds to it: a chart may hold several finance cost accounts.
        std::array<TPair, 4> lines{};
        ReportQuery &results = ctx.Queries.HelpQuery3;
        for (results.first(); !results.eof(); results.next()) {
            const TResultLine which = ResultLineOf(results.field(C::GenAcc_Name).asString());
            if (which == TResultLine::None)
                continue;
            const int sign = which == TResultLine::NonOperatingIncome ? 1 : -1;
            lines[int(which)][0] += sign * (amountOf(results, C::SumCredit) - amountOf(results, C::SumDebit));
            lines[int(which)][1] += sign * (amountOf(results, C::SumCredit2) - amountOf(results, C::SumDebit2));
        }
        const auto &[otherIncome, otherExpenses, finance, tax] = lines;
        resultRow(OperatingResult, 2, operating, strong);
        resultRow(NonOperatingIncomeLine, 0, otherIncome, body);
        resultRow(NonOperatingExpensesLine, 0, otherExpenses, body);
        resultRow(FinanceCostsLine, 0, finance, body);
        TPair beforeTax{}, net{};
        for (int y = 0; y < 2; ++y) {
            beforeTax[y] = (income[y] + otherIncome[y]) - (expenses[y] + otherExpenses[y] + finance[y]);
            net[y] = beforeTax[y] - tax[y];
        }
        resultRow(compared ? BeforeTaxResultCompared : BeforeTaxResult, 2, beforeTax, strong);
        resultRow(IncomeTaxLine, 0, tax, body);
        resultRow(NetResult, 2, net, strong);
    }
    endStatementBody(ctx);
}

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

void balanceSheetHeader(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    const bool compared = comparedForm(ctx);
    printInformationLines(ctx, false);
    // "تا تاريخ: " at the right, the date in bold just left of it.
    rp.setMarginTop(1.0);
    rp.printHeader(UpToDateText, TabJustify::Right);
    const double margin = rp.marginRight();
    rp.setMarginRight(margin + rp.textWidth(UpToDateText) + 1.2);
    rp.setBold(true);
    rp.printHeader(RLM + ctx.Params.ToDate, TabJustify::Right);
    rp.setBold(false);
    rp.setMarginRight(margin);
    PrintReportTitleBand(ctx, ctx.Params.StatementTitle);
    printMoneyUnitLine(ctx);
    setFont(ctx, 0, ctx.Settings.TitlesColor, true);
    rp.clearTabs();
    const int n = compared ? 8 : 4;
    setCells(ctx, 1, n, TabJustify::Center, TabJustify::Center, BoxAll, ctx.State.HeaderShade);
    const QString current = EndingText + ctx.Params.ToDate, previous = EndingText + ctx.Params.CompareToDate;
    const QStringList captions = compared ? QStringList{u"شرح"_s, current, previous, u"درصد تغييرات"_s, u"شرح"_s, current, previous,
                                                        u"درصد تغييرات"_s}
                                          : QStringList{u"شرح"_s, current, u"شرح"_s, current};
    for (const QString &caption : captions)
        rp.printTab(caption);
    recordLabels(ctx, captions);
    rp.newLine();
    rp.clearTabs();
    const QList<std::uint8_t> sides = compared ? QList<std::uint8_t>{10, 8, 8, 9, 8, 8, 8, 9} : QList<std::uint8_t>{10, 9, 8, 9};
    for (int c = 1; c <= n; ++c)
        SetColumnTab(ctx, c, TabJustify::Center, sides[c - 1], ctx.State.BodyShade);
    for (int c = 1; c <= n; ++c)
        rp.printTab(c == 1 ? AssetsCaption : c == n / 2 + 1 ? LiabilitiesCaption : QString());
    rp.clearTabs();
    TakeBodyTop(ctx);
}

// One half of a balance sheet line: its description and amounts, in its own style.
struct TSheetHalf {
    enum Style { Empty, Account, Group, Total, Profit } Kind = Empty;
    QString Text;
    TPair Amount{};
};

void applyHalfStyle(TReportContext &ctx, TSheetHalf::Style style)
{
    switch (style) {
    case TSheetHalf::Group:
    case TSheetHalf::Total: setFont(ctx, 2, Maroon, true); break;
    case TSheetHalf::Profit: setFont(ctx, 0, Maroon, true); break;
    default: setFont(ctx, 0, ctx.Settings.BodyColor, false); break;
    }
}

int halfShade(const TReportContext &ctx, TSheetHalf::Style style)
{
    return style == TSheetHalf::Account || style == TSheetHalf::Empty ? ctx.State.BodyShade : ctx.State.HeaderShade;
}

// Prints the percent cell in its colour (or empty) and answers its text.
QString printPercent(TReportContext &ctx, const TPair &amount, TColor rowColor)
{
    const std::optional<double> percent = ctx.Params.Flags.has(TReportFlag::ChangePercent) ? ChangePercent(amount[0], amount[1])
                                                                                           : std::nullopt;
    if (!percent) {
        ctx.Rp.printTab(QString());
        return {};
    }
    QString text = FormatDecimalAmount(QString(), std::abs(*percent), ctx.Settings.PrecisionNums);
    if (*percent < 0) {
        text.remove(RLM);
        text = RLM + u'(' + text + u')' + RLM;
    }
    ctx.Rp.setFontColor(TColorToRgb(*percent < 0 ? Red : Green));
    ctx.Rp.printTab(text);
    ctx.Rp.setFontColor(TColorToRgb(rowColor));
    return text;
}

void printSheetLine(TReportContext &ctx, const TSheetHalf &asset, const TSheetHalf &liability, int assetShadeOverride = -1)
{
    const bool compared = comparedForm(ctx);
    const int h = compared ? 4 : 2;
    const int assetShade = assetShadeOverride >= 0 ? assetShadeOverride : halfShade(ctx, asset.Kind);
    // An empty liabilities half beside an asset row takes that row's shade.
    const int liabilityShade = liability.Kind == TSheetHalf::Empty ? assetShade : halfShade(ctx, liability.Kind);
    setCells(ctx, 1, h, TabJustify::Right, TabJustify::Right, RowLines, assetShade);
    setCells(ctx, h + 1, 2 * h, TabJustify::Right, TabJustify::Right, RowLines, liabilityShade);
    QStringList texts;
    for (const TSheetHalf *half : {&asset, &liability}) {
        applyHalfStyle(ctx, half->Kind);
        const TColor color = half->Kind == TSheetHalf::Account || half->Kind == TSheetHalf::Empty ? ctx.Settings.BodyColor : Maroon;
        if (half->Kind == TSheetHalf::Empty) {
            for (int c = 0; c < h; ++c) {
                ctx.Rp.printTab(QString());
                texts << QString();
            }
            continue;
        }
        texts << half->Text << amountText(half->Amount[0]);
        ctx.Rp.printTab(texts[texts.size() - 2]);
        ctx.Rp.printTab(texts.last());
        if (compared) {
            texts << amountText(half->Amount[1]);
            ctx.Rp.printTab(texts.last());
            texts << printPercent(ctx, half->Amount, color);
        }
    }
    RecordTableRow(ctx, texts);
}

void balanceSheetBody(TReportContext &ctx)
{
    const bool compared = comparedForm(ctx);
    beginStatementBody(ctx);
    const auto bodyFont = [&] { setFont(ctx, 0, Navy, false); };
    bodyFont();
    const auto line = [&] { nextStatementLine(ctx, bodyFont); };
    ReportQuery &assets = ctx.Queries.HelpQuery, &liabilities = ctx.Queries.HelpQuery2;
    const ReportQuery &profitRow = ctx.Queries.HelpQuery3;
    const TPair profit = compared ? TPair{amountOf(profitRow, C::TotalProfitLoss1), amountOf(profitRow, C::TotalProfitLoss2)}
                                  : TPair{amountOf(profitRow, C::TotalProfitLoss), 0};
    // The classes' amounts (1..5), each the sum of its groups.
    std::array<TPair, 6> classes{};
    bool profitAdded = false, liabilitiesTotalled = false;

    // A row as printed: an account or a group, its amounts on its side; a group adds to its
    // class, and the first equity group shows the period's net profit within it.
    const auto half = [&](const ReportQuery &rows, int sign) {
        TSheetHalf h;
        const bool group = rows.field(C::AccLevel).asInt64() == 1;
        h.Kind = group ? TSheetHalf::Group : TSheetHalf::Account;
        h.Text = rows.field(C::GenAcc_Name).asString() + RLM;
        h.Amount = {sign * (amountOf(rows, C::SumDebit) - amountOf(rows, C::SumCredit)),
                    sign * (amountOf(rows, C::SumDebit2) - amountOf(rows, C::SumCredit2))};
        const int cls = rows.field(C::Group_Class).asInt64();
        if (group && cls >= 1 && cls <= 5) {
            classes[cls][0] += h.Amount[0];
            classes[cls][1] += h.Amount[1];
            if (cls == 5 && !profitAdded) {
                h.Amount[0] += profit[0];
                h.Amount[1] += profit[1];
                profitAdded = true;
            }
        }
        return h;
    };
    const auto equityGroup = [](const ReportQuery &rows) {
        return rows.field(C::AccLevel).asInt64() == 1 && rows.field(C::Group_Class).asInt64() == 5;
    };
    const auto liabilitiesTotal = [&] {
        return TSheetHalf{TSheetHalf::Total, LiabilitiesTotal,
                          {classes[3][0] + classes[4][0], classes[3][1] + classes[4][1]}};
    };

    assets.first();
    liabilities.first();
    while (!assets.eof() || !liabilities.eof()) {
        line();
        if (!liabilities.eof() && equityGroup(liabilities) && !liabilitiesTotalled) {
            // The liabilities' total stands on the line before the first equity group.
            TSheetHalf asset;
            if (!assets.eof()) {
                asset = half(assets, 1);
                assets.next();
            }
            printSheetLine(ctx, asset, liabilitiesTotal());
            liabilitiesTotalled = true;
            continue;
        }
        TSheetHalf asset, liability;
        if (!assets.eof()) {
            asset = half(assets, 1);
            assets.next();
        }
        if (!liabilities.eof()) {
            liability = half(liabilities, -1);
            liabilities.next();
        }
        printSheetLine(ctx, asset, liability);
    }
    TPair totalAssets{}, totalLiabilities{};
    for (int y = 0; y < 2; ++y) {
        totalAssets[y] = classes[1][y] + classes[2][y];
        totalLiabilities[y] = classes[3][y] + classes[4][y] + classes[5][y] + profit[y];
    }
    line();
    printSheetLine(ctx, TSheetHalf{}, TSheetHalf{TSheetHalf::Profit, compared ? NetProfitCaptionCompared : NetProfitCaption, profit},
                   compared ? ctx.State.BodyShade : ctx.State.HeaderShade);
    line();
    const int h = compared ? 4 : 2;
    setCells(ctx, 1, 2 * h, TabJustify::Right, TabJustify::Right, RowLines, ctx.State.HeaderShade);
    setFont(ctx, 2, ctx.Settings.TitlesColor, true);
    QStringList texts;
    for (const auto &[text, amount] : {std::pair{AssetsTotal, totalAssets}, std::pair{LiabilitiesAndEquityTotal, totalLiabilities}}) {
        texts << text << amountText(amount[0]);
        ctx.Rp.printTab(text);
        ctx.Rp.printTab(texts.last());
        if (compared) {
            texts << amountText(amount[1]);
            ctx.Rp.printTab(texts.last());
            texts << printPercent(ctx, amount, ctx.Settings.TitlesColor);
        }
    }
    RecordTableRow(ctx, texts);
    endStatementBody(ctx);
}

bool readBalanceSheet(const TReportParams &params, TReportQueries &q)
{
    return ReadBalanceSheet(params, q.HelpQuery, q.HelpQuery2, q.HelpQuery3);
}

// ---- capital statement ----

void capitalBillHeader(TReportContext &ctx)
{
    printInformationLines(ctx, true);
    PrintReportTitleBand(ctx, u"صورتحساب سرمايه"_s);
    printMoneyUnitLine(ctx);
    setFont(ctx, 0, ctx.Settings.ColumnsColor, true);
    TakeBodyTop(ctx);
    ctx.Rp.clearTabs();
    setCells(ctx, 1, 2, TabJustify::Center, TabJustify::Center, BoxAll, ctx.State.HeaderShade);
    ctx.Rp.printTab(u"شرح"_s);
    ctx.Rp.printTab(u"مبلغ"_s);
    recordLabels(ctx, {u"شرح"_s, u"مبلغ"_s});
    ctx.Rp.setBold(false);
    SetRowPen(ctx);
}

void printCapitalLine(TReportContext &ctx, const QString &text, std::int64_t amount, int shade)
{
    SetColumnTab(ctx, 1, TabJustify::Right, BoxRight | BoxBottom, shade);
    SetColumnTab(ctx, 2, TabJustify::Center, BoxLeft | BoxBottom, shade);
    ctx.Rp.printTab(text);
    ctx.Rp.printTab(amountText(amount));
    RecordTableRow(ctx, {text, amountText(amount)});
}

void capitalBillBody(TReportContext &ctx)
{
    beginStatementBody(ctx);
    const auto bodyFont = [&] { setFont(ctx, 2, Navy, true); };
    bodyFont();
    const auto line = [&] { nextStatementLine(ctx, bodyFont); };
    const std::int64_t profit = amountOf(ctx.Queries.HelpQuery2, C::TotalProfitLoss);
    std::int64_t capital = 0;
    ReportQuery &rows = ctx.Queries.HelpQuery;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString name = rows.field(C::SubAcc_Name).asString();
        const QString mark = NameIsPhrase(name, PhraseReinvestment) ? PlusMark : NameIsPhrase(name, PhraseWithdrawal) ? MinusMark : QString();
        const std::int64_t amount = amountOf(rows, C::SumCredit) - amountOf(rows, C::SumDebit);
        capital += amount;
        line();
        printCapitalLine(ctx, RLM + name + mark, amount, ctx.State.BodyShade);
    }
    line();
    printCapitalLine(ctx, u"سود(زيان) خالص"_s, profit, ctx.State.HeaderShade);
    line();
    printCapitalLine(ctx, u"مانده سرمايه در پايان دوره"_s, capital + profit, ctx.State.HeaderShade);
    endStatementBody(ctx);
}

bool readCapitalBill(const TReportParams &params, TReportQueries &q)
{
    return ReadCapitalBill(params, q.HelpQuery, q.HelpQuery2);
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
    return title + level + QString::number(params.MonthCount())
           + (params.Flags.has(TReportFlag::CompareByBalance) ? u" ماهه براساس مانده "_s : u" ماهه براساس گردش "_s);
}

QList<int> chosenMonths(const TReportParams &params)
{
    QList<int> months;
    for (int m = 1; m <= 12; ++m)
        if (params.Months.test(m))
            months << m;
    return months;
}

void monthlyHeaderLines(TReportContext &ctx)
{
    printInformationLines(ctx, false);
}

void comparativeBalanceHeader(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    monthlyHeaderLines(ctx);
    PrintReportTitleBand(ctx, comparativeBalanceTitle(ctx.Params));
    setFont(ctx, 0, ctx.Settings.ColumnsColor, true);
    TakeBodyTop(ctx);
    const QList<int> months = chosenMonths(ctx.Params);
    const int n = int(months.size()) + 2;
    rp.clearTabs();
    SetColumnTab(ctx, 1, TabJustify::Center, BoxRight | BoxTop, ctx.State.HeaderShade);
    SetColumnTab(ctx, 2, TabJustify::Center, BoxTop, ctx.State.HeaderShade);
    SetSpanTab(ctx, 3, n, TabJustify::Center, BoxAll, ctx.State.HeaderShade);
    rp.printTab(QString());
    rp.printTab(QString());
    rp.printTab(RLM + u"مبلغ (بر حسب "_s + ctx.State.MoneyUnitName + u") در هر ماه "_s + RLM);
    rp.newLine();
    rp.clearTabs();
    SetColumnTab(ctx, 1, TabJustify::Center, BoxRight | BoxBottom, ctx.State.HeaderShade);
    SetColumnTab(ctx, 2, TabJustify::Center, BoxBottom, ctx.State.HeaderShade);
    setCells(ctx, 3, n, TabJustify::Center, TabJustify::Center, RowLines, ctx.State.HeaderShade);
    rp.printTab(u"کد حساب"_s);
    rp.printTab(u"نام حساب"_s);
    for (int m : months)
        rp.printTab(PersianMonthNames[m] + RLM);
    rp.newLine();
    rp.clearTabs();
    rp.setBold(false);
    SetRowPen(ctx);
    QStringList labels{u"کد حساب"_s, u"نام حساب"_s};
    for (int m : months)
        labels << PersianMonthNames[m];
    recordLabels(ctx, labels);
}

// A month's value against the account's nature: in parentheses when it runs against it.
QString monthValueText(std::int64_t value, const QString &nature)
{
    const bool against = (nature == u"بستانکار"_s && value < 0) || (nature == u"بدهکار"_s && value > 0);
    if (!against)
        return AmountText(value < 0 ? -value : value);
    QString digits = AmountText(value < 0 ? -value : value);
    digits.remove(RLM);
    return RLM + u'(' + digits + u')' + RLM;
}

void comparativeBalanceBody(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    s.RightEdge = RightEdgeOf(ctx);
    s.GroupFinished = false;
    ApplyPageBreakRule(ctx, PageBreakForm::A);
    const auto bodyFont = [&] {
        SetBodyFont(ctx);
        SetRowPen(ctx);
    };
    bodyFont();
    const QList<int> months = chosenMonths(ctx.Params);
    const int n = int(months.size()) + 2;
    ReportQuery &rows = ctx.Queries.HelpQuery;
    s.RowShade = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        const int shade = NextRowShade(ctx);
        rp.clearTabs();
        SetColumnTab(ctx, 1, TabJustify::Center, RowLines, shade);
        setCells(ctx, 2, n, TabJustify::Right, TabJustify::Right, RowLines, shade);
        const QString nature = rows.field(C::ControlKind).asString().trimmed();
        QStringList texts{PlainNumber(rows.field(C::AccCode).asInt64()), RLM + rows.field(C::AccName).asString()};
        for (int m : months)
            texts << monthValueText(rows.field(C::BalanceOfMonth(m)).asInt64(), nature);
        for (const QString &text : texts)
            rp.printTab(text);
        RecordTableRow(ctx, texts);
        rp.newLine();
        if (LineLimitReached(ctx, true)) {
            rp.newPage();
            bodyFont();
        }
    }
    rp.setBold(false);
    s.GroupFinished = true;
}

bool readComparativeBalance(const TReportParams &params, TReportQueries &q)
{
    return ReadComparativeBalance(params, q.HelpQuery);
}

// ---- the chart page ----

void chartHeader(TReportContext &ctx)
{
    monthlyHeaderLines(ctx);
    const ReportQuery &rows = ctx.Queries.HelpQuery;
    const QString title = RLM + u"نمودار تراز مقايسه اي %1 « %2 » با کد %3 "_s.arg(AccountLevelWord(ctx.Params.AccountLevel),
                                                                                    rows.field(C::AccName).asString())
                                        .arg(rows.field(C::AccCode).asInt64());
    PrintReportTitleBand(ctx, title);
    setFont(ctx, 0, ctx.Settings.ColumnsColor, false);
    ctx.Rp.clearTabs();
    SetRowPen(ctx);
}

void chartBody(TReportContext &ctx, const QImage &chart)
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    const bool table = ctx.Params.Flags.has(TReportFlag::ComparativeTable);
    const double pageRight = rp.pageWidth() - rp.marginRight();
    s.RightEdge = pageRight - (table ? 4 : 0);
    rp.printBitmapRect(rp.marginLeft(), 4, s.RightEdge, rp.pageHeight() - s.RpMarginBottom, chart);
    if (!table)
        return;
    ApplyPageBreakRule(ctx, PageBreakForm::A);
    const auto bodyFont = [&] {
        SetRowPen(ctx);
        SetBodyFont(ctx);
    };
    bodyFont();
    const auto monthCell = [&](std::uint8_t lines, int shade, TabJustify justify) {
        SetTabAt(ctx, pageRight - 2, 2, justify, lines, shade);
    };
    const auto amountCell = [&](std::uint8_t lines, int shade, TabJustify justify) {
        SetTabAt(ctx, pageRight - 3.5, 1.5, justify, lines, shade);
    };
    rp.clearTabs();
    rp.setBold(true);
    monthCell(BoxAll, s.HeaderShade, TabJustify::Right);
    amountCell(BoxAll, s.HeaderShade, TabJustify::Right);
    rp.printTab(u"ماه"_s);
    rp.printTab(u"مبلغ"_s);
    rp.newLine();
    rp.setBold(false);
    s.RowShade = 0;
    ReportQuery &rows = ctx.Queries.HelpQuery;
    for (rows.first(); !rows.eof(); rows.next()) {
        const int shade = NextRowShade(ctx);
        rp.clearTabs();
        monthCell(RowLines, shade, TabJustify::Right);
        amountCell(RowLines, shade, TabJustify::Center);
        const std::int64_t balance = rows.field(C::Balance).asInt64();
        rp.printTab(RLM + rows.field(C::MonthName).asString());
        rp.printTab(ctx.Params.AmountSide == 2 ? AmountText(std::abs(balance)) : SignedAmountText(balance));
        rp.newLine();
        if (LineLimitReached(ctx, true)) {
            rp.newPage();
            bodyFont();
        }
    }
}

bool readChart(const TReportParams &params, TReportQueries &q)
{
    return ReadComparativeChart(params, q.HelpQuery);
}

} // namespace

std::optional<double> ChangePercent(std::int64_t Current, std::int64_t Previous)
{
    if (Previous == 0)
        return std::nullopt;
    return double(Current - Previous) * 100.0 / std::abs(double(Previous));
}

TReportSpec ProfitLossReport(TReportType Type)
{
    const bool compared = Type == ComparativeProfitLossStatement;
    TReportSpec spec{.Type = compared ? ComparativeProfitLossStatement : ProfitLossStatement,
                     .Title = ProfitLossTitle,
                     .LayoutRow = compared ? 13 : 12,
                     .ReadQueries = readProfitLoss,
                     .EmptyMessage = MsgStatementEmpty,
                     .Procedures = {profitLossHeader, profitLossBody, statementFooter}};
    if (!compared)
        spec.Page = {.Orientation = poPortrait, .Lines = 20};
    spec.Page.BuiltInWidths = true;
    return spec;
}

TReportSpec BalanceSheetReport(TReportType Type)
{
    const bool compared = Type == ComparativeBalanceSheet;
    return {.Type = compared ? ComparativeBalanceSheet : BalanceSheet,
            .Title = [](const TReportContext &ctx) { return ctx.Params.StatementTitle; },
            .LayoutRow = compared ? 10 : 11,
            .Page = {.BuiltInWidths = true},
            .ReadQueries = readBalanceSheet,
            .EmptyMessage = MsgStatementEmpty,
            .Procedures = {balanceSheetHeader, balanceSheetBody, statementFooter}};
}

TReportSpec CapitalBillReport()
{
    return {.Type = CapitalBill,
            .Title = u"صورتحساب سرمايه"_s,
            .LayoutRow = 39,
            .Page = {.Orientation = poPortrait, .Lines = 15, .BuiltInWidths = true},
            .ReadQueries = readCapitalBill,
            .EmptyMessage = MsgStatementEmpty,
            .Procedures = {capitalBillHeader, capitalBillBody, statementFooter}};
}

TReportSpec ComparativeBalanceReport()
{
    return {.Type = ComparativeBalance,
            .Title = [](const TReportContext &ctx) { return comparativeBalanceTitle(ctx.Params); },
            .LayoutRow = 38,
            .Page = {.BuiltInWidths = true},
            .ReadQueries = readComparativeBalance,
            .EmptyMessage = MsgStatementEmpty,
            .Procedures = {comparativeBalanceHeader, comparativeBalanceBody, statementFooter}};
}

TReportSpec ComparativeChartReport(QImage Chart)
{
    return {.Type = DrawComparativeBalanceChart,
            .Title = u"نمودار تراز مقايسه اي"_s,
            .ReadQueries = readChart,
            .EmptyMessage = MsgChartEmpty,
            .Procedures = {chartHeader, [Chart](TReportContext &ctx) { chartBody(ctx, Chart); }, {}}};
}

void InstallStatementPrinting()
{
    static const bool once = [] {
        for (TReportType type : {ProfitLossStatement, ComparativeProfitLossStatement})
            RegisterReport(ProfitLossReport(type));
        for (TReportType type : {BalanceSheet, ComparativeBalanceSheet})
            RegisterReport(BalanceSheetReport(type));
        RegisterReport(CapitalBillReport());
        RegisterReport(ComparativeBalanceReport());
        return true;
    }();
    (void)once;
}

bool PrintComparativeChart(const TReportParams &Params, const QImage &Chart, const TPrintHow &How)
{
    return PrintReport(ComparativeChartReport(Chart), Params, How);
}
