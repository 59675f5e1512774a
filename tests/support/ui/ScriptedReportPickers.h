#pragma once

// Stands in for the trade report window's pickers while it lives: each picker answers what the
// test set (codes, a bank) or that nothing was chosen, and remembers what it was asked. The
// pickers installed before come back after.
//
//     ScriptedReportPickers pickers;
//     pickers.People = {buyer, seller};   // the people picker marks two people

#include <gtest/gtest.h>

#include <optional>

#include "reports/ui/TradeReportPickers.h"

class ScriptedReportPickers : public TReportPickers
{
public:
    ScriptedReportPickers() : m_previous(InstallReportPickers(this)) {}
    ~ScriptedReportPickers() override
    {
        EXPECT_EQ(InstallReportPickers(m_previous), this) << "picker scripts ended out of order";
    }
    ScriptedReportPickers(const ScriptedReportPickers &) = delete;
    ScriptedReportPickers &operator=(const ScriptedReportPickers &) = delete;

    // The answers; empty codes or no bank: the user chose nothing.
    QList<std::int64_t> People, Accounts;
    std::optional<TBankRec> Bank;

    // What the last pickers were asked.
    TPersonType PeopleKind = ptNoAction;
    TAccountKind AccountLevel = AkNone;
    SqlCondition AccountRestriction;
    bool AccountsMany = false;
    int Asked = 0;

    bool PickPeople(TPersonType Kind, QList<std::int64_t> &Codes) override
    {
        ++Asked;
        PeopleKind = Kind;
        Codes = People;
        return !Codes.isEmpty();
    }
    bool PickAccounts(TAccountKind Level, const SqlCondition &Restriction, bool Many, QList<std::int64_t> &Codes) override
    {
        ++Asked;
        AccountLevel = Level;
        AccountRestriction = Restriction;
        AccountsMany = Many;
        Codes = Many ? Accounts : Accounts.mid(0, 1);
        return !Codes.isEmpty();
    }
    bool PickBank(TBankRec &Picked) override
    {
        ++Asked;
        if (!Bank)
            return false;
        Picked = *Bank;
        return true;
    }

private:
    TReportPickers *m_previous;
};
