/*
 * Builds the entry window for money received or paid, and the receipts window on top of it. A
 * subclass constructor calls BuildCheckout first, then adds its group boxes, and calls
 * OperationTypeChange last. From then on the signals of the table drive the window: a change of
 * row, kind or place leads to OperationTypeChange, which asks the subclass through kindOf and
 * groupsOf which boxes to show. The pickers pass their choice on together with the current row,
 * and PersonCode holds the person the window works for, with 0 for none.
 */
#include "trade/ui/JobSaleCheckoutForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "common/MessageDlgUnit.h"
#include "data/DmRulesCheckout.h"
#include "data/DmUnit.h"
#include "data/MethodsCheques.h"
#include "data/storage/TableNames.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/SolarDateEdit.h"
#include "reports/printing/TreasuryPrints.h"
#include "trade/JobSaleUnit.h"
#include "trade/ui/TreasuryPickers.h"

const QString SaleCheckoutCaption = QStringLiteral("عملیات دریافت");

namespace {

namespace R = Db::Jobs_SaleCheckout;

const QString BankButtonCaption = QStringLiteral("انتخاب بانک");
const QString SearchPersonCaption = QStringLiteral("جستجوی طرف حساب");
const QString PersonButtonCaption = QStringLiteral("...");
constexpr int ReceiptsHelpPage = 171;

} // namespace

// ---- the frame of receipts and payments ----

TCheckoutWindow::TCheckoutWindow(QWidget *parent) : TFieldWindow(parent) {}

// A column for the list only, with no editor. A column that is not Shown is still given to the
// grid, as hidden.
TFieldRow TCheckoutWindow::column(const QString &Field, const QString &Title, bool Shown)
{
    return {.Caption = Title, .Field = Field, .Editor = TFieldEditor::None,
            .Grid = Shown ? TGridPlace::Shown : TGridPlace::Hidden};
}

TFieldRow TCheckoutWindow::amountColumn(const QString &Field, const QString &Title)
{
    TFieldRow row = column(Field, Title);
    row.GridFormat = DBGridFormat::Amount;
    return row;
}

// Has an editor but no grid column, since the list shows Amount_Type through a column() entry of
// its own. The two entries share the field, and only this one makes an editor.
TFieldRow TCheckoutWindow::kindField(const QString &Caption, const QStringList &Kinds)
{
    return {.Caption = Caption, .Field = R::Amount_Type, .Editor = TFieldEditor::Combo,
            .Name = QStringLiteral("DBCmbOperationType"), .Items = Kinds, .Grid = TGridPlace::None};
}

// Read only because the code is not typed: it comes from the person picker or from fillNewRow.
TFieldRow TCheckoutWindow::personField()
{
    return {.Caption = QStringLiteral("طرف حساب"), .Field = R::Person_Code, .Name = QStringLiteral("DBEditPersonCode"),
            .Width = 80, .ReadOnly = true, .Grid = TGridPlace::Hidden};
}

TFieldRow TCheckoutWindow::dateField(const QString &Caption)
{
    return {.Caption = Caption, .Field = R::PayOff_Date, .Editor = TFieldEditor::Date, .Name = QStringLiteral("DBEditPayOffDate")};
}

TFieldRow TCheckoutWindow::descriptionField()
{
    return {.Caption = QStringLiteral("توضيحات"), .Field = R::Description, .Editor = TFieldEditor::Memo,
            .Name = QStringLiteral("DBMemoDesc"), .Grid = TGridPlace::Hidden};
}

// Items and Values are the same texts, so what is stored in PaymentType is the text shown, and
// that text is what groupsOf receives as Place.
TFieldRow TCheckoutWindow::placeField(const QString &Caption)
{
    return {.Caption = Caption, .Field = R::PaymentType, .Editor = TFieldEditor::Radio,
            .Name = QStringLiteral("DBRadGrpPaymentType"), .Items = {PaymentTypeCashBox, PaymentTypeBank},
            .Values = {PaymentTypeCashBox, PaymentTypeBank}, .GridTitle = QStringLiteral("نوع پرداخت")};
}

