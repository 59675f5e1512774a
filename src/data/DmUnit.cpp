/*
 * Keeps one registry that declares the dataset, data source, database, key and master of each
 * table in the module, and derives naming, binding, closing and lookup from it. Tables are read on
 * demand: the first listener on a table's source leads through connectNotify to Open, which checks
 * the session's bound database, opens the master first and then the table itself. The registry
 * lists masters before their details; binding follows that order and closing reverses it. The
 * session's bound database decides which tables may open, so a source that gains a listener before
 * binding leaves its table closed.
 */
#include "data/DmUnit.h"

#include <QMetaMethod>

#include "data/storage/MethodsSql.h"
#include "data/storage/TableNames.h"

// Null until a module is constructed and again once that module is destroyed, so code that runs
// outside that span must check it.
TDM_Tables *DM_Tables = nullptr;

const QString TDM_Tables::ConnectionName = QStringLiteral("ADOConn");

// Entries hold pointers to members, not addresses, so the one list serves whichever module
// instance they are applied to. It is built on the first call and lives until the program ends,
// which lets Declaration hand out pointers into it. A new table must stand after its master. A
// dataset left out of the list is not bound, closed or named here, and Open refuses it unless it
// is already active.
const QList<TTableDeclaration> &TableRegistry()
{
    using M = TDM_Tables;
    using G = TRefreshGroup;
    using D = TTableDataBase;
    // The order is the binding order: the main database's tables, then the year's, masters first.
    static const QList<TTableDeclaration> registry = {
        {&M::Tbl_Firm, &M::DS_Firm, D::Main, Db::Firm2::Table, {Db::Firm2::Firm_Code}},
        {&M::Tbl_Period, &M::DS_Period, D::Main, Db::Financial_Period2::Table, {Db::Financial_Period2::Period_Code},
         &M::DS_Firm, Db::Financial_Period2::Firm_Code},
        {&M::Tbl_GroupAccounts, &M::DS_GroupAccounts, D::Year, Db::Group_Accounts::Table,
         {Db::Group_Accounts::Group_Code}, nullptr, {}, {G::Accounts}},
        {&M::Tbl_GeneralAccounts, &M::DS_GeneralAccounts, D::Year, Db::General_Accounts::Table,
         {Db::General_Accounts::General_Code}, &M::DS_GroupAccounts, Db::General_Accounts::Group_Code,
         {G::Accounts, G::AccDocumentsAndAccounts, G::AccountsBelowGroups, G::AccountsAndAccDocuments,
          G::GeneralAndSubsidiaryAccounts}},
        {&M::Tbl_SubsidiaryAccounts, &M::DS_SubsidiaryAccounts, D::Year, Db::Subsidiary_Accounts::Table,
         {Db::Subsidiary_Accounts::Sub_Code}, &M::DS_GeneralAccounts, Db::Subsidiary_Accounts::General_Code,
         {G::Accounts, G::AccDocumentsAndAccounts, G::AccountsBelowGroups, G::AccountsAndAccDocuments,
          G::GeneralAndSubsidiaryAccounts, G::SubsidiaryAccounts}},
        {&M::Tbl_DetailAccounts, &M::DS_DetailAccounts, D::Year, Db::Detail_Accounts::Table,
         {Db::Detail_Accounts::Detail_Code}, &M::DS_SubsidiaryAccounts, Db::Detail_Accounts::Sub_Code,
         {G::Accounts, G::AccDocumentsAndAccounts, G::AccountsBelowGroups, G::AccountsAndAccDocuments,
          G::DetailAccounts}},
        {&M::Tbl_GenAccDocument, &M::DS_GenAccDocument, D::Year, Db::GeneralAcc_Document::Table,
         {Db::GeneralAcc_Document::GenDoc_Code}, nullptr, {},
         {G::AccDocuments, G::AccDocumentsAndAccounts, G::AccountsAndAccDocuments}},
        {&M::Tbl_DetailAccDocument, &M::DS_DetailAccDocument, D::Year, Db::DetailAcc_Document::Table,
         {Db::DetailAcc_Document::GenDoc_Code, Db::DetailAcc_Document::Entry_No}, &M::DS_GenAccDocument,
         Db::DetailAcc_Document::GenDoc_Code,
         {G::DetailAccDocuments, G::AccDocuments, G::AccDocumentsAndAccounts, G::AccountsAndAccDocuments}},
        {&M::Tbl_Jobs, &M::DS_Jobs, D::Year, Db::Jobs::Table, {Db::Jobs::Job_Code}},
        {&M::Tbl_JobPeolpe, &M::DS_JobPeolpe, D::Year, Db::Jobs_People::Table, {Db::Jobs_People::Person_Code}},
        {&M::Tbl_JobDepreciation_Expense, &M::DS_JobDepreciation_Expense, D::Year,
         Db::Jobs_Depreciation_Expense::Table, {Db::Jobs_Depreciation_Expense::Depreciation_Code}, nullptr, {},
         {G::Depreciation}},
        {&M::Tbl_JobExpense, &M::DS_JobExpense, D::Year, Db::Jobs_Expense::Table, {Db::Jobs_Expense::Expense_Code},
         nullptr, {}, {G::Expenses}},
        {&M::Tbl_JobExpenseDetail, &M::DS_JobExpenseDetail, D::Year, Db::Jobs_Expense_Detail::Table,
         {Db::Jobs_Expense_Detail::Expense_Code, Db::Jobs_Expense_Detail::Entry_No}, &M::DS_JobExpense,
         Db::Jobs_Expense_Detail::Expense_Code, {G::Expenses}},
        {&M::Tbl_JobPurchase, &M::DS_JobPurchase, D::Year, Db::Jobs_Purchase::Table,
         {Db::Jobs_Purchase::Purchase_Code}, nullptr, {}, {G::Purchases}},
        {&M::Tbl_JobPurchaseDetail, &M::DS_JobPurchaseDetail, D::Year, Db::Jobs_Purchase_Detail::Table,
         {Db::Jobs_Purchase_Detail::Purchase_Code, Db::Jobs_Purchase_Detail::Entry_No}, &M::DS_JobPurchase,
         Db::Jobs_Purchase_Detail::Purchase_Code, {G::Purchases}},
        {&M::Tbl_JobPurchaseCheckout, &M::DS_JobPurchaseCheckout, D::Year, Db::Jobs_PurchaseCheckout::Table,
         {Db::Jobs_PurchaseCheckout::Row_No}, nullptr, {}, {G::Payments}},
        {&M::Tbl_JobSales, &M::DS_JobSales, D::Year, Db::Jobs_Sale::Table, {Db::Jobs_Sale::Sale_Code}, nullptr, {},
         {G::Sales}},
        {&M::Tbl_JobSaleDetail, &M::DS_JobSaleDetail, D::Year, Db::Jobs_Sale_Detail::Table,
         {Db::Jobs_Sale_Detail::Sale_Code, Db::Jobs_Sale_Detail::Entry_No}, &M::DS_JobSales,
         Db::Jobs_Sale_Detail::Sale_Code, {G::Sales}},
        {&M::Tbl_JobSaleCheckout, &M::DS_JobSaleCheckout, D::Year, Db::Jobs_SaleCheckout::Table,
         {Db::Jobs_SaleCheckout::Row_No}, nullptr, {}, {G::Receipts}},
        {&M::Tbl_JobWarehouse, &M::DS_JobWarehouse, D::Year, Db::Jobs_Warehouse::Table,
         {Db::Jobs_Warehouse::Warehouse_Code}},
        {&M::Tbl_Units, &M::DS_Units, D::Year, Db::Units::Table, {Db::Units::Unit_Code}},
        {&M::Tbl_UnitsCast, &M::DS_UnitsCast, D::Year, Db::Units_Cast::Table, {Db::Units_Cast::UnitsCast_Code}},
        // Bound to the main database's users while a firm and year are chosen, then to the year's.
        {&M::Tbl_Users, &M::DS_Users, D::MainAndYear, Db::Users::Table, {Db::Users::User_Code}},
        {&M::Tbl_Individuals, &M::DS_Individuals, D::Year, Db::Individuals::Table,
         {Db::Individuals::Individual_Code}},
        {&M::Tbl_Settings, &M::DS_Settings, D::Year, Db::SystemSettings::Table, {Db::SystemSettings::Settings_Code}},
        {&M::Tbl_ToDoJobs, &M::DS_ToDoJobs, D::Year, Db::ToDoJobs::Table, {Db::ToDoJobs::ToDo_Code}},
        {&M::Tbl_EdareKol, &M::DS_EdareKol, D::Year, Db::Jobs_EdareKol::Table, {Db::Jobs_EdareKol::EdareKolCode},
         nullptr, {}, {}, {Db::Jobs_EdareKol::EdareKolName}},
        {&M::Tbl_Ostan, &M::DS_Ostan, D::Year, Db::Jobs_Ostan::Table, {Db::Jobs_Ostan::OstanCode}, nullptr, {}, {},
         {Db::Jobs_Ostan::OstanName}},
        {&M::Tbl_City, &M::DS_City, D::Year, Db::Jobs_City::Table, {Db::Jobs_City::CityCode}, nullptr, {}, {},
         {Db::Jobs_City::OstanCode, Db::Jobs_City::CityName}},
        {&M::Tbl_JobsTelBook, &M::DS_JobsTelBook, D::Year, Db::Jobs_TelBook::Table, {Db::Jobs_TelBook::Person_Code}},
        {&M::Tbl_JobsBank, &M::DS_JobsBank, D::Year, Db::Jobs_Bank::Table, {Db::Jobs_Bank::Bank_Code}},
        {&M::Tbl_JobsInstallmentList, &M::DS_JobsInstallmentList, D::Year, Db::Jobs_InstallmentList::Table,
         {Db::Jobs_InstallmentList::InstallmentList_Code}, nullptr, {}, {G::Installments}},
        {&M::Tbl_JobsInstallment, &M::DS_JobsInstallment, D::Year, Db::Jobs_Installment::Table,
         {Db::Jobs_Installment::InstallmentList_Code, Db::Jobs_Installment::Installment_Code},
         &M::DS_JobsInstallmentList, Db::Jobs_Installment::InstallmentList_Code, {G::Installments}},
        {&M::Tbl_ChecksBook, &M::DS_ChecksBook, D::Year, Db::Jobs_ChecksBook::Table, {Db::Jobs_ChecksBook::BookNo},
         nullptr, {}, {G::ChequeBooks}},
        {&M::Tbl_DetailChecks, &M::DS_DetailChecks, D::Year, Db::Jobs_DetailChecks::Table,
         {Db::Jobs_DetailChecks::BookNo, Db::Jobs_DetailChecks::RowNo}, &M::DS_ChecksBook,
         Db::Jobs_DetailChecks::BookNo, {G::ChequeBooks}},
        {&M::Tbl_JobsReceivedCheques, &M::DS_JobsReceivedCheques, D::Year, Db::Jobs_ReceivedCheques::Table,
         {Db::Jobs_ReceivedCheques::Serial_No}, nullptr, {}, {G::ReceivedCheques}},
    };
    return registry;
}

