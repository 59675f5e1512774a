/*
 * Builds the descriptions from which the treasury's lists are printed: each public function
 * returns a TReportSpec naming a query, columns, top lines and page breaks, and prints nothing
 * itself. The small functions and lambdas inside a spec run later, during the print, and read the
 * query's current row through TReportContext. They pass data on through the report state: the
 * balance column reads the column totals, and the installment reports keep a description at the
 * top of a page and print it at the foot. Column totals are counted from 1, the spec's own column
 * list from 0.
 */
#include "reports/printing/RpTreasuryUnit.h"

#include "common/AmountUnit.h"
#include "data/MethodsReports.h"
#include "reports/MethodsTreasuryReports.h"
#include "data/storage/TableNames.h"
#include "reports/ReportParts.h"
#include "reports/ReportRowParts.h"
#include "reports/ReportSharedParts.h"
#include "reports/printing/TreasuryPrints.h"

// The treasury's lists: the money through the cash box and the banks, the leaves of a cheque
// book, the cheques and installments falling due, the received cheques, and the installment plans
// and their installments.

using namespace Qt::StringLiterals;
using namespace DeclareReport;

namespace {

namespace CB = Db::Jobs_ChecksBook;
namespace DC = Db::Jobs_DetailChecks;
namespace B = Db::Jobs_Bank;
namespace L = Db::Jobs_InstallmentList;
namespace I = Db::Jobs_Installment;
namespace Plan = PlanSums;
namespace Turn = TurnoverRow;
namespace Due = DueRow;

// "توضيحات: " over the description the page's header kept, across the printable width.
void printRemarksBox(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    rp.setBold(false);
    rp.newLine();
    const double width = ctx.State.RightEdge - rp.marginLeft();
    rp.clearTabs();
    // Label and text are two rows of one box: this one leaves out the bottom line and the next
    // leaves out the top, so nothing is drawn between them.
    SetTabAt(ctx, rp.marginLeft(), width, Right, BoxLeft | BoxRight | BoxTop, ctx.State.HeaderShade);
    rp.printTab(u"توضيحات: "_s + RLM);
    rp.newLine();
    rp.clearTabs();
    SetTabAt(ctx, rp.marginLeft(), width, Right, BoxLeft | BoxRight | BoxBottom, ctx.State.HeaderShade);
    // Taken from the state and not from the query, so the text does not depend on which row the
    // query stands on when the foot is drawn.
    rp.printTab(ctx.State.DescLines[0] + RLM);
    rp.newLine();
}

// The installment reports' page: the description of the plan the page begins with, kept for its
// foot, and the body beginning a line under the title.
void keepPlanDescription(TReportContext &ctx)
{
    // The description stays whole in the first slot, the one printRemarksBox reads; the second is
    // emptied so that no earlier text remains in it.
    ctx.State.DescLines = {ctx.Field(L::Description).asString(), QString()};
    TakeBodyTop(ctx);
    ctx.Rp.newLine();
}

// What the business receives falls due as cheques and installments alike: the receivable due
// list's serial column holds either.
void receivableSerialCaption(TReportSpec &spec, const TReportParams &params)
{
    // Index 3 is the fourth column, the cheque serial of ChequeListReport, so this index must
    // follow if columns are added or moved before it. With the PayableList flag the caption stays
    // as the spec gives it.
    if (!params.Flags.has(TReportFlag::PayableList))
        spec.Columns[3].Caption = {u"ش. چک/قسط"_s};
}

// A turnover row holds one amount and a direction. Direction 1 puts the amount in the received
// column, and another direction gives 0 here, so the balance can add this value on every row
// without testing the direction again.
std::int64_t turnoverIn(const TReportContext &ctx)
{
    return ctx.Field(Turn::CreditDebit).asInteger() == 1 ? ctx.Field(Turn::Amount).asInt64() : 0;
}

// The counterpart for direction 2. A row whose direction is neither 1 nor 2 gives 0 in both
// columns and leaves the balance as it was.
std::int64_t turnoverOut(const TReportContext &ctx)
{
    return ctx.Field(Turn::CreditDebit).asInteger() == 2 ? ctx.Field(Turn::Amount).asInt64() : 0;
}

} // namespace

