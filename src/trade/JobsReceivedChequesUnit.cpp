/*
 * Moves a received cheque from one state to another, fills new cheques and builds the picker's
 * searches. A state change reads the dataset's current row, tests it, asks the user for a date and
 * a yes, and for a collection works out the fine and the destination; the database is written
 * after all of that, then the tables are refreshed. Refusals go through Warn, whose false travels
 * straight back to the caller. The picker's list and its search share one list of states, so a
 * list position means the same state in both.
 */
#include "trade/JobsReceivedChequesUnit.h"

#include "common/CodesUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/OpenYearDates.h"
#include "data/DmRowRules.h"
#include "data/DmRulesCheckout.h"
#include "data/DmUnit.h"
#include "data/MethodsCheques.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/TableNames.h"
#include "platform/DataSet.h"
#include "platform/LatinDigits.h"

const QString ConfirmStateMiddle = QStringLiteral("» به «");
const QString ConfirmStateClose = QStringLiteral("» تبديل  مي شود، موافقيد؟");
const QString ConfirmReturnStateClose = QStringLiteral("» تبديل  شود؟");
const QString PromptStateDate = QStringLiteral("تاریخ را تعیین نمایید");
const QString PromptReceivedCollectDate = QStringLiteral("تاریخ وصول را تعیین نمایید");
const QString MsgOnlyOneStateTo = QStringLiteral("فقط چکهای با وضعیت «%s» قابل تبدیل به «%s» می باشند!");
const QString MsgOnlyTwoStatesTo = QStringLiteral("فقط چکهای با وضعیت «%s» و «%s» قابل تبدیل به «%s» می باشند!");
const QString MsgOnlyFourStatesTo = QStringLiteral("فقط چکهای با وضعیت «%s» و «%s» و «%s» و «%s» قابل تبدیل به «%s» می باشند!");
const QString DepositCaption = QStringLiteral("واریز مبلغ چک");
const QString DepositPrompt = QStringLiteral("برای واریز مبلغ چک به صندوق عدد (1) و \r\nبرای واریز به بانک عدد (2) را وارد نمایید:");
const QString MsgInvalidEntry = QStringLiteral("ورودی معتبر نیست!");
const QString MsgNoBankToDeposit = QStringLiteral("حساب بانک برای دریافت تعیین نشده است!");
const QString PaymentTypeNowhere = QStringLiteral("1");
const QString PayToBearer = QStringLiteral("حامل");
const QString NoStateLimit = QStringLiteral("بدون محدوديت");

namespace {

// Returns false whatever the message, so a caller can write "return Warn(...)" or put it after ||
// as the failing half of a test.
bool Warn(const QString &message)
{
    ShowMessageDlg(message, mtWarning, mbOK);
    return false;
}

// Where a collected cheque's money goes: nowhere for a spent one, else the cash box or a bank
// as the user answers. False when the answer ended the command.
bool AskDestination(bool spent, const TBankPicker &pickBank, TTreasuryPlace &place)
{
    // A spent cheque asks nothing: its place is fixed, with 0 for the bank code.
    if (spent) {
        place = {PaymentTypeNowhere, 0};
        return true;
    }
    QString answer = QStringLiteral("1");
    if (!ShowInputQuery(DepositCaption, DepositPrompt, answer))
        return Warn(MsgInvalidEntry);
    bool number = false;
    // The digits are made Latin before toInt, so a 2 typed on a Persian keyboard also reads as 2.
    // Text that is no number takes the cash box branch, like 1; a number other than 1 or 2 is
    // refused below.
    const int choice = LatinDigits(answer).trimmed().toInt(&number);
    if (!number || choice == 1) {
        place = {PaymentTypeCashBox, 0};
        return true;
    }
    if (choice != 2)
        return Warn(MsgInvalidEntry);
    // Calling an empty std::function would throw, so a missing picker gives a default record and
    // falls into the same test as a user who chose no bank.
    const TBankRec bank = pickBank ? pickBank() : TBankRec();
    if (bank.BankCode == 0)
        return Warn(MsgNoBankToDeposit);
    place = {PaymentTypeBank, std::int64_t(bank.BankCode)};
    return true;
}

} // namespace

