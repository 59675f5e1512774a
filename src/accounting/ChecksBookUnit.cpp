/*
 * Creates the leaves of a cheque book, moves a leaf from one state to another, and takes a leaf
 * for a payment. Each of these reads the current record of its table and refuses when the leaf or
 * book is not in a fitting state. The leaf's status text decides most of this: a book is
 * regenerated only while its leaves are blank, and each command accepts its own set of starting
 * states. Changes are stored through TMethods, and the module's tables are refreshed afterwards so
 * that they show the result.
 */
#include "accounting/ChecksBookUnit.h"

#include "common/AmountUnit.h"
#include "common/CodesUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRowRules.h"
#include "data/DmRulesCheckout.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsCheques.h"
#include "data/MethodsLookups.h"
#include "data/storage/MethodsSql.h"
#include "platform/DataSet.h"

const QString MsgOnlyIssuedBounce = QStringLiteral("فقط چکهاي با وضعيت «صادر شده و در جريان وصول» قابل برگشت مي باشد!");
const QString PromptCollectDate = QStringLiteral("تاريخ وصول را تعيين نماييد");
const QString MsgOnlyIssuedReturn = QStringLiteral("فقط چکهاي با وضعيت «صادر شده و چک تضميني» قابل استرداد مي باشد!");
const QString MsgOnlyStatesVoid = QStringLiteral("فقط چکهاي با وضعيت «صادر شده، سفيد و چک تضميني و مسترد شده» قابل ابطال مي باشد!");
// The four closing texts follow ConfirmChequeOpen and the serial number in one string, so the
// leading space and » belong to the sentence and must stay.
const QString ConfirmBounceClose = QStringLiteral(" » برگشت مي خورد، موافقيد؟");
const QString ConfirmCollectClose = QStringLiteral(" » وصول مي شود، موافقيد؟");
const QString ConfirmReturnClose = QStringLiteral(" » مسترد(عودت) مي گردد، موافقيد؟");
const QString ConfirmVoidClose = QStringLiteral(" » باطل مي گردد، موافقيد؟");
const QString MsgFinishBookEdit = QStringLiteral("لطفا تغييرات مشخصات دسته چک را نهايي کنيد");
const QString MsgUsedBookNoRegenerate = QStringLiteral("به دليل وجود چکهاي با وضعيت استفاده شده، حذف دسته چک و جايگزيني با ليست جديد، مقدور نيست!");
// Filled in order: first the bank's label for %s, then the book number for %d.
const QString MsgReplaceLeaves = QStringLiteral("براي بانک «%s» قبلاً دسته چک با کد «%d» صادر شده است\r\nآيا با حذف آنها و جايگزيني با دسته چک جديد موافقيد");

namespace {

// The books table and the leaves table both use this field name, so it serves for reading either
// record, for locating and for conditions.
const QString BookNo = QStringLiteral("BookNo");

// The constant false lets a caller show the message and refuse in one return statement.
bool Warn(const QString &message)
{
    ShowMessageDlg(message, mtWarning, mbOK);
    return false;
}

// A leaf due after today is not due yet (one without a due date is).
bool NotDue(const QString &dueDate)
{
    // The dates are compared as text, which orders them rightly only while both are written year
    // first with zero-padded parts. A leaf due today passes as due.
    return !dueDate.isEmpty() && dueDate > TFarDate::GetFarsiDateNow();
}

// The bank of a book: its code and its label "Bank_Name-Branch".
std::int64_t BookBank(std::int64_t book, QString &label)
{
    QString bank;
    // Cleared first because the flag is shared: an error left by an earlier query would otherwise
    // count as a failure of this one.
    SQLErrorFlag = false;
    TMethods::GetFieldAsString(QStringLiteral("Jobs_ChecksBook"), QStringLiteral("Bank_Code"), bank,
                               SqlCondition::equals(BookNo, qlonglong(book)));
    QString account;
    // Both lookups must succeed; -1 tells callers to stop. The account text is required by the
    // call but not used here.
    if (SQLErrorFlag || !TMethods::GetBankInformation(bank.toLongLong(), label, account))
        return -1;
    return bank.toLongLong();
}

} // namespace

