#pragma once

// Stands in for the windows the master-data and accounting windows ask for while it lives: each
// request is answered by the function set for it, else passed on to what was installed before.
// Under every script the window tests install UnscriptedAccountingWindows, so a request that no
// script answers fails the test instead of opening a window nobody closes. Scopes nest.

#include <gtest/gtest.h>

#include <functional>

#include "data/ui/AccountingWindowRequests.h"

// Every request fails the test: the bottom of the scripts.
class UnscriptedAccountingWindows : public TAccountingWindowRequests
{
public:
    void EditAccounts(TAccountKind, const TAccounts &) override { unscripted("edit the accounts"); }
    void ShowPeople(Cardinal) override { unscripted("show the people"); }
    void ShowBanks(Cardinal) override { unscripted("show the banks"); }
    void ShowChequeBooks() override { unscripted("show the cheque books"); }
    qint64 SearchPerson(QWidget *) override
    {
        unscripted("search a person");
        return 0;
    }

private:
    static void unscripted(const char *what)
    {
        ADD_FAILURE() << "the accounting windows were asked to " << what << " and no script answers it";
    }
};

class ScriptedAccountingWindows : public TAccountingWindowRequests
{
public:
    ScriptedAccountingWindows() : m_previous(InstallAccountingWindowRequests(this)) {}
    ~ScriptedAccountingWindows() override
    {
        EXPECT_EQ(InstallAccountingWindowRequests(m_previous), this) << "accounting window scripts ended out of order";
    }
    ScriptedAccountingWindows(const ScriptedAccountingWindows &) = delete;
    ScriptedAccountingWindows &operator=(const ScriptedAccountingWindows &) = delete;

    std::function<void(TAccountKind EditorLevel, const TAccounts &Account)> editAccounts;
    std::function<void(Cardinal PersonCode)> showPeople;
    std::function<void(Cardinal BankCode)> showBanks;
    std::function<void()> showChequeBooks;
    std::function<qint64(QWidget *Parent)> searchPerson;

    void EditAccounts(TAccountKind EditorLevel, const TAccounts &Account) override
    {
        editAccounts ? editAccounts(EditorLevel, Account) : previous().EditAccounts(EditorLevel, Account);
    }
    void ShowPeople(Cardinal PersonCode) override { showPeople ? showPeople(PersonCode) : previous().ShowPeople(PersonCode); }
    void ShowBanks(Cardinal BankCode) override { showBanks ? showBanks(BankCode) : previous().ShowBanks(BankCode); }
    void ShowChequeBooks() override { showChequeBooks ? showChequeBooks() : previous().ShowChequeBooks(); }
    qint64 SearchPerson(QWidget *Parent) override
    {
        return searchPerson ? searchPerson(Parent) : previous().SearchPerson(Parent);
    }

private:
    TAccountingWindowRequests &previous()
    {
        if (m_previous)
            return *m_previous;
        static UnscriptedAccountingWindows unscripted;
        return unscripted;
    }

    TAccountingWindowRequests *m_previous;
};
