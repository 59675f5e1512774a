#pragma once

// The bank picker: the business's bank accounts, narrowed by bank name as the user types and
// moved to a row code, answering the chosen account in SelectedBank (code 0 when the user left
// without choosing). Its edit button shows the banks window on the current bank.

#include "common/DataTypesUnit.h"
#include "common/ui/FieldTable.h"
#include "common/ui/PickerWindow.h"

class QPushButton;

extern const QString SelectBankCaption;

// The fields of a bank account as its window and its picker show them.
TFieldTable BankFields();

class TFrmSelectBank : public PickerWindow
{
    Q_OBJECT
public:
    explicit TFrmSelectBank(QWidget *parent = nullptr);

    TBankRec SelectedBank;
    QPushButton *SpeedBtnEditBank;

    // A picker opened over parent; true with Chosen when a bank with a name, branch and account
    // number was picked (a bank lacking one of them is refused with its message).
    static bool PickBank(TBankRec &Chosen, QWidget *parent = nullptr);

protected:
    TListQuery ListFor(const QString &NameText) const override;
    QString CodeColumn() const override;
    void Choose() override;
    void ChooseMarked(const QList<qint64> &) override {}
    void ListOpened() override;
    void showEvent(QShowEvent *event) override;
};
