/*
 * Puts the expense window together from two field tables, one for the document header and one for
 * its rows, and hands the work behind its buttons to m_expense. The constructor goes in a fixed
 * order: Build makes the header panel, BuildRows the row panel, and the editor pointers, account
 * controls and click handlers follow because they need those panels. Text that is no field of the
 * shown record, such as the party's name, the payable amount in words and the account names, is
 * refreshed by showHeaderLabels and showRowLabels. The payment, settlement and print handlers go
 * no further unless m_expense accepts the current expense.
 */
#include "trade/ui/JobExpenseForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/AmountUnit.h"
#include "common/DataTypesUnit.h"
#include "common/DataWindowUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/ui/WindowPlacement.h"
#include "data/DmRulesDocuments.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsLookups.h"
#include "data/storage/TableNames.h"
#include "platform/DataSource.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/SolarDateEdit.h"
#include "trade/JobSaleUnit.h"
#include "trade/ui/JobPurchaseCheckoutForm.h"
#include "trade/ui/JobSaleForm.h"
#include "trade/ui/SettlementForm.h"
#include "trade/TradeWindowRequests.h"

namespace {

namespace Head = Db::Jobs_Expense;
namespace Row = Db::Jobs_Expense_Detail;
namespace People = Db::Jobs_People;

constexpr int ExpenseHelpPage = 169;
// This is the header's field name, but showHeaderLabels also uses it as the column to match in the
// people table, so the lookup relies on both tables naming that column alike.
const QString PersonCode = Head::Person_Code;
const QString Tax = Row::Tax;
const QString Duty = Row::Duty;
// The tax choice is stored as text: this value for a checked box and "1" for an unchecked one.
// showRowLabels compares with the same constant, so the check box and the visibility of the tax
// fields follow one definition.
const QString TaxApplied = QStringLiteral("2");

// The width of the names beside the codes.
constexpr int NameWidth = 160;

// Both captions end in an open bracket that percentCaption closes, so they are not meant to be
// shown by themselves.
const QString TaxCaption = QStringLiteral("ماليات (");
const QString DutyCaption = QStringLiteral("عوارض (");

// Appends the percent and the closing bracket to a caption that already ends in an open one: with
// a percent of 6, the text gains "6%)".
QString percentCaption(const QString &caption, Word percent)
{
    return caption + QString::number(percent) + QStringLiteral("%)");
}

// The rows' fields, for the panel and the grid together. An entry with no editor appears in the
// grid alone, and one whose grid place is hidden in the panel alone; Expense_Code is both, so it
// is shown in neither. The account codes are read-only because they are set through the choice
// buttons, which leaves the amount and the tax check as the inputs.
TFieldTable RowTable()
{
    // Read when the table is built, so these captions hold the percents of that moment; showTaxBox
    // rewrites them later.
    const TTaxSettings &tax = DM_Tables->Session.Tax();
    return {{.Caption = QStringLiteral("کد"), .Field = Row::Expense_Code, .Editor = TFieldEditor::None, .Grid = TGridPlace::Hidden},
            {.Caption = QStringLiteral("رديف"), .Field = Row::Entry_No, .Editor = TFieldEditor::None, .GridWidth = 50},
            {.Caption = QStringLiteral("کل"),
             .Field = Row::General_Code,
             .Name = QStringLiteral("DBEditGenAccCode"),
             .Width = 110,
             .Section = QStringLiteral("  مشخصات حساب هزینه   "),
             .ReadOnly = true},
            {.Caption = QStringLiteral("معين"),
             .Field = Row::Sub_Code,
             .Name = QStringLiteral("DBEditSubAccCode"),
             .Width = 110,
             .Span = 2,
             .ReadOnly = true},
            {.Caption = QStringLiteral("تفصيلي"), .Field = Row::Detail_Code, .Editor = TFieldEditor::None},
            {.Caption = QStringLiteral("مبلغ هزینه"),
             .Field = Row::Expense_Amount,
             .Editor = TFieldEditor::Amount,
             .Name = QStringLiteral("DBEditExpenseAmount"),
             .NewLine = true,
             .GridTitle = QStringLiteral("مبلغ")},
            {.Caption = QStringLiteral("احتساب مالیات بر ارزش افزوده"),
             .Field = Row::TaxValueApplied,
             .Editor = TFieldEditor::Check,
             .Name = QStringLiteral("DBChkBoxTaxApplies"),
             .Values = {TaxApplied, QStringLiteral("1")},
             .Grid = TGridPlace::Hidden,
             .GridTitle = QStringLiteral("اعمال ماليات")},
            {.Caption = percentCaption(TaxCaption, tax.TaxPercentValue),
             .Field = Tax,
             .Editor = TFieldEditor::Amount,
             .Name = QStringLiteral("DBEditTax"),
             .ReadOnly = true,
             .GridTitle = QStringLiteral("ماليات")},
            {.Caption = percentCaption(DutyCaption, tax.DutyPercentValue),
             .Field = Duty,
             .Editor = TFieldEditor::Amount,
             .Name = QStringLiteral("DBEditDuty"),
             .NewLine = true,
             .ReadOnly = true,
             .GridTitle = QStringLiteral("عوارض")},
            {.Caption = QStringLiteral("جمع مالیات و عوارض"),
             .Field = Row::SumTaxDuty,
             .Editor = TFieldEditor::Amount,
             .ReadOnly = true,
             .GridTitle = QStringLiteral("جمع ماليات و عوارض"),
             .GridWidth = 140},
            {.Caption = QStringLiteral("جمع کل ردیف"),
             .Field = Row::SumAmount,
             .Editor = TFieldEditor::Amount,
             .ReadOnly = true,
             .GridTitle = QStringLiteral("قابل پرداخت")}};
}

} // namespace

