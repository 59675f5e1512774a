#pragma once

// The main data module's tables: the program's one connection and the datasets bound to it, each
// with the data source that windows and detail datasets link to, and the helpers that the
// rules of every table share (settings loader, refresh groups, data reset, used-by checks).
// The rules of the tables know this class alone; the module with its rules attached is
// TDataModule (data/DataModule), the one that is made.

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <cstdint>

#include "common/SettingsFileUnit.h"
#include "data/storage/Session.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/SqlCondition.h"

class TDM_Tables;
struct TTableDeclaration;

// One table of a binding: the dataset, its table, key and sort order and, for a detail, its
// master's source and field.
struct TTableBinding {
    DataSet *Table = nullptr;
    QString TableName;
    DataSource *MasterSource = nullptr;
    QString MasterField;
    QStringList KeyFields;
    QStringList OrderBy; // empty: by the key
};

// The refresh groups of RefreshTables, by the numbers the rules pass.
enum class TRefreshGroup : int {
    DetailAccDocuments = 0,
    AccDocuments = 1,
    Accounts = 2,
    AccDocumentsAndAccounts = 3,
    AccountsBelowGroups = 6,
    AccountsAndAccDocuments = 7, // the tables of 3, under the number some callers pass
    ChequeBooks = 8,
    DetailAccounts = 9,
    GeneralAndSubsidiaryAccounts = 10,
    SubsidiaryAccounts = 11,
    Sales = 12,
    Purchases = 13,
    Expenses = 14,
    Depreciation = 15,
    Installments = 16,
    ReceivedCheques = 17,
    Payments = 18,
    Receipts = 19,
};

// The database a table is bound in.
enum class TTableDataBase { Main, Year, MainAndYear };

// A table's data source for the windows. The first control, grid or navigator that attaches to
// it opens its table when the table's database is bound; a rebinding reopens the tables that
// something is attached to and leaves the others closed until they are needed.
class TTableSource : public DataSource
{
public:
    TTableSource(TDM_Tables &Module, DataSet *Table);
    // Something (a control, grid, navigator or window) listens to the source.
    bool IsAttached() const;

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    TDM_Tables &m_module;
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
    virtual ~TDM_Tables();
    TDM_Tables(const TDM_Tables &) = delete;
    TDM_Tables &operator=(const TDM_Tables &) = delete;

    static const QString ConnectionName;

    // The program's session: connection, firm, year, user, rights and settings.
    TSession Session;
    // The session's connection under the name the callers know: the bound tables and the runners.
    QSqlDatabase &ADOConn = Session.Connection();

    DataSet Tbl_Firm;
    TTableSource DS_Firm{*this, &Tbl_Firm};
    DataSet Tbl_Period;
    TTableSource DS_Period{*this, &Tbl_Period};
    DataSet Tbl_Users;
    TTableSource DS_Users{*this, &Tbl_Users};
    DataSet Tbl_GroupAccounts;
    TTableSource DS_GroupAccounts{*this, &Tbl_GroupAccounts};
    DataSet Tbl_GeneralAccounts;
    TTableSource DS_GeneralAccounts{*this, &Tbl_GeneralAccounts};
    DataSet Tbl_SubsidiaryAccounts;
    TTableSource DS_SubsidiaryAccounts{*this, &Tbl_SubsidiaryAccounts};
    DataSet Tbl_DetailAccounts;
    TTableSource DS_DetailAccounts{*this, &Tbl_DetailAccounts};
    DataSet Tbl_GenAccDocument;
    TTableSource DS_GenAccDocument{*this, &Tbl_GenAccDocument};
    DataSet Tbl_DetailAccDocument;
    TTableSource DS_DetailAccDocument{*this, &Tbl_DetailAccDocument};
    DataSet Tbl_Jobs;
    TTableSource DS_Jobs{*this, &Tbl_Jobs};
    DataSet Tbl_JobPeolpe;
    TTableSource DS_JobPeolpe{*this, &Tbl_JobPeolpe};
    DataSet Tbl_JobDepreciation_Expense;
    TTableSource DS_JobDepreciation_Expense{*this, &Tbl_JobDepreciation_Expense};
    DataSet Tbl_JobExpense;
    TTableSource DS_JobExpense{*this, &Tbl_JobExpense};
    DataSet Tbl_JobExpenseDetail;
    TTableSource DS_JobExpenseDetail{*this, &Tbl_JobExpenseDetail};
    DataSet Tbl_JobPurchase;
    TTableSource DS_JobPurchase{*this, &Tbl_JobPurchase};
    DataSet Tbl_JobPurchaseDetail;
    TTableSource DS_JobPurchaseDetail{*this, &Tbl_JobPurchaseDetail};
    DataSet Tbl_JobPurchaseCheckout;
    TTableSource DS_JobPurchaseCheckout{*this, &Tbl_JobPurchaseCheckout};
    DataSet Tbl_JobSales;
    TTableSource DS_JobSales{*this, &Tbl_JobSales};
    DataSet Tbl_JobSaleDetail;
    TTableSource DS_JobSaleDetail{*this, &Tbl_JobSaleDetail};
    DataSet Tbl_JobSaleCheckout;
    TTableSource DS_JobSaleCheckout{*this, &Tbl_JobSaleCheckout};
    DataSet Tbl_JobWarehouse;
    TTableSource DS_JobWarehouse{*this, &Tbl_JobWarehouse};
    DataSet Tbl_Units;
    TTableSource DS_Units{*this, &Tbl_Units};
    DataSet Tbl_UnitsCast;
    TTableSource DS_UnitsCast{*this, &Tbl_UnitsCast};
    DataSet Tbl_Individuals;
    TTableSource DS_Individuals{*this, &Tbl_Individuals};
    DataSet Tbl_Settings;
    TTableSource DS_Settings{*this, &Tbl_Settings};
    DataSet Tbl_ToDoJobs;
    TTableSource DS_ToDoJobs{*this, &Tbl_ToDoJobs};
    DataSet Tbl_EdareKol;
    TTableSource DS_EdareKol{*this, &Tbl_EdareKol};
    DataSet Tbl_Ostan;
    TTableSource DS_Ostan{*this, &Tbl_Ostan};
    DataSet Tbl_City;
    TTableSource DS_City{*this, &Tbl_City};
    DataSet Tbl_JobsTelBook;
    TTableSource DS_JobsTelBook{*this, &Tbl_JobsTelBook};
    DataSet Tbl_JobsBank;
    TTableSource DS_JobsBank{*this, &Tbl_JobsBank};
    DataSet Tbl_JobsInstallmentList;
    TTableSource DS_JobsInstallmentList{*this, &Tbl_JobsInstallmentList};
    DataSet Tbl_JobsInstallment;
    TTableSource DS_JobsInstallment{*this, &Tbl_JobsInstallment};
    DataSet Tbl_ChecksBook;
    TTableSource DS_ChecksBook{*this, &Tbl_ChecksBook};
    DataSet Tbl_DetailChecks;
    TTableSource DS_DetailChecks{*this, &Tbl_DetailChecks};
    DataSet Tbl_JobsReceivedCheques;
    TTableSource DS_JobsReceivedCheques{*this, &Tbl_JobsReceivedCheques};

