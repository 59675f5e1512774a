#pragma once

// The rules of the receipt and payment tables: the checks a row must pass before it is
// stored, the questions before a delete, the balance warning of a payment, and the states
// that a stored or deleted row gives the received cheques, own cheque leaves and
// installments it names. A rule reads the row and its stored values only; what the windows
// show by kind is theirs.

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <cstdint>

class TDM_Tables;

// Kinds of rows (Amount_Type), as the kind lists of the two windows name them.
// A received cheque of a row was spent on a payment since: the row is no longer edited or deleted.
extern const QString MsgReceivedChequePaidNoEdit;
extern const QString MsgReceivedChequePaidNoDelete;
extern const QString AmountTypeCash;
extern const QString AmountTypeReceivedCheque;
extern const QString AmountTypeGuaranteeCheque;
extern const QString AmountTypeInstallment;
extern const QString AmountTypeCardReader;
extern const QString AmountTypeDeposit;
extern const QString AmountTypeIssueCheque;
extern const QString AmountTypeSpendCheque;

// The kind lists in the windows' order: the index is the kind.
enum TReceiptKind { rkNone = -1, rkCash, rkReceivedCheque, rkGuaranteeCheque, rkInstallment, rkCardReader, rkDeposit };
enum TPaymentKind { pkNone = -1, pkCash, pkIssueCheque, pkGuaranteeCheque, pkSpendCheque, pkCardReader, pkDeposit };
extern const QStringList ReceiptKinds;
extern const QStringList PaymentKinds;
TReceiptKind ReceiptKindOf(const QString &AmountType);
TPaymentKind PaymentKindOf(const QString &AmountType);

extern const QString MsgCheckoutPersonEmpty;
extern const QString MsgReceiptKindEmpty;
extern const QString MsgCheckoutBankNotChosen;
extern const QString MsgReceiptKindFromCheque;
extern const QString MsgReceiptKindFromInstallment;
extern const QString MsgReceiptDateEmpty;
extern const QString MsgChequeSerialEmpty;
extern const QString MsgReceiptAmountEmpty;
extern const QString MsgReceiptSerialDuplicate;
extern const QString MsgInstallmentNotChosen;
extern const QString MsgInstallmentNotDue; // %s due date, %s receipt date
extern const QString MsgCardBankEmpty;
extern const QString MsgCardNumberEmpty;
extern const QString MsgConfirmInfoDelete;
extern const QString MsgDeleteCollectedCheque;
extern const QString MsgDeleteCollectedInstallment;
extern const QString MsgPaymentKindEmpty;
extern const QString MsgNoCashOpeningBalance;
extern const QString MsgNoBankOpeningBalance; // %s bank, branch and account
extern const QString AccountLabel;
extern const QString MsgPaymentKindFromCheque;
extern const QString MsgPaymentDateEmpty;
extern const QString MsgPaymentAmountEmpty;
extern const QString MsgChequeDueDateEmpty;
extern const QString MsgDueDateBeforeDocument;
extern const QString MsgChequeAmountFixed;
extern const QString MsgPaymentSerialDuplicate;
extern const QString MsgCashBalanceShort; // %s balance, %s amount
extern const QString MsgBankBalanceShort; // %s bank, %s balance, %s amount
// The last line of both: the payment is stored all the same.
extern const QString MsgPaymentStoredDespiteShortage;
extern const QString MsgChosenChequeState; // %s the state the cheque must be in
extern const QString ChosenLeafStates;
extern const QString MsgChosenInstallmentState; // %s the state the installment must be in

// One state change of a received cheque (by its key, the serial), an own cheque leaf (book
// and serial) or an installment (plan and number).
struct TReceivedChequeChange {
    QString SerialNo;
    QString Status;
    QString ExpectedStatus; // empty: whatever state it is in
};
struct TLeafChange {
    std::int64_t BookNo = 0;
    QString SerialNo;
    QString Status;
    QString IssueDate, DueDate, Recipient;
    std::int64_t Amount = 0;
};
struct TInstallmentChange {
    std::int64_t ListCode = 0, Code = 0;
    QString Status, ReceiptDate;
    std::int64_t FineAmount = 0;
};

// What a stored or deleted receipt or payment row changes beside itself; applied in one
// transaction (a savepoint inside the caller's), so all of it happens or none.
struct TTreasuryStateChanges {
    QList<TReceivedChequeChange> ReceivedCheques;
    QList<TLeafChange> Leaves;
    QList<TInstallmentChange> Installments;
    QList<int> RefreshGroups; // of the data module, requeried once applied

    bool IsEmpty() const { return ReceivedCheques.isEmpty() && Leaves.isEmpty() && Installments.isEmpty(); }
    QSqlError Apply(QSqlDatabase &db) const;
};

// The late fine of an installment collected on ReceiptDate: nothing unless its plan applies
// the fine and the installment was late; then the interest at twelve times the plan's monthly
// percent from the due date.
std::int64_t InstallmentLateFine(bool ApplyFine, std::int64_t Amount, const QString &DueDate, const QString &ReceiptDate,
                                 double MonthlyRate);

// Attaches the rules to Tbl_JobSaleCheckout and Tbl_JobPurchaseCheckout of the module.
void InstallCheckoutRules(TDM_Tables &Module);
