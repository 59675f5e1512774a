#pragma once

#include <cstdint>

// The chart of accounts editors, one window per level below the groups: general accounts of
// the current group, and subsidiary accounts (goods, for group 4) of the current general
// account. Each is long-lived over the data module's table, the rules of the chart refusing
// what may not be saved or deleted.

#include <QtGlobal>

#include "common/DataTypesUnit.h"
#include "common/ui/FieldTable.h"

class QLineEdit;
class TGridMarks;
class TfrmSubsidiaryAccounts;

extern const QString GeneralAccountCaption;

// The account types a general account of a group may have (empty for groups without types).
QStringList AccountTypesOfGroup(qint64 GroupCode);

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
