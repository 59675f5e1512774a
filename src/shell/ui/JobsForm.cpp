/*
 * Builds the edit window for the business particulars from one table of field descriptions and
 * adds the behaviour that depends on the row's values. The constructor opens the province and
 * office lists, hands the table to Build, then wires the signals, so the editors exist before
 * anything looks them up by field name. Each show refills the trade list for the current
 * BusinessKind, and choosing a tax office narrows the provinces. That narrowing is a filter on a
 * data set shared through DM_Tables, so closing the window has to undo it. The band choice follows
 * the person type whenever the field, the current row or the window's visibility changes.
 */
#include "shell/ui/JobsForm.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "data/DmRulesPeopleUnits.h"
#include "data/DmRulesSettingsJobsToDo.h"
#include "data/DmUnit.h"
#include "data/storage/TableNames.h"
#include "data/ui/JobPeopleForm.h"
#include "data/ui/SelectCityForm.h"
#include "platform/ui/DBControls.h"

const QString JobsCaption = QStringLiteral("ثبت مشخصات واحد شغلی");

namespace {

namespace J = Db::Jobs;

// Male and Owned serve both as combo items and as the defaults of a new row, so each default is
// always a text its combo offers.
const QString Male = QStringLiteral("مرد");
// The last letter is the Arabic yeh, not the Persian one. Strings compare by code unit, so
// retyping it with the other letter gives a different value from the one already stored in rows.
const QString Owned = QStringLiteral("ملکي");
// The stored code of the first nationality choice, not its caption; the radio group pairs it with
// its label by position.
const QString Iranian = QStringLiteral("0");

} // namespace

