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
class QToolButton;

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

// The city of a window's row: a "..." button and the city's name beside the read-only city
// box, and the picker of the province chosen in the province box. The row's address is what
// the user types: a province shown by default is no part of it.
class TCityChoice : public QObject
{
    Q_OBJECT
public:
    TCityChoice(TFieldWindow *Window, const QString &ProvinceField, const QString &CityField);

    QToolButton *BtnSelectCity;
    QLabel *LblCityName;

    // A picked city goes into the row (put in edit first) and its name beside the box;
    // false when nothing was picked (the row unchanged).
    bool Choose();
    // The label shows the name of the city of the row in view (nothing without one).
    void ShowRowCity();

private:
    TFieldWindow *m_window;
    QString m_province, m_city;
};
