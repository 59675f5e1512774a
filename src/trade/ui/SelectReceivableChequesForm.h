#pragma once

// The received-cheque picker: the cheques of the caller's condition narrowed by serial, account
// owner and state. A receipt takes a cheque recorded and not yet received, a payment spends one
// held at the cash box; shown as a plain list it picks nothing.

#include "common/DataTypesUnit.h"
#include "common/ui/PickerWindow.h"
#include "platform/SqlCondition.h"

class QComboBox;
class QPushButton;

extern const QString SelectReceivableChequesCaption;

class TFrmSelectReceivableCheques : public PickerWindow
{
    Q_OBJECT
public:
    explicit TFrmSelectReceivableCheques(QWidget *parent = nullptr);

    SqlCondition SelectCheckCondition; // the caller's condition (bound values), empty for all
    bool ReceivedChequePickEnabled = false;
    bool ReceivedChequeForPayment = false;
    TCheckInfo SelectedReceivedCheque;

    QLineEdit *EditSearchSerial;
    QComboBox *CmbBoxChequeStatus;
    QPushButton *BitBtnEditCheque;
    QPushButton *SpeedBtnPrint; // the cheques the search boxes show

    // The print button: the cheques the search boxes show; an empty list says so.
    void PrintList();

    // The list alone, from the received-cheques window: no choice taken.
    void ShowAsList();

    // A picker of the cheques of Condition; true with Chosen when one in the required state was picked.
    static bool PickCheque(const SqlCondition &Condition, bool ForPayment, TCheckInfo &Chosen, QWidget *parent = nullptr);

protected:
    TListQuery ListFor(const QString &NameText) const override;
    QString CodeColumn() const override;
    void Choose() override;
    void ChooseMarked(const QList<qint64> &) override {}
    void ListOpened() override;
    void showEvent(QShowEvent *event) override;
};
