#pragma once

// The payments to one person ("عملیات پرداخت"): the twin of the receipts window, with own
// cheques from the cheque books, received cheques paid out, and banks that must carry an
// account. Opened from the ribbon, the purchase window and the expense window.

#include "trade/SettlementUnit.h"
#include "trade/ui/JobSaleCheckoutForm.h"

extern const QString PurchaseCheckoutCaption;

class TFrmJobPurchaseCheckout : public TCheckoutWindow
{
    Q_OBJECT
public:
    explicit TFrmJobPurchaseCheckout(QWidget *parent = nullptr);
    ~TFrmJobPurchaseCheckout() override;

    // The payments of the person who is paid for a document (a purchase or an expense, by its
    // code): new rows carry the document's code, so they follow it when it is renumbered or
    // deleted. Shown modally; the table shows every row again once the window is closed.
    // Code 0 pays the person without a document, as the purchase window does.
    void PrepareForDocument(std::int64_t Person, TSettlementKind Kind, std::int64_t Code);
    int ShowForDocument(std::int64_t Person, TSettlementKind Kind, std::int64_t Code);
    // The window the program keeps (the one made last), or nullptr.
    static TFrmJobPurchaseCheckout *Instance();
    // The payments of a document from its window ("عملیات پرداخت" of the expense window): the
    // kept window, or one made now and kept by Parent's window.
    static int PayDocument(QWidget *Parent, std::int64_t Person, TSettlementKind Kind, std::int64_t Code);

    QGroupBox *GrpBoxSelectCheque = nullptr;
    QLineEdit *DBEditSerialNo1 = nullptr;
    QLineEdit *DBEditBookNo = nullptr;
    AmountEdit *DBEditChequeAmount1 = nullptr;
    SolarDateEdit *DBEditDueDate1 = nullptr;
    QPushButton *BitBtnSelectCheque = nullptr;
    QLineEdit *DBEditDueDate = nullptr;

    // The own-cheque picker (blank or given-back leaves).
    void SelectCheque();
    // The received-cheque picker (cheques held at the cash box, of any person).
    void SelectReceivedCheque();

protected:
    TCheckoutGroups groupsOf(int Kind, const QString &Place) const override;
    int kindOf(const QString &AmountType) const override;
    bool fillNewRow() override;
    bool bankNeedsAccount() const override { return true; }
    void showSideGroups(const TCheckoutGroups &Groups) override;
    void afterNewRow() override;

private:
    TSettlementKind m_documentKind = TSettlementKind::Purchase;
    std::int64_t m_documentCode = 0;
};
