#include "reports/StockFigures.h"

#include <QHash>
#include <QSqlError>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>

#include "data/storage/MethodsSql.h"
#include "reports/MethodsStockReports.h"
#include "data/storage/Session.h"
#include "data/storage/TableNames.h"
#include "platform/SqlCodes.h"
#include "reports/ReportKit.h"

using namespace Qt::StringLiterals;

namespace {

namespace R = StockRows;

double quantityOf(Stock::Quantity qty)
{
    return double(qty) / double(Stock::QuantityScale);
}

// False after the costing's error, which is shown.
bool succeeded(const QSqlError &error)
{
    if (error.isValid())
        ReportDatabaseError(QueryErrorText, error);
    return !error.isValid();
}

bool valued(const Stock::TValuationRequest &request, std::vector<Stock::TGoodsFigures> &figures)
{
    if (request.Goods.isEmpty())
        return true;
    QSqlDatabase db = CurrentConnection();
    return succeeded(Stock::ValueStock(db, request, figures));
}

// The columns of a card line, after the goods item's own.
enum TLine : int {
    LDate, LDescription, LEntryNo, LEntryQty, LEntryRate, LEntryAmount, LExitNo, LExitQty, LExitRate, LExitAmount,
    LBuyRate, LSaleRate, LProfit, LBalanceQty, LBalanceRate, LBalanceAmount,
    LQtyChange, LValueChange, LCost, LSales, // what the line adds to the totals
    LineColumns
};
const QStringList LineNames{CardLine::Date,       CardLine::Description, CardLine::EntryNo,     CardLine::EntryQty,
                            CardLine::EntryRate,  CardLine::EntryAmount, CardLine::ExitNo,      CardLine::ExitQty,
                            CardLine::ExitRate,   CardLine::ExitAmount,  CardLine::BuyRate,     CardLine::SaleRate,
                            CardLine::Profit,     CardLine::BalanceQty,  CardLine::BalanceRate, CardLine::BalanceAmount,
                            CardLine::QtyChange,  CardLine::ValueChange, CardLine::Cost,        CardLine::Sales};
const QStringList GoodsNames{R::AccCode, R::AccName1, R::AccName2, R::Unit_Name};

using Stock::Money;
using Stock::PartOf;
using Stock::QuantityScale;

// The texts of the documents and warehouses the cards name.
struct TCardNames {
    QHash<qint64, QString> Entries, Exits, Warehouses;
};

// Codes and their texts of a table, of the codes given (all when none are). Many codes are read as
// the span from the first to the last: the statement stays the same size however long the year.
bool readNames(const QString &table, const QString &key, const QString &text, std::vector<std::int64_t> codes,
               QHash<qint64, QString> &names)
{
    SqlCondition select(QStringLiteral("SELECT %1, %2 FROM %3").arg(key, text, table));
    if (!codes.empty()) {
        std::sort(codes.begin(), codes.end());
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        const SqlCondition chosen = codes.size() > std::size_t(MaxBoundCodes)
                                        ? SqlCondition::between(key, qlonglong(codes.front()), qlonglong(codes.back()))
                                        : CodesIn(key, codes, EngineOf(CurrentConnection()));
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
    std::vector<std::int64_t> entries, exits;
    for (const auto &card : cards)
        for (const Stock::TCardRow &row : card)
            (row.Movement.Entry ? entries : exits).push_back(row.Movement.Document);
    namespace P = Db::Jobs_Purchase;
    namespace S = Db::Jobs_Sale;
    namespace W = Db::Jobs_Warehouse;
    return (entries.empty() || readNames(P::Table, P::Purchase_Code, P::Entry_Type, std::move(entries), names.Entries))
           && (exits.empty() || readNames(S::Table, S::Sale_Code, S::Exit_Type, std::move(exits), names.Exits))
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

Stock::Quantity ExactQuantityOf(double Qty)
{
    return std::llround(Qty * double(Stock::QuantityScale));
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

bool AddPricedBalance(const TReportParams &params, ReportQuery &rows)
{
    const Stock::TValuationRequest request = ValuationOfRows(params, rows);
    std::vector<Stock::TGoodsFigures> figures;
    if (!valued(request, figures))
        return false;
    const bool zeros = params.Flags.has(TReportFlag::ZeroStock);
    AddRowColumns(rows, {CostColumns::Qty, CostColumns::Value}, [&](int r) -> std::optional<QVariantList> {
        const Stock::TGoodsFigures &f = figures[std::size_t(r)];
        if (f.ClosingQty == 0 && !zeros)
            return std::nullopt;
        return QVariantList{quantityOf(f.ClosingQty), qlonglong(f.ClosingValue)};
    });
    return true;
}

// First in, first out over the dates: the exits of the range taken from the layers everything
// before them built.
bool AddFifoProfit(const TReportParams &params, ReportQuery &rows)
{
    Stock::TValuationRequest request = ValuationOfRows(params, rows);
    request.Method = Stock::TCostMethod::Fifo;
    request.FromDate = params.FromDate;
    std::vector<Stock::TGoodsFigures> figures;
    if (!valued(request, figures))
        return false;
    AddRowColumns(rows, {CostColumns::Qty, CostColumns::Value, CostColumns::Sales}, [&](int r) -> std::optional<QVariantList> {
        const Stock::TGoodsFigures &f = figures[std::size_t(r)];
        return QVariantList{quantityOf(f.SoldQty), qlonglong(f.CostOfSales), qlonglong(f.Sales)};
    });
    return true;
}

bool ReplaceByCardLines(const TReportParams &params, ReportQuery &rows)
{
    const bool profit = params.Type == GoodsFIFOProfit;
    const bool fifo = profit || params.Flags.has(TReportFlag::Fifo);
    Stock::TValuationRequest request = ValuationOfRows(params, rows);
    request.Method = fifo ? Stock::TCostMethod::Fifo : Stock::TCostMethod::MovingAverage;
    std::vector<std::vector<Stock::TCardRow>> cards;
    QSqlDatabase db = CurrentConnection();
    TCardNames names;
    if (!succeeded(Stock::GoodsCards(db, request, cards)) || !readCardNames(cards, names))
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

