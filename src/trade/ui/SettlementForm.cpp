/*
 * Splits an invoice's payable total into a cash part and a credit remainder, and passes the cash
 * part to SaveSettlement with its date and its place, cash box or bank. The constructor reads the
 * stored settlement into m_stored, which is the baseline that later amounts are compared with.
 * Typing runs amountChanged, which refreshes the credit and unlocks the buttons. The OK button and
 * the closing question both go through Save. Closing passes through done, where m_closed stops a
 * second question, while m_saved carries the answer that ShowForm returns.
 */
#include "trade/ui/SettlementForm.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/AmountUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "data/DmUnit.h"
#include "data/MethodsCheques.h"
#include "platform/ui/SolarDateEdit.h"
#include "trade/ui/TreasuryPickers.h"
#include "platform/ui/LatinDigitInput.h"

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const would otherwise be private to this source.
const QString SettlementFormCaption = QStringLiteral("تسويه نقدي");

namespace {

// The guide's section on settling an invoice in cash.
constexpr int SettlementHelpPage = 156;

const QString AmountLabel = QStringLiteral("مبلغ نقدی: ");
const QString PayableLabel = QStringLiteral("مبلغ کل فاکتور:");
const QString CreditLabel = QStringLiteral("مبلغ نسیه: ");
const QString DateLabel = QStringLiteral("تاریخ:");
const QString IntoCaption = QStringLiteral("واريز به");
const QString FromCaption = QStringLiteral("پرداخت از");
const QString SaveQuestion = QStringLiteral("تغييرات ثبت شود؟");

} // namespace

