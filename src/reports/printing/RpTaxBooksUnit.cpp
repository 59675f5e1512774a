/*
 * Turns income, expense, value added tax and account balance figures into printed books. A report
 * function returns a description with a query, columns and hooks, and the engine calls the cells
 * and hooks while it prints. The income and expense account works differently from the rest:
 * income and costs share one amount column, so its hooks add up the rows themselves. They pass the
 * profit to the page footer through ctx.State.RunningBalance, which means the hook after the rows
 * must run before the last footer. The print functions set a type, and for one account its limits,
 * and return PrintReport's answer.
 */
#include "reports/printing/RpTaxBooksUnit.h"

#include "common/AmountUnit.h"
#include "common/DateUnit.h"
#include "data/MethodsReports.h"
#include "data/storage/TableNames.h"
#include "reports/ReportParts.h"
#include "reports/ReportRowParts.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/printing/RpInvoicePartsUnit.h"

using namespace Qt::StringLiterals;
using namespace DeclareReport;

// balanceKind holds an entry for each of these types. One added here without an entry there would
// print as the general account balance.
const QList<TReportType> TradeBalanceTypes{JobsGroupBalance, JobsGeneralBalance, JobsSubBalance};

namespace {

namespace EI = Db::View_JobsExpenseIncome;
namespace JL = Db::View_JobsLedger;
namespace VT = Db::View_ValueAddedTax;
namespace TB = TaxBookColumns;

const QString Seal = u"مهروامضا "_s;

// The five books start from these lines; the income and expense account adds its two dates after
// them.
QList<TTopLine> topLines()
{
    return {PageNumberLine(), PreparationDateLine(ReportPreparedCaption)};
}

// A column of the row's sums, empty where the month or quarter has no row.
TCellValue sumOf(QStringList columns)
{
    // The list is captured by value because the cell runs long after sumOf has returned. It must
    // hold at least one column, since first() is read below.
    return [columns](const TReportContext &ctx) -> TCellData {
        // The first column's null stands for the whole row: a month without figures stays empty
        // instead of showing 0. Where it has a value, 300 and 50 give 350.
        if (ctx.Field(columns.first()).isNull())
            return {};
        std::int64_t sum = 0;
        for (const QString &column : columns)
            sum += ctx.Field(column).asInt64();
        return sum;
    };
}

// Amounts built here join the totals. BlankWhenNull does for a plain field what sumOf does for a
// sum, so both kinds of column look alike in an empty month.
TReportColumn periodAmount(const QStringList &caption, TCellValue value, TCellFormat format)
{
    return {.Caption = caption, .Justify = Right, .Value = std::move(value), .Format = format, .Total = Totalled,
            .BlankWhenNull = true};
}

// ---- the income and expense account ----

// The account's sums by the kind of its rows, over its rows before row end.
struct TAccountTotals {
    std::int64_t Income = 0, Purchases = 0, Expenses = 0;
};

TAccountTotals accountTotals(const ReportQuery &rows, int end)
{
    TAccountTotals totals;
    // Positions are looked up once and the loop reads by row index. The query's current row stays
    // where it is, which matters because incomeTotalRow calls this in the middle of printing.
    const int code = rows.column(TB::General_Code), kind = rows.column(TB::OPType), amount = rows.column(TB::TotalAmount);
    for (int r = 0; r < end; ++r) {
        // The marker is no account. Without this test its amount would reach the switch, where a
        // kind that is not listed counts as an expense.
        if (rows.fieldAt(r, code).asInt64() == IncomeMarkerCode)
            continue;
        const std::int64_t value = rows.fieldAt(r, amount).asInt64();
        // Kind 1 is income and kind 2 purchases; whatever else turns up is an expense. Amounts of
        // 1000, 500 and 300 with kinds 1, 2 and 3 give Income 1000, Purchases 500 and Expenses
        // 300.
        switch (rows.fieldAt(r, kind).asInt64()) {
        case 1: totals.Income += value; break;
        case 2: totals.Purchases += value; break;
        default: totals.Expenses += value; break;
        }
    }
    return totals;
}

// A row of the five columns in the captions' shade and the titles' colour: a text in column 3, an
// amount in column 4 or 5 (in parentheses when negative).
void accountClosingRow(TReportContext &ctx, const QString &text, int amountColumn, std::int64_t amount)
{
    // The bold font, the colour and the tabs set here stay in force afterwards. A caller that goes
    // on to ordinary rows has to set font and pen again, as incomeTotalRow does.
    ctx.Rp.setFontColor(TColorToRgb(ctx.Settings.TitlesColor));
    ctx.Rp.setBold(true);
    ctx.Rp.clearTabs();
    QStringList texts;
    // All five columns get a tab although at most two hold text, so borders and shade run across
    // the whole row. The texts must come in column order, one for each tab.
    for (int c = 1; c <= 5; ++c) {
        SetColumnTab(ctx, c, c >= 3 ? Right : Center, BoxLeft | BoxRight | BoxBottom, ctx.State.HeaderShade);
        texts << (c == 3 ? text : c == amountColumn ? SignedAmountText(amount) : QString());
    }
    PrintRowCells(ctx, texts);
    ctx.Rp.newLine();
}

// The marker row between the income and the purchases and expenses: the income's total.
bool incomeTotalRow(TReportContext &ctx)
{
    // False leaves the row to be printed in the ordinary way; true says it has been printed here.
    if (ctx.Field(TB::General_Code).asInt64() != IncomeMarkerCode)
        return false;
    const ReportQuery &rows = ctx.Queries.HelpQuery;
    // The end is the marker's own index, so the sum covers the rows above it: with the marker as
    // fourth record, end is 3 and rows 0 to 2 are read. Income placed after the marker would be
    // missing from this line but present in the final profit.
    accountClosingRow(ctx, u"جمع درآمد ها و فروش ها"_s, 5, accountTotals(rows, rows.recNo() - 1).Income);
    // Purchases and expenses follow the marker as ordinary rows, so the look that
    // accountClosingRow left behind is undone.
    SetBodyFont(ctx);
    SetRowPen(ctx);
    return true;
}

// Under the rows: the purchases and expenses, the inventories and the profit.
void accountClosing(TReportContext &ctx)
{
    const ReportQuery &rows = ctx.Queries.HelpQuery;
    // This time the whole account is summed, income included, because the total printed at the
    // marker is not kept.
    const TAccountTotals totals = accountTotals(rows, rows.recordCount());
    const std::int64_t begin = ctx.Params.BeginInventory, end = ctx.Params.EndInventory;
    // Change in stock plus income less costs. With stock going from 200 to 260, income of 1000,
    // purchases of 500 and expenses of 300, it is 60 + (1000 - 800) = 260.
    const std::int64_t profit = (end - begin) + (totals.Income - (totals.Purchases + totals.Expenses));
    accountClosingRow(ctx, u"جمع خريد و هزينه ها"_s, 5, totals.Purchases + totals.Expenses);
    // The opening stock is passed with its own sign although the formula deducts it; the label
    // says that it is subtracted. Both inventories stand in column 4, apart from the sums in
    // column 5.
    accountClosingRow(ctx, u"کسر مي شود : موجودي کالا و مواد مصرفي در اول دوره"_s, 4, begin);
    accountClosingRow(ctx, u"اضافه مي شود : موجودي کالا و مواد مصرفي در پايان دوره"_s, 4, end);
    accountClosingRow(ctx, u"سود (زيان) ويژه"_s, 5, profit);
    // Kept for accountFooter, which spells it in words and then clears it.
    ctx.State.RunningBalance = profit;
}

// The last page: the profit in words, without a sign, and the seal box.
void accountFooter(TReportContext &ctx)
{
    TReportState &s = ctx.State;
    // Until the account is finished the footer prints nothing, so earlier pages end without words
    // or seal.
    if (!s.GroupFinished)
        return;
    SetFooterFont(ctx);
    // A loss of -260 is spelled as 260; the closing row above shows it as negative in parentheses.
    PrintWordsLine(ctx, s.RunningBalance < 0 ? -s.RunningBalance : s.RunningBalance);
    ctx.Rp.newLine();
    ctx.Rp.newLine();
    SealAndRemarksBox(Seal)(ctx);
    // Both values are cleared once used, so a further footer call returns at once and no old
    // profit is left in the state.
    s.RunningBalance = 0;
    s.GroupFinished = false;
    ctx.Rp.setBold(false);
}

// ---- value added tax ----

// Three caption lines: the tax and duty of sales and of what was bought over two columns each.
void valueAddedTaxCaptions(TReportContext &ctx)
{
    // Six of the seven columns in ValueAddedTaxReport have empty captions, so the heading depends
    // on this function. A column added there needs its tab, text and label here too.
    ReportCanvas &rp = ctx.Rp;
    SetCaptionFont(ctx);
    SetSolidPen(ctx);
    const int shade = ctx.State.HeaderShade;
    const QString both = u"ماليات و عوارض بر ارزش افزوده"_s;
    // Each line holds four texts, one for each span below, in the same order.
    const QStringList lines[2] = {{QString(), both, both, QString()},
                                  {u"دوره"_s, u"متعلق به فروش/ درآمد"_s, u"پرداختي به همراه خريد/هزينه/دارايي"_s,
                                   u"مانده قابل پرداخت(دريافت)"_s + RLM}};
    // First and last column of each merged caption: the period alone, then sales, amounts paid and
    // the balance over two columns each.
    const std::pair<int, int> spans[4] = {{1, 1}, {2, 3}, {4, 5}, {6, 7}};
    for (int line = 0; line < 2; ++line) {
        rp.clearTabs();
        // The first line draws the top border and the second the bottom one, with no rule between
        // them, so the two lines read as one box.
        for (const auto &[first, last] : spans)
            SetSpanTab(ctx, first, last, Center, line == 0 ? BoxLeft | BoxRight | BoxTop : BoxLeft | BoxRight | BoxBottom, shade);
        for (const QString &text : lines[line])
            rp.printTab(text);
        rp.newLine();
    }
    rp.clearTabs();
    // The third line goes back to seven single columns, so the merged tabs are cleared first.
    for (int c = 1; c <= 7; ++c)
        SetColumnTab(ctx, c, Center, BoxLeft | BoxRight | BoxBottom, shade);
    const QString tax = u"ماليات"_s, duty = u"عوارض"_s;
    // The first text is empty because the period's caption already stands in the line above; it
    // still has to be there, or the others would move one column.
    const QStringList third{QString(), tax, duty, tax, duty, tax, duty};
    for (const QString &text : third)
        rp.printTab(text);
    rp.newLine();
    // A merged caption names no single column, so the labels join tax or duty with the group it
    // belongs to, in column order.
    RecordTableLabels(ctx, {u"دوره"_s, tax + u" فروش"_s, duty + u" فروش"_s, tax + u" پرداختي"_s, duty + u" پرداختي"_s,
                            tax + u" مانده"_s, duty + u" مانده"_s});
}

QString quarterName(const TReportContext &ctx)
{
    // Period 1 takes index 0. QList's value() gives an empty text for an index outside the list,
    // so a period of 0 or 5 prints blank instead of failing.
    static const QStringList names{u"اول"_s, u"دوم"_s, u"سوم"_s, u"چهارم"_s};
    return names.value(int(ctx.Field(TB::Period).asInt64()) - 1);
}

// ---- the balances ----

struct TBalanceKind {
    // The captions serve TradeBalanceReport; Level tells PrintAccountBalance what kind of account
    // its code belongs to.
    TReportType Type;
    QString Title, CodeCaption, Name1Caption, Name2Caption;
    TAccountKind Level;
};

const TBalanceKind &balanceKind(TReportType type)
{
    // Being static, the table is built once and the reference returned stays valid after the call.
    static const TBalanceKind kinds[] = {
        {JobsGroupBalance, u"مانده گروه حساب"_s, u"کد گروه حساب"_s, u"نام گروه حساب"_s, u"نام گروه حساب"_s, Group},
        {JobsGeneralBalance, u"مانده حساب کل"_s, u"کد حساب کل"_s, u"نام گروه حساب"_s, u"نام حساب کل"_s, General},
        {JobsSubBalance, u"مانده حساب معين"_s, u"کد حساب معين"_s, u"نام حساب کل"_s, u"نام حساب معين"_s, Subsidiary},
    };
    for (const TBalanceKind &kind : kinds)
        if (kind.Type == type)
            return kind;
    // An unlisted type gets the general account, the second entry, so the order of the table
    // matters.
    return kinds[1];
}

bool printBook(TReportType type, const TPrintHow &how)
{
    // Only the type is set; dates, filters and account limits keep their defaults.
    TReportParams params;
    params.Type = type;
    return PrintReport(params, how);
}

} // namespace