// ---- TTableSource ----

TTableSource::TTableSource(TDM_Tables &Module, DataSet *Table) : DataSource(Table), m_module(Module) {}

// Asks Qt about each signal that DataSource itself declares and stops at the first one with a
// connection. Counting from methodOffset leaves out the signals inherited from base classes, so a
// listener to QObject's destroyed alone does not count as attached.
bool TTableSource::IsAttached() const
{
    const QMetaObject &meta = DataSource::staticMetaObject;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() == QMetaMethod::Signal && isSignalConnected(method))
            return true;
    }
    return false;
}

// Qt calls this from inside connect, once the connection exists, so the table may be read before
// connect returns to the caller.
void TTableSource::connectNotify(const QMetaMethod &signal)
{
    DataSource::connectNotify(signal);
    DataSet *table = dataSet();
    // Signals of base classes do not open the table, matching what IsAttached counts. The IsBound
    // test comes before Open, so connecting while the table's database is not bound has no effect;
    // a later connection tries again.
    if (table && !table->isActive() && signal.enclosingMetaObject() == &DataSource::staticMetaObject
        && m_module.IsBound(*table))
        m_module.Open(*table);
}

// ---- TDM_Tables ----

TDM_Tables::TDM_Tables() : Session(ConnectionName)
{
    // Only the first module takes the global pointer; a further one made while it lives leaves it
    // alone.
    if (!DM_Tables)
        DM_Tables = this;
    // Each dataset gets its database table's name as its object name, before anything is bound.
    for (const TTableDeclaration &declaration : TableRegistry())
        (this->*declaration.Table).setObjectName(declaration.TableName);
}

