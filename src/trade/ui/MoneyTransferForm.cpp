/*
 * Lets the user describe a transfer of money and hands it over to be written. The chosen type
 * decides which bank groups are visible, and changing it forgets the banks picked so far. Each
 * side keeps its bank twice, as a record that goes into the request and as text in two read-only
 * boxes, and ChooseBank and ClearBank change both together. Transfer gathers the entries into one
 * request for TransferMoney and, on failure, moves the focus to the entry that was named.
 */
#include "trade/ui/MoneyTransferForm.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/DateUnit.h"
#include "common/OpenYearDates.h"
#include "common/UtilsUnit.h"
#include "data/DmUnit.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/SolarDateEdit.h"
#include "trade/ui/TreasuryPickers.h"

const QString MoneyTransferCaption = QStringLiteral("انتقال وجه بین صندوق و بانکها");

namespace {

// The guide's section on transfers between the cash box and the banks.
constexpr int TransferHelpPage = 250;
// Differs from QDialog's Rejected (0) and Accepted (1), so leaving by the exit button gives a
// result of its own.
constexpr int ExitResult = 2;

// One line for the name box: bank N, branch B and account 12 give "N - B / 12".
QString BankText(const TBankRec &bank)
{
    return bank.BankName + QStringLiteral(" - ") + bank.Branch + QStringLiteral(" / ") + bank.AccountNumber;
}

} // namespace

TFrmMoneyTransfer::TFrmMoneyTransfer(QWidget *parent) : DataWindow(parent)
{
    setObjectName(QStringLiteral("FrmMoneyTransfer"));
    setWindowTitle(MoneyTransferCaption);
    resize(560, 420);

    radGrpTransferType = new QGroupBox(QStringLiteral("  نوع انتقال وجه  ").trimmed(), this);
    radGrpTransferType->setObjectName(QStringLiteral("radGrpTransferType"));
    auto *types = new QHBoxLayout(radGrpTransferType);
    auto *typeGroup = new QButtonGroup(this);
    // The loop index serves as button id and as position in TransferTypeButtons, and TransferType
    // returns that position. The order of TransferTypes therefore has to agree with the tt
    // constants it is compared with.
    for (int i = 0; i < TransferTypes.size(); ++i) {
        auto *radio = new QRadioButton(TransferTypes.at(i), radGrpTransferType);
        radio->setObjectName(QStringLiteral("RadTransferType%1").arg(i));
        typeGroup->addButton(radio, i);
        types->addWidget(radio);
        TransferTypeButtons << radio;
    }
    // Checked before the signal is connected, because ManageFormComponents uses the bank groups
    // and boxes, which are not made yet. The call at the end of the constructor does that first
    // arrangement.
    TransferTypeButtons.first()->setChecked(true);
    // Moving from one radio button to another toggles two of them, one off and one on; acting on
    // the checked one alone runs the change once.
    connect(typeGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            ManageFormComponents();
    });

    EditTransferAmount = new AmountEdit(this);
    EditTransferAmount->setObjectName(QStringLiteral("EditTransferAmount"));
    sdpTransferDate = new SolarDateEdit(this);
    sdpTransferDate->setObjectName(QStringLiteral("sdpTransferDate"));
    auto *entries = new QFormLayout;
    entries->addRow(QStringLiteral("مبلغ انتقال: "), EditTransferAmount);
    entries->addRow(QStringLiteral("تاریخ:"), sdpTransferDate);

    GrBoxSourceBank = bankGroup(QStringLiteral("GrBoxSourceBank"), QStringLiteral("  انتخاب بانک مبدأ   "), true);
    GrBoxDestBank = bankGroup(QStringLiteral("GrBoxDestBank"), QStringLiteral("  انتخاب بانک مقصد  "), false);

    BitBtnOK = new QPushButton(QStringLiteral("انجام انتقال"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnHelp = new QPushButton(QStringLiteral("راهنما"), this);
    BitBtnHelp->setObjectName(QStringLiteral("BitBtnHelp"));
    BitBtnExit = new QPushButton(QStringLiteral("خروج"), this);
    BitBtnExit->setObjectName(QStringLiteral("BitBtnExit"));
    // Push buttons in a Qt dialog are auto-default unless told otherwise, and Enter in the amount
    // box could then press one and start the transfer.
    for (QPushButton *button : {BitBtnOK, BitBtnHelp, BitBtnExit})
        button->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnOK);
    buttons->addStretch(1);
    buttons->addWidget(BitBtnHelp);
    buttons->addWidget(BitBtnExit);

    auto *body = new QVBoxLayout(this);
    body->addWidget(radGrpTransferType);
    body->addLayout(entries);
    body->addWidget(GrBoxSourceBank);
    body->addWidget(GrBoxDestBank);
    body->addStretch(1);
    body->addLayout(buttons);

    // The bool that Transfer returns is not used here: the window stays open after success as
    // after failure.
    connect(BitBtnOK, &QPushButton::clicked, this, &TFrmMoneyTransfer::Transfer);
    connect(BitBtnHelp, &QPushButton::clicked, this, [] { OpenHelpAtPage(TransferHelpPage); });
    connect(BitBtnExit, &QPushButton::clicked, this, [this] { done(ExitResult); });
    // Needs both bankGroup calls behind it, since they set the member pointers this call goes
    // through.
    ManageFormComponents();
}

