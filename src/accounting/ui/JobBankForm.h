#pragma once

// The business's bank accounts: a long-lived window over their table, with the default bank
// list, deleting every bank, the opening balance of an account and the way to its cheque books.

#include "common/ui/FieldTable.h"

extern const QString JobsBankCaption;

class TfrmJobsBank : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TfrmJobsBank(QWidget *parent = nullptr);

    DBNavigator *DBNavBank;
    DBGrid *DBGridBank;
    QPushButton *SpeedBtnSearchMaster;
    QPushButton *SpeedBtnDefaultUnits;
    QPushButton *SpeedBtnDeleteAll;
    QPushButton *BitBtnDefineChecks;
    QPushButton *BitBtnInitialCash;

    // "موجودی اولیه" of the bank shown (its pending edit saved first).
    void EnterOpening();
};