TDM_Tables::~TDM_Tables()
{
    // A module that never held the global pointer must not clear it for the one that does.
    if (DM_Tables == this)
        DM_Tables = nullptr;
    // Datasets are closed while they still have their connection, and only then is it replaced by
    // an invalid one. Both steps run in the destructor body, where the session and all datasets
    // still exist; afterwards the datasets are destroyed before Session, which is declared ahead
    // of them.
    CloseDataSets();
    for (DataSet *dataSet : DataSets())
        dataSet->setConnection(QSqlDatabase());
}

namespace {

// Picks the registry entries of one database, keeping their order. The bindings point into the
// module, so they must not outlive it.
QList<TTableBinding> BindingsOf(TDM_Tables &module, TTableDataBase dataBase)
{
    QList<TTableBinding> bindings;
    for (const TTableDeclaration &d : TableRegistry()) {
        // A MainAndYear table passes for either database. For Main the result is therefore
        // Tbl_Firm, Tbl_Period and Tbl_Users; for Year it is every table except the first two.
        if (d.DataBase != dataBase && d.DataBase != TTableDataBase::MainAndYear)
            continue;
        // A table without a master gets a null source here, since its member pointer is null and
        // must not be applied to the module.
        bindings.append({&(module.*d.Table), d.TableName, d.Master ? &(module.*d.Master) : nullptr, d.MasterField,
                         d.KeyFields, d.OrderBy});
    }
    return bindings;
}

} // namespace

