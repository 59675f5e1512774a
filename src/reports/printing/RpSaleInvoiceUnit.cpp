/*
 * Describes three printed forms of one sale invoice, all fed by the same query, so a change to its
 * columns touches all of them. The two paper forms share their top lines, the blocks under the
 * title and their first four columns; the roll receipt has its own. The official form shows price,
 * discount and tax in separate columns, while the other two print a unit price worked out from the
 * row's final amount. The receipt also keeps a running discount in the report state: it is set to
 * zero under the title, grows after each row and is printed below the rows.
 */
#include "reports/printing/RpSaleInvoiceUnit.h"

#include <cmath>

#include "common/AmountUnit.h"
#include "common/UtilsUnit.h"
#include "data/MethodsReports.h"
#include "data/storage/TableNames.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/ReportSharedParts.h"
#include "reports/printing/RpInvoicePartsUnit.h"

using namespace Qt::StringLiterals;
using namespace DeclareReport;

namespace {

namespace V = Db::View_DisplaySaleFactor;

const QString SaleInvoiceTitle = u"صورتحساب فروش کالا يا خدمات"_s;
const QString ItemsCaption = u"مشخصات کالا(خدمات): "_s;
const QString ReceiptDiscountText = u"تخفيف"_s;
const TInvoiceColumns SaleColumns{V::SaleDocuments, V::Person_Code, V::Sale_Date, 0, V::ExitType_Tag};

// Codes outside 1 to 3 give an empty text and leave the caption standing alone. The ordinary buyer
// is 2 here, whereas the ordinary seller on a purchase invoice is 1, so the two tables cannot be
// merged.
QString buyerKindText(int buyerType)
{
    switch (buyerType) {
    case 1: return u"فروش توسط ماشينهاي فروش POS"_s;
    case 2: return u"عادي"_s;
    case 3: return u"طرف معامله خارجي که در ايران اقامت و فعاليت اقتصادي ندارد"_s;
    default: return {};
    }
}

// The information lines both paper forms print above the title.
QList<TTopLine> saleTopLines()
{
    return DocumentTopLines(V::Sale_Code, V::Sale_Date)
           << QList<TTopLine>{RowFieldLine(1.0, Left, u"نوع فاکتور : "_s, V::Exit_Type),
                              {1.5, Left, [](const TReportContext &ctx) {
                                   // The closing mark keeps a text that ends in Latin letters,
                                   // like that of code 1, in its place in the right-to-left line.
                                   return u"نوع خريدار : "_s + RLM + buyerKindText(ctx.Field(V::BuyerType).asInteger()) + RLM;
                               }}};
}

// Under the title: the seller (and with the buyer, the official form's buyer) on an invoice's
// first page, then the line over the items.
TPagePart saleBlocks(bool withBuyer)
{
    // withBuyer is captured by value because the part is run after this function has returned.
    return [withBuyer](TReportContext &ctx) {
        TakeBodyTop(ctx);
        // Done before the page is tested, so continuation pages take the remarks and the balance
        // as well.
        TakeInvoiceRemarksAndBalance(ctx, SaleColumns);
        if (GroupsFirstPage(ctx)) {
            PrintSellerBlock(ctx);
            if (withBuyer)
                PrintPartyBlock(ctx, V::Person_Code, u"مشخصات خريدار(طرف حساب) : "_s, false);
        } else {
            // On a continuation page an empty line stands in for the blocks and keeps the items'
            // caption off the title.
            ctx.Rp.newLine();
        }
        PrintItemsCaptionLine(ctx, ItemsCaption);
    };
}

// These columns are copied into both paper forms, so a change here alters the two of them; the
// receipt declares its own.
const TReportColumn EntryNumber{{u"رديف"_s}, Center, V::Entry_No, Code};
const TReportColumn GoodsCode{{u"کد کالا"_s}, Center, V::Sub_Code, Code};
// This call runs while the program is still setting up its globals, so GoodsDescriptionColumn must
// not come to depend on a global of another source file that is itself built at start-up.
const TReportColumn Description = GoodsDescriptionColumn(u"شرح کالا يا خدمات"_s, V::GenAcc_Name, V::SubAcc_Name);
const TReportColumn Unit{{u"واحد"_s}, Center, V::UnitName, MarkedText};

// The unit price net of the row's discount, as the simple invoice and the receipt print it.
// The unit price the row's amount comes to: after a discount over the whole invoice it takes the
// decimals that make price x quantity read as the amount.
QString rowUnitPrice(const TReportContext &ctx)
{
    // SumAmount is what the official form heads as the total with tax and duty, so this price
    // holds them too, besides the discount. Ten units with a SumAmount of 1,090 come to 109 each,
    // whatever the Price column says.
    return RowUnitPriceText(ctx.Field(V::SumAmount).asInt64(), ctx.Field(V::Quantity).asFloat());
}

} // namespace