// Each test and question comes before the one write near the end, so an early return leaves the
// stored cheque and its receipt rows as they were.
bool ChangeReceivedChequeState(TReceivedChequeCommand Command, TDM_Tables &Module, const TBankPicker &PickBank)
{
    DataSet &Cheques = Module.Tbl_JobsReceivedCheques;
    if (Cheques.isEditing())
        return Warn(MsgFinishChanges);
    if (Cheques.isEmpty())
        return false;
    // Read once, so the tests, the question and the write all speak of the same serial and state.
    const QString serial = TrimmedText(Cheques, QStringLiteral("Serial_No"));
    const QString status = TrimmedText(Cheques, QStringLiteral("Cheque_Status"));
    const QString due = TrimmedText(Cheques, QStringLiteral("Due_Date"));
    const std::int64_t amount = Cheques.value(QStringLiteral("Cheque_Amount")).asInt64();
    // A cheque in none of the states refuses with the states and the one it would become.
    const auto allowed = [&](const QString &format, const QStringList &states, const QString &to) {
        // The states fill the first places of the message and the new state the last, so a format
        // needs one %s more than there are states: giving back passes two states and uses a format
        // with three.
        return states.contains(status) || Warn(FormatMessageText(format, QStringList(states) << to));
    };

    // These defaults suit most commands; Bounce replaces the caption and GiveBack the closing
    // words of the question.
    QString caption = PersianDateCaption, prompt, newStatus, close = ConfirmStateClose;
    switch (Command) {
    case TReceivedChequeCommand::ToCollection:
        newStatus = ChequeStateInCollection, prompt = PromptStateDate;
        if (!allowed(MsgOnlyOneStateTo, {ChequeStateHeld}, newStatus))
            return false;
        break;
    case TReceivedChequeCommand::Bounce:
        newStatus = ChequeStateBounced, caption = DateCaption, prompt = PromptBounceDate;
        // A bounce is measured against today, before a date is asked. The dates compare as text,
        // which orders them rightly only while both are written year first with months and days
        // padded to two digits. A cheque without a due date passes.
        if (!due.isEmpty() && due > TFarDate::GetFarsiDateNow())
            return Warn(MsgChequeNotDue);
        if (!allowed(MsgOnlyThreeStatesTo, {ChequeStateHeld, ChequeStateInCollection, ChequeStateSpent}, newStatus))
            return false;
        break;
    case TReceivedChequeCommand::GiveBack:
        newStatus = ChequeStateReturned, prompt = PromptReturnDate, close = ConfirmReturnStateClose;
        if (!allowed(MsgOnlyTwoStatesTo, {ChequeStateHeld, ChequeStateSpent}, newStatus))
            return false;
        break;
    case TReceivedChequeCommand::Collect:
        newStatus = ChequeStateCollected, prompt = PromptReceivedCollectDate;
        if (!allowed(MsgOnlyFourStatesTo, {ChequeStateHeld, ChequeStateInCollection, ChequeStateBounced, ChequeStateSpent},
                     newStatus))
            return false;
        break;
    }
    QString date;
    if (!AskStateDate(caption, prompt, date))
        return false;
    // A collection is measured against the date the user entered, so this test has to wait for the
    // prompt. With a due date of 1402/05/10, an entered 1402/05/09 is refused and 1402/05/10 is
    // accepted.
    if (Command == TReceivedChequeCommand::Collect && !due.isEmpty() && due > date)
        return Warn(MsgChequeNotDue);
    if (!AskYesNo(ConfirmChequeOpen + serial + ConfirmStateMiddle + newStatus + close).accepted())
        return false;

    std::int64_t fine = 0;
    TTreasuryPlace place;
    const bool collect = Command == TReceivedChequeCommand::Collect;
    if (collect) {
        // The fine is worked out from the due date to the collection date, and only for a cheque
        // that had bounced; from the other states it stays 0.
        if (status == ChequeStateBounced)
            fine = InstallmentInterest(amount, due, date, Module.Session.ChequeFineRate());
        if (!AskDestination(status == ChequeStateSpent, PickBank, place))
            return false;
    }
    // The old state goes along with the new one so that the update can be tied to the state the
    // user saw. The place is passed for a collection alone; the other commands hand over a null
    // pointer.
    if (!TMethods::ExecuteSQLCommand([&](QSqlDatabase &db) {
            return ProcUpdateReceivedCheckStatus(db, serial, newStatus, date, fine, collect ? &place : nullptr, status);
        }))
        return false;
    // Reached only after a successful write. The second refresh belongs to collection, the one
    // command that passes a place for the money.
    Module.RefreshTables(17);
    if (collect)
        Module.RefreshTables(19);
    return true;
}