// Builds one side's group and stores its widgets in the members of that side. Source picks the
// members, the object names and the side that the two buttons act on, so both groups share one
// layout. The returned box belongs to the window.
QGroupBox *TFrmMoneyTransfer::bankGroup(const QString &Name, const QString &Caption, bool Source)
{
    auto *box = new QGroupBox(Caption.trimmed(), this);
    box->setObjectName(Name);
    // Goes into the object names: for the source side the pattern "BitBtn%1Bank" becomes
    // "BitBtnSourceBank", for the other "BitBtnDestBank".
    const QString side = Source ? QStringLiteral("Source") : QStringLiteral("Dest");
    auto *choose = new QPushButton(QStringLiteral("انتخاب بانک"), box);
    choose->setObjectName(QStringLiteral("BitBtn%1Bank").arg(side));
    auto *clear = new QPushButton(QStringLiteral("پاک کردن"), box);
    clear->setObjectName(QStringLiteral("BitBtnClear%1Bank").arg(side));
    auto *code = new QLineEdit(box);
    code->setObjectName(QStringLiteral("Edit%1BankCode").arg(side));
    auto *name = new QLineEdit(box);
    name->setObjectName(QStringLiteral("Edit%1BankName").arg(side));
    for (QLineEdit *edit : {code, name}) {
        // The boxes merely mirror the bank record; typing into them would show a bank other than
        // the one sent with the request.
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    for (QPushButton *button : {choose, clear})
        button->setAutoDefault(false);
    auto *layout = new QFormLayout(box);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(choose);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    layout->addRow(buttons);
    layout->addRow(QStringLiteral("کد بانک"), code);
    layout->addRow(QStringLiteral("نام بانک، شعبه  و حساب "), name);
    (Source ? BitBtnSourceBank : BitBtnDestBank) = choose;
    (Source ? BitBtnClearSourceBank : BitBtnClearDestBank) = clear;
    (Source ? EditSourceBankCode : EditDestBankCode) = code;
    (Source ? EditSourceBankName : EditDestBankName) = name;
    connect(choose, &QPushButton::clicked, this, [this, Source] { ChooseBank(Source); });
    connect(clear, &QPushButton::clicked, this, [this, Source] { ClearBank(Source); });
    return box;
}

// The position of the checked button is the type. The button group is exclusive and its first
// button starts checked, so ttNone is the answer for the case where none is checked.
int TFrmMoneyTransfer::TransferType() const
{
    for (int i = 0; i < TransferTypeButtons.size(); ++i)
        if (TransferTypeButtons.at(i)->isChecked())
            return i;
    return ttNone;
}

// Cash to bank shows the destination alone, bank to cash the source alone, and bank to bank shows
// both. Both sides are cleared whatever the type, so a bank picked for the previous type cannot go
// into the request from a group that is now hidden.
void TFrmMoneyTransfer::ManageFormComponents()
{
    const int type = TransferType();
    GrBoxSourceBank->setVisible(type == ttBankToCash || type == ttBankToBank);
    GrBoxDestBank->setVisible(type == ttCashToBank || type == ttBankToBank);
    ClearBank(true);
    ClearBank(false);
}

void TFrmMoneyTransfer::ClearBank(bool Source)
{
    (Source ? SourceBank : DestinationBank) = TBankRec();
    (Source ? EditSourceBankCode : EditDestBankCode)->clear();
    (Source ? EditSourceBankName : EditDestBankName)->clear();
}

// A pick given up empties the side instead of keeping the earlier bank, so afterwards the side
// holds either the bank just picked or none.
void TFrmMoneyTransfer::ChooseBank(bool Source)
{
    TBankRec bank;
    if (!PickTreasuryBank(bank)) {
        ClearBank(Source);
        return;
    }
    (Source ? SourceBank : DestinationBank) = bank;
    (Source ? EditSourceBankCode : EditDestBankCode)->setText(QString::number(bank.BankCode));
    (Source ? EditSourceBankName : EditDestBankName)->setText(BankText(bank));
}

bool TFrmMoneyTransfer::Transfer()
{
    // The date entry has to be finished before it is read; when finishEntry fails, an empty date
    // goes into the request. The amount is sent as text, and both bank records go along even when
    // a side is empty.
    const TTransferRequest request{TransferType(), QString::number(EditTransferAmount->value()),
                                   sdpTransferDate->finishEntry() ? sdpTransferDate->date() : QString(), SourceBank,
                                   DestinationBank};
    // TransferMoney sets this to the entry that needs attention. With None the focus stays where
    // it is.
    TTransferFocus focus = TTransferFocus::None;
    if (TransferMoney(*DM_Tables, request, focus))
        return true;
    QWidget *control = nullptr;
    switch (focus) {
    case TTransferFocus::Type: control = radGrpTransferType; break;
    case TTransferFocus::Amount: control = EditTransferAmount; break;
    case TTransferFocus::Date: control = sdpTransferDate; break;
    case TTransferFocus::Source: control = BitBtnSourceBank; break;
    case TTransferFocus::Destination: control = BitBtnDestBank; break;
    case TTransferFocus::None: break;
    }
    if (control)
        control->setFocus(Qt::OtherFocusReason);
    return false;
}

// On showing, the date returns to the open year's default and both banks are forgotten, while the
// amount and the chosen type are left alone here. The base class handles the event first.
void TFrmMoneyTransfer::showEvent(QShowEvent *event)
{
    DataWindow::showEvent(event);
    sdpTransferDate->setDate(OpenYearDefaultDate());
    ManageFormComponents();
}
