/*
 * Runs the payments window for one person, optionally tied to a purchase or expense whose code is
 * then written on the payments added. A single window is kept for reuse: PayDocument takes it or
 * makes one, and ShowForDocument stores the document, runs the window modally and forgets the
 * document's code afterwards. The common checkout behaviour is in the base class, and the
 * overrides here supply what is particular to payments, mostly by passing the question on to the
 * unit's functions. New rows are filled by fillNewRow and tied to the document by afterNewRow.
 */
#include "trade/ui/JobPurchaseCheckoutForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "data/DmRulesCheckout.h"
#include "data/DmUnit.h"
#include "data/MethodsCheques.h"
#include "data/storage/TableNames.h"
#include "platform/DataSet.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/SolarDateEdit.h"
#include "trade/JobPurchaseCheckoutUnit.h"
#include "trade/ui/TreasuryPickers.h"

const QString PurchaseCheckoutCaption = QStringLiteral("عملیات پرداخت");

namespace {

namespace P = Db::Jobs_PurchaseCheckout;

constexpr int PaymentsHelpPage = 172;

// A QPointer turns null when its window is destroyed, so a window deleted by its parent leaves no
// dangling pointer here. Being static inside the function, it is made on first use.
QPointer<TFrmJobPurchaseCheckout> &KeptWindow()
{
    static QPointer<TFrmJobPurchaseCheckout> window;
    return window;
}

} // namespace

TFrmJobPurchaseCheckout::TFrmJobPurchaseCheckout(QWidget *parent) : TCheckoutWindow(parent)
{
    // These entries describe the grid. The cheque editors for some of the same fields are added
    // further down, in groups that are shown according to the kind of payment.
    BuildCheckout({.Name = QStringLiteral("FrmJobPurchaseCheckout"),
                   .Caption = PurchaseCheckoutCaption,
                   .NavigatorName = QStringLiteral("DBNavPurchaseCheckout"),
                   .GridName = QStringLiteral("DBGridPurchaseCheckout"),
                   .Source = &DM_Tables->DS_JobPurchaseCheckout,
                   .GridOnly = {column(P::Row_No, QStringLiteral("رديف"), false),
                                kindField(QStringLiteral("نوع پرداخت"), PaymentKinds),
                                personField(),
                                column(P::Amount_Type, QStringLiteral("نوع مبلغ")),
                                amountColumn(P::Amount, QStringLiteral("مبلغ")),
                                dateField(QStringLiteral("تاريخ پرداخت")),
                                column(P::BookNo, QStringLiteral("دسته چک")),
                                column(P::Serial_No, QStringLiteral("سريال چک")),
                                column(P::Due_Date, QStringLiteral("تاريخ سررسيد")),
                                column(P::Card_Number, QStringLiteral("شماره کارت"), false),
                                column(P::CardPursueNumber, QStringLiteral("شماره پيگيري"), false),
                                column(P::CardTerminal, QStringLiteral("شماره ترمينال"), false),
                                descriptionField(),
                                column(P::Purchase_Code, QStringLiteral("کد فاکتور خريد"), false),
                                column(P::Expense_Code, QStringLiteral("کد فاکتور هزينه"), false),
                                placeField(QStringLiteral("  پرداخت از  ")),
                                column(P::Bank_Code, QStringLiteral("کد بانک"), false)},
                   .HelpPage = PaymentsHelpPage,
                   .PrintType = PurchasePayOff,
                   .PrintCaption = QStringLiteral("چاپ پرداختها"),
                   .StatementCaption = QStringLiteral("صورتحساب  معین")});
    // A window created directly also becomes the kept one and takes the place of an earlier one.
    KeptWindow() = this;

    // The two buttons are made first because they are handed to their groups below.
    BitBtnSelectCheque = groupButton(QStringLiteral("BitBtnSelectCheque"), QStringLiteral("انتخاب چک"));
    BitBtnSelectReceivedCheque = groupButton(QStringLiteral("BitBtnSelectReceivedCheque"), QStringLiteral("انتخاب چک دریافتی"));
    addCashGroup();
    // For a cheque of one's own, the serial and book come from the picked leaf and are read-only,
    // while the amount and due date are still to be written.
    GrpBoxSelectCheque = addGroup(QStringLiteral("GrpBoxSelectCheque"), QStringLiteral("انتخاب چک"),
                                  {{.Caption = QStringLiteral("سريال چک"), .Field = P::Serial_No,
                                    .Name = QStringLiteral("DBEditSerialNo1"), .ReadOnly = true},
                                   {.Caption = QStringLiteral("دسته چک"), .Field = P::BookNo,
                                    .Name = QStringLiteral("DBEditBookNo"), .ReadOnly = true},
                                   {.Caption = QStringLiteral("مبلغ چک"), .Field = P::Amount, .Editor = TFieldEditor::Amount,
                                    .Name = QStringLiteral("DBEditChequeAmount1")},
                                   {.Caption = QStringLiteral("تاريخ سررسيد"), .Field = P::Due_Date,
                                    .Editor = TFieldEditor::Date, .Name = QStringLiteral("DBEditDueDate1")}},
                                  {BitBtnSelectCheque});
    // A received cheque already has its date, serial and amount, so all three are read-only and
    // are filled by choosing the cheque.
    grpBoxChequeDetails = addGroup(QStringLiteral("grpBoxChequeDetails"), QStringLiteral("  مشخصات چک"),
                                   {{.Caption = QStringLiteral("تاريخ سررسيد"), .Field = P::Due_Date,
                                     .Name = QStringLiteral("DBEditDueDate"), .ReadOnly = true},
                                    {.Caption = QStringLiteral("سريال چک"), .Field = P::Serial_No,
                                     .Name = QStringLiteral("DBEditSerialNo"), .ReadOnly = true},
                                    {.Caption = QStringLiteral("مبلغ چک"), .Field = P::Amount, .Editor = TFieldEditor::Amount,
                                     .Name = QStringLiteral("DBEditChequeAmount"), .ReadOnly = true}},
                                   {BitBtnSelectReceivedCheque});
    addCardAndBankGroups();

    // findChild gives null when either the name or the type differs, so each type here must match
    // the Editor in the tables above. Due_Date shows this: it is a date editor in the first group
    // and a plain line edit in the second.
    DBEditSerialNo1 = GrpBoxSelectCheque->findChild<QLineEdit *>(QStringLiteral("DBEditSerialNo1"));
    DBEditBookNo = GrpBoxSelectCheque->findChild<QLineEdit *>(QStringLiteral("DBEditBookNo"));
    DBEditChequeAmount1 = GrpBoxSelectCheque->findChild<AmountEdit *>(QStringLiteral("DBEditChequeAmount1"));
    DBEditDueDate1 = GrpBoxSelectCheque->findChild<SolarDateEdit *>(QStringLiteral("DBEditDueDate1"));
    DBEditDueDate = grpBoxChequeDetails->findChild<QLineEdit *>(QStringLiteral("DBEditDueDate"));
    DBEditSerialNo = grpBoxChequeDetails->findChild<QLineEdit *>(QStringLiteral("DBEditSerialNo"));
    DBEditChequeAmount = grpBoxChequeDetails->findChild<AmountEdit *>(QStringLiteral("DBEditChequeAmount"));
    connect(BitBtnSelectCheque, &QPushButton::clicked, this, &TFrmJobPurchaseCheckout::SelectCheque);
    connect(BitBtnSelectReceivedCheque, &QPushButton::clicked, this, &TFrmJobPurchaseCheckout::SelectReceivedCheque);
    // Called at the end because showSideGroups uses GrpBoxSelectCheque, which is set above. From
    // this constructor, virtual calls reach the overrides of this class, which they would not do
    // from the base constructor.
    OperationTypeChange();
}

