#include "reports/StockFigures.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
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
enum TLineColumn : int {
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

// Codes and their texts in UTF-8, as the lines keep them. A year's documents have a few kinds
// among many codes: each text is kept once, and codes close together are looked up by position.
class TCodeTexts
{
public:
    void add(qint64 code, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        auto found = m_known.constFind(utf8);
        if (found == m_known.cend()) {
            m_texts.push_back(utf8);
            found = m_known.insert(utf8, std::uint32_t(m_texts.size() - 1));
        }
        m_codes.emplace_back(code, *found);
    }

    // Ready for look-ups once every code is added.
    void index()
    {
        if (m_codes.empty())
            return;
        const auto [low, high] = std::minmax_element(m_codes.begin(), m_codes.end());
        const std::uint64_t span = std::uint64_t(high->first) - std::uint64_t(low->first) + 1;
        if (span <= 4 * m_codes.size() + 1024) {
            m_first = low->first;
            m_dense.assign(std::size_t(span), None);
            for (const auto &[code, text] : m_codes)
                m_dense[std::size_t(code - m_first)] = text;
        } else {
            m_sparse.reserve(qsizetype(m_codes.size()));
            for (const auto &[code, text] : m_codes)
                m_sparse.insert(code, text);
        }
        m_codes.clear();
        m_codes.shrink_to_fit();
    }

    // A code's text; empty for a code it does not know.
    QByteArrayView of(qint64 code) const
    {
        std::uint32_t text = None;
        if (!m_dense.empty()) {
            if (code >= m_first && std::uint64_t(code - m_first) < m_dense.size())
                text = m_dense[std::size_t(code - m_first)];
        } else {
            text = m_sparse.value(code, None);
        }
        return text == None ? QByteArrayView() : QByteArrayView(m_texts[text]);
    }

private:
    static constexpr std::uint32_t None = UINT32_MAX;
    std::vector<QByteArray> m_texts;
    QHash<QByteArray, std::uint32_t> m_known;
    std::vector<std::pair<qint64, std::uint32_t>> m_codes; // until index()
    qint64 m_first = 0;
    std::vector<std::uint32_t> m_dense; // by code - m_first
    QHash<qint64, std::uint32_t> m_sparse;
};

// The texts of the documents and warehouses the cards name.
struct TCardNames {
    TCodeTexts Entries, Exits, Warehouses;
};

// Codes and their texts of a table, of the codes given (all when none are). Many codes are read as
// the span from the first to the last: the statement stays the same size however long the year.
bool readNames(const QString &table, const QString &key, const QString &text, std::vector<std::int64_t> codes,
               TCodeTexts &names)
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
    QSqlQuery query;
    if (!TMethods::OpenForwardQuery(query, select))
        return false;
    while (query.next())
        names.add(query.value(0).toLongLong(), query.value(1).toString());
    names.index();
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

using TFigure = std::optional<qint64>;

// A whole unit's value, halves to even; nothing without a quantity.
TFigure rateOf(Money value, Stock::Quantity qty)
{
    return qty == 0 ? TFigure() : TFigure(PartOf(value, QuantityScale, qty));
}

TFigure rateOf(const Stock::TCostLayer &layer)
{
    return layer.PriceQty == 0 ? TFigure() : TFigure(layer.RoundedRate());
}

// A card line as plain figures until it is written: the movement it opens (its date, text and
// number) and the figure columns that hold a value. Quantities are exact, amounts whole units.
struct TCardLine {
    const Stock::TStockMovement *Movement = nullptr;
    std::uint32_t Held = 0; // a bit per column
    std::array<qint64, LineColumns> Figures{};

    void set(int column, TFigure value)
    {
        if (value) {
            Figures[std::size_t(column)] = *value;
            Held |= 1u << column;
        } else {
            Held &= ~(1u << column);
        }
    }
};
static_assert(LineColumns <= 32);

const QByteArray Into = u" به "_s.toUtf8();
const QByteArray OutOf = u" از "_s.toUtf8();

// The lines of one goods item's card, written to the report's rows after the goods item's own
// columns.
class TCardLines
{
public:
    TCardLines(bool fifo, bool profit, const TCardNames &names, ReportQuery &out)
        : m_fifo(fifo), m_profit(profit), m_names(names), m_out(out)
    {
    }

    void Add(const Stock::TCardRow &row)
    {
        const std::size_t first = m_lines.size();
        newLine().Movement = &row.Movement;
        const Stock::TStockMovement &m = row.Movement;
        std::size_t layersFrom = first;
        if (m.Entry) {
            TCardLine &line = m_lines[first];
            line.set(LEntryQty, row.InQty);
            line.set(LEntryRate, m_fifo ? rateOf(row.InValue, row.InQty) : TFigure(m.Price));
            line.set(LEntryAmount, row.InValue);
        } else {
            exitLines(row, first, layersFrom);
        }
        if (m_fifo) {
            std::size_t at = layersFrom;
            for (const Stock::TCostLayer &layer : row.Layers) {
                if (at == m_lines.size())
                    newLine();
                m_lines[at].set(LBalanceQty, layer.Qty);
                m_lines[at].set(LBalanceRate, rateOf(layer));
                ++at;
            }
            if (row.Layers.empty() && row.BalanceQty != 0) { // goods owed: the stock below zero
                m_lines[layersFrom].set(LBalanceQty, row.BalanceQty);
                m_lines[layersFrom].set(LBalanceRate, rateOf(row.BalanceValue, row.BalanceQty));
            }
        } else {
            TCardLine &line = m_lines[first];
            line.set(LBalanceQty, row.BalanceQty);
            // A zero balance has no rate: nothing divides it.
            line.set(LBalanceRate, rateOf(row.BalanceValue, row.BalanceQty));
        }
        TCardLine &last = m_lines.back();
        last.set(LBalanceAmount, row.BalanceValue);
        last.set(LQtyChange, row.BalanceQty - m_qty);
        last.set(LValueChange, row.BalanceValue - m_value);
        m_qty = row.BalanceQty;
        m_value = row.BalanceValue;
    }

