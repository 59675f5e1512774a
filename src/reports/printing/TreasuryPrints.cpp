#include "reports/printing/TreasuryPrints.h"

#include "common/DataTypesUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "trade/WarnDueDateUnit.h"

const QString MsgChequeBookEmpty = QStringLiteral("دسته چک خالي است!");
const QString MsgListEmpty = QStringLiteral("گزارش خالي است!");

namespace {

bool print(const TReportParams &params, const TPrintHow &how)
{
    return PrintReport(params, how);
}

TReportParams ofType(TReportType type)
{
    TReportParams params;
    params.Type = type;
    return params;
}

} // namespace

bool PrintPersonStatement(std::int64_t PersonCode, const TPrintHow &How)
{
    TReportParams params = ofType(PeopleInvoicePayoff);
    params.Persons = {PersonCode};
    return print(params, How);
}

bool PrintPersonPayOffs(TReportType Type, std::int64_t PersonCode, const TPrintHow &How)
{
    if (Type != PurchasePayOff && Type != SalePayOff)
        return false;
    TReportParams params = ofType(Type);
    params.Persons = {PersonCode};
    // The whole fiscal period, so the rows the window lists all print, and the person's summary
    // under them covers the same dates as the lines above them say.
    params.FromDate = CurrentConnInfo.CurrentPeriod.BeginDate.text();
    params.ToDate = CurrentConnInfo.CurrentPeriod.EndDate.text();
    if (params.ToDate.isEmpty())
        params.ToDate = TFarDate::GetFarsiDateNow();
    return print(params, How);
}

bool PrintReceivedCheques(const TReportFilter &Search, const TPrintHow &How)
{
    TReportParams params = ofType(PrintReceivableCheques);
    params.Filter = Search;
    return print(params, How);
}

bool PrintDueDateList(bool Payable, int DueDateRange, const TPrintHow &How)
{
    TReportParams params = ofType(WarnOnDueDate);
    params.ToDate = DueDateLimit(DueDateRange);
    params.Flags.set(TReportFlag::PayableList, Payable);
    return print(params, How);
}

bool PrintChequeBook(std::int64_t BookNo, const TPrintHow &How)
{
    // No book chosen is no leaf to print, never every book.
    if (BookNo <= 0) {
        ShowMessageDlg(MsgChequeBookEmpty, mtWarning, mbOK);
        return false;
    }
    return print(DocumentParams(ChequeStatusReport, BookNo), How);
}

bool PrintInstallmentPlan(std::int64_t PlanCode, TReportType Type, const TPrintHow &How)
{
    if (Type != JobsInstallment && Type != JobsInstallmentDetail)
        return false;
    // No plan chosen is nothing to print, never every plan.
    if (PlanCode <= 0) {
        ShowMessageDlg(MsgReportEmpty, mtWarning, mbOK);
        return false;
    }
    return print(DocumentParams(Type, PlanCode), How);
}