TFrmJobPurchaseCheckout::~TFrmJobPurchaseCheckout()
{
    // The test matters when a newer window has taken the place: destroying the older one must not
    // forget the newer. Clearing here, before the base destructors run, also keeps Instance from
    // returning a half-destroyed window.
    if (KeptWindow() == this)
        KeptWindow() = nullptr;
}

TFrmJobPurchaseCheckout *TFrmJobPurchaseCheckout::Instance()
{
    return KeptWindow();
}

// Parent matters only when a window has to be made, and then its top-level window is used; a
// reused window keeps the parent it was first given. The result is that of the modal run.
int TFrmJobPurchaseCheckout::PayDocument(QWidget *Parent, std::int64_t Person, TSettlementKind Kind, std::int64_t Code)
{
    TFrmJobPurchaseCheckout *window = Instance();
    if (!window)
        window = new TFrmJobPurchaseCheckout(Parent ? Parent->window() : nullptr);
    return window->ShowForDocument(Person, Kind, Code);
}

// The document is stored before the person is prepared, so a row begun from then on already finds
// it in afterNewRow.
void TFrmJobPurchaseCheckout::PrepareForDocument(std::int64_t Person, TSettlementKind Kind, std::int64_t Code)
{
    m_documentKind = Kind;
    m_documentCode = Code;
    PrepareForPerson(Person, true);
}

int TFrmJobPurchaseCheckout::ShowForDocument(std::int64_t Person, TSettlementKind Kind, std::int64_t Code)
{
    PrepareForDocument(Person, Kind, Code);
    const int result = exec();
    // The window lives on after closing, so a code left here would be written on payments made
    // later without a document. The kind can stay, since a code of 0 switches it off.
    m_documentCode = 0;
    return result;
}

TCheckoutGroups TFrmJobPurchaseCheckout::groupsOf(int Kind, const QString &Place) const
{
    return PaymentGroups(Kind, Place);
}

int TFrmJobPurchaseCheckout::kindOf(const QString &AmountType) const
{
    return PaymentKindOf(AmountType);
}

bool TFrmJobPurchaseCheckout::fillNewRow()
{
    return FillNewPayment(rows(), PersonCode);
}

// Ties a new payment to the document the window was opened for; a code of 0 means there is none.
// Opened for expense 57, the row gets 57 in Expense_Code and Purchase_Code is not touched here.
// Any kind other than Expense goes to Purchase_Code.
void TFrmJobPurchaseCheckout::afterNewRow()
{
    if (m_documentCode == 0)
        return;
    const QString field = m_documentKind == TSettlementKind::Expense ? P::Expense_Code : P::Purchase_Code;
    rows().fieldByName(field).setValue(qlonglong(m_documentCode));
}

void TFrmJobPurchaseCheckout::showSideGroups(const TCheckoutGroups &Groups)
{
    GrpBoxSelectCheque->setVisible(Groups.OwnCheque);
}

// The leaf is taken only if one was picked, and the focus moves only if it was also accepted. It
// goes to the amount, the first value the leaf does not supply.
void TFrmJobPurchaseCheckout::SelectCheque()
{
    TCheckInfo leaf;
    if (PickChequeLeaf(leaf) && TakeLeaf(rows(), leaf))
        DBEditChequeAmount1->setFocus(Qt::OtherFocusReason);
}

// The condition limits which received cheques are offered for a payment. The focus is not moved
// afterwards, as the fields of this group cannot be typed into.
void TFrmJobPurchaseCheckout::SelectReceivedCheque()
{
    TCheckInfo cheque;
    if (PickReceivedChequeFor(PaymentChequePickCondition(), true, cheque))
        TakeReceivedCheque(rows(), cheque, true);
}
