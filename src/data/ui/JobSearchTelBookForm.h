#pragma once

// The phone-book search: entries whose names, numbers or address contain the texts typed; and
// the fields of an entry, which the phone book itself edits.

#include "common/ui/FieldTable.h"
#include "platform/DataSet.h"

class QLineEdit;

extern const QString JobSearchTelBookCaption;

// The fields of a phone-book entry in the table's order, as the phone book edits them and
// its grids list them.
TFieldTable TelBookFields(DataSet *Provinces);

class TfrmJobSearchTelBook : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TfrmJobSearchTelBook(QWidget *parent = nullptr);

    DataSet EngQuery;
    QLineEdit *EdFirstName;
    QLineEdit *EdLastName;
    QLineEdit *EdMobile;
    QLineEdit *EdTel;
    QLineEdit *EdAddress;
    QPushButton *SpeedBtnSearchDocs;
    QPushButton *SpeedBtnShowAll;
    QPushButton *SpeedBtnPrint; // moves the phone book to the entry

    // Lists the entries that contain every text typed (every entry with ShowAll).
    void Search(bool ShowAll = false);
    // The phone book goes to the current entry and the window closes with OK.
    void EditCurrent();
};
