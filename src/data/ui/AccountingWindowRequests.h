#pragma once

// What the master-data and accounting windows ask of windows kept elsewhere: the editors of the
// chart, the people, banks and cheque-book windows that the pickers open, and the people picker
// behind the people window's search. One interface, installed once by the program
// (shell/ui/WindowPorts) and by tests in its place (tests/support/ui/ScriptedAccountingWindows). A
// request with nothing installed is a fault of the program's wiring, never a quiet no-op: it
// stops the program and names the interface.

#include <QtGlobal>

#include "common/DataTypesUnit.h"

class QWidget;

class TAccountingWindowRequests
{
public:
    virtual ~TAccountingWindowRequests() = default;

    // The editor of a level of the chart on an account: the general accounts of Account's group
    // (EditorLevel General) or the subsidiary accounts of its general account (Subsidiary).
    virtual void EditAccounts(TAccountKind EditorLevel, const TAccounts &Account) = 0;
    // The people window on a person (0: where it stands).
    virtual void ShowPeople(Cardinal PersonCode) = 0;
    // The banks window on a bank (0: where it stands).
    virtual void ShowBanks(Cardinal BankCode) = 0;
    // The cheque-book window.
    virtual void ShowChequeBooks() = 0;
    // The people picker over every person and without its own way into the people window, over
    // Parent: the chosen person's code, 0 for none.
    virtual qint64 SearchPerson(QWidget *Parent) = 0;
};

// The installed windows; stops the program when none are installed.
TAccountingWindowRequests &AskAccountingWindows();
// Installs Windows (not owned; nullptr: none) and returns what was installed before.
TAccountingWindowRequests *InstallAccountingWindowRequests(TAccountingWindowRequests *Windows);
