/*
 * Describes the goods reports to the report engine: where the rows come from, which columns they
 * fill and what closes a page. A description starts from a frame shared by its family and takes
 * its last columns by report type, so query, figures and footer have to agree on that type. A cell
 * is a row field or a small function worked out on the current row. Where figures come from the
 * stock costing, a derive step supplies the fields those cells read. The print functions at the
 * end only fill in parameters and pass them to PrintReport.
 */
#include "reports/printing/RpStockReportsUnit.h"

#include <cstdint>
#include <cstdlib>

#include "common/AmountUnit.h"
#include "reports/MethodsStockReports.h"
#include "data/storage/TableNames.h"
#include "reports/ReportConventionsUnit.h"
#include "reports/ReportPageSetupUnit.h"
#include "reports/ReportParts.h"
#include "reports/ReportRowParts.h"
#include "reports/ReportSharedParts.h"
#include "reports/StockFigures.h"

using namespace Qt::StringLiterals;
using namespace DeclareReport;

QString ValuationMethodText(bool Fifo)
{
    return Fifo ? u"FIFO"_s : u"ميانگين موزون"_s;
}

namespace {

namespace R = StockRows;

// Joins the row's two name fields into one cell: "Tools" and "Hammer" print as "Tools/ Hammer".
// The statistics and the goods list read the single field AccName instead.
TCellData goodsName(const TReportContext &ctx)
{
    return ctx.Field(R::AccName1).asString() + u"/ "_s + ctx.Field(R::AccName2).asString();
}

// Looks at the print's flag and not at the row, so one print shows the same method beside all its
// goods.
TCellData methodText(const TReportContext &ctx)
{
    return ValuationMethodText(ctx.Params.Flags.has(TReportFlag::Fifo));
}

// The three columns that differ in the balance family.
QList<TReportColumn> balanceColumns(TReportType type)
{
    // The reorder list has no case of its own and takes the default columns. balanceTitle and the
    // query choice in GoodsBalanceReport fall back the same way, so a new type needs its place in
    // all three.
    switch (type) {
    case GoodsPriceQtyBasedBalance:
        return {{{u"تعداد موجودي"_s}, Right, CostColumns::Qty, Quantity},
                // A zero balance has no rate: nothing divides it.
                {{u"نرخ ميانگين"_s}, Right,
                 [](const TReportContext &ctx) {
                     // The stored float becomes an exact Stock::Quantity first, so the zero test
                     // and the division below use the same figure.
                     const Stock::Quantity qty = ExactQuantityOf(ctx.Field(CostColumns::Qty).asFloat());
                     if (qty == 0)
                         return TCellData(QString());
                     // The rate is value x QuantityScale / qty, the scale cancelling the one
                     // inside qty: a value of 1500 for 2.5 units gives 600. The absolute value is
                     // taken because a rate prints without a sign even when the value is negative.
                     return TCellData(AmountText(std::abs(Stock::PartOf(ctx.Field(CostColumns::Value).asInt64(), Stock::QuantityScale, qty))));
                 },
                 Text},
                // A row's value keeps its minus; a negative total prints between parentheses and
                // its words spell the amount without the sign.
                {.Caption = {u"مبلغ کل"_s}, .Justify = Right, .Value = CostColumns::Value, .Format = Amount, .Total = Totalled,
                 .TotalFormat = SignedAmount}};
    case GoodsQtyBasedBalance:
        return {{{u"تعداد خريد"_s}, Right, R::SumEntryQuatity, Quantity},
                {{u"تعداد فروش"_s}, Right, R::SumExitQuatity, Quantity},
                {{u"تعداد موجودي"_s}, Right, R::GoodsBalance, Quantity}};
    default:
        return {{{u"تعداد موجودي"_s}, Right, R::GoodsBalance, Quantity},
                {{u"حد سفارش"_s}, Right, R::ReorderLimit, Quantity},
                {{u"کمبود موجودي"_s}, Right, R::LessBalance, Quantity}};
    }
}

QString balanceTitle(TReportType type)
{
    switch (type) {
    case GoodsPriceQtyBasedBalance: return u"موجودي کالا-ريالي"_s;
    case GoodsQtyBasedBalance: return u"موجودي کالا-تعدادي"_s;
    default: return u"تجديد سفارش کالا"_s;
    }
}

// The dead-stock title with its threshold in the shortest form (12.5, 10).
QString deadStockTitle(double percent)
{
    // With a threshold of 0 or less the title speaks of unsold goods and names no percent.
    if (percent <= 0)
        return u"کالاهاي راکد(فروش نرفته)"_s;
    // The %g is only a mark for replace to find, not a printf format. QString::number keeps six
    // significant digits by default, so 12.3456789 would read 12.3457.
    return u" کالاهاي راکد(با فروش کمتر از %g درصد)"_s.replace(u"%g"_s, QString::number(percent, 'g'));
}

QString profitTitle(const TReportContext &ctx)
{
    // The title is a function here, not a fixed text as in the balances, because the dead-stock
    // percent is in the print's parameters, while GoodsProfitReport is given the type alone.
    switch (ctx.Params.Type) {
    case GoodsProfit: return u"سود(زيان) کالاها"_s;
    case GoodsFIFOProfitSummary: return u"سود(زيان) کالاها به روش ترتيبي"_s;
    default: return deadStockTitle(ctx.Params.DeadStockPercent);
    }
}

// quantity x price to a whole unit, halves to even.
std::int64_t timesPrice(double quantity, std::int64_t price)
{
    // 2.5 x 101 is 252.5 and becomes 252; 1.5 x 101 is 151.5 and becomes 152. The price may be
    // negative, as the profit column passes a difference of two averages.
    return Stock::PartOf(price, ExactQuantityOf(quantity), Stock::QuantityScale);
}

QList<TReportColumn> profitColumns(TReportType type)
{
    switch (type) {
    case GoodsProfit:
        return {{{u"تعداد خريد"_s}, Right, R::SumEntryQuatity, Quantity},
                {{u"تعداد فروش"_s}, Right, R::SumExitQuatity, Quantity},
                {{u"ميانگين خريد"_s}, Right, R::EntAveragePrice, Amount},
                {{u"ميانگين فروش"_s}, Right, R::ExtAveragePrice, Amount},
                {{u"مبلغ سود(زيان)"_s}, Right,
                 [](const TReportContext &ctx) {
                     // Gain per unit times the quantity sold: 10 sold at an average of 150 and
                     // bought at 120 give 10 x 30 = 300; sold at 100 they give -200. Taking the
                     // difference first leaves one rounding per row.
                     return TCellData(timesPrice(ctx.Field(R::SumExitQuatity).asFloat(),
                                                 ctx.Field(R::ExtAveragePrice).asInt64() - ctx.Field(R::EntAveragePrice).asInt64()));
                 },
                 SignedAmount, Totalled}};
    case GoodsFIFOProfitSummary:
        // Quantity sold, cost and sales are the cost fields of AddFifoProfit, not the query's
        // averages, so the profit is a plain subtraction: sales of 900 less a cost of 700 leave
        // 200.
        return {{{u"تعداد خريد"_s}, Right, R::SumEntryQuatity, Quantity},
                {{u"تعداد فروش"_s}, Right, CostColumns::Qty, Quantity},
                {{u"قيمت تمام شده"_s}, Right, CostColumns::Value, Amount},
                {{u"قيمت کل فروش"_s}, Right, CostColumns::Sales, Amount},
                {{u"مبلغ سود(زيان)"_s}, Right,
                 [](const TReportContext &ctx) { return TCellData(ctx.Field(CostColumns::Sales).asInt64() - ctx.Field(CostColumns::Value).asInt64()); },
                 SignedAmount, Totalled}};
    // GoodsDeadStock comes here. Its average sale price is a constant 0, whatever the row holds.
    default:
        // Dead stock is worth what is left of it, not what was once bought.
        return {{{u"تعداد خريد"_s}, Right, R::SumEntryQuatity, Quantity},
                {{u"تعداد فروش"_s}, Right, R::SumExitQuatity, Quantity},
                {{u"ميانگين خريد"_s}, Right, R::EntAveragePrice, Amount},
                {{u"ميانگين فروش"_s}, Right, [](const TReportContext &) { return TCellData(0); }, Amount},
                {{u"ارزش ريالي کالا"_s}, Right,
                 [](const TReportContext &ctx) {
                     // 4 left at an average purchase price of 250 are worth 1000. The column's
                     // total is therefore a stock value, although it stands where the other two
                     // types total a profit.
                     return TCellData(timesPrice(ctx.Field(R::OnHandQuatity).asFloat(), ctx.Field(R::EntAveragePrice).asInt64()));
                 },
                 SignedAmount, Totalled}};
    }
}

// Common last step of the print functions below. The parameters come by value, so the caller's own
// set is not touched.
bool printGoodsReport(TReportParams params, const TPrintHow &how)
{
    return PrintReport(params, how);
}

} // namespace

