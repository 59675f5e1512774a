/*
 * Edits installment plans and lists the installments belonging to them, working on the data
 * module's shared plan and installment tables. The window adds defaults to a new plan, writes a
 * picked customer into it, and has separate buttons to calculate its amounts, create its
 * installments, print it or find a customer's plan. The functions outside the class take the
 * shared tables or a window request and need no editor window, so the installment grid, the prints
 * and the customer choice can be used elsewhere.
 */
#include "trade/ui/JobInstallmentForm.h"

#include <QColor>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/MessageDlgUnit.h"
#include "data/DmUnit.h"
#include "data/MethodsCheques.h"
#include "data/storage/TableNames.h"
#include "platform/ui/DBGrid.h"
#include "reports/printing/TreasuryPrints.h"
#include "trade/JobInstallmentUnit.h"
#include "trade/JobSaleUnit.h"
#include "trade/TradeWindowRequests.h"
#include "trade/ui/TreasuryPickers.h"

// A const at namespace level is private to its source file unless declared extern first. The
// header included above does that, so it has to stay included for other files to link to this
// caption; the same holds for the two print captions below.
const QString JobInstallmentCaption = QStringLiteral("ثبت اطلاعات اقساط");

namespace {

constexpr int InstallmentHelpPage = 247;
const QString FindPlanCaption = QStringLiteral("جستجو در ليست اقساط");
const QString FindPlanPrompt = QStringLiteral("لطفاً کد اقساط را وارد نماييد:");
const QString InstallmentsCaption = QStringLiteral("ریز اقساط");

} // namespace

// Code is zeroed before asking, so a caller does not go on with an old value when nothing is
// chosen. An accepted answer with a code of 0 or less still counts as no choice and returns false.
bool PickPlanPerson(std::int64_t &Code, QString &Name)
{
    Code = 0;
    return AskTradeWindows().PickPlanPerson(Code, Name) && Code > 0;
}

TFieldTable InstallmentFields()
{
    namespace I = Db::Jobs_Installment;
    // Makes an entry with no editor, so the table describes grid columns and no input fields. The
    // format is plain text unless one is given, as for the two amounts.
    const auto column = [](const QString &field, const QString &caption, int width,
                           DBGridFormat format = DBGridFormat::Text) {
        return TFieldRow{
            .Caption = caption, .Field = field, .Editor = TFieldEditor::None, .GridWidth = width, .GridFormat = format};
    };
    TFieldTable fields = {column(I::InstallmentList_Code, QStringLiteral("کد اقساط"), 60),
                          column(I::Installment_Code, QStringLiteral("شماره قسط"), 60),
                          column(I::Installment_Amount, QStringLiteral("مبلغ"), 110, DBGridFormat::Amount),
                          column(I::Installment_DueDate, QStringLiteral("تاريخ سررسيد"), 90),
                          column(I::Installment_Status, QStringLiteral("وضعيت قسط"), 90),
                          column(I::Installment_ReceiptDate, QStringLiteral("تاريخ پرداخت"), 90),
                          column(I::Installment_FineAmount, QStringLiteral("جريمه ديرکرد"), 90, DBGridFormat::Amount)};
    // Entries are addressed by position here and below: 0 is the plan's code and 4 the status. A
    // column inserted before the status would move the colours to the due date, so these indexes
    // must be changed together with the list.
    fields[0].Grid = TGridPlace::Hidden;
    // A collected installment in red, one still due in teal.
    fields[4].GridColors = {{ChequeStateCollected, QColor(0xFF, 0, 0)}, {ChequeStateIssued, QColor(0, 0x80, 0x80)}};
    return fields;
}

const QString PrintInstallmentsCaption = QStringLiteral("نمایش ریز اقساط");
const QString PrintPlanCaption = QStringLiteral("نمایش لیست اقساط");

// Works on the plan table's current row, so it prints whichever plan the shared table was last
// moved to, whatever window the click came from.
void PrintCurrentPlan(TReportType Type)
{
    DataSet &plans = DM_Tables->Tbl_JobsInstallmentList;
    // The table may be closed as well as empty, and in neither case is there a current row to read
    // a code from.
    const bool onPlan = plans.isActive() && !plans.isEmpty();
    // No plan: nothing to print, which the print says as of any plan without rows.
    PrintInstallmentPlan(onPlan ? plans.value(Db::Jobs_InstallmentList::InstallmentList_Code).asInt64() : 0, Type);
}

