#pragma once

// The main data module: the program's one connection and the datasets bound to it, each
// with the data source that windows and detail datasets link to, and the helpers that the
// rules of every table share (settings loader, refresh groups, data reset, used-by checks).

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <cstdint>

#include "common/SettingsFileUnit.h"
#include "data/Session.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/SqlCondition.h"

// One table of a binding: the dataset, its table and, for a detail, its master's source and field.
struct TTableBinding {
    DataSet *Table = nullptr;
    QString TableName;
    DataSource *MasterSource = nullptr;
    QString MasterField;
};

// The answer of a used-by check: whether the row is used and where (Text, for the refusal
// message), or that the check itself failed (its error already shown). A failed check is
// never read as "unused": it refuses the operation it guards too.
struct TUsedBy {
    bool Used = false;
    bool Failed = false;
    QString Text;

    static TUsedBy Unused() { return {}; }
    static TUsedBy UsedIn(const QString &text) { return {true, false, text}; }
    static TUsedBy CheckFailed() { return {false, true, QString()}; }

    bool Refuses() const { return Used || Failed; }
    // Accept when unused, a silent abort when the check failed, else Message at FieldName.
    Verdict Guard(const QString &Message, const QString &FieldName = QString()) const;
};

extern const QString ResetAllTableDataCaption;
extern const QString MsgResetWithoutBackup;
extern const QString UsedInExpenseDocuments;
extern const QString UsedInDepreciationDocuments;
extern const QString UsedInPurchaseDocuments;
extern const QString UsedInSaleDocuments;
extern const QString UsedInGeneralAccounts;
extern const QString UsedInSubsidiaryAccounts;
extern const QString UsedInPersonPurchases;
extern const QString UsedInPersonSales;
extern const QString UsedInPersonExpenses;
extern const QString UsedInPersonReceipts;
extern const QString UsedInPersonPayments;
extern const QString UsedInPersonReceivedCheques;
extern const QString UsedInPersonInstallments;

class TDM_Tables
{
public:
    TDM_Tables();
    ~TDM_Tables();
    TDM_Tables(const TDM_Tables &) = delete;
    TDM_Tables &operator=(const TDM_Tables &) = delete;

    static const QString ConnectionName;

    // The program's session: connection, firm, year, user, rights and settings.
    TSession Session;
    // The session's connection under the name the callers know: the bound tables and the runners.
    QSqlDatabase &ADOConn = Session.Connection();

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

    // True while the program itself requeries or repositions tables: the after-scroll rules
    // then do nothing. True from creation until the first RefreshTables ends.
    bool ScrolledBySystem = true;

    // The detail-code ranges of the settings row, read by LoadInitialValues.
    TDetailCodeRanges DetailCodeRanges = DefaultDetailCodeRanges();

    // The settings row (current row of DataSet) into AccountCodeLengths, TaxSettings,
    // ChequeFineRate and DetailCodeRanges; a null ranges blob gets the defaults, saved.
    void LoadInitialValues(DataSet &DataSet);

    // Requeries a fixed group of tables (0..19; others none), each keeping its current row.
    // Some groups set ScrolledBySystem first; every call clears it at the end.
    void RefreshTables(int What);
    QList<DataSet *> RefreshGroup(int What);

    // Empties the trade data of the year after a backup of it, then rebinds the tables and
    // forgets the grid layouts. Refuses, with its message, when the backup was not made.
    bool ResetAllTableData();

    // Kinds of trade documents whose rows match Condition (all rows when empty).
    TUsedBy CheckJobDocuments(const SqlCondition &Condition = SqlCondition());
    // The bank in cheque books, receipts or payments.
    TUsedBy BankCodeIsUsed(std::int64_t BankCode);
    // Either unit as the major or minor unit of a goods item.
    TUsedBy UnitUsedInDetailGoods(std::int64_t UnitA, std::int64_t UnitB);
    TUsedBy GroupUsedInGeneralAccounts(std::int64_t GroupCode);
    TUsedBy GeneralUsedInSubsidiaries(std::int64_t GeneralCode);
    // The first of purchases, sales, expenses, receipts, payments, received cheques and
    // installment plans that names the person.
    TUsedBy PersonUsedInDocuments(std::int64_t PersonCode);
};

// The data module of the running program (set by its constructor, cleared by its destructor).
extern TDM_Tables *DM_Tables;