// Must be called by each subclass: OperationTypeChange uses the box and afterAction puts the focus
// in DBEditAmount without a null test.
void TCheckoutWindow::addCashGroup()
{
    grpBoxCash = addGroup(QStringLiteral("grpBoxCash"), QStringLiteral("  مبلغ نقدی /واریز به حساب "),
                          {{.Caption = QStringLiteral("مبلغ"), .Field = R::Amount, .Editor = TFieldEditor::Amount,
                            .Name = QStringLiteral("DBEditAmount")}});
    DBEditAmount = grpBoxCash->findChild<AmountEdit *>(QStringLiteral("DBEditAmount"));
}

// The card box and the bank box each have a bank combo, but both are bound to Bank_Code of the
// same row. Their object names differ so that findChild can tell them apart.
void TCheckoutWindow::addCardAndBankGroups()
{
    BitBtnSelectBankCard = groupButton(QStringLiteral("BitBtnSelectBankCard"), BankButtonCaption);
    BitBtn1 = groupButton(QStringLiteral("BitBtn1"), BankButtonCaption);
    const auto bankField = [](const QString &name) {
        return TFieldRow{.Caption = QStringLiteral("بانک"), .Field = R::Bank_Code, .Editor = TFieldEditor::Lookup,
                         .Name = name, .Lookup = &DM_Tables->Tbl_JobsBank, .LookupKey = Db::Jobs_Bank::Bank_Code,
                         .LookupDisplay = Db::Jobs_Bank::BankInfo};
    };
    // This amount edits the same Amount column as the cash box. A row has one amount, whichever
    // box is visible.
    GrpBoxCard = addGroup(QStringLiteral("GrpBoxCard"), QStringLiteral("  مشخصات کارت خوان  "),
                          {{.Caption = QStringLiteral("شماره کارت"), .Field = R::Card_Number,
                            .Name = QStringLiteral("DBEditCardNumber"), .MaxLength = 20, .LeftToRight = true},
                           {.Caption = QStringLiteral("شماره پيگيري"), .Field = R::CardPursueNumber,
                            .Name = QStringLiteral("DBEditCardPursueNumber"), .MaxLength = 15, .LeftToRight = true},
                           {.Caption = QStringLiteral("شماره ترمينال"), .Field = R::CardTerminal,
                            .Name = QStringLiteral("DBEditCardTerminal"), .MaxLength = 15, .LeftToRight = true},
                           {.Caption = QStringLiteral("مبلغ"), .Field = R::Amount, .Editor = TFieldEditor::Amount,
                            .Name = QStringLiteral("DBEditCardAmount")},
                           bankField(QStringLiteral("DBLkupcmbBoxCardBankName"))},
                          {BitBtnSelectBankCard});
    GrBoxSelectBank = addGroup(QStringLiteral("GrBoxSelectBank"), QStringLiteral("  انتخاب بانک  "),
                               {bankField(QStringLiteral("DBLkupcmbBoxBankName"))}, {BitBtn1});
    // findChild returns nullptr when a name differs, so these names must match the field entries
    // above letter for letter.
    DBEditCardNumber = GrpBoxCard->findChild<QLineEdit *>(QStringLiteral("DBEditCardNumber"));
    DBEditCardPursueNumber = GrpBoxCard->findChild<QLineEdit *>(QStringLiteral("DBEditCardPursueNumber"));
    DBEditCardTerminal = GrpBoxCard->findChild<QLineEdit *>(QStringLiteral("DBEditCardTerminal"));
    DBEditCardAmount = GrpBoxCard->findChild<AmountEdit *>(QStringLiteral("DBEditCardAmount"));
    DBLkupcmbBoxCardBankName = GrpBoxCard->findChild<QComboBox *>(QStringLiteral("DBLkupcmbBoxCardBankName"));
    DBLkupcmbBoxBankName = GrBoxSelectBank->findChild<QComboBox *>(QStringLiteral("DBLkupcmbBoxBankName"));
    connect(BitBtnSelectBankCard, &QPushButton::clicked, this, &TCheckoutWindow::SelectBank);
    connect(BitBtn1, &QPushButton::clicked, this, &TCheckoutWindow::SelectBank);
}

// Dereferences the dataset without a test, so it may be called only once the window has a source;
// OperationTypeChange checks for that itself because signals and showEvent lead to it.
DataSet &TCheckoutWindow::rows() const
{
    return *dataSet();
}

// The window is only the first parent; addGroup's layout moves the button into its box.
// Auto-default is off so that Enter in a field does not click it.
QPushButton *TCheckoutWindow::groupButton(const QString &Name, const QString &Caption)
{
    auto *button = new QPushButton(Caption, this);
    button->setObjectName(Name);
    button->setAutoDefault(false);
    return button;
}

