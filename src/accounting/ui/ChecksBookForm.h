#pragma once

// The business's own cheque books: a long-lived window over the books with the bank each is
// drawn on, the leaves generated for a book, and the commands that move a leaf through its
// states (bounced, collected with its late fine, given back, void).

#include "common/ui/FieldTable.h"

extern const QString ChecksBookCaption;
extern const QString PrintBookCaption; // "چاپ دسته چک"

// The leaves of the book the shared book table stands on, printed with their states (both
// windows' print button).
void PrintCurrentChequeBook();

// The leaves of a book as the book window and the cheque picker list them.
TFieldTable ChequeLeafFields();

class TFrmChecksBook : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TFrmChecksBook(QWidget *parent = nullptr);

    DBNavigator *DBNavChecksBook;
    DBGrid *DBGridChecksBook;
    QPushButton *BitBtnSelectBank;
    QPushButton *BitBtnPrint; // the leaves of the current book with their states
    DBGrid *DBGridCheckSerials;
    DBNavigator *DBNavCheckSerials;
    QPushButton *BitBtnCreateCheques;
    QPushButton *BitBtnCollect;
    QPushButton *BitBtnBounce;
    QPushButton *BitBtnGiveBack;
    QPushButton *BitBtnVoid;

    // "انتخاب بانک": the bank picked becomes the current book's bank (the book put into edit).
    void SelectBank();

protected:
    void afterAction(TNavigateBtn Button) override;
};
