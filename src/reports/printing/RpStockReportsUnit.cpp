#include "reports/printing/RpStockReportsUnit.h"

#include <QSqlError>

#include <cstdint>
#include <cstdlib>

#include "common/AmountUnit.h"
#include "data/MethodsSql.h"
#include "data/MethodsStockReports.h"
#include "data/TableNames.h"
#include "data/Session.h"
#include "reports/ReportConventionsUnit.h"
#include "reports/ReportPageSetupUnit.h"
#include "reports/ReportParts.h"
#include "reports/printing/TradeDocumentPrints.h"
#include "stock/StockValuation.h"

using namespace Qt::StringLiterals;
using namespace DeclareReport;

QString ValuationMethodText(bool Fifo)
{
    return Fifo ? u"FIFO"_s : u"ميانگين موزون"_s;
}

namespace {

namespace R = StockRows;

// Figures the costing adds to the rows.
const QString CostQty = u"CostQty"_s;
const QString CostValue = u"CostValue"_s;
const QString CostSales = u"CostSales"_s;

double quantityOf(Stock::Quantity qty)
{
    return double(qty) / double(Stock::QuantityScale);
}

Stock::Quantity exactQuantity(double qty)
{
    return std::llround(qty * double(Stock::QuantityScale));
}

bool valued(const Stock::TValuationRequest &request, std::vector<Stock::TGoodsFigures> &figures)
{
    if (request.Goods.isEmpty())
        return true;
    QSqlDatabase db = CurrentConnection();
    if (const QSqlError error = Stock::ValueStock(db, request, figures); error.isValid()) {
        ReportDatabaseError(QueryErrorText, error);
        return false;
    }
    return true;
}

bool pricedBalanceFigures(const TReportParams &params, ReportQuery &rows)
{
    const Stock::TValuationRequest request = ValuationOfRows(params, rows);
    std::vector<Stock::TGoodsFigures> figures;
    if (!valued(request, figures))
        return false;
    const bool zeros = params.Flags.has(TReportFlag::ZeroStock);
    AddRowColumns(rows, {CostQty, CostValue}, [&](int r) -> std::optional<QVariantList> {
        const Stock::TGoodsFigures &f = figures[std::size_t(r)];
        if (f.ClosingQty == 0 && !zeros)
            return std::nullopt;
        return QVariantList{quantityOf(f.ClosingQty), qlonglong(f.ClosingValue)};
    });
    return true;
}

// First in, first out over the dates: the exits of the range taken from the layers everything
// before them built.
bool fifoProfitFigures(const TReportParams &params, ReportQuery &rows)
{
    Stock::TValuationRequest request = ValuationOfRows(params, rows);
    request.Method = Stock::TCostMethod::Fifo;
    request.FromDate = params.FromDate;
    std::vector<Stock::TGoodsFigures> figures;
    if (!valued(request, figures))
        return false;
    AddRowColumns(rows, {CostQty, CostValue, CostSales}, [&](int r) -> std::optional<QVariantList> {
        const Stock::TGoodsFigures &f = figures[std::size_t(r)];
        return QVariantList{quantityOf(f.SoldQty), qlonglong(f.CostOfSales), qlonglong(f.Sales)};
    });
    return true;
}

TCellData runningNumber(const TReportContext &ctx)
{
    return ctx.Rows().recNo();
}

TCellData goodsName(const TReportContext &ctx)
{
    return ctx.Field(R::AccName1).asString() + u"/ "_s + ctx.Field(R::AccName2).asString();
}

TCellData methodText(const TReportContext &ctx)
{
    return ValuationMethodText(ctx.Params.Flags.has(TReportFlag::Fifo));
}

// A line at the right when its date is set.
TTopLine dateLine(double top, const QString &caption, QString TReportParams::*date)
{
    return {top, TabJustify::Right, [caption, date](const TReportContext &ctx) {
                const QString &value = ctx.Params.*date;
                return value.isEmpty() ? QString() : caption + RLM + value;
            }};
}

QList<TTopLine> pageLines()
{
    return {PageNumberLine(), PreparationDateLine(u"تاريخ تهيه گزارش : "_s)};
}

void moneyUnitLine(TReportContext &ctx)
{
    PrintMoneyUnitSentence(ctx);
    ctx.Rp.newLine();
}

// The remarks box under the last page's total: the seal and signature at the left, the remarks at
// the right.
void remarksBlock(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    s.QuarterWidth = (s.RpPageWidth - s.RpMarginRight - s.RpMarginLeft) / 4;
    const double left = rp.marginLeft();
    rp.clearTabs();
    SetTabAt(ctx, left, s.QuarterWidth, TabJustify::Center, BoxLeft | BoxTop, s.BodyShade);
    SetTabAt(ctx, left + s.QuarterWidth, 3 * s.QuarterWidth, TabJustify::Right, BoxRight | BoxTop, s.BodyShade);
    rp.printTab(u"مهروامضا "_s);
    rp.printTab(u"توضيحات: "_s + s.DescLines[0] + RLM);
    rp.newLine();
    rp.clearTabs();
    SetTabAt(ctx, left, s.QuarterWidth, TabJustify::Center, BoxLeft | BoxBottom, s.BodyShade);
    SetTabAt(ctx, left + s.QuarterWidth, 3 * s.QuarterWidth, TabJustify::Right, BoxRight | BoxBottom, s.BodyShade);
    rp.printTab(QString());
    rp.printTab(s.DescLines[1] + RLM);
    rp.newLine();
}

// The three columns that differ in the balance family.
QList<TReportColumn> balanceColumns(TReportType type)
{
    switch (type) {
    case GoodsPriceQtyBasedBalance:
        return {{{u"تعداد موجودي"_s}, Right, CostQty, Quantity},
                // A zero balance has no rate: nothing divides it.
                {{u"نرخ ميانگين"_s}, Right,
                 [](const TReportContext &ctx) {
                     const Stock::Quantity qty = exactQuantity(ctx.Field(CostQty).asFloat());
                     if (qty == 0)
                         return TCellData(QString());
                     return TCellData(AmountText(std::abs(Stock::PartOf(ctx.Field(CostValue).asInt64(), Stock::QuantityScale, qty))));
                 },
                 Text},
                {{u"مبلغ کل"_s}, Right, CostValue, Amount, Totalled}};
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
    if (percent <= 0)
        return u"کالاهاي راکد(فروش نرفته)"_s;
    return u" کالاهاي راکد(با فروش کمتر از %g درصد)"_s.replace(u"%g"_s, QString::number(percent, 'g'));
}

QString profitTitle(const TReportContext &ctx)
{
    switch (ctx.Params.Type) {
    case GoodsProfit: return u"سود(زيان) کالاها"_s;
    case GoodsFIFOProfitSummary: return u"سود(زيان) کالاها به روش ترتيبي"_s;
    default: return deadStockTitle(ctx.Params.DeadStockPercent);
    }
}

// quantity x price to a whole unit, halves to even.
std::int64_t timesPrice(double quantity, std::int64_t price)
{
    return Stock::PartOf(price, exactQuantity(quantity), Stock::QuantityScale);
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
                     return TCellData(timesPrice(ctx.Field(R::SumExitQuatity).asFloat(),
                                                 ctx.Field(R::ExtAveragePrice).asInt64() - ctx.Field(R::EntAveragePrice).asInt64()));
                 },
                 SignedAmount, Totalled}};
    case GoodsFIFOProfitSummary:
        return {{{u"تعداد خريد"_s}, Right, R::SumEntryQuatity, Quantity},
                {{u"تعداد فروش"_s}, Right, CostQty, Quantity},
                {{u"قيمت تمام شده"_s}, Right, CostValue, Amount},
                {{u"قيمت کل فروش"_s}, Right, CostSales, Amount},
                {{u"مبلغ سود(زيان)"_s}, Right,
                 [](const TReportContext &ctx) { return TCellData(ctx.Field(CostSales).asInt64() - ctx.Field(CostValue).asInt64()); },
                 SignedAmount, Totalled}};
    default:
        // Dead stock is worth what is left of it, not what was once bought.
        return {{{u"تعداد خريد"_s}, Right, R::SumEntryQuatity, Quantity},
                {{u"تعداد فروش"_s}, Right, R::SumExitQuatity, Quantity},
                {{u"ميانگين خريد"_s}, Right, R::EntAveragePrice, Amount},
                {{u"ميانگين فروش"_s}, Right, [](const TReportContext &) { return TCellData(0); }, Amount},
                {{u"ارزش ريالي کالا"_s}, Right,
                 [](const TReportContext &ctx) {
                     return TCellData(timesPrice(ctx.Field(R::OnHandQuatity).asFloat(), ctx.Field(R::EntAveragePrice).asInt64()));
                 },
                 SignedAmount, Totalled}};
    }
}