TReportSpec TurnoverReport(TReportType Type)
{
    // Any type other than BankTurnover gives the cash box report, and the spec's Type is set to
    // match.
    const bool bank = Type == BankTurnover;
    // The balance is column 7 and keeps its last value instead of a sum, so ColumnTotals[7] holds
    // the balance of the row before. With an opening balance of 500, a receipt of 200 gives 700
    // and a payment of 50 then gives 650. The three opening fields belong to columns 5 to 7, those
    // after the four label columns: received and paid begin with nothing, and only the balance is
    // brought forward. Adding or moving a column means changing the 7, the label count and the
    // opening fields together.
    TReportSpec spec{.Type = bank ? BankTurnover : CashBoxTurnover,
                     .Title = bank ? u"گردش و مانده بانک"_s : u"گردش و مانده صندوق"_s,
                     .LayoutRow = 64,
                     .Query = TMethods::TreasuryTurnoverRows,
                     // What the place held before the first date, where its balance runs from.
                     .Opening = {TMethods::TurnoverOpening, {QString(), QString(), Turn::Balance}},
                     .TopLines = PageAndPreparationLines(),
                     .BelowTitle =
                         [](TReportContext &ctx) {
                             TakeBodyTop(ctx);
                             PrintMoneyUnitLine(ctx);
                         },
                     .Columns = {{{u"رديف"_s}, Center, RowNumber, Code},
                                 {{u"تاريخ"_s}, Center, Turn::PayOff_Date, MarkedText},
                                 {{u"شرح"_s}, Center, Turn::Amount_Type, MarkedText},
                                 {{u"طرف حساب"_s}, Right, Turn::FullName, MarkedText},
                                 {{u"دريافت"_s}, Right, turnoverIn, NonZeroAmount, Totalled},
                                 {{u"پرداخت"_s}, Right, turnoverOut, NonZeroAmount, Totalled},
                                 // The balance before the row and what the row brought in less what it paid out.
                                 {{u"مانده"_s}, Right,
                                  [](const TReportContext &ctx) { return ctx.State.ColumnTotals[7] + turnoverIn(ctx) - turnoverOut(ctx); },
                                  SignedAmount, LastValue}},
                     .TotalsLabelColumns = 4,
                     .Break = {PageBreakForm::A, TLimitTest::Beyond, 3},
                     // No row of zeros opens the print or a bank.
                     .Carry = {TCarriedFrom::WhenNotZero, TFooterTotals::EveryPage}};
    // The dates go to the left for a bank because its name, account number and owner take the
    // right side at 0.5, 1.0 and 1.5.
    if (bank) {
        // A bank a page, named at its top, its balance its own.
        spec.TopLines << RowFieldLine(0.5, Right, u"نام بانک: "_s, Turn::Bank_Name) << RowFieldLine(1.0, Right, u"شماره حساب: "_s, Turn::AccountNumber)
                      << RowFieldLine(1.5, Right, u"صاحب حساب: "_s, Turn::AccountOwner)
                      << ParamDateLine(1.5, Left, u"از تاريخ: "_s, &TReportParams::FromDate)
                      << ParamDateLine(2.0, Left, u"تا تاريخ: "_s, &TReportParams::ToDate);
        // The top lines read the bank's fields from the current row, so they suit a page only
        // while it holds a single bank; the new page for each Bank_Code keeps that so.
        spec.Group = {Turn::Bank_Code, TGroupPolicy::NewPage};
    } else {
        // The cash box gets no group: its rows run on as one list with one balance.
        spec.TopLines << FromDateLine(1.0) << ToDateLine(1.5);
    }
    return spec;
}