// Choice and Target are kept as references, not copied, so both have to be alive whenever a button
// can be clicked or ShowNames is called. Panel must have been built with the General_Code and
// Sub_Code fields, since the names and buttons are attached to those two.
TExpenseAccountControls::TExpenseAccountControls(TFieldPanel *Panel, TExpenseAccountChoice &Choice, DataSet &Target,
                                                 QObject *parent)
    : QObject(parent), m_choice(Choice), m_target(Target)
{
    const QString general = Row::General_Code;
    const QString sub = Row::Sub_Code;
    LblGenAccName = NameLabel(QStringLiteral("LblGenAccName"), NameWidth);
    Panel->addBeside(general, LblGenAccName);
    BitBtnGenAcc = EllipsisButton(QStringLiteral("BitBtnGenAcc"));
    Panel->addBeside(general, BitBtnGenAcc);
    // The detail account is chosen through the subsidiary's button; its name stands beside the subsidiary's.
    LblDetAccName = NameLabel(QStringLiteral("LblDetAccName"), NameWidth);
    Panel->addBeside(sub, LblDetAccName);
    LblSubAccName = NameLabel(QStringLiteral("LblSubAccName"), NameWidth);
    Panel->addBeside(sub, LblSubAccName);
    BitBtnSubAcc = EllipsisButton(QStringLiteral("BitBtnSubAcc"));
    Panel->addBeside(sub, BitBtnSubAcc);
    // Both buttons go through choose and differ just in the member function they pass, so giving
    // up a pick and refreshing the names work the same way for either.
    connect(BitBtnGenAcc, &QPushButton::clicked, this, [this] { choose(&TExpenseAccountChoice::ChooseGeneral); });
    connect(BitBtnSubAcc, &QPushButton::clicked, this, [this] { choose(&TExpenseAccountChoice::ChooseSub); });
}

// Runs one of the two choices on m_choice. A false result means the pick was given up, and the
// change begun on the target is dropped first, so that the names are then read from the row as it
// stands after the drop.
void TExpenseAccountControls::choose(bool (TExpenseAccountChoice::*how)())
{
    if (!(m_choice.*how)())
        DropGivenUpChange(m_target);
    ShowNames();
    // An empty std::function throws when called, so an owner that sets no Chosen is allowed for
    // here.
    if (Chosen)
        Chosen();
}