bool printGoodsReport(TReportParams params, const TPrintHow &how)
{
    InstallReportPrinting();
    return PrintReport(params, how);
}

// ---- the goods list: two lines for a goods item with a bar code, the bars over both ----

const QStringList GoodsDetailCaptions{u"رديف"_s,        u"کد کالا"_s,   u"نام کالا"_s,   u"واحد"_s,
                                      u"تاريخ انقضاء"_s, u"قيمت خريد"_s, u"قيمت فروش"_s, u"بارکد"_s};
constexpr double BarModule = 0.045, BarHeight = 1.0, BarLeftInset = 0.4;

void goodsDetailHeader(TReportContext &ctx)
{
    TReportState &s = ctx.State;
    ReportCanvas &rp = ctx.Rp;
    BeginReportHeader(ctx);
    s.DescLines = {};
    for (const TTopLine &line : pageLines())
        if (const QString text = line.Text(ctx); !text.isEmpty())
            PrintHeaderLineAt(ctx, line.Top, text, line.Side);
    PrintReportTitleBand(ctx, u"مشخصات کالا"_s);
    rp.newLine();
    TakeBodyTop(ctx);
    SetCaptionFont(ctx);
    SetSolidPen(ctx);
    rp.clearTabs();
    for (int c = 1; c <= GoodsDetailCaptions.size(); ++c)
        SetColumnTab(ctx, c, c == 3 || c == 6 || c == 7 ? TabJustify::Right : TabJustify::Center, BoxAll, s.HeaderShade);
    for (const QString &caption : GoodsDetailCaptions)
        rp.printTab(caption);
    rp.newLine();
    if (rp.table().Labels.isEmpty())
        rp.table().Labels = GoodsDetailCaptions;
    rp.setBold(false);
}