// The money columns read as a sum along the row: 1,000 less a discount of 100 is 900, and with 90
// of tax and duty 990. Each figure is taken from the query and none is worked out here, so the
// query has to keep them in step.
TReportSpec OfficialSaleInvoiceReport()
{
    return {.Type = DisplaySaleInvoice,
            .Title = InvoiceTitle(SaleInvoiceTitle, V::ExitType_Tag, V::Exit_Type),
            .LayoutRow = 40,
            .Query = TMethods::SaleInvoiceRows,
            .TopLines = saleTopLines(),
            .BelowTitle = saleBlocks(true),
            .Columns = {EntryNumber, GoodsCode, Description, Unit,
                        {{u"تعداد"_s}, Right, V::Quantity, Quantity},
                        {{u"مبلغ واحد"_s}, Right, V::Price, Amount},
                        {{u"مبلغ کل"_s}, Right, V::TotalPrice, Amount, Totalled},
                        {{u"مبلغ تخفيف"_s}, Right, V::DiscountAmount, Amount, Totalled},
                        {{u"مبلغ کل"_s, u"پس از تخفيف"_s}, Right, V::NetAmount, Amount, Totalled},
                        {{u"جمع ماليات"_s, u"و عوارض"_s}, Right, V::SumTaxDuty, Amount, Totalled},
                        {{u"جمع مبلغ کل با"_s, u"ماليات و عوارض"_s}, Right, V::SumAmount, Amount, Totalled}},
            .Group = {V::Sale_Code, TGroupPolicy::NewPage},
            .Break = {PageBreakForm::C, TLimitTest::Beyond, 3},
            .SolidRowLines = true,
            .Carry = {TCarriedFrom::EveryPage, TFooterTotals::EveryPage},
            .Words = TWordsLine::LastPage,
            .Closing = InvoiceClosing(u"مهروامضاي خريدار "_s, u"مهروامضاي فروشنده "_s)};
}

// Shows neither the listed price nor the discount, because its unit price already contains the
// discount. Its single total is over SumAmount, the same column the official form ends with, so
// both forms of an invoice close on the same figure.
TReportSpec SimpleSaleInvoiceReport()
{
    return {.Type = DisplaySimpleSaleInvoice,
            .Title = InvoiceTitle(u"صورتحساب فروش کالا(خدمات)"_s, V::ExitType_Tag, V::Exit_Type),
            .LayoutRow = 69,
            .Query = TMethods::SaleInvoiceRows,
            .TopLines = saleTopLines(),
            .BelowTitle = saleBlocks(false),
            .Columns = {EntryNumber, GoodsCode, Description, Unit,
                        {{u"تعداد/مقدار"_s}, Right, V::Quantity, Quantity},
                        {{u"مبلغ واحد"_s}, Right, rowUnitPrice},
                        // The row's own amount, so the rows add up to the invoice's total.
                        {{u"مبلغ کل"_s}, Right, V::SumAmount, Amount, Totalled}},
            .Group = {V::Sale_Code, TGroupPolicy::NewPage},
            .Break = {PageBreakForm::A, TLimitTest::Beyond, 3},
            .SolidRowLines = true,
            .Carry = {TCarriedFrom::WhenAboveZero, TFooterTotals::EveryPage},
            .Words = TWordsLine::LastPage,
            .Closing = InvoiceClosing(u"مهروامضاي خريدار "_s, u"مهروامضاي فروشنده "_s)};
}

// Takes a character to be 13 thousandths of the font size wide, in the units of the width. A width
// of 2.6 at size 8 gives 2.6 / 0.104 = 25 characters. The result is rounded to the nearest whole
// number, not down.
int ThermalRemarksWidth(double width, int fontSize)
{
    // A size of zero would divide by zero and a negative one would give a negative count, so the
    // width itself is rounded and used as the count.
    if (fontSize <= 0)
        return int(std::lround(width));
    return int(std::lround(width / (fontSize * 13.0 / 1000.0)));
}

