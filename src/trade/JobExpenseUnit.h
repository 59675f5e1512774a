#pragma once

// What the expense window decides beside its tables' rules: the defaults of a new expense and
// row, the expense accounts a row picks (group 3: general, subsidiary, and a detail account
// where one exists), the row's tax, insertion before an expense, the search by party and the
// expense as the settlement and payments take it. The account choice serves the depreciation
// window too.

#include <QString>

#include <cstdint>

#include "platform/SqlCondition.h"
#include "trade/SettlementUnit.h"

class DataSet;
class TDM_Tables;

extern const QString ExpenseCaption;
extern const QString MsgEnterExpenseHeaderFirst;
extern const QString MsgNoExpenseAccount;
extern const QString MsgPickSubAccountFirst;
extern const QString MsgPartyFoundInDocument; // %s name, %d code

// The condition of the account search for a level (2 general, 3 subsidiary, 4 detail):
// general accounts of the expense group, subsidiaries of the general, details of the subsidiary.
SqlCondition ExpenseAccountCondition(int Level, std::int64_t GeneralCode, std::int64_t SubCode);

// The expense account of a row or a document: General_Code, Sub_Code and Detail_Code of Target,
// picked level by level as the account buttons do.
class TExpenseAccountChoice
{
public:
    // NoAccountMessage: said when a level offers no account at all.
    TExpenseAccountChoice(DataSet &Target, QString NoAccountMessage);

    // Picks the account of a level into the target (put in edit when browsed); false when none
    // was picked, the level offers none (said), or the target cannot be edited.
    bool Pick(int Level);
    // The general account, then (when it changed and has subsidiaries) the subsidiary and its
    // detail; a changed general account drops the subsidiary and detail of the old one. False
    // when a pick was given up: the caller cancels the change.
    bool ChooseGeneral();
    // The subsidiary account, then (when it changed and has details) the detail account; a
    // changed subsidiary drops the old detail account.
    bool ChooseSub();
    // The detail account of the subsidiary; without a subsidiary the user is told first.
    bool ChooseDetail();

    // The names of the target's accounts (empty where it has none).
    QString GeneralName() const;
    QString SubName() const;
    QString DetailName() const;

    static bool HasSubsidiaries(std::int64_t GeneralCode);
    static bool HasDetails(std::int64_t SubCode);

private:
    DataSet &m_target;
    QString m_noAccount;
};

// The state of the expense window over the module's expense tables.
class TExpenseWindow
{
public:
    explicit TExpenseWindow(TDM_Tables &Module);

    DataSet &Header() const;
    DataSet &Rows() const;
    TExpenseAccountChoice &Accounts() { return m_accounts; }

    // A header just put in insert: code, cross reference, state and date.
    void FillNewExpense(const QString &Today);
    // A row just put in insert: its number, then its general and subsidiary accounts (and the
    // detail account where the subsidiary has them), no tax. False (said to the user) when the
    // row must be cancelled.
    bool FillNewRow();
    // The row's tax and duty from its amount when its tax applies, else both 0.
    void ApplyRowTax(bool Applies);

    // Both tables stored and the expense not empty (else said to the user).
    bool ExpenseReady() const;
    // The expense goes before the current one once posted.
    bool StartInsertBefore();
    // The party paid, picked into the header.
    bool PickPerson(QString &Name);
    // The first expense of a picked party is located and the user told.
    bool SearchByPerson();
    // The current expense as the settlement window takes it.
    bool ExpenseToSettle(TSettlementInvoice &Invoice) const;

private:
    TDM_Tables &m_module;
    TExpenseAccountChoice m_accounts;
};
