#include "reports/printing/RpTreasuryUnit.h"

#include "common/AmountUnit.h"
#include "data/MethodsGoodsBalance.h"
#include "data/MethodsReports.h"
#include "reports/MethodsTreasuryReports.h"
#include "data/storage/TableNames.h"
#include "reports/ReportParts.h"
#include "reports/ReportSharedParts.h"
#include "reports/printing/RpInvoicePartsUnit.h"

// The people's money: a person's statement, the payments or receipts of each person and every
// person's trade and money over two dates. The cash box, the banks, the cheques and the
// installments are RpTreasuryListsUnit.cpp's.

using namespace Qt::StringLiterals;
using namespace DeclareReport;

namespace {

namespace F = PersonSums;
namespace St = StatementRow;

// The labels of the list's two sides and what they leave.
const QString TotalDebitText = u"جمع بدهکار: "_s;
const QString TotalCreditText = u"جمع بستانکار: "_s;
const QString BalanceText = u"مانده: "_s;
namespace Pay = PayOffRow;

// ---- the person statement ----

// What the person owes is debit, what the business owes him credit (StatementItem).
bool debitRow(const TReportContext &ctx)
{
    return IsStatementDebit(ctx.Field(St::ItemType).asInteger());
}

// A row's amount: its price less its discount plus its tax, a return's as well as a sale's.
std::int64_t statementAmount(const TReportContext &ctx)
{
    return ctx.Field(St::TotalPrice).asInt64() - ctx.Field(St::DiscountAmount).asInt64() + ctx.Field(St::TotalTaxDuty).asInt64();
}

// Credit less debit so far, the current row's included (its debit and credit cells are totalled
// before the balance is worked out).
std::int64_t runningBalance(const TReportContext &ctx)
{
    return ctx.State.ColumnTotals[8] - ctx.State.ColumnTotals[7];
}

QString statementDescription(const TReportContext &ctx)
{
    const QString text = ctx.Field(St::DocDescription).asString().trimmed();
    const int item = ctx.Field(St::ItemType).asInteger();
    if (item != StatementItem::Receipt && item != StatementItem::Payment) {
        const QString kind = ctx.Field(St::Exit_Type).asString();
        return text.isEmpty() && item == StatementItem::Interest ? kind : kind + u": "_s + text;
    }
    if (ctx.Field(St::DocCode).asString().isEmpty())
        return text;
    return text + u"/ "_s + u"سررسيد: "_s + ctx.Field(St::DueDate).asString();
}

// On a person's first page his identity; on every page the line over the table.
void statementBlocks(TReportContext &ctx)
{
    TakeBodyTop(ctx);
    ctx.Rp.newLine();
    if (GroupsFirstPage(ctx))
        PrintPartyBlock(ctx, St::Person_Code, u"مشخصات شخص (طرف حساب) : "_s, true);
    PrintItemsCaptionLine(ctx, u"شرح صورتحساب: "_s);
}

// ---- payments and receipts ----

// What a payment's or receipt's row says of its cheque or installment and its bank.
QString payOffSerial(const TReportContext &ctx)
{
    const QString serial = ctx.Field(Pay::Serial_No).asString();
    if (!serial.isEmpty() || ctx.Spec.Type == PurchasePayOff)
        return RLM + serial;
    return RLM + ctx.Field(Pay::InstallmentList_Code).asString() + u"-"_s + ctx.Field(Pay::Installment_Code).asString();
}

QString payOffDescription(const TReportContext &ctx)
{
    const QString bank = ctx.Field(Pay::Bank_Name).asString() + u"-"_s + ctx.Field(Pay::AccountNumber).asString();
    const QString description = ctx.Field(Pay::Description).asString().trimmed();
    return RLM + (description.isEmpty() ? bank : (description + u"/"_s + bank).trimmed());
}

// The party of the page's rows: a person, or the business's own opening balances and transfers.
QString payOffParty(const TReportContext &ctx)
{
    if (ctx.Params.Flags.has(TReportFlag::ChequeList))
        return {};
    if (ctx.Field(Pay::Person_Code).asInt64() == 0)
        return u"موجودي اوليه و انتقالي: "_s + RLM + RLM + u"صندوق و بانک"_s + RLM;
    return u"طرف حساب: "_s + RLM + RLM + ctx.Field(Pay::FullName).asString() + RLM;
}

// Under a person's grand total: his trade and money over the print's dates and what is owed,
// the receipts' side what he owes the business, the payments' what the business owes him.
void payOffSummary(TReportContext &ctx)
{
    if (ctx.Params.Flags.has(TReportFlag::ChequeList))
        return;
    ReportQuery &sums = ctx.Queries.HelpQuery2;
    if (!TMethods::OpenCalculateSalePurchasePayOffAmount(sums, ctx.State.LastPrintedKey, ctx.Params.FromDate, ctx.Params.ToDate)
        || sums.isEmpty())
        return;
    const auto f = [&](const QString &c) { return sums.field(c).asInt64(); };
    // The person's balance with its side, as every statement and list of him shows it; his
    // expenses count in it, so they have a cell of their own.
    const QList<TSpanCell> captions{{1, 2, u"مبلغ فروش"_s},     {3, 3, u"برگشت از فروش"_s}, {4, 5, u"مبلغ خريد"_s},
                                    {6, 6, u"برگشت از خريد"_s}, {7, 7, u"طرف حساب هزينه"_s}, {8, 9, u"مبلغ دريافتي"_s},
                                    {10, 11, u"مبلغ پرداختي"_s}, {12, 12, u"مبلغ مانده"_s}};
    const QString values[8] = {SignedAmountText(f(F::SumSaleAmount)),     SignedAmountText(f(F::SumReturnSaleAmount)),
                               SignedAmountText(f(F::SumPurchaseAmount)), SignedAmountText(f(F::SumReturnPurchaseAmount)),
                               SignedAmountText(f(F::SumExpenseAmount)),  SignedAmountText(f(F::SumReceivedAmount)),
                               SignedAmountText(f(F::SumPaymentAmount)),  SidedAmountText(f(F::Balance))};
    QList<TSpanCell> amounts = captions;
    for (int i = 0; i < 8; ++i)
        amounts[i].Text = values[i];
    ReportCanvas &rp = ctx.Rp;
    rp.newLine();
    rp.newLine();
    // The sums go to the export under the person's rows too: a blank row, their captions, them.
    RecordTableRow(ctx, {});
    RecordTableRow(ctx, PrintSpannedRow(ctx, captions, BoxAll, ctx.State.HeaderShade));
    rp.newLine();
    RecordTableFigures(ctx, PrintSpannedRow(ctx, amounts, RowBoxLines, ctx.State.BodyShade));
    rp.newLine();
}

// The one list shows card numbers when card receipts are asked for, and no page per person.
void tailorPayOffs(TReportSpec &spec, const TReportParams &params)
{
    if (params.Flags.has(TReportFlag::CardNumber)) {
        spec.Columns[9].Caption = {u"شماره کارت"_s};
        spec.Columns[9].Value = Pay::Card_Number;
    }
    if (params.Flags.has(TReportFlag::ChequeList))
        spec.Group = {};
}

} // namespace