bool PickReceivedCheque(DataSet &Cheques, bool ForPayment, TCheckInfo &Picked)
{
    // Picked is filled before the state is tested, so it holds the refused cheque's values too;
    // callers must go by the result.
    Picked.SerialNo = TrimmedText(Cheques, QStringLiteral("Serial_No"));
    Picked.ChequeAmount = Cheques.value(QStringLiteral("Cheque_Amount")).asInt64();
    Picked.DueDate = TrimmedText(Cheques, QStringLiteral("Due_Date"));
    Picked.Status = TrimmedText(Cheques, QStringLiteral("Cheque_Status"));
    const QString required = ForPayment ? ChequeStateHeld : ChequeStateIssued;
    return Picked.Status.text() == required || Warn(FormatMessageText(MsgChosenChequeState, {required}));
}

bool FillNewReceivedCheque(DataSet &Cheques, std::int64_t PersonCode, const QString &FullName)
{
    // Without a person no field is touched. Otherwise the dataset must already be in insert, since
    // the values go into its current row and posting is left to the caller.
    if (PersonCode == 0)
        return false;
    const auto set = [&](const char *field, const QVariant &value) { Cheques.fieldByName(QLatin1String(field)).setValue(value); };
    set("Person_Code", qlonglong(PersonCode));
    set("Receipt_Date", QString());
    set("Due_Date", OpenYearDefaultDate());
    set("Cheque_Status", ChequeStateIssued);
    set("Cheque_Type", ChequeTypeOrdinary);
    set("PayTo", PayToBearer);
    set("Account_Owner", FullName);
    return true;
}

void ChequeTypeChosen(DataSet &Cheques)
{
    // Other types leave the date alone, so going back from a guarantee cheque to an ordinary one
    // does not bring the cleared date back.
    if (TrimmedText(Cheques, QStringLiteral("Cheque_Type")) == ChequeTypeGuarantee)
        Cheques.fieldByName(QStringLiteral("Due_Date")).setValue(QString());
}

QStringList ReceivedChequeStateItems()
{
    // The position in this list is the StateItem of the searches, so reordering it changes what a
    // chosen item finds: item 0 is no limit, item 2 is ChequeStateHeld.
    return {NoStateLimit,        ChequeStateIssued, ChequeStateHeld,  ChequeStateInCollection,
            ChequeStateGuarantee, ChequeStateCollected, ChequeStateSpent, ChequeStateBounced};
}

TReportFilter ReceivedChequeSearchTerms(const QString &Serial, const QString &Owner, int StateItem, int SearchMethod)
{
    TReportFilter terms;
    if (!Serial.isEmpty())
        terms << TFilterTerm::search(TFilterRole::Serial, Serial, SearchMethod);
    if (!Owner.isEmpty())
        terms << TFilterTerm::search(TFilterRole::Name, Owner, SearchMethod);
    const QStringList states = ReceivedChequeStateItems();
    // Item 0 and positions outside the list, such as the -1 of an empty combo box, add no state
    // term.
    if (StateItem > 0 && StateItem < states.size())
        terms << TFilterTerm::equals(TFilterRole::StateList, states.at(StateItem));
    return terms;
}

SqlCondition ReceivedChequeSearch(const QString &Serial, const QString &Owner, int StateItem, int SearchMethod)
{
    namespace R = Db::Jobs_ReceivedCheques;
    // Ties each role to its column here, so the terms themselves stay free of table names and can
    // serve the printed list as well.
    return RenderFilter(ReceivedChequeSearchTerms(Serial, Owner, StateItem, SearchMethod),
                        TFilterColumns{{TFilterRole::Serial, R::Serial_No},
                                       {TFilterRole::Name, R::Account_Owner},
                                       {TFilterRole::StateList, R::Cheque_Status}});
}
