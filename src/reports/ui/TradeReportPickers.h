#pragma once

// What the trade report window asks of the pickers: people, accounts or goods (one or several)
// and a bank account. One interface, installed once by the program (InstallProgramReportPickers,
// over the people, account and bank pickers) and by tests in its place
// (tests/support/ScriptedReportPickers.h). A request with nothing installed is a fault of the
// program's wiring: it stops the program and names the interface.

#include <QList>

#include <cstdint>

#include "common/DataTypesUnit.h"
#include "platform/SqlCondition.h"

class TReportPickers
{
public:
    virtual ~TReportPickers() = default;

    // People of Kind: the one chosen, or those the user marked; false when none was chosen.
    virtual bool PickPeople(TPersonType Kind, QList<std::int64_t> &Codes) = 0;
    // Accounts of Level among Restriction (bound values): the one chosen, or with Many those the
    // user marked; false when none was chosen.
    virtual bool PickAccounts(TAccountKind Level, const SqlCondition &Restriction, bool Many, QList<std::int64_t> &Codes) = 0;
    // A bank account as chosen (its name, branch and number unchecked); false when cancelled.
    virtual bool PickBank(TBankRec &Bank) = 0;
};

// The installed pickers; stops the program when none are installed.
TReportPickers &ReportPickers();
// Installs Pickers (not owned; nullptr: none) and returns what was installed before.
TReportPickers *InstallReportPickers(TReportPickers *Pickers);
// Installs the program's own pickers (once, at start-up).
void InstallProgramReportPickers();
