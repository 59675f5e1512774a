#pragma once

// The units of measure: a long-lived window over the units table with the default list and
// the removal of every unit.

#include "common/ui/FieldTable.h"

extern const QString UnitsCaption;

class TfrmUnits : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TfrmUnits(QWidget *parent = nullptr);

    // The window has the units page only; 0 shows it under its caption.
    void SetActivePage(int Index);

    DBNavigator *DBNavUnits;
    QPushButton *SpeedBtnDefaultUnits;
    QPushButton *speedBtnDeleteAll;

protected:
    void afterAction(TNavigateBtn Button) override;
};
