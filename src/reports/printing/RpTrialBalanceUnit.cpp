/*
 * Turns the request's parameters into a report specification: columns, header lines, paging,
 * totals and row style, while the rows are read by the functions named in it. TrialBalanceReport
 * picks the columns once, when the specification is built; the small lambdas it stores run later,
 * against the context of the report being printed. Debit and credit columns of a balance come from
 * one signed net, credit minus debit, which netDebit and netCredit split by its sign. The table's
 * columns come in pairs, and trialGroupCaptions lays its headings over those pairs, so the two
 * must be changed together.
 */
#include "reports/printing/RpTrialBalanceUnit.h"

#include "common/AmountUnit.h"
#include "data/MethodsAccountingReports.h"
#include "reports/ReportParts.h"
#include "reports/ReportRowParts.h"

using namespace Qt::StringLiterals;
using namespace DeclareReport;

namespace {

// What a trial balance of each type says: its title's ending and, for a chosen range, the label
// of its accounts' names.
struct TTrialKind {
    TReportType Type = NonReport;
    QString Scope, NameLabel;
};

const TTrialKind &trialKind(TReportType type)
{
    // The search over this table is linear, and callers hold a reference into it, so the entries
    // are static. A type without an entry gets the empty kind, and its title then simply has no
    // ending.
    static const TTrialKind kinds[] = {
        {GroupBalance, u" در سطح گروه حساب"_s, u"نام گروه حساب:"_s},
        {GeneralBalance, u" در سطح كل"_s, u"نام کل:"_s},
        {SubsidiaryBalance, u" در سطح معين"_s, u"نام معين:"_s},
        {DetailBalance, u" در سطح تفصيلي"_s, u"نام تفصيلي:"_s},
        {AllGroupBalance, u" همه گروه هاي حساب"_s, {}},
        {AllGeneralBalance, u" همه حسابهاي کل"_s, {}},
        {AllSubsidiaryBalance, u" همه حسابهاي معين"_s, {}},
        {AllDetailBalance, u" همه حسابهاي تفصيلي"_s, {}},
    };
    static const TTrialKind none;
    for (const TTrialKind &kind : kinds)
        if (kind.Type == type)
            return kind;
    return none;
}

bool chosenRange(TReportType type)
{
    // This relies on the four chosen-range types standing together in the enumeration, from
    // GroupBalance to DetailBalance.
    return type >= GroupBalance && type <= DetailBalance;
}

bool higherLevels(const TReportParams &params)
{
    // The flag counts for two types only; with the others it is ignored and the rows print in one
    // plain style.
    return params.Flags.has(TReportFlag::HigherLevels) && (params.Type == AllGeneralBalance || params.Type == AllSubsidiaryBalance);
}

// A code line of the header: the range's code of that end, or the caption alone.
TTopLine codeLine(double top, const QString &caption, std::int64_t TReportParams::*end)
{
    return {top, Right, [caption, end](const TReportContext &ctx) {
                // A code of 0 means an open end of the range and leaves the caption alone, as do
                // the types that cover all accounts.
                const std::int64_t code = chosenRange(ctx.Params.Type) ? ctx.Params.*end : 0;
                return caption + (code != 0 ? QString::number(code) : QString(RLM));
            }};
}

// The label and the name of the range's account at one end (types of a chosen range only).
TTopLine accountNameLine(double top, const QString &column, std::int64_t TReportParams::*end)
{
    return {top, Right, [column, end](const TReportContext &ctx) {
                if (!chosenRange(ctx.Params.Type))
                    return QString();
                QString name;
                if (ctx.Params.*end != 0) {
                    // A name of 31 or more characters is cut through SplitAtWidth at 30 and the
                    // rest is dropped, so that it stays on one line; up to 30 characters it is
                    // left as it is. With a code of 0 the label prints without a name.
                    QString rest;
                    name = ctx.Queries.HelpQuery3.field(column).asString();
                    if (name.size() >= 31)
                        SplitAtWidth(name, 30, name, rest);
                }
                return trialKind(ctx.Params.Type).NameLabel + RLM + name;
            }};
}

// A date line: the request's date when it is whole, else the first or last document's date.
TTopLine dateLine(double top, const QString &caption, QString TReportParams::*date, const QString &otherwise)
{
    return {top, Left, [caption, date, otherwise](const TReportContext &ctx) {
                const QString chosen = ctx.Params.*date;
                // Ten characters, as in a date written yyyy/mm/dd, is the test for a whole date,
                // so an empty or half-typed one falls back to the documents' own date.
                return caption + RLM + (chosen.size() == 10 ? chosen : ctx.Queries.HelpQuery3.field(otherwise).asString());
            }};
}

// Over the captions, the pairs' headings: account, opening, turnover, closing from the right.
void trialGroupCaptions(TReportContext &ctx)
{
    TakeBodyTop(ctx);
    SetCaptionFont(ctx);
    SetSolidPen(ctx);
    const int columns = ctx.Params.TrialBalanceColumns;
    // The number of headings follows the columns setting: 0 gives account and balance, 1 adds the
    // turnover between them, and 2 the opening balance before that.
    QStringList headings{u"حساب"_s};
    if (columns == 2)
        headings << u"مانده ابتداي دوره"_s;
    if (columns >= 1)
        headings << u"گردش عملياتي طي دوره"_s;
    headings << (columns == 0 ? u"مانده"_s : u"مانده انتهاي دوره"_s);
    ReportCanvas &rp = ctx.Rp;
    rp.clearTabs();
    // Heading i covers table columns 2i + 1 and 2i + 2. In the six column form heading 0 spans
    // code and name, heading 1 columns 3 and 4, and the closing balance columns 7 and 8.
    for (int i = 0; i < headings.size(); ++i)
        SetSpanTab(ctx, 2 * i + 1, 2 * i + 2, Center, BoxLeft | BoxRight | BoxTop, ctx.State.HeaderShade);
    for (const QString &heading : std::as_const(headings))
        rp.printTab(heading);
    rp.newLine();
}

std::int64_t field(const TReportContext &ctx, const char *column)
{
    return ctx.Field(QLatin1String(column)).asInt64();
}

// A debit and credit pair of a net (credit minus debit): its side, the other blank.
TReportColumn netDebit(const QString &caption, std::int64_t (*net)(const TReportContext &))
{
    // The net is a plain function pointer, so the functions passed here cannot capture anything. A
    // net of -400 prints 400 under debit, and a net of 0 leaves the cell blank.
    return {{caption}, Right, [net](const TReportContext &ctx) {
                const std::int64_t n = net(ctx);
                return n < 0 ? TCellData(-n) : TCellData();
            },
            Amount, Totalled};
}

TReportColumn netCredit(const QString &caption, std::int64_t (*net)(const TReportContext &))
{
    return {{caption}, Right, [net](const TReportContext &ctx) { return IfAboveZero(net(ctx)); }, Amount, Totalled};
}

} // namespace

