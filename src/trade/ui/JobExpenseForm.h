#pragma once

// The expense window: a header with the party paid and rows that put amounts on expense
// accounts, each declared as a table of fields over the data module's tables, whose rules do
// the checks; the window adds the defaults, the account and person choices, the tax box,
// insertion before an expense, the party search, the payments, the cash settlement and the print.

#include <functional>

#include "data/ui/DocumentRowsWindow.h"
#include "trade/JobExpenseUnit.h"

class AmountEdit;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class SolarDateEdit;

// The expense account's "..." buttons and names beside a panel's General_Code and Sub_Code
// editors (the detail account's name beside the subsidiary's); a pick given up cancels the
// change of the target it was part of. Serves the expense rows and the depreciation documents.
class TExpenseAccountControls : public QObject
{
public:
    TExpenseAccountControls(TFieldPanel *Panel, TExpenseAccountChoice &Choice, DataSet &Target, QObject *parent);

    QPushButton *BitBtnGenAcc;
    QPushButton *BitBtnSubAcc;
    QLabel *LblGenAccName;
    QLabel *LblSubAccName;
    QLabel *LblDetAccName;
    // Run after every choice, given up or not.
    std::function<void()> Chosen;

    // The names of the target's accounts (none when it has no row).
    void ShowNames();

private:
    void choose(bool (TExpenseAccountChoice::*how)());

    TExpenseAccountChoice &m_choice;
    DataSet &m_target;
};

class TfrmJobExpense : public TDocumentRowsWindow
{
    Q_OBJECT
public:
    explicit TfrmJobExpense(QWidget *parent = nullptr);

    TExpenseWindow &Expense() { return m_expense; }

    DBNavigator *DBNavJobExpense;
    SolarDateEdit *DBEditExpenseDate;
    QLineEdit *DBEditPersonCode;
    QPushButton *BitBtnSelectPerson;
    QLabel *LblPersonName;
    QLabel *LblPayableInLetters;

    DBNavigator *DBNavJobExpenseDetail;
    DBGrid *DBGridJobExpenseDetail;
    QLineEdit *DBEditGenAccCode;
    QLineEdit *DBEditSubAccCode;
    TExpenseAccountControls *Accounts;
    AmountEdit *DBEditExpenseAmount;
    QCheckBox *DBChkBoxTaxApplies;

    QPushButton *SpeedBtnPrint;
    QPushButton *SpeedBtnSearchPerson;
    QPushButton *SpeedBtnInsertBetween;
    QPushButton *SpeedBtnPayoff;
    QPushButton *BitBtnSettlement;

protected:
    void fillNewDocument(const QString &Today) override;
    bool fillNewRow() override;
    void showHeaderLabels() override;
    void showRowLabels() override;

private:
    void showTaxBox(bool shown);
    void payoff();
    void settle();
    void print();

    TExpenseWindow m_expense;
};