    // The lines so far, each after the goods item's own columns as packed.
    void Flush(std::string_view goods)
    {
        for (const TCardLine &line : m_lines) {
            m_out.beginRow();
            m_out.putPacked(goods);
            write(line);
        }
        m_lines.clear();
    }

private:
    TCardLine &newLine() { return m_lines.emplace_back(); }

    void write(const TCardLine &line)
    {
        const Stock::TStockMovement *m = line.Movement;
        for (int column = 0; column < LineColumns; ++column) {
            switch (column) {
            case LDate:
                if (m)
                    putDate(m->Day);
                else
                    m_out.putNull();
                break;
            case LDescription:
                if (!m) {
                    m_out.putNull();
                } else {
                    const QByteArrayView kind = (m->Entry ? m_names.Entries : m_names.Exits).of(m->Document);
                    if (m_profit)
                        m_out.putText({kind});
                    else
                        m_out.putText({kind, m->Entry ? Into : OutOf, m_names.Warehouses.of(m->Warehouse)});
                }
                break;
            case LEntryNo:
            case LExitNo:
                if (m && m->Entry == (column == LEntryNo))
                    putNumber(m->Document);
                else
                    m_out.putNull();
                break;
            default:
                if (line.Held & (1u << column))
                    m_out.putInteger(line.Figures[std::size_t(column)]);
                else
                    m_out.putNull();
            }
        }
    }

    // "yyyy/mm/dd", as Stock::DateOfDay writes it.
    void putDate(std::int32_t day)
    {
        char text[48];
        const int size = std::snprintf(text, sizeof text, "%04d/%02d/%02d", day / 10000, day / 100 % 100, day % 100);
        m_out.putText({QByteArrayView(text, size)});
    }

    void putNumber(std::int64_t number)
    {
        char text[24];
        const auto end = std::to_chars(text, text + sizeof text, number).ptr;
        m_out.putText({QByteArrayView(text, end - text)});
    }

    // The exit's lines: one, or one per layer it took (FIFO); the lines the stock after it starts on.
    void exitLines(const Stock::TCardRow &row, std::size_t first, std::size_t &layersFrom)
    {
        if (!m_fifo || row.Steps.empty()) {
            TCardLine &line = m_lines[first];
            line.set(LExitQty, row.OutQty);
            line.set(LExitRate, rateOf(row.OutCost, row.OutQty));
            line.set(LExitAmount, row.OutCost);
            line.set(LCost, row.OutCost);
            line.set(LSales, row.Sales);
            line.set(LBuyRate, rateOf(row.OutCost, row.OutQty));
            line.set(LSaleRate, rateOf(row.Sales, row.OutQty));
            line.set(LProfit, row.Sales - row.OutCost);
            return;
        }
        Money salesLeft = row.Sales;
        for (std::size_t i = 0; i < row.Steps.size(); ++i) {
            const Stock::TCostStep &step = row.Steps[i];
            if (i > 0)
                newLine();
            TCardLine &line = m_lines.back();
            // The sale's amount shared out over its steps, the last taking what is left, so the
            // lines add up to it.
            const Money sales = i + 1 == row.Steps.size() ? salesLeft : PartOf(row.Sales, step.Qty, row.OutQty);
            salesLeft -= sales;
            line.set(LExitQty, step.Qty);
            line.set(LExitRate, rateOf(step.From));
            line.set(LExitAmount, step.Cost);
            line.set(LBuyRate, rateOf(step.From));
            line.set(LSaleRate, rateOf(row.Sales, row.OutQty));
            line.set(LProfit, sales - step.Cost);
            line.set(LCost, step.Cost);
            line.set(LSales, sales);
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

    bool m_fifo, m_profit;
    const TCardNames &m_names;
    ReportQuery &m_out;
    std::vector<TCardLine> m_lines; // of the goods item so far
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
    if (!succeeded(Stock::GoodsCards(db, request, cards)))
        return false;
    if (!readCardNames(cards, names))
        return false;
    ReportQuery out;
    out.start(GoodsNames + LineNames);
    std::vector<int> goodsColumns;
    for (const QString &column : GoodsNames)
        goodsColumns.push_back(rows.column(column));
    // A line per movement at least (FIFO adds one per layer taken or held): room for them up front,
    // as the goods item's columns and about 6 bytes per line column. Room not used costs nothing.
    std::size_t lines = 0;
    for (const auto &card : cards)
        lines += card.size();
    std::size_t goodsBytes = 0;
    for (int r = 0; r < std::min(rows.recordCount(), 64); ++r)
        for (int column : goodsColumns)
            goodsBytes = std::max(goodsBytes, rows.packedCell(r, column).size());
    out.reserve(lines, goodsBytes * goodsColumns.size() + 6 * LineColumns);
    std::string goods;
    for (int r = 0; r < rows.recordCount(); ++r) {
        goods.clear();
        for (int column : goodsColumns)
            goods += rows.packedCell(r, column);
        TCardLines lines(fifo, profit, names, out);
        for (const Stock::TCardRow &row : cards[std::size_t(r)])
            lines.Add(row);
        lines.Flush(goods);
    }
    out.finish();
    rows = std::move(out);
    return true;
}

