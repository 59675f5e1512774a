#include "reports/printing/RpGoodsCardUnit.h"

#include <QHash>
#include <QSqlError>

#include <cstdint>
#include <deque>

#include "common/AmountUnit.h"
#include "data/MethodsSql.h"
#include "data/MethodsStockReports.h"
#include "data/Session.h"
#include "data/TableNames.h"
#include "reports/ReportParts.h"
#include "reports/printing/RpStockReportsUnit.h"
#include "stock/StockValuation.h"

using namespace Qt::StringLiterals;
using namespace DeclareReport;

namespace {

namespace R = StockRows;

// The columns of a card line, after the goods item's own.
enum TLine : int {
    LDate, LDescription, LEntryNo, LEntryQty, LEntryRate, LEntryAmount, LExitNo, LExitQty, LExitRate, LExitAmount,
    LBuyRate, LSaleRate, LProfit, LBalanceQty, LBalanceRate, LBalanceAmount,
    LQtyChange, LValueChange, LCost, LSales, // what the line adds to the totals
    LineColumns
};
const QStringList LineNames{u"CDate"_s,     u"CDescription"_s, u"CEntryNo"_s,   u"CEntryQty"_s,  u"CEntryRate"_s,
                            u"CEntryAmount"_s, u"CExitNo"_s,   u"CExitQty"_s,   u"CExitRate"_s,  u"CExitAmount"_s,
                            u"CBuyRate"_s,  u"CSaleRate"_s,    u"CProfit"_s,    u"CBalanceQty"_s, u"CBalanceRate"_s,
                            u"CBalanceAmount"_s, u"CQtyChange"_s, u"CValueChange"_s, u"CCost"_s,  u"CSales"_s};
const QStringList GoodsNames{R::AccCode, R::AccName1, R::AccName2, R::Unit_Name};

using Stock::Money;
using Stock::PartOf;
using Stock::QuantityScale;

// The texts of the documents and warehouses the cards name.
struct TCardNames {
    QHash<qint64, QString> Entries, Exits, Warehouses;
};

// Codes and their texts of a table, of the codes given (all when none are).
bool readNames(const QString &table, const QString &key, const QString &text, const QVariantList &codes,
               QHash<qint64, QString> &names)
{
    SqlCondition select(QStringLiteral("SELECT %1, %2 FROM %3").arg(key, text, table));
    if (!codes.isEmpty()) {
        const SqlCondition chosen = SqlCondition::in(key, codes);
        select.append(chosen.whereClause(), chosen.values());
    }
    ReportQuery query;
    if (!query.open(select))
        return false;
    for (int r = 0; r < query.recordCount(); ++r)
        names.insert(query.fieldAt(r, 0).asInt64(), query.fieldAt(r, 1).asString());
    return true;
}

bool readCardNames(const std::vector<std::vector<Stock::TCardRow>> &cards, TCardNames &names)
{
    QVariantList entries, exits;
    for (const auto &card : cards)
        for (const Stock::TCardRow &row : card)
            (row.Movement.Entry ? entries : exits) << qlonglong(row.Movement.Document);
    namespace P = Db::Jobs_Purchase;
    namespace S = Db::Jobs_Sale;
    namespace W = Db::Jobs_Warehouse;
    return (entries.isEmpty() || readNames(P::Table, P::Purchase_Code, P::Entry_Type, entries, names.Entries))
           && (exits.isEmpty() || readNames(S::Table, S::Sale_Code, S::Exit_Type, exits, names.Exits))
           && readNames(W::Table, W::Warehouse_Code, W::Warehouse_Name, {}, names.Warehouses);
}

QVariant exact(Stock::Quantity qty)
{
    return qlonglong(qty);
}

QVariant money(Money value)
{
    return qlonglong(value);
}

// A whole unit's value, halves to even; nothing without a quantity.
QVariant rateOf(Money value, Stock::Quantity qty)
{
    return qty == 0 ? QVariant() : QVariant(qlonglong(PartOf(value, QuantityScale, qty)));
}

QVariant rateOf(const Stock::TCostLayer &layer)
{
    return layer.PriceQty == 0 ? QVariant() : QVariant(qlonglong(layer.RoundedRate()));
}

// The lines of one goods item's card.
class TCardLines
{
public:
    TCardLines(const QVariantList &goods, bool fifo, bool profit, const TCardNames &names, QVector<QVector<QVariant>> &out)
        : m_goods(goods), m_fifo(fifo), m_profit(profit), m_names(names), m_out(out)
    {
    }