TReportSpec ExpenseIncomeSummaryReport()
{
    // The totals label covers the row number and the month, which leaves the sums under the five
    // amount columns. The last of these counts depreciation as an expense.
    return {.Type = JobsExpenseInComeSummary,
            .Title = u"صورت خلاصه وضعيت درآمد و هزينه"_s,
            .LayoutRow = 44,
            .Query = TMethods::ExpenseIncomeMonthRows,
            .TopLines = topLines(),
            .BelowTitle =
                [](TReportContext &ctx) {
                    PrintBusinessBlock(ctx, u"مشخصات واحد شغلي : "_s, true);
                    PrintMoneyUnitLine(ctx);
                },
            .Columns = {{{u"رديف"_s}, Center, TB::Period, Code},
                        {{u"ماه"_s}, Center,
                         [](const TReportContext &ctx) -> TCellData {
                             // The names are indexed from 1, so month 1 reads index 1. The clamp
                             // comes before the cast to size_t; a negative number would otherwise
                             // turn into a huge index.
                             return SolarMonthNames[std::size_t(std::clamp<qint64>(ctx.Field(TB::Period).asInt64(), 1, 12))];
                         },
                         TextMarked},
                        periodAmount({u"فروش کالا"_s}, EI::TotalSale2, Amount),
                        periodAmount({u"درآمد خدمات"_s}, EI::TotalSale1, Amount),
                        periodAmount({u"خريد کالا/مواد اوليه"_s}, EI::TotalPurchase2, Amount),
                        periodAmount({u"خريد خدمات/مواد مصرفي"_s}, EI::TotalPurchase1, Amount),
                        periodAmount({u"هزينه ها"_s}, sumOf({EI::TotalExpense, EI::TotalDepreciation}), Amount)},
            .TotalsLabelColumns = 2,
            .Break = {PageBreakForm::A, TLimitTest::Beyond, 1},
            .Carry = {TCarriedFrom::Never, TFooterTotals::EveryPage, GrandTotalText, u"جمع کل سالانه"_s},
            .Closing = SealAndRemarksBox(u"مهروامضاي شرکت "_s)};
}