TReportSpec ChequeStatusReportSpec()
{
    // Each row of the query brings the fields of the book and of its bank account along with those
    // of the leaf, which is how the top lines can name the book from whichever row a page begins
    // with. None of the columns is totalled, so the spec sets no label columns and no carried row.
    return {.Type = ChequeStatusReport,
            .Title = u"گزارش وضعيت چکها"_s,
            .LayoutRow = 58,
            .Query = TMethods::ChequeStatusRows,
            .TopLines = {PageNumberLine(0.5), RowFieldLine(0.5, Right, u"شماره دسته چک: "_s, CB::BookNo),
                         RowFieldLine(1.0, Left, u"تاريخ صدور: "_s, CB::Issued_Date),
                         RowFieldLine(1.0, Right, u"سريال اولين برگه: "_s, CB::FirstSheetSerialNo),
                         RowFieldLine(1.5, Left, u"شماره حساب: "_s, B::AccountNumber),
                         RowFieldLine(1.5, Right, u"تعداد برگه: "_s, CB::NumberOfSheets)},
            .BelowTitle =
                [](TReportContext &ctx) {
                    PrintHeaderLineAt(ctx, 2.0, u"نام صاحب حساب: "_s + RLM + ctx.Field(B::AccountOwner).asString(), Right);
                    PrintHeaderLineAt(ctx, 2.5, u"توضيحات: "_s + RLM + ctx.Field(CB::Description).asString(), Right);
                    // The body top is taken last here, after the owner and description lines and
                    // two line feeds, so that the table begins below them. The turnover and
                    // installment reports take it first.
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
    // Any type other than WarnOnDueDate gives the list of received cheques. The choice decides the
    // title, the query and the caption change, while the columns are shared, so both queries must
    // deliver the DueRow fields.
    const bool due = Type == WarnOnDueDate;
    return {.Type = due ? WarnOnDueDate : PrintReceivableCheques,
            .Title =
                [due](const TReportContext &ctx) {
                    // The title is a function because the payable flag and the end date are known
                    // only from the parameters of the print.
                    if (!due)
                        return u"گزارش ليست چکهاي دريافتني"_s;
                    // The date the window's list runs to: today moved on by the days the settings give.
                    const QString title = ctx.Params.Flags.has(TReportFlag::PayableList)
                                              ? u"ليست چکهاي پرداختني با سررسيد قبل از (%s)"_s
                                              : u"ليست چکهاي دريافتني با سررسيد قبل از (%s)"_s;
                    // The replacement changes a string in place, so it works on a copy of the
                    // constant title. The closing mark keeps the final bracket on the correct side
                    // in right-to-left text.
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

TReportSpec InstallmentPlansReport()
{
    // Each row is a whole plan with its counts and sums of paid and unpaid installments. There is
    // no group, so several plans can share a page, and the box at its foot then carries the
    // description of the first of them.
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
    // Each row is one installment with its plan's fields repeated beside it. The first four
    // columns show those repeated fields on the group's first row alone and stay out of the
    // totals: over 12 installments, a plan amount of 1,200 would otherwise be printed 12 times and
    // add up to 14,400. The new page for each plan also keeps the party at the top and the
    // description at the foot true for all the rows between them.
    return {.Type = JobsInstallmentDetail,
            .Title = u"گزارش ريز اقساط"_s,
            .LayoutRow = 57,
            .Query = TMethods::InstallmentDetailRows,
            .TopLines = {PageNumberLine(1.0), RowFieldLine(1.0, Right, u"طرف حساب: "_s, Plan::FullName),
                         RowFieldLine(1.5, Right, u"تاريخ ثبت: "_s, L::Installment_Date), PreparationDateLine(u"تاريخ تهيه گزارش : "_s, 1.5)},
            .BelowTitle = keepPlanDescription,
            // The plan's own figures on its first line only.
            .Columns = {{{u"مبلغ کل"_s}, Right, [](const TReportContext &ctx) -> TCellData {
                             // The cell hands over finished text, already formatted as an amount,
                             // which is why its column is declared Text and not Amount.
                             return AmountText(ctx.Field(L::Total_Amount).asInt64());
                         }, Text, NoTotal, FirstRowOfGroup},
                        {{u"پيش دريافت"_s}, Right, [](const TReportContext &ctx) -> TCellData {
                             return AmountText(ctx.Field(L::PrePaid_Amount).asInt64());
                         }, Text, NoTotal, FirstRowOfGroup},
                        {{u"تعداد کل"_s}, Center, [](const TReportContext &ctx) -> TCellData {
                             // A count of installments, so it is written as a plain number and not
                             // as an amount.
                             return PlainNumber(ctx.Field(L::Total_Installment).asInt64());
                         }, Text, NoTotal, FirstRowOfGroup},
                        // The interest the plan charges, as its caption says (the rate alone is no amount).
                        {{u"مبلغ بهره"_s}, Right, [](const TReportContext &ctx) -> TCellData {
                             return AmountText(ctx.Field(L::Total_Rate).asInt64());
                         }, Text, NoTotal, FirstRowOfGroup},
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