// Reads the book's stored record, so an edit in progress is refused first. The leaves are then
// checked in two steps, used ones and existing ones, before new serials are made.
bool CreateChequeDetailList(TDM_Tables &Module)
{
    DataSet &Books = Module.Tbl_ChecksBook;
    if (Books.isEditing())
        return Warn(MsgFinishBookEdit);
    const std::int64_t book = Books.value(BookNo).asInt64();
    const int sheets = Books.value(QStringLiteral("NumberOfSheets")).asInteger();
    const QString first = TrimmedText(Books, QStringLiteral("FirstSheetSerialNo"));
    QString bankLabel;
    // BookBank also fills bankLabel, which the replacement question below needs.
    if (book == 0 || BookBank(book, bankLabel) < 0)
        return false;
    // COALESCE makes a leaf with a null status take part in the comparison; NULL <> ? would be
    // unknown and leave it out of the count.
    const std::int64_t used = TMethods::CodeExistsInTable(
        QStringLiteral("Jobs_DetailChecks"),
        SqlCondition(QStringLiteral("BookNo = ? AND COALESCE(Cheque_Status, '') <> ?"), {qlonglong(book), ChequeStateBlank}));
    // Every nonzero answer stops the work: a positive count with the warning, a negative one, a
    // failed check, without it.
    if (used != 0)
        return used > 0 && Warn(MsgUsedBookNoRegenerate);
    const std::int64_t leaves = TMethods::CodeExistsInTable(QStringLiteral("Jobs_DetailChecks"), BookNo, book);
    if (leaves < 0)
        return false;
    // By now no leaf counts as used, so only blank leaves are at stake, and the user must still
    // agree to replace them.
    if (leaves > 0) {
        MsgDlgResult = ShowMessageDlg(FormatMessageText(MsgReplaceLeaves, {bankLabel, QString::number(book)}), mtConfirmation,
                                      mbYes | mbNo);
        if (MsgDlgResult != mrYes)
            return false;
    }
    if (!TMethods::CreateCheckSerials(first, Word(sheets), book))
        return false;
    Module.RefreshTables(8);
    // Makes the same book current again after the refresh.
    Books.locate(BookNo, qlonglong(book));
    return true;
}