TReportSpec ExpenseIncomeAccountReport()
{
    // No column is Totalled, because one sum would mix income with costs; the marker row and the
    // closing rows give the totals. The fifth column is empty in ordinary rows and is filled by
    // those rows alone.
    return {.Type = JobsExpenseInCome,
            .Title = u"حساب درآمد و هزينه"_s,
            .LayoutRow = 45,
            .Query = TMethods::ExpenseIncomeAccountRows,
            .TopLines = topLines() << FromDateLine() << ToDateLine(),
            .BelowTitle = PrintMoneyUnitLine,
            .Columns = {{{u"رديف"_s}, Center, [](const TReportContext &ctx) { return ctx.State.GroupRowNo; }, Code},
                        {{u"کد حساب"_s}, Center, TB::General_Code, Code},
                        {{u"نام حساب"_s}, Right,
                         [](const TReportContext &ctx) {
                             return ctx.Field(TB::Group_Name).asString() + u"/ "_s + ctx.Field(TB::GenAcc_Name).asString() + RLM;
                         }},
                        {{u"مبلغ"_s}, Right, [](const TReportContext &ctx) { return ctx.Field(TB::TotalAmount).asInt64(); }, SignedAmount},
                        {{u"جمع مبلغ"_s}, Right, [](const TReportContext &) { return TCellData(); }}},
            .OwnRow = incomeTotalRow,
            .AfterRows = accountClosing,
            .Break = {PageBreakForm::A, TLimitTest::Beyond, 2},
            .RedNegatives = true,
            .Procedures = {.Footer = accountFooter}};
}

