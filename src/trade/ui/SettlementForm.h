#pragma once

// The cash settlement of one invoice: the cash amount, the date and the cash box or bank it
// went through. The window keeps the user's values until they are saved, cancelled or
// dropped at the closing question; a refused or failed save leaves it open on them.

#include <QDialog>

#include "trade/SettlementUnit.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class SolarDateEdit;

extern const QString SettlementFormCaption;

class TFrmSettlement : public QDialog
{
    Q_OBJECT
public:
    TFrmSettlement(const TSettlementInvoice &Invoice, QWidget *parent = nullptr);

    // Shows the window for the invoice, modally; the answer is whether a settlement was saved.
    static bool ShowForm(const TSettlementInvoice &Invoice, QWidget *parent = nullptr);

    QLineEdit *EditSettlementAmount;
    QLineEdit *EditPayableAmount;
    QLineEdit *EditCreditAmount;
    SolarDateEdit *sdpPaymentDate;
    QRadioButton *RadCashBox;
    QRadioButton *RadBank;
    QPushButton *BitBtnOK;
    QPushButton *BitBtnCancel;
    QPushButton *BitBtnExit;
    QPushButton *BitBtnHelp;

    // Runs the save: true when the window may close.
    bool Save();
    bool Saved() const { return m_saved; }

    void done(int result) override;

private:
    void amountChanged();

    TSettlementInvoice m_invoice;
    TStoredSettlement m_stored;
    bool m_closed = false;
    bool m_saved = false;
};
