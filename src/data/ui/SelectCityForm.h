#pragma once

// The city picker: the cities of a province, found by name or code; a double-click picks.

#include "common/DataTypesUnit.h"
#include "common/ui/FieldTable.h"
#include "platform/DataSet.h"
#include "platform/SqlCondition.h"

class DataSource;
class QComboBox;
class QLabel;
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

// The city choice of a window with a province box: the picker of that province; a picked
// city goes into the row's CityField (the row put in edit first) and its name into CityLabel.
// False when nothing was picked (the row unchanged).
bool ChooseCityIntoRow(QWidget *Window, const QComboBox *Province, DataSource *Source, const QString &CityField,
                       QLabel *CityLabel);