// Runs in a fixed order: state and due date are checked, the date is asked, the user confirms, and
// only then is the change stored. Giving up at either question leaves the leaf as it was. The
// leaf's values are copied at the start, so later steps do not depend on the table's cursor.
bool ChangeLeafState(TLeafCommand Command, TDM_Tables &Module)
{
    DataSet &Leaves = Module.Tbl_DetailChecks;
    if (Leaves.isEditing())
        return Warn(MsgFinishChanges);
    if (Leaves.isEmpty())
        return false;
    const QString serial = TrimmedText(Leaves, QStringLiteral("Serial_No"));
    const std::int64_t book = Leaves.value(BookNo).asInt64();
    const QString status = TrimmedText(Leaves, QStringLiteral("Cheque_Status"));
    const QString due = TrimmedText(Leaves, QStringLiteral("Cheque_DueDate"));
    const std::int64_t amount = Leaves.value(QStringLiteral("Cheque_Amount")).asInt64();
    const auto from = [&](const QStringList &states) { return states.contains(status); };

    QString caption = DateCaption, prompt, close, newStatus, date;
    switch (Command) {
    case TLeafCommand::Bounce:
        // The state is checked before the due date here, while Collect does it the other way
        // round; this decides which message a leaf failing both tests gets.
        if (!from({ChequeStateIssued, ChequeStateInCollection}))
            return Warn(MsgOnlyIssuedBounce);
        if (NotDue(due))
            return Warn(MsgChequeNotDue);
        prompt = PromptBounceDate, close = ConfirmBounceClose, newStatus = ChequeStateBounced;
        break;
    case TLeafCommand::Collect:
        if (NotDue(due))
            return Warn(MsgChequeNotDue);
        // A bounced leaf can still be collected, and this is the one case that leads to a fine
        // below.
        if (!from({ChequeStateIssued, ChequeStateInCollection, ChequeStateBounced}))
            return Warn(FormatMessageText(MsgOnlyThreeStatesTo,
                                   {ChequeStateIssued, ChequeStateInCollection, ChequeStateBounced, ChequeStateCollected}));
        prompt = PromptCollectDate, close = ConfirmCollectClose, newStatus = ChequeStateCollected;
        break;
    case TLeafCommand::GiveBack:
        if (!from({ChequeStateIssued, ChequeStateGuarantee}))
            return Warn(MsgOnlyIssuedReturn);
        caption = PersianDateCaption, prompt = PromptReturnDate, close = ConfirmReturnClose, newStatus = ChequeStateReturned;
        break;
    case TLeafCommand::Void:
        // Issued, blank, guarantee and returned leaves can be voided. No prompt is set, since this
        // command takes today's date without asking.
        if (!from({ChequeStateIssued, ChequeStateBlank, ChequeStateGuarantee, ChequeStateReturned}))
            return Warn(MsgOnlyStatesVoid);
        close = ConfirmVoidClose, newStatus = ChequeStateVoid;
        break;
    }
    if (Command == TLeafCommand::Void)
        date = TFarDate::GetFarsiDateNow();
    else if (!AskStateDate(caption, prompt, date))
        return false;
    if (!AskYesNo(ConfirmChequeOpen + serial + close).accepted())
        return false;

    // For commands other than Collect the fine stays 0 and no paying account is handed on.
    std::int64_t fine = 0;
    TTreasuryPlace paidFrom;
    if (Command == TLeafCommand::Collect) {
        // The fine depends on the amount, the due date, the collection date just entered and the
        // session's rate, so it can only be worked out after the date question.
        if (status == ChequeStateBounced)
            fine = InstallmentInterest(amount, due, date, Module.Session.ChequeFineRate());
        QString bankLabel;
        const std::int64_t bank = BookBank(book, bankLabel);
        std::int64_t balance = 0;
        if (bank < 0 || !TMethods::GetCashAndBankBalance(TMethods::BankFilter(bank), balance))
            return false;
        // A shortage warns but does not stop: with a balance of 3,000,000 and a cheque of
        // 5,000,000 the message appears and the collection is still stored. An unreadable balance,
        // by contrast, has already ended the command above.
        if (amount > balance)
            ShowMessageDlg(FormatMessageText(MsgBankBalanceShort, {bankLabel, FormatAmount(QStringLiteral(","), balance), FormatAmount(QStringLiteral(","), amount)})
                               + QStringLiteral("\r\n") + MsgPaymentStoredDespiteShortage,
                           mtWarning, mbOK);
        paidFrom = {PaymentTypeBank, bank};
    }
    // The paying bank goes along only for a collection; a null pointer marks the other commands as
    // having none.
    if (!TMethods::UpdateCheckStatus2(book, serial, newStatus, date, fine,
                                      Command == TLeafCommand::Collect ? &paidFrom : nullptr))
        return false;
    Module.RefreshTables(8);
    // Only a collection names a paying account, so only then is this second refresh made.
    if (Command == TLeafCommand::Collect)
        Module.RefreshTables(18);
    return true;
}

// Picked is filled before the status is tested, so after a false result it holds the refused
// leaf's data. Callers must go by the return value, not by whether Picked has content.
bool PickLeafForPayment(DataSet &Leaves, TCheckInfo &Picked)
{
    Picked.SerialNo = TrimmedText(Leaves, QStringLiteral("Serial_No"));
    Picked.BookNo = Word(Leaves.value(BookNo).asInteger());
    Picked.IssuedDate = TrimmedText(Leaves, QStringLiteral("Cheque_IssueDate"));
    Picked.DueDate = TrimmedText(Leaves, QStringLiteral("Cheque_DueDate"));
    Picked.ReceiptDate = TrimmedText(Leaves, QStringLiteral("Cheque_ReceiptDate"));
    Picked.ChequeAmount = Leaves.value(QStringLiteral("Cheque_Amount")).asInt64();
    Picked.Recipient = TrimmedText(Leaves, QStringLiteral("Recipient"));
    Picked.Status = TrimmedText(Leaves, QStringLiteral("Cheque_Status"));
    // Only a blank leaf or one given back can be used for a payment; any other status is answered
    // with the list of allowed states.
    if (Picked.Status == ChequeStateBlank || Picked.Status == ChequeStateReturned)
        return true;
    return Warn(FormatMessageText(MsgChosenChequeState, {ChosenLeafStates}));
}