TReportSpec PersonStatementReport()
{
    return {.Type = PeopleInvoicePayoff,
            .Title = u"صورتحساب معين اشخاص"_s + RLM,
            .LayoutRow = 66,
            .Query = TMethods::PersonStatementRows,
            // What the person brings forward from before the first date: the carried row of his first page.
            .Opening = {TMethods::PersonStatementOpening, {St::Debit, St::Credit, St::Balance, St::Balance}},
            .TopLines = {PageNumberLine(0.5),
                         ParamDateLine(0.5, Right, u"از تاريخ: "_s, &TReportParams::FromDate, TDateLineForm::WhenGivenPlain),
                         ParamDateLine(1.0, Right, u"تا تاريخ: "_s, &TReportParams::ToDate, TDateLineForm::WhenGivenPlain),
                         PreparationDateLine(u"تاريخ تهيه گزارش : "_s, 1.0)},
            .BelowTitle = statementBlocks,
            .Columns = {{{u"رديف"_s}, Center, GroupRowNumber, Code},
                        {{u"تاريخ"_s}, Center, St::EventDate, EnclosedText},
                        {{u"شرح"_s}, Right, statementDescription},
                        {{u"شماره سند"_s}, Right, St::DocCode, MarkedText},
                        {{u"مقدار/تعداد"_s}, Right, St::Quantity, Quantity},
                        {{u"قيمت واحد"_s}, Right, St::Price, Amount},
                        {{u"بدهکار"_s}, Right,
                         [](const TReportContext &ctx) -> TCellData { return debitRow(ctx) ? statementAmount(ctx) : 0; },
                         NonZeroAmount, Totalled},
                        {{u"بستانکار"_s}, Right,
                         [](const TReportContext &ctx) -> TCellData { return debitRow(ctx) ? 0 : statementAmount(ctx); },
                         NonZeroAmount, Totalled},
                        {{u"مانده"_s}, Right, runningBalance, AbsoluteAmount, LastValue},
                        {{u"تشخيص"_s}, Center, runningBalance, BalanceSide, LastValue}},
            .TotalsLabelColumns = 6,
            // A person a page: the identity on his first, his balance carried over the others.
            .Group = {St::Person_Code, TGroupPolicy::NewPage},
            .Break = {PageBreakForm::A, TLimitTest::Beyond, 1},
            .Carry = {TCarriedFrom::EveryPage, TFooterTotals::EveryPage},
            .Closing = SealBesideSettingsRemarks};
}

