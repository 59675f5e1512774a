#pragma once

// Cheques customers gave the business: a long-lived window over them, with the drawer picked
// first for a new cheque, and the commands that move a cheque on (to collection, bounced,
// given back, collected into the cash box or a bank).

#include "common/ui/FieldTable.h"

class QToolButton;

extern const QString ReceivedChequesCaption;

class TFrmJobsReceivedCheques : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TFrmJobsReceivedCheques(QWidget *parent = nullptr);

    DBNavigator *DBNavReceivableDocs;
    DBGrid *DBGridReceivableDocs;
    QToolButton *BtnSelectPerson;
    QPushButton *BitBtnSearch;
    QPushButton *BitBtnBounce;
    QPushButton *BitBtnCollect;
    QPushButton *BitBtnToCollection;
    QPushButton *BitBtnGiveBack;
    QPushButton *SpeedBtnPrint; // every received cheque

    // "...": the drawer picked into the current cheque (put into edit when browsing).
    void SelectPerson();

protected:
    void afterAction(TNavigateBtn Button) override;
};
