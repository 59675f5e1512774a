/*
 * Records the cash part of an invoice as one row in the checkout table of its kind, and words the
 * result for the window. SaveSettlement runs its checks first, reads the stored row through
 * ReadSettlement for the balance warning, then looks the row up again inside the write to choose
 * between an update and an insert. Both lookups go through cashRowOf, so they agree on which row
 * belongs to the invoice. Refused input and database errors come back as different results, and no
 * state is kept between calls.
 */
#include "trade/SettlementUnit.h"

#include "common/AmountUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRowRules.h"
#include "data/DmUnit.h"
#include "data/MethodsCheques.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/Session.h"
#include "platform/LatinDigits.h"

// Written into new rows and matched again by cashRowOf. A changed spelling, even of a single
// letter form, would no longer find the rows already stored, and the next save would insert a
// second one.
const QString SettlementAmountType = QStringLiteral("نقدي");
const QString MsgSettlementPlaceEmpty = QStringLiteral("محل دريافت/پرداخت تعيين نشده است!");
const QString MsgSettlementAboveInvoice = QStringLiteral("مبلغ تسويه نقدي نبايد از مبلغ فاکتور بيشتر باشد!");
const QString MsgSettlementAmountEmpty = QStringLiteral("مبلغ تسويه وارد نشده است، تغييرات لغو و پنجره بسته شود؟");
const QString MsgSettlementBankEmpty = QStringLiteral("حساب بانک براي دريافت/پرداخت تعيين نشده است!");
const QString MsgSettlementBankIncomplete = QStringLiteral("نام، شعبه يا شماره حساب بانک انتخابي تعيين نشده است! ");
const QString MsgSettlementCashShort = QStringLiteral("موجودي صندوق براي پرداخت کافي نيست");
const QString MsgSettlementBankShort = QStringLiteral("موجودي بانک «%s» براي پرداخت کافي نيست");
const QString MsgSettlementFigures = QStringLiteral("مبلغ موجودي = %s و مبلغ پرداختي = %s");
// After a save the window says what was settled: the cash part, where it went, what is on credit.
const QString MsgSettlementSaved = QStringLiteral("تسويه نقدي ثبت شد.");
const QString SettlementCashCaption = QStringLiteral("مبلغ نقدی: ");
const QString SettlementCreditCaption = QStringLiteral("مبلغ نسیه: ");