TReportSpec JobsLedgerReport()
{
    // Ten columns need the landscape page, and the document description takes two lines. The
    // expense column includes depreciation, and the first tax column adds the tax and duty of
    // purchases, expenses and assets.
    return {.Type = JobsLedger,
            .Title = u"دفتر درآمد و هزينه(دفتر مشاغل)"_s + RLM,
            .LayoutRow = 46,
            .Page = {.Orientation = poLandScape, .MaxLines = 20},
            .Query = TMethods::JobsLedgerRows,
            .TopLines = topLines(),
            .BelowTitle = PrintMoneyUnitLine,
            .Columns = {{{u"سند"_s}, Center, JL::DocCode, Code},
                        {{u"تاريخ"_s}, Center, JL::EventDate, EnclosedText},
                        {{u"شرح"_s}, Right, JL::EntryType, EnclosedText},
                        {.Caption = {u"مشخصات مدارک"_s}, .Justify = Right, .Value = JL::DocDescription, .Format = EnclosedText, .Lines = 2},
                        {{u"خريد"_s}, Right, JL::TotalPurchase, SignedAmount, Totalled},
                        {{u"هزينه"_s}, Right, sumOf({JL::TotalExpense, JL::TotalDepreciation}), SignedAmount, Totalled},
                        {{u"درآمد(فروش)"_s + RLM}, Right, JL::TotalSale, SignedAmount, Totalled},
                        {{u"دارايي هاي"_s, u"استهلاک پذير"_s}, Right, JL::TotalAssetsPurchase, SignedAmount, Totalled},
                        {{u"ماليات بر ارزش افزوده"_s, u"خريد/هزينه/دارايي"_s},
                         Right,
                         sumOf({JL::TotalPurchaseTaxDuty, JL::TotalExpenseTaxDuty, JL::TotalAssetsPurchaseTaxDuty}),
                         SignedAmount,
                         Totalled},
                        {{u"ماليات بر ارزش افزوده"_s, u"متعلق به درآمد/فروش"_s}, Right, JL::TotalSaleTaxDuty, SignedAmount, Totalled}},
            .Break = {PageBreakForm::A, TLimitTest::Beyond, 1},
            .RedNegatives = true,
            .Carry = {TCarriedFrom::LaterPages, TFooterTotals::EveryPage},
            .Closing = SealAndRemarksBox(Seal)};
}

