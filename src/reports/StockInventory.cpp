#include "reports/StockInventory.h"

#include <QSqlError>

#include <algorithm>

#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/Session.h"
#include "data/storage/WindowRequests.h"
#include "stock/StockValuation.h"

const QString MsgDateOutsidePeriod = QStringLiteral("تاريخ وارد شده با دوره مالي متناظر(از %s تا %s) تناسب ندارد");

namespace {

const QString BeginningCaption = QStringLiteral("محاسبه موجودي کالاي اول دوره");
const QString EndingCaption = QStringLiteral("محاسبه موجودي کالاي پايان دوره");
// The lines of the valuation's trace.
const QString TraceLine = QStringLiteral("Wh= %d, GoodsCode = %d, Amount=%d");
const QString TraceTotal = QStringLiteral("SumAmount=%d");
const QString CalculatingPrompt = QStringLiteral("در حال محاسبه، لطفاً چند لحظه منتظر بمانيد...");

// The date as "yyyy/mm/dd" when it is one within the period; empty after its message.
QString dateInPeriod(const QString &text, const TRecPeriod &period)
{
    QString date = text.trimmed();
    if (!TFarDate::CheckStrDateValid(date, Shamsi)) // the calendar has said why
        return {};
    const QString begin = period.BeginDate.text(), end = period.EndDate.text();
    if ((!begin.isEmpty() && date < begin) || (!end.isEmpty() && date > end)) {
        QString message = MsgDateOutsidePeriod;
        message.replace(message.indexOf(QStringLiteral("%s")), 2, begin);
        message.replace(message.indexOf(QStringLiteral("%s")), 2, end);
        ShowMessageDlg(message, mtWarning, mbOK);
        return {};
    }
    return date;
}

// The trace's text: a line for each warehouse's goods item of a positive value, by warehouse and
// goods code, then the total of every value whatever its sign.
QByteArray traceText(std::vector<Stock::TGoodsFigures> figures, std::int64_t total)
{
    std::sort(figures.begin(), figures.end(), [](const Stock::TGoodsFigures &a, const Stock::TGoodsFigures &b) {
        return std::pair(a.Warehouse, a.Goods) < std::pair(b.Warehouse, b.Goods);
    });
    QByteArray text;
    for (const Stock::TGoodsFigures &f : figures)
        if (f.ClosingValue > 0)
            text += FormatMessageText(TraceLine, {QString::number(f.Warehouse), QString::number(f.Goods), QString::number(f.ClosingValue)})
                        .toUtf8()
                    + "\r\n";
    return text + FormatMessageText(TraceTotal, {QString::number(total)}).toUtf8() + "\r\n";
}

// The trace replaces the year's earlier one; a trace that cannot be written costs the valuation
// nothing, and the error log says why.
void writeTrace(const QByteArray &text)
{
    try {
        WriteFileWhole(StockTraceFilePath(), text);
    } catch (const std::exception &e) {
        try {
            LogError(e);
        } catch (const std::exception &) {
            // No log to write either: the value stands all the same.
        }
    }
}

} // namespace

QString StockTraceFilePath()
{
    return DatabaseFolder() + QStringLiteral("/kardex.txt");
}

std::optional<std::int64_t> CalcInventory(TInventoryKind Kind, const QString &FromDate, const QString &ToDate,
                                          const TRecPeriod &Period)
{
    const bool beginning = Kind == TInventoryKind::Beginning;
    const QString typed = beginning ? FromDate : ToDate;
    QString date;
    if (!typed.trimmed().isEmpty()) {
        date = dateInPeriod(typed, Period);
        if (date.isEmpty())
            return std::nullopt; // a rejected date values nothing
    } else if (beginning) {
        date = Period.BeginDate.text();
    }
    const auto progress = AskWindows().ShowProgress(beginning ? BeginningCaption : EndingCaption, CalculatingPrompt);
    Stock::TValuationRequest request;
    request.Method = Stock::TCostMethod::MovingAverage;
    request.ToDate = date;
    request.Scope.PerWarehouse = true;
    std::vector<Stock::TGoodsFigures> figures;
    QSqlDatabase db = CurrentConnection();
    if (const QSqlError error = Stock::ValueStock(db, request, figures); error.isValid()) {
        ReportDatabaseError(QueryErrorText, error);
        return std::nullopt;
    }
    std::int64_t total = 0;
    for (const Stock::TGoodsFigures &f : figures)
        total += f.ClosingValue;
    writeTrace(traceText(std::move(figures), total));
    return total;
}