TfrmJobs::TfrmJobs(QWidget *parent) : TFieldWindow(parent)
{
    // These are the shared data sets of DM_Tables, not copies, so a filter set on them here is
    // seen by their other users too. Both are open before Build receives them as lookup lists.
    DataSet *provinces = &DM_Tables->Tbl_Ostan;
    DataSet *offices = &DM_Tables->Tbl_EdareKol;
    DM_Tables->Open(*provinces);
    DM_Tables->Open(*offices);
    // Shorthand for the plain rows: line leaves the editor at its default, number differs only in
    // asking for the numeric one.
    const auto line = [](const QString &caption, const QString &field, const QString &name) {
        return TFieldRow{.Caption = caption, .Field = field, .Name = name};
    };
    const auto number = [](const QString &caption, const QString &field, const QString &name) {
        return TFieldRow{.Caption = caption, .Field = field, .Editor = TFieldEditor::Number, .Name = name};
    };
    // Items and Values of a radio row pair by position, so a label added or moved needs its value
    // at the same place. The trade combo has no Items because showEvent fills it on each show. The
    // record is a single row, hence no grid and no buttons for moving or deleting; insert stays
    // available. The rows for Band, JobType and EdareKolCode are looked up by field further down
    // and cannot be dropped alone.
    Build({.Name = QStringLiteral("frmJobs"),
           .Caption = JobsCaption,
           .Size = QSize(860, 620),
           .Source = &DM_Tables->DS_Jobs,
           .Fields = {{.Caption = QStringLiteral("  نوع شخص  "),
                       .Field = J::PersonType,
                       .Editor = TFieldEditor::Radio,
                       .Name = QStringLiteral("DBRadGrpPersonType"),
                       .Span = 2,
                       .Items = {QStringLiteral("حقيقي"), QStringLiteral("حقوقي غير دولتي"),
                                 QStringLiteral("حقوقي دولتي وزارتخانه ها و سازمانها")},
                       .Values = {NaturalPerson, PrivateLegalPerson, GovernmentBody}},
                      {.Caption = QStringLiteral("گروه بندی"),
                       .Field = J::Band,
                       .Editor = TFieldEditor::Radio,
                       .Name = QStringLiteral("DBRadGroupBand"),
                       .Items = {QStringLiteral("گروه اول"), QStringLiteral("گروه دوم"), QStringLiteral("گروه سوم")},
                       .Values = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
                      {.Caption = QStringLiteral("تابعیت"),
                       .Field = J::Nationality,
                       .Editor = TFieldEditor::Radio,
                       .Name = QStringLiteral("DBRadGroupNationality"),
                       .Items = {QStringLiteral("ایرانی"), QStringLiteral("خارجی")},
                       .Values = {Iranian, QStringLiteral("1")}},
                      line(QStringLiteral("نام"), J::FirstName, QStringLiteral("DBEditFirstName")),
                      line(QStringLiteral("نام خانوادگی/شرکت"), J::LastName, QStringLiteral("DbEditLastName")),
                      {.Caption = QStringLiteral("جنسیت"),
                       .Field = J::Gender,
                       .Editor = TFieldEditor::Combo,
                       .Name = QStringLiteral("DbComboBoxGender"),
                       .Items = {Male, QStringLiteral("زن")}},
                      number(QStringLiteral("شماره شناسنامه"), J::IDNumber, QStringLiteral("DBEditIDNumber")),
                      number(QStringLiteral("کد ملی"), J::NationalIdentity, QStringLiteral("DBEditNationalCode")),
                      number(QStringLiteral("شماره اقتصادی"), J::EconomicCode, QStringLiteral("DBEditEconomicCode")),
                      number(QStringLiteral("کد پستی"), J::PostalCode, QStringLiteral("DBEditPostalCode")),
                      line(QStringLiteral("شماره پرونده"), J::CaseNumber, QStringLiteral("DBEditCaseNumber")),
                      number(QStringLiteral("شماره تلفن ثابت"), J::Telephone, QStringLiteral("DBEditTel")),
                      number(QStringLiteral("شماره موبایل"), J::Mobile, QStringLiteral("DBEditMobile")),
                      number(QStringLiteral("شماره فاکس"), J::Fax, QStringLiteral("DBEditFax")),
                      {.Caption = QStringLiteral("نوع مالکیت"),
                       .Field = J::PropertyType,
                       .Editor = TFieldEditor::Combo,
                       .Name = QStringLiteral("DBComboBoxPropertyType"),
                       .Items = {Owned, QStringLiteral("سرقفلي"), QStringLiteral("اجاره اي")}},
                      {.Caption = QStringLiteral("استان:"),
                       .Field = J::OstanCode,
                       .Editor = TFieldEditor::Lookup,
                       .Name = QStringLiteral("DBLkupCmbBoxOstan"),
                       .Lookup = provinces,
                       .LookupKey = Db::Jobs_Ostan::OstanCode,
                       .LookupDisplay = Db::Jobs_Ostan::OstanName},
                      {.Caption = QStringLiteral("اداره کل مالیاتی "),
                       .Field = J::EdareKolCode,
                       .Editor = TFieldEditor::Lookup,
                       .Name = QStringLiteral("DBLkupCmbBoxOffice"),
                       .Lookup = offices,
                       .LookupKey = Db::Jobs_EdareKol::EdareKolCode,
                       .LookupDisplay = Db::Jobs_EdareKol::EdareKolName},
                      {.Caption = QStringLiteral("شهر"),
                       .Field = J::CityCode,
                       .Name = QStringLiteral("DBEditCityCode"),
                       .Width = 90,
                       .ReadOnly = true},
                      {.Caption = QStringLiteral("آدرس"),
                       .Field = J::Address,
                       .Editor = TFieldEditor::Memo,
                       .Name = QStringLiteral("DBMemoAddress"),
                       .Span = 2},
                      line(QStringLiteral("نام کامل مؤدی اصلی"), J::MoadyName, QStringLiteral("DBEditMoadyName")),
                      line(QStringLiteral("نام رسته(واحد) شغلی"), J::JobUnitName, QStringLiteral("DBEditJobUnitName")),
                      line(QStringLiteral("نام اتحادیه /مجمع صنفی"), J::SyndicateName,
                           QStringLiteral("DBEditSyndicateName")),
                      line(QStringLiteral("شماره پروانه کسب"), J::LicenseCode, QStringLiteral("DBEditLicenseCode")),
                      {.Caption = QStringLiteral("تاریخ صدور پروانه کسب"),
                       .Field = J::LicenseDate,
                       .Editor = TFieldEditor::Date,
                       .Name = QStringLiteral("DBEditLicenseDate")},
                      {.Caption = QStringLiteral("نوع شغل"),
                       .Field = J::JobType,
                       .Editor = TFieldEditor::Combo,
                       .Name = QStringLiteral("DBCmbBoxTradingJobType"),
                       .Span = 2}},
           .PairsPerLine = 2,
           .NavigatorName = QStringLiteral("DBNavJobs"),
           .HiddenButtons = {nbFirst, nbPrior, nbNext, nbLast, nbDelete},
           .InsertFocus = J::FirstName,
           .NoGrid = true});
    DBNavJobs = Navigator;
    // The city is tied to the province and city fields together; the city code box in the table is
    // read-only, so the code is not typed there.
    auto *city = new TCityChoice(this, J::OstanCode, J::CityCode);
    BtnSelectCity = city->BtnSelectCity;
    LblCityName = city->LblCityName;
    // Help has no action here.
    SpeedBtnHelp->disconnect();

    // Two signals are needed: this one catches a change of person type inside the row,
    // currentChanged catches a different row becoming current.
    connect(source(), &DataSource::fieldChanged, this, [this](const QString &field) {
        if (field == J::PersonType)
            ShowBandForPersonType();
    });
    connect(source(), &DataSource::currentChanged, this, [this] { ShowBandForPersonType(); });
    // QComboBox emits activated only when the user picks an item, so loading a row does not narrow
    // the provinces; the list stays whole until an office is chosen.
    connect(editor<QComboBox>(J::EdareKolCode), &QComboBox::activated, this, [this] { NarrowProvincesToOffice(); });
}

void TfrmJobs::NarrowProvincesToOffice()
{
    DataSet &provinces = DM_Tables->Tbl_Ostan;
    // The office is read from the row, not from the combo's text. A positive result is the
    // province code to keep: with 8, only the province whose code is 8 stays listed. Zero or less
    // means no province to narrow to, and a filter left by an earlier choice is removed.
    const qint64 province = OfficeProvince(dataSet()->value(J::EdareKolCode).asInt64());
    if (province > 0) {
        provinces.setFilter(FieldFilter{Db::Jobs_Ostan::OstanCode, province});
        provinces.setFiltered(true);
    } else if (provinces.isFiltered()) {
        provinces.clearFilter();
    }
}

void TfrmJobs::done(int result)
{
    // The base runs first because it decides whether the window closes. If it is still visible
    // afterwards, editing goes on and the narrowed list is kept.
    TFieldWindow::done(result);
    // the province list is the people's and the phone book's too
    if (!isVisible() && DM_Tables->Tbl_Ostan.isFiltered())
        DM_Tables->Tbl_Ostan.clearFilter();
}

QComboBox *TfrmJobs::JobTypeBox() const
{
    // Found by field, not by object name, since showEvent changes the name with the business kind.
    return editor<QComboBox>(J::JobType);
}

void TfrmJobs::showEvent(QShowEvent *event)
{
    // Only the trade list of the business kind is offered.
    QComboBox *trades = JobTypeBox();
    // The object name is set on every show, as BusinessKind can differ from the last time the
    // window was opened.
    trades->setObjectName(BusinessKind == ServiceBusiness ? QStringLiteral("DBCmbBoxJobType")
                                                          : QStringLiteral("DBCmbBoxTradingJobType"));
    // Refilling loses the selection, and Qt selects the first item when an empty combo gets its
    // items. The link's refresh must therefore come after addItems, to show the row's own trade
    // instead of the first in the list.
    trades->clear();
    trades->addItems(JobTypesOf(BusinessKind));
    if (FieldDataLink *link = FieldLinkOf(trades))
        link->refresh();
    // Goes to the single row, but not during an edit or insert, which a move would disturb.
    if (dataSet()->isActive() && !dataSet()->isEditing())
        dataSet()->first();
    // Called directly because the move above may be skipped, and then no signal would bring the
    // band up to date.
    ShowBandForPersonType();
    TFieldWindow::showEvent(event);
}

void TfrmJobs::afterAction(TNavigateBtn Button)
{
    // Runs after any navigator button. The state check leaves the row alone when an insert was
    // pressed but the data set did not enter the insert state.
    if (Button != nbInsert || dataSet()->state() != DataSet::State::Insert)
        return;
    dataSet()->fieldByName(J::Gender).setValue(Male);
    dataSet()->fieldByName(J::PropertyType).setValue(Owned);
    // Defaults are the stored values, not the captions, and a natural person is the type for which
    // the band is shown.
    dataSet()->fieldByName(J::PersonType).setValue(NaturalPerson);
    dataSet()->fieldByName(J::Nationality).setValue(Iranian);
}

void TfrmJobs::ShowBandForPersonType()
{
    // The active check comes first so that no value is read from a closed data set; a closed one
    // counts as not natural. Only the editor and its label are hidden: a band already stored in
    // the row is not cleared.
    const bool natural = dataSet()->isActive() && dataSet()->value(J::PersonType).asString() == NaturalPerson;
    editor(J::Band)->setVisible(natural);
    Fields->label(J::Band)->setVisible(natural);
}
