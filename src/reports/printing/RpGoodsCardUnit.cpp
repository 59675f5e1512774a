/*
 * Builds the report description of the stock card, in either of two forms, from one shared frame.
 * GoodsMovedUpToEnd supplies the movements, ReplaceByCardLines turns them into card lines, and the
 * columns pick their CardLine fields from those. Purchase columns come first, the sale columns
 * then depend on the type, and the balance columns are added last, so the order of the appends
 * matters.
 */
#include "reports/printing/RpGoodsCardUnit.h"

#include "common/AmountUnit.h"
#include "reports/MethodsStockReports.h"
#include "reports/ReportParts.h"
#include "reports/StockFigures.h"
#include "reports/printing/RpStockReportsUnit.h"

using namespace Qt::StringLiterals;
using namespace DeclareReport;

namespace {
namespace R = StockRows;
} // namespace

TReportSpec GoodsCardReport(TReportType Type)
{
    // Types other than GoodsFIFOProfit get the movement card, which forces landscape and at most
    // 20 lines; the profit card forces nothing.
    const bool profit = Type == GoodsFIFOProfit;
    const QString purchase = u"خريد"_s, sale = u"فروش"_s, balance = u"موجودي"_s;
    // The totals label covers three columns, date, description and entry number, because the
    // fourth, the entry quantity, is the first that carries a total. A totalled column put before
    // it would need a smaller count.
    TReportSpec spec{
        .Type = Type,
        .Title = profit ? u"گزارش کاردکس سود کالا"_s : u"گزارش عمليات و کاردکس کالا"_s,
        .LayoutRow = profit ? 70 : 53,
        .Page = profit ? TForcedPage{} : TForcedPage{.Orientation = poLandScape, .MaxLines = 20},
        .Query = GoodsMovedUpToEnd,
        .Derive = ReplaceByCardLines,
        .TopLines = {PageNumberLine(),
                     RowFieldLine(0.5, TabJustify::Right, u"كد کالا: "_s, R::AccCode),
                     PreparationDateLine(u"تاريخ تهيه گزارش : "_s),
                     {1.0, TabJustify::Right,
                      [](const TReportContext &ctx) {
                          return u"نام کالا: "_s + RLM + ctx.Field(R::AccName1).asString() + u" / "_s
                                 + ctx.Field(R::AccName2).asString() + RLM;
                      }},
                     {2.0, TabJustify::Left,
                      [profit](const TReportContext &ctx) {
                          // The profit card works first in first out, so it names that method even
                          // when the Fifo flag is not set.
                          return ValuationMethodText(profit || ctx.Params.Flags.has(TReportFlag::Fifo)) + u"  :روش ارزيابي "_s;
                      }},
                     RowFieldLine(2.0, TabJustify::Right, u"واحد : "_s, R::Unit_Name)},
        .Columns = {{{QString(), u"تاريخ"_s}, Center, CardLine::Date, MarkedText},
                    {{QString(), u"شرح"_s}, Right, CardLine::Description, MarkedText},
                    {{purchase, u"سريال"_s}, Right, CardLine::EntryNo, Text},
                    {{purchase, u"تعداد"_s}, Right, CardLine::EntryQty, ExactQuantity, Totalled},
                    {{purchase, u"نرخ"_s}, Right, CardLine::EntryRate, OptionalAmount},
                    {{purchase, u"مبلغ"_s}, Right, CardLine::EntryAmount, OptionalAmount, Totalled},
                    {{sale, u"سريال"_s}, Center, CardLine::ExitNo, Text},
                    {{sale, u"تعداد"_s}, Right, CardLine::ExitQty, ExactQuantity, Totalled}},
        .TotalsLabelColumns = 3,
        .Group = {R::AccCode, TGroupPolicy::NewPage},
        .Break = {PageBreakForm::A, TLimitTest::AtLeast, 0},
        .Carry = {TCarriedFrom::Never, TFooterTotals::EveryPage},
        .Closing = PrintSignatureBlock};
    // A sum of rates means nothing, so the two rate columns here show a rate but total the field
    // named last. Two units bought at 100 and three at 120 cost 560, not 220.
    if (profit)
        spec.Columns << TReportColumn{{sale, u"نرخ خريد"_s}, Right, CardLine::BuyRate, OptionalAmount, Totalled, EveryRow, NoWrap, CardLine::Cost}
                     << TReportColumn{{sale, u"نرخ فروش"_s}, Right, CardLine::SaleRate, OptionalAmount, Totalled, EveryRow, NoWrap, CardLine::Sales}
                     << TReportColumn{{sale, u"سود"_s}, Right, CardLine::Profit, OptionalAmount, Totalled};
    else
        spec.Columns << TReportColumn{{sale, u"نرخ"_s}, Right, CardLine::ExitRate, OptionalAmount}
                     << TReportColumn{{sale, u"مبلغ"_s}, Right, CardLine::ExitAmount, OptionalAmount, Totalled};
    // The balance columns total the changes, so that a goods item's last page ends on its stock.
    spec.Columns << TReportColumn{{balance, u"تعداد"_s}, Right, CardLine::BalanceQty, ExactQuantity, Totalled, EveryRow, NoWrap, CardLine::QtyChange}
                 << TReportColumn{{balance, u"نرخ"_s}, Right, CardLine::BalanceRate, OptionalAmount}
                 << TReportColumn{{balance, u"مبلغ"_s}, Right, CardLine::BalanceAmount, OptionalAmount, Totalled, EveryRow, NoWrap, CardLine::ValueChange};
    // An entry of 10 and an exit of 4 show balances of 10 and 6. Adding those would give 16; the
    // changes, 10 and -4, give 6, the stock left.
    return spec;
}
