#pragma once

// "انتقال وجه بین صندوق و بانکها": money moved from the cash box to a bank, from a bank to the
// cash box or between two banks, as one receipt row and one payment row written together.
// Made, shown and freed by its ribbon command; it stays open for the next transfer.

#include "common/ui/DataWindow.h"
#include "trade/MoneyTransfer.h"

class AmountEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SolarDateEdit;

extern const QString MoneyTransferCaption;

class TFrmMoneyTransfer : public DataWindow
{
    Q_OBJECT
public:
    explicit TFrmMoneyTransfer(QWidget *parent = nullptr);

    // The transfer type chosen (-1: none).
    int TransferType() const;
    // Shows the groups of the type's banks and forgets both chosen banks.
    void ManageFormComponents();
    // "انتخاب بانک" of the source or the destination; "پاک کردن" of either.
    void ChooseBank(bool Source);
    void ClearBank(bool Source);
    // "انجام انتقال"; true when the money moved.
    bool Transfer();

    QGroupBox *radGrpTransferType;
    QList<QRadioButton *> TransferTypeButtons;
    AmountEdit *EditTransferAmount;
    SolarDateEdit *sdpTransferDate;
    QGroupBox *GrBoxSourceBank;
    QPushButton *BitBtnSourceBank;
    QPushButton *BitBtnClearSourceBank;
    QLineEdit *EditSourceBankCode;
    QLineEdit *EditSourceBankName;
    QGroupBox *GrBoxDestBank;
    QPushButton *BitBtnDestBank;
    QPushButton *BitBtnClearDestBank;
    QLineEdit *EditDestBankCode;
    QLineEdit *EditDestBankName;
    QPushButton *BitBtnOK;
    QPushButton *BitBtnHelp;
    QPushButton *BitBtnExit;

    TBankRec SourceBank, DestinationBank;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QGroupBox *bankGroup(const QString &Name, const QString &Caption, bool Source);
};
