#pragma once

// The phone book: names, numbers and addresses kept apart from the people of the documents,
// in a long-lived window with the city picker and its search window.

#include "common/ui/FieldTable.h"

class QLabel;
class QToolButton;

extern const QString JobTelBookCaption;

class TfrmJobTelBook : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TfrmJobTelBook(QWidget *parent = nullptr);

    DBNavigator *DBNavTelBook;
    QToolButton *BtnSelectCity;
    QLabel *LblCityName;
    QPushButton *SpeedBtnSearchMaster;

    // The search window over every entry; its "edit" choice moves this window to the entry.
    void SearchTelBook();

protected:
    void afterAction(TNavigateBtn Button) override;
};