// Needs m_groups and the source, so BuildCheckout must have run. The panel is bound to the
// window's own source, which makes its fields edit the current row.
QGroupBox *TCheckoutWindow::addGroup(const QString &Name, const QString &Caption, const TFieldTable &GroupFields,
                                     const QList<QWidget *> &Buttons)
{
    auto *box = new QGroupBox(Caption.trimmed(), m_groups);
    box->setObjectName(Name);
    auto *layout = new QVBoxLayout(box);
    auto *panel = new TFieldPanel(GroupFields, source(), 1, box);
    layout->addWidget(panel);
    // Adding a button to the layout makes the box its parent, so it is hidden and shown together
    // with the box.
    for (QWidget *button : Buttons)
        layout->addWidget(button, 0, Qt::AlignLeading);
    layout->addStretch(1);
    m_groups->layout()->addWidget(box);
    return box;
}

// Called from the subclass constructor and not from the base one, because the texts, the source
// and the virtual answers belong to the subclass. It makes the empty strip for the groups but no
// group.
void TCheckoutWindow::BuildCheckout(const TCheckoutSpec &Spec)
{
    // People and banks are opened first, as the lookup combos made later take their names from
    // these tables.
    DM_Tables->Open(DM_Tables->Tbl_JobPeolpe);
    DM_Tables->Open(DM_Tables->Tbl_JobsBank);
    DM_Tables->Open(*Spec.Source->dataSet());
    Build({.Name = Spec.Name,
           .Caption = Spec.Caption,
           .Size = QSize(900, 640),
           .Source = Spec.Source,
           .Fields = Spec.GridOnly,
           .PairsPerLine = 2,
           .NavigatorName = Spec.NavigatorName,
           .GridName = Spec.GridName,
           .HiddenButtons = {nbEdit},
           .HelpPage = Spec.HelpPage});
    // Editors are found by column name, so Spec.GridOnly must contain entries for these five
    // fields, as kindField, personField, dateField, descriptionField and placeField provide.
    DBCmbOperationType = editor<QComboBox>(R::Amount_Type);
    DBEditPersonCode = editor<QLineEdit>(R::Person_Code);
    DBEditPayOffDate = editor<SolarDateEdit>(R::PayOff_Date);
    DBMemoDesc = editor<QPlainTextEdit>(R::Description);
    DBRadGrpPaymentType = editor(R::PaymentType);
    // The label is kept along with the radio group; otherwise the caption would stay behind when
    // the place is hidden.
    m_placeWidgets = {DBRadGrpPaymentType, Fields->label(R::PaymentType)};

    BitBtnSelectPerson = groupButton(QStringLiteral("BitBtnSelectPerson"), PersonButtonCaption);
    Fields->addBeside(R::Person_Code, BitBtnSelectPerson);
    DBLkupcmbBoxPersonName = new QComboBox(this);
    DBLkupcmbBoxPersonName->setObjectName(QStringLiteral("DBLkupcmbBoxPersonName"));
    BindLookupComboBox(DBLkupcmbBoxPersonName, source(), R::Person_Code, &DM_Tables->Tbl_JobPeolpe,
                       Db::Jobs_People::Person_Code, Db::Jobs_People::FullName);
    // The combo only displays the name belonging to Person_Code. Leaving it enabled would let the
    // user change the person without going through SelectPerson.
    DBLkupcmbBoxPersonName->setEnabled(false);
    Fields->addBeside(R::Person_Code, DBLkupcmbBoxPersonName);

    m_groups = new QWidget(this);
    m_groups->setObjectName(QStringLiteral("PnlGroups"));
    auto *groupsLayout = new QHBoxLayout(m_groups);
    groupsLayout->setContentsMargins(0, 0, 0, 0);
    // The position is looked up from Fields, so the strip lands directly below the entry fields
    // wherever Build has put them.
    body()->insertWidget(body()->indexOf(Fields) + 1, m_groups);

    SpeedBtnSearchPerson = addButton(QStringLiteral("SpeedBtnSearchPerson"), SearchPersonCaption);
    connect(SpeedBtnSearchPerson, &QPushButton::clicked, this, &TCheckoutWindow::SearchPerson);
    m_printType = Spec.PrintType;
    SpeedBtnPrint = addButton(QStringLiteral("SpeedBtnPrint"), Spec.PrintCaption);
    connect(SpeedBtnPrint, &QPushButton::clicked, this, &TCheckoutWindow::PrintRows);
    speedBtnPeopleInvoicePayoff = addButton(QStringLiteral("speedBtnPeopleInvoicePayoff"), Spec.StatementCaption);
    connect(speedBtnPeopleInvoicePayoff, &QPushButton::clicked, this, &TCheckoutWindow::PrintStatement);
    connect(BitBtnSelectPerson, &QPushButton::clicked, this, &TCheckoutWindow::SelectPerson);

    // The groups follow the row: its kind, its place, and every move to another row.
    DataSet &table = rows();
    // Only the kind and the place decide which boxes apply, so typing an amount or a card number
    // does not rebuild the view. Field names are compared without regard to case.
    connect(&table, &DataSet::fieldChanged, this, [this](const QString &field) {
        if (field.compare(R::Amount_Type, Qt::CaseInsensitive) == 0 || field.compare(R::PaymentType, Qt::CaseInsensitive) == 0)
            OperationTypeChange();
    });
    connect(&table, &DataSet::currentChanged, this, [this] { OperationTypeChange(); });
    connect(&table, &DataSet::dataReset, this, [this] { OperationTypeChange(); });
    // Starting or cancelling an insert can change whether there is a row to describe, without a
    // change to either of the two fields.
    connect(&table, &DataSet::stateChanged, this, [this] { OperationTypeChange(); });
}

