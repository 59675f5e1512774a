#pragma once

// The users list: every user numbered by code, read only, with the way to the users window.

#include <functional>

#include "common/ui/FieldTable.h"
#include "platform/DataSet.h"
#include "platform/SqlCondition.h"

class DBGrid;
class QPushButton;

extern const QString UsersListCaption;

class TFrmUsersList : public TFieldWindow
{
    Q_OBJECT
public:
    // DefineUsers opens the users window (its button checks the users right first).
    explicit TFrmUsersList(std::function<void()> DefineUsers, QWidget *parent = nullptr);

    DataSet Qry_UsersList;
    DataSource *DS_UsersList;
    DBGrid *DBGridUsersList;
    DBNavigator *DBNavUsersList;
    QPushButton *BitBtnHelp;
    QPushButton *BitBtnPrint;
    QPushButton *BitBtnDefineUsers;
    QPushButton *BitBtnExit;

    // Reads the users (with the caller's condition, none for all); false when the read failed.
    bool OpenList(const SqlCondition &Filter = SqlCondition());

    // Opens the list and shows it modally; an empty list only says so.
    static void OnShowForm(const SqlCondition &Filter, std::function<void()> DefineUsers, QWidget *parent = nullptr);

private:
    std::function<void()> m_defineUsers;
};
