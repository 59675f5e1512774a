/*
 * Works out the last due date to warn of, fills a list with what falls due up to it, and chooses
 * the warnings for startup. The settings come in as parameters and nothing is kept between calls.
 * LoadDueDateList sets its texts before it opens the list, so they are filled even when it returns
 * false.
 */
#include "trade/WarnDueDateUnit.h"

#include "common/DataTypesUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/MethodsTreasuryLists.h"
#include "platform/DataSet.h"

const QString PayableDueTitle = QStringLiteral("ليست چکهاي پرداختني که تاريخ سررسيد آنها نزديک است!");
const QString ReceivableDueTitle = QStringLiteral("ليست چکهاي(قسط) دريافتني که تاريخ وصول آنها نزديک است!");
const QString DueLimitLabel = QStringLiteral("تا تاریخ: «");
const QString DueRangeHint = QStringLiteral("محدوده تاريخ اخطار را در قسمت تنظيمات سيستم مشخص نماييد.");
const QString MsgDueListEmpty = QStringLiteral("گزارش مورد نظر خالي است!");
const QString MsgDueWarningOff = QStringLiteral("گزارش مورد نظر خالي است يا تنظيمات هشدار تاريخ سررسيد انجام نشده است!");

QString DueDateLimit(int Days)
{
    QString limit;
    TFarDate::DateIncrement(TFarDate::GetFarsiDateNow(), Shamsi, limit, 1, Days);
    return limit;
}

bool LoadDueDateList(DataSet &List, int DueDateRange, bool IsPayable, bool SilentIfEmpty, TDueDateTexts &Texts)
{
    Texts.Limit = DueDateLimit(DueDateRange);
    Texts.LimitLabel = DueLimitLabel + Texts.Limit + QStringLiteral("»");
    Texts.Warning = (IsPayable ? PayableDueTitle : ReceivableDueTitle) + QStringLiteral("   ***   ") + DueRangeHint;
    // Closes what an earlier load left open before the new statement is applied.
    List.close();
    TMethods::OpenChequesDueDateQuery(Texts.Limit, IsPayable).ApplyTo(List);
    // A list that fails to open is treated like an empty one.
    if (List.open() && !List.isEmpty())
        return true;
    if (!SilentIfEmpty)
        ShowMessageDlg(MsgDueListEmpty, mtInformation, mbOK);
    return false;
}

bool DueDateWarningEnabled(bool WarnDueDate)
{
    if (WarnDueDate)
        return true;
    ShowMessageDlg(MsgDueWarningOff, mtInformation, mbOK);
    return false;
}

// With both settings on, a trading business gets three warnings and any other kind two; with both
// off the list is empty.
QList<TStartupWarning> StartupWarnings(bool WarnDueDate, bool WarnReorderLimit, int BusinessKind)
{
    QList<TStartupWarning> warnings;
    if (WarnDueDate)
        warnings << TStartupWarning::PayableDue << TStartupWarning::ReceivableDue;
    if (BusinessKind == TradingBusiness && WarnReorderLimit)
        warnings << TStartupWarning::StockShortage;
    return warnings;
}