    void Add(const Stock::TCardRow &row)
    {
        const std::size_t first = m_lines.size();
        QVector<QVariant> &line = newLine();
        const Stock::TStockMovement &m = row.Movement;
        line[LDate] = Stock::DateOfDay(m.Day);
        QString kind = (m.Entry ? m_names.Entries : m_names.Exits).value(m.Document);
        if (!m_profit)
            kind += (m.Entry ? u" به "_s : u" از "_s) + m_names.Warehouses.value(m.Warehouse);
        line[LDescription] = kind;
        std::size_t layersFrom = first;
        if (m.Entry) {
            line[LEntryNo] = QString::number(m.Document);
            line[LEntryQty] = exact(row.InQty);
            line[LEntryRate] = m_fifo ? rateOf(row.InValue, row.InQty) : QVariant(qlonglong(m.Price));
            line[LEntryAmount] = money(row.InValue);
        } else {
            line[LExitNo] = QString::number(m.Document);
            exitLines(row, first, layersFrom);
        }
        if (m_fifo) {
            std::size_t at = layersFrom;
            for (const Stock::TCostLayer &layer : row.Layers) {
                if (at == m_lines.size())
                    newLine();
                m_lines[at][LBalanceQty] = exact(layer.Qty);
                m_lines[at][LBalanceRate] = rateOf(layer);
                ++at;
            }
            if (row.Layers.empty() && row.BalanceQty != 0) { // goods owed: the stock below zero
                m_lines[layersFrom][LBalanceQty] = exact(row.BalanceQty);
                m_lines[layersFrom][LBalanceRate] = rateOf(row.BalanceValue, row.BalanceQty);
            }
        } else {
            line[LBalanceQty] = exact(row.BalanceQty);
            // A zero balance has no rate: nothing divides it.
            line[LBalanceRate] = rateOf(row.BalanceValue, row.BalanceQty);
        }
        QVector<QVariant> &last = m_lines.back();
        last[LBalanceAmount] = money(row.BalanceValue);
        last[LQtyChange] = exact(row.BalanceQty - m_qty);
        last[LValueChange] = money(row.BalanceValue - m_value);
        m_qty = row.BalanceQty;
        m_value = row.BalanceValue;
    }

    void Flush()
    {
        for (const QVector<QVariant> &line : m_lines) {
            QVector<QVariant> row;
            row.reserve(m_goods.size() + line.size());
            for (const QVariant &v : m_goods)
                row << v;
            row << line;
            m_out.push_back(std::move(row));
        }
        m_lines.clear();
    }

private:
    QVector<QVariant> &newLine()
    {
        m_lines.emplace_back(LineColumns);
        return m_lines.back();
    }

    // The exit's lines: one, or one per layer it took (FIFO); the lines the stock after it starts on.
    void exitLines(const Stock::TCardRow &row, std::size_t first, std::size_t &layersFrom)
    {
        if (!m_fifo || row.Steps.empty()) {
            QVector<QVariant> &line = m_lines[first];
            line[LExitQty] = exact(row.OutQty);
            line[LExitRate] = rateOf(row.OutCost, row.OutQty);
            line[LExitAmount] = money(row.OutCost);
            line[LCost] = money(row.OutCost);
            line[LSales] = money(row.Sales);
            line[LBuyRate] = rateOf(row.OutCost, row.OutQty);
            line[LSaleRate] = rateOf(row.Sales, row.OutQty);
            line[LProfit] = money(row.Sales - row.OutCost);
            return;
        }
        Money salesLeft = row.Sales;
        for (std::size_t i = 0; i < row.Steps.size(); ++i) {
            const Stock::TCostStep &step = row.Steps[i];
            if (i > 0)
                newLine();
            QVector<QVariant> &line = m_lines.back();
            // The sale's amount shared out over its steps, the last taking what is left, so the
            // lines add up to it.
            const Money sales = i + 1 == row.Steps.size() ? salesLeft : PartOf(row.Sales, step.Qty, row.OutQty);
            salesLeft -= sales;
            line[LExitQty] = exact(step.Qty);
            line[LExitRate] = rateOf(step.From);
            line[LExitAmount] = money(step.Cost);
            line[LBuyRate] = rateOf(step.From);
            line[LSaleRate] = rateOf(row.Sales, row.OutQty);
            line[LProfit] = money(sales - step.Cost);
            line[LCost] = money(step.Cost);
            line[LSales] = money(sales);
        }
        // The stock after it starts on the last step's line while that step's layer is still held.
        const Stock::TCostStep &last = row.Steps.back();
        const bool held = !last.Owed && last.Qty < last.From.Qty && !row.Layers.empty() && row.Layers.front().SamePrice(last.From);
        layersFrom = held ? m_lines.size() - 1 : m_lines.size();
        if (!held && (!row.Layers.empty() || row.BalanceQty != 0))
            newLine();
        else if (!held)
            layersFrom = m_lines.size() - 1;
    }

