#pragma once

// The program's answers to what the trade windows and the master-data and accounting windows
// ask of windows kept elsewhere: the pickers, opened over the window that asked, and the
// long-lived windows that the main window owns. Made once by the program's start-up over its
// main window; while it lives it is the installed TTradeWindowRequests and TAccountingWindowRequests.

#include "data/ui/AccountingWindowRequests.h"
#include "trade/TradeWindowRequests.h"

class QWidget;

class TWindowPorts final : public TTradeWindowRequests, public TAccountingWindowRequests
{
public:
    // Installs itself over Main; the destructor puts back what was installed before.
    explicit TWindowPorts(QWidget *Main);
    ~TWindowPorts() override;
    TWindowPorts(const TWindowPorts &) = delete;
    TWindowPorts &operator=(const TWindowPorts &) = delete;

    bool PickAccount(int Level, const SqlCondition &Condition, TPickedAccount &Picked) override;
    bool PickPerson(std::int64_t &Code, QString &Name) override;
    bool PickPlanPerson(std::int64_t &Code, QString &Name) override;
    bool PickBank(TBankRec &Picked) override;
    bool PickChequeLeaf(TCheckInfo &Picked) override;
    bool PickReceivedCheque(const SqlCondition &Condition, bool ForPayment, TCheckInfo &Picked) override;
    bool PickInstallment(std::int64_t PersonCode, const QString &FullName, TPickedInstallment &Picked) override;
    void ShowGoods() override;
    void ShowWarehouses() override;
    void ShowPayoffs(TSettlementKind Kind, std::int64_t PersonCode) override;
    void ShowWarningSettings() override;
    void ShowPlanEditor() override;
    void ShowReceivedCheques(const QString &Serial) override;
    bool Print(const TTradePrintRequest &Request) override;

    void EditAccounts(TAccountKind EditorLevel, const TAccounts &Account) override;
    void ShowPeople(Cardinal PersonCode) override;
    void ShowBanks(Cardinal BankCode) override;
    void ShowChequeBooks() override;
    qint64 SearchPerson(QWidget *Parent) override;

private:
    // A picker opens over the window that asked for it, so the focus goes back there.
    QWidget *pickerParent() const;

    QWidget *m_main;
    TTradeWindowRequests *m_previousTrade;
    TAccountingWindowRequests *m_previousAccounting;
};
