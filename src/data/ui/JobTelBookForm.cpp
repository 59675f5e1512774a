/*
 * Builds the phone-book window over the shared phone-book table, with the field table it has in
 * common with the search window. The city picker and the search button are added once the fields
 * exist. Choosing an entry in the search window moves the shared table, and this window follows
 * because it shows that same table.
 */
#include "data/ui/JobTelBookForm.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "data/DmUnit.h"
#include "data/storage/TableNames.h"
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

TfrmJobTelBook::TfrmJobTelBook(QWidget *parent) : TFieldWindow(parent)
{
    // The provinces are opened before Build, since the lookup box takes its list from them.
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
    // Has to follow Build: the picker attaches itself beside the city box and reads the window's
    // source. The window owns it as its parent.
    auto *city = new TCityChoice(this, T::OstanCode, T::CityCode);
    BtnSelectCity = city->BtnSelectCity;
    LblCityName = city->LblCityName;
    SpeedBtnSearchMaster = addButton(QStringLiteral("SpeedBtnSearchMaster"), SearchCaption);
    connect(SpeedBtnSearchMaster, &QPushButton::clicked, this, &TfrmJobTelBook::SearchTelBook);
}

void TfrmJobTelBook::afterAction(TNavigateBtn Button)
{
    // The state is checked as well as the button, so the default province is written only when a
    // new row really is being entered.
    if (Button == nbInsert && dataSet()->state() == DataSet::State::Insert)
        dataSet()->fieldByName(T::OstanCode).setValue(DefaultProvince);
}

void TfrmJobTelBook::SearchTelBook()
{
    TfrmJobSearchTelBook search(this);
    // Fills the list before the modal loop starts, so the window opens with every entry.
    search.Search(true);
    search.exec();
}