TReportSpec GoodsBalanceReport(TReportType Type)
{
    // Query and columns must match: the reorder columns read ReorderLimit and LessBalance from
    // their rows, while the priced columns read cost fields that no query choice here replaces.
    TReportSpec spec{.Type = Type,
                     .Title = balanceTitle(Type),
                     .LayoutRow = 52,
                     .Query = Type == GoodsReorderLimit           ? TMethods::GoodsReorderRows
                              : Type == GoodsPriceQtyBasedBalance ? GoodsMovedUpToEnd
                                                                  : TMethods::GoodsBalanceRows,
                     .TopLines = PageAndPreparationLines(),
                     .Columns = {{{u"رديف"_s}, Center, RowNumber, Code},
                                 {{u"کد کالا"_s}, Center, R::AccCode, Code},
                                 {{u"نام کالا"_s}, Right, goodsName, EnclosedText},
                                 {{u"شيوه ارزيابي"_s}, Center, methodText, EnclosedText},
                                 {{u"واحد"_s}, Right, R::Unit_Name, EnclosedText}},
                     .Break = {PageBreakForm::A, TLimitTest::AtLeast, 0}};
    // Appended after the five fixed columns, which makes eight; the order here is the order on
    // paper.
    spec.Columns << balanceColumns(Type);
    switch (Type) {
    case GoodsPriceQtyBasedBalance:
        // The quantity, rate and value cells read CostColumns fields, so this step has to stay
        // with the priced type; the other two types read the query's own balance.
        spec.Derive = AddPricedBalance;
        spec.BelowTitle = PrintMoneyUnitLine;
        spec.Carry = {TCarriedFrom::Never, TFooterTotals::EveryPage, CarriedToText, SumText};
        spec.Words = TWordsLine::LastPage;
        spec.WordsWithoutSign = true;
        spec.Closing = SealBesideBlankRemarks;
        break;
    case GoodsQtyBasedBalance:
        // None of these columns is Totalled: the goods are counted in different units, and a sum
        // over pieces and kilos would mean nothing.
        spec.Carry = {TCarriedFrom::Never, TFooterTotals::ClosingOnly};
        spec.Closing = SealBesideBlankRemarks;
        break;
    // The reorder list keeps the defaults for totals, words and closing, and has no money unit
    // line because its figures are quantities.
    default:
        break;
    }
    return spec;
}