// Without a row the three labels are emptied, or the names of the row shown before would stay on
// screen. It does not call Chosen, so a Chosen handler may call it without going round in a loop.
void TExpenseAccountControls::ShowNames()
{
    const bool has = HasRowToShow(m_target);
    LblGenAccName->setText(has ? m_choice.GeneralName() : QString());
    LblSubAccName->setText(has ? m_choice.SubName() : QString());
    LblDetAccName->setText(has ? m_choice.DetailName() : QString());
}

TfrmJobExpense::TfrmJobExpense(QWidget *parent) : TDocumentRowsWindow(parent), m_expense(*DM_Tables)
{
    // The date and the supporting documents are the header's typed fields, and a new document
    // starts on the date. The party is read-only because it is picked with the button beside it,
    // and the three totals are read-only too.
    Build({.Name = QStringLiteral("frmJobExpense"),
           .Caption = ExpenseCaption,
           .Size = QSize(900, 680),
           .Source = &DM_Tables->DS_JobExpense,
           .Fields = {{.Caption = QStringLiteral("شماره فاکتور"),
                       .Field = Head::Expense_Code,
                       .Name = QStringLiteral("DBEditExpenseCode"),
                       .Section = QStringLiteral("  مشخصات کلی سند هزینه"),
                       .ReadOnly = true},
                      {.Caption = QStringLiteral("شماره عطف"),
                       .Field = Head::Conjunction_No,
                       .Name = QStringLiteral("DBEditExpenseConjNo"),
                       .ReadOnly = true},
                      {.Caption = QStringLiteral("وضعیت سند"), .Field = Head::Doc_Type, .Name = QStringLiteral("DBEditDocType"), .ReadOnly = true},
                      {.Caption = QStringLiteral("تاریخ"),
                       .Field = Head::Expense_Date,
                       .Editor = TFieldEditor::Date,
                       .Name = QStringLiteral("DBEditExpenseDate")},
                      {.Caption = QStringLiteral("طرف حساب"),
                       .Field = PersonCode,
                       .Name = QStringLiteral("DBEditPersonCode"),
                       .Width = 90,
                       .Span = 2,
                       .ReadOnly = true},
                      {.Caption = QStringLiteral("شرح مستندات و مدارک: "),
                       .Field = Head::ExpenseDocuments,
                       .Editor = TFieldEditor::Memo,
                       .Name = QStringLiteral("DBMemoExpenseDocuments"),
                       .Span = 3},
                      {.Caption = QStringLiteral("مبلغ کل"),
                       .Field = Head::TotalExpenseAmount,
                       .Editor = TFieldEditor::Amount,
                       .Name = QStringLiteral("DBEditTotalExpenseAmount"),
                       .Section = QStringLiteral("  جمع فاکتور  "),
                       .ReadOnly = true},
                      {.Caption = QStringLiteral("جمع مالیات"),
                       .Field = Head::SumTotalTaxDuty,
                       .Editor = TFieldEditor::Amount,
                       .Name = QStringLiteral("DBEditSumTotalTaxDuty"),
                       .ReadOnly = true},
                      {.Caption = QStringLiteral("قابل پرداخت:"),
                       .Field = Head::PayableAmount,
                       .Editor = TFieldEditor::Amount,
                       .Name = QStringLiteral("DBEditPayableAmount"),
                       .ReadOnly = true}},
           .PairsPerLine = 3,
           .NavigatorName = QStringLiteral("DBNavJobExpense"),
           .HelpPage = ExpenseHelpPage,
           .InsertFocus = Head::Expense_Date,
           .NoGrid = true});
    // Room for the header and a dozen rows where the screen has it.
    ResizeWithinScreen(this, QSize(1100, 860));
    // Build has set Navigator and Fields by now; taken before that call, these pointers would have
    // nothing to refer to.
    DBNavJobExpense = Navigator;
    DBEditExpenseDate = editor<SolarDateEdit>(Head::Expense_Date);
    DBEditPersonCode = editor<QLineEdit>(PersonCode);
    LblPersonName = NameLabel(QStringLiteral("LblPersonName"), NameWidth);
    Fields->addBeside(PersonCode, LblPersonName);
    BitBtnSelectPerson = EllipsisButton(QStringLiteral("BitBtnSelectPerson"));
    Fields->addBeside(PersonCode, BitBtnSelectPerson);
    LblPayableInLetters = NameLabel(QStringLiteral("LblPayableInLetters"), NameWidth);
    // An amount in words can run far wider than the name labels, so it wraps instead of stretching
    // the window.
    LblPayableInLetters->setWordWrap(true);
    // The position is looked up from the header panel, so the words stay directly below it
    // whatever Build puts above.
    body()->insertWidget(body()->indexOf(Fields) + 1, LblPayableInLetters);

    SpeedBtnPrint = addButton(QStringLiteral("SpeedBtnPrint"), QStringLiteral("نمایش سند"));
    SpeedBtnSearchPerson = addButton(QStringLiteral("SpeedBtnSearchPerson"), QStringLiteral("جستجوی طرف حساب"));
    SpeedBtnInsertBetween = addInsertBeforeButton(QStringLiteral("درج قبل از سند جاری"), [this] { return m_expense.StartInsertBefore(); });
    SpeedBtnPayoff = addButton(QStringLiteral("SpeedBtnPayoff"), QStringLiteral("عملیات پرداخت"));
    BitBtnSettlement = addButton(QStringLiteral("BitBtnSettlement"), QStringLiteral("تسویه نقدی"));

    // RowTable is evaluated here, after DM_Tables is in use, and the header and rows are the ones
    // m_expense works on. That lets the choices and tax changes made through m_expense act on the
    // same data sets that the label methods read.
    BuildRows({.Title = QStringLiteral("ریز مشخصات هزینه"),
               .NavigatorName = QStringLiteral("DBNavJobExpenseDetail"),
               .GridName = QStringLiteral("DBGridJobExpenseDetail"),
               .Fields = RowTable(),
               .Source = &DM_Tables->DS_JobExpenseDetail,
               .PairsPerLine = 3,
               .Header = &m_expense.Header(),
               .Rows = &m_expense.Rows(),
               .FilledFocus = Row::Expense_Amount});
    DBNavJobExpenseDetail = RowNavigator;
    DBGridJobExpenseDetail = RowGrid;

    DBEditGenAccCode = RowFields->editor<QLineEdit>(Row::General_Code);
    DBEditSubAccCode = RowFields->editor<QLineEdit>(Row::Sub_Code);
    DBEditExpenseAmount = RowFields->editor<AmountEdit>(Row::Expense_Amount);
    DBChkBoxTaxApplies = RowFields->editor<QCheckBox>(Row::TaxValueApplied);
    // The window is the parent and deletes the controls, so they need no delete of their own.
    Accounts = new TExpenseAccountControls(RowFields, m_expense.Accounts(), m_expense.Rows(), this);
    // A pick given up may cancel other changes of the row, its tax check among them, so the tax
    // box is judged again along with the names. showRowLabels calls ShowNames once more, which
    // just sets the same texts again.
    Accounts->Chosen = [this] { showRowLabels(); };

    // The name is set straight from the pick. When the pick is given up the label keeps the name
    // it had.
    connect(BitBtnSelectPerson, &QPushButton::clicked, this, [this] {
        QString name;
        if (m_expense.PickPerson(name))
            LblPersonName->setText(name);
    });
    // The clicked signal comes from the user's click and not from setChecked, so moving to another
    // row, which sets the box from data, does not apply the tax to that row again. The tax is
    // applied before the fields are shown.
    connect(DBChkBoxTaxApplies, &QCheckBox::clicked, this, [this](bool checked) {
        m_expense.ApplyRowTax(checked);
        showTaxBox(checked);
    });
    connect(SpeedBtnPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(SpeedBtnSearchPerson, &QPushButton::clicked, this, [this] { m_expense.SearchByPerson(); });
    connect(SpeedBtnPayoff, &QPushButton::clicked, this, [this] { payoff(); });
    connect(BitBtnSettlement, &QPushButton::clicked, this, [this] { settle(); });
    // Kept at the end because the label methods use Accounts, the row panel and the name labels,
    // which are set above; showRowLabels would follow an unset pointer if it ran earlier.
    WatchLabels();
}

// The label still holds the name of the expense that was current before, so it is emptied once the
// new document's values are filled in.
void TfrmJobExpense::fillNewDocument(const QString &Today)
{
    m_expense.FillNewExpense(Today);
    LblPersonName->clear();
}

bool TfrmJobExpense::fillNewRow()
{
    return m_expense.FillNewRow();
}

// The header holds the party's code but the name is read from the people table. With no row or a
// null code the query is skipped and name stays empty, which clears the label.
void TfrmJobExpense::showHeaderLabels()
{
    const DataSet &header = m_expense.Header();
    const bool has = HasRowToShow(header);
    QString name;
    if (has && !header.value(PersonCode).isNull())
        TMethods::GetFieldAsString(People::Table, People::FullName, name,
                                   SqlCondition::equals(PersonCode, qlonglong(header.value(PersonCode).asInt64())));
    LblPersonName->setText(name);
    // The amount is passed as plain digits without separators, so 1500 goes in as "1500". With no
    // row the line is emptied.
    LblPayableInLetters->setText(
        has ? DigitsToPersianWords(QString::number(header.value(Head::PayableAmount).asInt64())) : QString());
}

// The tax fields are shown when there is a row and its stored choice is "2"; a stored "1" or an
// empty row set hides them.
void TfrmJobExpense::showRowLabels()
{
    const DataSet &rows = m_expense.Rows();
    Accounts->ShowNames();
    showTaxBox(HasRowToShow(rows) && rows.value(Row::TaxValueApplied).asString() == TaxApplied);
}

void TfrmJobExpense::showTaxBox(bool shown)
{
    // The percents the row is taxed at now: the settings may have changed since the window was made.
    const TTaxSettings &tax = DM_Tables->Session.Tax();
    RowFields->label(Tax)->setText(percentCaption(TaxCaption, tax.TaxPercentValue));
    RowFields->label(Duty)->setText(percentCaption(DutyCaption, tax.DutyPercentValue));
    // The editor and its label are switched together, so no caption is left beside an empty place.
    // This changes what is visible and not the row's amounts; those are changed by ApplyRowTax in
    // the click handler.
    for (const QString &field : {Tax, Duty}) {
        RowFields->editor(field)->setVisible(shown);
        RowFields->label(field)->setVisible(shown);
    }
}

// Opens the payments window for this expense's party. The kind and code go along so that a payment
// added there is given this expense's code in its Expense_Code field.
void TfrmJobExpense::payoff()
{
    if (!m_expense.ExpenseReady())
        return;
    const DataSet &header = m_expense.Header();
    TFrmJobPurchaseCheckout::PayDocument(this, header.value(PersonCode).asInt64(), TSettlementKind::Expense,
                                         header.value(Head::Expense_Code).asInt64());
}

// ExpenseToSettle both decides and fills in the invoice, so the settlement window is not opened
// with an invoice it refused.
void TfrmJobExpense::settle()
{
    TSettlementInvoice invoice;
    if (m_expense.ExpenseToSettle(invoice))
        TFrmSettlement::ShowForm(invoice, this);
}

// The request carries the document's kind and code and none of the values on screen, so whoever
// answers it has to find the expense by its code.
void TfrmJobExpense::print()
{
    if (!m_expense.ExpenseReady())
        return;
    TTradePrintRequest request;
    request.Document = TTradeDocument::ExpenseInvoice;
    request.Code = m_expense.Header().value(Head::Expense_Code).asInt64();
    AskTradeWindows().Print(request);
}