// The columns come from InstallmentFields, so a change there reaches each grid made here. No
// filter is set: the grid lists whatever rows the shared installment table holds at the time.
DBGrid *InstallmentGrid(const QString &Name, QWidget *Parent)
{
    return ReadOnlyGrid(&DM_Tables->DS_JobsInstallment, Name, GridColumnsOf(InstallmentFields()), Parent);
}

TfrmJobInstallment::TfrmJobInstallment(QWidget *parent) : TFieldWindow(parent)
{
    namespace P = Db::Jobs_InstallmentList;
    // Makes the entries for the computed figures: amounts that are shown but cannot be typed into.
    // The first one asks for a new line, which sets the figures apart from the inputs above them.
    const auto figure = [](const QString &field, const QString &caption, const char *name, bool newLine = false) {
        return TFieldRow{.Caption = caption,
                         .Field = field,
                         .Editor = TFieldEditor::Amount,
                         .Name = QString::fromLatin1(name),
                         .NewLine = newLine,
                         .ReadOnly = true};
    };
    // The inputs come first and the four figures last. The customer is a read-only lookup, which
    // stores the code in the plan and shows the full name from the people table.
    TFieldTable fields = {
        {.Caption = QStringLiteral("کد اقساط"),
         .Field = P::InstallmentList_Code,
         .Name = QStringLiteral("DBEditInstallmentListCode"),
         .Width = 90,
         .Section = QStringLiteral("مشخصات قسط بندی"),
         .ReadOnly = true,
         .GridWidth = 60},
        {.Caption = QStringLiteral("طرف حساب"),
         .Field = P::Person_Code,
         .Editor = TFieldEditor::Lookup,
         .Name = QStringLiteral("DBLkupcmbBoxPersonName"),
         .ReadOnly = true,
         .Lookup = &DM_Tables->Tbl_JobPeolpe,
         .LookupKey = Db::Jobs_People::Person_Code,
         .LookupDisplay = Db::Jobs_People::FullName,
         .Grid = TGridPlace::Hidden},
        {.Caption = QStringLiteral("تاريخ ثبت"),
         .Field = P::Installment_Date,
         .Editor = TFieldEditor::Date,
         .Name = QStringLiteral("DBEditInstallmentDate")},
        {.Caption = QStringLiteral("مبلغ کل فروش"),
         .Field = P::Total_Amount,
         .Editor = TFieldEditor::Amount,
         .Name = QStringLiteral("DBEditTotalAmount")},
        {.Caption = QStringLiteral("مبلغ پيش دريافت"),
         .Field = P::PrePaid_Amount,
         .Editor = TFieldEditor::Amount,
         .Name = QStringLiteral("DBEditPrePaidAmount")},
        {.Caption = QStringLiteral("تعداد اقساط"),
         .Field = P::Total_Installment,
         .Editor = TFieldEditor::Number,
         .Name = QStringLiteral("DBEditTotalInstallment"),
         .Width = 90},
        {.Caption = QStringLiteral("نرخ بهره ماهیانه"),
         .Field = P::Interest_Rate,
         .Name = QStringLiteral("DBEditInterestRate"),
         .Width = 90,
         .LeftToRight = true},
        {.Caption = QStringLiteral("تاریخ دریافت قسط اول"),
         .Field = P::First_DueDate,
         .Editor = TFieldEditor::Date,
         .Name = QStringLiteral("DBEditFirstDueDate")},
        {.Caption = QStringLiteral("اعمال جریمه دیرکرد"),
         .Field = P::ApplyFineDelay,
         .Editor = TFieldEditor::Check,
         .Name = QStringLiteral("DBChkBoxApplyFine")},
        {.Caption = QStringLiteral("شرح"),
         .Field = P::Description,
         .Editor = TFieldEditor::Memo,
         .Name = QStringLiteral("DBMemoDescription"),
         .Span = 2,
         .Grid = TGridPlace::Hidden},
        figure(P::Total_Rate, QStringLiteral("مبلغ کل بهره"), "DBEditTotalRate", true),
        figure(P::Total_NotPaid, QStringLiteral("باقيمانده(با بهره) "), "DBEditTotalNotPaid"),
        figure(P::Installment_Amount, QStringLiteral("مبلغ هر قسط"), "DBEditInstallmentAmount"),
        figure(P::Installment_LastAmount, QStringLiteral("مبلغ قسط آخر"), "DBEditInstallmentLastAmount")};
    // Position 10 is Total_Rate, the first figure after the ten entries numbered 0 to 9. The
    // section title is set here because the helper takes none, and the index must move if an input
    // is added or removed.
    fields[10].Section = QStringLiteral("محاسبات اقساط");
    // The navigator has its edit button hidden, and a new plan starts on its date. The search asks
    // for a plan code and looks for it in the plan code field.
    Build({.Name = QStringLiteral("frmJobInstallment"),
           .Caption = JobInstallmentCaption,
           .Size = QSize(900, 780),
           .Source = &DM_Tables->DS_JobsInstallmentList,
           .Fields = fields,
           .PairsPerLine = 2,
           .NavigatorName = QStringLiteral("DBNavJobInstallmentList"),
           .GridName = QStringLiteral("DBGridJobInstallmentList"),
           .HiddenButtons = {nbEdit},
           .HelpPage = InstallmentHelpPage,
           .InsertFocus = P::Installment_Date,
           .NoGrid = true,
           .LocateField = P::InstallmentList_Code,
           .LocateCaption = FindPlanCaption,
           .LocatePrompt = FindPlanPrompt});
    DBNavJobInstallmentList = Navigator;
    BtnSelectPerson = new QToolButton(this);
    BtnSelectPerson->setObjectName(QStringLiteral("BtnSelectPerson"));
    BtnSelectPerson->setText(QStringLiteral("..."));
    // The lookup beside it is read-only, so this button is how the customer of a plan is set in
    // this window.
    Fields->addBeside(P::Person_Code, BtnSelectPerson);
    BitBtnPerson = addButton(QStringLiteral("BitBtnPerson"), QStringLiteral("طرف حساب"));
    BitBtnCalculate = addButton(QStringLiteral("BitBtnCalculate"), QStringLiteral("محاسبه اقساط"));
    BitBtnCreateList = addButton(QStringLiteral("BitBtnCreateList"), QStringLiteral("ایجاد لیست اقساط"));
    BitBtnPrintDetail = addButton(QStringLiteral("BitBtnPrintDetail"), PrintInstallmentsCaption);
    BitBtnPrintList = addButton(QStringLiteral("BitBtnPrintList"), PrintPlanCaption);
    // The handlers capture nothing because the plan is found through the shared table. Giving the
    // window as context ends the connection when it is destroyed.
    connect(BitBtnPrintDetail, &QPushButton::clicked, this, [] { PrintCurrentPlan(JobsInstallmentDetail); });
    connect(BitBtnPrintList, &QPushButton::clicked, this, [] { PrintCurrentPlan(JobsInstallment); });

    auto *box = new QGroupBox(InstallmentsCaption, this);
    auto *boxLayout = new QVBoxLayout(box);
    // The grid is made a child of the box, so it is deleted with it.
    DBGridJobInstallment = InstallmentGrid(QStringLiteral("DBGridJobInstallment"), box);
    boxLayout->addWidget(DBGridJobInstallment);
    body()->addWidget(box, 10); // the installments take the height the fields leave

    connect(BtnSelectPerson, &QToolButton::clicked, this, [this] { SelectPerson(); });
    // Calculating gets the plan table alone, while creating the list gets the whole data module.
    // The two are separate clicks and neither handler runs the other.
    connect(BitBtnCalculate, &QPushButton::clicked, this, [this] { CalculateInstallmentAmounts(*dataSet()); });
    connect(BitBtnCreateList, &QPushButton::clicked, this, [] { CreateInstallmentDetailList(*DM_Tables); });
    // Unlike the "..." button, this one writes nothing into the current plan: it asks for a
    // customer and then looks for that customer's plan. When no one is chosen the table stays
    // where it is.
    connect(BitBtnPerson, &QPushButton::clicked, this, [this] {
        std::int64_t person = 0;
        QString name;
        if (PickPlanPerson(person, name))
            FindPlanOfPerson(*dataSet(), person, name);
    });
}

// The button having been pressed does not prove that a new row was begun. Without the state test,
// an insert that did not take place would put the defaults over an existing plan.
void TfrmJobInstallment::afterAction(TNavigateBtn Button)
{
    if (Button == nbInsert && dataSet()->state() == DataSet::State::Insert)
        FillNewPlan(*dataSet());
}

// Only the code is written. The customer's name follows by itself through the lookup editor on the
// same field, so there is no label to refresh.
void TfrmJobInstallment::SelectPerson()
{
    PickPersonInto(*dataSet(), Db::Jobs_InstallmentList::Person_Code);
}
