#pragma once

// What the depreciation window decides beside its table's rules: a new document's number,
// date and expense account (general, then subsidiary and detail where they exist).

#include <QString>

#include "trade/JobExpenseUnit.h"

class DataSet;
class TDM_Tables;

extern const QString DepreciationCaption;
extern const QString MsgNoDepreciationAccount;

class TDepreciationWindow
{
public:
    explicit TDepreciationWindow(TDM_Tables &Module);

    DataSet &Document() const;
    TExpenseAccountChoice &Accounts() { return m_accounts; }

    // A document just put in insert: code, cross reference, state, date, then its account.
    // False (said to the user where there is something to say) when it must be cancelled.
    bool FillNew(const QString &Today);

private:
    TDM_Tables &m_module;
    TExpenseAccountChoice m_accounts;
};
