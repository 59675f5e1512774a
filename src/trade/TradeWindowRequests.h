#pragma once

// What the trade windows and their engine halves ask of windows kept elsewhere: the account,
// people and treasury pickers, the long-lived registers they open, and the prints of their
// documents. One interface, installed once by the program (shell/ui/WindowPorts) and by tests
// in its place (tests/support/ScriptedTradeWindows). A request with nothing installed is a
// fault of the program's wiring, never a quiet "nothing chosen": it stops the program and
// names the interface.

#include <QString>

#include <cstdint>

#include "common/DataTypesUnit.h"
#include "platform/SqlCondition.h"
#include "trade/JobInstallmentUnit.h"
#include "trade/SettlementUnit.h"

// An account chosen at a level (2 general, 3 subsidiary, 4 detail).
struct TPickedAccount {
    std::int64_t GeneralCode = 0, SubCode = 0, DetailCode = 0;
    QString Name, Unit;
};

// The printed documents of the trade windows.
enum class TTradeDocument {
    SaleInvoice,       // the official sale invoice
    SimpleSaleInvoice, // the simple sale invoice
    ThermalReceipt,    // the sale on the roll printer
    PurchaseInvoice,
    ExpenseInvoice,
    DepreciationList,
};

struct TTradePrintRequest {
    TTradeDocument Document = TTradeDocument::SimpleSaleInvoice;
    std::int64_t Code = 0; // the document's number (sale, purchase, expense or depreciation code)
    // The window's print-settings check box: the report options come first, printing only on OK.
    bool ShowPrintSettings = false;
    bool operator==(const TTradePrintRequest &) const = default;
};

class TTradeWindowRequests
{
public:
    virtual ~TTradeWindowRequests() = default;

    // ---- pickers: each answers true with a choice, false when the user chose nothing ----

    // An account of the level among those of the condition (bound values).
    virtual bool PickAccount(int Level, const SqlCondition &Condition, TPickedAccount &Picked) = 0;
    // Any person: a new buyer or seller need not be on an invoice yet.
    virtual bool PickPerson(std::int64_t &Code, QString &Name) = 0;
    // A customer who has installment plans.
    virtual bool PickPlanPerson(std::int64_t &Code, QString &Name) = 0;
    // A bank account: its code, name, branch, account number and owner.
    virtual bool PickBank(TBankRec &Picked) = 0;
    // A leaf of an own cheque book to write a payment with: blank or given back.
    virtual bool PickChequeLeaf(TCheckInfo &Picked) = 0;
    // A received cheque among those of Condition: one held at the cash box to spend on a payment
    // (ForPayment), else one recorded and not yet received, for a receipt.
    virtual bool PickReceivedCheque(const SqlCondition &Condition, bool ForPayment, TCheckInfo &Picked) = 0;
    // An installment still due, among the plans of PersonCode (0: every plan; FullName names the
    // person in the messages).
    virtual bool PickInstallment(std::int64_t PersonCode, const QString &FullName, TPickedInstallment &Picked) = 0;

    // ---- windows kept by the program ----

    // The goods window, offered for a scanned code that no goods item carries.
    virtual void ShowGoods() = 0;
    // The warehouses window of the invoice windows.
    virtual void ShowWarehouses() = 0;
    // The receipts (a sale), payments (a purchase) or settlements of a person, every row again afterwards.
    virtual void ShowPayoffs(TSettlementKind Kind, std::int64_t PersonCode) = 0;
    // The system settings, from the due-date and stock-shortage warnings.
    virtual void ShowWarningSettings() = 0;
    // The installment-plan editor on the current plan.
    virtual void ShowPlanEditor() = 0;
    // The received-cheques window on a serial (empty: where it stands).
    virtual void ShowReceivedCheques(const QString &Serial) = 0;

    // ---- prints ----

    // Prints a request; false when nothing was printed (no rows, cancelled, another print under
    // way), after the print's own message.
    virtual bool Print(const TTradePrintRequest &Request) = 0;
};

// The installed windows; stops the program when none are installed.
TTradeWindowRequests &AskTradeWindows();
// Installs Windows (not owned; nullptr: none) and returns what was installed before.
TTradeWindowRequests *InstallTradeWindowRequests(TTradeWindowRequests *Windows);