void goodsDetailBody(TReportContext &ctx)
{
    TReportState &s = ctx.State;
    ReportCanvas &rp = ctx.Rp;
    ReportQuery &rows = ctx.Queries.HelpQuery;
    namespace A = Db::Subsidiary_Accounts;
    ApplyPageBreakRule(ctx, PageBreakForm::A);
    SetRowPen(ctx);
    SetBodyFont(ctx);
    s.GroupFinished = false;
    s.RowShade = 0;
    int number = 0;
    for (rows.first(); !rows.eof();) {
        const QString barcode = ctx.Field(A::Barcode).asString().trimmed();
        const bool bars = !barcode.isEmpty();
        const int shade = NextRowShade(ctx);
        const QStringList cells{PlainNumber(++number),
                                RLM + ctx.Field(A::Sub_Code).asString(),
                                RLM + ctx.Field(R::AccName).asString(),
                                RLM + ctx.Field(A::Unit_Name).asString(),
                                RLM + ctx.Field(A::Expire_Date).asString(),
                                AmountText(ctx.Field(A::PurchasePrice).asInt64()),
                                AmountText(ctx.Field(A::SalePrice).asInt64()),
                                QString()};
        rp.clearTabs();
        for (int c = 1; c <= cells.size(); ++c)
            SetColumnTab(ctx, c, c <= 4 && c != 3 ? TabJustify::Center : TabJustify::Right,
                         bars ? std::uint8_t(BoxLeft | BoxRight) : std::uint8_t(BoxLeft | BoxRight | BoxBottom), shade);
        for (const QString &text : cells)
            rp.printTab(text);
        RecordTableRow(ctx, cells.mid(0, 7) << barcode);
        if (bars) {
            rp.newLine();
            rp.clearTabs();
            for (int c = 1; c <= cells.size(); ++c)
                SetColumnTab(ctx, c, TabJustify::Right, BoxLeft | BoxRight | BoxBottom, shade);
            for (int c = 1; c <= cells.size(); ++c)
                rp.printTab(QString());
            // Over the two lines of the row, in the bar-code column.
            const double bottom = rp.yPos() + rp.lineHeight();
            const double width = 95 * BarModule;
            rp.printBarcodeEan13(ColumnLeft(ctx, 8) + BarLeftInset, bottom - BarHeight - 0.1, width, BarHeight, barcode);
        }
        rp.newLine();
        rp.clearTabs();
        rows.next();
        if (!rows.eof() && LineLimitReached(ctx, false)) {
            rp.newPage();
            SetBodyFont(ctx);
        }
    }
}

} // namespace

// The priced balance lists the goods moved up to its date, each at its quantity and value on that
// date, so that the rate is the value of what the quantity counts.
SqlCondition GoodsMovedUpToEnd(const TReportParams &Params)
{
    TReportParams upToEnd = Params;
    upToEnd.FromDate.clear();
    upToEnd.FromDocCode = upToEnd.ToDocCode = 0;
    upToEnd.Flags.set(TReportFlag::ZeroStock);
    return TMethods::GoodsBalanceRows(upToEnd);
}

Stock::TValuationRequest ValuationOfRows(const TReportParams &Params, const ReportQuery &Rows)
{
    Stock::TValuationRequest request;
    request.Method = Params.Flags.has(TReportFlag::Fifo) ? Stock::TCostMethod::Fifo : Stock::TCostMethod::MovingAverage;
    request.ToDate = Params.ToDate;
    const int code = Rows.column(R::AccCode);
    for (int r = 0; r < Rows.recordCount(); ++r)
        request.Goods << Rows.fieldAt(r, code).asInt64();
    if (Params.FromWarehouse != 0 || Params.ToWarehouse != 0)
        request.Scope.WarehouseRange = Stock::TCodeRange{Params.FromWarehouse, Params.ToWarehouse != 0 ? Params.ToWarehouse : INT64_MAX};
    return request;
}

