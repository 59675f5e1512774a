/*
 * Declares the people window as one field table for TFieldWindow and adds buttons for the city,
 * opening entries, search and printing. The handlers work on the current row of dataSet(). Opening
 * entries and search first settle a pending edit with checkBrowseMode and stop if that is refused,
 * while the statement button only needs a row to exist. Search goes through AskAccountingWindows,
 * so an implementation must be installed before that button is used.
 */
#include "data/ui/JobPeopleForm.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/DataWindowUnit.h"
#include "data/DmRulesPeopleUnits.h"
#include "data/DmUnit.h"
#include "data/MasterDataCommands.h"
#include "data/storage/TableNames.h"
#include "data/ui/AccountingWindowRequests.h"
#include "data/ui/SelectCityForm.h"
#include "reports/printing/RpPeopleListUnit.h"
#include "reports/printing/TreasuryPrints.h"

const QString JobPeopleCaption = QStringLiteral("اطلاعات اشخاص و مؤسسات");
// A key, not a position in the list: it is stored in the person's OstanCode and matched against
// OstanCode in the province table.
const qint64 DefaultProvince = 14;
const QString SearchPeopleCaption = QStringLiteral("جستجو");
const QString PeopleListCaption = QStringLiteral("نمایش لیست");
const QString PersonStatementCaption = QStringLiteral("صورتحساب  معین");

namespace {

namespace P = Db::Jobs_People;

const QString DebitCaption = QStringLiteral("ثبت بدهکاری اولیه");
const QString CreditCaption = QStringLiteral("ثبت بستانکاری اولیه");
const QString SelectCityButtonCaption = QStringLiteral("...");
const QString FindPersonCaption = QStringLiteral("جستجوي افراد");
const QString FindPersonPrompt = QStringLiteral("لطفاً کد شخص را وارد نماييد:");
constexpr int PeopleHelpPage = 121;

} // namespace

