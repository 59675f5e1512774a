#pragma once

// Own cheque books and received cheques: the leaves of a book, the duplicate checks of
// its serials, the state changes of a leaf or a received cheque together with the
// treasury rows that their collection moves, and the balance of the cash box or of one
// bank account.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <cstdint>

#include "common/DataTypesUnit.h"
#include "platform/SqlCondition.h"

// Places of the money in the treasury rows (PaymentType).
extern const QString PaymentTypeCashBox;
extern const QString PaymentTypeBank;
// A bank picked without a name, branch or account number, where an account is needed.
extern const QString MsgBankNotChosen;
// The state of a leaf that has not been written.
extern const QString ChequeStateBlank;
// States of own cheque leaves, received cheques and installments (stored texts).
extern const QString ChequeStateIssued;       // issued leaf; received cheque recorded; installment due
extern const QString ChequeStateHeld;         // received cheque held at the cash box
extern const QString ChequeStateGuarantee;    // guarantee cheque, given or held
extern const QString ChequeStateSpent;        // received cheque paid out to a third party
extern const QString ChequeStateInCollection; // deposited for collection
extern const QString ChequeStateBounced;
extern const QString ChequeStateCollected;    // collected cheque; collected installment
extern const QString ChequeStateReturned;     // given back
extern const QString ChequeStateVoid;
// The two kinds of received cheque (Cheque_Type).
extern const QString ChequeTypeOrdinary;
extern const QString ChequeTypeGuarantee;
// The kind of the receipt row that holds an opening balance of the cash box or a bank.
extern const QString OpeningBalanceKind;
// The kinds of the two rows of a transfer between the cash box and the banks.
extern const QString AmountTypeTransferFromCashBox;
extern const QString AmountTypeTransferToCashBox;
extern const QString AmountTypeTransferBetweenBanks;

// Where the money of a collected cheque now counts: PaymentType and Bank_Code of the
// receipt or payment rows of that cheque (bank code 0 is stored as none).
struct TTreasuryPlace {
    QString PaymentType;
    std::int64_t BankCode = 0;
};

// The serials of a book's leaves: the first serial's prefix (up to its first "/") and its
// number counted up. Numbers are written at least as wide as the number after the last
// leaf, and as the first serial's own number part when that is wider (its leading zeros).
// Empty when the serials do not fit (ChequeSerialsFit).
QStringList ChequeLeafSerials(const QString &FirstSheetNo, int NumSheets);
// Whether a book's leaves can be numbered: the first serial ends in a digit string whose value,
// counted up by the number of sheets, stays within 64 bits.
bool ChequeSerialsFit(const QString &FirstSheetNo, int NumSheets);
extern const QString MsgFirstSheetNotNumber;

// The statements of the state changes below, run on db inside the caller's transaction.
// A cheque that is not there, or (with ExpectedStatus) not in that state, is refused.
QSqlError ProcUpdateCheckStatus(QSqlDatabase &db, std::int64_t BookNo, const QString &CheckSerial, const QString &Status,
                                const QString &IssuedDate, const QString &DueDate, const QString &ReceiptDate,
                                const QString &Recipient, std::int64_t Amount);
QSqlError ProcUpdateCheckStatus2(QSqlDatabase &db, std::int64_t BookNo, const QString &CheckSerial, const QString &Status,
                                 const QString &ReceiptDate, std::int64_t FineAmount, const TTreasuryPlace *PaidFrom = nullptr);
QSqlError ProcUpdateReceivedCheckStatus(QSqlDatabase &db, const QString &CheckSerial, const QString &Status,
                                        const QString &ReceiptDate, std::int64_t FineAmount,
                                        const TTreasuryPlace *PaidInto = nullptr,
                                        const QString &ExpectedStatus = QString());
// The leaves of book CheckCode replaced by NumSheets blank ones.
QSqlError ProcCreateCheckSerials(QSqlDatabase &db, const QString &FirstSheetNo, int NumSheets, std::int64_t CheckCode);

namespace TMethods {

// Replaces the leaves of book CheckCode by NumSheets blank leaves numbered 1..n, in one transaction.
bool CreateCheckSerials(const QString &FirstSheetNo, Word NumSheets, std::int64_t CheckCode);

// How many stored leaves carry a serial of the range the new book would have (the same
// prefix and a number from the first serial's for NumberOfSheets leaves, leading zeros
// aside), the leaves of book ExceptBookNo aside (the book whose leaves the new ones
// replace); -1 after a database error.
std::int64_t IsChequeSerialNoDuplicate(const QString &SerialNumber, int NumberOfSheets, std::int64_t ExceptBookNo = 0);
// How many books start with this serial; -1 after a database error.
std::int64_t IsFirstSheetNoDuplicate(const QString &FirstSheetNo);

// State changes of one leaf (book and serial) or one received cheque (serial); empty texts
// are stored as empty texts. A cheque that is not there is refused as an error. With a
// place, the payment rows that spent the leaf (same book and serial) or the receipt rows
// of the received cheque move to it in the same transaction.
bool UpdateCheckStatus(std::int64_t BookNo, const QString &CheckSerial, const QString &Status, const QString &IssuedDate,
                       const QString &DueDate, const QString &ReceiptDate, const QString &Recipient, std::int64_t Amount);
bool UpdateCheckStatus2(std::int64_t BookNo, const QString &CheckSerial, const QString &Status, const QString &ReceiptDate,
                        std::int64_t FineAmount, const TTreasuryPlace *PaidFrom = nullptr);
bool UpdateReceivedCheckStatus(const QString &CheckSerial, const QString &Status, const QString &ReceiptDate,
                               std::int64_t FineAmount, const TTreasuryPlace *PaidInto = nullptr);

// Deletes every leaf of the book.
bool DeleteCheckBook(std::int64_t CheckCode);

// The two places whose balance the windows ask for.
SqlCondition CashBoxFilter();
SqlCondition BankFilter(std::int64_t BankCode);
// Receipts minus payments of the rows that satisfy the filter (0 when none); Balance is 0
// and the answer False after a database error.
bool GetCashAndBankBalance(const SqlCondition &strFilter, std::int64_t &Balance);

// BankName is "Bank_Name-Branch"; both texts are empty when there is no such bank.
bool GetBankInformation(std::int64_t BankCode, QString &BankName, QString &AccountNumber);

} // namespace TMethods