    // The tables of the main database and of a fiscal-year database, masters before details,
    // derived from the table registry.
    QList<TTableBinding> MainDataBaseBindings();
    QList<TTableBinding> FiscalYearBindings();
    QList<DataSet *> DataSets();
    void CloseDataSets();

    // The table's declaration in the registry; nullptr for a dataset of no table of the module.
    const TTableDeclaration *Declaration(const DataSet &Table) const;
    // The data source of the module's table.
    TTableSource *SourceOf(const DataSet &Table);
    // Whether the table belongs to the database the session is bound to.
    bool IsBound(const DataSet &Table) const;
    // A table is read when first needed: opens it (its master first) when its database is bound
    // and it is not open yet. A failure shows the table error (with the table's name) and logs
    // it. True when the table is open.
    bool Open(DataSet &Table);

    // True while the program itself requeries or repositions tables: the after-scroll rules
    // then do nothing. True from creation until the first RefreshTables ends.
    bool ScrolledBySystem = true;

    // The detail-code ranges of the settings row, read by LoadInitialValues.
    TDetailCodeRanges DetailCodeRanges = DefaultDetailCodeRanges();

    // The settings row (current row of DataSet) into AccountCodeLengths, TaxSettings,
    // ChequeFineRate and DetailCodeRanges; a null ranges blob gets the defaults, saved.
    void LoadInitialValues(DataSet &DataSet);

    // Requeries the open tables of a refresh group (0..19; other numbers none), each keeping its
    // current row; a closed table is read when it is next needed. Some groups set
    // ScrolledBySystem first; every call clears it at the end.
    void RefreshTables(TRefreshGroup Group);
    void RefreshTables(int What);
    // The tables of a group in binding order.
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

protected:
    // Tables without rules are no data module: only TDataModule makes one.
    TDM_Tables();
};

// One table of the data module, declared once: its dataset and data source, the database it
// is bound in, its table, key and sort order, its master and the refresh groups it belongs to.
// Binding, listing and refreshing follow from the registry.
struct TTableDeclaration {
    DataSet TDM_Tables::*Table;
    TTableSource TDM_Tables::*Source;
    TTableDataBase DataBase;
    QString TableName;
    QStringList KeyFields;
    TTableSource TDM_Tables::*Master = nullptr;
    QString MasterField = {};
    QList<TRefreshGroup> RefreshGroups = {};
    QStringList OrderBy = {}; // empty: by the key
};

// Every table of the data module in binding order, masters before their details.
const QList<TTableDeclaration> &TableRegistry();

// The data module of the running program (set by its constructor, cleared by its destructor).
extern TDM_Tables *DM_Tables;
