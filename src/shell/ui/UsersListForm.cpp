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
    : DataWindow(parent), Qry_UsersList(DM_Tables->Session.Connection(), QStringLiteral("Qry_UsersList")),
      m_defineUsers(std::move(DefineUsers))
{
    setObjectName(QStringLiteral("FrmUsersList"));
    setWindowTitle(UsersListCaption);
    resize(669, 496);

    DS_UsersList = new DataSource(&Qry_UsersList, this);
    DBGridUsersList = new DBGrid(this);
    DBGridUsersList->setObjectName(QStringLiteral("DBGridUsersList"));
    DBGridUsersList->setDataSource(DS_UsersList);
    DBGridUsersList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridUsersList->setColumns({{QStringLiteral("RowNo"), ListRowTitle, 50, true},
                                 {QStringLiteral("User_Code"), ListUserCodeTitle, 70, true},
                                 {QStringLiteral("Name_Family"), ListNameFamilyTitle, 200, true},
                                 {QStringLiteral("User_Name"), ListUserNameTitle, 120, true},
                                 {QStringLiteral("UserState"), ListStateTitle, 80, true}});

    DBNavUsersList = new DBNavigator(this);
    DBNavUsersList->setDataSource(DS_UsersList);
    for (TNavigateBtn b : {nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh})
        DBNavUsersList->setButtonVisible(b, false);
    setKeyNavigator(DBNavUsersList);

    // Help and print do nothing here.
    BitBtnHelp = new QPushButton(HelpCaption, this);
    BitBtnPrint = new QPushButton(PrintReportCaption, this);
    BitBtnDefineUsers = new QPushButton(DefineUsersButtonCaption, this);
    BitBtnExit = new QPushButton(ExitCaption, this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(DBNavUsersList, 1);
    for (QPushButton *b : {BitBtnHelp, BitBtnPrint, BitBtnDefineUsers, BitBtnExit})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGridUsersList, 1);
    layout->addLayout(buttons);

    connect(BitBtnExit, &QPushButton::clicked, this, &QDialog::accept);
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
