#pragma once

// The depreciation window: one row per document (date, expense account, amount, supporting
// documents), declared as a table of fields over the data module's table, whose rules do the
// checks and the delete; the window adds a new document's defaults, the account choice, the
// search by number and the print.

#include "common/ui/FieldTable.h"
#include "trade/JobDepreciationExpenseUnit.h"
#include "trade/ui/JobExpenseForm.h"

class AmountEdit;
class QLineEdit;
class SolarDateEdit;

class TfrmJobDepreciationExpense : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TfrmJobDepreciationExpense(QWidget *parent = nullptr);

    TDepreciationWindow &Depreciation() { return m_depreciation; }

    DBNavigator *DBNavJobDepreciation;
    DBGrid *DBGridJobDepreciation;
    SolarDateEdit *DBEditDepreciationDate;
    AmountEdit *DBEditDepreciationAmount;
    QLineEdit *DBEditGenAccCode;
    QLineEdit *DBEditSubAccCode;
    TExpenseAccountControls *Accounts;
    QPushButton *SpeedBtnPrint;
    QPushButton *SpeedBtnSearch;

protected:
    void showEvent(QShowEvent *event) override;
    void afterAction(TNavigateBtn button) override;

private:
    void print();

    TDepreciationWindow m_depreciation;
};
