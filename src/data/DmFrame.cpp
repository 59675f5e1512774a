#include "data/DmUnit.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "common/DataTypesUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/MethodsAdmin.h"
#include "data/MethodsConnection.h"
#include "data/MethodsNumbering.h"
#include "data/ThreadUnit.h"
#include "data/WindowRequests.h"

const QString ResetAllTableDataCaption = QStringLiteral("بازگشت به تنظيمات اوليه");
const QString MsgResetWithoutBackup = QStringLiteral("به علت عدم پشتيبان گيري، بازگشت به تنظيمات اوليه انجام نشد!");

void TDM_Tables::LoadInitialValues(DataSet &DataSet)
{
    if (!DataSet.isActive() || DataSet.isEmpty())
        return;
    AccountCodeLengths.GroupCodeLen = DataSet.value(QStringLiteral("GroupCodeLen")).asInteger();
    AccountCodeLengths.GeneralCodeLen = DataSet.value(QStringLiteral("GeneralCodeLen")).asInteger();
    AccountCodeLengths.SubsidiaryCodeLen = DataSet.value(QStringLiteral("SubsidiaryCodeLen")).asInteger();
    AccountCodeLengths.DetailCodeLen = DataSet.value(QStringLiteral("DetailCodeLen")).asInteger();
    TaxSettings.TaxPercentValue = Word(DataSet.value(QStringLiteral("TaxPercentValue")).asInteger());
    TaxSettings.DutyPercentValue = Word(DataSet.value(QStringLiteral("DutyPercentValue")).asInteger());
    TaxSettings.ThresholdAmount = DataSet.value(QStringLiteral("ThresholdAmount")).asInt64();
    ChequeFineRate = float(DataSet.value(QStringLiteral("FineDelayRate")).asFloat());
    LoadDetailCodingSettings(DataSet, DetailCodeRanges);
}

QList<DataSet *> TDM_Tables::RefreshGroup(int What)
{
    const QList<DataSet *> accounts{&Tbl_GeneralAccounts, &Tbl_SubsidiaryAccounts, &Tbl_DetailAccounts};
    switch (What) {
    case 0: return {&Tbl_DetailAccDocument};
    case 1: return {&Tbl_GenAccDocument, &Tbl_DetailAccDocument};
    case 2: return QList<DataSet *>{&Tbl_GroupAccounts} + accounts;
    case 3:
    case 7: return QList<DataSet *>{&Tbl_GenAccDocument, &Tbl_DetailAccDocument} + accounts;
    case 6: return accounts;
    case 8: return {&Tbl_ChecksBook, &Tbl_DetailChecks};
    case 9: return {&Tbl_DetailAccounts};
    case 10: return {&Tbl_GeneralAccounts, &Tbl_SubsidiaryAccounts};
    case 11: return {&Tbl_SubsidiaryAccounts};
    case 12: return {&Tbl_JobSales, &Tbl_JobSaleDetail};
    case 13: return {&Tbl_JobPurchase, &Tbl_JobPurchaseDetail};
    case 14: return {&Tbl_JobExpense, &Tbl_JobExpenseDetail};
    case 15: return {&Tbl_JobDepreciation_Expense};
    case 16: return {&Tbl_JobsInstallmentList, &Tbl_JobsInstallment};
    case 17: return {&Tbl_JobsReceivedCheques};
    case 18: return {&Tbl_JobPurchaseCheckout};
    case 19: return {&Tbl_JobSaleCheckout};
    default: return {};
    }
}

void TDM_Tables::RefreshTables(int What)
{
    // The document and account groups move rows whose after-scroll rules must stay quiet.
    static constexpr int systemScrolled[] = {0, 1, 3, 7, 9};
    if (std::find(std::begin(systemScrolled), std::end(systemScrolled), What) != std::end(systemScrolled))
        ScrolledBySystem = true;
    // Views wait until the whole group is read again, so a detail is not sent to its first
    // row while its master passes through the requery.
    const QList<DataSet *> group = RefreshGroup(What);
    for (DataSet *table : group)
        table->disableControls();
    for (DataSet *table : group)
        if (table->isActive())
            table->requery(DataSet::Position::Keep);
    for (DataSet *table : group)
        table->enableControls();
    ScrolledBySystem = false;
}

bool TDM_Tables::ResetAllTableData()
{
    std::unique_ptr<TProgressView> progress = AskWindows().ShowProgress(ResetAllTableDataCaption, ResetAllTableDataCaption);
    if (!TMethods::BackupDataBase(CurrentConnInfo.DataBaseName)) {
        progress.reset();
        ShowMessageDlg(MsgResetWithoutBackup, mtInformation, mbOK);
        return false;
    }
    // A failed reset has rolled back and shown its error: the year and its layouts stay.
    if (!TMethods::ResetAllJobsTableData())
        return false;
    TMethods::OpenDataBaseConnections();
    ClearGridLayouts();
    return true;
}
