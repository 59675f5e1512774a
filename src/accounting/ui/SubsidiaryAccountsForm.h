#pragma once

// The subsidiary accounts of the current general account; for group 4 in a trading business
// the goods, with their unit, barcode, prices and the other particulars of an item.

#include "common/ui/FieldTable.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TGridMarks;

extern const QString SubsidiaryAccountsCaption;

class TfrmSubsidiaryAccounts : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TfrmSubsidiaryAccounts(QWidget *parent = nullptr);

    QLineEdit *DBEditGroupCode;
    QLineEdit *DBEditGroupName;
    QLineEdit *DBEditAccCode;
    QLineEdit *DBEditGenAccName;
    QPushButton *SpeedBtnDeleteAll;
    QPushButton *BitBtnAdvancedSearch;
    QPushButton *BitBtnSearchAll;
    QPushButton *SpeedBtnMultipleDelete;
    QPushButton *BitBtnDefineUnits;
    QPushButton *SpeedBtnBalances;     // the goods item's priced stock, another account's trade balance
    QPushButton *SpeedBtnPrintAccount; // the goods list
    TGridMarks *Marks; // the rows Ctrl+clicked for "حذف چندگانه"
    QLabel *LblBarcodeEntry;
    QLineEdit *EditBarcode; // a scanned barcode starts a new item with it

    // The item the barcode box started was saved or dropped: the box waits for the next one.
    void ReadyBarcodeEntry();

protected:
    void showEvent(QShowEvent *event) override;
    void afterAction(TNavigateBtn Button) override;
    bool handleKey(QKeyEvent *Key) override;

private:
    void searchInList();
    void barcodeTyped(const QString &Text);
    bool goodsShown() const;
};