TReportSpec GoodsProfitReport(TReportType Type)
{
    // The three types share one query. Only the first-in-first-out summary needs a derive step;
    // the others find their averages in the row and finish the sum in the last cell.
    TReportSpec spec{.Type = Type,
                     .Title = profitTitle,
                     .LayoutRow = 60,
                     .Query = TMethods::GoodsProfitRows,
                     .Derive = Type == GoodsFIFOProfitSummary ? AddFifoProfit : nullptr,
                     .TopLines = PageAndPreparationLines() << ParamDateLine(0.5, Right, u"از تاريخ: "_s, &TReportParams::FromDate, TDateLineForm::WhenGiven)
                                             << ParamDateLine(1.0, Right, u"تا تاريخ: "_s, &TReportParams::ToDate, TDateLineForm::WhenGiven),
                     .BelowTitle = PrintMoneyUnitLine,
                     .Columns = {{{u"رديف"_s}, Center, RowNumber, Code},
                                 {{u"کد کالا"_s}, Center, R::AccCode, Code},
                                 {{u"نام کالا"_s}, Right, goodsName, EnclosedText},
                                 {{u"واحد"_s}, Center, R::Unit_Name, EnclosedText}},
                     .Break = {PageBreakForm::A, TLimitTest::AtLeast, 0},
                     .Carry = {TCarriedFrom::Never, TFooterTotals::EveryPage, CarriedToText, SumText},
                     .Words = TWordsLine::LastPage,
                     .Closing = SealBesideBlankRemarks};
    // Five columns follow the fixed four. In each of the three sets just the last is Totalled, so
    // the footer and the amount in words speak of that column.
    spec.Columns << profitColumns(Type);
    return spec;
}