TReportSpec PayOffReport(TReportType Type)
{
    const bool payments = Type == PurchasePayOff;
    return {.Type = payments ? PurchasePayOff : SalePayOff,
            .Title = payments ? u"گزارش عمليات پرداخت"_s : u"گزارش عمليات دريافت"_s,
            .LayoutRow = 59,
            .Page = {.Orientation = poLandScape, .MaxLines = 20},
            .Needs = {TNeed::Dates},
            .Query = TMethods::PayOffStatementRows,
            .TopLines = {PageNumberLine(0.5), {0.5, Right, payOffParty}, PreparationDateLine(u"تاريخ تهيه گزارش: "_s, 1.0),
                         FromDateLine(1.0), ToDateLine(1.5)},
            .Columns = {{{u"رديف"_s}, Center, GroupRowNumber, Code},
                        {{payments ? u"نوع پرداخت"_s : u"نوع دريافت"_s}, Center, Pay::Amount_Type, MarkedText},
                        {{u"مبلغ"_s}, Right, Pay::Amount, Amount, Totalled},
                        {{u"تاريخ ثبت"_s}, Center, Pay::PayOff_Date, MarkedText},
                        {{payments ? u"سريال چک"_s : u"ش. چک/قسط"_s}, Center, payOffSerial},
                        {{u"ت. سررسيد"_s}, Center, Pay::DueDate, MarkedText},
                        {{u"تاريخ وصول"_s}, Center, Pay::ReceiptDate, MarkedText},
                        {{u"وضعيت"_s}, Center, Pay::PayOff_Status, MarkedText},
                        {{u"صاحب حساب"_s}, Center, Pay::AccountOwner, MarkedText},
                        {{u"طرف حساب"_s}, Center, payments ? Pay::FullName : Pay::PayTo, MarkedText},
                        {{payments ? u"پرداخت از"_s : u"واريز به"_s}, Center, Pay::PaymentType, MarkedText},
                        {{u"شرح"_s}, Center, payOffDescription}},
            .TotalsLabelColumns = 2,
            // A person a page, with his sums under his grand total.
            .Group = {Pay::Person_Code, TGroupPolicy::NewPage},
            .Break = {PageBreakForm::A, TLimitTest::Beyond, 3},
            .Carry = {TCarriedFrom::EveryPage, TFooterTotals::EveryPage},
            .Closing = payOffSummary,
            .Tailor = tailorPayOffs};
}

