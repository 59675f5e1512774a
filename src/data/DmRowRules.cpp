#include "data/DmRowRules.h"

#include "common/DataWindowUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"

const QString MsgConfirmRowChanges = QStringLiteral("تغييرات رديف ثبت شوند؟");
const QString MsgNoRowToEdit = QStringLiteral("رديفي براي ويرايش وجود ندارد، دكمه ايجاد را بزنيد!");
const QString MsgConfirmRowDelete = QStringLiteral("اين سطر حذف شود؟");

Verdict ConfirmRowChanges(DataSet &DataSet)
{
    PeekNavAction(NavigatorActionStack, LastNavAction);
    if (DataSet.isEditing() && LastNavAction != nbPost && !SystemSettingsRecord.DefaultConfirmPost) {
        MsgDlgResult = ShowMessageDlg(MsgConfirmRowChanges, mtConfirmation, mbYes | mbNo);
        if (MsgDlgResult != mrYes) {
            DataSet.cancel();
            return Verdict::Abort();
        }
    }
    PopNavAction(NavigatorActionStack, LastNavAction);
    return Verdict::Accept();
}

Verdict CheckEditOnEmptyTable(DataSet &DataSet)
{
    PeekNavAction(NavigatorActionStack, LastNavAction);
    if (LastNavAction == nbInsert || !DataSet.isEmpty())
        return Verdict::Accept();
    ShowMessageDlg(MsgNoRowToEdit, mtWarning, mbOK);
    DataSet.cancel();
    PopNavAction(NavigatorActionStack, LastNavAction);
    return Verdict::Abort();
}

Verdict AskRowDelete(bool EvenWhenSwitchedOff)
{
    if (!ConfirmRowDelete && !EvenWhenSwitchedOff) {
        MsgDlgResult = mrYes;
        return Verdict::Accept();
    }
    MsgDlgResult = ShowMessageDlg(MsgConfirmRowDelete, mtWarning, mbYes | mbNo);
    return MsgDlgResult == mrYes ? Verdict::Accept() : Verdict::Abort();
}