TReportSpec TrialBalanceReport(const TReportParams &Params)
{
    // A type outside the trial balances is treated as GroupBalance, so the specification carries a
    // type that trialKind knows.
    const TReportType type = Params.Type >= GroupBalance && Params.Type <= AllDetailBalance ? Params.Type : GroupBalance;
    const int columns = std::min<int>(Params.TrialBalanceColumns, 2);
    const bool six = columns == 2;
    static const QStringList forms{u"2 ستوني"_s, u"4 ستوني"_s, u"6 ستوني"_s};
    QList<TReportColumn> table{{{u"كد"_s}, Center, QStringLiteral("AccCode"), Code},
                               {{u"نام"_s}, Right, QStringLiteral("AccName"), EnclosedText}};
    // The pairs are added in the order of the headings: opening, turnover, closing. This gives 4,
    // 6 or 8 table columns with the code and name.
    if (six) {
        table << netDebit(u"بدهكار"_s, [](const TReportContext &ctx) { return field(ctx, "BeginDate_Credit") - field(ctx, "BeginDate_Debit"); })
              << netCredit(u"بستانكار"_s, [](const TReportContext &ctx) { return field(ctx, "BeginDate_Credit") - field(ctx, "BeginDate_Debit"); });
    }
    if (columns >= 1) {
        table << TReportColumn{{u"بدهكار"_s}, Right, AmountAboveZero(QStringLiteral("SumDebit")), Amount, Totalled}
              << TReportColumn{{u"بستانكار"_s}, Right, AmountAboveZero(QStringLiteral("SumCredit")), Amount, Totalled};
    }
    // The closing balance: the turnover, and in six columns the opening amounts too.
    std::int64_t (*closing)(const TReportContext &) = +[](const TReportContext &ctx) {
        return field(ctx, "SumCredit") - field(ctx, "SumDebit");
    };
    // The opening amounts join in only here, since only the six column form shows them. With an
    // opening debit of 500, a turnover debit of 200 and a credit of 300, the net is 300 - 700 =
    // -400, so 400 prints under debit.
    if (six)
        closing = +[](const TReportContext &ctx) {
            return (field(ctx, "SumCredit") + field(ctx, "BeginDate_Credit")) - (field(ctx, "SumDebit") + field(ctx, "BeginDate_Debit"));
        };
    table << netDebit(u"بدهكار"_s, closing) << netCredit(u"بستانكار"_s, closing);
    TReportSpec spec{
        .Type = type,
        .Title = [](const TReportContext &ctx) {
            const QString title = u"ترازآزمايشي "_s + forms.value(std::min<int>(ctx.Params.TrialBalanceColumns, 2)) + trialKind(ctx.Params.Type).Scope;
            return higherLevels(ctx.Params) ? title + u" با سطوح بالاتر"_s : title;
        },
        .LayoutRow = 6 + columns,
        .Read = ReadTrialBalanceRows,
        .Beside = TMethods::TrialBalanceNames,
        .ForParams = TrialBalanceReport,
        .TopLines = {PageNumberLine(0.5), codeLine(0.5, u"از كد: "_s, &TReportParams::FromAccount),
                     accountNameLine(1.0, QStringLiteral("FromName"), &TReportParams::FromAccount),
                     dateLine(1.0, u"از تاريخ: "_s, &TReportParams::FromDate, QStringLiteral("FirstDate")),
                     codeLine(1.5, u"تا كد: "_s, &TReportParams::ToAccount),
                     accountNameLine(2.0, QStringLiteral("ToName"), &TReportParams::ToAccount),
                     dateLine(1.5, u"تا تاريخ: "_s, &TReportParams::ToDate, QStringLiteral("LastDate")),
                     PreparationDateLine(PreparedCaption, 2.0)},
        .BelowTitle = trialGroupCaptions,
        .Columns = table,
        .Break = {PageBreakForm::A, TLimitTest::Beyond},
        .Carry = {.From = TCarriedFrom::EveryPage, .Footer = TFooterTotals::EveryPage, .CarriedBlankZeros = true,
                  .FooterBlankZeros = true},
        .Closing = PrintSignatureBlock};
    // With the higher levels, a higher-level account opens a bold box around its accounts and
    // alone adds to the totals.
    if (higherLevels(Params))
        spec.RowStyle = [](const TReportContext &ctx) {
            // Level 2 rows are the higher ones here. If such a row of 900 stands over rows of 400
            // and 500, the totals take 900 and not 1,800.
            if (ctx.Field(QStringLiteral("AccLevel")).asInteger() == 2)
                return TRowStyle{.NewShade = true, .Bold = true, .Lines = BoxLeft | BoxRight | BoxTop, .Counts = true};
            return TRowStyle{.NewShade = false, .Bold = false, .Lines = BoxLeft | BoxRight, .Counts = false};
        };
    return spec;
}
