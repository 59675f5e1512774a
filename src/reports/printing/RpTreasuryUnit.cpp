#include "reports/printing/RpTreasuryUnit.h"

#include "data/MethodsReports.h"
#include "data/MethodsTreasuryReports.h"
#include "data/TableNames.h"
#include "common/AmountUnit.h"
#include "reports/ReportParts.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/printing/RpInvoicePartsUnit.h"
#include "reports/printing/TreasuryPrints.h"

using namespace Qt::StringLiterals;
using namespace DeclareReport;

namespace {

namespace CB = Db::Jobs_ChecksBook;
namespace DC = Db::Jobs_DetailChecks;
namespace B = Db::Jobs_Bank;
namespace L = Db::Jobs_InstallmentList;
namespace I = Db::Jobs_Installment;
namespace F = PersonSums;
namespace Plan = PlanSums;
namespace St = StatementRow;
namespace Pay = PayOffRow;
namespace Turn = TurnoverRow;

constexpr std::uint8_t RowLines = BoxLeft | BoxRight | BoxBottom;

// The columns of the due list and the received cheques.
namespace Due {
const QString RowNumber = u"RowNumber"_s;
const QString FullName = u"FullName"_s;
const QString Amount = u"Amount"_s;
const QString Amount_Type = u"Amount_Type"_s;
const QString Serial_No = u"Serial_No"_s;
const QString DueDate = u"DueDate"_s;
const QString ReceiptDate = u"ReceiptDate"_s;
const QString Bank_Name = u"Bank_Name"_s;
const QString Account_Number = u"Account_Number"_s;
const QString Account_Owner = u"Account_Owner"_s;
const QString PayOff_Status = u"PayOff_Status"_s;
} // namespace Due

TTopLine rightLine(double top, const QString &caption, const QString &column)
{
    return RowFieldLine(top, Right, caption, column);
}

TTopLine leftLine(double top, const QString &caption, const QString &column)
{
    return RowFieldLine(top, Left, caption, column);
}

// A row's number within its group (a person's rows from 1 on each person).
int groupRowNumber(const TReportContext &ctx)
{
    return ctx.State.GroupRowNo;
}

// "توضيحات: " over the description the page's header kept, across the printable width.
void printRemarksBox(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    rp.setBold(false);
    rp.newLine();
    const double width = ctx.State.RightEdge - rp.marginLeft();
    rp.clearTabs();
    SetTabAt(ctx, rp.marginLeft(), width, Right, BoxLeft | BoxRight | BoxTop, ctx.State.HeaderShade);
    rp.printTab(u"توضيحات: "_s + RLM);
    rp.newLine();
    rp.clearTabs();
    SetTabAt(ctx, rp.marginLeft(), width, Right, RowLines, ctx.State.HeaderShade);
    rp.printTab(ctx.State.DescLines[0] + RLM);
    rp.newLine();
}

// The installment reports' page: the description of the plan the page begins with, kept for its
// foot, and the body beginning a line under the title.
void keepPlanDescription(TReportContext &ctx)
{
    ctx.State.DescLines = {ctx.Field(L::Description).asString(), QString()};
    TakeBodyTop(ctx);
    ctx.Rp.newLine();
}

// A plan's head cell: on the plan's first line only (the first row of its group).
template <typename F>
TCellValue onPlansFirstLine(F value)
{
    return [value](const TReportContext &ctx) -> TCellData {
        if (!GroupsFirstPage(ctx))
            return QString();
        return value(ctx);
    };
}

// What the business receives falls due as cheques and installments alike: the receivable due
// list's serial column holds either.
void receivableSerialCaption(TReportSpec &spec, const TReportParams &params)
{
    if (!params.Flags.has(TReportFlag::PayableList))
        spec.Columns[3].Caption = {u"ش. چک/قسط"_s};
}

// ---- the person statement ----

// Sales, payments and goods returned to the person are what he owes (debit); receipts, purchases
// and goods he returned are what the business owes him (credit).
bool debitRow(const TReportContext &ctx)
{
    const int item = ctx.Field(St::ItemType).asInteger();
    return item == 1 || item == 4 || item == 6;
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
    if (item != 2 && item != 4)
        return ctx.Field(St::Exit_Type).asString() + u": "_s + text;
    if (ctx.Field(St::DocCode).asString().isEmpty())
        return text;
    return text + u"/ "_s + u"سررسيد: "_s + ctx.Field(St::DueDate).asString();
}

// On a person's first page: the person's identity, and the balance brought forward from before
// the first date in the carried row; on every page the line over the table.
void statementBlocks(TReportContext &ctx)
{
    TakeBodyTop(ctx);
    ReportCanvas &rp = ctx.Rp;
    rp.newLine();
    if (GroupsFirstPage(ctx)) {
        const std::int64_t person = ctx.Field(St::Person_Code).asInt64();
        PrintPartyBlock(ctx, person, u"مشخصات شخص (طرف حساب) : "_s, true);
        ReportQuery &opening = ctx.Queries.HelpQuery2;
        // Without a first date there is nothing before it.
        if (!opening.isActive() && !ctx.Params.FromDate.isEmpty())
            opening.open(TMethods::PersonStatementOpening(ctx.Params));
        auto &t = ctx.State.ColumnTotals;
        t[7] = t[8] = t[9] = t[10] = 0;
        for (int r = 0; opening.isActive() && r < opening.recordCount(); ++r)
            if (opening.fieldAt(r, opening.column(St::Person_Code)).asInt64() == person) {
                t[7] = opening.fieldAt(r, opening.column(St::Debit)).asInt64();
                t[8] = opening.fieldAt(r, opening.column(St::Credit)).asInt64();
                t[9] = t[10] = t[8] - t[7];
            }
    }
    rp.setFontSize(ctx.Settings.RpFontSize + 2);
    rp.printRight(u"شرح صورتحساب: "_s + RLM, ctx.State.RightEdge);
    PrintMoneyUnitSentence(ctx);
    rp.newLine();
}

// The stamp and the report's remarks in a box under the person's grand total.
void statementClosing(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    QString first, rest;
    SplitAtWidth(ctx.Settings.RpDocDesc.text(), 120, first, rest);
    s.QuarterWidth = (s.RpPageWidth - s.RpMarginRight - s.RpMarginLeft) / 4;
    const double x0 = rp.marginLeft(), q = s.QuarterWidth;
    const std::uint8_t lines[2][2] = {{BoxLeft | BoxTop, BoxRight | BoxTop}, {BoxLeft | BoxBottom, BoxRight | BoxBottom}};
    const QString texts[2][2] = {{u"مهروامضا "_s, u"توضيحات: "_s + first + RLM}, {QString(), rest + RLM}};
    for (int row = 0; row < 2; ++row) {
        rp.clearTabs();
        SetTabAt(ctx, x0, q, Center, lines[row][0], s.BodyShade);
        SetTabAt(ctx, x0 + q, 3 * q, Right, lines[row][1], s.BodyShade);
        rp.printTab(texts[row][0]);
        rp.printTab(texts[row][1]);
        rp.newLine();
    }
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
    const std::int64_t owed = (f(F::SumSaleAmount) - f(F::SumReturnSaleAmount)) - (f(F::SumPurchaseAmount) - f(F::SumReturnPurchaseAmount))
                              + (f(F::SumPaymentAmount) - f(F::SumReceivedAmount));
    const std::int64_t balance = ctx.Spec.Type == PurchasePayOff ? -owed : owed;
    const QStringList captions{u"مبلغ فروش"_s,     u"برگشت از فروش"_s, u"مبلغ خريد"_s,  u"برگشت از خريد"_s,
                               u"مبلغ دريافتي"_s, u"مبلغ پرداختي"_s,  u"مبلغ مانده"_s};
    const QStringList values{SignedAmountText(f(F::SumSaleAmount)),     SignedAmountText(f(F::SumReturnSaleAmount)),
                             SignedAmountText(f(F::SumPurchaseAmount)), SignedAmountText(f(F::SumReturnPurchaseAmount)),
                             SignedAmountText(f(F::SumReceivedAmount)), SignedAmountText(f(F::SumPaymentAmount)),
                             SignedAmountText(balance)};
    const int spans[7][2] = {{1, 2}, {3, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 12}};
    ReportCanvas &rp = ctx.Rp;
    rp.newLine();
    rp.newLine();
    for (int line = 0; line < 2; ++line) {
        rp.clearTabs();
        for (const auto &span : spans)
            SetSpanTab(ctx, span[0], span[1], Center, line == 0 ? std::uint8_t(BoxAll) : RowLines,
                       line == 0 ? ctx.State.HeaderShade : ctx.State.BodyShade);
        for (const QString &text : line == 0 ? captions : values)
            rp.printTab(text);
        rp.newLine();
    }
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

// ---- the cash box and the banks ----

// On a place's first page: what it held before the first date, where the balance runs from.
void turnoverBlocks(TReportContext &ctx)
{
    TReportState &s = ctx.State;
    if (GroupsFirstPage(ctx)) {
        ReportQuery &opening = ctx.Queries.HelpQuery2;
        if (!opening.isActive() && !ctx.Params.FromDate.isEmpty())
            opening.open(TMethods::TurnoverOpening(ctx.Params));
        const bool bank = ctx.Spec.Type == BankTurnover;
        const std::int64_t code = ctx.Field(Turn::Bank_Code).asInt64();
        s.RunningBalance = 0;
        for (int r = 0; opening.isActive() && r < opening.recordCount(); ++r)
            if (!bank || opening.fieldAt(r, opening.column(Turn::Bank_Code)).asInt64() == code)
                s.RunningBalance += opening.fieldAt(r, opening.column(Turn::Balance)).asInt64();
        s.ColumnTotals[5] = s.ColumnTotals[6] = 0;
        s.ColumnTotals[7] = s.RunningBalance;
    }
    TakeBodyTop(ctx);
    PrintMoneyUnitSentence(ctx);
    ctx.Rp.newLine();
}

std::int64_t turnoverIn(const TReportContext &ctx)
{
    return ctx.Field(Turn::CreditDebit).asInteger() == 1 ? ctx.Field(Turn::Amount).asInt64() : 0;
}

std::int64_t turnoverOut(const TReportContext &ctx)
{
    return ctx.Field(Turn::CreditDebit).asInteger() == 2 ? ctx.Field(Turn::Amount).asInt64() : 0;
}

} // namespace

TReportSpec TurnoverReport(TReportType Type)
{
    const bool bank = Type == BankTurnover;
    TReportSpec spec{.Type = bank ? BankTurnover : CashBoxTurnover,
                     .Title = bank ? u"گردش و مانده بانک"_s : u"گردش و مانده صندوق"_s,
                     .LayoutRow = 64,
                     .Query = TMethods::TreasuryTurnoverRows,
                     .TopLines = {PageNumberLine(0.5), PreparationDateLine(u"تاريخ تهيه گزارش : "_s, 1.0)},
                     .BelowTitle = turnoverBlocks,
                     .Columns = {{{u"رديف"_s}, Center, [](const TReportContext &ctx) { return ctx.Rows().recNo(); }, Code},
                                 {{u"تاريخ"_s}, Center, Turn::PayOff_Date, MarkedText},
                                 {{u"شرح"_s}, Center, Turn::Amount_Type, MarkedText},
                                 {{u"طرف حساب"_s}, Right, Turn::FullName, MarkedText},
                                 {{u"دريافت"_s}, Right, turnoverIn, NonZeroAmount, Totalled},
                                 {{u"پرداخت"_s}, Right, turnoverOut, NonZeroAmount, Totalled},
                                 // What the place held before the first date and what went in less what went out since.
                                 {{u"مانده"_s}, Right,
                                  [](const TReportContext &ctx) {
                                      return ctx.State.RunningBalance + ctx.State.ColumnTotals[5] - ctx.State.ColumnTotals[6];
                                  },
                                  SignedAmount, LastValue}},
                     .TotalsLabelColumns = 4,
                     .Break = {PageBreakForm::A, TLimitTest::Beyond, 3},
                     .Carry = {TCarriedFrom::EveryPage, TFooterTotals::EveryPage}};
    if (bank) {
        // A bank a page, named at its top, its balance its own.
        spec.TopLines << RowFieldLine(0.5, Right, u"نام بانک: "_s, Turn::Bank_Name) << RowFieldLine(1.0, Right, u"شماره حساب: "_s, Turn::AccountNumber)
                      << RowFieldLine(1.5, Right, u"صاحب حساب: "_s, Turn::AccountOwner)
                      << TTopLine{1.5, Left, [](const TReportContext &ctx) { return u"از تاريخ: "_s + RLM + ctx.Params.FromDate; }}
                      << TTopLine{2.0, Left, [](const TReportContext &ctx) { return u"تا تاريخ: "_s + RLM + ctx.Params.ToDate; }};
        spec.Group = {Turn::Bank_Code, TGroupPolicy::NewPage};
    } else {
        spec.TopLines << FromDateLine(1.0) << ToDateLine(1.5);
    }
    return spec;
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
            .Columns = {{{u"رديف"_s}, Center, groupRowNumber, Code},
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

TReportSpec PersonStatementReport()
{
    return {.Type = PeopleInvoicePayoff,
            .Title = u"صورتحساب معين اشخاص"_s + RLM,
            .LayoutRow = 66,
            .Query = TMethods::PersonStatementRows,
            .TopLines = {PageNumberLine(0.5),
                         {0.5, Right,
                          [](const TReportContext &ctx) {
                              return ctx.Params.FromDate.isEmpty() ? QString() : u"از تاريخ: "_s + ctx.Params.FromDate;
                          }},
                         {1.0, Right,
                          [](const TReportContext &ctx) {
                              return ctx.Params.ToDate.isEmpty() ? QString() : u"تا تاريخ: "_s + ctx.Params.ToDate;
                          }},
                         PreparationDateLine(u"تاريخ تهيه گزارش : "_s, 1.0)},
            .BelowTitle = statementBlocks,
            .Columns = {{{u"رديف"_s}, Center, groupRowNumber, Code},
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
            .Closing = statementClosing};
}

TReportSpec ChequeStatusReportSpec()
{
    return {.Type = ChequeStatusReport,
            .Title = u"گزارش وضعيت چکها"_s,
            .LayoutRow = 58,
            .Query = TMethods::ChequeStatusRows,
            .TopLines = {PageNumberLine(0.5), rightLine(0.5, u"شماره دسته چک: "_s, CB::BookNo),
                         leftLine(1.0, u"تاريخ صدور: "_s, CB::Issued_Date),
                         rightLine(1.0, u"سريال اولين برگه: "_s, CB::FirstSheetSerialNo),
                         leftLine(1.5, u"شماره حساب: "_s, B::AccountNumber),
                         rightLine(1.5, u"تعداد برگه: "_s, CB::NumberOfSheets)},
            .BelowTitle =
                [](TReportContext &ctx) {
                    PrintHeaderLineAt(ctx, 2.0, u"نام صاحب حساب: "_s + RLM + ctx.Field(B::AccountOwner).asString(), Right);
                    PrintHeaderLineAt(ctx, 2.5, u"توضيحات: "_s + RLM + ctx.Field(CB::Description).asString(), Right);
                    ctx.Rp.newLine();
                    ctx.Rp.newLine();
                    TakeBodyTop(ctx);
                },
            .Columns = {{{u"رديف"_s}, Center, DC::RowNo, Code},
                        {{u"شماره سريال"_s}, Center, DC::Serial_No, MarkedText},
                        {{u"وضعيت"_s}, Center, DC::Cheque_Status, MarkedText},
                        {{u"مبلغ"_s}, Center, DC::Cheque_Amount, Amount},
                        {{u"تاريخ صدور"_s}, Center, DC::Cheque_IssueDate, MarkedText},
                        {{u"تاريخ سررسيد"_s}, Center, DC::Cheque_DueDate, MarkedText},
                        {{u"تاريخ وصول"_s}, Center, DC::Cheque_ReceiptDate, MarkedText},
                        {{u"گيرنده"_s}, Center, DC::Recipient, MarkedText}},
            // A book a page: its particulars head each of its pages.
            .Group = {CB::BookNo, TGroupPolicy::NewPage},
            .Break = {PageBreakForm::A, TLimitTest::AtLeast},
            .EmptyMessage = MsgChequeBookEmpty};
}

TReportSpec ChequeListReport(TReportType Type)
{
    const bool due = Type == WarnOnDueDate;
    return {.Type = due ? WarnOnDueDate : PrintReceivableCheques,
            .Title =
                [due](const TReportContext &ctx) {
                    if (!due)
                        return u"گزارش ليست چکهاي دريافتني"_s;
                    // The date the window's list runs to: today moved on by the days the settings give.
                    const QString title = ctx.Params.Flags.has(TReportFlag::PayableList)
                                              ? u"ليست چکهاي پرداختني با سررسيد قبل از (%s)"_s
                                              : u"ليست چکهاي دريافتني با سررسيد قبل از (%s)"_s;
                    return QString(title).replace(u"%s"_s, ctx.Params.ToDate) + RLM;
                },
            .LayoutRow = 54,
            .Page = {.Orientation = poLandScape, .MaxLines = 20},
            .Query = due ? TMethods::DueDateRows : TMethods::ReceivableChequeRows,
            .TopLines = {PageNumberLine(0.5), PreparationDateLine(u"تاريخ تهيه گزارش: "_s, 1.0)},
            .Columns = {{{u"رديف"_s}, Center, Due::RowNumber, Code},
                        {{u"نوع"_s}, Center, Due::Amount_Type, MarkedText},
                        {{u"مبلغ"_s}, Right, Due::Amount, Amount, Totalled},
                        {{u"سريال چک"_s}, Right, Due::Serial_No, MarkedText},
                        {{u"تاريخ سررسيد"_s}, Center, Due::DueDate, MarkedText},
                        {{u"تاريخ وصول"_s}, Right, Due::ReceiptDate, MarkedText},
                        {{u"نام بانک"_s}, Right, Due::Bank_Name, MarkedText},
                        {{u"شماره حساب"_s}, Right, Due::Account_Number, MarkedText},
                        {{u"صاحب حساب"_s}, Right, Due::Account_Owner, MarkedText},
                        {{u"وضعيت"_s}, Right, Due::PayOff_Status, MarkedText},
                        {{u"طرف حساب"_s}, Right, Due::FullName, MarkedText}},
            .TotalsLabelColumns = 2,
            .Break = {PageBreakForm::A, TLimitTest::Beyond, 3},
            .Carry = {TCarriedFrom::EveryPage, TFooterTotals::EveryPage},
            .Tailor = due ? receivableSerialCaption : nullptr};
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
    // What the person owes the business, debit positive: what he bought and was paid, and what was
    // returned to him, less what he sold, returned, charged and paid in.
    spec.Columns << TReportColumn{{u"مبلغ مانده"_s}, Right,
                                  [](const TReportContext &ctx) {
                                      const auto f = [&](const QString &c) { return ctx.Field(c).asInt64(); };
                                      return f(F::SumPaymentAmount) - f(F::SumReceivedAmount) + f(F::SumSaleAmount)
                                             + f(F::SumReturnPurchaseAmount) - f(F::SumPurchaseAmount) - f(F::SumReturnSaleAmount)
                                             - f(F::SumExpenseAmount);
                                  },
                                  SignedAmount, Totalled};
    // One total row, on the last page: both sides summed over the people and their difference.
    spec.Foot = [](TReportContext &ctx) {
        if (!ctx.State.GroupFinished)
            return;
        const auto &t = ctx.State.ColumnTotals;
        const std::int64_t debit = t[9] + t[4] + t[7];
        const std::int64_t credit = t[10] + t[6] + t[5] + t[8];
        ReportCanvas &rp = ctx.Rp;
        const int shade = ctx.State.HeaderShade;
        rp.clearTabs();
        for (int c = 1; c <= 11; ++c)
            SetColumnTab(ctx, c, c <= 8 ? Center : Right, RowLines, shade);
        QStringList texts;
        for (int c = 1; c <= 7; ++c)
            texts << QString();
        texts << GrandTotalText << SignedAmountText(debit) << SignedAmountText(credit) << SignedAmountText(debit - credit);
        for (const QString &text : texts)
            rp.printTab(text);
        RecordTableRow(ctx, texts);
        rp.newLine();
    };
    return spec;
}

TReportSpec InstallmentPlansReport()
{
    return {.Type = JobsInstallment,
            .Title = u"گزارش اقساط"_s,
            .LayoutRow = 56,
            .Query = TMethods::InstallmentPlanRows,
            .TopLines = {PageNumberLine(1.0), PreparationDateLine(u"تاريخ تهيه گزارش : "_s, 1.5)},
            .BelowTitle = keepPlanDescription,
            .Columns = {{{u"نام طرف حساب"_s}, Right, Plan::FullName, MarkedText},
                        {{u"تعداد کل اقساط"_s}, Right, L::Total_Installment, Amount},
                        {{u"تعداد پرداخت شده"_s}, Center, Plan::InstallmentNumberPayed, Amount},
                        {{u"تعداد مانده"_s}, Center, Plan::InstallmentNumberNotPayed, Amount},
                        {{u"مبلغ هر قسط"_s}, Center, L::Installment_Amount, Amount},
                        {{u"کل مبلغ پرداختي"_s}, Right, Plan::InstallmentAmountPayed, Amount},
                        {{u"کل مبلغ مانده"_s}, Right, Plan::InstallmentAmountNotPayed, Amount}},
            .Break = {PageBreakForm::A, TLimitTest::Beyond, 3},
            .Foot = printRemarksBox};
}

TReportSpec InstallmentDetailReport()
{
    return {.Type = JobsInstallmentDetail,
            .Title = u"گزارش ريز اقساط"_s,
            .LayoutRow = 57,
            .Query = TMethods::InstallmentDetailRows,
            .TopLines = {PageNumberLine(1.0), rightLine(1.0, u"طرف حساب: "_s, Plan::FullName),
                         rightLine(1.5, u"تاريخ ثبت: "_s, L::Installment_Date), PreparationDateLine(u"تاريخ تهيه گزارش : "_s, 1.5)},
            .BelowTitle = keepPlanDescription,
            .Columns = {{{u"مبلغ کل"_s}, Right, onPlansFirstLine([](const TReportContext &ctx) -> TCellData {
                             return AmountText(ctx.Field(L::Total_Amount).asInt64());
                         })},
                        {{u"پيش دريافت"_s}, Right, onPlansFirstLine([](const TReportContext &ctx) -> TCellData {
                             return AmountText(ctx.Field(L::PrePaid_Amount).asInt64());
                         })},
                        {{u"تعداد کل"_s}, Center, onPlansFirstLine([](const TReportContext &ctx) -> TCellData {
                             return PlainNumber(ctx.Field(L::Total_Installment).asInt64());
                         })},
                        {{u"مبلغ بهره"_s}, Center, onPlansFirstLine([](const TReportContext &ctx) -> TCellData {
                             return QuantityText(ctx, ctx.Field(L::Interest_Rate).asFloat()) + RLM + u"%"_s;
                         })},
                        {{u"ش.قسط"_s}, Center, I::Installment_Code, Code},
                        {{u"مبلغ قسط"_s}, Right, I::Installment_Amount, Amount},
                        {{u"ت. سررسيد"_s}, Center, I::Installment_DueDate, MarkedText},
                        {{u"وضعيت"_s}, Center, I::Installment_Status, MarkedText},
                        {{u"تاريخ پرداخت"_s}, Center, I::Installment_ReceiptDate, MarkedText},
                        {{u"جريمه ديرکرد"_s}, Right, I::Installment_FineAmount, Amount}},
            // A plan a page: its party and date head the page, its description its foot.
            .Group = {L::InstallmentList_Code, TGroupPolicy::NewPage},
            .Break = {PageBreakForm::A, TLimitTest::Beyond, 3},
            .Foot = printRemarksBox};
}
