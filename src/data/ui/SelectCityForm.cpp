/*
 * Offers a city picker and the small helper that ties it to a window's row. The picker holds a
 * fixed province condition and reruns its query as the name is typed, while a typed code only
 * moves the current row. A double-click copies the row into SelectedCity and accepts. TCityChoice
 * opens the picker for the province in view, writes the picked code into the row and keeps the
 * city's name beside the box as rows change.
 */
#include "data/ui/SelectCityForm.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "common/SettingsFileUnit.h"
#include "data/DmRulesPeopleUnits.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsLists.h"
#include "data/storage/TableNames.h"
#include "platform/LatinDigits.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LatinDigitInput.h"

const QString SelectCityCaption = QStringLiteral("انتخاب شهرها");

namespace {

const QString &OstanCode = Db::Jobs_City::OstanCode;
const QString &CityCode = Db::Jobs_City::CityCode;
const QString &CityName = Db::Jobs_City::CityName;
// The guide explains the picker beside the phone book, its other user besides the people window.
constexpr int SelectCityHelpPage = 299;

} // namespace

// A province of 0 or less gives an empty condition, which leaves the list open to every city.
TFrmSelectCity::TFrmSelectCity(qint64 Province, QWidget *parent)
    : TFieldWindow(parent),
      JobCityQuery(DM_Tables->Session.Connection(), QStringLiteral("JobCityQuery")),
      m_province(Province > 0 ? SqlCondition::equals(OstanCode, Province) : SqlCondition())
{
    auto *source = new DataSource(&JobCityQuery, this);
    source->setObjectName(QStringLiteral("DS_JobCityQuery"));
    const auto column = [](const QString &field, const QString &title) {
        return TFieldRow{.Caption = title, .Field = field, .Editor = TFieldEditor::None};
    };
    Build({.Name = QStringLiteral("FrmSelectCity"),
           .Caption = SelectCityCaption,
           .Size = QSize(520, 460),
           .Source = source,
           .Fields = {column(OstanCode, QStringLiteral("کد استان")),
                      column(QStringLiteral("OstanName"), QStringLiteral("نام استان")),
                      column(CityCode, QStringLiteral("کد شهر")), column(CityName, QStringLiteral("نام شهر"))},
           .NavigatorName = QStringLiteral("DBNavSelectCity"),
           .GridName = QStringLiteral("DBGridSelectCity"),
           .HiddenButtons = {nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh},
           .HelpPage = SelectCityHelpPage});

    EditSearchName = new QLineEdit(this);
    EditSearchName->setObjectName(QStringLiteral("EditSearchName"));
    EditSearchCode = new QLineEdit(this);
    EditSearchCode->setObjectName(QStringLiteral("EditSearchCode"));
    // Lets through digits and dots only; the validator belongs to the edit and goes with it.
    EditSearchCode->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), EditSearchCode));
    AcceptLocalDigits(EditSearchCode);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("نام شهر"), this));
    search->addWidget(EditSearchName, 1);
    search->addWidget(new QLabel(QStringLiteral("کد "), this));
    search->addWidget(EditSearchCode);
    body()->insertLayout(1, search);

    // Runs the first query, limited by province alone, so the list is filled before anything is
    // typed.
    FilterByName(QString());
    connect(EditSearchName, &QLineEdit::textEdited, this, &TFrmSelectCity::FilterByName);
    connect(EditSearchCode, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Moves to the city and filters nothing. An empty box or a text such as "12.5" does not
        // convert to a whole number and gives 0, so the current row stays put.
        const qint64 code = LatinDigits(text).toLongLong();
        if (code > 0)
            JobCityQuery.locate(CityCode, code);
    });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { ChooseCurrent(); });
}

// Starts from a copy of the province condition each time, so name tests do not pile up from one
// keystroke to the next. With SearchMethod 1 the text "an" finds names holding it anywhere; with
// other values only names that begin with it.
void TFrmSelectCity::FilterByName(const QString &Text)
{
    SqlCondition condition = m_province;
    if (!Text.isEmpty())
        condition.andAlso(SqlCondition::like(CityName, Text,
                                             SystemSettingsRecord.SearchMethod == 1
                                                 ? SqlCondition::LikeMode::Contains
                                                 : SqlCondition::LikeMode::StartsWith));
    JobCityQuery.close();
    TMethods::SelectCity(condition).ApplyTo(JobCityQuery);
    JobCityQuery.open();
}

void TFrmSelectCity::ChooseCurrent()
{
    // With no rows there is nothing to pick, so the window stays open and the codes stay 0.
    if (JobCityQuery.isEmpty())
        return;
    SelectedCity.OstanCode = Cardinal(JobCityQuery.value(OstanCode).asInt64());
    SelectedCity.CityCode = Cardinal(JobCityQuery.value(CityCode).asInt64());
    SelectedCity.CityName = JobCityQuery.value(CityName).asString();
    accept();
}

// The window must have been built already, because its field panel, its source and the city box
// are used here. Being a child of the window, the object lives as long as it does.
TCityChoice::TCityChoice(TFieldWindow *Window, const QString &ProvinceField, const QString &CityField)
    : QObject(Window), m_window(Window), m_province(ProvinceField), m_city(CityField)
{
    BtnSelectCity = new QToolButton;
    BtnSelectCity->setObjectName(QStringLiteral("BtnSelectCity"));
    BtnSelectCity->setText(QStringLiteral("..."));
    LblCityName = new QLabel;
    LblCityName->setObjectName(QStringLiteral("LblCityName"));
    Window->Fields->addBeside(CityField, LblCityName);
    Window->Fields->addBeside(CityField, BtnSelectCity);
    connect(BtnSelectCity, &QToolButton::clicked, this, &TCityChoice::Choose);
    // The name shown is the city of the row in view: after a move, a save or a requery too.
    connect(Window->source(), &DataSource::currentChanged, this, &TCityChoice::ShowRowCity);
    connect(Window->source(), &DataSource::dataReset, this, &TCityChoice::ShowRowCity);
    ShowRowCity();
}

// Looks the name up from the stored code. No open set, no rows or a code of 0 leaves the name
// empty, which also clears the name of the previous row.
void TCityChoice::ShowRowCity()
{
    const DataSet *rows = m_window->dataSet();
    QString name;
    if (rows && rows->isActive() && !rows->isEmpty())
        if (const std::int64_t city = rows->value(m_city).asInt64(); city != 0)
            TMethods::GetFieldAsString(Db::Jobs_City::Table, Db::Jobs_City::CityCode, name, city, Db::Jobs_City::CityName);
    LblCityName->setText(name);
}

bool TCityChoice::Choose()
{
    // The province is read from the box, not from the row, so a choice not yet saved already
    // narrows the list. With nothing chosen the value converts to 0 and every city is offered.
    const auto *province = m_window->editor<QComboBox>(m_province);
    TFrmSelectCity picker(province->currentData().toLongLong(), m_window);
    // The order matters: the row is put in edit only after a real pick, so cancelling the picker
    // does not leave it in edit mode. If editing cannot start, nothing is written.
    if (picker.exec() != QDialog::Accepted || picker.SelectedCity.CityCode == 0 || !m_window->source()->startEdit())
        return false;
    // Only the city code is written; the province field is left as it was, even when the picker
    // listed every province.
    m_window->dataSet()->fieldByName(m_city).setValue(qint64(picker.SelectedCity.CityCode));
    LblCityName->setText(picker.SelectedCity.CityName);
    return true;
}

