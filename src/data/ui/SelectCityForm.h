#pragma once

// The city picker: the cities of a province, found by name or code; a double-click picks.

#include "common/DataTypesUnit.h"
#include "common/ui/FieldTable.h"
#include "platform/DataSet.h"
#include "platform/SqlCondition.h"

class QLineEdit;

extern const QString SelectCityCaption;

class TFrmSelectCity : public TFieldWindow
{
    Q_OBJECT
public:
    // Province: the cities listed (0: every city).
    explicit TFrmSelectCity(qint64 Province, QWidget *parent = nullptr);

    DataSet JobCityQuery;
    QLineEdit *EditSearchName;
    QLineEdit *EditSearchCode;
    // The pick; codes 0 until a row is chosen.
    TCityRec SelectedCity;

    // The current row is picked and the window closes with OK.
    void ChooseCurrent();

private:
    void FilterByName(const QString &Text);

    SqlCondition m_province;
};
