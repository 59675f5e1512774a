#include "reports/StockInventory.h"

#include <QSqlError>

#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/MethodsSql.h"
#include "data/Session.h"
#include "data/WindowRequests.h"
#include "stock/StockValuation.h"

const QString MsgDateOutsidePeriod = QStringLiteral("تاريخ وارد شده با دوره مالي متناظر(از %s تا %s) تناسب ندارد");

namespace {

const QString BeginningCaption = QStringLiteral("محاسبه موجودي کالاي اول دوره");
const QString EndingCaption = QStringLiteral("محاسبه موجودي کالاي پايان دوره");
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

} // namespace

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
    Stock::TStockAmounts amounts;
    QSqlDatabase db = CurrentConnection();
    if (const QSqlError error = Stock::StockAmounts(db, request, amounts); error.isValid()) {
        ReportDatabaseError(QueryErrorText, error);
        return std::nullopt;
    }
    return amounts.Closing;
}
