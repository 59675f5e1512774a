/*
 * Describes three printed documents as TReportSpec values: an invoice for purchases, one for
 * expenses, and a running list of depreciation documents. Nothing is printed when these functions
 * run; they name a query, the columns and small callables, and the report kit calls those later
 * with a TReportContext that gives the current row and the canvas. The callables capture nothing,
 * so they stay valid after the function that made them has returned. The two invoices start a new
 * page per document code, while the depreciation list has no group and runs on to one total.
 */
#include "reports/printing/RpPurchaseInvoiceUnit.h"

#include "common/AmountUnit.h"
#include "data/storage/DocumentTags.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsReports.h"
#include "data/storage/TableNames.h"
#include "reports/printing/RpInvoicePartsUnit.h"

using namespace Qt::StringLiterals;
using namespace DeclareReport;

namespace {

namespace PF = Db::View_DisplayPurchaseFactor;
namespace EF = Db::View_DisplayExpenseFactor;
namespace DE = Db::View_JobDepreciationGeneralLedger;

// "جمع" and the sums so far at the foot of every page, no carry-over row at the top.
TCarry documentSums()
{
    return {TCarriedFrom::Never, TFooterTotals::EveryPage, SumText, SumText};
}

// A code other than 1 or 2 gives an empty text, so the line above the title then shows its caption
// with nothing after it. These codes are not those of the buyer on a sale invoice, where the
// ordinary kind is 2 and not 1.
QString sellerKindText(int sellerType)
{
    switch (sellerType) {
    case 1: return u"عادي"_s;
    case 2: return u"طرف معامله خارجي که در ايران اقامت و فعاليت اقتصادي ندارد"_s;
    default: return {};
    }
}

} // namespace

TReportSpec PurchaseInvoiceReport()
{
    const TPagePart sellerBlock = [](TReportContext &ctx) {
        ctx.Rp.newLine();
        TakeBodyTop(ctx);
        // Stands outside the first-page test, so the remarks and the balance are taken again on a
        // continuation page, where the seller's block is left out.
        TakeInvoiceRemarksAndBalance(ctx, {PF::PurchaseDocuments, PF::Person_Code, PF::Purchase_Date, 1, PF::EntryType_Tag, OpeningStockTag});
        // The seller is printed on the first page of an invoice; later pages go straight on to the
        // caption over the items, which leaves them more room for rows.
        if (GroupsFirstPage(ctx))
            PrintPartyBlock(ctx, PF::Person_Code, u"مشخصات فروشنده(ارائه دهنده خدمات) : "_s, false);
        PrintItemsCaptionLine(ctx, u"مشخصات کالا(خدمات): "_s);
    };
    // Quantity and unit price carry no Totalled mark, because adding them over goods of different
    // units would mean nothing. The three money columns that are totalled come ready from the
    // query, so amount, tax and their sum agree only as far as the query makes them agree.
    return {.Type = DisplayPurchaseInvoice,
            .Title = InvoiceTitle(u"صورتحساب خريد کالا يا خدمات"_s, PF::EntryType_Tag, PF::Entry_Type),
            .LayoutRow = 41,
            .Query = TMethods::PurchaseInvoiceRows,
            .TopLines = DocumentTopLines(PF::Purchase_Code, PF::Purchase_Date)
                        << QList<TTopLine>{RowFieldLine(1.0, Left, u"نوع فاکتور : "_s, PF::Entry_Type),
                                           {1.5, Left, [](const TReportContext &ctx) {
                                                return u"نوع فروشنده : "_s + RLM
                                                       + sellerKindText(ctx.Field(PF::SellerType).asInteger());
                                            }}},
            .BelowTitle = sellerBlock,
            .Columns = {{{u"رديف"_s}, Center, PF::Entry_No, Code},
                        {{u"کد کالا"_s}, Center, PF::Sub_Code, Code},
                        GoodsDescriptionColumn(u"شرح کالا يا خدمات"_s, PF::GenAcc_Name, PF::SubAcc_Name),
                        {{u"واحد"_s}, Center, PF::UnitName, MarkedText},
                        {{u"تعداد"_s}, Right, PF::Quantity, Quantity},
                        {{u"مبلغ واحد"_s}, Right, PF::Price, Amount},
                        {{u"مبلغ کل"_s}, Right, PF::TotalPrice, Amount, Totalled},
                        {{u"ماليات"_s, u"و عوارض"_s}, Right, PF::SumTaxDuty, Amount, Totalled},
                        {{u"جمع مبلغ کل"_s, u"وماليات وعوارض"_s}, Right, PF::SumAmount, Amount, Totalled}},
            .Group = {PF::Purchase_Code, TGroupPolicy::NewPage},
            .Break = {PageBreakForm::C, TLimitTest::Beyond, 3},
            .Carry = documentSums(),
            .Words = TWordsLine::EveryPage,
            .Closing = InvoiceClosing(u"مهروامضاي خريدار "_s, u"مهروامضاي فروشنده "_s)};
}