    QVariantList m_goods;
    bool m_fifo, m_profit;
    const TCardNames &m_names;
    QVector<QVector<QVariant>> &m_out;
    std::deque<QVector<QVariant>> m_lines; // a line stays where it is while more are added
    Stock::Quantity m_qty = 0;
    Money m_value = 0;
};

bool cardLines(const TReportParams &params, ReportQuery &rows)
{
    const bool profit = params.Type == GoodsFIFOProfit;
    const bool fifo = profit || params.Flags.has(TReportFlag::Fifo);
    Stock::TValuationRequest request = ValuationOfRows(params, rows);
    request.Method = fifo ? Stock::TCostMethod::Fifo : Stock::TCostMethod::MovingAverage;
    std::vector<std::vector<Stock::TCardRow>> cards;
    QSqlDatabase db = CurrentConnection();
    if (const QSqlError error = Stock::GoodsCards(db, request, cards); error.isValid()) {
        ReportDatabaseError(QueryErrorText, error);
        return false;
    }
    TCardNames names;
    if (!readCardNames(cards, names))
        return false;
    QVector<QVector<QVariant>> out;
    for (int r = 0; r < rows.recordCount(); ++r) {
        QVariantList goods;
        for (const QString &column : GoodsNames)
            goods << rows.fieldAt(r, rows.column(column)).value();
        TCardLines lines(goods, fifo, profit, names, out);
        for (const Stock::TCardRow &row : cards[std::size_t(r)])
            lines.Add(row);
        lines.Flush();
    }
    rows.assign(GoodsNames + LineNames, std::move(out));
    return true;
}

QString line(int column)
{
    return LineNames[column];
}

} // namespace

TReportSpec GoodsCardReport(TReportType Type)
{
    const bool profit = Type == GoodsFIFOProfit;
    const QString purchase = u"خريد"_s, sale = u"فروش"_s, balance = u"موجودي"_s;
    TReportSpec spec{
        .Type = Type,
        .Title = profit ? u"گزارش کاردکس سود کالا"_s : u"گزارش عمليات و کاردکس کالا"_s,
        .LayoutRow = profit ? 70 : 53,
        .Page = profit ? TForcedPage{} : TForcedPage{.Orientation = poLandScape, .MaxLines = 20},
        .Query = GoodsMovedUpToEnd,
        .Derive = cardLines,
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
                          return ValuationMethodText(profit || ctx.Params.Flags.has(TReportFlag::Fifo)) + u"  :روش ارزيابي "_s;
                      }},
                     RowFieldLine(2.0, TabJustify::Right, u"واحد : "_s, R::Unit_Name)},
        .Columns = {{{QString(), u"تاريخ"_s}, Center, line(LDate), MarkedText},
                    {{QString(), u"شرح"_s}, Right, line(LDescription), MarkedText},
                    {{purchase, u"سريال"_s}, Right, line(LEntryNo), Text},
                    {{purchase, u"تعداد"_s}, Right, line(LEntryQty), ExactQuantity, Totalled},
                    {{purchase, u"نرخ"_s}, Right, line(LEntryRate), OptionalAmount},
                    {{purchase, u"مبلغ"_s}, Right, line(LEntryAmount), OptionalAmount, Totalled},
                    {{sale, u"سريال"_s}, Center, line(LExitNo), Text},
                    {{sale, u"تعداد"_s}, Right, line(LExitQty), ExactQuantity, Totalled}},
        .TotalsLabelColumns = 3,
        .Group = {R::AccCode, TGroupPolicy::NewPage},
        .Break = {PageBreakForm::A, TLimitTest::AtLeast, 0},
        .Carry = {TCarriedFrom::Never, TFooterTotals::EveryPage},
        .Closing = PrintSignatureBlock};
    if (profit)
        spec.Columns << TReportColumn{{sale, u"نرخ خريد"_s}, Right, line(LBuyRate), OptionalAmount, Totalled, EveryRow, NoWrap, line(LCost)}
                     << TReportColumn{{sale, u"نرخ فروش"_s}, Right, line(LSaleRate), OptionalAmount, Totalled, EveryRow, NoWrap, line(LSales)}
                     << TReportColumn{{sale, u"سود"_s}, Right, line(LProfit), OptionalAmount, Totalled};
    else
        spec.Columns << TReportColumn{{sale, u"نرخ"_s}, Right, line(LExitRate), OptionalAmount}
                     << TReportColumn{{sale, u"مبلغ"_s}, Right, line(LExitAmount), OptionalAmount, Totalled};
    // The balance columns total the changes, so that a goods item's last page ends on its stock.
    spec.Columns << TReportColumn{{balance, u"تعداد"_s}, Right, line(LBalanceQty), ExactQuantity, Totalled, EveryRow, NoWrap, line(LQtyChange)}
                 << TReportColumn{{balance, u"نرخ"_s}, Right, line(LBalanceRate), OptionalAmount}
                 << TReportColumn{{balance, u"مبلغ"_s}, Right, line(LBalanceAmount), OptionalAmount, Totalled, EveryRow, NoWrap, line(LValueChange)};
    return spec;
}
