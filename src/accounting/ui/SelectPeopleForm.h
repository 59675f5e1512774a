#pragma once

// The people picker: the people of a kind (buyers, sellers, everyone...), narrowed by name as
// the user types and moved to a code, answering the chosen person in SelectedPerson (code 0
// when the user left without choosing).

#include "common/DataTypesUnit.h"
#include "common/ui/PickerWindow.h"

class QPushButton;

extern const QString SelectPeopleCaption;
extern const QString PrintPeopleListCaption;

class TFrmSelectPeople : public PickerWindow
{
    Q_OBJECT
public:
    explicit TFrmSelectPeople(TPersonType Kind = ptAll, QWidget *parent = nullptr);

    TPersonType PeopleType;
    TPeopleRec SelectedPerson;

    QPushButton *SpeedBtnEditPeople;
    QPushButton *SpeedBtnPrint; // the list of the people of the picker's kind
    QPushButton *speedBtnPeopleInvoicePayoff; // the current person's statement

    // A picker of Kind opened with Text; true with Chosen when a person was picked.
    static bool PickPerson(TPersonType Kind, const QString &Text, TPeopleRec &Chosen, QWidget *parent = nullptr);

protected:
    TListQuery ListFor(const QString &NameText) const override;
    QString CodeColumn() const override;
    void Choose() override;
    void ChooseMarked(const QList<qint64> &Codes) override;
    void ListOpened() override;
    void showEvent(QShowEvent *event) override;
};