namespace {

// Where an invoice's cash row lives: the checkout table of its kind and the invoice's column there.
struct TCheckoutOf {
    // Both are put into the SQL text with arg, since table and column names cannot be bound as
    // values; they must stay fixed names from the code.
    QString table, codeColumn;
};

// Purchases and expenses share a table and differ only in the code column, so the column chosen
// here is what keeps purchase 12 apart from expense 12. Expense leaves the switch and takes the
// last return.
TCheckoutOf checkoutOf(TSettlementKind kind)
{
    switch (kind) {
    case TSettlementKind::Sale: return {QStringLiteral("Jobs_SaleCheckout"), QStringLiteral("Sale_Code")};
    case TSettlementKind::Purchase: return {QStringLiteral("Jobs_PurchaseCheckout"), QStringLiteral("Purchase_Code")};
    case TSettlementKind::Expense: break;
    }
    return {QStringLiteral("Jobs_PurchaseCheckout"), QStringLiteral("Expense_Code")};
}

// The invoice's cash row: the first one, should an older version have left several.
SqlCondition cashRowOf(const TSettlementInvoice &invoice, const QString &columns)
{
    const TCheckoutOf checkout = checkoutOf(invoice.Kind);
    // The amount type keeps other rows of the same invoice out, and the order by Row_No makes each
    // call pick the same row. The caller's column list sets the order of the values it reads back.
    return SqlCondition(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND Amount_Type = ? ORDER BY Row_No LIMIT 1")
                            .arg(columns, checkout.table, checkout.codeColumn),
                        {qlonglong(invoice.Code), SettlementAmountType});
}

// The balance warning of money going out: the place's balance against the amount less what
// this invoice's cash row already took from the same place. True when the balance was read.
bool WarnOfShortBalance(const TSettlementInvoice &invoice, const TSettlementEntry &entry, std::int64_t amount,
                        const TStoredSettlement &stored)
{
    // The warning does not hold up the save: true is returned with or without it, and false only
    // when the balance could not be read.
    const bool bank = entry.Place == PaymentTypeBank;
    std::int64_t balance = 0;
    if (!TMethods::GetCashAndBankBalance(bank ? TMethods::BankFilter(entry.BankCode) : TMethods::CashBoxFilter(), balance))
        return false;
    // With 300 stored from the cash box, a balance of 500 and a new amount of 700, only 400 more
    // goes out and there is no warning; at 900 the extra 600 is above 500 and it is shown. If the
    // place or the bank has changed, nothing is deducted and the whole amount is compared.
    const bool samePlace = stored.Exists && stored.Place == entry.Place && (!bank || stored.BankCode == entry.BankCode);
    if (amount - (samePlace ? stored.Amount : 0) <= balance)
        return true;
    QString label;
    if (bank) {
        QString account;
        TMethods::GetBankInformation(entry.BankCode, label, account);
    }
    const QString first = bank ? FormatMessageText(MsgSettlementBankShort, {label}) : MsgSettlementCashShort;
    ShowMessageDlg(first + MsgLineBreak
                       + FormatMessageText(MsgSettlementFigures, {FormatAmount(QStringLiteral(","), balance),
                                                                  FormatAmount(QStringLiteral(","), amount)}),
                   mtWarning, mbOK);
    Q_UNUSED(invoice);
    return true;
}

// A bank's name, branch and account number are all filled in; false when it is none or the read failed.
bool BankIsComplete(std::int64_t bankCode, bool &complete)
{
    QVariantList row;
    bool found = false;
    QSqlDatabase db = CurrentConnection();
    const QSqlError error = ProcReadRow(db, SqlCondition(QStringLiteral("SELECT Bank_Name, Branch, AccountNumber FROM Jobs_Bank "
                                                                        "WHERE Bank_Code = ?"),
                                                         {qlonglong(bankCode)}),
                                        row, found);
    if (error.isValid()) {
        ReportDatabaseError(QueryErrorText, error);
        return false;
    }
    // A bank code without a row leaves the list empty, so the loop alone would not catch it;
    // complete therefore starts from found. A field of blanks counts as empty.
    complete = found;
    for (const QVariant &value : std::as_const(row))
        complete = complete && !value.toString().trimmed().isEmpty();
    return true;
}

} // namespace

bool ReadSettlement(const TSettlementInvoice &Invoice, TStoredSettlement &Stored)
{
    // Cleared first, so that a caller's earlier values do not survive a missing row or a failed
    // read.
    Stored = TStoredSettlement();
    QVariantList row;
    bool found = false;
    QSqlDatabase db = CurrentConnection();
    // The column order here must match the indexes read from row below.
    const QSqlError error = ProcReadRow(db, cashRowOf(Invoice, QStringLiteral("Amount, PayOff_Date, PaymentType, Bank_Code")), row, found);
    if (error.isValid()) {
        ReportDatabaseError(QueryErrorText, error);
        return false;
    }
    if (found)
        Stored = {true, row[0].toLongLong(), row[1].toString(), row[2].toString(), row[3].toLongLong()};
    return true;
}

std::int64_t SettlementAmount(const QString &AmountText)
{
    // Text that is not a number, has a fraction or overflows 64 bits gives 0, but a minus sign is
    // accepted: "-5" gives -5, so callers must test for amounts below 0 too.
    bool ok = false;
    // Digits from a Persian keyboard are the same amount.
    const std::int64_t amount = LatinDigits(AmountText).trimmed().toLongLong(&ok);
    return ok ? amount : 0;
}

