/*
 * Carries out the commands of the account editors on the data set and level the caller passes in,
 * keeping no state between calls.
 */
#include "accounting/ui/ChartEditorCommands.h"

#include <QPushButton>

#include "accounting/ui/SearchAccountsForm.h"
#include "common/MessageDlgUnit.h"
#include "common/ui/GridMarks.h"
#include "data/DmRowRules.h"
#include "platform/DataSet.h"
#include "reports/printing/RpTaxBooksUnit.h"

const QString MsgNothingToSearch = QStringLiteral("داده اي براي جستجو وجود ندارد!");

void DeleteMarkedAccounts(TGridMarks &Marks, DataSet &Accounts)
{
    QList<QVariantList> keys;
    for (const QVariant &code : Marks.marks())
        keys << QVariantList{code};
    // A pending edit has to be settled before rows are deleted; if that fails, nothing is deleted.
    if (Accounts.checkBrowseMode())
        DeleteChosenRows(Accounts, keys);
    Marks.clear();
}

void BrowseAllAccounts(TAccountKind Level, DataSet &Accounts, QWidget *parent)
{
    if (Accounts.isEmpty()) {
        ShowMessageDlg(MsgNothingToSearch, mtInformation, mbOK);
        return;
    }
    TfrmSearchAccounts picker(Level, parent);
    picker.ShowParentColumns = true;
    // The picker serves for viewing here, so its select button is hidden and the result of exec is
    // ignored.
    picker.BtnSelect->setVisible(false);
    picker.exec();
}

void PrintTradeAccountBalance(TAccountKind Level, std::int64_t Group, std::int64_t Code)
{
    // Levels other than Subsidiary get the general balance.
    if (Group >= 1 && Group <= 3 && Code > 0)
        PrintAccountBalance(Level == Subsidiary ? JobsSubBalance : JobsGeneralBalance, Code);
}
