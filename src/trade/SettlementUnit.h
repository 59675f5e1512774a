#pragma once

// Settlement of an invoice in cash: how much of a sale was received, or of a purchase or an
// expense paid, and through the cash box or which bank account. The invoice keeps one cash
// row for it ("نقدي" with the invoice's code) among its receipts or payments; a later
// settlement changes that row. What the settlement window decides, without the window: the
// stored settlement it opens on, the checks of a save, the balance warning and the write.

#include <QString>

#include <cstdint>

class TDM_Tables;

enum class TSettlementKind { Sale = 0, Purchase = 1, Expense = 2 };

extern const QString SettlementAmountType;
extern const QString MsgSettlementPlaceEmpty;
extern const QString MsgSettlementAboveInvoice;
extern const QString MsgSettlementAmountEmpty;
extern const QString MsgSettlementBankEmpty;
extern const QString MsgSettlementBankIncomplete;
extern const QString MsgSettlementCashShort;
extern const QString MsgSettlementBankShort; // %s the bank's label
extern const QString MsgSettlementFigures;   // %s balance, %s amount
extern const QString MsgSettlementSaved;

// The invoice being settled, as its window hands it over.
struct TSettlementInvoice {
    TSettlementKind Kind = TSettlementKind::Sale;
    std::int64_t Code = 0;
    std::int64_t PersonCode = 0;
    QString Date;
    std::int64_t PayableAmount = 0;
};

// The invoice's cash row as stored: none (Amount 0, Place empty) or its amount, date and place.
struct TStoredSettlement {
    bool Exists = false;
    std::int64_t Amount = 0;
    QString Date;
    QString Place;
    std::int64_t BankCode = 0;
};

// What the user typed and chose.
struct TSettlementEntry {
    QString AmountText; // plain digits; anything else counts as 0
    QString Date;
    QString Place;         // PaymentTypeCashBox, PaymentTypeBank or empty
    std::int64_t BankCode = 0; // the bank chosen for PaymentTypeBank (0: none chosen)
};

enum class TSettlementResult {
    Saved,    // the row is written and the checkout table requeried
    Refused,  // a check failed, its message shown: the window stays with the user's values
    Closed,   // no amount and the user chose to close: nothing changed
    Failed    // the write failed, its error shown: the window stays with the user's values
};

// The stored cash row of the invoice; false after a database error (shown).
bool ReadSettlement(const TSettlementInvoice &Invoice, TStoredSettlement &Stored);

// The amount typed, 0 when it is not a whole number.
std::int64_t SettlementAmount(const QString &AmountText);

// Saves the settlement: the checks in their order (place, amount above the invoice, no amount
// with its question, the date, the bank's particulars), the balance warning for money that
// goes out (which does not stop the save), then the one cash row written in one transaction.
TSettlementResult SaveSettlement(TDM_Tables &Module, const TSettlementInvoice &Invoice, const TSettlementEntry &Entry);

// What a saved settlement says: the cash amount with where it went (the cash box or the bank),
// then what remains on credit.
QString SettlementSavedText(const TSettlementInvoice &Invoice, const TSettlementEntry &Entry);
