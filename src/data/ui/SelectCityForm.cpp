#include "data/ui/SelectCityForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "common/SettingsFileUnit.h"
#include "data/DmUnit.h"
#include "data/MethodsLists.h"
#include "platform/LatinDigits.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LatinDigitInput.h"

const QString SelectCityCaption = QStringLiteral("انتخاب شهرها");

namespace {

const QString OstanCode = QStringLiteral("OstanCode");
const QString CityCode = QStringLiteral("CityCode");
const QString CityName = QStringLiteral("CityName");

} // namespace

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
           .HiddenButtons = {nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh}});

    EditSearchName = new QLineEdit(this);
    EditSearchName->setObjectName(QStringLiteral("EditSearchName"));
    EditSearchCode = new QLineEdit(this);
    EditSearchCode->setObjectName(QStringLiteral("EditSearchCode"));
    EditSearchCode->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), EditSearchCode));
    AcceptLocalDigits(EditSearchCode);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("نام شهر"), this));
    search->addWidget(EditSearchName, 1);
    search->addWidget(new QLabel(QStringLiteral("کد "), this));
    search->addWidget(EditSearchCode);
    body()->insertLayout(1, search);

    FilterByName(QString());
    connect(EditSearchName, &QLineEdit::textEdited, this, &TFrmSelectCity::FilterByName);
    connect(EditSearchCode, &QLineEdit::textEdited, this, [this](const QString &text) {
        const qint64 code = LatinDigits(text).toLongLong();
        if (code > 0)
            JobCityQuery.locate(CityCode, code);
    });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { ChooseCurrent(); });
}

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
    if (JobCityQuery.isEmpty())
        return;
    SelectedCity.OstanCode = Cardinal(JobCityQuery.value(OstanCode).asInt64());
    SelectedCity.CityCode = Cardinal(JobCityQuery.value(CityCode).asInt64());
    SelectedCity.CityName = JobCityQuery.value(CityName).asString();
    accept();
}

bool ChooseCityIntoRow(QWidget *Window, const QComboBox *Province, DataSource *Source, const QString &CityField,
                       QLabel *CityLabel)
{
    TFrmSelectCity picker(Province->currentData().toLongLong(), Window);
    if (picker.exec() != QDialog::Accepted || picker.SelectedCity.CityCode == 0 || !Source->startEdit())
        return false;
    Source->dataSet()->fieldByName(CityField).setValue(qint64(picker.SelectedCity.CityCode));
    CityLabel->setText(picker.SelectedCity.CityName);
    return true;
}