// Reads the kind and the place from the row, not from the widgets, so it gives the right boxes
// after a move as well as after an edit. It may run at any moment, but once m_groups exists the
// four boxes below must exist too.
void TCheckoutWindow::OperationTypeChange()
{
    if (!m_groups || !dataSet())
        return;
    DataSet &table = rows();
    // A first row being inserted counts although the table may still be empty: isEditing covers
    // it. With no row at all, a default TCheckoutGroups is applied instead of asking the subclass.
    const bool hasRow = table.isActive() && (table.isEditing() || !table.isEmpty());
    const TCheckoutGroups groups = hasRow ? groupsOf(kindOf(table.value(R::Amount_Type).asString()),
                                                     table.value(R::PaymentType).asString())
                                          : TCheckoutGroups();
    grpBoxCash->setVisible(groups.Cash);
    GrpBoxCard->setVisible(groups.Card);
    grpBoxChequeDetails->setVisible(groups.ReceivedCheque);
    GrBoxSelectBank->setVisible(groups.Bank);
    for (QWidget *place : m_placeWidgets)
        if (place)
            place->setVisible(groups.Place);
    // Boxes that only one of the windows has are left to the subclass, such as the installment box
    // of the receipts.
    showSideGroups(groups);
}

// Split from ShowForPerson so that the window can be set up without being run. The flag is used up
// later by done().
void TCheckoutWindow::PrepareForPerson(std::int64_t Person, bool UnfilterOnClose)
{
    PersonCode = Person;
    m_unfilterOnClose = UnfilterOnClose;
    FilterCheckoutRows(rows(), Person);
}

int TCheckoutWindow::ShowForPerson(std::int64_t Person, bool UnfilterOnClose)
{
    PrepareForPerson(Person, UnfilterOnClose);
    return exec();
}

// Person and filter change together, so new rows are filled for the person whose rows are listed.
// Cancelling the picker leaves both as they were.
void TCheckoutWindow::SearchPerson()
{
    if (!MaySearchCheckoutPerson(rows()))
        return;
    std::int64_t person = 0;
    QString name;
    if (!PickTradePerson(person, name))
        return;
    PersonCode = person;
    FilterCheckoutRows(rows(), person);
}

// Works only while the window has no person. Once it is opened or searched for one, the button
// does nothing, which keeps rows of someone else out of that person's list.
void TCheckoutWindow::SelectPerson()
{
    if (PersonCode != 0)
        return;
    std::int64_t person = 0;
    QString name;
    if (PickTradePerson(person, name))
        TakeCheckoutPerson(rows(), PersonCode, person);
}

void TCheckoutWindow::SelectBank()
{
    TBankRec bank;
    // The subclass decides through bankNeedsAccount whether a bank without an account is
    // acceptable; the payments window answers true.
    if (PickTreasuryBank(bank))
        TakeBank(rows(), bank, bankNeedsAccount());
}

