#include "reports/printing/RpPeopleStatementsUnit.h"

#include <cmath>

#include "common/AmountUnit.h"
#include "reports/MethodsPeopleLedgers.h"
#include "reports/ReportParts.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/printing/RpInvoicePartsUnit.h"

using namespace Qt::StringLiterals;
using namespace DeclareReport;

namespace {

namespace R = PeopleLedgerRow;

// The word the titles print for the documents asked for.
QString documentsWord(const TReportContext &ctx)
{
    switch (ctx.Params.PersonKind) {
    case ptSeller: return u"خريد"_s;
    case PtExpense: return u"هزينه"_s;
    default: return u"فروش"_s;
    }
}

TPageText titleOf(const QString &caption)
{
    return [caption](const TReportContext &ctx) { return caption + documentsWord(ctx) + u")"_s + RLM; };
}

// A quantity in ten-thousandths, so that a column of them totals exactly.
std::int64_t exactQuantity(double quantity)
{
    return std::llround(quantity * 10000);
}

TCellData rowNumber(const TReportContext &ctx)
{
    return ctx.State.GroupRowNo;
}

TCellValue trimmed(const QString &column)
{
    return [column](const TReportContext &ctx) -> TCellData { return ctx.Field(column).asString().trimmed(); };
}

// What a row comes to: its amount less its discount plus its tax, each with the row's sign.
std::int64_t finalAmount(const TReportContext &ctx)
{
    return ctx.Field(R::TotalAmount).asInt64() - ctx.Field(R::TotalDiscount).asInt64() + ctx.Field(R::TotalTaxDuty).asInt64();
}

// On a person's first page his identity, on every page the line over the table.
void personBlocks(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    TakeBodyTop(ctx);
    rp.newLine();
    ctx.State.DescLines = {QString(), QString()};
    if (GroupsFirstPage(ctx))
        PrintPartyBlock(ctx, R::Person_Code, u"مشخصات شخص (طرف حساب) : "_s, true);
    rp.setFontSize(ctx.Settings.RpFontSize + 2);
    rp.printRight(u"شرح صورتحساب: "_s + RLM, ctx.State.RightEdge);
    PrintMoneyUnitSentence(ctx);
    rp.newLine();
}

// The goods ledger's sign of a row: its unsigned amounts go against the item on a return.
int sideOf(const TReportContext &ctx)
{
    return ctx.Field(R::CreditDebit).asInteger() > 0 ? 1 : -1;
}

// A column of the goods ledger's rows with the row's side; a return's discount and tax go back
// with its price, so the row's final amount is the whole return.
TCellValue withSide(const QString &column)
{
    return [column](const TReportContext &ctx) -> TCellData { return sideOf(ctx) * ctx.Field(column).asInt64(); };
}

TReportSpec statementShape(TReportSpec spec)
{
    spec.TotalsLabelColumns = 4;
    spec.Break = {PageBreakForm::A, TLimitTest::Beyond, 1};
    // Later pages of a person or an item open with what the earlier ones brought.
    spec.Carry = {TCarriedFrom::LaterPages, TFooterTotals::EveryPage};
    spec.Closing = SealAndRemarksBox(u"مهروامضا "_s);
    return spec;
}

} // namespace