TReportSpec GoodsBalanceReport(TReportType Type)
{
    TReportSpec spec{.Type = Type,
                     .Title = balanceTitle(Type),
                     .LayoutRow = 52,
                     .Query = Type == GoodsReorderLimit           ? TMethods::GoodsReorderRows
                              : Type == GoodsPriceQtyBasedBalance ? GoodsMovedUpToEnd
                                                                  : TMethods::GoodsBalanceRows,
                     .TopLines = pageLines(),
                     .Columns = {{{u"رديف"_s}, Center, runningNumber, Code},
                                 {{u"کد کالا"_s}, Center, R::AccCode, Code},
                                 {{u"نام کالا"_s}, Right, goodsName, EnclosedText},
                                 {{u"شيوه ارزيابي"_s}, Center, methodText, EnclosedText},
                                 {{u"واحد"_s}, Right, R::Unit_Name, EnclosedText}},
                     .Break = {PageBreakForm::A, TLimitTest::AtLeast, 0}};
    spec.Columns << balanceColumns(Type);
    switch (Type) {
    case GoodsPriceQtyBasedBalance:
        spec.Derive = pricedBalanceFigures;
        spec.BelowTitle = moneyUnitLine;
        spec.Carry = {TCarriedFrom::Never, TFooterTotals::EveryPage, CarriedToText, SumText};
        spec.Words = TWordsLine::LastPage;
        spec.Closing = remarksBlock;
        break;
    case GoodsQtyBasedBalance:
        spec.Carry = {TCarriedFrom::Never, TFooterTotals::ClosingOnly};
        spec.Closing = remarksBlock;
        break;
    default:
        break;
    }
    return spec;
}

TReportSpec GoodsProfitReport(TReportType Type)
{
    TReportSpec spec{.Type = Type,
                     .Title = profitTitle,
                     .LayoutRow = 60,
                     .Query = TMethods::GoodsProfitRows,
                     .Derive = Type == GoodsFIFOProfitSummary ? fifoProfitFigures : nullptr,
                     .TopLines = pageLines() << dateLine(0.5, u"از تاريخ: "_s, &TReportParams::FromDate)
                                             << dateLine(1.0, u"تا تاريخ: "_s, &TReportParams::ToDate),
                     .BelowTitle = moneyUnitLine,
                     .Columns = {{{u"رديف"_s}, Center, runningNumber, Code},
                                 {{u"کد کالا"_s}, Center, R::AccCode, Code},
                                 {{u"نام کالا"_s}, Right, goodsName, EnclosedText},
                                 {{u"واحد"_s}, Center, R::Unit_Name, EnclosedText}},
                     .Break = {PageBreakForm::A, TLimitTest::AtLeast, 0},
                     .Carry = {TCarriedFrom::Never, TFooterTotals::EveryPage, CarriedToText, SumText},
                     .Words = TWordsLine::LastPage,
                     .Closing = remarksBlock};
    spec.Columns << profitColumns(Type);
    return spec;
}

TReportSpec GoodsStatisticsReport()
{
    return {.Type = GoodsStatistics,
            .Title = u"آمار کالاها"_s,
            .LayoutRow = 62,
            .Query = TMethods::GoodsStatisticsRows,
            .TopLines = pageLines(),
            .BelowTitle = moneyUnitLine,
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
    return {.Type = DisplayGoodsDetail,
            .Title = u"مشخصات کالا"_s,
            .LayoutRow = 67,
            .Query = TMethods::GoodsDetailRows,
            .Procedures = {goodsDetailHeader, goodsDetailBody, {}}};
}

bool PrintGoodsItemBalance(std::int64_t GoodsCode, bool Fifo, const TPrintHow &How)
{
    TReportParams params;
    params.Type = GoodsPriceQtyBasedBalance;
    params.Flags.set(TReportFlag::Fifo, Fifo).set(TReportFlag::ZeroStock);
    params.Filter << TFilterTerm::equals(TFilterRole::GoodsCode, qlonglong(GoodsCode));
    return printGoodsReport(params, How);
}

bool PrintGoodsList(const QList<std::int64_t> &GoodsCodes, const TPrintHow &How)
{
    TReportParams params;
    params.Type = DisplayGoodsDetail;
    if (!GoodsCodes.isEmpty()) {
        QVariantList codes;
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
    params.ToDate = ToDate;
    return printGoodsReport(params, How);
}

bool PrintGoodsStatistics(const TPrintHow &How)
{
    TReportParams params;
    params.Type = GoodsStatistics;
    return printGoodsReport(params, How);
}
