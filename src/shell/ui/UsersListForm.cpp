#include "shell/ui/UsersListForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/MessageDlgUnit.h"
#include "data/DmUnit.h"
#include "platform/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "shell/AccessRightsUnit.h"
#include "shell/ui/DefineUsersForm.h"

const QString UsersListCaption = QStringLiteral("لیست کاربران سیستم");
const QString ListRowTitle = QStringLiteral("رديف");
const QString ListUserCodeTitle = QStringLiteral("کد کاربر");
const QString ListNameFamilyTitle = QStringLiteral("نام و نام خانوادگی");
const QString ListUserNameTitle = QStringLiteral("نام کاربری");
const QString ListStateTitle = QStringLiteral("وضعيت");
const QString PrintReportCaption = QStringLiteral("چاپ گزارش");
const QString DefineUsersButtonCaption = QStringLiteral("تعریف کاربران");

TFrmUsersList::TFrmUsersList(std::function<void()> DefineUsers, QWidget *parent)
    : TFieldWindow(parent),
      Qry_UsersList(DM_Tables->Session.Connection(), QStringLiteral("Qry_UsersList")),
      m_defineUsers(std::move(DefineUsers))
{
    DS_UsersList = new DataSource(&Qry_UsersList, this);
    // A list only: no editors, every column read only.
    const auto column = [](const QString &field, const QString &title, int width) {
        return TFieldRow{.Caption = title, .Field = field, .Editor = TFieldEditor::None, .GridWidth = width};
    };
    Build({.Name = QStringLiteral("FrmUsersList"),
           .Caption = UsersListCaption,
           .Size = QSize(669, 496),
           .Source = DS_UsersList,
           .Fields = {column(QStringLiteral("RowNo"), ListRowTitle, 50),
                      column(QStringLiteral("User_Code"), ListUserCodeTitle, 70),
                      column(QStringLiteral("Name_Family"), ListNameFamilyTitle, 200),
                      column(QStringLiteral("User_Name"), ListUserNameTitle, 120),
                      column(QStringLiteral("UserState"), ListStateTitle, 80)},
           .NavigatorName = QStringLiteral("DBNavUsersList"),
           .GridName = QStringLiteral("DBGridUsersList"),
           .HiddenButtons = {nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh}});
    DBGridUsersList = Grid;
    DBNavUsersList = Navigator;
    BitBtnHelp = SpeedBtnHelp;
    BitBtnExit = SpeedBtnExit;
    // Print does nothing here.
    BitBtnPrint = addButton(QStringLiteral("BitBtnPrint"), PrintReportCaption);
    BitBtnDefineUsers = addButton(QStringLiteral("BitBtnDefineUsers"), DefineUsersButtonCaption);

    connect(BitBtnDefineUsers, &QPushButton::clicked, this, [this] {
        if (!MayDefineUsersFromList() || !m_defineUsers)
            return;
        m_defineUsers();
        Qry_UsersList.requery(DataSet::Position::Keep);
    });
}

bool TFrmUsersList::OpenList(const SqlCondition &Filter)
{
    Qry_UsersList.close();
    Qry_UsersList.setSql(UsersListQuery(Filter));
    return Qry_UsersList.open();
}

void TFrmUsersList::OnShowForm(const SqlCondition &Filter, std::function<void()> DefineUsers, QWidget *parent)
{
    TFrmUsersList list(std::move(DefineUsers), parent);
    if (!list.OpenList(Filter))
        return;
    if (list.Qry_UsersList.isEmpty()) {
        ShowMessageDlg(MsgUsersListEmpty, mtInformation, mbOK);
        return;
    }
    list.exec();
}