// Prints for the person of the current row, not for PersonCode. When the list shows several
// people, the selected row therefore decides whose payments are printed.
void TCheckoutWindow::PrintRows()
{
    DataSet &table = rows();
    if (!table.isActive() || table.isEmpty()) {
        ShowMessageDlg(MsgListEmpty, mtWarning, mbOK);
        return;
    }
    PrintPersonPayOffs(m_printType, table.value(R::Person_Code).asInt64());
}

// Unlike PrintRows, this takes the window's person and ignores the current row.
void TCheckoutWindow::PrintStatement()
{
    PrintPersonStatement(PersonCode);
}

// Completes a new row after the navigator's insert. The state is tested as well as the button,
// since a press alone does not prove that the table is in insert state.
void TCheckoutWindow::afterAction(TNavigateBtn Button)
{
    if (Button != nbInsert || rows().state() != DataSet::State::Insert)
        return;
    // When the subclass cannot fill the row, the hook, the refresh and the focus are all skipped.
    if (!fillNewRow())
        return;
    afterNewRow();
    // Comes after the fill and the hook, as both may set the kind or place, and before the focus,
    // so that the boxes already suit the row.
    OperationTypeChange();
    DBEditAmount->setFocus(Qt::OtherFocusReason);
}

void TCheckoutWindow::showEvent(QShowEvent *event)
{
    TFieldWindow::showEvent(event);
    OperationTypeChange();
}

void TCheckoutWindow::done(int result)
{
    // The base class closes first. Filtering earlier would touch the table while a row could still
    // be waiting to be posted.
    TFieldWindow::done(result);
    if (isVisible())
        return; // a refused post keeps the window open
    // The exchange reads and clears the flag in one step, so one opening removes the filter once.
    // After a refused post this line is not reached, and the flag is still true for the next
    // attempt to close.
    if (std::exchange(m_unfilterOnClose, false))
        FilterCheckoutRows(rows(), 0);
}

// ---- receipts ----

