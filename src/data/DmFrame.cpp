/*
 * Copies the system settings row into the module's shared settings, rereads groups of related
 * tables, and resets a year's data behind a backup. Which tables a refresh touches is decided by
 * the groups each declaration in TableRegistry lists. During some refreshes ScrolledBySystem is
 * raised, which tells after-scroll rules that the row moved without the user.
 */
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
#include "data/storage/TableNames.h"
#include "data/storage/WindowRequests.h"

const QString ResetAllTableDataCaption = QStringLiteral("بازگشت به تنظيمات اوليه");
const QString MsgResetWithoutBackup = QStringLiteral("به علت عدم پشتيبان گيري، بازگشت به تنظيمات اوليه انجام نشد!");

// When the table cannot be opened or holds no row, the function returns before the first
// assignment, so the settings keep the values they had.
void TDM_Tables::LoadInitialValues(DataSet &DataSet)
{
    if (!Open(DataSet) || DataSet.isEmpty())
        return;
    AccountCodeLengths.GroupCodeLen = DataSet.value(Db::SystemSettings::GroupCodeLen).asInteger();
    AccountCodeLengths.GeneralCodeLen = DataSet.value(Db::SystemSettings::GeneralCodeLen).asInteger();
    AccountCodeLengths.SubsidiaryCodeLen = DataSet.value(Db::SystemSettings::SubsidiaryCodeLen).asInteger();
    AccountCodeLengths.DetailCodeLen = DataSet.value(Db::SystemSettings::DetailCodeLen).asInteger();
    TaxSettings.TaxPercentValue = Word(DataSet.value(Db::SystemSettings::TaxPercentValue).asInteger());
    TaxSettings.DutyPercentValue = Word(DataSet.value(Db::SystemSettings::DutyPercentValue).asInteger());
    TaxSettings.ThresholdAmount = DataSet.value(Db::SystemSettings::ThresholdAmount).asInt64();
    ChequeFineRate = float(DataSet.value(Db::SystemSettings::FineDelayRate).asFloat());
    LoadDetailCodingSettings(DataSet, DetailCodeRanges);
}

// Tables come back in registry order, and one may belong to several groups. A number that no
// declaration lists gives an empty list, which makes the refresh do nothing.
QList<DataSet *> TDM_Tables::RefreshGroup(int What)
{
    QList<DataSet *> group;
    // The registry stores pointers to members, not tables, so each is resolved against this
    // instance.
    for (const TTableDeclaration &d : TableRegistry())
        if (d.RefreshGroups.contains(TRefreshGroup(What)))
            group.append(&(this->*d.Table));
    return group;
}

void TDM_Tables::RefreshTables(TRefreshGroup Group)
{
    // The document and account groups move rows whose after-scroll rules must stay quiet.
    static constexpr TRefreshGroup systemScrolled[] = {TRefreshGroup::DetailAccDocuments, TRefreshGroup::AccDocuments,
                                                       TRefreshGroup::AccDocumentsAndAccounts,
                                                       TRefreshGroup::AccountsAndAccDocuments,
                                                       TRefreshGroup::DetailAccounts};
    if (std::find(std::begin(systemScrolled), std::end(systemScrolled), Group) != std::end(systemScrolled))
        ScrolledBySystem = true;
    // Views wait until the whole group is read again, so a detail is not sent to its first
    // row while its master passes through the requery.
    const QList<DataSet *> group = RefreshGroup(int(Group));
    for (DataSet *table : group)
        table->disableControls();
    // Closed tables stay closed, and an open one keeps its position. The disable and enable loops
    // cover closed tables too, so the calls stay paired whatever is open.
    for (DataSet *table : group)
        if (table->isActive())
            table->requery(DataSet::Position::Keep);
    for (DataSet *table : group)
        table->enableControls();
    // Lowered only after the views are enabled again, so a scroll set off by enabling them still
    // counts as the system's.
    ScrolledBySystem = false;
}

void TDM_Tables::RefreshTables(int What)
{
    RefreshTables(TRefreshGroup(What));
}

// True means the reset went through. The backup comes first, so a failed one returns before any
// table data is touched.
bool TDM_Tables::ResetAllTableData()
{
    std::unique_ptr<TProgressView> progress = AskWindows().ShowProgress(ResetAllTableDataCaption, ResetAllTableDataCaption);
    if (!TMethods::BackupDataBase(CurrentConnInfo.DataBaseName)) {
        // Releases the progress view before the message is shown; on the other paths it goes when
        // the function returns.
        progress.reset();
        ShowMessageDlg(MsgResetWithoutBackup, mtInformation, mbOK);
        return false;
    }
    // A failed reset has rolled back and shown its error: the year and its layouts stay.
    if (!TMethods::ResetAllJobsTableData())
        return false;
    // Reached only after a successful reset: the connections are opened again first, then the grid
    // layouts are cleared.
    TMethods::OpenDataBaseConnections();
    ClearGridLayouts();
    return true;
}