TReportSpec PeopleLedgerReport(TReportType Type)
{
    const bool detail = Type == PeopleDetailLedger;
    TReportSpec spec{.Type = detail ? PeopleDetailLedger : PeopleLedger,
                     .Title = titleOf(detail ? u"صورتحساب اشخاص با جزئيات("_s : u"صورتحساب اشخاص("_s),
                     .LayoutRow = detail ? 65 : 50,
                     .Query = detail ? TMethods::PeopleDetailLedgerRows : TMethods::PeopleLedgerRows,
                     .TopLines = {PageNumberLine(0.5), FromDateLine(0.5), ToDateLine(1.0), PreparationDateLine(u"تاريخ تهيه گزارش : "_s, 1.0)},
                     .BelowTitle = personBlocks,
                     .Columns = {{{u"رديف"_s}, Center, rowNumber, Code},
                                 {{u"شماره سند"_s}, Center, R::DocCode, Code},
                                 {{u"تاريخ"_s}, Right, R::EventDate, EnclosedText}},
                     // A person a page, his rows numbered from 1.
                     .Group = {R::Person_Code, TGroupPolicy::NewPage}};
    if (detail) {
        spec.Columns << TReportColumn{{u"شرح کالا و خدمات"_s}, Right, trimmed(R::DocDescription), EnclosedText}
                     << TReportColumn{{u"واحد"_s}, Right, R::Unit_Name, MarkedText}
                     << TReportColumn{{u"مقدار"_s}, Right,
                                      // A return's quantity goes back, as its amount does.
                                      [](const TReportContext &ctx) -> TCellData {
                                          const std::int64_t quantity = exactQuantity(ctx.Field(R::Quantity).asFloat());
                                          return ctx.Field(R::TotalAmount).asInt64() < 0 ? -quantity : quantity;
                                      },
                                      SignedExactQuantity, Totalled}
                     << TReportColumn{{u"قيمت واحد"_s}, Right, R::Price, Amount};
        // Quantities are summed only while the person's rows share one unit.
        spec.Columns[5].TotalShown = [](const TReportContext &ctx) { return !ctx.State.GroupUnitsMixed; };
        spec.AfterRow = [](TReportContext &ctx) {
            TReportState &s = ctx.State;
            const QString unit = ctx.Field(R::Unit_Name).asString().trimmed();
            if (s.GroupRowNo <= 1) {
                s.GroupUnit = unit;
                s.GroupUnitsMixed = false;
            } else if (unit != s.GroupUnit) {
                s.GroupUnitsMixed = true;
            }
        };
    } else {
        // The kind of the document before its own text (none on expenses), on up to two lines.
        TReportColumn description{{u"مدارک و مستندات"_s}, Right,
                                  [](const TReportContext &ctx) -> TCellData {
                                      return ctx.Field(R::OperationType).asString() + u"-"_s
                                             + ctx.Field(R::DocDescription).asString().trimmed();
                                  },
                                  EnclosedText};
        description.Lines = 2;
        spec.Columns << description;
    }
    spec.Columns << TReportColumn{{u"مبلغ کل"_s}, Right, R::TotalAmount, SignedAmount, Totalled}
                 << TReportColumn{{u"تخفيفات"_s}, Right, R::TotalDiscount, Amount, Totalled}
                 << TReportColumn{{u"ماليات و عوارض"_s}, Right, R::TotalTaxDuty, Amount, Totalled}
                 << TReportColumn{{u"مبلغ نهايي"_s}, Right, finalAmount, SignedAmount, Totalled};
    return statementShape(std::move(spec));
}

TReportSpec GoodsLedgerReport()
{
    TReportSpec spec{
        .Type = GoodsLedger,
        .Title = titleOf(u"صورت حساب و گردش کالا("_s),
        .LayoutRow = 65,
        .Query = TMethods::GoodsLedgerRows,
        .TopLines = {PageNumberLine(0.5), RowFieldLine(0.5, Right, u"کد کالا: "_s, R::Sub_Code),
                     {1.0, Right, [](const TReportContext &ctx) { return u"نام کالا: "_s + ctx.Field(R::SubAcc_Name).asString() + RLM; }},
                     PreparationDateLine(u"تاريخ تهيه گزارش : "_s, 1.0),
                     {1.5, Left, [](const TReportContext &ctx) { return u"از تاريخ: "_s + RLM + ctx.Params.FromDate; }},
                     {2.0, Left, [](const TReportContext &ctx) { return u"تا تاريخ: "_s + RLM + ctx.Params.ToDate; }},
                     {2.0, Right, [](const TReportContext &ctx) { return u"واحد: "_s + ctx.Field(R::Unit_Name).asString() + RLM; }}},
        .BelowTitle =
            [](TReportContext &ctx) {
                ctx.State.DescLines = {QString(), QString()};
                TakeBodyTop(ctx);
                PrintMoneyUnitSentence(ctx);
                ctx.Rp.newLine();
            },
        .Columns = {{{u"رديف"_s}, Center, rowNumber, Code},
                    {{u"شماره سند"_s}, Center, R::DocCode, Code},
                    {{u"تاريخ"_s}, Right, R::EventDate, EnclosedText},
                    {{u"طرف حساب"_s}, Right, trimmed(R::FullName), EnclosedText},
                    {{u"موبايل"_s}, Right, R::Mobile, MarkedText},
                    {{u"مقدار"_s}, Right,
                     [](const TReportContext &ctx) -> TCellData { return sideOf(ctx) * exactQuantity(ctx.Field(R::Quantity).asFloat()); },
                     SignedExactQuantity, Totalled},
                    {{u"قيمت واحد"_s}, Right, withSide(R::Price), SignedAmount},
                    {{u"مبلغ کل"_s}, Right, withSide(R::TotalPrice), SignedAmount, Totalled},
                    {{u"تخفيفات"_s}, Right, withSide(R::TotalDiscount), SignedAmount, Totalled},
                    {{u"ماليات و عوارض"_s}, Right, withSide(R::TotalTaxDuty), SignedAmount, Totalled},
                    {{u"مبلغ نهايي"_s}, Right,
                     [](const TReportContext &ctx) -> TCellData {
                         const auto amount = [&](const QString &column) { return ctx.Field(column).asInt64(); };
                         return sideOf(ctx) * (amount(R::TotalPrice) - amount(R::TotalDiscount) + amount(R::TotalTaxDuty));
                     },
                     SignedAmount, Totalled}},
        // An item a page, its rows numbered from 1.
        .Group = {R::Sub_Code, TGroupPolicy::NewPage}};
    return statementShape(std::move(spec));
}
