#pragma once

// The people of the business (customers, suppliers and anyone named on a document): a
// long-lived window over the people table with the city picker and the opening balances.

#include "common/ui/FieldTable.h"

class QLabel;
class QToolButton;
class TCityChoice;

extern const QString JobPeopleCaption;
extern const qint64 DefaultProvince; // of a new person or phone-book entry
extern const QString SearchPeopleCaption;
extern const QString PeopleListCaption;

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
    QPushButton *SpeedBtnSearchPeople;
    QPushButton *SpeedBtnPrint; // the list of every person
    QPushButton *speedBtnPeopleInvoicePayoff; // the current person's statement

    // The opening balance of the current person (the pending row saved first).
    void EnterOpening(bool Credit);
    // Finds a person through the picker and moves to them.
    void SearchPeople();

protected:
    void afterAction(TNavigateBtn Button) override;

private:
    TCityChoice *m_city;
};