TReportSpec ValueAddedTaxReport()
{
    // Makes a cell for what is due less all that was paid: 900 due with 400, 100 and 50 paid
    // leaves 350. When more was paid than is due the result is negative, an amount to be received.
    const auto balance = [](QString due, QStringList paid) {
        return [due, paid](const TReportContext &ctx) -> TCellData {
            // As in sumOf, a null in the first figure leaves the cell empty, so a quarter without
            // a row shows no 0.
            if (ctx.Field(due).isNull())
                return {};
            std::int64_t sum = ctx.Field(due).asInt64();
            for (const QString &column : paid)
                sum -= ctx.Field(column).asInt64();
            return sum;
        };
    };
    // The same lists feed the paid columns and the balance columns, so on paper the balance equals
    // sales less paid. A new kind of payment belongs in both lists.
    const QStringList taxPaid{VT::TotalPurchaseTax, VT::TotalExpenseTax, VT::TotalAssetsPurchaseTax};
    const QStringList dutyPaid{VT::TotalPurchaseDuty, VT::TotalExpenseDuty, VT::TotalAssetsPurchaseDuty};
    return {.Type = ValueAddedTax,
            .Title = u"گزارش ماليات بر ارزش افزوده"_s + RLM,
            .LayoutRow = 47,
            .Query = TMethods::ValueAddedTaxQuarterRows,
            .TopLines = topLines(),
            .BelowTitle =
                [](TReportContext &ctx) {
                    ctx.Rp.newLine();
                    PrintMoneyUnitLine(ctx);
                },
            .Columns = {{{u"دوره"_s}, Center, [](const TReportContext &ctx) -> TCellData { return quarterName(ctx); }},
                        periodAmount({}, VT::TotalSaleTax, SignedAmount),
                        periodAmount({}, VT::TotalSaleDuty, SignedAmount),
                        periodAmount({}, sumOf(taxPaid), SignedAmount),
                        periodAmount({}, sumOf(dutyPaid), SignedAmount),
                        periodAmount({}, balance(VT::TotalSaleTax, taxPaid), SignedAmount),
                        periodAmount({}, balance(VT::TotalSaleDuty, dutyPaid), SignedAmount)},
            .TotalsLabelColumns = 1,
            .Break = {PageBreakForm::A, TLimitTest::Beyond, 0},
            .Captions = valueAddedTaxCaptions,
            .Carry = {TCarriedFrom::Never, TFooterTotals::LastPage, SumText, SumText},
            .Closing = SealAndRemarksBox(Seal)};
}

