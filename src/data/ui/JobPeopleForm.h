#pragma once

// The people of the business (customers, suppliers and anyone named on a document): a
// long-lived window over the people table with the city picker and the opening balances.

#include "common/ui/FieldTable.h"

class QLabel;
class QToolButton;

extern const QString JobPeopleCaption;
extern const qint64 DefaultProvince; // of a new person or phone-book entry

class TfrmJobPeople : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TfrmJobPeople(QWidget *parent = nullptr);

    DBNavigator *DBNavPeople;
    DBGrid *DBGridPeople;
    QToolButton *BtnSelectCity;
    QLabel *LblCityName;
    QPushButton *BitBtnDebit;
    QPushButton *BitBtnCredit;

    // The city picker of the chosen province; the picked city goes into the row.
    void SelectCity();
    // The opening balance of the current person (the pending row saved first).
    void EnterOpening(bool Credit);

protected:
    void afterAction(TNavigateBtn Button) override;
    bool handleKey(QKeyEvent *Key) override;

private:
    void FillDefaultAddress();
};