// Differs from the purchase invoice in more than its columns: the title is a fixed text that does
// not depend on the kind of entry, and the amount in words waits for the last page although the
// sums stand at the foot of every page.
TReportSpec ExpenseInvoiceReport()
{
    // The party block stands on every page of an expense invoice.
    const TPagePart partyBlock = [](TReportContext &ctx) {
        ctx.Rp.newLine();
        // No entry-type column or tag is given here, unlike for purchases, so those last members
        // keep their defaults.
        TakeInvoiceRemarksAndBalance(ctx, {EF::ExpenseDocuments, EF::Person_Code, EF::Expense_Date, 5});
        PrintPartyBlock(ctx, EF::Person_Code, u"مشخصات طرف حساب : "_s, true);
        PrintItemsCaptionLine(ctx, u"شرح هزينه ها: "_s);
    };
    return {.Type = DisplayExpenseInvoice,
            .Title = u"صورتحساب هزينه ها"_s,
            .LayoutRow = 42,
            .Query = TMethods::ExpenseInvoiceRows,
            .TopLines = DocumentTopLines(EF::Expense_Code, EF::Expense_Date),
            .BelowTitle = partyBlock,
            .Columns = {{{u"رديف"_s}, Center, EF::Entry_No, Code},
                        {{u"کد هزينه"_s}, Center, EF::Sub_Code, Code},
                        GoodsDescriptionColumn(u"نام حساب هزينه"_s, EF::GenAcc_Name, EF::SubAcc_Name),
                        {{u"مبلغ هزينه"_s}, Right, EF::Expense_Amount, Amount, Totalled},
                        {{u"ماليات و عوارض"_s}, Right, EF::SumTaxDuty, Amount, Totalled},
                        {{u"جمع مبلغ هزينه"_s}, Right, EF::SumAmount, Amount, Totalled}},
            .Group = {EF::Expense_Code, TGroupPolicy::NewPage},
            .Break = {PageBreakForm::C, TLimitTest::Beyond, 3},
            .Carry = documentSums(),
            .Words = TWordsLine::LastPage,
            .Closing = InvoiceClosing(u"مهروامضاي هزينه کننده "_s, u"مهروامضاي طرف حساب "_s)};
}

// A zero code means that the row has no account at that level. Both outputs are written in every
// branch, so the caller need not clear them. With general 12, subsidiary 340 and detail 0 the code
// is "340" and the name joins those of 12 and 340; with three zeros the last branch still looks up
// general account 0 and gives the code "0".
void DepreciationAccount(std::int64_t generalCode, std::int64_t subCode, std::int64_t detailCode, QString &code, QString &name)
{
    QString general, sub, detail;
    // The deepest level is tested first, since a detail row also carries the codes above it. The
    // general name is not looked up here, so subCode must be the subsidiary of this detail or the
    // name comes out wrong.
    if (detailCode != 0) {
        TMethods::GetSubAccountName(subCode, sub);
        TMethods::GetDetAccountName(detailCode, detail);
        code = QString::number(detailCode);
        name = sub + QStringLiteral("/") + detail;
    } else if (subCode != 0) {
        TMethods::GetGenAccountName(generalCode, general);
        TMethods::GetSubAccountName(subCode, sub);
        code = QString::number(subCode);
        // The slash has spaces round it here but none in the detail branch; a search through the
        // printed names has to allow for both.
        name = general + QStringLiteral(" / ") + sub;
    } else {
        TMethods::GetGenAccountName(generalCode, general);
        code = QString::number(generalCode);
        name = general;
    }
}

// Lists depreciation documents without grouping, so rows of different documents follow one another
// on the same page and share the total on the last one.
TReportSpec DepreciationExpenseReport()
{
    const TPagePart moneyUnit = [](TReportContext &ctx) {
        ctx.Rp.newLine();
        PrintMoneyUnitSentence(ctx);
        ctx.Rp.newLine();
    };
    // The account of the row at its level.
    const auto accountCode = [](const TReportContext &ctx) {
        // Walks the levels in the same order as DepreciationAccount, deepest first, so that the
        // code column and the name column speak of the same account. Detail 0, subsidiary 340,
        // general 12 prints 340. A change of order in one place has to be made in the other too.
        for (const QString &level : {DE::Detail_Code, DE::Sub_Code, DE::General_Code})
            if (const std::int64_t code = ctx.Field(level).asInt64(); code != 0)
                return QString::number(code);
        // Matches what DepreciationAccount gives when the three codes are zero.
        return QString::number(0);
    };
    // Uses the name alone; the code is worked out by accountCode without a lookup. Each call costs
    // two name lookups for a detail or subsidiary row and one for a general account.
    const auto accountName = [](const TReportContext &ctx) {
        QString code, name;
        DepreciationAccount(ctx.Field(DE::General_Code).asInt64(), ctx.Field(DE::Sub_Code).asInt64(),
                            ctx.Field(DE::Detail_Code).asInt64(), code, name);
        return name;
    };
    return {.Type = DisplayDepreciationExpense,
            .Title = u"صورتحساب هزينه هاي استهلاک"_s,
            .LayoutRow = 43,
            .Query = TMethods::DepreciationRows,
            .TopLines = {PageNumberLine(), PreparationDateLine(u"تاريخ تهيه گزارش : "_s)},
            .BelowTitle = moneyUnit,
            .Columns = {{{u"سند"_s}, Center, DE::Depreciation_Code, Code},
                        {{u"عطف"_s}, Center, DE::Conjunction_No, Code},
                        {{u"تاريخ"_s}, Center, DE::Depreciation_Date, EnclosedText},
                        {{u"نوع سند"_s}, Center, DE::Doc_Type, TextMarked},
                        {{u"کد حساب"_s}, Center, accountCode},
                        {{u"نام حساب"_s}, Right, accountName, MarkedText},
                        {{u"مبلغ"_s}, Right, DE::Depreciation_Amount, Amount, Totalled},
                        {{u"شرح"_s}, Right, DE::DepreciationDocuments, TextMarked}},
            .Break = {PageBreakForm::A, TLimitTest::Beyond, 3},
            .Carry = {TCarriedFrom::Never, TFooterTotals::LastPage, SumText, SumText},
            .Words = TWordsLine::LastPage,
            // The spender's signature beside the room for remarks written by hand.
            .Closing = SealAndRemarksBox(u"مهروامضاي هزينه کننده "_s)};
}
