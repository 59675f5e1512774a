#pragma once

// The main data module: the program's one connection and the datasets bound to it, each
// with the data source that windows and detail datasets link to.

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "platform/DataSet.h"
#include "platform/DataSource.h"

// One table of a binding: the dataset, its table and, for a detail, its master's source and field.
struct TTableBinding {
    DataSet *Table = nullptr;
    QString TableName;
    DataSource *MasterSource = nullptr;
    QString MasterField;
};

class TDM_Tables
{
public:
    TDM_Tables();
    ~TDM_Tables();
    TDM_Tables(const TDM_Tables &) = delete;
    TDM_Tables &operator=(const TDM_Tables &) = delete;

    static const QString ConnectionName;

    // The connection of the bound tables and of the runners; re-made when the engine changes.
    QSqlDatabase ADOConn;

    DataSet Tbl_Firm;
    DataSource DS_Firm{&Tbl_Firm};
    DataSet Tbl_Period;
    DataSource DS_Period{&Tbl_Period};
    DataSet Tbl_Users;
    DataSource DS_Users{&Tbl_Users};
    DataSet Tbl_GroupAccounts;
    DataSource DS_GroupAccounts{&Tbl_GroupAccounts};
    DataSet Tbl_GeneralAccounts;
    DataSource DS_GeneralAccounts{&Tbl_GeneralAccounts};
    DataSet Tbl_SubsidiaryAccounts;
    DataSource DS_SubsidiaryAccounts{&Tbl_SubsidiaryAccounts};
    DataSet Tbl_DetailAccounts;
    DataSource DS_DetailAccounts{&Tbl_DetailAccounts};
    DataSet Tbl_GenAccDocument;
    DataSource DS_GenAccDocument{&Tbl_GenAccDocument};
    DataSet Tbl_DetailAccDocument;
    DataSource DS_DetailAccDocument{&Tbl_DetailAccDocument};
    DataSet Tbl_Jobs;
    DataSource DS_Jobs{&Tbl_Jobs};
    DataSet Tbl_JobPeolpe;
    DataSource DS_JobPeolpe{&Tbl_JobPeolpe};
    DataSet Tbl_JobDepreciation_Expense;
    DataSource DS_JobDepreciation_Expense{&Tbl_JobDepreciation_Expense};
    DataSet Tbl_JobExpense;
    DataSource DS_JobExpense{&Tbl_JobExpense};
    DataSet Tbl_JobExpenseDetail;
    DataSource DS_JobExpenseDetail{&Tbl_JobExpenseDetail};
    DataSet Tbl_JobPurchase;
    DataSource DS_JobPurchase{&Tbl_JobPurchase};
    DataSet Tbl_JobPurchaseDetail;
    DataSource DS_JobPurchaseDetail{&Tbl_JobPurchaseDetail};
    DataSet Tbl_JobPurchaseCheckout;
    DataSource DS_JobPurchaseCheckout{&Tbl_JobPurchaseCheckout};
    DataSet Tbl_JobSales;
    DataSource DS_JobSales{&Tbl_JobSales};
    DataSet Tbl_JobSaleDetail;
    DataSource DS_JobSaleDetail{&Tbl_JobSaleDetail};
    DataSet Tbl_JobSaleCheckout;
    DataSource DS_JobSaleCheckout{&Tbl_JobSaleCheckout};
    DataSet Tbl_JobWarehouse;
    DataSource DS_JobWarehouse{&Tbl_JobWarehouse};
    DataSet Tbl_Units;
    DataSource DS_Units{&Tbl_Units};
    DataSet Tbl_UnitsCast;
    DataSource DS_UnitsCast{&Tbl_UnitsCast};
    DataSet Tbl_Individuals;
    DataSource DS_Individuals{&Tbl_Individuals};
    DataSet Tbl_Settings;
    DataSource DS_Settings{&Tbl_Settings};
    DataSet Tbl_ToDoJobs;
    DataSource DS_ToDoJobs{&Tbl_ToDoJobs};
    DataSet Tbl_EdareKol;
    DataSource DS_EdareKol{&Tbl_EdareKol};
    DataSet Tbl_Ostan;
    DataSource DS_Ostan{&Tbl_Ostan};
    DataSet Tbl_City;
    DataSource DS_City{&Tbl_City};
    DataSet Tbl_JobsTelBook;
    DataSource DS_JobsTelBook{&Tbl_JobsTelBook};
    DataSet Tbl_JobsBank;
    DataSource DS_JobsBank{&Tbl_JobsBank};
    DataSet Tbl_JobsInstallmentList;
    DataSource DS_JobsInstallmentList{&Tbl_JobsInstallmentList};
    DataSet Tbl_JobsInstallment;
    DataSource DS_JobsInstallment{&Tbl_JobsInstallment};
    DataSet Tbl_ChecksBook;
    DataSource DS_ChecksBook{&Tbl_ChecksBook};
    DataSet Tbl_DetailChecks;
    DataSource DS_DetailChecks{&Tbl_DetailChecks};
    DataSet Tbl_JobsReceivedCheques;
    DataSource DS_JobsReceivedCheques{&Tbl_JobsReceivedCheques};

    // The tables of the main database and of a fiscal-year database, masters before details.
    QList<TTableBinding> MainDataBaseBindings();
    QList<TTableBinding> FiscalYearBindings();
    QList<DataSet *> DataSets();
    void CloseDataSets();
};

// The data module of the running program (set by its constructor, cleared by its destructor).
extern TDM_Tables *DM_Tables;