// Works in a fixed order: widgets, stored values, one direct call of amountChanged, disabled
// buttons, and the connections last, so filling the boxes triggers none of the handlers.
TFrmSettlement::TFrmSettlement(const TSettlementInvoice &Invoice, QWidget *parent) : QDialog(parent), m_invoice(Invoice)
{
    setObjectName(QStringLiteral("FrmSettlement"));
    setWindowTitle(SettlementFormCaption);
    setLayoutDirection(Qt::RightToLeft);
    EditSettlementAmount = new QLineEdit(this);
    EditSettlementAmount->setObjectName(QStringLiteral("EditSettlementAmount"));
    AcceptLocalDigits(EditSettlementAmount);
    EditPayableAmount = new QLineEdit(this);
    EditCreditAmount = new QLineEdit(this);
    // Both boxes show derived figures, so Tab passes over them and the amount is the one box to
    // type in.
    for (QLineEdit *e : {EditPayableAmount, EditCreditAmount}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    // Amounts stand at the right whatever the keyboard's direction while typing.
    for (QLineEdit *e : {EditSettlementAmount, EditPayableAmount, EditCreditAmount})
        e->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    sdpPaymentDate = new SolarDateEdit(this);
    auto *places = new QGroupBox(Invoice.Kind == TSettlementKind::Sale ? IntoCaption : FromCaption, this);
    RadCashBox = new QRadioButton(PaymentTypeCashBox, places);
    RadBank = new QRadioButton(PaymentTypeBank, places);
    auto *placeLayout = new QHBoxLayout(places);
    placeLayout->addWidget(RadCashBox);
    placeLayout->addWidget(RadBank);
    placeLayout->addStretch(1);
    auto *group = new QButtonGroup(this);
    group->addButton(RadCashBox);
    group->addButton(RadBank);
    BitBtnOK = new QPushButton(QStringLiteral("ثبت"), this);
    BitBtnCancel = new QPushButton(QStringLiteral("لغو"), this);
    BitBtnExit = new QPushButton(QStringLiteral("خروج"), this);
    BitBtnHelp = new QPushButton(QStringLiteral("راهنما"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    // Push buttons in a QDialog are auto-default; switching that off here keeps Enter in a text
    // box from pressing the save button.
    BitBtnOK->setAutoDefault(false);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(AmountLabel, this), 0, 0);
    fields->addWidget(EditSettlementAmount, 0, 1);
    fields->addWidget(new QLabel(PayableLabel, this), 1, 0);
    fields->addWidget(EditPayableAmount, 1, 1);
    fields->addWidget(new QLabel(CreditLabel, this), 2, 0);
    fields->addWidget(EditCreditAmount, 2, 1);
    fields->addWidget(new QLabel(DateLabel, this), 3, 0);
    fields->addWidget(sdpPaymentDate, 3, 1);
    // Under the amounts: a caption beside them is drawn over the first box.
    fields->addWidget(places, 4, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BitBtnOK, BitBtnCancel, BitBtnExit, BitBtnHelp})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    ReadSettlement(m_invoice, m_stored);
    // An earlier settlement's date replaces the invoice's own in the copy held here, so the date
    // box and SaveSettlement both get it.
    if (m_stored.Exists && !m_stored.Date.isEmpty())
        m_invoice.Date = m_stored.Date;
    // Plain digits, without the separators of the two read-only boxes, because amountChanged
    // strips commas from this box.
    EditSettlementAmount->setText(QString::number(m_stored.Amount));
    EditPayableAmount->setText(FormatAmount(QStringLiteral(","), m_invoice.PayableAmount));
    sdpPaymentDate->setDate(m_invoice.Date);
    // A stored place that matches neither constant leaves both buttons off, and Save then sends an
    // empty Place.
    RadCashBox->setChecked(m_stored.Place == PaymentTypeCashBox);
    RadBank->setChecked(m_stored.Place == PaymentTypeBank);
    amountChanged();
    // Has to follow amountChanged, which leaves an enabled button enabled, and new buttons start
    // out enabled.
    BitBtnOK->setEnabled(false);
    BitBtnCancel->setEnabled(false);

    connect(EditSettlementAmount, &QLineEdit::textChanged, this, [this] { amountChanged(); });
    connect(EditSettlementAmount, &QLineEdit::editingFinished, this, [this] { amountChanged(); });
    // clicked is emitted for the user's choice but not for setChecked, so code that presets a
    // place does not unlock the buttons.
    for (QRadioButton *r : {RadCashBox, RadBank})
        connect(r, &QRadioButton::clicked, this, [this] {
            BitBtnOK->setEnabled(true);
            BitBtnCancel->setEnabled(true);
        });
    connect(BitBtnOK, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    // Both close as cancelled; a typed amount not yet saved is asked about on the way out.
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtnExit, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtnHelp, &QPushButton::clicked, this, [] { OpenHelpAtPage(SettlementHelpPage); });
    EditSettlementAmount->setFocus();
    EditSettlementAmount->selectAll();
}

// Recomputes the credit as payable minus typed: 1,000,000 payable with 400,000 typed leaves
// 600,000.
void TFrmSettlement::amountChanged()
{
    // A pasted "1,500" becomes "1500". Once the signals are connected, setText re-enters this
    // method, and the nested call finds no comma, so the recursion ends there.
    if (EditSettlementAmount->text().contains(QLatin1Char(',')))
        EditSettlementAmount->setText(EditSettlementAmount->text().remove(QLatin1Char(',')));
    const std::int64_t typed = SettlementAmount(EditSettlementAmount->text());
    EditCreditAmount->setText(FormatAmount(QStringLiteral(","), m_invoice.PayableAmount - typed));
    // The buttons latch: typing a different amount enables them, and typing the stored amount
    // again does not disable them.
    const bool changed = typed != m_stored.Amount;
    BitBtnOK->setEnabled(changed || BitBtnOK->isEnabled());
    BitBtnCancel->setEnabled(changed || BitBtnCancel->isEnabled());
}

// Collects the entry and lets SaveSettlement decide. It does not close the window itself, so both
// the OK button and done can call it.
bool TFrmSettlement::Save()
{
    TSettlementEntry entry;
    entry.AmountText = EditSettlementAmount->text();
    // An unfinished or unacceptable date stops the save before a bank is asked for or anything is
    // written.
    if (!sdpPaymentDate->finishEntry())
        return false;
    entry.Date = sdpPaymentDate->date();
    entry.Place = RadCashBox->isChecked() ? PaymentTypeCashBox : RadBank->isChecked() ? PaymentTypeBank : QString();
    // The bank is asked for only when the amount lies between 1 and the payable total. With
    // 1,000,000 payable, 0 or 1,200,000 goes to SaveSettlement without the picker. A cancelled
    // pick also goes on, with BankCode as the entry was created.
    if (entry.Place == PaymentTypeBank && SettlementAmount(entry.AmountText) > 0
        && SettlementAmount(entry.AmountText) <= m_invoice.PayableAmount) {
        TBankRec bank;
        if (PickTreasuryBank(bank))
            entry.BankCode = bank.BankCode;
    }
    switch (SaveSettlement(*DM_Tables, m_invoice, entry)) {
    case TSettlementResult::Saved:
        // Both flags are set before the message, so the closing that follows does not ask about
        // the amount again.
        m_saved = true;
        m_closed = true;
        ShowMessageDlg(SettlementSavedText(m_invoice, entry), mtInformation, mbOK);
        return true;
    case TSettlementResult::Closed:
        // The window may close, but m_saved stays false, so ShowForm answers false for this
        // outcome.
        m_closed = true;
        return true;
    case TSettlementResult::Refused:
    case TSettlementResult::Failed:
        // The window stays with the user's values.
        return false;
    }
    return false;
}

// accept, reject, Escape and the title bar's close button all end here, which makes it the one
// place for the closing question.
void TFrmSettlement::done(int result)
{
    if (!m_closed && SettlementAmount(EditSettlementAmount->text()) != m_stored.Amount) {
        if (ShowMessageDlg(SaveQuestion, mtConfirmation, mbYes | mbNo) == mrYes) {
            // Returning without QDialog::done keeps the window open after a save that did not go
            // through.
            if (!Save())
                return;
            result = Accepted;
        } else {
            m_closed = true;
        }
    }
    QDialog::done(result);
}

// Answers from Saved rather than from exec, because the Closed outcome also ends as accepted
// without a settlement having been saved.
bool TFrmSettlement::ShowForm(const TSettlementInvoice &Invoice, QWidget *parent)
{
    TFrmSettlement window(Invoice, parent);
    window.exec();
    return window.Saved();
}
