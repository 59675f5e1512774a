#include "data/DmUnit.h"

#include "data/DmRulesAccounts.h"
#include "data/DmRulesDepreciation.h"
#include "data/DmRulesExpense.h"
#include "data/DmRulesFirmPeriodUsers.h"
#include "data/DmRulesPeopleUnits.h"
#include "data/DmRulesSettingsJobsToDo.h"
#include "data/DmRulesTradeDocuments.h"

TDM_Tables *DM_Tables = nullptr;

const QString TDM_Tables::ConnectionName = QStringLiteral("ADOConn");

TDM_Tables::TDM_Tables() : Session(ConnectionName)
{
    if (!DM_Tables)
        DM_Tables = this;
    InstallFirmPeriodUserRules(*this);
    InstallSettingsJobsToDoRules(*this);
    InstallAccountRules(*this);
    InstallPeopleUnitRules(*this);
    InstallTradeDocumentRules(*this);
    InstallExpenseRules(*this);
    InstallDepreciationRules(*this);
}

TDM_Tables::~TDM_Tables()
{
    if (DM_Tables == this)
        DM_Tables = nullptr;
    CloseDataSets();
    for (DataSet *dataSet : DataSets())
        dataSet->setConnection(QSqlDatabase());
}

QList<TTableBinding> TDM_Tables::MainDataBaseBindings()
{
    return {
        {&Tbl_Firm, QStringLiteral("Firm2"), nullptr, QString()},
        {&Tbl_Period, QStringLiteral("Financial_Period2"), &DS_Firm, QStringLiteral("Firm_Code")},
        {&Tbl_Users, QStringLiteral("Users"), nullptr, QString()},
    };
}

QList<TTableBinding> TDM_Tables::FiscalYearBindings()
{
    return {
        {&Tbl_GroupAccounts, QStringLiteral("Group_Accounts"), nullptr, QString()},
        {&Tbl_GeneralAccounts, QStringLiteral("General_Accounts"), &DS_GroupAccounts, QStringLiteral("Group_Code")},
        {&Tbl_SubsidiaryAccounts, QStringLiteral("Subsidiary_Accounts"), &DS_GeneralAccounts, QStringLiteral("General_Code")},
        {&Tbl_DetailAccounts, QStringLiteral("Detail_Accounts"), &DS_SubsidiaryAccounts, QStringLiteral("Sub_Code")},
        {&Tbl_GenAccDocument, QStringLiteral("GeneralAcc_Document"), nullptr, QString()},
        {&Tbl_DetailAccDocument, QStringLiteral("DetailAcc_Document"), &DS_GenAccDocument, QStringLiteral("GenDoc_Code")},
        {&Tbl_Jobs, QStringLiteral("Jobs"), nullptr, QString()},
        {&Tbl_JobPeolpe, QStringLiteral("Jobs_People"), nullptr, QString()},
        {&Tbl_JobDepreciation_Expense, QStringLiteral("Jobs_Depreciation_Expense"), nullptr, QString()},
        {&Tbl_JobExpense, QStringLiteral("Jobs_Expense"), nullptr, QString()},
        {&Tbl_JobExpenseDetail, QStringLiteral("Jobs_Expense_Detail"), &DS_JobExpense, QStringLiteral("Expense_Code")},
        {&Tbl_JobPurchase, QStringLiteral("Jobs_Purchase"), nullptr, QString()},
        {&Tbl_JobPurchaseDetail, QStringLiteral("Jobs_Purchase_Detail"), &DS_JobPurchase, QStringLiteral("Purchase_Code")},
        {&Tbl_JobPurchaseCheckout, QStringLiteral("Jobs_PurchaseCheckout"), nullptr, QString()},
        {&Tbl_JobSales, QStringLiteral("Jobs_Sale"), nullptr, QString()},
        {&Tbl_JobSaleDetail, QStringLiteral("Jobs_Sale_Detail"), &DS_JobSales, QStringLiteral("Sale_Code")},
        {&Tbl_JobSaleCheckout, QStringLiteral("Jobs_SaleCheckout"), nullptr, QString()},
        {&Tbl_JobWarehouse, QStringLiteral("Jobs_Warehouse"), nullptr, QString()},
        {&Tbl_Units, QStringLiteral("Units"), nullptr, QString()},
        {&Tbl_UnitsCast, QStringLiteral("Units_Cast"), nullptr, QString()},
        {&Tbl_Users, QStringLiteral("Users"), nullptr, QString()},
        {&Tbl_Individuals, QStringLiteral("Individuals"), nullptr, QString()},
        {&Tbl_Settings, QStringLiteral("SystemSettings"), nullptr, QString()},
        {&Tbl_ToDoJobs, QStringLiteral("ToDoJobs"), nullptr, QString()},
        {&Tbl_EdareKol, QStringLiteral("Jobs_EdareKol"), nullptr, QString()},
        {&Tbl_Ostan, QStringLiteral("Jobs_Ostan"), nullptr, QString()},
        {&Tbl_City, QStringLiteral("Jobs_City"), nullptr, QString()},
        {&Tbl_JobsTelBook, QStringLiteral("Jobs_TelBook"), nullptr, QString()},
        {&Tbl_JobsBank, QStringLiteral("Jobs_Bank"), nullptr, QString()},
        {&Tbl_JobsInstallmentList, QStringLiteral("Jobs_InstallmentList"), nullptr, QString()},
        {&Tbl_JobsInstallment, QStringLiteral("Jobs_Installment"), &DS_JobsInstallmentList, QStringLiteral("InstallmentList_Code")},
        {&Tbl_ChecksBook, QStringLiteral("Jobs_ChecksBook"), nullptr, QString()},
        {&Tbl_DetailChecks, QStringLiteral("Jobs_DetailChecks"), &DS_ChecksBook, QStringLiteral("BookNo")},
        {&Tbl_JobsReceivedCheques, QStringLiteral("Jobs_ReceivedCheques"), nullptr, QString()},
    };
}

QList<DataSet *> TDM_Tables::DataSets()
{
    return {&Tbl_Firm, &Tbl_Period, &Tbl_Users, &Tbl_GroupAccounts, &Tbl_GeneralAccounts, &Tbl_SubsidiaryAccounts, &Tbl_DetailAccounts, &Tbl_GenAccDocument, &Tbl_DetailAccDocument, &Tbl_Jobs, &Tbl_JobPeolpe, &Tbl_JobDepreciation_Expense, &Tbl_JobExpense, &Tbl_JobExpenseDetail, &Tbl_JobPurchase, &Tbl_JobPurchaseDetail, &Tbl_JobPurchaseCheckout, &Tbl_JobSales, &Tbl_JobSaleDetail, &Tbl_JobSaleCheckout, &Tbl_JobWarehouse, &Tbl_Units, &Tbl_UnitsCast, &Tbl_Individuals, &Tbl_Settings, &Tbl_ToDoJobs, &Tbl_EdareKol, &Tbl_Ostan, &Tbl_City, &Tbl_JobsTelBook, &Tbl_JobsBank, &Tbl_JobsInstallmentList, &Tbl_JobsInstallment, &Tbl_ChecksBook, &Tbl_DetailChecks, &Tbl_JobsReceivedCheques};
}

void TDM_Tables::CloseDataSets()
{
    // Details first: a closing master would otherwise requery its open details (and post
    // their pending rows) on the way out.
    const QList<DataSet *> dataSets = DataSets();
    for (auto it = dataSets.rbegin(); it != dataSets.rend(); ++it)
        (*it)->close();
}