TFrmJobSaleCheckout::TFrmJobSaleCheckout(QWidget *parent) : TCheckoutWindow(parent)
{
    // Has to come before the groups below, which need the strip and the source it sets up. The
    // order of the entries is the order of the fields; those with false are kept in the list but
    // hidden.
    BuildCheckout({.Name = QStringLiteral("FrmJobSaleCheckout"),
                   .Caption = SaleCheckoutCaption,
                   .NavigatorName = QStringLiteral("DBNavSaleCheckout"),
                   .GridName = QStringLiteral("DBGridSaleCheckout"),
                   .Source = &DM_Tables->DS_JobSaleCheckout,
                   .GridOnly = {column(R::Row_No, QStringLiteral("رديف"), false),
                                kindField(QStringLiteral("نوع دريافت"), ReceiptKinds),
                                personField(),
                                column(R::Amount_Type, QStringLiteral("نوع مبلغ")),
                                amountColumn(R::Amount, QStringLiteral("مبلغ")),
                                dateField(QStringLiteral("تاريخ دريافت")),
                                column(R::Serial_No, QStringLiteral("سريال چک")),
                                column(R::InstallmentList_Code, QStringLiteral("کد اقساط"), false),
                                column(R::Installment_Code, QStringLiteral("شماره قسط")),
                                column(R::Card_Number, QStringLiteral("شماره کارت"), false),
                                column(R::CardPursueNumber, QStringLiteral("شماره پيگيري"), false),
                                column(R::CardTerminal, QStringLiteral("شماره ترمينال"), false),
                                descriptionField(),
                                column(R::Sale_Code, QStringLiteral("کد فاکتور فروش"), false),
                                placeField(QStringLiteral("  واریز به  ")),
                                column(R::Bank_Code, QStringLiteral("کد بانک"), false)},
                   .HelpPage = ReceiptsHelpPage,
                   .PrintType = SalePayOff,
                   .PrintCaption = QStringLiteral("چاپ دریافتها"),
                   .StatementCaption = QStringLiteral("صورتحساب معین")});

    BitBtnSelectReceivedCheque = groupButton(QStringLiteral("BitBtnSelectReceivedCheque"), QStringLiteral("انتخاب چک دریافتی"));
    BitBtnSelectInstallment = groupButton(QStringLiteral("BitBtnSelectInstallment"), QStringLiteral("انتخاب قسط"));
    addCashGroup();
    // Serial number and amount are read only because both belong to the chosen cheque; typing over
    // them would make the receipt disagree with it.
    grpBoxChequeDetails = addGroup(QStringLiteral("grpBoxChequeDetails"), QStringLiteral("  مشخصات چک"),
                                   {{.Caption = QStringLiteral("سريال چک"), .Field = R::Serial_No,
                                     .Name = QStringLiteral("DBEditSerialNo"), .ReadOnly = true},
                                    {.Caption = QStringLiteral("مبلغ چک"), .Field = R::Amount, .Editor = TFieldEditor::Amount,
                                     .Name = QStringLiteral("DBEditChequeAmount"), .ReadOnly = true}},
                                   {BitBtnSelectReceivedCheque});
    // Plan code, installment number and amount likewise come from the picked installment. Its
    // amount is once more the row's single Amount column.
    GrpBoxInstallment = addGroup(QStringLiteral("GrpBoxInstallment"), QStringLiteral("مشخصات اقساط"),
                                 {{.Caption = QStringLiteral("کد اقساط"), .Field = R::InstallmentList_Code,
                                   .Name = QStringLiteral("DBEditInstallmentListCode"), .ReadOnly = true},
                                  {.Caption = QStringLiteral("شماره قسط"), .Field = R::Installment_Code,
                                   .Name = QStringLiteral("DBEditInstallmentCode"), .ReadOnly = true},
                                  {.Caption = QStringLiteral("مبلغ قسط"), .Field = R::Amount, .Editor = TFieldEditor::Amount,
                                   .Name = QStringLiteral("DBEditInstallmentAmount"), .ReadOnly = true}},
                                 {BitBtnSelectInstallment});
    addCardAndBankGroups();

    DBEditSerialNo = grpBoxChequeDetails->findChild<QLineEdit *>(QStringLiteral("DBEditSerialNo"));
    DBEditChequeAmount = grpBoxChequeDetails->findChild<AmountEdit *>(QStringLiteral("DBEditChequeAmount"));
    DBEditInstallmentListCode = GrpBoxInstallment->findChild<QLineEdit *>(QStringLiteral("DBEditInstallmentListCode"));
    DBEditInstallmentCode = GrpBoxInstallment->findChild<QLineEdit *>(QStringLiteral("DBEditInstallmentCode"));
    DBEditInstallmentAmount = GrpBoxInstallment->findChild<AmountEdit *>(QStringLiteral("DBEditInstallmentAmount"));
    connect(BitBtnSelectReceivedCheque, &QPushButton::clicked, this, &TFrmJobSaleCheckout::SelectReceivedCheque);
    connect(BitBtnSelectInstallment, &QPushButton::clicked, this, &TFrmJobSaleCheckout::SelectInstallment);
    // First refresh, possible only now that all the boxes exist. The virtual calls inside reach
    // this class's versions, as its own constructor is running.
    OperationTypeChange();
}

TCheckoutGroups TFrmJobSaleCheckout::groupsOf(int Kind, const QString &Place) const
{
    return ReceiptGroups(Kind, Place);
}

int TFrmJobSaleCheckout::kindOf(const QString &AmountType) const
{
    return ReceiptKindOf(AmountType);
}

// The result matters: false makes afterAction stop before it refreshes the boxes and moves the
// focus.
bool TFrmJobSaleCheckout::fillNewRow()
{
    return FillNewReceipt(rows(), PersonCode);
}

void TFrmJobSaleCheckout::showSideGroups(const TCheckoutGroups &Groups)
{
    GrpBoxInstallment->setVisible(Groups.Installment);
}

// The choice is limited by the row's own person and kind, so both should be set before the button
// is used. A cancelled picker leaves the row untouched.
void TFrmJobSaleCheckout::SelectReceivedCheque()
{
    DataSet &table = rows();
    const int kind = ReceiptKindOf(table.value(R::Amount_Type).asString());
    TCheckInfo cheque;
    if (PickReceivedChequeFor(ReceiptChequePickCondition(table.value(R::Person_Code).asInt64(), kind), false, cheque))
        TakeReceivedCheque(table, cheque, false);
}

// The person's code comes from the row and the name from the disabled combo, which follows the
// same code. Nothing is written unless an installment was picked.
void TFrmJobSaleCheckout::SelectInstallment()
{
    DataSet &table = rows();
    TPickedInstallment installment;
    if (PickInstallmentOf(table.value(R::Person_Code).asInt64(), DBLkupcmbBoxPersonName->currentText(), installment))
        TakeInstallment(table, installment);
}