TReportSpec GoodsStatisticsReport()
{
    // No column is Totalled, as average prices and mixed units do not add up, so no carry or words
    // line is set either.
    return {.Type = GoodsStatistics,
            .Title = u"آمار کالاها"_s,
            .LayoutRow = 62,
            .Query = TMethods::GoodsStatisticsRows,
            .TopLines = PageAndPreparationLines(),
            .BelowTitle = PrintMoneyUnitLine,
            .Columns = {{{u"کد کالا"_s}, Center, R::AccCode, Code},
                        {{u"نام کالا"_s}, Right, R::AccName, EnclosedText},
                        {{u"واحد"_s}, Center, R::Unit_Name, EnclosedText},
                        {{u"محل نگهداري"_s}, Right, R::PlaceHolder, EnclosedText},
                        {{u"تعداد خريد"_s}, Right, R::SumEntryQuatity, Quantity},
                        {{u"تعداد فروش"_s}, Right, R::SumExitQuatity, Quantity},
                        {{u"تعداد موجودي"_s}, Right, R::GoodsBalance, Quantity},
                        {{u"ميانگين خريد"_s}, Right, R::EntAveragePrice, Amount},
                        {{u"ميانگين فروش"_s}, Right, R::ExtAveragePrice, Amount}},
            .Break = {PageBreakForm::A, TLimitTest::AtLeast, 0}};
}

TReportSpec GoodsDetailReport()
{
    namespace A = Db::Subsidiary_Accounts;
    // Apart from the name, the columns use the account table's own field names, so the query has
    // to return those beside AccName.
    return {.Type = DisplayGoodsDetail,
            .Title = u"مشخصات کالا"_s,
            .LayoutRow = 67,
            .Query = TMethods::GoodsDetailRows,
            .TopLines = PageAndPreparationLines(),
            .BelowTitle = [](TReportContext &ctx) { ctx.Rp.newLine(); },
            .Columns = {{{u"رديف"_s}, Center, RowNumber, Code},
                        {{u"کد کالا"_s}, Center, A::Sub_Code, MarkedText},
                        {.Caption = {u"نام کالا"_s}, .Value = R::AccName, .Format = MarkedText, .CaptionJustify = Right},
                        {{u"واحد"_s}, Center, A::Unit_Name, MarkedText},
                        {{u"تاريخ انقضاء"_s}, Right, A::Expire_Date, MarkedText},
                        {.Caption = {u"قيمت خريد"_s}, .Value = A::PurchasePrice, .Format = Amount, .CaptionJustify = Right},
                        {.Caption = {u"قيمت فروش"_s}, .Value = A::SalePrice, .Format = Amount, .CaptionJustify = Right},
                        // A goods item with a bar code takes two lines, the bars over both.
                        {{u"بارکد"_s}, Right, A::Barcode, Ean13}},
            .Break = {PageBreakForm::A, TLimitTest::AtLeast, 0, false}};
}

bool PrintGoodsItemBalance(std::int64_t GoodsCode, bool Fifo, const TPrintHow &How)
{
    TReportParams params;
    params.Type = GoodsPriceQtyBasedBalance;
    // Fifo is set to the caller's choice, on or off, and methodText prints it; ZeroStock is set in
    // both cases.
    params.Flags.set(TReportFlag::Fifo, Fifo).set(TReportFlag::ZeroStock);
    // The filter names the goods item and no warehouse, so the balance is not narrowed to one
    // store.
    params.Filter << TFilterTerm::equals(TFilterRole::GoodsCode, qlonglong(GoodsCode));
    return printGoodsReport(params, How);
}

bool PrintGoodsList(const QList<std::int64_t> &GoodsCodes, const TPrintHow &How)
{
    TReportParams params;
    params.Type = DisplayGoodsDetail;
    // An empty list adds no filter term at all, and that is what makes the report list every goods
    // item.
    if (!GoodsCodes.isEmpty()) {
        QVariantList codes;
        // QVariant takes a qlonglong but not a plain long, which std::int64_t is on some
        // platforms; the cast makes the code build on both.
        for (std::int64_t code : GoodsCodes)
            codes << qlonglong(code);
        params.Filter << TFilterTerm::in(TFilterRole::GoodsCode, codes);
    }
    return printGoodsReport(params, How);
}

bool PrintReorderList(const QString &ToDate, const TPrintHow &How)
{
    TReportParams params;
    params.Type = GoodsReorderLimit;
    // Only the upper date is set; the lower one keeps its default.
    params.ToDate = ToDate;
    return printGoodsReport(params, How);
}

bool PrintGoodsStatistics(const TPrintHow &How)
{
    TReportParams params;
    params.Type = GoodsStatistics;
    return printGoodsReport(params, How);
}
