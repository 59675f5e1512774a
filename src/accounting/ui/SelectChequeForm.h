#pragma once

// The own-cheque picker: the cheque books and the leaves of the current one, from which a
// payment takes the leaf it is written with (blank or given back). Its edit button shows the
// cheque-book window on the current book.

#include "common/DataTypesUnit.h"
#include "common/ui/DataWindow.h"

class DBGrid;
class DBNavigator;
class QPushButton;

extern const QString SelectChequeCaption;

class TFrmSelectCheque : public DataWindow
{
    Q_OBJECT
public:
    explicit TFrmSelectCheque(QWidget *parent = nullptr);

    bool ChequePickForPayment = false; // a choice is taken only while a payment picks
    TCheckInfo SelectedCheque;

    DBGrid *DBGridSelChecksBook;
    DBGrid *DBGridSelCheckSerials;
    DBNavigator *DBNavSelChecksBook;
    DBNavigator *DBNavSelCheckSerials;
    QPushButton *BitBtnSelectSerial;
    QPushButton *BitBtnEditBook;
    QPushButton *BitBtnPrint; // the leaves of the book chosen in the grid
    QPushButton *BitBtnHelp;
    QPushButton *BitBtnExit;

    // "انتخاب شماره سريال": the current leaf, when it may be written, closes the picker.
    void ChooseLeaf();

    // A picker for a payment; true with Chosen when a blank or given-back leaf was chosen.
    static bool PickLeaf(TCheckInfo &Chosen, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