TfrmJobPeople::TfrmJobPeople(QWidget *parent) : TFieldWindow(parent)
{
    DataSet *provinces = &DM_Tables->Tbl_Ostan;
    // The province lookup below takes its keys and names from this dataset, so it is opened before
    // the fields are built.
    DM_Tables->Open(*provinces);
    // Items and Values of the person type pair up by position: choosing the second caption stores
    // PrivateLegalPerson, so a type added to one list must be added to the other at the same
    // place. The city code is read-only because it is set through the city choice made below, not
    // typed. Designated initializers must follow the order in which the struct declares its
    // members, so a new setting cannot be put just anywhere in an entry.
    Build({.Name = QStringLiteral("frmJobPeople"),
           .Caption = JobPeopleCaption,
           .Size = QSize(900, 720),
           .Source = &DM_Tables->DS_JobPeolpe,
           .Fields = {{.Caption = QStringLiteral("کد"),
                       .Field = P::Person_Code,
                       .Editor = TFieldEditor::Label,
                       .Name = QStringLiteral("DBTextPersonCode"),
                       .Width = 90,
                       .GridWidth = 60},
                      {.Caption = QStringLiteral("نوع شخص"),
                       .Field = P::PersonType,
                       .Editor = TFieldEditor::Radio,
                       .Name = QStringLiteral("DBRadGrpPersonType"),
                       .Span = 2,
                       .Items = {QStringLiteral("حقيقي"), QStringLiteral("حقوقي غير دولتي"),
                                 QStringLiteral("حقوقي دولتي وزارتخانه ها و سازمانها")},
                       .Values = {NaturalPerson, PrivateLegalPerson, GovernmentBody},
                       .GridTitle = QStringLiteral("کد نوع شخص")},
                      {.Caption = QStringLiteral("نام"),
                       .Field = P::FirstName,
                       .Name = QStringLiteral("DBEditFirstName")},
                      {.Caption = QStringLiteral("نام خانوادگي"),
                       .Field = P::LastName,
                       .Name = QStringLiteral("DBEditLastName")},
                      {.Caption = QStringLiteral("کد/شناسه ملي"),
                       .Field = P::NationalIdentity,
                       .Editor = TFieldEditor::Number,
                       .Name = QStringLiteral("DBEditNationalIdentity"),
                       .MaxLength = 11},
                      {.Caption = QStringLiteral("کد اقتصادي"),
                       .Field = P::EconomicCode,
                       .Editor = TFieldEditor::Number,
                       .Name = QStringLiteral("DBEditEconomicCode"),
                       .MaxLength = 12},
                      {.Caption = QStringLiteral("کد پستي"),
                       .Field = P::PostalCode,
                       .Editor = TFieldEditor::Number,
                       .Name = QStringLiteral("DBEditPostalCode")},
                      {.Caption = QStringLiteral("شماره ثبت"),
                       .Field = P::RegNumber,
                       .Name = QStringLiteral("DBEditRegNumber"),
                       .Grid = TGridPlace::Hidden},
                      {.Caption = QStringLiteral("موبايل"),
                       .Field = P::Mobile,
                       .Editor = TFieldEditor::Number,
                       .Name = QStringLiteral("DBEditMobile")},
                      {.Caption = QStringLiteral("پيش شماره"),
                       .Field = P::TelCode,
                       .Editor = TFieldEditor::Number,
                       .Name = QStringLiteral("DBEditTelCode"),
                       .Grid = TGridPlace::Hidden},
                      {.Caption = QStringLiteral("تلفن"), .Field = P::Tel, .Name = QStringLiteral("DBEditTel")},
                      {.Caption = QStringLiteral("فاکس"), .Field = P::Fax, .Name = QStringLiteral("DBEditFax")},
                      {.Caption = QStringLiteral("اي ميل"),
                       .Field = P::Email,
                       .Name = QStringLiteral("DBEditEmail"),
                       .LeftToRight = true,
                       .Grid = TGridPlace::Hidden},
                      {.Caption = QStringLiteral("وب سايت"),
                       .Field = P::WebSite,
                       .Name = QStringLiteral("DBEditWebSite"),
                       .LeftToRight = true,
                       .Grid = TGridPlace::Hidden},
                      {.Caption = QStringLiteral("کد استان"),
                       .Field = P::OstanCode,
                       .Editor = TFieldEditor::Lookup,
                       .Name = QStringLiteral("DBLkupCmbBoxOstan"),
                       .Lookup = provinces,
                       .LookupKey = Db::Jobs_Ostan::OstanCode,
                       .LookupDisplay = Db::Jobs_Ostan::OstanName},
                      {.Caption = QStringLiteral("کد شهر"),
                       .Field = P::CityCode,
                       .Name = QStringLiteral("DBEditCityCode"),
                       .Width = 90,
                       .ReadOnly = true},
                      {.Caption = QStringLiteral("آدرس"),
                       .Field = P::Address,
                       .Name = QStringLiteral("DBEditAddress"),
                       .Span = 2},
                      {.Caption = QStringLiteral("شرح"),
                       .Field = P::Description,
                       .Name = QStringLiteral("DBEditDescription"),
                       .Span = 2,
                       .Grid = TGridPlace::Hidden},
                      {.Caption = QStringLiteral("نام کامل"),
                       .Field = P::FullName,
                       .Editor = TFieldEditor::None,
                       .Grid = TGridPlace::Hidden}},
           .PairsPerLine = 2,
           .NavigatorName = QStringLiteral("DBNavPeople"),
           .GridName = QStringLiteral("DBGridPeople"),
           .HelpPage = PeopleHelpPage,
           .InsertFocus = P::FirstName,
           .LocateField = P::Person_Code,
           .LocateCaption = FindPersonCaption,
           .LocatePrompt = FindPersonPrompt});
    // Second names for the base window's own navigator and grid, taken after Build; they point to
    // the same objects and are not separate widgets to delete.
    DBNavPeople = Navigator;
    DBGridPeople = Grid;
    // The city choice gets the names of both the province and the city field, so renaming either
    // column has to reach this call. Its button and label are then exposed as members of this
    // window.
    m_city = new TCityChoice(this, P::OstanCode, P::CityCode);
    BtnSelectCity = m_city->BtnSelectCity;
    LblCityName = m_city->LblCityName;
    BitBtnDebit = addButton(QStringLiteral("BitBtnDebit"), DebitCaption);
    BitBtnCredit = addButton(QStringLiteral("BitBtnCredit"), CreditCaption);

    // The flag is the Credit parameter of EnterOpening: false enters a debit opening, true a
    // credit one.
    connect(BitBtnDebit, &QPushButton::clicked, this, [this] { EnterOpening(false); });
    connect(BitBtnCredit, &QPushButton::clicked, this, [this] { EnterOpening(true); });
    SpeedBtnSearchPeople = addButton(QStringLiteral("SpeedBtnSearchPeople"), SearchPeopleCaption);
    connect(SpeedBtnSearchPeople, &QPushButton::clicked, this, [this] { SearchPeople(); });
    SpeedBtnPrint = addButton(QStringLiteral("SpeedBtnPrint"), PeopleListCaption);
    // Captures nothing, because the list is asked for with ptAll and does not depend on the
    // current person.
    connect(SpeedBtnPrint, &QPushButton::clicked, this, [] { PrintPeopleList(ptAll); });
    speedBtnPeopleInvoicePayoff = addButton(QStringLiteral("speedBtnPeopleInvoicePayoff"), PersonStatementCaption);
    // The person is read at the click, not when the button is made, so the statement follows the
    // row the user stands on. A closed or empty dataset has no code to read, and the click then
    // does nothing.
    connect(speedBtnPeopleInvoicePayoff, &QPushButton::clicked, this, [this] {
        DataSet *people = dataSet();
        if (people->isActive() && !people->isEmpty())
            PrintPersonStatement(people->value(P::Person_Code).asInt64());
    });
}

void TfrmJobPeople::afterAction(TNavigateBtn Button)
{
    // Other buttons, and an insert that did not leave the dataset in insert, must not get these
    // defaults: writing them then would touch an existing person.
    if (Button != nbInsert || dataSet()->state() != DataSet::State::Insert)
        return;
    // Only starting values in the pending row; the user can change both before it is stored. The
    // city is left unset here.
    dataSet()->fieldByName(P::PersonType).setValue(NaturalPerson);
    dataSet()->fieldByName(P::OstanCode).setValue(DefaultProvince);
}

void TfrmJobPeople::EnterOpening(bool Credit)
{
    DataSet *people = dataSet();
    // The pending edit is settled first, so the code passed on belongs to a stored person. A
    // refused save or an empty table ends here, with no opening entered.
    if (!people->checkBrowseMode() || people->isEmpty())
        return;
    EnterPersonOpening(*DM_Tables, Credit ? TOpeningSide::Credit : TOpeningSide::Debit,
                       people->value(P::Person_Code).asInt64());
}

void TfrmJobPeople::SearchPeople()
{
    DataSet *people = dataSet();
    // A found person moves the current row, so an edit must be settled before the picker opens; if
    // it is refused, the picker is not shown and the user stays on the row.
    if (!people->checkBrowseMode())
        return;
    // Zero means nobody was chosen and leaves the current row where it is. Any other code, say 25,
    // is looked up in Person_Code and the window moves to that person. The picker gets this window
    // as its parent.
    if (const qint64 code = AskAccountingWindows().SearchPerson(this); code != 0)
        people->locate(P::Person_Code, code);
}
