/*
 * Builds the field table of a phone-book entry, shared with the editing window, and a listing
 * window that searches those entries. The constructor lays the grid over the window's own query
 * and adds the text boxes and buttons, but opens no query, so a caller has to run Search before
 * the first rows appear. Search turns the filled boxes into one condition and reopens the query.
 * EditCurrent hands the choice over by moving the shared phone-book table to the same person code,
 * so the caller needs no return value beyond the dialog closing.
 */
#include "data/ui/JobSearchTelBookForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/DmUnit.h"
#include "data/MethodsLists.h"
#include "data/storage/TableNames.h"
#include "platform/DataSource.h"
#include "platform/ui/DBGrid.h"

const QString JobSearchTelBookCaption = QStringLiteral("جستجو در دفترچه تلفن");

namespace {

namespace T = Db::Jobs_TelBook;

} // namespace

// Provinces feeds the lookup box of the province. The search window passes null because it
// switches every editor off before building; a window that keeps the lookup editor has to pass an
// open set.
TFieldTable TelBookFields(DataSet *Provinces)
{
    // A plain text box whose object name is "DBEdit" followed by the column name, so a renamed
    // column also renames its widget. The grid column is shown unless the caller says otherwise.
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
    // Read-only because the code comes from the city picker, which writes the field itself, not
    // from typing.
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
    // Two spans fill a whole line in the phone book, which is built with two pairs per line, and
    // so give these long texts room.
    address.Span = description.Span = 2;
    // The order here is the order of the boxes and of the grid columns. The full name comes last
    // with no editor and a hidden column, so it is part of the table without being shown.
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

TfrmJobSearchTelBook::TfrmJobSearchTelBook(QWidget *parent)
    : TFieldWindow(parent),
      EngQuery(DM_Tables->Session.Connection(), QStringLiteral("EngQuery"))
{
    auto *source = new DataSource(&EngQuery, this);
    source->setObjectName(QStringLiteral("DS_Eng"));
    // The phone book's columns, listed only.
    TFieldTable columns = TelBookFields(nullptr);
    // With no editors left the table only describes grid columns, so one definition serves both
    // windows. The loop works on this local copy and leaves the phone book's own boxes alone.
    for (TFieldRow &row : columns)
        row.Editor = TFieldEditor::None;
    // The buttons that would change or refresh rows are hidden, so the navigator only moves
    // through the results.
    Build({.Name = QStringLiteral("frmJobSearchTelBook"),
           .Caption = JobSearchTelBookCaption,
           .Size = QSize(820, 520),
           .Source = source,
           .Fields = columns,
           .NavigatorName = QStringLiteral("DBNavTelBook"),
           .GridName = QStringLiteral("DBGridTelBook"),
           .HiddenButtons = {nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh},
           .HelpPage = 299});

    auto *boxes = new QGridLayout;
    // Each box takes two grid columns, the label and then the edit: index 2 puts the label in
    // column 4 and the edit in column 5.
    const auto box = [this, boxes](const QString &name, const QString &caption, int column) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        boxes->addWidget(new QLabel(caption, this), 0, column * 2);
        boxes->addWidget(edit, 0, column * 2 + 1);
        return edit;
    };
    EdFirstName = box(QStringLiteral("EdFirstName"), QStringLiteral("نام"), 0);
    EdLastName = box(QStringLiteral("EdLastName"), QStringLiteral("نام خانوادگي"), 1);
    EdMobile = box(QStringLiteral("EdMobile"), QStringLiteral("موبايل"), 2);
    EdTel = box(QStringLiteral("EdTel"), QStringLiteral("تلفن"), 3);
    EdAddress = box(QStringLiteral("EdAddress"), QStringLiteral("آدرس"), 4);
    body()->insertLayout(1, boxes);
    SpeedBtnSearchDocs = addButton(QStringLiteral("SpeedBtnSearchDocs"), QStringLiteral("انجام جستجو "));
    SpeedBtnShowAll = addButton(QStringLiteral("SpeedBtnShowAll"), QStringLiteral("نمایش همه"));
    SpeedBtnPrint = addButton(QStringLiteral("SpeedBtnPrint"), QStringLiteral("ویرایش "));
    // The lambda drops the checked flag that clicked carries, which would otherwise arrive as
    // ShowAll.
    connect(SpeedBtnSearchDocs, &QPushButton::clicked, this, [this] { Search(); });
    connect(SpeedBtnShowAll, &QPushButton::clicked, this, [this] { Search(true); });
    connect(SpeedBtnPrint, &QPushButton::clicked, this, &TfrmJobSearchTelBook::EditCurrent);
}

// Only filled boxes add a test, and the tests are joined with "and": a first name and a phone
// number typed together must both match. With ShowAll, or with every box empty, the condition
// stays empty and the list is unfiltered. The text is not trimmed, so a single space counts as
// filled.
void TfrmJobSearchTelBook::Search(bool ShowAll)
{
    SqlCondition condition;
    if (!ShowAll) {
        const std::pair<QLineEdit *, QString> boxes[] = {{EdFirstName, T::FirstName},
                                                         {EdLastName, T::LastName},
                                                         {EdMobile, T::Mobile},
                                                         {EdTel, T::Tel},
                                                         {EdAddress, T::Address}};
        for (const auto &[edit, column] : boxes)
            if (!edit->text().isEmpty())
                condition.andAlso(SqlCondition::like(column, edit->text()));
    }
    // The query is closed before its statement is replaced and opened again afterwards, so the
    // grid never shows rows of the old condition under the new one.
    EngQuery.close();
    TMethods::SearchTelBook(condition).ApplyTo(EngQuery);
    EngQuery.open();
    if (Grid)
        Grid->applyColumnWidths();
}

void TfrmJobSearchTelBook::EditCurrent()
{
    // An empty result has no person code to read, so the phone book then stays where it is; the
    // window still closes with OK.
    if (!EngQuery.isEmpty())
        DM_Tables->Tbl_JobsTelBook.locate(T::Person_Code, EngQuery.value(T::Person_Code).asInt64());
    accept();
}