TReportSpec AllPeoplePayOffReport()
{
    TReportSpec spec{.Type = DisplayAllPeoplePayOff,
                     .Title = u"گزارش ليست دريافت و پرداخت افراد"_s,
                     .LayoutRow = 61,
                     .Page = {.Orientation = poLandScape, .MaxLines = 20},
                     .Needs = {TNeed::Dates},
                     .Query = TMethods::AllPeoplePayOffRows,
                     .TopLines = {PageNumberLine(0.5), PreparationDateLine(u"تاريخ تهيه گزارش: "_s, 1.0), FromDateLine(1.0),
                                  ToDateLine(1.5)},
                     .Columns = {{{u"کد"_s}, Center, F::PersonCode, Code},
                                 {{u"نام خانوادگي و نام"_s}, Right, Db::Jobs_People::FullName, TextMarked},
                                 {{u"شماره تماس"_s}, Center, Db::Jobs_People::Mobile, EnclosedText}},
                     .Break = {PageBreakForm::A, TLimitTest::Beyond, 3},
                     .Export = TExportTotals::None};
    const QStringList captions{u"مبلغ فروش"_s,      u"برگشت از فروش"_s, u"مبلغ خريد"_s,   u"برگشت از خريد"_s,
                               u"طرف حساب هزينه"_s, u"مبلغ پرداختي"_s,  u"مبلغ دريافتي"_s};
    const QStringList sums{F::SumSaleAmount,    F::SumReturnSaleAmount, F::SumPurchaseAmount, F::SumReturnPurchaseAmount,
                           F::SumExpenseAmount, F::SumPaymentAmount,    F::SumReceivedAmount};
    for (int i = 0; i < sums.size(); ++i)
        spec.Columns << TReportColumn{{captions[i]}, Right, sums[i], SignedAmount, Totalled};
    // What the person owes the business, with its side: the balance every statement and list of
    // him shows.
    spec.Columns << TReportColumn{{u"مبلغ مانده"_s}, Right, F::Balance, SidedAmount, Totalled};
    // On the last page: every column's total under it, then the two sides of all the people's
    // accounts, each named, and what they leave.
    spec.Foot = [](TReportContext &ctx) {
        if (!ctx.State.GroupFinished)
            return;
        const auto &t = ctx.State.ColumnTotals;
        QList<TSpanCell> totals{TSpanCell{1, 3, GrandTotalText}};
        for (int c = 4; c <= 10; ++c)
            totals << TSpanCell{c, c, SignedAmountText(t[c]), Right};
        totals << TSpanCell{11, 11, SidedAmountText(t[11]), Right};
        RecordTableRow(ctx, PrintSpannedRow(ctx, totals, RowBoxLines, ctx.State.HeaderShade));
        ctx.Rp.newLine();
        const std::int64_t debit = t[9] + t[4] + t[7];
        const std::int64_t credit = t[10] + t[6] + t[5] + t[8];
        const QList<TSpanCell> sides{TSpanCell{1, 3},
                                     TSpanCell{4, 6, TotalDebitText + AmountText(debit), Right},
                                     TSpanCell{7, 9, TotalCreditText + AmountText(credit), Right},
                                     TSpanCell{10, 11, BalanceText + SidedAmountText(debit - credit), Right}};
        RecordTableRow(ctx, PrintSpannedRow(ctx, sides, RowBoxLines, ctx.State.HeaderShade));
        ctx.Rp.newLine();
    };
    return spec;
}
