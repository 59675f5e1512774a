#include "data/ui/JobTelBookForm.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "data/DmUnit.h"
#include "data/TableNames.h"
#include "data/ui/JobPeopleForm.h"
#include "data/ui/JobSearchTelBookForm.h"
#include "data/ui/SelectCityForm.h"

const QString JobTelBookCaption = QStringLiteral("دفترچه تلفن");

namespace {

namespace T = Db::Jobs_TelBook;

const QString SearchCaption = QStringLiteral("جستجو");
const QString FindEntryCaption = QStringLiteral("جستجوي افراد");
const QString FindEntryPrompt = QStringLiteral("لطفاً کد شخص را وارد نماييد:");
constexpr int TelBookHelpPage = 299;

} // namespace

TFieldTable TelBookFields(DataSet *Provinces)
{
    const auto line = [](const QString &caption, const QString &field, TGridPlace grid = TGridPlace::Shown) {
        return TFieldRow{.Caption = caption, .Field = field, .Name = QStringLiteral("DBEdit") + field, .Grid = grid};
    };
    TFieldRow code{.Caption = QStringLiteral("کد"),
                   .Field = T::Person_Code,
                   .Editor = TFieldEditor::Label,
                   .Name = QStringLiteral("DBTextPersonCode"),
                   .Width = 90,
                   .GridWidth = 60};
    TFieldRow province{.Caption = QStringLiteral("کد استان"),
                       .Field = T::OstanCode,
                       .Editor = TFieldEditor::Lookup,
                       .Name = QStringLiteral("DBLkupCmbBoxOstan"),
                       .Lookup = Provinces,
                       .LookupKey = Db::Jobs_Ostan::OstanCode,
                       .LookupDisplay = Db::Jobs_Ostan::OstanName,
                       .Grid = TGridPlace::Hidden};
    TFieldRow city{.Caption = QStringLiteral("کد شهر"),
                   .Field = T::CityCode,
                   .Name = QStringLiteral("DBEditCityCode"),
                   .Width = 90,
                   .ReadOnly = true,
                   .Grid = TGridPlace::Hidden};
    TFieldRow email = line(QStringLiteral("اي ميل"), T::Email), site = line(QStringLiteral("وب سايت"), T::WebSite);
    email.LeftToRight = site.LeftToRight = true;
    TFieldRow address = line(QStringLiteral("آدرس"), T::Address),
              description = line(QStringLiteral("شرح"), T::Description, TGridPlace::Hidden);
    address.Span = description.Span = 2;
    return {code,
            line(QStringLiteral("نام"), T::FirstName),
            line(QStringLiteral("نام خانوادگي"), T::LastName),
            line(QStringLiteral("موبايل"), T::Mobile),
            line(QStringLiteral("تلفن"), T::Tel),
            line(QStringLiteral("فاکس"), T::Fax),
            email,
            site,
            province,
            city,
            line(QStringLiteral("کد پستي"), T::PostalCode, TGridPlace::Hidden),
            address,
            description,
            {.Caption = QStringLiteral("نام کامل"),
             .Field = T::FullName,
             .Editor = TFieldEditor::None,
             .Grid = TGridPlace::Hidden}};
}

TfrmJobTelBook::TfrmJobTelBook(QWidget *parent) : TFieldWindow(parent)
{
    DataSet *provinces = &DM_Tables->Tbl_Ostan;
    DM_Tables->Open(*provinces);
    Build({.Name = QStringLiteral("frmJobTelBook"),
           .Caption = JobTelBookCaption,
           .Size = QSize(820, 560),
           .Source = &DM_Tables->DS_JobsTelBook,
           .Fields = TelBookFields(provinces),
           .PairsPerLine = 2,
           .NavigatorName = QStringLiteral("DBNavTelBook"),
           .GridName = QStringLiteral("DBGridTelBook"),
           .HelpPage = TelBookHelpPage,
           .InsertFocus = T::FirstName,
           .LocateField = T::Person_Code,
           .LocateCaption = FindEntryCaption,
           .LocatePrompt = FindEntryPrompt});
    DBNavTelBook = Navigator;
    auto *city = new TCityChoice(this, T::OstanCode, T::CityCode);
    BtnSelectCity = city->BtnSelectCity;
    LblCityName = city->LblCityName;
    SpeedBtnSearchMaster = addButton(QStringLiteral("SpeedBtnSearchMaster"), SearchCaption);
    connect(SpeedBtnSearchMaster, &QPushButton::clicked, this, &TfrmJobTelBook::SearchTelBook);
}

void TfrmJobTelBook::afterAction(TNavigateBtn Button)
{
    if (Button == nbInsert && dataSet()->state() == DataSet::State::Insert)
        dataSet()->fieldByName(T::OstanCode).setValue(DefaultProvince);
}

void TfrmJobTelBook::SearchTelBook()
{
    TfrmJobSearchTelBook search(this);
    search.Search(true);
    search.exec();
}