QList<TTableBinding> TDM_Tables::MainDataBaseBindings()
{
    return BindingsOf(*this, TTableDataBase::Main);
}

QList<TTableBinding> TDM_Tables::FiscalYearBindings()
{
    return BindingsOf(*this, TTableDataBase::Year);
}

QList<DataSet *> TDM_Tables::DataSets()
{
    QList<DataSet *> dataSets;
    for (const TTableDeclaration &d : TableRegistry())
        dataSets.append(&(this->*d.Table));
    return dataSets;
}

// Walking the registry backwards is enough to reach details first, because each master is declared
// earlier: Tbl_DetailAccounts closes before Tbl_SubsidiaryAccounts, and Tbl_GroupAccounts after
// both.
void TDM_Tables::CloseDataSets()
{
    // Details first: a closing master would otherwise requery its open details (and post
    // their pending rows) on the way out.
    const QList<DataSet *> dataSets = DataSets();
    for (auto it = dataSets.rbegin(); it != dataSets.rend(); ++it)
        (*it)->close();
}

// Matches by address, not by table name, so a dataset of another module instance yields nullptr
// even when it reads the same table.
const TTableDeclaration *TDM_Tables::Declaration(const DataSet &Table) const
{
    // The cast serves only to form addresses for the comparison; nothing is changed through it.
    auto *self = const_cast<TDM_Tables *>(this);
    for (const TTableDeclaration &d : TableRegistry())
        if (&(self->*d.Table) == &Table)
            return &d;
    return nullptr;
}

TTableSource *TDM_Tables::SourceOf(const DataSet &Table)
{
    const TTableDeclaration *d = Declaration(Table);
    return d ? &(this->*d->Source) : nullptr;
}

bool TDM_Tables::IsBound(const DataSet &Table) const
{
    const TTableDeclaration *d = Declaration(Table);
    if (!d)
        return false;
    // With the main database bound, Tbl_Users counts as bound and Tbl_Jobs does not; with a year
    // bound, both do and Tbl_Firm does not. With nothing bound the switch falls through to false.
    switch (Session.Bound()) {
    case TBoundDataBase::Main: return d->DataBase != TTableDataBase::Year;
    case TBoundDataBase::Year: return d->DataBase != TTableDataBase::Main;
    case TBoundDataBase::None: break;
    }
    return false;
}

// Calls itself up the chain of masters, so opening Tbl_DetailAccounts with all closed opens group,
// general and subsidiary accounts first, in that order.
bool TDM_Tables::Open(DataSet &Table)
{
    if (Table.isActive())
        return true;
    // Refused without a message and without setting DBErrorFlag, so false alone does not mean that
    // a read failed.
    if (!IsBound(Table))
        return false;
    // When the master cannot be opened the detail is not tried; a failed read has then already
    // been reported by the inner call, under the master's name.
    if (DataSet *master = Table.master(); master && !Open(*master))
        return false;
    {
        // Lives only for the open call: the block ends it before the error is reported below.
        const TCallerReportsDataErrors inOurWords;
        if (Table.open())
            return true;
    }
    // The dataset's error text is passed as the database text of the QSqlError, with the driver
    // text left empty.
    ReportDatabaseError(TableErrorText, QSqlError(QString(), Table.lastError(), QSqlError::StatementError),
                        QStringLiteral("  (") + Table.tableName() + QStringLiteral(") "));
    DBErrorFlag = true;
    return false;
}