// Has no group and turns the page-break test off, so the rows run on down the roll. Rows are
// numbered by their position in the query, not by the stored entry number.
TReportSpec ThermalReceiptReport()
{
    // Under the roll's title: the buyer, the remarks in a box of one or two lines, the items' line.
    const TPagePart buyerAndRemarks = [](TReportContext &ctx) {
        ReportCanvas &rp = ctx.Rp;
        TReportState &s = ctx.State;
        const double width = rp.pageWidth() - rp.marginRight() - rp.marginLeft();
        s.DescLines = {};
        // This part runs before the rows, which makes it the place to start the discount from
        // zero; AfterRow below adds to it, so a sum left from before would show up on this
        // receipt.
        s.InvoiceDiscount = 0;
        SplitAtWidth(ctx.Field(V::SaleDocuments).asString(), ThermalRemarksWidth(width, ctx.Settings.RpFontSize),
                     s.DescLines[0], s.DescLines[1]);
        rp.setFontSize(ctx.Settings.RpFontSize);
        rp.printRight(u"خريدار : "_s + RLM + RLM + u"(کد: "_s + ctx.Field(V::Person_Code).asString() + u") "_s
                          + ctx.Field(V::FullName).asString() + RLM,
                      s.RightEdge);
        rp.newLine();
        rp.setBold(false);
        // Draws one cell across the printable width. The tab is set anew for each line because the
        // two lines of a box need different sides.
        const auto remarksRow = [&](const QString &line, std::uint8_t lines) {
            rp.clearTabs();
            SetTabAt(ctx, rp.marginLeft(), width, Right, lines, s.BodyShade);
            rp.printTab(RLM + line);
            rp.newLine();
        };
        // Two lines are drawn as one box: the first lacks its bottom side and the second its top.
        // A single line gets all four sides, and empty remarks still print an empty box.
        if (!s.DescLines[1].isEmpty()) {
            remarksRow(s.DescLines[0], BoxLeft | BoxRight | BoxTop);
            remarksRow(s.DescLines[1], BoxLeft | BoxRight | BoxBottom);
        } else {
            remarksRow(s.DescLines[0], BoxAll);
        }
        rp.setBold(true);
        rp.printRight(ItemsCaption + RLM, s.RightEdge);
        rp.newLine();
    };
    return {.Type = PrintOnThermalPrinter,
            .Title = InvoiceTitle(SaleInvoiceTitle, V::ExitType_Tag, V::Exit_Type),
            .LayoutRow = 68,
            .Page = {.Roll = true},
            .Query = TMethods::SaleInvoiceRows,
            .TopLines = {{0.2, Right, [](const TReportContext &ctx) { return u"شماره : "_s + ctx.Field(V::Sale_Code).asString(); }},
                         RowFieldLine(0.2, Left, u"تاريخ : "_s, V::Sale_Date)},
            .BelowTitle = buyerAndRemarks,
            .Columns = {{{u"رديف"_s}, Center, [](const TReportContext &ctx) { return QString::number(ctx.Rows().recNo()); }},
                        {{u"شرح"_s}, Center,
                         [](const TReportContext &ctx) { return RLM + ReorderMixedText(ctx.Field(V::SubAcc_Name).asString()); }},
                        {{u"تعداد"_s}, Center, V::Quantity, Quantity},
                        {{u"قيمت"_s}, Right, rowUnitPrice},
                        // The row's own amount, so the rows add up to the receipt's total.
                        {{u"جمع"_s}, Right, V::SumAmount, Amount, Totalled}},
            .TotalsLabelColumns = 3,
            // The rows are priced after their discounts: what was taken off them stands under them.
            .AfterRow = [](TReportContext &ctx) { ctx.State.InvoiceDiscount += ctx.Field(V::DiscountAmount).asInt64(); },
            .AfterRows =
                [](TReportContext &ctx) {
                    // A sum of zero or below prints no discount line.
                    if (ctx.State.InvoiceDiscount <= 0)
                        return;
                    // The two cells span the five columns, three and two, and must change with the
                    // column list. The line is for information and is not subtracted from the
                    // total: rows of 900 and 450 after discounts of 100 and 50 total 1,350, and
                    // this line shows 150.
                    RecordTableRow(ctx, PrintSpannedRow(ctx, {TSpanCell{1, 3, ReceiptDiscountText},
                                                              TSpanCell{4, 5, AmountText(ctx.State.InvoiceDiscount), Right}},
                                                        RowBoxLines, ctx.State.BodyShade));
                    ctx.Rp.newLine();
                },
            .Break = {.Test = TLimitTest::Never},
            .Shading = TShading::Unshaded,
            .Carry = {TCarriedFrom::Never, TFooterTotals::LastPage},
            .Words = TWordsLine::LastPage};
}
