#pragma once

#include <cstdint>

// The chart of accounts editors, one window per level below the groups: general accounts of
// the current group, and subsidiary accounts (goods, for group 4) of the current general
// account. Each is long-lived over the data module's table, the rules of the chart refusing
// what may not be saved or deleted.

#include <QtGlobal>

#include "common/DataTypesUnit.h"
#include "common/ui/FieldTable.h"

class DataSet;
class QLineEdit;
class TGridMarks;
class TfrmSubsidiaryAccounts;

extern const QString GeneralAccountCaption;
extern const QString MsgNothingToSearch;

// The account types a general account of a group may have (empty for groups without types).
QStringList AccountTypesOfGroup(qint64 GroupCode);

// "حذف چندگانه" of the chart editors: the rows marked in the grid, deleted through their rules
// after one question; the marks are dropped whatever happened.
void DeleteMarkedAccounts(TGridMarks &Marks, DataSet &Accounts);

// "جستجوی کلی" of the chart editors: every account of Level with its parents, for browsing.
void BrowseAllAccounts(TAccountKind Level, DataSet &Accounts, QWidget *parent);

// "مانده حساب" of the account windows: the balance of an account of groups 1 to 3 (General or
// Subsidiary level); nothing for other groups (goods have a stock of their own).
void PrintTradeAccountBalance(TAccountKind Level, std::int64_t Group, std::int64_t Code);

class TfrmGeneralAccount : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TfrmGeneralAccount(QWidget *parent = nullptr);

    QLineEdit *DBEditGroupCode;
    QLineEdit *DBEditGroupName;
    QPushButton *SpeedBtnSubAcc;
    QPushButton *SpeedBtnDeleteAll;
    QPushButton *BitBtnAdvancedSearch;
    QPushButton *BitBtnSearchAll;
    QPushButton *SpeedBtnMultipleDelete;
    QPushButton *SpeedBtnBalances;
    TGridMarks *Marks; // the rows Ctrl+clicked for "حذف چندگانه"

    // The subsidiary window of the current general account, made on first use.
    TfrmSubsidiaryAccounts *SubsidiaryWindow();

protected:
    void showEvent(QShowEvent *event) override;
    void afterAction(TNavigateBtn Button) override;

private:
    void showSubsidiaries();
    void searchInList();

    TfrmSubsidiaryAccounts *m_subsidiaries = nullptr;
};