TReportSpec TradeBalanceReport(TReportType Type)
{
    // The type is taken from the entry found, so an unlisted type yields a consistent general
    // account report. At group level both name columns carry the same caption.
    const TBalanceKind &kind = balanceKind(Type);
    return {.Type = kind.Type,
            .Title = kind.Title,
            .LayoutRow = 51,
            .Query = TMethods::TradeAccountBalanceRows,
            .TopLines = topLines(),
            .BelowTitle = PrintMoneyUnitLine,
            .Columns = {{{kind.CodeCaption}, Center, TB::AccCode, Code},
                        {{kind.Name1Caption}, Right, TB::AccName1, EnclosedText},
                        {{kind.Name2Caption}, Right, TB::AccName2, EnclosedText},
                        {{u"مبلغ مانده"_s}, Right, TB::TotalAmount, SignedAmount, Totalled}},
            .TotalsLabelColumns = 3,
            .Break = {PageBreakForm::A, TLimitTest::Beyond, 1},
            .Carry = {TCarriedFrom::Never, TFooterTotals::EveryPage, SumText, SumText},
            .Words = TWordsLine::LastPage,
            .WordsWithoutSign = true,
            .Closing = SealAndRemarksBox(Seal)};
}

bool PrintExpenseIncomeSummary(const TPrintHow &How)
{
    return printBook(JobsExpenseInComeSummary, How);
}

bool PrintJobsLedger(const TPrintHow &How)
{
    return printBook(JobsLedger, How);
}

bool PrintValueAddedTax(const TPrintHow &How)
{
    return printBook(ValueAddedTax, How);
}

bool PrintAccountBalance(TReportType Type, std::int64_t AccountCode, const TPrintHow &How)
{
    // The group balance is refused here although TradeBalanceReport can print it; the caller gets
    // false and nothing is printed.
    if (Type != JobsGeneralBalance && Type != JobsSubBalance)
        return false;
    TReportParams params;
    params.Type = Type;
    params.AccountLevel = balanceKind(Type).Level;
    // Lower and upper limit are the same code, which narrows the balance to one account;
    // AccountLevel says at which level that code is to be read.
    params.FromAccount = params.ToAccount = AccountCode;
    return PrintReport(params, How);
}