TSettlementResult SaveSettlement(TDM_Tables &Module, const TSettlementInvoice &Invoice, const TSettlementEntry &Entry)
{
    const auto refuse = [](const QString &message) {
        ShowMessageDlg(message, mtWarning, mbOK);
        return TSettlementResult::Refused;
    };
    if (Entry.Place != PaymentTypeCashBox && Entry.Place != PaymentTypeBank)
        return refuse(MsgSettlementPlaceEmpty);
    const std::int64_t amount = SettlementAmount(Entry.AmountText);
    // With 1000 payable, 1200 is refused here, 1000 passes, and 0 or less goes on to the question
    // whether to close without saving.
    if (amount > Invoice.PayableAmount)
        return refuse(MsgSettlementAboveInvoice);
    if (amount <= 0)
        return ShowMessageDlg(MsgSettlementAmountEmpty, mtConfirmation, mbYes | mbNo) == mrYes ? TSettlementResult::Closed
                                                                                             : TSettlementResult::Refused;
    // A copy, because Entry is const; what the check leaves in it is the date written to the row.
    QString date = Entry.Date;
    if (!TFarDate::CheckStrDateValid(date, Shamsi))
        return TSettlementResult::Refused; // the calendar has said why
    const bool bank = Entry.Place == PaymentTypeBank;
    if (bank) {
        if (Entry.BankCode <= 0)
            return refuse(MsgSettlementBankEmpty);
        bool complete = false;
        // A failed read has already shown its error, so it returns Failed without a second
        // message; only a bank that was read and found incomplete is refused.
        if (!BankIsComplete(Entry.BankCode, complete))
            return TSettlementResult::Failed;
        if (!complete)
            return refuse(MsgSettlementBankIncomplete);
    }
    // Read only for the balance warning; the write below does not rely on it. A sale brings money
    // in, so its place needs no balance.
    TStoredSettlement stored;
    if (!ReadSettlement(Invoice, stored))
        return TSettlementResult::Failed;
    if (Invoice.Kind != TSettlementKind::Sale && !WarnOfShortBalance(Invoice, Entry, amount, stored))
        return TSettlementResult::Failed;

    const TCheckoutOf checkout = checkoutOf(Invoice.Kind);
    // The cash box is stored with bank code 0, even when the entry still carries a bank chosen
    // earlier.
    const qlonglong bankCode = bank ? Entry.BankCode : 0;
    const bool written = TMethods::ExecuteSQLCommand([&](QSqlDatabase &db) {
        QVariantList row;
        bool found = false;
        // Looked up again within the write, so that the choice between update and insert rests on
        // the row as it is now, not as it was before the warning was answered.
        if (QSqlError error = ProcReadRow(db, cashRowOf(Invoice, QStringLiteral("Row_No")), row, found); error.isValid())
            return error;
        // Only the amount, date and place change; the person, the invoice code and the amount type
        // stay as first inserted.
        if (found)
            return ProcExec(db, SqlCondition(QStringLiteral("UPDATE %1 SET Amount = ?, PayOff_Date = ?, PaymentType = ?, "
                                                            "Bank_Code = ? WHERE Row_No = ?")
                                                 .arg(checkout.table),
                                             {qlonglong(amount), date, Entry.Place, bankCode, row[0]}));
        return ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO %1 (Person_Code, Amount_Type, Amount, PayOff_Date, %2, "
                                                        "PaymentType, Bank_Code) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                             .arg(checkout.table, checkout.codeColumn),
                                         {qlonglong(Invoice.PersonCode), SettlementAmountType, qlonglong(amount), date,
                                          qlonglong(Invoice.Code), Entry.Place, bankCode}));
    });
    if (!written)
        return TSettlementResult::Failed;
    // Reached only after a successful write. Purchases and expenses share one number as they share
    // one checkout table.
    Module.RefreshTables(Invoice.Kind == TSettlementKind::Sale ? 19 : 18);
    return TSettlementResult::Saved;
}

// Parses the same text as the save did, so both figures match the stored row: 1000 payable with
// 400 typed gives 400 in cash and 600 on credit. Call it with the entry that was saved.
QString SettlementSavedText(const TSettlementInvoice &Invoice, const TSettlementEntry &Entry)
{
    const std::int64_t amount = SettlementAmount(Entry.AmountText);
    QString place = Invoice.Kind == TSettlementKind::Sale ? QStringLiteral("واريز به") : QStringLiteral("پرداخت از");
    place += QLatin1Char(' ') + Entry.Place;
    if (Entry.Place == PaymentTypeBank) {
        QString label, account;
        // The bank's label is an extra: when it cannot be read or is empty, the text names just
        // the kind of place.
        if (TMethods::GetBankInformation(Entry.BankCode, label, account) && !label.isEmpty())
            place += QStringLiteral(" «") + label + QStringLiteral("»");
    }
    return MsgSettlementSaved + MsgLineBreak + SettlementCashCaption + IsolatedText(FormatAmount(QStringLiteral(","), amount))
           + QStringLiteral(" (") + place + QLatin1Char(')') + MsgLineBreak + SettlementCreditCaption
           + IsolatedText(FormatAmount(QStringLiteral(","), Invoice.PayableAmount - amount));
}
